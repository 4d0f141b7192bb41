/*
 * Builds the user-facing texts that readers report when they stop at, or leave out, a line, each
 * in French, Spanish and English through Lang. Most of them begin with "Line n: ". The helpers at
 * the end turn a caught vb::VbError, or an early end of data, into a RowProblem. StopReading then
 * writes that problem into the ImportResult as a reading error.
 */
#include "importers/reading_problems.h"

#include <string_view>

#include "mainwindow/program_state.h"
#include "platform/language.h"

namespace tellumo {

namespace {

// Every per-line message starts with this prefix, followed by a space.
QString LineText(int line) {
  const QString n = QString::number(line);
  return Lang(QStringLiteral("Ligne ") + n + QStringLiteral(" : "), QStringLiteral("Línea ") + n + QStringLiteral(": "),
              QStringLiteral("Line ") + n + QStringLiteral(": "));
}

}  // namespace

QString NotANumberText(int line, const QString& quoted) {
  const QString field = ShortQuote(quoted);
  return LineText(line) + Lang(QStringLiteral("« ") + field + QStringLiteral(" » n'est pas un nombre."),
                               QStringLiteral("«") + field + QStringLiteral("» no es un número."),
                               QStringLiteral("\"") + field + QStringLiteral("\" is not a number."));
}

QString RowItemsText(int line, int items, int expected) {
  const QString n = QString::number(items), e = QString::number(expected);
  return LineText(line) + Lang(n + QStringLiteral(" valeur(s) au lieu de ") + e + QStringLiteral("."),
                               n + QStringLiteral(" valor(es) en lugar de ") + e + QStringLiteral("."),
                               n + QStringLiteral(" item(s) where ") + e + QStringLiteral(" are expected."));
}

QString RowItemsText(int line, int items, int least, int most) {
  // Equal bounds fall back to the single-count wording, so a row of 12 against 13..13 reads "12
  // item(s) where 13 are expected."
  if (least == most) return RowItemsText(line, items, least);
  const QString n = QString::number(items), a = QString::number(least), b = QString::number(most);
  return LineText(line) + Lang(n + QStringLiteral(" valeur(s) au lieu de ") + a + QStringLiteral(" à ") + b + QStringLiteral("."),
                               n + QStringLiteral(" valor(es) en lugar de ") + a + QStringLiteral(" a ") + b + QStringLiteral("."),
                               n + QStringLiteral(" item(s) where ") + a + QStringLiteral(" to ") + b +
                                   QStringLiteral(" are expected."));
}

QString ItemLabel(int item, const QString& name) {
  const QString k = QString::number(item);
  // An empty name leaves out the parentheses, giving "item 2" instead of "item 2 (I)".
  const QString named = name.isEmpty() ? QString() : QStringLiteral(" (") + name + QStringLiteral(")");
  return Lang(QStringLiteral("valeur "), QStringLiteral("valor "), QStringLiteral("item ")) + k + named;
}

// The label is built from the name followed by the column span, for fields read by fixed columns
// rather than by item.
QString ColumnsLabel(const QString& name, int first, int last) {
  const QString a = QString::number(first), b = QString::number(last);
  return name + Lang(QStringLiteral(" (colonnes ") + a + QStringLiteral(" à ") + b + QStringLiteral(")"),
                     QStringLiteral(" (columnas ") + a + QStringLiteral(" a ") + b + QStringLiteral(")"),
                     QStringLiteral(" (columns ") + a + QStringLiteral(" to ") + b + QStringLiteral(")"));
}

QString EmptyItemText(int line, const QString& label) {
  return LineText(line) + Lang(label + QStringLiteral(" vide alors qu'un nombre est attendu."),
                               label + QStringLiteral(" vacío donde se espera un número."),
                               label + QStringLiteral(" is empty where a number is needed."));
}

// The field is shortened by ShortQuote before it is placed in quotes.
QString OutOfRangeText(int line, const QString& label, const QString& field) {
  const QString f = ShortQuote(field);
  return LineText(line) + Lang(label + QStringLiteral(" « ") + f + QStringLiteral(" » hors limites."),
                               label + QStringLiteral(" «") + f + QStringLiteral("» fuera de rango."),
                               label + QStringLiteral(" \"") + f + QStringLiteral("\" is out of range."));
}

QString FileEndsText(int lastLine, int read, int stated, Counted what) {
  const QString l = QString::number(lastLine);
  const bool layers = what == Counted::Layers;
  // A negative stated count means no count had been read yet, so the text says the file ends
  // before its readings or layer model instead of giving numbers.
  if (stated < 0)
    return Lang(QStringLiteral("Le fichier s'arrête après la ligne ") + l +
                    (layers ? QStringLiteral(", avant son modèle de couches.") : QStringLiteral(", avant ses mesures.")),
                QStringLiteral("El fichero termina tras la línea ") + l +
                    (layers ? QStringLiteral(", antes de su modelo de capas.") : QStringLiteral(", antes de sus medidas.")),
                QStringLiteral("The file ends after line ") + l +
                    (layers ? QStringLiteral(", before its layer model.") : QStringLiteral(", before its readings.")));
  const QString r = QString::number(read), s = QString::number(stated);
  return Lang(QStringLiteral("Le fichier s'arrête après la ligne ") + l + QStringLiteral(", avec ") + r +
                  QStringLiteral(" des ") + s + (layers ? QStringLiteral(" couches") : QStringLiteral(" mesures")) +
                  QStringLiteral(" qu'il annonce."),
              QStringLiteral("El fichero termina tras la línea ") + l + QStringLiteral(", con ") + r +
                  (layers ? QStringLiteral(" de las ") + s + QStringLiteral(" capas")
                          : QStringLiteral(" de las ") + s + QStringLiteral(" medidas")) +
                  QStringLiteral(" que indica."),
              QStringLiteral("The file ends after line ") + l + QStringLiteral(", with ") + r + QStringLiteral(" of the ") +
                  s + (layers ? QStringLiteral(" layers") : QStringLiteral(" readings")) + QStringLiteral(" it states."));
}

QString ReadingsReadText(int read) {
  // For zero or fewer readings this reuses ReadingsKeptText(0), "Nothing was converted.", so both
  // paths share one wording.
  if (read <= 0) return ReadingsKeptText(0);
  const QString n = QString::number(read);
  return Lang(QStringLiteral("Les ") + n + QStringLiteral(" mesure(s) lue(s) sont converties."),
              QStringLiteral("Se convierten las ") + n + QStringLiteral(" medida(s) leídas."),
              QStringLiteral("The ") + n + QStringLiteral(" reading(s) read are converted."));
}

QString ReadingsWithoutModelText(int read) {
  const QString n = QString::number(read);
  return Lang(QStringLiteral("Les ") + n + QStringLiteral(" mesure(s) sont converties ; le modèle de couches ne l'est pas."),
              QStringLiteral("Se convierten las ") + n + QStringLiteral(" medida(s); el modelo de capas no."),
              QStringLiteral("The ") + n + QStringLiteral(" reading(s) are converted; the layer model is not."));
}

QString ModelLeftOutText() {
  return Lang(QStringLiteral("Le modèle de couches que le fichier contient après les mesures n'est pas converti."),
              QStringLiteral("El modelo de capas que el fichero contiene tras las medidas no se convierte."),
              QStringLiteral("The layer model the file holds after the readings is not converted."));
}

QString UnsurePairsText(int kept) {
  const QString n = QString::number(kept);
  const QString fr = QStringLiteral("Les valeurs ne sont pas une paire par ligne : où une valeur manque ou est de trop "
                                    "ne peut être dit");
  const QString es = QStringLiteral("Los valores no están en un par por línea: no se puede saber dónde falta o sobra un "
                                    "valor");
  const QString en = QStringLiteral("The values are not one pair a line, so where one is missing or one too many cannot "
                                    "be told");
  // With nothing kept, the sentence ends on "nothing was converted" instead of giving a count.
  if (kept <= 0)
    return Lang(fr + QStringLiteral(" : rien n'a été converti."), es + QStringLiteral(": no se ha convertido nada."),
                en + QStringLiteral(": nothing was converted."));
  return Lang(fr + QStringLiteral(" : seules les ") + n + QStringLiteral(" première(s) mesure(s), une paire par ligne, "
                                                                      "sont converties."),
              es + QStringLiteral(": sólo se convierten las ") + n +
                  QStringLiteral(" primera(s) medida(s), un par por línea."),
              en + QStringLiteral(": only the first ") + n +
                  QStringLiteral(" reading(s), one pair a line, are converted."));
}

QString BeyondStatedCountText(int line, int stated) {
  const QString s = QString::number(stated);
  return LineText(line) + Lang(QStringLiteral("valeurs au-delà des ") + s + QStringLiteral(" mesures annoncées par le fichier."),
                               QStringLiteral("valores más allá de las ") + s +
                                   QStringLiteral(" medidas que indica el fichero."),
                               QStringLiteral("values beyond the ") + s + QStringLiteral(" readings the file states."));
}

// Lines are counted from 1 and last starts at 1, so empty or all-blank data gives 1.
int LastLineWithText(const QByteArray& bytes) {
  int line = 1, last = 1;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    // A "\r\n" pair ends one line, counted at its "\n". A lone "\r" also ends a line. Example:
    // "a\r\n\r\nb\n \n" gives 3, because the final line holds only a blank.
    if (c == '\n' || (c == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))) ++line;
    else if (c != '\r' && c != ' ' && c != '\t' && c != '\x1a') last = line;
  }
  return last;
}

