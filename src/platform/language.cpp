/*
 * Picks the text for the language flags in force, Spanish only when French is off, and shortens
 * quoted texts for messages. Lang reads the sounding record's flags and hands them to ChooseText.
 */
#include "platform/language.h"

#include "sounding/sounding_record.h"

namespace tellumo {

QString ChooseText(bool french, bool spanish, const QString& fr, const QString& es, const QString& en) {
  if (french) return fr;
  if (spanish) return es;
  return en;
}

QString Lang(const QString& fr, const QString& es, const QString& en) {
  return ChooseText(IsFrench != 0, IsSpanish != 0, fr, es, en);
}

QString ShortQuote(const QString& text) {
  // A 45-unit text keeps its first 40 units, or 39 when the 40th opens a two-unit character, then
  // gains "…".
  QString q = text.size() > kMaxQuotedText ? text.left(kMaxQuotedText) : text;
  // Never split a character that takes two code units.
  if (q.size() < text.size() && !q.isEmpty() && q.back().isHighSurrogate()) q.chop(1);
  for (QChar& c : q)
    if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t')) c = QLatin1Char(' ');
  if (q.size() < text.size()) q += QChar(0x2026);
  return q;
}

}  // namespace tellumo
