/*
 * Splits one data line into items and reads them with checks. Each check, on its first failure,
 * throws a RowProblem carrying the line number and a ready message, which readers catch to stop
 * reading. The accessors build on each other: item() bounds the index, read() parses the item,
 * number() first rejects an empty item, and single() and integer() add range checks. writable()
 * and widenLargestSpacing() check values against the sounding file. RowLines walks a FieldReader
 * line by line, skips blank lines while still counting them, and gives each remaining line as a
 * ReadingRow.
 */
#include "importers/reading_row.h"

#include <cfloat>
#include <cmath>

#include "importers/reading_problems.h"
#include "platform/vb.h"
#include "sounding/sounding_file.h"

namespace tellumo {

namespace {

// Line-end characters are not in this set.
bool IsBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QChar(0x1A); }

}  // namespace

bool IsBlankLine(const QString& text) {
  for (const QChar c : text)
    if (!IsBlank(c)) return false;
  return true;
}

// Items are separated by commas; number items also end at a blank. A text item runs to the next
// comma, keeping inner blanks and dropping trailing ones. Kinds past the end of the list count as
// Number. Example: `1 2,"ab" x,` with Number, Number, Text gives "1", "2" and "ab"; "1,,3" gives
// three items with an empty middle one.
ReadingRow ReadingRow::Split(const QString& text, int line, std::initializer_list<ItemKind> kinds) {
  const auto kindOf = [&kinds](qsizetype k) {
    return k < static_cast<qsizetype>(kinds.size()) ? kinds.begin()[k] : ItemKind::Number;
  };
  const qsizetype n = text.size();
  QStringList items;
  qsizetype i = 0;
  while (i < n && IsBlank(text[i])) ++i;
  while (i < n) {
    const bool isText = kindOf(items.size()) == ItemKind::Text;
    QString item;
    if (text[i] == QLatin1Char('"')) {
      const qsizetype close = text.indexOf(QLatin1Char('"'), i + 1);
      // An opening quote with no closing quote takes the rest of the line as the item.
      const qsizetype end = close < 0 ? n : close;
      item = text.mid(i + 1, end - i - 1);
      i = close < 0 ? n : close + 1;
      // What follows the closing quote up to the item's end is dropped.
      while (i < n && text[i] != QLatin1Char(',') && (isText || !IsBlank(text[i]))) ++i;
    } else {
      const qsizetype start = i;
      while (i < n && text[i] != QLatin1Char(',') && (isText || !IsBlank(text[i]))) ++i;
      item = text.mid(start, i - start);
      if (isText) {
        while (!item.isEmpty() && IsBlank(item.back())) item.chop(1);
      }
    }
    items << item;
    while (i < n && IsBlank(text[i])) ++i;
    if (i < n && text[i] == QLatin1Char(',')) {
      ++i;
      while (i < n && IsBlank(text[i])) ++i;
      // A comma that ends the line ends the last item; a text expected after
      // it is there, empty.
      if (i == n && kindOf(items.size()) == ItemKind::Text) items << QString();
    }
  }
  return ReadingRow(line, items);
}

// fail always throws, so no caller continues after calling it.
void ReadingRow::fail(const QString& text) const { throw RowProblem{line_, text}; }

void ReadingRow::expectItems(int least, int most) const {
  if (size() < least || size() > most) fail(RowItemsText(line_, size(), least, most));
}

const QString& ReadingRow::item(int k) const {
  // An index beyond the row is reported as a row that is too short, with k as the expected count.
  if (k < 1 || k > size()) fail(RowItemsText(line_, size(), k));
  return items_[k - 1];
}

double ReadingRow::read(int k) const {
  const std::optional<double> v = vb::FieldNumber(item(k));
  if (!v) fail(NotANumberText(line_, item(k)));
  return *v;
}

double ReadingRow::number(int k, const QString& name) const {
  // An item that is empty or all blanks is named as empty rather than as not a number.
  if (item(k).trimmed().isEmpty()) fail(EmptyItemText(line_, ItemLabel(k, name)));
  return read(k);
}

float ReadingRow::single(int k, const QString& name) const {
  const double v = number(k, name);
  // The negated comparison also rejects NaN, which fails every comparison.
  if (!(std::abs(v) <= static_cast<double>(FLT_MAX))) outOfRange(k, name);
  return static_cast<float>(v);
}

int16_t ReadingRow::integer(int k, const QString& name) const {
  const double v = number(k, name);
  // The bounds are half-open: 32767.4 passes and 32767.5 is out of range.
  if (!(v >= -32768.5 && v < 32767.5)) outOfRange(k, name);
  return vb::CInt(v);
}

double ReadingRow::unused(int k) const { return read(k); }

QString ReadingRow::text(int k) const { return item(k); }

void ReadingRow::outOfRange(int k, const QString& name) const {
  fail(OutOfRangeText(line_, ItemLabel(k, name), k >= 1 && k <= size() ? items_[k - 1] : QString()));
}

double ReadingRow::writable(double value, int column, int k, const QString& name) const {
  // A value fits only if it is within float range and WritablePointField, run through vb::Step,
  // accepts it for the column.
  const bool fits = std::abs(value) <= static_cast<double>(FLT_MAX) &&
                    vb::Step([&] { WritablePointField(static_cast<float>(value), column); });
  if (!fits) {
    // outOfRange throws, so the next line runs only when k is not above 0. It then names the field
    // by `name` and the value, with "∞" for a value that is not finite.
    if (k > 0) outOfRange(k, name);
    fail(OutOfRangeText(line_, name, std::isfinite(value) ? vb::FileNumberDouble(value) : QStringLiteral("∞")));
  }
  return value;
}

void ReadingRow::widenLargestSpacing(int16_t& largest, double ab2, int k, const QString& name) const {
  // Only values above the current largest can change it; NaN never does.
  if (!(ab2 > largest)) return;
  if (!(ab2 < 32767.5)) outOfRange(k, name);
  largest = vb::CInt(ab2);
}

std::optional<ReadingRow> RowLines::next(std::initializer_list<ItemKind> kinds) {
  while (!in_.atEnd()) {
    const QString text = in_.readLine();
    // Only the first line is found by counting from the start of the data;
    // each later one is the next line.
    line_ = line_ == 0 ? in_.lineOfLastField() : line_ + 1;
    if (!IsBlankLine(text)) return ReadingRow::Split(text, line_, kinds);
  }
  return std::nullopt;
}

}  // namespace tellumo