// With none kept the text does not speak of readings "before it", since there are none.
QString ReadingsKeptText(int kept) {
  if (kept <= 0)
    return Lang(QStringLiteral("Rien n'a été converti."), QStringLiteral("No se ha convertido nada."),
                QStringLiteral("Nothing was converted."));
  const QString n = QString::number(kept);
  return Lang(QStringLiteral("Les ") + n + QStringLiteral(" mesure(s) qui la précèdent sont converties ; la suite du "
                                                          "fichier ne l'est pas."),
              QStringLiteral("Se convierten las ") + n +
                  QStringLiteral(" medida(s) anteriores; el resto del fichero no."),
              QStringLiteral("The ") + n +
                  QStringLiteral(" reading(s) before it are converted; the rest of the file is not."));
}

QString LinesLeftOutText(const QStringList& problems) {
  // At most 20 problems are listed. With 23, the text lists 20 and then adds "… and 3 more
  // line(s)."
  constexpr qsizetype kListed = 20;
  QString text = Lang(QStringLiteral("Lignes non converties :"), QStringLiteral("Líneas no convertidas:"),
                      QStringLiteral("Lines not converted:"));
  // Each problem starts on its own line after the heading, joined by LineBreak.
  for (qsizetype k = 0; k < problems.size() && k < kListed; ++k) text += LineBreak + problems[k];
  if (problems.size() > kListed) {
    const QString more = QString::number(problems.size() - kListed);
    text += LineBreak + Lang(QStringLiteral("… et ") + more + QStringLiteral(" autre(s) ligne(s)."),
                                     QStringLiteral("… y ") + more + QStringLiteral(" línea(s) más."),
                                     QStringLiteral("… and ") + more + QStringLiteral(" more line(s)."));
  }
  return text;
}

