#include "importers/reading_problems.h"

#include <string_view>

#include "mainwindow/program_state.h"
#include "platform/language.h"

namespace tellumo {

namespace {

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
  constexpr qsizetype kListed = 20;
  QString text = Lang(QStringLiteral("Lignes non converties :"), QStringLiteral("Líneas no convertidas:"),
                      QStringLiteral("Lines not converted:"));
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
  if (e.number() != vb::kErrTypeMismatch || what.substr(0, prefix.size()) != prefix) return {};
  return NotANumberText(line, QString::fromLatin1(what.substr(prefix.size())));
}

}  // namespace tellumo
