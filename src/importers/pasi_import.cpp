#include "importers/pasi_import.h"

#include <cmath>
#include <limits>

#include "importers/reading_problems.h"
#include "importers/reading_row.h"
#include "platform/text_file.h"
#include "platform/vb_error.h"
#include "sounding/sounding_file.h"
#include "sounding/sounding_record.h"

namespace tellumo {

namespace {

// One row past what a sounding keeps tells that there are more.
constexpr int kMostRows = kMaxFilePoints + 1;
constexpr int kRowItems = 7;

// Both files are read up to their end: blanks, line ends and an old
// end-of-file mark after the last item hold no row.
QByteArray WithoutTrailingBlanks(const QByteArray& bytes) {
  qsizetype end = bytes.size();
  while (end > 0) {
    const char c = bytes[end - 1];
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\x1a') break;
    --end;
  }
  return bytes.left(end);
}

}  // namespace

std::optional<std::vector<std::array<vb::Cell, 2>>> ParsePasiTemplate(const QByteArray& bytes, bool wenner) {
  std::vector<std::array<vb::Cell, 2>> rows;
  FieldReader in(WithoutTrailingBlanks(bytes), FieldFormat::Free);
  try {
    while (!in.atEnd()) {
      if (static_cast<int>(rows.size()) >= kPasiTemplateRows) return std::nullopt;
      std::array<vb::Cell, 2> row{};
      if (wenner) {
        row[1] = in.readNumber();
      } else {
        row[0] = in.readNumber();
        row[1] = in.readNumber();
      }
      rows.push_back(row);
    }
  } catch (const vb::VbError&) {
    return std::nullopt;
  }
  return rows;
}

ImportResult ReadPasiFile(const QByteArray& bytes) {
  ImportResult r;
  ImportedSounding& s = r.sounding;
  s.instrument = QStringLiteral("PASI");
  // The file gives no date parts: the comment keeps its form with them
  // empty.
  s.comment = QStringLiteral("Date : ..");
  int16_t largest = 1;
  FieldReader in(WithoutTrailingBlanks(bytes), FieldFormat::Free);
  try {
    if (in.readText() == QLatin1String("SCHLUMBERGER")) s.arrayCode = QStringLiteral("0");
    in.readText();
  } catch (const vb::VbError& e) {
    // Only the end of the data stops a text item.
    StopReading(r, HeaderProblemOf(e, bytes, in.lineOfLastField()));
    return r;
  }
  // One reading row a line, up to the end of the file: AB/2, MN/2, a number
  // not used, I (A), deltaV (V) and two numbers not used.
  RowLines rows(in);
  while (static_cast<int>(s.points.size()) < kMostRows) {
    const std::optional<ReadingRow> row = rows.next();
    if (!row) break;
    try {
      row->expectItems(kRowItems);
      const QString ab = QStringLiteral("AB/2"), current = QStringLiteral("I"), voltage = QStringLiteral("ΔV");
      std::array<vb::Cell, 6> p{};
      const double ab2 = row->number(1, ab);
      p[kSpacing1 - 1] = row->writable(ab2, kSpacing1, 1, ab);
      p[kSpacing2 - 1] = row->writable(row->number(2, QStringLiteral("MN/2")), kSpacing2, 2, QStringLiteral("MN/2"));
      (void)row->unused(3);
      // Readings in A and V become µA and µV.
      p[kCurrent - 1] = row->writable(row->number(4, current) * 1000000.0, kCurrent, 4, current);
      p[kDeltaV - 1] = row->writable(row->number(5, voltage) * 1000000.0, kDeltaV, 5, voltage);
      (void)row->unused(6);
      (void)row->unused(7);
      // A spacing that cannot be a plot range is a reading error of its row.
      if (static_cast<int>(s.points.size()) < kMaxFilePoints) row->widenLargestSpacing(largest, ab2, 1, ab);
      s.points.push_back(p);
    } catch (const RowProblem& p) {
      StopReading(r, p);
      break;
    }
  }
  s.maxSpacing = SpacingDecade(largest);
  return r;
}

}  // namespace tellumo
