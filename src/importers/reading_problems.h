#pragma once
// What a reader of a foreign file names when it stops at, or leaves out, a
// line: the line and what is wrong with it, in the current language. The
// import frame shows these after the reading error's own text.
#include <QString>
#include <QStringList>

#include "platform/vb_error.h"

namespace tellumo {

// "Line 29: "n/a" is not a number."
QString NotANumberText(int line, const QString& field);
// "Line 30: 7 items where 9 are expected."
QString RowItemsText(int line, int items, int expected);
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

}  // namespace tellumo
