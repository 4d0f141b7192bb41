#include "importers/res2dinv_import.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "importers/reading_problems.h"
#include "importers/reading_row.h"
#include "mainwindow/program_state.h"
#include "platform/text_file.h"
#include "platform/vb.h"
#include "platform/vb_error.h"

namespace tellumo {

namespace {

constexpr int kMaxRes2dinvRows = 5000;
constexpr int kMaxLevels = 50;

// v to the nearest multiple of 0.0001, without a negative zero. A value
// whose fourth decimal no double holds any more stays as it is.
double NearestTenThousandth(double v) {
  const double scaled = vb::CheckFinite(v) * 10000.0;
  if (!(std::fabs(scaled) < 4503599627370496.0)) return v;  // 2^52: no fraction left
  return std::nearbyint(scaled) / 10000.0 + 0.0;
}

}  // namespace

QString ErrorDuringReadingText() { return QStringLiteral("Error during reading"); }

Res2dinvRead ReadRes2dinvBytes(const QByteArray& bytes) {
  Res2dinvRead r;
  FieldReader in(bytes, FieldFormat::Free);
  try {
    if (in.atEnd()) throw vb::VbError(62);
    r.data.title = in.readLine();
    r.data.unitSpacing = in.readSingle();
    r.data.arrayType = in.readInteger();
    // Wenner alpha only: the beta and gamma arrays (4 and 5) read other
    // apparent resistivities than the curve the fit computes.
    if (r.data.arrayType != 1) {
      r.message = QStringLiteral("Only for Wenner spread");
      return r;
    }
    const int16_t count = in.readInteger();
    if (count > kMaxRes2dinvRows) {
      r.message = QStringLiteral("Max. 5000 mesures");
      return r;
    }
    // 0: each row's x is its first electrode; 1: its midpoint already.
    r.data.xLocation = in.readInteger();
    if (in.readInteger() > 0) {
      r.message = QStringLiteral("Not for IP surveys");
      return r;
    }
    // One row a line: x, a and the apparent resistivity.
    RowLines lines(in);
    for (int i = 0; i < count; ++i) {
      const std::optional<ReadingRow> row = lines.next();
      if (!row) throw FileEndsProblem(bytes, i, count);
      row->expectItems(3);
      const double x = row->number(1, QStringLiteral("x"));
      const double a = row->number(2, QStringLiteral("a"));
      const double rho = row->number(3, QStringLiteral("ρa"));
      // Each row stands at its measurement centre: a row given by its first
      // electrode lies 1.5 a further along the line (the middle of a Wenner
      // spread of four electrodes a apart); a midpoint is the centre itself,
      // and moving it would shear the data set level by level.
      r.data.rows.push_back({r.data.xLocation == 1 ? x : x + 1.5 * a, a, rho});
    }
  } catch (const RowProblem& p) {
    // The data set is taken whole or not at all.
    r.data.rows.clear();
    r.message = ErrorDuringReadingText() + LineBreak + p.text + LineBreak + ReadingsKeptText(0);
    r.readingError = true;
  } catch (const vb::VbError& e) {
    r.message = ErrorDuringReadingText();
    r.readingError = true;
    // A header item: the file ends before it, or it is not a number.
    const QString problem = HeaderProblemOf(e, bytes, in.lineOfLastField()).text;
    if (!problem.isEmpty()) r.message += LineBreak + problem + LineBreak + ReadingsKeptText(0);
  }
  return r;
}

bool MeasureRes2dinv(const Res2dinvData& data, Res2dinvExtent& extent) {
  const auto& rows = data.rows;
  const int n = static_cast<int>(rows.size());
  extent = Res2dinvExtent();
  extent.levelCounts.push_back(1);
  extent.xmin = 9999999.0;
  extent.xmax = -999999.0;
  for (int i = 0; i + 1 < n; ++i) {
    if (rows[i][0] < extent.xmin) extent.xmin = rows[i][0];
    if (rows[i][0] > extent.xmax) {
      extent.xmax = rows[i][0];
      extent.k0 = static_cast<int>(extent.levelCounts.size());
    }
    if (rows[i + 1][1] != rows[i][1]) {
      if (static_cast<int>(extent.levelCounts.size()) == kMaxLevels) return false;
      extent.levelCounts.push_back(0);
    }
    ++extent.levelCounts.back();
  }
  extent.firstElectrode = std::numeric_limits<double>::infinity();
  for (const auto& row : rows) {
    const double electrode = row[0] - 1.5 * row[1];
    if (electrode < extent.firstElectrode) extent.firstElectrode = electrode;
  }
  // A line so long that the coordinates along it overflow (x values near
  // the largest number) is an overflow, a reading error like any other.
  const double along = extent.xmin - extent.firstElectrode + extent.range();
  return n > 0 && extent.range() > 0.0 && std::isfinite(extent.range() * 10000.0) && std::isfinite(along * 10000.0);
}

ExtractedSounding ExtractSounding(const Res2dinvData& data, const Res2dinvExtent& extent, int s, int n,
                                  float azimuth, float altitude, double firstX, double firstY) {
  ExtractedSounding out;
  out.number = s;
  ImportedSounding& snd = out.sounding;
  const double range = extent.range();
  const float u = data.unitSpacing;
  int first = 0;
  for (int level = 1; level <= static_cast<int>(extent.levelCounts.size()); ++level) {
    const int count = extent.levelCounts[static_cast<size_t>(level - 1)];
    double w = 0.0;
    double left = 0.0;
    if (level > extent.k0) {
      const auto deep = static_cast<float>(level - extent.k0);
      w = (range - static_cast<float>(6.0F * deep * u)) / n;
      left = extent.xmin + static_cast<float>(3.0F * deep * u);
    } else {
      w = range / n;
      left = extent.xmin;
    }
    // Placed with the width before it is raised to the 2u minimum.
    left += (s - 1) * w;
    if (w < 2.0 * u) w = 2.0 * u;
    const double right = left + w;
    double sum = 0.0;
    int number = 0;
    for (int i = first; i < first + count && i < static_cast<int>(data.rows.size()); ++i) {
      const auto& row = data.rows[static_cast<size_t>(i)];
      if (left <= row[0] && row[0] <= right) {
        sum += row[2];
        ++number;
      }
    }
    if (number > 0 && first < static_cast<int>(data.rows.size())) {
      std::array<vb::Cell, 6> point;
      point[0] = data.rows[static_cast<size_t>(first)][1];
      point[1] = sum / number;
      snd.points.push_back(point);
    }
    first += count;
  }

  // The offset along the azimuth is measured from the first electrode, where
  // the typed coordinates stand: e from it to the first measurement centre
  // (xmin), d from there to the window's middle. Each sum is rounded to the
  // nearest 0.0001, so that a whole position is written whole.
  const double theta = azimuth * 0.01745329;
  const double e = extent.xmin - extent.firstElectrode;
  const double d = range * (static_cast<double>(s) / n - 1.0 / (2.0 * n));
  snd.x = vb::Str(NearestTenThousandth(firstX + (e + d) * std::sin(theta)));
  snd.y = vb::Str(NearestTenThousandth(firstY + (e + d) * std::cos(theta)));
  snd.z = vb::FileNumber(altitude);
  snd.azimuth = vb::FileNumber(azimuth);
  snd.title = data.title;
  const double decades = vb::RoundHalfEven(0.4343 * std::log(range));
  snd.maxSpacing = decades >= 1.0 ? static_cast<int16_t>(decades) : int16_t{1};
  return out;
}

QString Res2dinvTargetName(const QString& path, int s) {
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  const qsizetype nameLength = path.size() - (slash + 1);
  // The cut of the extension never reaches the folder.
  const QString base = nameLength > 4 ? path.left(path.size() - 4) : path;
  return base + QStringLiteral("_") + vb::Str(s) + QStringLiteral(".TM3");
}

}  // namespace tellumo

