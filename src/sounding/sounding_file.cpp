#include "sounding/sounding_file.h"

#include <QStringList>
#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "mainwindow/field_data.h"
#include "mainwindow/program_state.h"
#include "modelling/modelling_state.h"
#include "modelling/superposition_store.h"
#include "platform/cp1252.h"
#include "platform/language.h"
#include "platform/message_service.h"
#include "platform/text_file.h"
#include "platform/vb.h"
#include "sounding/sounding_record.h"
#include "sounding/sounding_snapshot.h"

namespace tellumo {

int16_t SoundingReadFailed = 0;

namespace {

struct Divisors {
  float point[7];  // fields 1..6
  int16_t resistivity;
  int layerLines;
};

Divisors DivisorsFor(int version) {
  switch (version) {
    case 5: return {{0, 10, 100, 100, 10, 100, 1}, 100, 20};
    case 3: return {{0, 10, 10, 10, 10, 100, 1}, 10, 20};
    default: return {{0, 10, 1, 100, 1000, 100, 100}, 1, 10};
  }
}

// The writer's scales of the version 5 point fields and of the layer fields.
constexpr float kPointScale[7] = {0, 10, 100, 100, 10, 100, 1};
constexpr float kLayerScale = 100.0f;
// A layer field is written as a 32-bit integer.
constexpr double kLongMax = 2147483647.0;

// How a reading ended.
struct Reading {
  bool failed = false;
  // More points announced than the table holds: the first 51 are kept.
  bool truncated = false;
  int line = 0;  // where it failed or stopped taking points
};

// The scaled value, in double, within the single range; the product may pass
// it by a rounding when the value came from a field at that range's edge.
double ScaledInRange(double value, float scale) {
  double v = value * scale;
  if (std::abs(v) > FLT_MAX && std::abs(v) <= FLT_MAX * (1.0 + 1e-6)) v = std::copysign(FLT_MAX, v);
  if (!std::isfinite(v) || std::abs(v) > FLT_MAX) vb::Raise(vb::kErrOverflow, "value too large for the file");
  return v;
}

// A number field within the single range, as every field of the format
// must be (a field beyond it overflows, error 6); its decimal kept as the
// text states it.
double SingleRangeField(FieldReader& in) {
  const double v = in.readNumber();
  if (std::abs(v) > static_cast<double>(FLT_MAX)) vb::Raise(vb::kErrOverflow, "number too large for a single");
  return v;
}

Reading ReadSoundingBody(FieldReader& in) {
  Reading result;
  // Step 3: point count and version mark.
  const float x = in.readSingle();
  const double whole = std::trunc(static_cast<double>(x));
  if (std::abs(whole) > 32767.0) vb::Raise(vb::kErrOverflow, "point count too large");
  const int announced = static_cast<int>(whole);
  const float f = x - static_cast<float>(announced);
  const QString ft = vb::StrSingle(f);
  if (ft.size() >= 3 && ft[2] == QChar('5')) FileVersion = 5;
  if (announced < 0 || x < 0.0f) vb::Raise(vb::kErrInvalidCall, "negative point count");

  // Step 4: divisors.
  Divisors d = DivisorsFor(FileVersion);
  ResistivityDivisor = d.resistivity;
  if (f > 0.0f) d.point[3] = 100;

  // Step 5: the points. The table holds 51: the lines of any further
  // announced points are read past, so that the model and the texts after
  // them are still this file's own.
  PointCount = static_cast<int16_t>(std::min(announced, kMaxFilePoints));
  for (int i = 1; i <= announced; ++i) {
    double c[7];
    for (int k = 1; k <= 6; ++k) c[k] = SingleRangeField(in);
    if (i > kMaxFilePoints) {
      if (!result.truncated) result.line = in.lineOfLastField();
      result.truncated = true;
      continue;
    }
    for (int k = 1; k <= 6; ++k) FieldData[i][k] = PointFieldValue(c[k], d.point[k], k);
    FieldData[i][kRhoUnshifted] = FieldData[i][kRhoApparent];
    // A spacing beyond the 16-bit range leaves MaxSpacing, as the field-data
    // computation does, rather than refusing the file.
    if (FieldData[i][kSpacing1] > MaxSpacing) vb::Step([&] { MaxSpacing = vb::CInt(FieldData[i][kSpacing1]); });
  }

  // Step 6: the shift and the half array, which the file does not record,
  // from the points; the half array from the first point with readings: its
  // resistivity twice what K of the array in force gives from them, within
  // what the rounding leaves open.
  DecideSoundingSwitches(1.0 / ResistivityDivisor, 1.0 / d.point[4]);

  // Step 7: the model held so far goes to the superposition store.
  StoreHeldModel();

  // Step 8: the layers.
  EmptyLayerModel();
  for (int j = 1; j <= d.layerLines; ++j) {
    const double r = SingleRangeField(in);
    const double t = SingleRangeField(in);
    const double dp = SingleRangeField(in);
    LayerModel[j][kLayerRho] = LayerFieldValue(r, ResistivityDivisor);
    LayerModel[j][kLayerThickness] = LayerFieldValue(t, 100.0);
    LayerModel[j][kLayerDepth] = LayerFieldValue(dp, 100.0);
  }
  return result;
}

Reading ReadOpenedBytes(const QByteArray& bytes) {
  FieldReader in(bytes);
  Reading result;
  try {
    result = ReadSoundingBody(in);
  } catch (const vb::VbError&) {
    result.failed = true;
    result.line = in.lineOfLastField();
    return result;
  }
  // Step 9: the texts; a text the file lacks stays empty.
  QString* order[] = {&SoundingComment, &InstrumentName, &GraphTitle, &SoundingX,
                      &SoundingY,       &SoundingZ,      &SoundingAzimuth};
  for (QString* t : order) {
    if (!vb::Step([&] { *t = in.readText(); })) break;
  }
  FreshSoundingFlag = kTrue;
  return result;
}

// Takes the reading over, or puts everything back as it was before it.
bool Conclude(const Reading& r, const SoundingSnapshot& before, const QString& path) {
  if (r.failed) {
    before.Restore();
    ShowReadingFileError(path, r.line);
    return false;
  }
  if (r.truncated) {
    // What is in memory is not the whole file: the next save asks for a
    // name rather than write the shortened sounding over it.
    SoundingReadFailed = kTrue;
    ShowReadingFileError(path, r.line);
  }
  return true;
}

}  // namespace

void BeginSoundingReading() {
  SoundingReadFailed = kFalse;
  EmptySoundingTexts();
  ShiftedFlag = 0;
  HalfArrayFactor = 1;
  CurveComputed = 0;
  AutoModelThreshold = 0.3;
}

namespace {

int16_t ShiftedFlagOfPoints() {
  const int last = std::clamp<int>(PointCount, 0, kMaxFilePoints);
  for (int i = 2; i <= last; ++i)
    if (FieldData[i][kSpacing1].value() == FieldData[i - 1][kSpacing1].value() &&
        FieldData[i][kRhoApparent].value() == FieldData[i - 1][kRhoApparent].value())
      return 1;
  return 0;
}

}  // namespace

void DecideSoundingSwitches(double rhoStep, double deltaVStep) {
  ShiftedFlag = ShiftedFlagOfPoints();
  HalfArrayFactor = HalfArrayFactorOfFirstPoint(rhoStep, deltaVStep);
}

void ShowReadingFileError(const QString& path, int line) {
  QString text = Lang(QStringLiteral("Erreur lors de la lecture du fichier..."), QStringLiteral("Error al leer fichero..."),
                      QStringLiteral("Reading File Error..."));
  if (!path.isEmpty() || line > 0) {
    const QString where = line > 0 ? QString::number(line) : QString();
    QString detail;
    if (!path.isEmpty() && line > 0)
      detail = Lang(QStringLiteral("Fichier ") + path + QStringLiteral(", ligne ") + where,
                    QStringLiteral("Fichero ") + path + QStringLiteral(", línea ") + where,
                    QStringLiteral("File ") + path + QStringLiteral(", line ") + where);
    else if (!path.isEmpty())
      detail = Lang(QStringLiteral("Fichier ") + path, QStringLiteral("Fichero ") + path, QStringLiteral("File ") + path);
    else
      detail = Lang(QStringLiteral("Ligne ") + where, QStringLiteral("Línea ") + where, QStringLiteral("Line ") + where);
    text += LineBreak + detail;
  }
  MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation);
}