QString ProblemOfError(const vb::VbError& e, int line) {
  // The field reader names the field it could not take as a number.
  constexpr std::string_view prefix = "not a number: ";
  const std::string_view what = e.what();
  // The match depends on the error number being a type mismatch and on what() starting with the
  // exact prefix. Any other error or wording gives an empty text.
  if (e.number() != vb::kErrTypeMismatch || what.substr(0, prefix.size()) != prefix) return {};
  return NotANumberText(line, QString::fromLatin1(what.substr(prefix.size())));
}

RowProblem FileEndsProblem(const QByteArray& bytes, int read, int stated, Counted what) {
  // The problem is placed on the last line holding text, not the last line of the data, so
  // trailing blank lines do not move it.
  const int last = LastLineWithText(bytes);
  return {last, FileEndsText(last, read, stated, what)};
}

RowProblem HeaderProblemOf(const vb::VbError& e, const QByteArray& bytes, int lineOfLastField) {
  // Running past the end of data in the header means no readings were reached, so the text takes
  // read 0 and stated -1 ("before its readings").
  if (e.number() == vb::kErrPastEnd) return FileEndsProblem(bytes, 0, -1);
  // For other errors the text comes from ProblemOfError, which is empty unless the error is a type
  // mismatch.
  return {lineOfLastField, ProblemOfError(e, lineOfLastField)};
}

// Outcome, line, problem and kept are overwritten; messages and points already read are left as
// they are. kept is empty when not given.
void StopReading(ImportResult& result, const RowProblem& problem, const QString& kept) {
  result.outcome = ImportResult::Outcome::ReadingError;
  result.line = problem.line;
  result.problem = problem.text;
  result.kept = kept;
}

}  // namespace tellumo
