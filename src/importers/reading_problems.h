#pragma once
// What a reader of a foreign file names when it stops at, or leaves out, a
// line: the line and what is wrong with it, in the current language. The
// import frame shows these after the reading error's own text.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "importers/imported_sounding.h"
#include "platform/vb_error.h"

namespace tellumo {

// What stops the reading at a line (a row, or a header item): the line and
// the problem, named for the user by the texts below.
struct RowProblem {
  int line = 0;
  QString text;
};

// "Line 29: "n/a" is not a number."
QString NotANumberText(int line, const QString& field);
// "Line 30: 7 item(s) where 9 are expected."; with a range, "... where 1 to
// 2 are expected."
QString RowItemsText(int line, int items, int expected);
QString RowItemsText(int line, int items, int least, int most);
// How a message names an item of a row: "item 2 (I)", or "item 2" without a
// name; and a field of fixed columns: "AB (columns 87 to 92)".
QString ItemLabel(int item, const QString& name = {});
QString ColumnsLabel(const QString& name, int first, int last);
// "Line 5: item 2 (rho a) is empty where a number is needed."
QString EmptyItemText(int line, const QString& label);
// "Line 5: item 1 (AB/2) "40000" is out of range."
QString OutOfRangeText(int line, const QString& label, const QString& field);
// What a file that ends before what it states holds: "The file ends after
// line 6, with 2 of the 5 readings it states." (layers for a layer model);
// with a count not yet known (stated < 0), "The file ends after line 2,
// before its readings." (or its layer model).
enum class Counted { Readings, Layers };
QString FileEndsText(int lastLine, int read, int stated, Counted what = Counted::Readings);
// What is converted of a file that ends early: "The 2 reading(s) read are
// converted." or "Nothing was converted."
QString ReadingsReadText(int read);
// "The 5 reading(s) are converted; the layer model is not." (a model that
// cannot be read after whole readings).
QString ReadingsWithoutModelText(int read);
// "The layer model the file holds after the readings is not converted."
QString ModelLeftOutText();
// What is converted of values that do not stand one pair a line when one
// is missing or one too many: "... only the first 2 reading(s), one pair a
// line, are converted." (nothing with 0).
QString UnsurePairsText(int kept);
// "Line 12: values beyond the 5 readings the file states."
QString BeyondStatedCountText(int line, int stated);
// The number of the last line holding anything but blanks (1 for none).
int LastLineWithText(const QByteArray& bytes);
// What became of the file when reading stopped: "The 2 reading(s) before it
// are converted; the rest of the file is not." or, with none before it,
// "Nothing was converted."
QString ReadingsKeptText(int kept);
// Lines a reader left out, each named by its problem, in one text: the
// first 20, then how many more.
QString LinesLeftOutText(const QStringList& problems);
// NotANumberText for an error raised on a field that is not a number (the
// field as the reader met it); empty for any other error.
QString ProblemOfError(const vb::VbError& e, int line);
// A file that ends before what it states (FileEndsText), named by its last
// line holding text.
RowProblem FileEndsProblem(const QByteArray& bytes, int read, int stated, Counted what = Counted::Readings);
// A header item that stopped a reader: the file ends before it
// (FileEndsProblem, before its readings) or it is not what it must be (named
// by the line of the field read last).
RowProblem HeaderProblemOf(const vb::VbError& e, const QByteArray& bytes, int lineOfLastField);
// The result becomes a reading error stopped by `problem`, with what is
// converted all the same when the reader says it otherwise than "the
// readings before it" (ImportResult::kept).
void StopReading(ImportResult& result, const RowProblem& problem, const QString& kept = {});

}  // namespace tellumo
