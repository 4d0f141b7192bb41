#include "importers/sas1000_import.h"

#include <cmath>
#include <limits>
#include <optional>

#include "importers/reading_problems.h"
#include "importers/reading_row.h"
#include "platform/language.h"
#include "platform/text_file.h"
#include "platform/vb.h"
#include "platform/vb_error.h"
#include "sounding/sounding_file.h"
#include "sounding/sounding_record.h"

namespace tellumo {

namespace {

// Header lines up to the first reading row: 27 lines, the rows from 28.
constexpr int kLinesBeforeCoordinates = 3;
constexpr int kLinesBeforeArrayCode = 2;
constexpr int kLinesAfterSpacing = 17;
// One reading past what a sounding keeps tells that there are more.
constexpr int kMostReadings = kMaxFilePoints + 1;

// The field of a header text starting at column `start` (from 1), `length`
// characters, shorter when the text ends earlier.
QString Column(const QString& text, int start, int length) { return text.mid(start - 1, length); }

// A header value that is not a number: the file is not taken.
ImportResult RefusedHeaderField(int line, const QString& field) {
  ImportResult r;
  r.outcome = ImportResult::Outcome::Refused;
  r.line = line;
  r.messages << NotANumberText(line, field.trimmed()) + QLatin1Char(' ') + ReadingsKeptText(0);
  return r;
}

QString CountRefusedText() {
  return Lang(QStringLiteral("Le nombre de mesures du fichier n'est pas valable : rien n'a été converti."),
              QStringLiteral("El número de medidas del fichero no es válido: no se ha convertido nada."),
              QStringLiteral("The number of readings in the file is not valid: nothing was converted."));
}

enum class Coordinates { Index, Xyz, Unknown };

}  // namespace

QString Sas1000CoordinateTypeText() {
  return QStringLiteral("Coordinate types other than Index and XYZ:1 not supported");
}

ImportResult ReadSas1000File(const QByteArray& bytes) {
  ImportResult r;
  ImportedSounding& s = r.sounding;
  FieldReader in(bytes, FieldFormat::Free);
  // The largest AB/2 rounded, at least 1, as the decade of the plot's range
  // is taken from it.
  int16_t largest = 1;
  try {
    for (int k = 0; k < kLinesBeforeCoordinates; ++k) in.readLine();
    // Lines 4 and 5 are single text items: their columns count from the
    // first character after the blanks that start them.
    const QString station = in.readText();
    s.x = Column(station, 32, 13);
    s.y = Column(station, 45, 13);
    s.z = Column(station, 58, 12);
    const QString countField = Column(in.readText(), 44, 13);
    const std::optional<double> count = vb::FieldNumber(countField);
    if (!count || countField.trimmed().isEmpty() || *count < 0.0) {
      r.outcome = ImportResult::Outcome::Refused;
      r.line = in.lineOfLastField();
      r.messages << CountRefusedText();
      return r;
    }
    const int16_t n = vb::CInt(*count);
    for (int k = 0; k < kLinesBeforeArrayCode; ++k) in.readLine();
    const QString codeField = Column(in.readLine(), 32, 2);
    const std::optional<double> codeValue = vb::FieldNumber(codeField);
    if (!codeValue) return RefusedHeaderField(in.lineOfLastField(), codeField);
    const int16_t code = vb::CInt(*codeValue);
    const QString type = Column(in.readLine(), 32, 5);
    const int typeLine = in.lineOfLastField();
    const QString spacingField = Column(in.readLine(), 32, 10);
    const std::optional<double> spacing = vb::FieldNumber(spacingField);
    if (!spacing) return RefusedHeaderField(in.lineOfLastField(), spacingField);
    const double a = *spacing;
    for (int k = 0; k < kLinesAfterSpacing; ++k) in.readLine();

    const Coordinates coordinates = type == QLatin1String("Index")   ? Coordinates::Index
                                    : type == QLatin1String("XYZ:1") ? Coordinates::Xyz
                                                                     : Coordinates::Unknown;
    if (n > 0 && coordinates == Coordinates::Unknown) {
      r.outcome = ImportResult::Outcome::Refused;
      r.line = typeLine;
      r.messages << Sas1000CoordinateTypeText();
      return r;
    }
    const bool fourElectrodes = code == 10;
    const bool oneSpacing = code == 1 || code == 2 || code == 3;

    const bool index = coordinates == Coordinates::Index;
    const int items = index ? 9 : 10;
    // The items of a row by layout: the electrode geometry from item 4
    // ("Index": p, q) or item 3 ("XYZ:1": xA, xB, xM, xN), then I, deltaV and
    // the apparent resistivity. Only the geometry the array code uses is
    // needed.
    const int first = index ? 4 : 3;
    const QString current = QStringLiteral("I"), voltage = QStringLiteral("ΔV"), rhoName = QStringLiteral("ρa");
    RowLines rows(in);
    for (int i = 1; i <= n && i <= kMostReadings; ++i) {
      const std::optional<ReadingRow> row = rows.next();
      if (!row) {
        StopReading(r, FileEndsProblem(bytes, static_cast<int>(s.points.size()), n),
                    ReadingsReadText(static_cast<int>(std::min<size_t>(s.points.size(), kMaxFilePoints))));
        break;
      }
      try {
        // A row is one line: a row that lacks items (or has more) is refused
        // naming its line, so that no value of the next row lands in a point.
        row->expectItems(items);
        const auto geometry = [&](int k, const char* name, bool needed) {
          return needed ? row->number(k, QString::fromLatin1(name)) : row->unused(k);
        };
        for (int k = 1; k < first; ++k) (void)row->unused(k);
        std::array<vb::Cell, 6> p{};
        if (index) {
          const double pm = geometry(4, "p", fourElectrodes || oneSpacing);
          const double qm = geometry(5, "q", fourElectrodes);
          if (fourElectrodes) {
            p[kSpacing1 - 1] = row->writable(a * (2.0 * pm + qm) / 2.0, kSpacing1, 4, QStringLiteral("p"));
            p[kSpacing2 - 1] = row->writable(a * qm / 2.0, kSpacing2, 5, QStringLiteral("q"));
          } else if (oneSpacing) {
            p[kSpacing1 - 1] = row->writable(a * pm, kSpacing1, 4, QStringLiteral("p"));
            p[kSpacing2 - 1] = 0.0;
          }
        } else {
          const double xa = geometry(3, "xA", fourElectrodes), xb = geometry(4, "xB", fourElectrodes);
          const double xm = geometry(5, "xM", fourElectrodes || oneSpacing);
          const double xn = geometry(6, "xN", fourElectrodes || oneSpacing);
          if (fourElectrodes) {
            p[kSpacing1 - 1] = row->writable((xb - xa) / 2.0, kSpacing1, 4, QStringLiteral("xB"));
            p[kSpacing2 - 1] = row->writable((xn - xm) / 2.0, kSpacing2, 6, QStringLiteral("xN"));
          } else if (oneSpacing) {
            p[kSpacing1 - 1] = row->writable(xn - xm, kSpacing1, 6, QStringLiteral("xN"));
            p[kSpacing2 - 1] = 0.0;
          }
        }
        const int at = first + (index ? 2 : 4);
        // The instrument gives volts and amperes; the sounding holds mV and
        // mA, the units a Compute reads, so that it finds the instrument's
        // resistivity again (the current left in amperes made it 1000 times
        // larger).
        p[kCurrent - 1] = row->writable(row->number(at, current) * 1000.0, kCurrent, at, current);
        p[kDeltaV - 1] = row->writable(row->number(at + 1, voltage) * 1000.0, kDeltaV, at + 1, voltage);
        p[kRhoApparent - 1] = row->writable(row->number(at + 2, rhoName), kRhoApparent, at + 2, rhoName);
        p[kKFactor - 1] = 0.0;
        for (int k = at + 3; k <= items; ++k) (void)row->unused(k);
        // A spacing that cannot be a plot range is a reading error of its row.
        if (i <= kMaxFilePoints)
          row->widenLargestSpacing(largest, p[kSpacing1 - 1].value(), index ? 4 : 6,
                                   index ? QStringLiteral("p") : QStringLiteral("xN"));
        s.points.push_back(p);
      } catch (const RowProblem& problem) {
        StopReading(r, problem);
        break;
      }
    }
  } catch (const vb::VbError& e) {
    // A header line: the file ends before it, or it is not what it must be.
    StopReading(r, HeaderProblemOf(e, bytes, in.lineOfLastField()));
  }
  s.maxSpacing = SpacingDecade(largest);
  return r;
}

}  // namespace tellumo