bool ReadSoundingBytes(const QByteArray& bytes, const QString& path) {
  const SoundingSnapshot before = SoundingSnapshot::Take();
  BeginSoundingReading();
  return Conclude(ReadOpenedBytes(bytes), before, path);
}

void AskToSelectAFileFirst() {
  MsgBox(Lang(QStringLiteral("Sélectionnez d'abord un fichier "), QStringLiteral("Primero, seleccione un fichero... "),
              QStringLiteral("First, select a SEV File... ")),
         MsgButtons::OK, MsgIcon::Exclamation);
}

bool ReadSoundingFile(const QString& path) {
  if (FileTitle.isEmpty()) {
    AskToSelectAFileFirst();
    return false;
  }
  const SoundingSnapshot before = SoundingSnapshot::Take();
  QByteArray bytes;
  try {
    bytes = ReadFileBytes(path);
  } catch (const vb::VbError&) {
    ShowReadingFileError(path, 0);
    return false;
  }
  BeginSoundingReading();
  return Conclude(ReadOpenedBytes(bytes), before, path);
}

namespace {

// A point field is written as the shortest text that the reader turns back
// into the single the file keeps of the value: typed 9.773 mV is written
// 97.73, and read back as the single nearest 9.773, not as 9.773001. The
// single is scaled in double and its text rounded to as few digits as give
// it back (nine always do); the text depends on the single alone, so a file
// saved, opened and saved again is the same file. A whole-number field is
// written as the same digits as ever.
QString PointField(const vb::Cell& cell, float scale) {
  const double value = vb::CheckFinite(cell.value());
  // A field holds a single: a value beyond the range cannot be written, one
  // at its edge is taken at its end.
  ScaledInRange(value, scale);
  constexpr double kEnd = FLT_MAX;
  const float held = static_cast<float>(std::clamp(value, -kEnd, kEnd));
  const double scaled = ScaledInRange(held, scale);
  for (int digits = 1; digits <= 9; ++digits) {
    const QString t = vb::FileNumberDigitsDouble(scaled, digits);
    const std::optional<double> back = vb::TypedNumber(t);
    if (back && std::abs(*back) <= FLT_MAX && PointFieldValue(*back, scale, 0) == held) return t;
  }
  // Only a value the scaling takes past the range's end gets here: the text
  // of the end, which the next save writes again.
  return vb::FileNumber(static_cast<float>(scaled));
}

// A layer field is the value times 100. A whole scaled value is written as
// its digits at any size, as ever; one that is not whole keeps its fraction,
// as the shortest text of at most seven significant digits that reads back
// as the value (3.456 m is 345.6, and 0.003 ohm.m is .3, not 0): no layer
// value is written other than the model's. A value that no such text gives
// back exactly is written with the seven digits nearest to it.
QString LayerField(const vb::Cell& cell) {
  const double value = vb::CheckFinite(cell.value());
  const double scaled = WritableLayerField(value) * kLayerScale;
  auto readsBack = [&cell, value](double field) {
    const double back = LayerFieldValue(field, kLayerScale);
    return cell.kind() == vb::Cell::Kind::Single ? static_cast<float>(back) == static_cast<float>(value)
                                                 : back == value;
  };
  const double whole = vb::RoundHalfEven(scaled);
  if (readsBack(whole)) return QString::number(static_cast<int64_t>(whole));
  for (int digits = 1; digits <= 7; ++digits) {
    const QString t = vb::PlainNumberDigits(scaled, digits);
    const std::optional<double> back = vb::TypedNumber(t);
    if (back && readsBack(*back)) return t;
  }
  return vb::PlainNumberDigits(scaled, 7);
}

QString TextField(const QString& t) { return QChar('"') + TextAsWritten(t) + QChar('"'); }

const char* const kPointFieldNames[7] = {"", "AB/2", "rho", "MN/2", "dV", "K", "I"};
const char* const kLayerFieldNames[4] = {"", "rho", "h", "depth"};

}  // namespace

