#include "importers/geotrade_import.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "importers/reading_problems.h"

#include "platform/vb.h"
#include "platform/vb_error.h"

namespace tellumo {

namespace {

// The field from column `start` (from 1) of `length` bytes; shorter or
// empty when the line ends earlier.
std::string_view Field(std::string_view line, size_t start, size_t length) {
  if (line.size() < start) return {};
  return line.substr(start - 1, length);
}

// The field without the blanks and tabs it holds anywhere.
std::string WithoutBlanks(std::string_view field) {
  std::string t;
  for (char c : field)
    if (c != ' ' && c != '\t') t += c;
  return t;
}

// A number followed by its unit ("12,5mV", "0.15 A", "150"), brought to
// milli-units: the number is taken whole, with its decimal comma; "m" says
// it is in milli-units already, the micro sign that it is a thousand times
// smaller, a V, an A, an upper-case M or no letter that it is in whole
// units. Nothing when the number part is not a number or the rest is not a
// unit ("6O", "12x5mV"): no number is cut to its leading digits.
std::optional<double> MilliUnits(std::string_view field) {
  const std::string t = WithoutBlanks(field);
  if (t.empty()) return 0.0;
  // The number part: digits, points, commas, a sign, and an exponent letter
  // that a digit (or a sign and a digit) follows.
  size_t n = 0;
  auto digit = [&t](size_t i) { return i < t.size() && t[i] >= '0' && t[i] <= '9'; };
  auto sign = [&t](size_t i) { return i < t.size() && (t[i] == '+' || t[i] == '-'); };
  while (n < t.size()) {
    const char c = t[n];
    if (digit(n) || c == '.' || c == ',' || (sign(n) && n == 0)) {
      ++n;
    } else if ((c == 'e' || c == 'E') && n > 0 && (digit(n + 1) || (sign(n + 1) && digit(n + 2)))) {
      n += sign(n + 1) ? 2 : 1;
    } else {
      break;
    }
  }
  const std::optional<double> v = vb::TypedNumber(std::string_view(t).substr(0, n));
  if (!v) return std::nullopt;
  // The unit: a prefix (m, the micro sign, M) and a V or an A, each
  // optional.
  std::string_view rest = std::string_view(t).substr(n);
  const char prefix = !rest.empty() && (rest[0] == 'm' || rest[0] == 'M' || rest[0] == '\xB5') ? rest[0] : '\0';
  if (prefix != '\0') rest.remove_prefix(1);
  if (!rest.empty() && std::string_view("VvAa").find(rest[0]) != std::string_view::npos) rest.remove_prefix(1);
  if (!rest.empty()) return std::nullopt;
  if (prefix == '\xB5') return *v / 1000.0;
  if (prefix == 'm') return *v;
  return *v * 1000.0;
}

double Finite(double v) {
  if (!std::isfinite(v)) vb::Raise(vb::kErrOverflow, "value out of range");
  return v;
}

}  // namespace

ImportResult ReadGeotradeFile(const QByteArray& bytes) {
  ImportResult r;
  ImportedSounding& s = r.sounding;
  const std::string_view all(bytes.constData(), static_cast<size_t>(bytes.size()));
  int16_t maxSpacing = 1;
  int lineNumber = 0;
  size_t pos = 0;
  QStringList leftOut;
  try {
    while (pos < all.size()) {
      size_t end = pos;
      while (end < all.size() && all[end] != '\r' && all[end] != '\n') ++end;
      const std::string_view line = all.substr(pos, end - pos);
      pos = end;
      if (pos < all.size() && all[pos] == '\r') {
        ++pos;
        if (pos < all.size() && all[pos] == '\n') ++pos;
      } else if (pos < all.size()) {
        ++pos;  // LF
      }
      ++lineNumber;

      // A field that is not a number is named, and its line left out.
      const std::string_view abField = Field(line, 87, 6), mnField = Field(line, 97, 3);
      const std::string_view dvField = Field(line, 11, 9), iField = Field(line, 22, 9);
      const std::optional<double> ab = vb::FieldNumber(abField), mn = vb::FieldNumber(mnField);
      const std::optional<double> dvRead = MilliUnits(dvField), iRead = MilliUnits(iField);
      const std::pair<std::string_view, bool> fields[] = {
          {dvField, dvRead.has_value()}, {iField, iRead.has_value()}, {abField, ab.has_value()}, {mnField, mn.has_value()}};
      const auto bad = std::find_if(std::begin(fields), std::end(fields), [](const auto& f) { return !f.second; });
      if (bad != std::end(fields)) {
        leftOut << NotANumberText(lineNumber, QString::fromLatin1(bad->first.data(), static_cast<qsizetype>(bad->first.size())).trimmed());
        continue;
      }
      const double ab2 = Finite(*ab / 2.0);
      if (ab2 > maxSpacing) maxSpacing = vb::CInt(ab2);
      const double mn2 = Finite(*mn / 2.0);
      const double dv = Finite(*dvRead);
      const double i = Finite(*iRead);
      if (i <= 0.1) continue;
      // A reading whose voltage, AB or MN column is empty (a line cut
      // short) is named and left out, not taken with a 0 there.
      const struct {
        std::string_view field;
        const char* name;
        int first, last;
      } needed[] = {{dvField, "ΔV", 11, 19}, {abField, "AB", 87, 92}, {mnField, "MN", 97, 99}};
      const auto empty = std::find_if(std::begin(needed), std::end(needed),
                                      [](const auto& f) { return WithoutBlanks(f.field).empty(); });
      if (empty != std::end(needed)) {
        leftOut << EmptyItemText(lineNumber, ColumnsLabel(QString::fromUtf8(empty->name), empty->first, empty->last));
        continue;
      }
      s.points.push_back({vb::Cell(ab2), vb::Cell(), vb::Cell(mn2), vb::Cell(dv), vb::Cell(), vb::Cell(i)});
    }
  } catch (const vb::VbError&) {
    r.outcome = ImportResult::Outcome::ReadingError;
    r.line = lineNumber;
  }
  s.maxSpacing = SpacingDecade(maxSpacing);
  if (!leftOut.isEmpty()) r.messages << LinesLeftOutText(leftOut);
  return r;
}

}  // namespace tellumo
