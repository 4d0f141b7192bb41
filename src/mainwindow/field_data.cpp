#include "mainwindow/field_data.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>
#include <optional>
#include <vector>

#include "mainwindow/data_tab.h"
#include "mainwindow/grid_editing.h"
#include "mainwindow/program_state.h"
#include "mainwindow/ui_hooks.h"
#include "modelling/bilog_frame.h"
#include "modelling/modelling_state.h"
#include "platform/language.h"
#include "platform/message_service.h"
#include "platform/vb_error.h"
#include "sounding/open_save.h"
#include "sounding/sounding_file.h"
#include "sounding/sounding_record.h"

namespace tellumo {

namespace {

using vb::Cell;

// The grid is out of step with FieldData; `inStepWith` is FieldData (the
// columns the grid shows) and PointCount as they were when the grid last
// matched them or was put ahead of them.
bool g_pending = false;
// The last computation was refused: the grid holds rows FieldData does not.
bool g_refused = false;
// The water resistivity of the marine correction the points were computed
// with, 0 without one.
double g_marineInStep = 0.0;
struct Snapshot {
  Cell cells[kFieldRows][kFieldCols];
  int16_t points = 0;
};
Snapshot g_inStepWith;

// The corrections the last computation applied, with the points it left:
// they hold for FieldData while FieldData is still those points.
struct Corrected {
  bool valid = false;
  PointCorrections corrections;
  Snapshot points;
};
Corrected g_corrected;

bool FieldDataIs(const Snapshot& s) {
  if (PointCount != s.points) return false;
  for (int r = 0; r < kFieldRows; ++r)
    for (int c = 0; c < kFieldCols; ++c)
      if (c != kRhoUnshifted && !FieldData[r][c].identical(s.cells[r][c])) return false;
  return true;
}

// The water resistivity of the correction a computation applies now: 0
// when the box is off or the box holds no positive number.
double MarineCorrectionInForce() {
  if (Marine_floor.Value != 1) return 0.0;
  return std::max(vb::TypedNumber(Reau.Text).value_or(0.0), 0.0);
}

void TakeFieldData(Snapshot& s) {
  for (int r = 0; r < kFieldRows; ++r)
    for (int c = 0; c < kFieldCols; ++c) s.cells[r][c] = c == kRhoUnshifted ? Cell() : FieldData[r][c];
  s.points = PointCount;
}

void TakeSnapshot() {
  g_marineInStep = MarineCorrectionInForce();
  TakeFieldData(g_inStepWith);
}

// Column 7 is left out: editing the grid changes it on purpose.
bool FieldDataUnchangedSinceSnapshot() { return FieldDataIs(g_inStepWith); }

using Array = ArrayKind;

double CellValue(GridModel& g, int row, int col) {
  double v = 0.0;
  vb::Step([&] { v = vb::Val(g.TextMatrix(row, col)); });
  return v;
}

void WriteCell(GridModel& g, int row, int col, const QString& text) {
  vb::Step([&] { g.setTextMatrix(row, col, text); });
}

// A square root that fails as the classic runtime's ^0.5 does on a negative
// number.
double CheckedSqrt(double x) {
  if (x < 0.0) vb::Raise(vb::kErrInvalidCall, "square root of a negative number");
  return std::sqrt(x);
}

// Said of every text the box cannot use, so that "abc" or "-3" is not called
// empty or zero.
void ShowMarineRefusal() {
  MsgBox(Lang(QStringLiteral("La résistivité de l'eau n'est pas un nombre supérieur à 0 : la correction de fond "
                             "marin n'est pas appliquée."),
              QStringLiteral("La resistividad del agua no es un número mayor que 0: no se aplica la corrección de "
                             "fondo marino."),
              QStringLiteral("The water resistivity is not a number greater than 0: the marine floor correction is "
                             "not applied.")),
         MsgButtons::OK, MsgIcon::Exclamation);
}

// A refused computation names the row to correct, says what is wrong with
// it, and that nothing was computed: "Row N: <what>: nothing was computed."
void ShowRowRefusal(int row, const QString& french, const QString& spanish, const QString& english) {
  const QString r = vb::Str(row);
  MsgBox(
      Lang(QStringLiteral("Ligne") + r + QStringLiteral(" : ") + french + QStringLiteral(" : rien n'a été calculé."),
           QStringLiteral("Línea") + r + QStringLiteral(": ") + spanish + QStringLiteral(": no se ha calculado nada."),
           QStringLiteral("Row") + r + QStringLiteral(": ") + english + QStringLiteral(": nothing was computed.")),
      MsgButtons::OK, MsgIcon::Exclamation);
}

// rho·W/(W − rho) is negative above the water resistivity W and infinite at
// it: such a computation is refused whole.
void ShowMarineRowRefusal(int row, double rho, double water) {
  const QString a = vb::Str(rho), w = vb::Str(water);
  ShowRowRefusal(row,
                 QStringLiteral("la résistivité apparente (") + a +
                     QStringLiteral(" ohm.m) n'est pas inférieure à celle de l'eau (") + w +
                     QStringLiteral(" ohm.m). La correction de fond marin donnerait une résistivité nulle ou négative"),
                 QStringLiteral("la resistividad aparente (") + a +
                     QStringLiteral(" ohm.m) no es inferior a la del agua (") + w +
                     QStringLiteral(" ohm.m). La corrección de fondo marino daría una resistividad nula o negativa"),
                 QStringLiteral("the apparent resistivity (") + a +
                     QStringLiteral(" ohm.m) is not below the water resistivity (") + w +
                     QStringLiteral(" ohm.m). The marine floor correction would give a zero or negative resistivity"));
}

QString SpacingRule(Array array) {
  switch (array) {
    case Array::Schlumberger:
      return Lang(QStringLiteral("supérieurs à 0, MN/2 inférieur à AB/2"),
                  QStringLiteral("mayores que 0, MN/2 menor que AB/2"),
                  QStringLiteral("greater than 0, MN/2 smaller than AB/2"));
    case Array::Dipole:
      return Lang(QStringLiteral("supérieurs à 0, BN supérieur à 3 × AM"),
                  QStringLiteral("mayores que 0, BN mayor que 3 × AM"),
                  QStringLiteral("greater than 0, BN greater than 3 × AM"));
    case Array::Wenner:
      break;
  }
  return Lang(QStringLiteral("a supérieur à 0"), QStringLiteral("a mayor que 0"), QStringLiteral("a greater than 0"));
}

// A row with readings whose K is zero, negative or cannot be computed: its
// resistivity would be no measurement, and a negative one cannot be
// plotted or fitted.
void ShowKRowRefusal(int row, Array array, const Cell& k) {
  const QString value = k.empty() ? QString() : QStringLiteral(" (K = ") + k.str().trimmed() + QStringLiteral(")");
  const QString rule = SpacingRule(array);
  ShowRowRefusal(row,
                 QStringLiteral("le facteur géométrique K est nul ou négatif") + value +
                     QStringLiteral(". Vérifiez les espacements de cette ligne (") + rule + QStringLiteral(")"),
                 QStringLiteral("el factor geométrico K es nulo o negativo") + value +
                     QStringLiteral(". Controle los espaciados de esta línea (") + rule + QStringLiteral(")"),
                 QStringLiteral("the geometric factor K comes out zero or negative") + value +
                     QStringLiteral(". Check the spacings of this row (") + rule + QStringLiteral(")"));
}

void ShowRhoRowRefusal(int row, double rho) {
  const QString a = vb::Str(rho).trimmed();
  ShowRowRefusal(row,
                 QStringLiteral("la résistivité apparente est nulle ou négative (") + a +
                     QStringLiteral(" ohm.m). Vérifiez DeltaV et I de cette ligne"),
                 QStringLiteral("la resistividad aparente es nula o negativa (") + a +
                     QStringLiteral(" ohm.m). Controle DeltaV e I de esta línea"),
                 QStringLiteral("the apparent resistivity comes out zero or negative (") + a +
                     QStringLiteral(" ohm.m). Check DeltaV and I of this row"));
}

enum class Refusal { None, Marine, KFactor, Resistivity, Spacing, ReadingSpacing };

// A row with readings whose spacing is not above 0: whatever the signs of
// its readings, no K of such spacings is a measurement's (MN/2 −0.5 with a
// ΔV of −364 gives a K of −27.49 and a positive resistivity). The spacing
// is named as its column's heading names it.
void ShowReadingSpacingRowRefusal(int row, Array array, int column, double value) {
  const QString name = SpacingHeading(column);
  const bool none = value == 0.0;
  const QString v = vb::Str(value).trimmed();
  const QString rule = SpacingRule(array);
  ShowRowRefusal(row,
                 QStringLiteral("une ligne de mesures demande des espacements supérieurs à 0 (") + name +
                     (none ? QStringLiteral(" vide ou nul") : QStringLiteral(" = ") + v) +
                     QStringLiteral("). Vérifiez les espacements de cette ligne (") + rule + QStringLiteral(")"),
                 QStringLiteral("una línea con lecturas necesita espaciados mayores que 0 (") + name +
                     (none ? QStringLiteral(" vacío o nulo") : QStringLiteral(" = ") + v) +
                     QStringLiteral("). Controle los espaciados de esta línea (") + rule + QStringLiteral(")"),
                 QStringLiteral("a row with readings needs spacings greater than 0 (") + name +
                     (none ? QStringLiteral(" empty or 0") : QStringLiteral(" = ") + v) +
                     QStringLiteral("). Check the spacings of this row (") + rule + QStringLiteral(")"));
}

// A row that would give a point but has no spacing: the point would stand at
// a spacing of 0, off every plot, and the ordering would move it above the
// rows typed before it.
void ShowSpacingRowRefusal(int row, Array array) {
  const QString name = array == Array::Schlumberger ? QStringLiteral("AB/2")
                       : array == Array::Dipole     ? QStringLiteral("AM")
                                                    : QStringLiteral("a");
  ShowRowRefusal(row,
                 QStringLiteral("une résistivité sans espacement (") + name +
                     QStringLiteral(" vide ou nul). Tapez l'espacement de cette ligne ou videz-la"),
                 QStringLiteral("una resistividad sin espaciado (") + name +
                     QStringLiteral(" vacío o nulo). Escriba el espaciado de esta línea o vacíela"),
                 QStringLiteral("a resistivity without its spacing (") + name +
                     QStringLiteral(" empty or 0). Type the spacing of this row or empty it"));
}

// The shift factor is kept in single precision; a factor beyond its range
// (or not a number) fails its step, which keeps the factor from before.
float SingleShiftFactor(double f) {
  if (!std::isfinite(f) || std::abs(f) > std::numeric_limits<float>::max())
    vb::Raise(vb::kErrOverflow, "shift factor out of range");
  return static_cast<float>(f);
}

// What a computation changes, to put back when it is refused.
struct ComputationState {
  Cell fieldData[kFieldRows][kFieldCols];
  int16_t maxSpacing = 0;
  QString cells[kGridRows][kGridCols];
};

void TakeComputationState(const GridModel& g, ComputationState& s) {
  for (int r = 0; r < kFieldRows; ++r)
    for (int c = 0; c < kFieldCols; ++c) s.fieldData[r][c] = FieldData[r][c];
  s.maxSpacing = MaxSpacing;
  for (int r = 1; r <= kGridDataRows; ++r)
    for (int c = 1; c < kGridCols; ++c) s.cells[r][c] = g.TextMatrix(r, c);
}

void PutBackComputationState(GridModel& g, const ComputationState& s) {
  for (int r = 0; r < kFieldRows; ++r)
    for (int c = 0; c < kFieldCols; ++c) FieldData[r][c] = s.fieldData[r][c];
  MaxSpacing = s.maxSpacing;
  for (int r = 1; r <= kGridDataRows; ++r)
    for (int c = 1; c < kGridCols; ++c) WriteCell(g, r, c, s.cells[r][c]);
}

// Grid row r of a computation is the row the user typed as origin[r]:
// refusals name the row as typed, before empty inserted rows were taken out
// and the rows were put in order.
using RowOrigins = std::array<int, kGridRows>;

RowOrigins RowsAsTyped() {
  RowOrigins rows{};
  std::iota(rows.begin(), rows.end(), 0);
  return rows;
}

// Row r takes the cells and the unshifted resistivity of row from[r]; 0
// gives an empty row.
void ArrangeRows(GridModel& g, const RowOrigins& from, RowOrigins& origin) {
  auto was = std::make_unique<ComputationState>();
  TakeComputationState(g, *was);
  const RowOrigins originWas = origin;
  for (int r = 1; r <= kGridDataRows; ++r) {
    const int f = from[r];
    for (int c = 1; c < kGridCols; ++c) WriteCell(g, r, c, f ? was->cells[f][c] : QString());
    FieldData[r][kRhoUnshifted] = f ? was->fieldData[f][kRhoUnshifted] : Cell();
    origin[r] = f ? originWas[f] : 0;
  }
}

// Insert line leaves a row marked by a negative unshifted resistivity. Left
// without readings or a resistivity it is no point: the computation takes
// it out, so that it neither ends the data nor becomes a point.
bool InsertedAndLeftEmpty(const GridModel& g, int r) {
  if (!(FieldData[r][kRhoUnshifted] < 0.0)) return false;
  for (int c : {kGridDeltaV, kGridCurrent, kGridRho})
    if (!g.TextMatrix(r, c).trimmed().isEmpty()) return false;
  return true;
}

void RemoveRowsInsertedAndLeftEmpty(GridModel& g, RowOrigins& origin) {
  RowOrigins from{};
  int kept = 0;
  for (int r = 1; r <= kGridDataRows; ++r)
    if (!InsertedAndLeftEmpty(g, r)) from[++kept] = r;
  if (kept < kGridDataRows) ArrangeRows(g, from, origin);
  // A filled inserted row is a row like any other from now on.
  for (int r = 1; r <= kGridDataRows; ++r)
    if (FieldData[r][kRhoUnshifted] < 0.0) FieldData[r][kRhoUnshifted].clear();
}

struct RowRefusal {
  Refusal kind = Refusal::None;
  int row = 0;
  double rho = 0.0;  // the resistivity refused; the spacing, for ReadingSpacing
  Cell k;
  int column = 0;  // the grid column of the spacing refused
};

// Whether a row holds a reading: a ΔV and an I typed, 0 included. A row
// with readings gives its resistivity from them or is refused; it never
// ends the data. A row still waiting for one of the two is not yet one.
bool RowHoldsReadings(const GridModel& g, int r) {
  return vb::TypedNumber(g.TextMatrix(r, kGridDeltaV)).has_value() &&
         vb::TypedNumber(g.TextMatrix(r, kGridCurrent)).has_value();
}

// What the grid shows on a row with readings, as the last computation or
// the filling from a file left it: the values the row held, the array,
// half-array factor and marine correction in force, and the K and
// resistivity they gave.
struct ShownResult {
  double second = 0.0, first = 0.0, deltaV = 0.0, current = 0.0;
  Array array = Array::Schlumberger;
  int16_t half = 1;
  double water = 0.0;
  QString k, rho;