QString TextAsWritten(const QString& text) {
  QString s = text;
  // One text a line: a line break would make the rest of the text the next
  // text, and every later one shift.
  s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  s.replace(QChar('\r'), QChar(' '));
  s.replace(QChar('\n'), QChar(' '));
  // A double quote would end the quoted field early.
  s.replace(QChar('"'), QChar('\''));
  return cp1252::CanEncode(s) ? s : cp1252::Decode(cp1252::Encode(s));
}

int TextChanges(const QString& text) {
  int kinds = 0;
  if (!cp1252::CanEncode(text)) kinds |= kTextUnencodable;
  if (text.contains(QChar('"'))) kinds |= kTextQuotes;
  if (text.contains(QChar('\r')) || text.contains(QChar('\n'))) kinds |= kTextLineBreaks;
  return kinds;
}

float WritablePointField(float value, int column) {
  ScaledInRange(value, kPointScale[column]);
  return value;
}

double WritableLayerField(double value) {
  if (std::abs(value * kLayerScale) > kLongMax) vb::Raise(vb::kErrOverflow, "layer value too large for the file");
  return value;
}

namespace {

// The field's number over its divisor, a power of ten, as the decimals make
// it: the shortest text of the number (the digits the field states) with its
// exponent lowered, then read once, so that the quotient is the T nearest the
// decimal one (345.6 over 100 is the double 3.456, not one unit beside it).
template <class T>
T DecimalQuotient(double field, double divisor) {
  const double tens = std::round(std::log10(divisor));
  if (!std::isfinite(field) || divisor <= 0.0 || std::pow(10.0, tens) != divisor)
    return static_cast<T>(field / divisor);
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, field, std::chars_format::scientific);
  std::string text(buf, res.ptr);
  const size_t e = text.find('e');
  text = text.substr(0, e + 1) + std::to_string(std::stoi(text.substr(e + 1)) - static_cast<int>(tens));
  T value{};
  if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc())
    return static_cast<T>(field / divisor);
  return value;
}

}  // namespace

