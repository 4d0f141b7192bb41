#include "modelling/cursor_readout.h"

#include "mainwindow/ui_hooks.h"

#include <cmath>

#include "mainwindow/program_state.h"
#include "modelling/bilog_frame.h"
#include "platform/vb.h"

namespace tellumo {

QString Text1;

namespace {

void ShowReadout(float x, float y) {
  Bilog().MousePointer().set(Pointer::Cross);
  vb::Step([&] {
    Text1 = CursorReadoutText(x, y);
    CallHook(Ui().statusTextChanged);
  });
}

// From here on a whole number has more digits than the cursor can point at:
// the exponent form with four significant digits reads better.
constexpr double kExponentFrom = 1e7;

QString TextAt(float decades) {
  const double v = std::pow(10.0, static_cast<double>(decades));
  return ReadoutNumberText(ReadoutValue(v, decades <= 1.0f));
}

}  // namespace

double ReadoutValue(double v, bool oneDecimal) {
  vb::CheckFinite(v);
  if (!oneDecimal) return vb::RoundHalfEven(v);
  if (v >= 0.1 || !(v > 0.0)) return std::floor(v * 10.0) / 10.0;
  // Below 0.1 one decimal would read 0 across a frame that starts at 0.01 or
  // lower: two significant digits, cut down as the decimal is. The tolerance
  // keeps 0.03 from reading .029 through the binary form of the quotient.
  const double step = std::pow(10.0, std::floor(std::log10(v)) - 1.0);
  return std::floor(v / step * (1.0 + 1e-12)) * step;
}

QString ReadoutNumberText(double v) {
  if (v < kExponentFrom) return vb::Str(v);
  return QChar(' ') + vb::FileNumberDigits(static_cast<float>(v), 4);
}

QString CursorReadoutText(float x, float y) {
  const QString a = TextAt(x);
  const QString r = TextAt(y);
  const QString label = Option1 ? QStringLiteral("AB/2=") : Option2 ? QStringLiteral("AM=") : QStringLiteral("A=");
  return label + a + QStringLiteral("  R=") + r;
}

void Bilog_MouseDown(int16_t /*button*/, int16_t /*shift*/, float x, float y) { ShowReadout(x, y); }
void Bilog_MouseMove(int16_t /*button*/, int16_t /*shift*/, float x, float y) { ShowReadout(x, y); }

void ResetCursorReadout() { Text1.clear(); }

}  // namespace tellumo
