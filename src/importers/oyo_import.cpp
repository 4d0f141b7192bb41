/*
 * Reads an OYO sounding text into an ImportResult. A free-format FieldReader skips header lines by
 * position, takes the mode item and refuses any mode but "Resistivity", then takes the array word
 * and the stated row count. RowLines then gives the data lines one at a time as 13-item
 * ReadingRows. Each row becomes one point, and every value in it is checked against the sounding
 * file's columns. A header error, a row problem or an early end of file ends the reading through
 * StopReading, and points pushed before it are kept. ParseOyoShowingMode wraps ParseOyo so that
 * the mode refusal appears in a message box.
 */
#include "importers/oyo_import.h"

#include <QCoreApplication>
#include <algorithm>

#include "importers/reading_problems.h"
#include "importers/reading_row.h"
#include "platform/language.h"
#include "platform/message_service.h"
#include "platform/text_file.h"
#include "platform/vb.h"
#include "sounding/sounding_file.h"
#include "sounding/sounding_record.h"

namespace tellumo {

namespace {

// ParseOyoShowingMode recognises the refusal by comparing against this text, so both places must
// build it here. It is not passed through Lang, so it is the same in every language.
QString OnlyResistivityModeText() { return QStringLiteral("Only resistivity mode"); }

// Lines are discarded unread, so the header is located only by line position and its content is
// never checked.
void SkipLines(FieldReader& in, int count) {
  for (int i = 0; i < count; ++i) in.readLine();
}

// UnknownArrayText is only a warning. OyoArrayCode gives the word "2", so the sounding is still
// imported, as Wenner.
QString UnknownArrayText(const QString& array) {
  const QString word = ShortQuote(array);
  return Lang(QStringLiteral("Type de dispositif inconnu « ") + word + QStringLiteral(" » : le sondage est pris en Wenner."),
              QStringLiteral("Tipo de dispositivo desconocido \"") + word +
                  QStringLiteral("\": el sondeo se toma como Wenner."),
              QStringLiteral("Unknown array type \"") + word + QStringLiteral("\": the sounding is taken as Wenner."));
}

}  // namespace

// The comparison is exact and case-sensitive: "schlumberger" in lower case, like any other unknown
// word, gets "2", the same code as "WENNER".
QString OyoArrayCode(const QString& word) {
  if (word == QLatin1String("SCHLUMBERGER")) return QStringLiteral("0");
  if (word == QLatin1String("DIPOLE_DIPOLE")) return QStringLiteral("1");
  return QStringLiteral("2");
}

ImportResult ParseOyo(const QByteArray& bytes) {
  ImportResult result;
  FieldReader in(bytes, FieldFormat::Free);
  // The lambda returns the result by value, so each catch can end the parse with `return
  // failed(e)`. The problem is placed on the line of the field read last.
  auto failed = [&](const vb::VbError& e) {
    StopReading(result, HeaderProblemOf(e, bytes, in.lineOfLastField()));
    return result;
  };

  QString mode;
  try {
    // After four skipped lines, one text item is dropped and the next one is the mode.
    SkipLines(in, 4);
    in.readText();
    mode = in.readText();
  } catch (const vb::VbError& e) {
    return failed(e);
  }
  // A refusal is not a reading error. messages holds the mode text alone, which is exactly what
  // ParseOyoShowingMode tests for.
  if (mode != QLatin1String("Resistivity")) {
    result.outcome = ImportResult::Outcome::Refused;
    result.line = in.lineOfLastField();
    result.messages << OnlyResistivityModeText();
    return result;
  }

  int count = 0;
  try {
    SkipLines(in, 4);
    in.readText();
    const QString word = in.readText();
    result.sounding.arrayCode = OyoArrayCode(word);
    if (word != QLatin1String("SCHLUMBERGER") && word != QLatin1String("DIPOLE_DIPOLE") &&
        word != QLatin1String("WENNER"))
      result.messages << UnknownArrayText(word);
    in.readText();
    count = in.readInteger();
    // Raising here sends a negative count through the same catch as a bad header item, so the
    // reading stops with no points.
    if (count < 0) vb::Raise(vb::kErrInvalidCall, "negative count");
    SkipLines(in, 3);
  } catch (const vb::VbError& e) {
    return failed(e);
  }

  // One row past the points a sounding keeps is enough to tell there are more.
  const int rows = std::min(count, kMaxFilePoints + 1);
  // One data row a line, of 13 items: eleven numbers (AB/2 2, MN/2 3, I 4,
  // deltaV 5, the apparent resistivity 7; the others not used) and two texts.
  const std::initializer_list<ItemKind> kinds = {
      ItemKind::Number, ItemKind::Number, ItemKind::Number, ItemKind::Number, ItemKind::Number,
      ItemKind::Number, ItemKind::Number, ItemKind::Number, ItemKind::Number, ItemKind::Number,
      ItemKind::Number, ItemKind::Text,   ItemKind::Text};
  // rows caps how many lines are asked for. A count of 10 reads at most 10 rows; any count above
  // kMaxFilePoints reads kMaxFilePoints + 1, so that the extra row can show there are more.
  RowLines lines(in);
  for (int i = 1; i <= rows; ++i) {
    const std::optional<ReadingRow> row = lines.next(kinds);
    // The file ended before the count was reached. Example: count 5 with 2 good rows gives "with 2
    // of the 5 readings it states" and "The 2 reading(s) read are converted."
    if (!row) {
      const int read = static_cast<int>(result.sounding.points.size());
      StopReading(result, FileEndsProblem(bytes, read, count), ReadingsReadText(std::min(read, kMaxFilePoints)));
      break;
    }
    try {
      // The row must hold exactly as many items as kinds lists, 13. Any other length stops the
      // reading.
      row->expectItems(static_cast<int>(kinds.size()));
      const QString ab = QStringLiteral("AB/2"), mn = QStringLiteral("MN/2"), current = QStringLiteral("I"),
                    voltage = QStringLiteral("ΔV"), rho = QStringLiteral("ρa");
      // Unused items are still read as numbers, so a non-numeric value in one of them also stops
      // the reading.
      for (int k : {1, 6, 8, 9, 10, 11}) (void)row->unused(k);
      // AB/2, rho, MN/2, deltaV, K (none), I; a value the sounding file
      // cannot hold is a reading error, as it is in a sounding file.
      const float values[] = {row->single(2, ab), row->single(7, rho), row->single(3, mn), row->single(5, voltage),
                              row->single(4, current)};
      // A point is built in file order: AB/2, rho, MN/2, deltaV, K fixed at 0, then I. The values
      // array was filled in that same order, and each value is checked by writable against its
      // column under its own item number.
      result.sounding.points.push_back({static_cast<float>(row->writable(values[0], kSpacing1, 2, ab)),
                                        static_cast<float>(row->writable(values[1], kRhoApparent, 7, rho)),
                                        static_cast<float>(row->writable(values[2], kSpacing2, 3, mn)),
                                        static_cast<float>(row->writable(values[3], kDeltaV, 5, voltage)), 0.0f,
                                        static_cast<float>(row->writable(values[4], kCurrent, 4, current))});
    } catch (const RowProblem& p) {
      // No kept text is given, so the default wording about the readings before the problem line
      // applies.
      StopReading(result, p);
      break;
    }
  }
  return result;
}

ImportResult ParseOyoShowingMode(const QByteArray& bytes) {
  ImportResult r = ParseOyo(bytes);
  // This branch runs only for the mode refusal with no other message. The box shows the refusal,
  // and clearing messages keeps the caller from reporting it again.
  if (r.outcome == ImportResult::Outcome::Refused && r.messages == QStringList{OnlyResistivityModeText()}) {
    MsgBox(r.messages.front(), MsgButtons::OK, MsgIcon::None, QCoreApplication::applicationName());
    r.messages.clear();
  }
  return r;
}

}  // namespace tellumo