float PointFieldValue(double field, double divisor, int column) {
  if (std::abs(field / divisor) > static_cast<double>(FLT_MAX))
    vb::Raise(vb::kErrOverflow, "number too large for a single");
  const float value = DecimalQuotient<float>(field, divisor);
  return column >= 1 && column <= 6 ? WritablePointField(value, column) : value;
}

double LayerFieldValue(double field, double divisor) {
  return WritableLayerField(DecimalQuotient<double>(field, divisor));
}

UnwritableValue::UnwritableValue(bool layer, int index, QString column, double value)
    : vb::VbError(vb::kErrOverflow, "value cannot be written"),
      layer_(layer),
      index_(index),
      column_(std::move(column)),
      value_(value) {}

QByteArray SoundingFileV5Bytes() {
  TextWriter w;
  const int n = std::clamp<int>(PointCount, 0, kMaxFilePoints);
  w.writeLine(vb::FileNumber(static_cast<float>(n) + 0.5f));
  for (int i = 1; i <= n; ++i) {
    QStringList fields;
    for (int k = 1; k <= 6; ++k) {
      try {
        fields << PointField(FieldData[i][k], kPointScale[k]);
      } catch (const vb::VbError&) {
        throw UnwritableValue(false, i, QLatin1String(kPointFieldNames[k]), FieldData[i][k].value());
      }
    }
    w.writeLine(fields.join(QChar(',')));
  }
  for (int j = 1; j <= kMaxLayers; ++j) {
    QStringList fields;
    for (int k = kLayerRho; k <= kLayerDepth; ++k) {
      try {
        fields << LayerField(LayerModel[j][k]);
      } catch (const vb::VbError&) {
        throw UnwritableValue(true, j, QLatin1String(kLayerFieldNames[k]), LayerModel[j][k].value());
      }
    }
    w.writeLine(fields.join(QChar(',')));
  }
  for (const QString* t : {&SoundingComment, &InstrumentName, &GraphTitle, &SoundingX, &SoundingY, &SoundingZ,
                           &SoundingAzimuth})
    w.writeLine(TextField(*t));
  return w.bytes();
}

namespace {

// What a save would write; nothing when a value cannot be written.
std::optional<QByteArray> SaveImage() {
  try {
    return SoundingFileV5Bytes();
  } catch (const vb::VbError&) {
    return std::nullopt;
  }
}

}  // namespace

void MarkIfSaveChanges(int16_t parts, const std::function<void()>& change) {
  const std::optional<QByteArray> before = SaveImage();
  change();
  const std::optional<QByteArray> after = SaveImage();
  // A sounding that cannot be written either time cannot be compared: it
  // counts as changed rather than letting the change go unasked.
  if (!before || !after || *before != *after) MarkSoundingModified(parts);
}

void WriteSoundingFileV5(const QString& path) { WriteFileBytes(path, SoundingFileV5Bytes()); }

}  // namespace tellumo
