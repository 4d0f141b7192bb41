#pragma once
// One reading row of an instrument file, as every reader of rows of a fixed
// number of items takes it: a row is one line, as the instruments write
// them, never a run of items that goes on over the next line. Its items are
// counted against the layout, and each number is read whole: a row that
// lacks an item or holds one too many, an empty item where a number is
// needed, or an item that is not a number stops the row, named by its line
// and item, so that no value of another row ever lands in a point.
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>

#include "importers/reading_problems.h"
#include "platform/text_file.h"

namespace tellumo {

// How an item of a row ends: a number at a blank, a comma or the line end;
// a text at a comma or the line end only (a blank belongs to it), unless it
// is quoted.
enum class ItemKind { Number, Text };

class ReadingRow {
 public:
  // Items a format's own rule has already cut (a spread sheet's line).
  ReadingRow(int line, QStringList items) : line_(line), items_(std::move(items)) {}

  // The items of one line, split as the free format splits them: blanks
  // before an item are passed; a quoted item runs to the next quote, and
  // what follows up to its end is dropped; blanks after an item and one
  // comma that follows are passed, so "1,,0" holds an empty second item.
  // A comma at the end of the line ends the last item, but for a text item
  // expected after it, which is there and empty (as in "…,OK,"). kinds[k]
  // is the kind of item k + 1; items past the list are numbers.
  static ReadingRow Split(const QString& text, int line, std::initializer_list<ItemKind> kinds = {});

  int line() const { return line_; }
  int size() const { return static_cast<int>(items_.size()); }
  const QStringList& items() const { return items_; }

  // Throws a RowProblem naming the line when the row does not hold exactly
  // `count` items, or from `least` to `most`.
  void expectItems(int count) const { expectItems(count, count); }
  void expectItems(int least, int most) const;

  // Item k (from 1) where a number is needed: an empty item and one that is
  // not a number (vb::FieldNumber, a decimal comma read as the point) throw
  // a RowProblem naming it; `name` is how the message calls it ("I").
  double number(int k, const QString& name = {}) const;
  // The same as a single: beyond the single range it is out of range.
  float single(int k, const QString& name = {}) const;
  // The same as a 16-bit integer, rounded half to even.
  int16_t integer(int k, const QString& name = {}) const;
  // Item k read and not used: empty reads 0, but a text that is not a
  // number still stops the row, as reading the item always did.
  double unused(int k) const;
  // Item k as text.
  QString text(int k) const;

  // Throws a RowProblem naming item k as out of range (a value the
  // sounding cannot hold).
  [[noreturn]] void outOfRange(int k, const QString& name = {}) const;
  // `value`, made from item k (or, with k 0, computed from several and
  // named by `name` alone), as column `column` of a point: a value the
  // sounding file could not hold once scaled is out of range, rather than a
  // sounding that can never be saved.
  double writable(double value, int column, int k, const QString& name) const;
  // `largest`, the largest AB/2 rounded so far, widened to `ab2` made from
  // item k: the plot's range is taken from it, and a spacing beyond 16 bits
  // cannot be one, so it is out of range.
  void widenLargestSpacing(int16_t& largest, double ab2, int k, const QString& name) const;

 private:
  [[noreturn]] void fail(const QString& text) const;
  // Item k; a row without it lacks items.
  const QString& item(int k) const;
  // Item k as a number, 0 when empty.
  double read(int k) const;

  int line_;
  QStringList items_;
};

// The rows of a file from where a field reader stands, line by line: the
// first is the rest of the reader's current line (what follows header items
// read as fields), and each line number is counted as the lines are taken,
// so that a file of many rows is read in linear time.
class RowLines {
 public:
  explicit RowLines(FieldReader& in) : in_(in) {}
  // The next line that holds anything but blanks (blank lines between rows
  // are passed), as a row; nothing at the end of the data.
  std::optional<ReadingRow> next(std::initializer_list<ItemKind> kinds = {});

 private:
  FieldReader& in_;
  int line_ = 0;  // the line last taken; 0 before the first
};

// Whether a line holds nothing but blanks, tabs and an old end-of-file mark.
bool IsBlankLine(const QString& text);

}  // namespace tellumo
