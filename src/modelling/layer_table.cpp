#include "modelling/layer_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "mainwindow/data_tab.h"
#include "mainwindow/ui_hooks.h"

#include "mainwindow/main_controls_state.h"
#include "mainwindow/options_state.h"
#include "mainwindow/program_state.h"
#include "modelling/model_window_state.h"
#include "modelling/modelling_state.h"
#include "modelling/round_parameter.h"
#include "platform/language.h"
#include "platform/message_service.h"
#include "platform/vb_error.h"
#include "sounding/sounding_record.h"

namespace tellumo {

double LayerAltitudes[22] = {};
bool LayerModelAsRead = false;

namespace {

// The largest ground altitude, either way, the program uses. An altitude is
// shown to the hundredth in the table's fifteen digits: below 10^12 m, Z less
// any depth down to 9 * 10^12 m is shown as it is. No ground lies anywhere
// near it; a Z beyond is a slip of the keyboard or of a file.
constexpr double kLargestGroundAltitude = 1e12;

std::optional<double> GroundAltitudeNumber() { return vb::TypedNumber(SoundingZ); }

}  // namespace

std::optional<double> GroundAltitude() {
  const std::optional<double> z = GroundAltitudeNumber();
  if (!z || !(std::abs(*z) < kLargestGroundAltitude)) return std::nullopt;
  return z;
}

std::optional<QString> UnusableGroundAltitudeText() {
  if (!GroundAltitudeNumber() || GroundAltitude()) return std::nullopt;
  const QString z = ShortQuote(SoundingZ.trimmed());
  return Lang(QString::fromUtf8("La case Z contient ") + z +
                  QString::fromUtf8(", qui n'est pas une altitude utilisable (elle doit être comprise entre "
                                    "-1E+12 et 1E+12 m) : les couches sont montrées sans altitude."),
              QString::fromUtf8("La casilla Z contiene ") + z +
                  QString::fromUtf8(", que no es una altitud utilizable (debe estar entre -1E+12 y 1E+12 m): "
                                    "las capas se muestran sin altitud."),
              QStringLiteral("The box Z holds ") + z +
                  QStringLiteral(", which is no altitude the program can use (it must lie between -1E+12 and "
                                 "1E+12 m): the layers are shown without altitudes."));
}

std::optional<double> AltitudeAtDepth(double depth) {
  const std::optional<double> z = GroundAltitude();
  if (!z) return std::nullopt;
  const double factor = ThicknessDecimals == 0 || ThicknessDecimals == 1 ? 10.0 : 100.0;
  double scaled = (*z - depth) * factor;
  // Only a depth beyond any double (thicknesses near 10^308 added) has no
  // altitude.
  if (!std::isfinite(scaled)) vb::Raise(vb::kErrOverflow, "no altitude at this depth");
  // The difference is taken to twelve digits before it is rounded, so that
  // the binary remainder of a subtraction decides no half: 612.4 less 0.95
  // is 611.45, which gives 611.4 whichever road the depth came by. Steps of
  // more than ten digits (an altitude of a billion metres and more) keep
  // two decimals of a step, up to the seventeen digits a double gives.
  const int integerDigits = std::abs(scaled) < 1.0 ? 1 : static_cast<int>(std::floor(std::log10(std::abs(scaled)))) + 1;
  char buf[64];
  const auto res =
      std::to_chars(buf, buf + sizeof buf, scaled, std::chars_format::general, std::clamp(integerDigits + 2, 12, 17));
  std::from_chars(buf, res.ptr, scaled);
  // Rounded as a 32-bit integer would be (halves to even), without its
  // limit: a deep layer under a high ground has its altitude too. Adding 0
  // makes a rounded -0 the 0 that is shown.
  return (vb::RoundHalfEven(scaled) + 0.0) / factor;
}

void PaintLayerCell(int row, int col, bool fixed) {
  // Yellow with red text for a fixed value, white with black text for a free one.
  vb::Step([&] { Grid1.setCellBackColorAt(row, col, fixed ? 0x00FFFF : 0xFFFFFF); });
  vb::Step([&] { Grid1.setCellForeColorAt(row, col, fixed ? 0x0000FF : 0x000000); });
}

namespace {

const QString kPad = QStringLiteral("  ");  // every number in the table is followed by two blanks

double Value(int layer, int column) { return LayerModel[layer][column].value(); }

// A zero would make the layer vanish from the model; it stands for "very small".
void RaiseZero(int layer, int column) {
  if (Value(layer, column) == 0.0) LayerModel[layer][column] = 0.001;
}

void Altitude(int layer) {
  if (const std::optional<double> a = AltitudeAtDepth(Value(layer, kLayerDepth))) LayerAltitudes[layer] = *a;
}

// The depth of the top of the layer below `layer`: its depth and its
// thickness added in double, nothing rounded, so that every depth is the
// sum of the thicknesses above it as they are held.
double DepthBelow(int layer) {
  if (layer < 1) return 0.0;
  return Value(layer, kLayerDepth) + Value(layer, kLayerThickness);
}

void WriteCell(int row, int col, const QString& text) {
  vb::Step([&] { Grid1.setTextMatrix(row, col, text); });
}

}  // namespace

void UpdateLayerDepths() {
  // A file just opened keeps its values, depths derived from them included.
  const bool rounding = !LayerModelAsRead;
  // A value the user fixed stays exactly as typed (123.4 stays 123.4). A
  // depth is never rounded on its own: rounded, it would no longer be the
  // sum of the thicknesses shown above it (2.5 and 14 over a depth of 16).
  auto round = [rounding](int column, int layer) {
    if (rounding) RoundFreeParameter(column, layer);
  };
  // The depths a file states stay until the model is edited or computed:
  // the program wrote them rounded as its table once showed them, so that a
  // sum of the thicknesses could differ (.75 and .83 over a depth of 1.6)
  // and a save would rewrite the file. A depth the file does not give is
  // derived from the thicknesses above.
  auto depthOf = [rounding](int layer, double derived) -> vb::Cell {
    if (!rounding && Value(layer, kLayerDepth) > 0.0) return LayerModel[layer][kLayerDepth];
    return derived;
  };

  LayerModel[1][kLayerDepth] = 0.0;
  round(kLayerRho, 1);
  round(kLayerThickness, 1);

  for (int i = 1; i <= kMaxLayers; ++i) {
    // Layer 0 counts as empty: the first layer starts at the surface.
    const double depthAbove = DepthBelow(i - 1);
    if (Value(i, kLayerThickness) == 0.0) {
      LayerCount = static_cast<int16_t>(i);
      if (i < 2) return;
      LayerModel[i][kLayerDepth] = depthOf(i, depthAbove);
      RaiseZero(i, kLayerRho);
      round(kLayerRho, i);
      Altitude(i);
      for (int j = i + 1; j <= kMaxLayers; ++j) {
        LayerModel[j][kLayerRho] = 0.0;
        LayerModel[j][kLayerThickness] = 0.0;
        LayerModel[j][kLayerDepth] = 0.0;
      }
      return;
    }
    if (i > 1) LayerModel[i][kLayerDepth] = depthOf(i, depthAbove);
    RaiseZero(i, kLayerRho);
    round(kLayerRho, i);
    RaiseZero(i, kLayerThickness);
    round(kLayerThickness, i);
    Altitude(i);
  }
  // Twenty layers of non-zero thickness: the model uses them all, the last
  // one standing for the half-space.
  LayerCount = kMaxLayers;
}

void ModelToGrid() {
  vb::Step([] { UpdateLayerDepths(); });
  vb::Step([] { TouchModelWindow(); });
  vb::Step([] { Grid1.setRedraw(false); });

  const bool withAltitude = GroundAltitude().has_value();
  for (int r = 1; r <= kMaxLayers; ++r) {
    const bool isLayer = Value(r, kLayerRho) > 0.0;

    PaintLayerCell(r, 1, FixedParameter(kLayerThickness, r));
    WriteCell(r, 1, isLayer ? FormatGridNumber(LayerModel[r][kLayerThickness]) + kPad : QString());

    PaintLayerCell(r, 0, FixedParameter(kLayerRho, r));
    WriteCell(r, 0, isLayer ? LayerModel[r][kLayerRho].str() + kPad : QString());

    WriteCell(r, 2, isLayer ? FormatGridNumber(LayerModel[r][kLayerDepth]) + kPad : QString());
    WriteCell(r, 3, isLayer && withAltitude ? FormatGridNumber(LayerAltitudes[r]) + kPad : QString());
  }

  // The first layer starts at the surface and the half-space has no thickness.
  // A layer count outside the table (depths that could not be updated) leaves
  // the heading row alone.
  WriteCell(1, 2, QString());
  if (LayerCount >= 1 && LayerCount <= kMaxLayers) WriteCell(LayerCount, 1, QString());

  vb::Step([] { Grid1.setRedraw(true); });

  // The boxes on the screen follow, or a save would store texts the user
  // does not see.
  ShowSoundingTexts();
}

void GridToModel() {
  try {
    TouchModelWindow();
    // An opened file's model is in the table as it stands: read back from the
    // cells' texts it could lose digits the file holds.
    if (!LayerModelAsRead)
      for (int r = 1; r <= kMaxLayers; ++r) {
        LayerModel[r][kLayerRho] = vb::Val(Grid1.TextMatrix(r, 0));
        LayerModel[r][kLayerThickness] = vb::Val(Grid1.TextMatrix(r, 1));
      }
    StoreTextBoxes();
  } catch (const vb::VbError&) {
    MsgBox(QStringLiteral("Model impossible..."), MsgButtons::OK, MsgIcon::Exclamation, ProgramTitle);
    return;
  }
  ModelToGrid();
}

bool LayerTableMayBeRead() {
  double rho[kMaxLayers + 1] = {}, thickness[kMaxLayers + 1] = {};
  int last = 0;  // the last row that holds a layer
  for (int r = 1; r <= kMaxLayers; ++r) {
    vb::Step([&] { rho[r] = vb::Val(Grid1.TextMatrix(r, 0)); });
    vb::Step([&] { thickness[r] = vb::Val(Grid1.TextMatrix(r, 1)); });
    if (rho[r] > 0.0) last = r;
  }
  if (last == 0) return true;

  // The first layer without a thickness above the last one would be the
  // half-space. In row 1 the callers' own messages (a value missing, two
  // layers needed) come first.
  int halfSpace = 0;
  for (int r = 2; r < last && halfSpace == 0; ++r)
    if (thickness[r] <= 0.0) halfSpace = r;

  int missing = 0;  // a layer without a resistivity
  for (int r = 1; r <= (halfSpace != 0 ? halfSpace : last) && missing == 0; ++r)
    if (rho[r] <= 0.0) missing = r;
  // A thickness on the last layer puts a half-space under it that has none.
  if (missing == 0 && halfSpace == 0 && last < kMaxLayers && thickness[last] > 0.0) missing = last + 1;
  if (missing != 0) {
    const QString n = QString::number(missing);
    MsgBox(Lang(QStringLiteral("Couche %1 : la résistivité est vide ou nulle.\r\nTapez-la ou supprimez la ligne.")
                    .arg(n),
                QStringLiteral("Capa %1: la resistividad está vacía o es 0.\r\nEscríbala o borre la línea.")
                    .arg(n),
                QStringLiteral("Layer %1: the resistivity is empty or 0.\r\nType it or delete the line.")
                    .arg(n)),
           MsgButtons::OK, MsgIcon::Exclamation, ProgramTitle);
    return false;
  }
  if (halfSpace == 0) return true;

  const QString h = QString::number(halfSpace), first = QString::number(halfSpace + 1), end = QString::number(last);
  const bool one = halfSpace + 1 == last;
  const QString removed =
      one ? Lang(QStringLiteral("la couche %1 au-dessous est supprimée").arg(first),
                 QStringLiteral("se borra la capa %1 debajo de ella").arg(first),
                 QStringLiteral("layer %1 below it is removed").arg(first))
          : Lang(QStringLiteral("les couches %1 à %2 au-dessous sont supprimées").arg(first, end),
                 QStringLiteral("se borran las capas %1 a %2 debajo de ella").arg(first, end),
                 QStringLiteral("layers %1 to %2 below it are removed").arg(first, end));
  return MsgBox(Lang(QStringLiteral("Couche %1 : l'épaisseur est vide ou nulle.\r\nElle devient le substratum et %2.\r\n"
                                    "Continuer ?")
                         .arg(h, removed),
                     QStringLiteral("Capa %1: el espesor está vacío o es 0.\r\nSerá el substrato y %2.\r\n¿Continuar?")
                         .arg(h, removed),
                     QStringLiteral("Layer %1: the thickness is empty or 0.\r\nIt becomes the half-space and %2.\r\n"
                                    "Go on?")
                         .arg(h, removed)),
                MsgButtons::YesNo, MsgIcon::Question, ProgramTitle) == MsgAnswer::Yes;
}

QString FormatGridNumber(const vb::Cell& value) {
  const QString s = value.str();
  auto fromEnd = [&s](int k) { return s.size() >= k ? s[s.size() - k] : QChar(); };
  const QChar point = QLatin1Char('.');
  // A text that already has more decimals than asked for, or an exponent, is
  // shown as it stands rather than given a second decimal point.
  const bool keepAsIs = s.contains(point) || s.contains(QLatin1Char('E'));
  switch (ThicknessDecimals) {
    case 0: return s;
    case 1:
      if (fromEnd(2) == point || keepAsIs) return s;
      return s + QStringLiteral(".0");
    case 2:
      if (fromEnd(3) == point) return s;
      if (fromEnd(2) == point) return s + QStringLiteral("0");
      if (keepAsIs) return s;
      return s + QStringLiteral(".00");
    default: return s;
  }
}

void ResetLayerTableState() {
  for (auto& a : LayerAltitudes) a = 0.0;
  LayerModelAsRead = false;
}

}  // namespace tellumo
