#include "importers/syscal_import.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "importers/reading_problems.h"
#include "importers/reading_row.h"
#include "mainwindow/field_data.h"
#include "mainwindow/program_state.h"
#include "platform/language.h"
#include "platform/text_file.h"
#include "platform/vb.h"
#include "sounding/sounding_file.h"
#include "sounding/sounding_record.h"

namespace tellumo {

namespace {

constexpr int kRecordItems = 7;

// One record as read; identifier, deltaV (V), I (A), AB/2 and MN/2 (m), and
// the point it gives.
struct Record {
  QString identifier;
  double dv = 0, current = 0, ab2 = 0, mn2 = 0;
  std::array<vb::Cell, 6> point;
};

// A reading in the instrument's unit, in thousandths (mV, mA), as the
// sounding keeps it: single precision, not rounded to whole units, so that
// the small voltages of the deep spacings keep their digits.
vb::Cell Thousandths(double v) { return static_cast<float>(v * 1000.0); }

// The geometric factor of the Schlumberger array, rounded as the data entry
// rounds it: hundredths below 100, whole numbers above. A factor beyond the
// rounding's range keeps its value; one that is not finite is none (0).
double KFactor(double ab2, double mn2) {
  const double k = 3.1416 * (ab2 - mn2) * (ab2 + mn2) / (2.0 * mn2);
  if (!std::isfinite(k)) return 0.0;
  double out = k;
  if (k < 100.0) vb::Step([&] { out = vb::CInt(k * 100.0) / 100.0; });
  else vb::Step([&] { out = vb::CLng(k); });
  return out;
}

double ApparentResistivity(double dv, double current, double k) {
  const double rho = dv / current * k;
  if (!std::isfinite(rho)) return 0.0;
  double out = rho;
  vb::Step([&] { out = RoundResistivity(rho); });
  return out;
}

// A point whose value the sounding file cannot hold could never be saved:
// the record is a reading error, naming the field it comes from (K and the
// apparent resistivity are computed from several).
void CheckWritable(const ReadingRow& row, const std::array<vb::Cell, 6>& p) {
  const struct {
    int column, item;
    QString name;
  } from[] = {{kSpacing1, 6, QStringLiteral("AB/2")}, {kRhoApparent, 0, QStringLiteral("ρa")},
              {kSpacing2, 7, QStringLiteral("MN/2")}, {kDeltaV, 4, QStringLiteral("ΔV")},
              {kKFactor, 0, QStringLiteral("K")},     {kCurrent, 5, QStringLiteral("I")}};
  for (const auto& f : from) row.writable(p[static_cast<size_t>(f.column - 1)].value(), f.column, f.item, f.name);
}

// The spacings are kept as the instrument gives them (a point field keeps
// them to single precision), and K and the resistivity come from those
// spacings: a Compute of the converted sounding finds the same K and
// resistivity. (Cut to centimetres, 1.239 m was saved as 1.23 m with the K
// of 1.239 m, and the first Compute moved the resistivity by 1.5 %.)
std::array<vb::Cell, 6> PointOf(const Record& r) {
  std::array<vb::Cell, 6> p;
  p[kSpacing1 - 1] = r.ab2;
  p[kRhoApparent - 1] = 0;
  p[kSpacing2 - 1] = r.mn2;
  p[kDeltaV - 1] = Thousandths(r.dv);
  p[kKFactor - 1] = 0;
  p[kCurrent - 1] = Thousandths(r.current);
  if (r.ab2 * r.mn2 * r.dv * r.current > 0.0) p[kKFactor - 1] = KFactor(r.ab2, r.mn2);
  if (r.dv * r.current > 0.0) p[kRhoApparent - 1] = ApparentResistivity(r.dv, r.current, p[kKFactor - 1].value());
  return p;
}

// Only blanks, tabs, line ends and an end-of-file mark left: the file ends.
QByteArray WithoutTrailingSpace(QByteArray bytes) {
  while (!bytes.isEmpty()) {
    const char c = bytes.back();
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\x1a') break;
    bytes.chop(1);
  }
  return bytes;
}

QString TooManySoundingsText() {
  return Lang(QStringLiteral("Le fichier contient plus de 10 sondages : seuls les 10 premiers sont convertis."),
              QStringLiteral("El fichero contiene más de 10 sondeos: sólo se convierten los 10 primeros."),
              QStringLiteral("The file holds more than 10 soundings: only the first 10 are converted."));
}

}  // namespace

QString LeftByLimitsText(const SyscalFile& file) {
  // One line a limit that left something out: how many of how many, and the
  // limit (%1, %2 and %3, in the order given).
  QStringList lines;
  const auto count = [&lines](const QString& text, int a, int b, int c) {
    lines << text.arg(QString::number(a), QString::number(b), QString::number(c));
  };
  const int converted = static_cast<int>(file.soundings.size());
  if (file.soundingsInFile > converted)
    count(Lang(QStringLiteral("Seuls les %1 premiers des %2 sondages du fichier sont convertis : une conversion en "
                              "prend %3 au plus."),
               QStringLiteral("Sólo se convierten los %1 primeros de los %2 sondeos del fichero: una conversión toma "
                              "%3 como máximo."),
               QStringLiteral("Only the first %1 of the file's %2 soundings are converted: a conversion takes at most "
                              "%3.")),
          converted, file.soundingsInFile, kMaxSyscalSoundings);
  if (file.recordsLeftOut > 0)
    count(Lang(QStringLiteral("Seuls les %1 premiers des %2 enregistrements du fichier sont lus : les %3 suivants "
                              "sont laissés de côté."),
               QStringLiteral("Sólo se leen los %1 primeros de los %2 registros del fichero: los %3 siguientes se "
                              "omiten."),
               QStringLiteral("Only the first %1 of the file's %2 records are read: the %3 after them are left out.")),
          file.records - file.recordsLeftOut, file.records, file.recordsLeftOut);
  if (file.readingsLeftOut > 0)
    count(Lang(QStringLiteral("%1 des %2 mesures des sondages convertis sont laissées de côté : un sondage garde ses "
                              "%3 premiers points."),
               QStringLiteral("Se omiten %1 de las %2 medidas de los sondeos convertidos: un sondeo conserva sus %3 "
                              "primeros puntos."),
               QStringLiteral("%1 of the %2 readings of the soundings converted are left out: a sounding keeps its "
                              "first %3 points.")),
          file.readingsLeftOut, file.readings, kMaxFilePoints);
  return lines.join(LineBreak);
}

QString SkippedRecordsText(const SyscalFile& file) {
  const int total = file.skippedNoVoltage + file.skippedSpacings;
  if (total == 0) return {};
  QStringList fr, es, en;
  if (file.skippedNoVoltage > 0) {
    const QString n = QString::number(file.skippedNoVoltage);
    fr << n + QStringLiteral(" dont le ΔV est nul ou négatif");
    es << n + QStringLiteral(" con ΔV nulo o negativo");
    en << n + QStringLiteral(" with ΔV 0 or less");
  }
  if (file.skippedSpacings > 0) {
    const QString n = QString::number(file.skippedSpacings);
    fr << n + QStringLiteral(" dont MN/2 n'est pas inférieur à AB/2");
    es << n + QStringLiteral(" con MN/2 no menor que AB/2");
    en << n + QStringLiteral(" with MN/2 not below AB/2");
  }
  const QString n = QString::number(total);
  return Lang(n + QStringLiteral(" enregistrement(s) ignoré(s) : ") + fr.join(QStringLiteral(", ")) + QStringLiteral("."),
              n + QStringLiteral(" registro(s) omitido(s): ") + es.join(QStringLiteral(", ")) + QStringLiteral("."),
              n + QStringLiteral(" record(s) skipped: ") + en.join(QStringLiteral(", ")) + QStringLiteral("."));
}

SyscalFile ParseSyscal(const QByteArray& bytes) {
  SyscalFile file;
  const QByteArray data = WithoutTrailingSpace(bytes);
  FieldReader in(data, FieldFormat::Free);
  std::vector<Record> records;
  if (in.atEnd()) {
    file.outcome = ImportResult::Outcome::Refused;
    return file;
  }
  // The header is the first field of line 1; the rest of that line is no
  // record (a header of column names, say).
  qsizetype firstLineEnd = 0;
  while (firstLineEnd < data.size() && data[firstLineEnd] != '\r' && data[firstLineEnd] != '\n') ++firstLineEnd;
  if (firstLineEnd > 0) file.header = FieldReader(data.left(firstLineEnd)).readText();
  in.readLine();
  // One record a line: the identifier (a text), two whole numbers, deltaV
  // (V), I (A), AB/2 and MN/2 (m).
  const std::initializer_list<ItemKind> kinds = {ItemKind::Text};
  const QString voltage = QStringLiteral("ΔV"), current = QStringLiteral("I"), ab = QStringLiteral("AB/2"),
                mn = QStringLiteral("MN/2");
  // The identifiers of the readings after the 500th, which only count the
  // file's soundings: the records after the 500th are read too, but only to
  // be counted for the end message; the conversion takes the first 500.
  std::vector<QString> laterIdentifiers;
  RowLines rows(in);
  for (int r = 1;; ++r) {
    const std::optional<ReadingRow> row = rows.next(kinds);
    if (!row) break;
    try {
      row->expectItems(kRecordItems);
      Record rec;
      rec.identifier = row->text(1);
      // Whole numbers within 16 bits, not used; empty reads 0.
      for (int k : {2, 3})
        if (!row->text(k).trimmed().isEmpty()) (void)row->integer(k);
      // A value beyond the single range is no reading an instrument gives,
      // and squared in K it would no longer be finite.
      const auto value = [&row](int k, const QString& name) {
        const double v = row->number(k, name);
        if (!(std::abs(v) <= static_cast<double>(FLT_MAX))) row->outOfRange(k, name);
        return v;
      };
      rec.dv = value(4, voltage);
      rec.current = value(5, current);
      rec.ab2 = value(6, ab);
      rec.mn2 = value(7, mn);
      ++file.records;
      if (r > kMaxSyscalRecords) {
        ++file.recordsLeftOut;
        if (rec.dv > 0.0 && rec.mn2 < rec.ab2) laterIdentifiers.push_back(rec.identifier);
        continue;
      }
      // A reading without a voltage is no reading; the record is left out.
      if (!(rec.dv > 0.0)) {
        ++file.skippedNoVoltage;
        continue;
      }
      // Potential electrodes at or beyond the current ones give K 0 or
      // below: no apparent resistivity, and the point would sort first.
      if (!(rec.mn2 < rec.ab2)) {
        ++file.skippedSpacings;
        continue;
      }
      rec.point = PointOf(rec);
      CheckWritable(*row, rec.point);
      records.push_back(rec);
    } catch (const RowProblem& p) {
      file.outcome = ImportResult::Outcome::ReadingError;
      file.line = p.line;
      file.problem = p.text;
      break;
    }
  }

  // A run of consecutive records with the same identifier is a sounding.
  // The file's soundings are counted over all its readings, those after the
  // 500th included; the first 10 are converted.
  std::vector<std::vector<const Record*>> groups;
  const QString* last = nullptr;
  auto opens = [&last](const QString& identifier) {
    const bool next = last == nullptr || identifier != *last;
    last = &identifier;
    return next;
  };
  for (const Record& rec : records) {
    if (opens(rec.identifier)) {
      ++file.soundingsInFile;
      if (file.soundingsInFile == kMaxSyscalSoundings + 1) file.messages << TooManySoundingsText();
      if (file.soundingsInFile <= kMaxSyscalSoundings) groups.emplace_back();
    }
    if (file.soundingsInFile <= kMaxSyscalSoundings) groups.back().push_back(&rec);
  }
  for (const QString& identifier : laterIdentifiers)
    if (opens(identifier)) ++file.soundingsInFile;
  for (const auto& group : groups) {
    file.readings += static_cast<int>(group.size());
    file.readingsLeftOut += std::max(0, static_cast<int>(group.size()) - kMaxFilePoints);
  }
  // A record that stopped the reading: what is converted of the records
  // before it is what the limits keep of them.
  if (file.outcome == ImportResult::Outcome::ReadingError)
    file.kept = ReadingsKeptText(file.readings - file.readingsLeftOut);

  for (const auto& group : groups) {
    SyscalSounding s;
    s.identifier = group.front()->identifier;
    ImportedSounding& out = s.result.sounding;
    double largest = 1.0;
    int16_t maxSpacing = 1;
    for (const Record* rec : group) {
      out.points.push_back(rec->point);
      if (rec->ab2 > largest) {
        largest = rec->ab2;
        vb::Step([&] { maxSpacing = vb::CInt(rec->ab2); });
      }
    }
    out.maxSpacing = maxSpacing;
    // Ascending AB/2, equal AB/2 by ascending MN/2, equal pairs in file
    // order. Only the points the sounding keeps are ordered: any beyond the
    // 51st stay behind them, to be left out.
    const auto kept = out.points.begin() + std::min<ptrdiff_t>(out.points.size(), kMaxFilePoints);
    std::stable_sort(out.points.begin(), kept, [](const auto& a, const auto& b) {
      const double a1 = a[kSpacing1 - 1], b1 = b[kSpacing1 - 1];
      return a1 < b1 || (a1 == b1 && a[kSpacing2 - 1].value() < b[kSpacing2 - 1].value());
    });
    file.soundings.push_back(std::move(s));
  }

  if (file.soundings.empty() && file.outcome == ImportResult::Outcome::Read)
    file.outcome = ImportResult::Outcome::Refused;
  return file;
}

}  // namespace tellumo
