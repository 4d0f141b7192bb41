#pragma once
// Texts far longer than any number, as a file or a box may hold them: a
// reader took them with a matcher that recursed once a character (100,000
// digits overflowed the stack) and backtracked on a letter after many
// digits. "1." and 40,000 fives is a number a double holds, so no shortcut
// on the value refuses it. 255 characters can still be a number.
#include <QString>
#include <vector>

namespace tellumo::test {

struct LongNumberText {
  const char* name;
  QString text;
  bool comma;  // holds a comma, which separates fields in some files
};

inline const std::vector<LongNumberText>& LongNumberTexts() {
  static const std::vector<LongNumberText> texts = {
      {"100,000 digits", QString(100000, QChar('7')), false},
      {"1. and 40,000 fives", QStringLiteral("1.") + QString(40000, QChar('5')), false},
      {"-1. and 40,000 fives", QStringLiteral("-1.") + QString(40000, QChar('5')), false},
      {"1, and 40,000 fives", QStringLiteral("1,") + QString(40000, QChar('5')), true},
      {"1. and 40,000 fives and a letter", QStringLiteral("1.") + QString(40000, QChar('5')) + QChar('x'), false},
      {"30,000 digits and a letter", QString(30000, QChar('7')) + QChar('x'), false},
  };
  return texts;
}

// The longest text that is a number: 255 nines, 10^255.
inline QString LongestNumberText() { return QString(255, QChar('9')); }

}  // namespace tellumo::test