#include "platform/language.h"
#include "platform/message_service.h"

namespace tellumo {

int16_t ExtractCount = 0;
double FirstElectrodeX = 0.0;
double FirstElectrodeY = 0.0;
float LineAzimuth = 0.0F;
float LineAltitude = 0.0F;

namespace {

// Closed by its window button when no form is installed: nothing is typed.
class NoR2diDialog : public R2diDialogService {
 public:
  bool show(R2diForm&) override { return false; }
};

NoR2diDialog& DefaultR2diDialog() {
  static NoR2diDialog d;
  return d;
}

R2diDialogService* g_r2di = nullptr;

}  // namespace

R2diDialogService& R2diDialogs() { return g_r2di ? *g_r2di : DefaultR2diDialog(); }
void SetR2diDialogService(R2diDialogService* service) { g_r2di = service; }

bool ScriptedR2diDialogService::show(R2diForm& form) {
  shown.push_back(form);
  if (answers.empty()) {
    ++unexpected;
    return false;
  }
  const Answer a = answers.front();
  answers.pop_front();
  if (!a.ok) return false;
  form.Text1 = a.text1;
  form.Text2 = a.text2;
  form.Text3 = a.text3;
  form.Text4 = a.text4;
  form.Text5 = a.text5;
  return true;
}

ScopedR2diDialogService::ScopedR2diDialogService(R2diDialogService* s) : previous_(g_r2di) {
  SetR2diDialogService(s);
}
ScopedR2diDialogService::~ScopedR2diDialogService() { SetR2diDialogService(previous_); }

R2diForm MakeR2diForm() {
  R2diForm f;
  f.Label1 = Lang(QStringLiteral("Nombre de sondages à extraire (max. 100)"),
                  QStringLiteral("Numero de sondeos de extraer (max. 100)"),
                  QStringLiteral("Number of soundings to extract (max. 100)"));
  f.Label2 = Lang(QStringLiteral("Coordonnées x et y 1ère électrode"), QStringLiteral("Coordenadas x e y primero electrodo"),
                  QStringLiteral("Coordinates x and y 1st electrode"));
  f.Label3 = Lang(QStringLiteral("Azimut"), QStringLiteral("Azimuto"), QStringLiteral("Azimuth"));
  f.Text1 = QString::number(ExtractCount);
  f.Text2 = vb::FileNumberDouble(FirstElectrodeX);
  f.Text3 = vb::FileNumberDouble(FirstElectrodeY);
  f.Text4 = vb::FileNumber(LineAzimuth);
  f.Text5 = vb::FileNumber(LineAltitude);
  return f;
}

int R2DI_par_Command1_Click(const R2diForm& form) {
  const QString x = Lang(QStringLiteral("x de la 1ère électrode"), QStringLiteral("x del primer electrodo"),
                         QStringLiteral("x of the 1st electrode"));
  const QString y = Lang(QStringLiteral("y de la 1ère électrode"), QStringLiteral("y del primer electrodo"),
                         QStringLiteral("y of the 1st electrode"));
  constexpr double kMostSingle = std::numeric_limits<float>::max();
  const struct {
    const QString& text;
    QString name;
    double most;  // the largest magnitude the kept value holds
  } boxes[] = {{form.Text1, form.Label1, 32767.5},
               {form.Text2, x, std::numeric_limits<double>::max()},
               {form.Text3, y, std::numeric_limits<double>::max()},
               {form.Text4, form.Label3, kMostSingle},
               {form.Text5, form.Label4, kMostSingle}};
  double values[5] = {};
  for (int i = 0; i < 5; ++i) {
    // An empty box is 0; otherwise the whole text is the number, blanks
    // around it aside.
    const QString& text = boxes[i].text;
    const std::optional<double> v = text.trimmed().isEmpty() ? 0.0 : vb::TypedNumber(text);
    if (!v || !(std::fabs(*v) < boxes[i].most)) {
      const QString t = ShortQuote(text.trimmed()), name = boxes[i].name;
      const QString what =
          !v ? Lang(QStringLiteral(" : « ") + t + QStringLiteral(" » n'est pas un nombre."),
                    QStringLiteral(": «") + t + QStringLiteral("» no es un número."),
                    QStringLiteral(": \"") + t + QStringLiteral("\" is not a number."))
             : Lang(QStringLiteral(" : « ") + t + QStringLiteral(" » est un nombre trop grand."),
                    QStringLiteral(": «") + t + QStringLiteral("» es un número demasiado grande."),
                    QStringLiteral(": \"") + t + QStringLiteral("\" is too large a number."));
      MsgBox(name + what +
                 Lang(QStringLiteral(" Corrigez la case, ou fermez la fenêtre pour ne rien convertir."),
                      QStringLiteral(" Corrija la casilla, o cierre la ventana para no convertir nada."),
                      QStringLiteral(" Correct the box, or close the window to convert nothing.")),
             MsgButtons::OK, MsgIcon::Exclamation);
      return i + 1;
    }
    values[i] = *v;
  }
  ExtractCount = vb::CInt(values[0]);
  FirstElectrodeX = values[1];
  FirstElectrodeY = values[2];
  LineAzimuth = static_cast<float>(values[3]);
  LineAltitude = static_cast<float>(values[4]);
  return 0;
}

void ResetRes2dinvState() {
  ExtractCount = 0;
  FirstElectrodeX = FirstElectrodeY = 0.0;
  LineAzimuth = LineAltitude = 0.0F;
}

}  // namespace tellumo
