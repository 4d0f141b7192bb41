#include "importers/abem_import.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "importers/reading_problems.h"
#include "importers/reading_row.h"
#include "mainwindow/program_state.h"
#include "platform/language.h"
#include "platform/text_file.h"
#include "platform/vb.h"
#include "platform/vb_error.h"
#include "sounding/sounding_record.h"

namespace tellumo {

namespace {

// Items of a reading row and of a layer row.
constexpr int kPointItems = 3;
constexpr int kLayerItems = 7;

// A count that cannot be one: the file is not taken.
QString BadCountText(int line) {
  const QString n = QString::number(line);
  return Lang(QStringLiteral("Nombre de points ou de couches négatif ou illisible (ligne ") + n +
                  QStringLiteral(") : le fichier n'est pas converti."),
              QStringLiteral("Número de puntos o de capas negativo o ilegible (línea ") + n +
                  QStringLiteral("): el fichero no se convierte."),
              QStringLiteral("Number of points or layers negative or unreadable (line ") + n +
                  QStringLiteral("): the file is not converted."));
}

// A count item: refused rather than read as a loop bound when it is not a
// whole number of 0 or more within 16 bits. The end of the file is left to
// the caller as a reading error.
struct CountRefused {
  int line;
};

int ReadCount(FieldReader& in) {
  double v = 0.0;
  try {
    v = in.readNumber();
  } catch (const vb::VbError& e) {
    if (e.number() == vb::kErrPastEnd) throw;
    throw CountRefused{in.lineOfLastField()};
  }
  if (!std::isfinite(v) || v <= -0.5 || v >= 32767.5) throw CountRefused{in.lineOfLastField()};
  return vb::CInt(v);
}

// The readings a sounding keeps of those read, as the messages count them.
int Kept(const ImportedSounding& s) { return static_cast<int>(std::min<size_t>(s.points.size(), kMaxFilePoints)); }

QString LayerItem(int k) {
  switch (k) {
    case 1:
      return Lang(QStringLiteral("résistivité"), QStringLiteral("resistividad"), QStringLiteral("resistivity"));
    default:
      return Lang(QStringLiteral("épaisseur"), QStringLiteral("espesor"), QStringLiteral("thickness"));
  }
}

// Whether a line of seven items, a layer row, follows: the file holds a
// model after its readings.
bool LayerRowFollows(FieldReader& in) {
  RowLines rest(in);
  while (const std::optional<ReadingRow> row = rest.next())
    if (row->size() == kLayerItems) return true;
  return false;
}

}  // namespace

ImportResult ReadAbemVesFile(const QByteArray& bytes) {
  ImportResult r;
  ImportedSounding& s = r.sounding;
  FieldReader in(bytes, FieldFormat::Free);
  int16_t maxSpacing = 1;
  try {
    s.comment = in.readText();
    (void)in.readInteger();
    const int n = ReadCount(in);
    // One reading row a line: AB/2, the apparent resistivity and a number
    // not used.
    RowLines rows(in);
    for (int i = 1; i <= n; ++i) {
      const std::optional<ReadingRow> row = rows.next();
      if (!row) {
        StopReading(r, FileEndsProblem(bytes, static_cast<int>(s.points.size()), n), ReadingsReadText(Kept(s)));
        s.maxSpacing = SpacingDecade(maxSpacing);
        return r;
      }
      try {
        row->expectItems(kPointItems);
        const double ab2 = row->number(1, QStringLiteral("AB/2"));
        const double rho = row->number(2, QStringLiteral("ρa"));
        (void)row->unused(3);
        row->widenLargestSpacing(maxSpacing, ab2, 1, QStringLiteral("AB/2"));
        s.points.push_back({vb::Cell(ab2), vb::Cell(rho), vb::Cell(0), vb::Cell(0), vb::Cell(0), vb::Cell(0)});
      } catch (const RowProblem& p) {
        // The rows after it, and the model after them, are not read: the
        // message says so.
        QString kept = ReadingsKeptText(Kept(s));
        if (LayerRowFollows(in)) kept += LineBreak + ModelLeftOutText();
        StopReading(r, p, kept);
        s.maxSpacing = SpacingDecade(maxSpacing);
        return r;
      }
    }
    s.maxSpacing = SpacingDecade(maxSpacing);

    // The model: the readings are converted whatever becomes of it, but a
    // model is taken whole or not at all.
    int m = 0;
    try {
      m = ReadCount(in);
    } catch (const vb::VbError& e) {
      if (e.number() != vb::kErrPastEnd) throw;
      StopReading(r, FileEndsProblem(bytes, 0, -1, Counted::Layers), ReadingsReadText(Kept(s)));
      return r;
    }
    RowLines layerRows(in);
    for (int j = 1; j <= m; ++j) {
      const std::optional<ReadingRow> row = layerRows.next();
      if (!row) {
        StopReading(r, FileEndsProblem(bytes, j - 1, m, Counted::Layers), ReadingsWithoutModelText(Kept(s)));
        s.layers.clear();
        return r;
      }
      try {
        row->expectItems(kLayerItems);
        double v[kLayerItems];
        for (int k = 1; k <= kLayerItems; ++k) v[k - 1] = k == 1 || k == 3 ? row->number(k, LayerItem(k)) : row->unused(k);
        s.layers.push_back({vb::Cell(v[0]), vb::Cell(v[2]), vb::Cell(v[4])});
      } catch (const RowProblem& p) {
        StopReading(r, p, ReadingsWithoutModelText(Kept(s)));
        s.layers.clear();
        return r;
      }
    }
  } catch (const CountRefused& c) {
    r = ImportResult();
    r.outcome = ImportResult::Outcome::Refused;
    r.line = c.line;
    r.messages << BadCountText(c.line);
    return r;
  } catch (const vb::VbError& e) {
    // A header item: the file ends before it, or it is not what it must be.
    StopReading(r, HeaderProblemOf(e, bytes, in.lineOfLastField()));
  }
  s.maxSpacing = SpacingDecade(maxSpacing);
  return r;
}

}  // namespace tellumo