  bool sameK(const ShownResult& o) const {
    return second == o.second && first == o.first && array == o.array && half == o.half && k == o.k;
  }
  bool sameSpacingsAndResult(const ShownResult& o) const {
    return second == o.second && first == o.first && k == o.k && rho == o.rho;
  }
  bool operator==(const ShownResult& o) const {
    return sameSpacingsAndResult(o) && deltaV == o.deltaV && current == o.current && array == o.array &&
           half == o.half && water == o.water;
  }
};
std::vector<ShownResult> g_shown;

ShownResult ResultShownOn(GridModel& g, int r) {
  ShownResult s;
  s.second = CellValue(g, r, kGridSpacing2);
  s.first = CellValue(g, r, kGridSpacing1);
  s.deltaV = CellValue(g, r, kGridDeltaV);
  s.current = CellValue(g, r, kGridCurrent);
  s.array = SelectedArray();
  s.half = HalfArrayFactor;
  s.water = MarineCorrectionInForce();
  s.k = g.TextMatrix(r, kGridK);
  s.rho = g.TextMatrix(r, kGridRho);
  return s;
}

bool ShowsAResult(const GridModel& g, int r) {
  return !g.TextMatrix(r, kGridK).trimmed().isEmpty() || !g.TextMatrix(r, kGridRho).trimmed().isEmpty();
}

// The grid now matches what was computed or read: its rows with readings
// show their results.
void RememberShownResults() {
  GridModel& g = BuildGrid();
  g_shown.clear();
  for (int r = 1; r <= kGridDataRows; ++r)
    if (RowHoldsReadings(g, r) && ShowsAResult(g, r)) g_shown.push_back(ResultShownOn(g, r));
}

// A K or resistivity computed from values a row no longer holds does not
// stay on it: a row with readings keeps its K while its spacings (and the
// array and half-array factor) are those it was computed from, and the
// resistivity a computation showed while its readings (and the marine
// correction) are those too; a row whose readings were taken away loses the
// result they gave, which would otherwise be taken for a typed resistivity.
// The unshifted resistivity goes with the resistivity.
void ClearResultsOfValuesGone(GridModel& g) {
  for (int r = 1; r <= kGridDataRows; ++r) {
    if (!ShowsAResult(g, r)) continue;
    const ShownResult now = ResultShownOn(g, r);
    bool k = false, rho = false;
    if (RowHoldsReadings(g, r)) {
      if (std::find(g_shown.begin(), g_shown.end(), now) != g_shown.end()) continue;
      // K follows from the spacings alone.
      k = std::none_of(g_shown.begin(), g_shown.end(), [&now](const ShownResult& s) { return s.sameK(now); });
      rho = std::any_of(g_shown.begin(), g_shown.end(), [&now](const ShownResult& s) { return s.rho == now.rho; });
    } else {
      k = rho = std::any_of(g_shown.begin(), g_shown.end(),
                            [&now](const ShownResult& s) { return s.sameSpacingsAndResult(now); });
    }
    if (k) WriteCell(g, r, kGridK, QString());
    if (rho) {
      WriteCell(g, r, kGridRho, QString());
      FieldData[r][kRhoUnshifted].clear();
    }
  }
}

// One pass over the grid's rows in their order: FieldData, the grid's K and
// resistivity cells and MaxSpacing; points is the count of rows before the
// end of the data. A refusal ends the pass where it is. Without `shifting`
// and `marine` the pass gives each row's own values, which do not depend on
// the rows around it.
RowRefusal ComputeRows(GridModel& g, Array array, bool shifting, bool marine, double water, int16_t& points) {
  const double half = HalfArrayFactor;
  RowRefusal refusal;
  float shiftFactor = 1.0f;
  MaxSpacing = 0;
  double junctionRatio = 0.0;
  double previousRho = 0.0;
  double segmentMean = 0.0;
  double rho = 0.0;
  double c2 = 0.0;
  points = kGridDataRows;

  for (int r = 1; r <= kGridDataRows; ++r) {
    // 1. Read.
    vb::Step([&] { g.setRow(r); });
    // Wenner uses no second spacing, but one the sounding holds (a file of
    // another array opened under Wenner) is kept with its point.
    const Cell c1 = CellValue(g, r, kGridSpacing2);
    const double previousSpacing = c2;
    c2 = CellValue(g, r, kGridSpacing1);
    const double c3 = CellValue(g, r, kGridDeltaV);
    const double c4 = CellValue(g, r, kGridCurrent);

    // 2. Validity: only the sign of the product counts.
    const double product = array == Array::Wenner ? c2 * c3 * c4 : c1.value() * c2 * c3 * c4;
    const bool valid = product > 0.0;

    // A row with readings is computed from them or refused: its spacings
    // must be above 0 and give a positive K, and its readings a positive
    // resistivity, whatever their signs; otherwise its readings would be
    // ignored (a ΔV or an I of 0 would end the data there, a missing MN/2
    // would fall back to the resistivity cell, which holds the result of
    // values the row no longer has) or plotted as an impossible point. Rows
    // without readings (a typed resistivity, the empty rows after the data)
    // are not concerned.
    const bool readings = RowHoldsReadings(g, r);
    if (readings) {
      const int notAbove = !(c2 > 0.0)                                     ? kGridSpacing1
                           : array != Array::Wenner && !(c1.value() > 0.0) ? kGridSpacing2
                                                                           : 0;
      if (notAbove) {
        refusal = {Refusal::ReadingSpacing, r, notAbove == kGridSpacing1 ? c2 : c1.value(), Cell(), notAbove};
        return refusal;
      }
      double kr = 0.0;
      const bool kOk = KFactorOf(array, c1.value(), c2, half, kr);
      if (!kOk || kr <= 0.0) {
        refusal = {Refusal::KFactor, r, 0.0, kOk ? Cell(kr) : Cell()};
        return refusal;
      }
      if (c3 * c4 == 0.0 || c3 / c4 <= 0.0) {
        refusal = {Refusal::Resistivity, r, c4 == 0.0 ? 0.0 : kr * (c3 / c4), Cell()};
        return refusal;
      }
    }

    // 3. K.
    double k = 0.0;
    bool kComputed = false;
    if (valid) {
      kComputed = KFactorOf(array, c1.value(), c2, half, k);
      if (array == Array::Dipole) {
        // The full text form, so that 12.5 or 1000 reads back unchanged.
        WriteCell(g, r, kGridSpacing2, c1.str());
        WriteCell(g, r, kGridSpacing1, vb::Str(c2));
      }
      WriteCell(g, r, kGridK, kComputed ? KFactorText(Cell(k)) : QString());
    }

    // 4. Apparent resistivity.
    vb::Step([&] { g.setCol(kGridRho); });
    previousRho = rho;
    if (valid) {
      if (kComputed) vb::Step([&] { rho = vb::CheckFinite(vb::Divide(k * vb::Divide(c3, c4), shiftFactor)); });
      else rho = 0.0;
    } else {
      const double v = CellValue(g, r, kGridRho);
      Cell& unshifted = FieldData[r][kRhoUnshifted];
      if (v > 0.0 && unshifted <= 0.0) unshifted = v;
      vb::Step([&] { rho = vb::Divide(unshifted, shiftFactor); });
    }

    // 5. Marine floor.
    if (marine && rho > 0.0 && water - rho <= 0.0) {
      refusal = {Refusal::Marine, r, rho, Cell()};
      return refusal;
    }
    if (marine) vb::Step([&] { rho = vb::CheckFinite(vb::Divide(rho * water, water - rho)); });

    // 6. Rounding by magnitude.
    vb::Step([&] { rho = RoundResistivity(rho); });

    // A point needs its spacing.
    if (rho > 0.0 && c2 <= 0.0) {
      refusal = {Refusal::Spacing, r, 0.0, Cell()};
      return refusal;
    }

    // 7. Shifting at a junction: the new segment's first point repeats the
    // spacing of the previous segment's last one. A point without a
    // resistivity cannot make a junction: its ratio would zero the factor
    // that divides every later point.
    if (shifting && r >= 2 && c2 == previousSpacing && rho != 0.0 && previousRho != 0.0) {
      // A two-point segment needs the ratio of an earlier plain junction;
      // without one (rows 0 and 1 both without a spacing, say) the two-point
      // rule would multiply the previous points by 0.
      const bool plain =
          r == 2 || junctionRatio == 0.0 || FieldData[r - 2][kSpacing1] != FieldData[r - 3][kSpacing1];
      if (plain) {
        vb::Step([&] { junctionRatio = vb::Divide(rho, previousRho); });
        vb::Step([&] { shiftFactor = SingleShiftFactor(shiftFactor * vb::Divide(rho, previousRho)); });
        rho = previousRho;
      } else {
        // Rows r−2 and r−1 form a segment of two points between junctions.
        vb::Step([&] { g.setCol(kGridRho); });
        vb::Step([&] { segmentMean = CheckedSqrt(junctionRatio * vb::Divide(rho, previousRho)); });
        vb::Step([&] {
          // Each value is rounded before it is stored, so that one the
          // rounding refuses (too large for any resistivity) is never kept.
          Cell& a = FieldData[r - 2][kRhoApparent];
          a = RoundResistivity(junctionRatio * vb::Divide(a, segmentMean));
          WriteCell(g, r - 2, kGridRho, a.str());
        });
        vb::Step([&] {
          Cell& b = FieldData[r - 1][kRhoApparent];
          b = RoundResistivity(junctionRatio * b);
          WriteCell(g, r - 1, kGridRho, b.str());
        });
        vb::Step([&] {
          rho = RoundResistivity(junctionRatio * vb::Divide(rho, segmentMean));
        });
        vb::Step([&] {
          shiftFactor = SingleShiftFactor(vb::Divide(shiftFactor * segmentMean, junctionRatio));
        });
      }
    }

    // A resistivity too small for its two decimals is no measurement
    // either.
    if (readings && rho <= 0.0) {
      refusal = {Refusal::Resistivity, r, rho, Cell()};
      return refusal;
    }

    // 8. Store.
    FieldData[r][kSpacing1] = c2;
    FieldData[r][kRhoApparent] = rho;
    if (Option3 && c1.value() == 0.0) FieldData[r][kSpacing2].clear();
    else FieldData[r][kSpacing2] = c1.value();
    FieldData[r][kDeltaV] = c3;
    if (kComputed) FieldData[r][kKFactor] = k;
    else FieldData[r][kKFactor].clear();
    FieldData[r][kCurrent] = c4;

    // 10. End of the data (the order is made over the whole data after the
    // pass).
    vb::Step([&] { g.setRow(r); });
    if (c3 * c4 + rho == 0.0) {
      points = static_cast<int16_t>(r - 1);
      break;
    }

    // 11. Show.
    WriteCell(g, r, kGridRho, FieldData[r][kRhoApparent].str());

    // 12. Largest spacing; one beyond the 16-bit range leaves it.
    if (c2 > MaxSpacing) vb::Step([&] { MaxSpacing = vb::CInt(c2); });
  }
  return refusal;
}

// The rows of the data in order of their first spacing and, where first
// spacings are equal, of their second spacing (MN/2 or BN), increasing; rows
// equal in both keep the order they were typed in. At a shifting junction
// the smaller MN/2 closes its segment and the larger opens the next,
// whichever order the rows were typed in. Wenner uses no second spacing.
// Empty when the rows already stand so.
std::optional<RowOrigins> OrderOfSpacings(Array array, int16_t points) {
  struct Key {
    double first = 0.0, second = 0.0;
    bool operator<(const Key& o) const { return first < o.first || (first == o.first && second < o.second); }
  };
  Key key[kGridRows] = {};
  for (int r = 1; r <= points; ++r)
    key[r] = {FieldData[r][kSpacing1].value(), array == Array::Wenner ? 0.0 : FieldData[r][kSpacing2].value()};
  bool ordered = true;
  for (int r = 2; r <= points && ordered; ++r)
    if (key[r] < key[r - 1]) ordered = false;
  if (ordered) return std::nullopt;
  RowOrigins from = RowsAsTyped();
  std::stable_sort(from.begin() + 1, from.begin() + 1 + points, [&key](int a, int b) { return key[a] < key[b]; });
  return from;
}

void ShowRefusal(const RowRefusal& refusal, int row, Array array, double water) {
  switch (refusal.kind) {
    case Refusal::Marine:
      ShowMarineRowRefusal(row, refusal.rho, water);
      break;
    case Refusal::KFactor:
      ShowKRowRefusal(row, array, refusal.k);
      break;
    case Refusal::Resistivity:
      ShowRhoRowRefusal(row, refusal.rho);
      break;
    case Refusal::Spacing:
      ShowSpacingRowRefusal(row, array);
      break;
    case Refusal::ReadingSpacing:
      ShowReadingSpacingRowRefusal(row, array, refusal.column, refusal.rho);
      break;
    case Refusal::None:
      break;
  }
}

// The computation; quiet, it shows no message (a trial of what a save would
// write).
void RunComputation(bool quiet) {
  GridModel& g = BuildGrid();
  const Array array = SelectedArray();

  g.setRedraw(false);
  const int savedCol = g.Col();
  const int savedRow = g.Row();
  ClearResultsOfValuesGone(g);
  auto before = std::make_unique<ComputationState>();
  TakeComputationState(g, *before);
  // rho·W/(W − rho) with W = 0 makes every resistivity 0 and ends the data
  // at the first row without readings: a box ticked without a water
  // resistivity is refused and no correction applied.
  const double water = MarineCorrectionInForce();
  const bool marine = water > 0.0;
  if (Marine_floor.Value == 1 && !marine && !quiet) ShowMarineRefusal();

  RowOrigins origin = RowsAsTyped();
  RemoveRowsInsertedAndLeftEmpty(g, origin);
  auto typed = std::make_unique<ComputationState>();
  TakeComputationState(g, *typed);
  // Shifting joins the segments of a Schlumberger sounding, whose MN/2
  // changes along the line; the other arrays have no such segments, and
  // their box is disabled.
  const bool shifting = ShiftedFlag == 1 && array == Array::Schlumberger;
  // A first pass finds the data and the order of their spacings from each
  // row's own values; the shifting and the marine correction, which depend
  // on the rows before, are made once the rows stand in that order, so that
  // the order they were typed in changes nothing.
  int16_t points = 0;
  RowRefusal refusal = ComputeRows(g, array, false, false, water, points);
  if (refusal.kind == Refusal::None) {
    const std::optional<RowOrigins> order = OrderOfSpacings(array, points);
    if (order || shifting || marine) {
      PutBackComputationState(g, *typed);
      if (order) ArrangeRows(g, *order, origin);
      refusal = ComputeRows(g, array, shifting, marine, water, points);
    }
  }
  if (refusal.kind != Refusal::None) {
    PutBackComputationState(g, *before);
    g.setRedraw(true);
    vb::Step([&] { g.setCol(savedCol); });
    vb::Step([&] { g.setRow(savedRow); });
    // The grid is ahead of FieldData until a computation succeeds: every
    // road that needs the points computes again rather than refilling the
    // grid from the points before.
    g_pending = true;
    g_refused = true;
    if (!quiet) ShowRefusal(refusal, origin[refusal.row], array, water);
    return;
  }
  PointCount = points;
  // K was doubled under the half array (the dipole has none), and each
  // resistivity corrected for the water above the electrodes.
  g_corrected.valid = true;
  g_corrected.corrections = {HalfArrayFactor == 2 && array != Array::Dipole, marine ? water : 0.0};
  TakeFieldData(g_corrected.points);

  g.setRedraw(true);
  vb::Step([&] { g.setCol(savedCol); });
  vb::Step([&] { g.setRow(savedRow); });
  MarkGridInStep();
}

}  // namespace

ArrayKind SelectedArray() {
  if (Option1) return ArrayKind::Schlumberger;
  if (Option2) return ArrayKind::Dipole;
  return ArrayKind::Wenner;
}

bool KFactorOf(ArrayKind array, double c1, double c2, double half, double& k) {
  const bool computed = vb::Step([&] {
    switch (array) {
      case ArrayKind::Schlumberger:
        k = ((c2 - c1) * (c2 + c1) / (2.0 * c1)) * 3.1416 * half;
        break;
      case ArrayKind::Dipole:
        // 1/AM = 3/BN has no K.
        k = vb::Divide(6.2832, 1.0 / c2 - 3.0 / c1);
        break;
      case ArrayKind::Wenner:
        k = 6.2832 * c2 * half;
        break;
    }
    vb::CheckFinite(k);
  });
  if (!computed) {
    k = 0.0;
    return false;
  }
  vb::Step([&] {
    if (k < 100.0) k = vb::CInt(k * 100.0) / 100.0;
    else k = vb::CLng(k);
  });
  return true;
}

namespace {

// One unit of the last digit the computation keeps of a resistivity.
double ResistivityStep(double rho) { return rho >= 100.0 ? 1.0 : rho >= 10.0 ? 0.1 : 0.01; }

}  // namespace

int16_t HalfArrayFactorOfFirstPoint(double rhoStep, double deltaVStep) {
  const ArrayKind array = SelectedArray();
  if (array == ArrayKind::Dipole) return 1;
  // A point with a resistivity alone (typed, or from an instrument that gave
  // no readings) says nothing of the K it was computed with: the first point
  // with a ΔV and an I decides.
  const int last = std::clamp<int>(PointCount, 0, kMaxFilePoints);
  int p = 1;
  while (p <= last && (FieldData[p][kDeltaV] == 0.0 || FieldData[p][kCurrent] == 0.0)) ++p;
  if (p > last) return 1;
  const double a = FieldData[p][kSpacing1], m = FieldData[p][kSpacing2];
  const double dv = FieldData[p][kDeltaV], i = FieldData[p][kCurrent];
  const double rho = FieldData[p][kRhoUnshifted];
  if (!(rho > 0.0) || i == 0.0 || !(dv / i > 0.0)) return 1;
  if (array == ArrayKind::Schlumberger && !(m > 0.0)) return 1;
  double full = 0.0, half = 0.0;
  if (!KFactorOf(array, m, a, 1.0, full) || !KFactorOf(array, m, a, 2.0, half) || !(full > 0.0)) return 1;
  double rhoFull = 0.0, rhoHalf = 0.0;
  if (!vb::Step([&] {
        rhoFull = RoundResistivity(full * (dv / i));
        rhoHalf = RoundResistivity(half * (dv / i));
      }))
    return 1;
  // What the rounding leaves uncertain: the last digit the computation kept,
  // the file's step for resistivities, and its step for ΔV through K / I.
  const double tolerance = ResistivityStep(rhoHalf) + rhoStep / 2.0 + half * (deltaVStep / 2.0) / std::abs(i) +
                           1e-6 * rhoHalf;
  const double offHalf = std::abs(rho - rhoHalf);
  return offHalf <= tolerance && offHalf < std::abs(rho - rhoFull) ? 2 : 1;
}

double RoundResistivity(double rho) {
  if (rho >= 100.0) return vb::CLng(rho);
  if (rho >= 10.0) return vb::CLng(rho * 10.0) / 10.0;
  return vb::CLng(rho * 100.0) / 100.0;
}

QString KFactorText(const Cell& k) {
  // A row without a K (a dipole with 1/AM = 3/BN) shows none.
  if (k.empty()) return {};
  const QString s = k.str();
  if (s.contains(QLatin1Char('E'))) return s;
  const qsizetype point = s.indexOf(QLatin1Char('.'));
  const qsizetype integerEnd = point < 0 ? s.size() : point;
  return s.left(std::max<qsizetype>(6, integerEnd));
}

bool FieldDataPending() { return g_pending; }

bool FieldDataRefused() { return g_refused; }

bool FieldDataReplacedSinceGrid() { return !FieldDataUnchangedSinceSnapshot(); }

void MarkGridEdited() {
  g_pending = true;
  MarkSoundingModified(kUnsavedReadings);
}

void MarkGridInStep() {
  g_pending = false;
  g_refused = false;
  TakeSnapshot();
  RememberShownResults();
}

void MarkGridAhead() {
  g_pending = true;
  g_refused = false;
  TakeSnapshot();
}

bool ComputePendingFieldData() {
  if (!g_pending) return false;
  if (!FieldDataUnchangedSinceSnapshot()) {
    // Another sounding replaced the one the edits were made on.
    g_pending = false;
    return false;
  }
  ComputeFieldData();
  return true;
}

void ComputeFieldData() { RunComputation(false); }

namespace {

void FocusGridOnDataTab() {
  const int tab = DataTabUi().shownTab ? DataTabUi().shownTab() : -1;
  if (tab == 1) CallHook(DataTabUi().focusGrid);
}

// The user's computations change the points a save writes (the half-array
// factor doubles K, the shift moves segments, a recomputation replaces the
// file's resistivities): each one that does is a change to be saved.
void ComputeFieldDataMarkingChange() {
  MarkIfSaveChanges(kUnsavedReadings, [] { vb::Step([] { ComputeFieldData(); }); });
}

}  // namespace

void Computation_Click() {
  FreshCellFlag = 1;
  ComputeFieldDataMarkingChange();
  vb::Step([] { DrawBilogFrame(); });
  vb::Step([] { CallHook(DataTabUi().focusGrid); });
}

void Check10_Click() {
  HalfArrayFactor = static_cast<int16_t>(Check10.Value + 1);
  FreshCellFlag = 1;
  ComputeFieldDataMarkingChange();
  vb::Step([] { DrawBilogFrame(); });
  vb::Step([] { FocusGridOnDataTab(); });
}

void lissbox_Click() {
  FreshCellFlag = 1;
  ShiftedFlag = lissbox.Value;
  ComputeFieldDataMarkingChange();
  vb::Step([] { DrawBilogFrame(); });
  vb::Step([] { FocusGridOnDataTab(); });
}

namespace {

// The mark the marine box or the water resistivity set, with the mark and
// the grid's state as they stood before: taking the correction back to the
// one the points were computed with puts them back, unless anything else
// was marked since.
struct MarineMark {
  bool set = false;
  int16_t modified = 0;
  int16_t parts = 0;
  bool pending = false;
  uint32_t marks = 0;
};
MarineMark g_marineMark;

// A correction that the next computation (and so the next save) applies or
// takes away. The sounding holds a change only while the correction differs
// from the one its points were computed with, and only a grid with
// resistivities has anything to correct: ticking the box and unticking it
// again changes nothing.
void MarineCorrectionChanged() {
  const bool ours = g_marineMark.set && g_marineMark.marks == SoundingMarkCount;
  if (MarineCorrectionInForce() == g_marineInStep) {
    if (ours) {
      SoundingModified = g_marineMark.modified;
      UnsavedParts = g_marineMark.parts;
      g_pending = g_marineMark.pending;
    }
    g_marineMark.set = false;
    return;
  }
  if (ours) return;
  const GridModel& g = BuildGrid();
  bool readings = PointCount > 0;
  for (int r = 1; r <= kGridDataRows && !readings; ++r)
    for (int c : {kGridDeltaV, kGridCurrent, kGridRho})
      if (!g.TextMatrix(r, c).trimmed().isEmpty()) readings = true;
  if (!readings) return;
  g_marineMark = {true, SoundingModified, UnsavedParts, g_pending, 0};
  MarkGridEdited();
  g_marineMark.marks = SoundingMarkCount;
}

}  // namespace

void MarineFloorEdited() { MarineCorrectionChanged(); }

void WaterResistivityEdited() {
  if (Marine_floor.Value == 1) MarineCorrectionChanged();
}

namespace {

void TellMarineFloorUnticked(const QString& water) {
  const QString w = ShortQuote(water.trimmed());
  // Named as the data tab's frame names the box.
  MsgBox(Lang(QStringLiteral("SEV sur fond marin : la case de correction était cochée pour le sondage précédent, ") +
                  (w.isEmpty() ? QStringLiteral("sans résistivité de l'eau")
                               : QStringLiteral("avec une résistivité de l'eau de ") + w + QStringLiteral(" ohm.m")) +
                  QStringLiteral(". Elle est maintenant décochée : rien n'est corrigé dans ce sondage. Cochez-la "
                                 "de nouveau s'il a lui aussi été fait sur fond marin."),
              QStringLiteral("Sondeo en fondo marino: la casilla de corrección estaba marcada para el sondeo "
                             "anterior, ") +
                  (w.isEmpty() ? QStringLiteral("sin resistividad del agua")
                               : QStringLiteral("con una resistividad del agua de ") + w + QStringLiteral(" ohm.m")) +
                  QStringLiteral(". Ahora está desmarcada: no se corrige nada en este sondeo. Márquela de nuevo si "
                                 "también se hizo en fondo marino."),
              QStringLiteral("Marine floor survey: the correction box was ticked for the sounding before, ") +
                  (w.isEmpty() ? QStringLiteral("without a water resistivity")
                               : QStringLiteral("with a water resistivity of ") + w + QStringLiteral(" ohm.m")) +
                  QStringLiteral(". It is now unticked: nothing is corrected in this sounding. Tick it again if this "
                                 "sounding too was made on a marine floor.")),
         MsgButtons::OK, MsgIcon::Information);
}

}  // namespace

void UntickMarineFloorForAnotherSounding() {
  if (Marine_floor.Value != 1) return;
  const QString water = Reau.Text;
  Marine_floor.Value = 0;
  g_marineMark = MarineMark{};
  vb::Step([] { CallHook(DataTabUi().controlsChanged); });
  // The grid may have been filled while the box was ticked: what it shows is
  // in step with no correction now.
  if (g_pending)
    MarkGridAhead();
  else
    MarkGridInStep();
  TellMarineFloorUnticked(water);
}

PointCorrections CorrectionsOfPoints() {
  if (g_corrected.valid && FieldDataIs(g_corrected.points)) return g_corrected.corrections;
  // Points read from a file, or put back from before: the half array the
  // reader found, and no marine correction, which no file records.
  return {HalfArrayFactor == 2 && SelectedArray() != ArrayKind::Dipole, 0.0};
}

void ResetFieldDataState() {
  g_corrected = Corrected{};
  g_pending = false;
  g_refused = false;
  g_inStepWith = Snapshot{};
  g_marineMark = MarineMark{};
  g_marineInStep = 0.0;
  g_shown.clear();
}

}  // namespace tellumo
