// The field-data computation on the grid model: K and the apparent
// resistivity by array, rounding, the end of the data, the marine-floor
// correction, shifting, the order of the rows, and when pending edits are
// computed.
#include <gtest/gtest.h>

#include <vector>

#include "mainwindow/data_tab.h"
#include "mainwindow/field_data.h"
#include "mainwindow/grid_editing.h"
#include "mainwindow/program_state.h"
#include "mainwindow/templates.h"
#include "modelling/bilog_frame.h"
#include "modelling/modelling_state.h"
#include "sounding/sounding_record.h"
#include "support/fixtures.h"

namespace tellumo {
namespace {

class FieldDataTest : public test::StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    Option1 = kTrue;
    FileTitle = QStringLiteral("typed.TM3");  // not a new sounding: no template
    LayOutDataGrid();
  }

  // Grid row r: MN/2 (or BN), AB/2, ΔV, I, and the resistivity cell.
  void Type(int r, const char* c1, const char* c2, const char* c3 = "", const char* c4 = "", const char* rho = "") {
    GridModel& g = BuildGrid();
    g.setTextMatrix(r, 1, QString::fromUtf8(c1));
    g.setTextMatrix(r, 2, QString::fromUtf8(c2));
    g.setTextMatrix(r, 3, QString::fromUtf8(c3));
    g.setTextMatrix(r, 4, QString::fromUtf8(c4));
    g.setTextMatrix(r, 6, QString::fromUtf8(rho));
  }
  // Rows without readings, each with a spacing and a typed resistivity.
  void TypeResistivities(const std::vector<double>& spacings, const std::vector<double>& rhos) {
    for (size_t i = 0; i < spacings.size(); ++i)
      Type(static_cast<int>(i + 1), "", QString::number(spacings[i]).toUtf8().constData(), "", "",
           QString::number(rhos[i]).toUtf8().constData());
  }
  static QString Cell(int r, int c) { return BuildGrid().TextMatrix(r, c); }
  // An empty grid laid out again, for the next case of a table.
  static void FreshGrid(int16_t shifted) {
    ResetDataTabState();
    EmptyFieldData();
    LayOutDataGrid();
    ShiftedFlag = shifted;
  }
};

void SetArray(int code) {
  Option1 = code == 0 ? kTrue : kFalse;
  Option2 = code == 1 ? kTrue : kFalse;
  Option3 = code == 2 ? kTrue : kFalse;
}

TEST_F(FieldDataTest, KAndResistivityByArray) {
  struct Case {
    const char* name;
    int array;  // 0 Schlumberger, 1 dipole, 2 Wenner
    int16_t half;
    const char *c1, *c2, *c3, *c4;
    double k;
    const char* kText;
    double rho;
    const char* rhoText;
  } cases[] = {
      {"Schlumberger", 0, 1, "1", "10", "100", "100", 156, " 156", 156, " 156"},
      {"Schlumberger half array", 0, 2, "1", "10", "100", "100", 311, " 311", 311, " 311"},
      {"Schlumberger negative readings", 0, 1, "1", "10", "-50", "-100", 156, " 156", 78, " 78"},
      {"Wenner computes without column 1 and keeps it", 2, 1, "5", "10", "1", "1", 62.83, " 62.83", 62.8, " 62.8"},
      {"Wenner half array", 2, 2, "", "10", "1", "1", 126, " 126", 126, " 126"},
      {"dipole has no half array", 1, 2, "60", "10", "1", "1", 126, " 126", 126, " 126"},
      {"dipole with BN greater than 3 AM", 1, 1, "40", "10", "1", "1", 251, " 251", 251, " 251"},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    ResetFieldDataState();
    EmptyFieldData();
    SetArray(tc.array);
    HalfArrayFactor = tc.half;
    LayOutDataGrid();
    for (int r = 1; r <= 2; ++r) Type(r, "", "", "", "", "");
    Type(1, tc.c1, tc.c2, tc.c3, tc.c4);
    ComputeFieldData();
    EXPECT_EQ(PointCount, 1);
    EXPECT_NEAR(FieldData[1][kKFactor], tc.k, 1e-9);
    EXPECT_EQ(Cell(1, 5), QString::fromUtf8(tc.kText));
    EXPECT_NEAR(FieldData[1][kRhoApparent], tc.rho, 1e-9);
    EXPECT_EQ(Cell(1, 6), QString::fromUtf8(tc.rhoText));
    EXPECT_DOUBLE_EQ(FieldData[1][kSpacing1], 10);
    EXPECT_DOUBLE_EQ(FieldData[1][kDeltaV], QString::fromUtf8(tc.c3).toDouble());
    EXPECT_DOUBLE_EQ(FieldData[1][kCurrent], QString::fromUtf8(tc.c4).toDouble());
    // Wenner computes without the second spacing, but a point keeps the one
    // it holds (empty when there is none).
    if (*tc.c1 == '\0') EXPECT_TRUE(FieldData[1][kSpacing2].empty());
    else EXPECT_DOUBLE_EQ(FieldData[1][kSpacing2], QString::fromUtf8(tc.c1).toDouble());
  }
}

TEST_F(FieldDataTest, DipoleSpacingsAreRewrittenWhole) {
  SetArray(1);
  Type(1, "60.0", "12.5", "1", "1");
  Type(2, "1000", "300", "1", "1");
  ComputeFieldData();
  EXPECT_EQ(Cell(1, 1), " 60");
  EXPECT_EQ(Cell(1, 2), " 12.5");
  EXPECT_EQ(Cell(2, 1), " 1000");
  EXPECT_EQ(Cell(2, 2), " 300");
  // And they read back to the same K.
  const double k1 = FieldData[1][kKFactor], k2 = FieldData[2][kKFactor];
  ComputeFieldData();
  EXPECT_EQ(FieldData[1][kKFactor].value(), k1);
  EXPECT_EQ(FieldData[2][kKFactor].value(), k2);
}

// A row with readings whose spacing is not above 0, or whose K or
// resistivity is zero or negative, whatever the signs of its values, is
// refused with the whole computation: the rows stay as typed, FieldData,
// PointCount and MaxSpacing as the last computation left them, and the
// message names the first such row.
TEST_F(FieldDataTest, ImpossibleRowsAreRefusedAndKeptAsTyped) {
  struct Row {
    const char *c1, *c2, *c3, *c4;
    const char* rho = "";
  };
  const char* sRule = "(greater than 0, MN/2 smaller than AB/2): nothing was computed.";
  const char* dRule = "(greater than 0, BN greater than 3 × AM): nothing was computed.";
  struct Case {
    const char* name;
    int array;
    int16_t shifted;
    std::vector<Row> rows;
    QString message;
  } cases[] = {
      {"Schlumberger MN/2 beyond AB/2", 0, 0, {{"1", "10", "100", "100"}, {"20", "10", "10", "10"}},
       QStringLiteral("Row 2: the geometric factor K comes out zero or negative (K = -23.56). Check the spacings of "
                      "this row ") + sRule},
      {"Schlumberger AB/2 1 and MN/2 2", 0, 0, {{"2", "1", "10", "10"}},
       QStringLiteral("Row 1: the geometric factor K comes out zero or negative (K = -2.36). Check the spacings of "
                      "this row ") + sRule},
      {"Schlumberger MN/2 equal to AB/2", 0, 0, {{"10", "10", "10", "10"}},
       QStringLiteral("Row 1: the geometric factor K comes out zero or negative (K = 0). Check the spacings of this "
                      "row ") + sRule},
      {"dipole with BN equal to AM, as the old template had", 1, 0, {{"10", "10", "1", "1"}},
       QStringLiteral("Row 1: the geometric factor K comes out zero or negative (K = -31.42). Check the spacings of "
                      "this row ") + dRule},
      // 1/AM = 3/BN: no K at all; with shifting on, the row would also have
      // made a junction with the row before at the same spacing.
      {"dipole without K", 1, 1, {{"60", "10", "1", "1"}, {"30", "10", "2", "1"}, {"90", "15", "1", "1"}},
       QStringLiteral("Row 2: the geometric factor K comes out zero or negative. Check the spacings of this row ") +
           dRule},
      {"readings without MN/2 and without a resistivity", 0, 0, {{"", "10", "100", "100"}},
       QStringLiteral("Row 1: a row with readings needs spacings greater than 0 (MN/2 empty or 0). Check the "
                      "spacings of this row ") + sRule},
      // The resistivity cell is no way round the readings: it would be taken
      // for a typed resistivity while the readings say otherwise.
      {"readings without MN/2, with a resistivity", 0, 0, {{"1", "10", "100", "100"}, {"", "20", "500", ".1", "12.5"}},
       QStringLiteral("Row 2: a row with readings needs spacings greater than 0 (MN/2 empty or 0). Check the "
                      "spacings of this row ") + sRule},
      {"Wenner readings without a", 2, 0, {{"", "", "1", "1"}},
       QStringLiteral("Row 1: a row with readings needs spacings greater than 0 (a empty or 0). Check the spacings "
                      "of this row (a greater than 0): nothing was computed.")},
      // Negative spacings with negative readings: the signs that cancel in
      // K times ΔV / I give a positive resistivity of a negative K.
      {"Schlumberger MN/2 and DeltaV negative", 0, 0, {{"1", "10", "100", "100"}, {"-0.5", "3", "-364", "100"}},
       QStringLiteral("Row 2: a row with readings needs spacings greater than 0 (MN/2 = -.5). Check the spacings of "
                      "this row ") + sRule},
      {"Schlumberger AB/2 and DeltaV negative", 0, 0, {{"0.5", "-3", "-364", "100"}},
       QStringLiteral("Row 1: a row with readings needs spacings greater than 0 (AB/2 = -3). Check the spacings of "
                      "this row ") + sRule},
      {"Schlumberger both spacings negative", 0, 0, {{"-0.5", "-3", "364", "100"}},
       QStringLiteral("Row 1: a row with readings needs spacings greater than 0 (AB/2 = -3). Check the spacings of "
                      "this row ") + sRule},
      {"dipole BN and I negative", 1, 0, {{"-40", "10", "1", "-1"}},
       QStringLiteral("Row 1: a row with readings needs spacings greater than 0 (BN = -40). Check the spacings of "
                      "this row ") + dRule},
      {"Wenner a and DeltaV negative", 2, 0, {{"", "-10", "-1", "1"}},
       QStringLiteral("Row 1: a row with readings needs spacings greater than 0 (a = -10). Check the spacings of "
                      "this row (a greater than 0): nothing was computed.")},
      {"DeltaV and I of opposite signs", 0, 0, {{"1", "10", "100", "100"}, {"1", "20", "-50", "100"}},
       QStringLiteral("Row 2: the apparent resistivity comes out zero or negative (-313.5 ohm.m). Check DeltaV and I "
                      "of this row: nothing was computed.")},
      // A reading of 0 is no end of the data: the rows below hold readings.
      {"a DeltaV of 0 in the middle", 0, 0,
       {{"1", "10", "100", "100"}, {"1", "20", "0", "100"}, {"1", "30", "100", "100"}},
       QStringLiteral("Row 2: the apparent resistivity comes out zero or negative (0 ohm.m). Check DeltaV and I "
                      "of this row: nothing was computed.")},
      {"an I of 0 in the middle", 2, 0, {{"", "10", "100", "100"}, {"", "20", "100", "0"}, {"", "30", "1", "1"}},
       QStringLiteral("Row 2: the apparent resistivity comes out zero or negative (0 ohm.m). Check DeltaV and I "
                      "of this row: nothing was computed.")},
      {"a resistivity below its two decimals", 0, 0, {{"1", "10", ".001", "100"}},
       QStringLiteral("Row 1: the apparent resistivity comes out zero or negative (0 ohm.m). Check DeltaV and I of "
                      "this row: nothing was computed.")},
      // Without a spacing the point would stand at 0 and the ordering would
      // move it above the row typed before it.
      {"a resistivity typed on a row without a spacing", 0, 0, {{"1", "10", "100", "100"}, {"", "", "", "", "12"}},
       QStringLiteral("Row 2: a resistivity without its spacing (AB/2 empty or 0). Type the spacing of this row or "
                      "empty it: nothing was computed.")},
      {"a first spacing of 0 with shifting on", 2, 1, {{"", "0", "", "", "100"}, {"", "10", "", "", "200"}},
       QStringLiteral("Row 1: a resistivity without its spacing (a empty or 0). Type the spacing of this row or "
                      "empty it: nothing was computed.")},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    ResetFieldDataState();
    ResetDataTabState();
    EmptyFieldData();
    SetArray(tc.array);
    ShiftedFlag = tc.shifted;
    LayOutDataGrid();
    // The points of a computation before, which the refusal keeps.
    PointCount = 7;
    MaxSpacing = 77;
    FieldData[1][kSpacing1] = 5.0;
    FieldData[1][kRhoApparent] = 33.0;
    for (size_t i = 0; i < tc.rows.size(); ++i) {
      const Row& row = tc.rows[i];
      Type(static_cast<int>(i + 1), row.c1, row.c2, row.c3, row.c4, row.rho);
    }
    // A K no computation gave for row 2's values: on a row with readings it
    // goes, elsewhere it stays as it was.
    BuildGrid().setTextMatrix(2, 5, QStringLiteral(" 999"));
    const bool row2Readings = !Cell(2, 3).isEmpty() && !Cell(2, 4).isEmpty();
    std::vector<QString> before;
    for (int r = 1; r <= 50; ++r)
      for (int c = 1; c <= 6; ++c) before.push_back(r == 2 && c == 5 && row2Readings ? QString() : Cell(r, c));
    BuildGrid().setRow(3);
    BuildGrid().setCol(4);
    boxes.boxes.clear();
    boxes.answer(MsgAnswer::OK);

    ComputeFieldData();

    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, tc.message);
    EXPECT_EQ(boxes.boxes[0].icon, MsgIcon::Exclamation);
    size_t k = 0;
    for (int r = 1; r <= 50; ++r)
      for (int c = 1; c <= 6; ++c) EXPECT_EQ(Cell(r, c), before[k++]) << r << "," << c;
    EXPECT_EQ(PointCount, 7);
    EXPECT_EQ(MaxSpacing, 77);
    EXPECT_DOUBLE_EQ(FieldData[1][kSpacing1], 5.0);
    EXPECT_DOUBLE_EQ(FieldData[1][kRhoApparent], 33.0);
    EXPECT_TRUE(FieldData[2][kKFactor].empty());
    EXPECT_EQ(BuildGrid().Row(), 3);
    EXPECT_EQ(BuildGrid().Col(), 4);
    EXPECT_TRUE(BuildGrid().Redraw());
    EXPECT_TRUE(FieldDataRefused());
    // The grid stays ahead of FieldData until the user's correction computes.
    EXPECT_TRUE(FieldDataPending());
  }
}

// A refusal names the row as the user sees it, also when an inserted empty
// row above it or the order of the spacings moves it within the computation.
TEST_F(FieldDataTest, ARefusalNamesTheRowAsTyped) {
  Type(1, "1", "30", "100", "100");
  Type(3, "1", "10", "100", "100");
  FieldData[2][kRhoUnshifted] = -1.0;  // row 2 inserted and left empty
  Type(4, "1", "20", "0", "100");
  boxes.answer(MsgAnswer::OK);
  ComputeFieldData();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_TRUE(boxes.boxes[0].text.startsWith("Row 4: ")) << boxes.boxes[0].text.toStdString();
  EXPECT_EQ(Cell(1, 2), "30");
  EXPECT_EQ(Cell(2, 2), "");
  EXPECT_EQ(Cell(4, 3), "0");
  EXPECT_DOUBLE_EQ(FieldData[2][kRhoUnshifted], -1.0) << "the inserted row stays marked";

  // Marine floor at 40: only after ordering does the shifted segment pass
  // the water resistivity (AB/2 20 then 20: a junction that divides the
  // resistivity at 30, 9, by .211).
  boxes.boxes.clear();
  FreshGrid(1);
  Marine_floor.Value = 1;
  Reau.Text = QStringLiteral("40");
  TypeResistivities({30, 10, 20, 20}, {9, 4, 8, 2});
  boxes.answer(MsgAnswer::OK);
  ComputeFieldData();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_TRUE(boxes.boxes[0].text.startsWith("Row 1: the apparent resistivity (")) << boxes.boxes[0].text.toStdString();
  EXPECT_EQ(Cell(1, 2), "30");
  Marine_floor.Value = 0;
}

// A K or resistivity computed from values a row no longer holds never stays
// on it, whether the computation then refuses the row or not: on a row
// computed before (or read from a file), a spacing or reading changed or
// taken away takes the result it gave with it; the rows stay as typed.
TEST_F(FieldDataTest, AResultOfValuesARowNoLongerHoldsNeverStays) {
  const char* rule = ". Check the spacings of this row (greater than 0, MN/2 smaller than AB/2): nothing was computed.";
  const struct {
    const char* name;
    bool fromFile;  // row 2 filled from a file's point rather than computed
    // Row 2 as the user leaves it: MN/2, AB/2, ΔV, I.
    const char *c1, *c2, *c3, *c4;
    QString message;  // the refusal; empty when the computation goes through
    const char *k, *rho;  // row 2's K and resistivity cells afterwards
    int16_t points;
  } cases[] = {
      {"MN/2 set to 0", false, "0", "3", "364", "100",
       "Row 2: a row with readings needs spacings greater than 0 (MN/2 empty or 0)" + QString::fromUtf8(rule), "",
       "", 2},
      {"MN/2 emptied", false, "", "3", "364", "100",
       "Row 2: a row with readings needs spacings greater than 0 (MN/2 empty or 0)" + QString::fromUtf8(rule), "",
       "", 2},
      {"MN/2 set to AB/2", false, "3", "3", "364", "100",
       "Row 2: the geometric factor K comes out zero or negative (K = 0)" + QString::fromUtf8(rule), "", "", 2},
      {"MN/2 set above AB/2", false, "4", "3", "364", "100",
       "Row 2: the geometric factor K comes out zero or negative (K = -2.75)" + QString::fromUtf8(rule), "", "", 2},
      {"MN/2 and DeltaV made negative", false, "-0.5", "3", "-364", "100",
       "Row 2: a row with readings needs spacings greater than 0 (MN/2 = -.5)" + QString::fromUtf8(rule), "", "",
       2},
      // The row is no point any more: it ends the data.
      {"I taken away", false, "0.5", "3", "364", "", "", "", "", 1},
      {"DeltaV and I taken away", false, "0.5", "3", "", "", "", "", "", 1},
      {"a file's point: MN/2 set to 0", true, "0", "3", "364", "100",
       "Row 2: a row with readings needs spacings greater than 0 (MN/2 empty or 0)" + QString::fromUtf8(rule), "",
       "", 2},
      {"a file's point: its readings taken away", true, " .5", " 3", "", "", "", "", "", 1},
      // What is still the row's stays.
      {"DeltaV changed", false, "0.5", "3", "182", "100", "", " 27.49", " 50", 2},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    ResetFieldDataState();
    ResetDataTabState();
    EmptyFieldData();
    LayOutDataGrid();
    if (tc.fromFile) {
      // Two points as a file holds them, its K and resistivities included.
      const double points[2][7] = {{0, 1.5, 62.8, .5, 100, 6.28, 10}, {0, 3, 100, .5, 364, 27.49, 100}};
      PointCount = 2;
      for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 6; ++c) FieldData[r][c] = points[r - 1][c];
      for (int r = 1; r <= 2; ++r) FieldData[r][kRhoUnshifted] = points[r - 1][kRhoApparent];
      FillDataGrid();
    } else {
      Type(1, "0.5", "1.5", "100", "10");
      Type(2, "0.5", "3", "364", "100");
      ComputeFieldData();
    }
    ASSERT_EQ(PointCount, 2);
    ASSERT_EQ(Cell(2, 5), " 27.49");
    ASSERT_EQ(Cell(2, 6), " 100");
    const QString row1K = Cell(1, 5), row1Rho = Cell(1, 6);
    Type(2, tc.c1, tc.c2, tc.c3, tc.c4, "");
    BuildGrid().setTextMatrix(2, 5, QStringLiteral(" 27.49"));
    BuildGrid().setTextMatrix(2, 6, QStringLiteral(" 100"));  // as the row showed them
    boxes.boxes.clear();
    if (!tc.message.isEmpty()) boxes.answer(MsgAnswer::OK);

    ComputeFieldData();

    ASSERT_EQ(boxes.boxes.size(), tc.message.isEmpty() ? 0u : 1u);
    if (!tc.message.isEmpty()) EXPECT_EQ(boxes.boxes[0].text, tc.message);
    EXPECT_EQ(FieldDataRefused(), !tc.message.isEmpty());
    // Row 2 as typed, without a result of values it no longer holds.
    EXPECT_EQ(Cell(2, 1), QString::fromUtf8(tc.c1));
    EXPECT_EQ(Cell(2, 2), QString::fromUtf8(tc.c2));
    EXPECT_EQ(Cell(2, 3), QString::fromUtf8(tc.c3));
    EXPECT_EQ(Cell(2, 4), QString::fromUtf8(tc.c4));
    EXPECT_EQ(Cell(2, 5), QString::fromUtf8(tc.k));
    EXPECT_EQ(Cell(2, 6), QString::fromUtf8(tc.rho));
    // Row 1 is untouched, and is still its own point.
    EXPECT_EQ(Cell(1, 5), row1K);
    EXPECT_EQ(Cell(1, 6), row1Rho);
    EXPECT_EQ(PointCount, tc.points);
    if (tc.message.isEmpty() && tc.points == 1) {
      // Nothing of the result taken away is a point, nor waits to become one.
      EXPECT_EQ(FieldData[2][kRhoApparent].value(), 0.0);
      EXPECT_EQ(FieldData[2][kKFactor].value(), 0.0);
      EXPECT_TRUE(FieldData[2][kRhoUnshifted].empty());
    }
    if (!tc.message.isEmpty()) {
      // A refusal keeps the points from before, which no save writes while
      // it lasts; corrected, the row is computed from what it holds.
      EXPECT_DOUBLE_EQ(FieldData[2][kKFactor], 27.49);
      Type(2, "1", "3", "364", "100");
      boxes.boxes.clear();
      ComputeFieldData();
      EXPECT_TRUE(boxes.boxes.empty());
      EXPECT_EQ(Cell(2, 5), " 12.57");
    }
  }
}

// The refusals speak the user's language, each naming its row.
TEST_F(FieldDataTest, RefusalsInFrenchAndSpanish) {
  struct Row {
    const char *c1, *c2, *c3, *c4, *rho;
  };
  const struct {
    const char* name;
    std::vector<Row> rows;
    const char* water;  // the marine floor box ticked with this water resistivity
    const char *french, *spanish;
  } cases[] = {
      {"K",
       {{"1", "10", "100", "100", ""}, {"20", "10", "10", "10", ""}},
       nullptr,
       "Ligne 2 : le facteur géométrique K est nul ou négatif (K = -23.56). Vérifiez les espacements de cette ligne "
       "(supérieurs à 0, MN/2 inférieur à AB/2) : rien n'a été calculé.",
       "Línea 2: el factor geométrico K es nulo o negativo (K = -23.56). Controle los espaciados de esta línea "
       "(mayores que 0, MN/2 menor que AB/2): no se ha calculado nada."},
      {"resistivity",
       {{"1", "10", "100", "100", ""}, {"1", "20", "-50", "100", ""}},
       nullptr,
       "Ligne 2 : la résistivité apparente est nulle ou négative (-313.5 ohm.m). Vérifiez DeltaV et I de cette "
       "ligne : rien n'a été calculé.",
       "Línea 2: la resistividad aparente es nula o negativa (-313.5 ohm.m). Controle DeltaV e I de esta línea: no "
       "se ha calculado nada."},
      {"spacing",
       {{"1", "10", "100", "100", ""}, {"", "", "", "", "12"}},
       nullptr,
       "Ligne 2 : une résistivité sans espacement (AB/2 vide ou nul). Tapez l'espacement de cette ligne ou videz-la "
       ": rien n'a été calculé.",
       "Línea 2: una resistividad sin espaciado (AB/2 vacío o nulo). Escriba el espaciado de esta línea o vacíela: "
       "no se ha calculado nada."},
      {"marine floor",
       {{"", "10", "", "", "5"}, {"", "20", "", "", "55"}},
       "40",
       "Ligne 2 : la résistivité apparente ( 55 ohm.m) n'est pas inférieure à celle de l'eau ( 40 ohm.m). La "
       "correction de fond marin donnerait une résistivité nulle ou négative : rien n'a été calculé.",
       "Línea 2: la resistividad aparente ( 55 ohm.m) no es inferior a la del agua ( 40 ohm.m). La corrección de "
       "fondo marino daría una resistividad nula o negativa: no se ha calculado nada."},
  };
  for (const auto& tc : cases)
    for (const bool french : {true, false}) {
      SCOPED_TRACE(std::string(tc.name) + (french ? " in French" : " in Spanish"));
      ResetFieldDataState();
      ResetDataTabState();
      EmptyFieldData();
      LayOutDataGrid();
      IsFrench = french ? kTrue : kFalse;
      IsSpanish = french ? kFalse : kTrue;
      Marine_floor.Value = tc.water ? 1 : 0;
      Reau.Text = QString::fromUtf8(tc.water ? tc.water : "");
      for (size_t i = 0; i < tc.rows.size(); ++i) {
        const Row& r = tc.rows[i];
        Type(static_cast<int>(i + 1), r.c1, r.c2, r.c3, r.c4, r.rho);
      }
      boxes.boxes.clear();
      boxes.answer(MsgAnswer::OK);
      ComputeFieldData();
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(boxes.boxes[0].text.toStdString(), french ? tc.french : tc.spanish);
    }
  IsFrench = IsSpanish = kFalse;
}

TEST_F(FieldDataTest, RowsThatAreNoImpossiblePointsAreComputedWithoutAWord) {
  // A point of a file without readings: its own resistivity.
  Type(1, "", "10", "", "", " 12.5");
  FieldData[1][kRhoUnshifted] = 12.5;
  Type(2, "1", "20", "100", "100");
  // The data end at the empty row 3: row 4 is not read, whatever it holds.
  Type(4, "20", "10", "10", "10");
  ComputeFieldData();
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_FALSE(FieldDataRefused());
  EXPECT_EQ(PointCount, 2);
  EXPECT_DOUBLE_EQ(FieldData[1][kRhoApparent], 12.5);
  EXPECT_DOUBLE_EQ(FieldData[2][kRhoApparent], 627);
  EXPECT_EQ(Cell(4, 1), "20");
  EXPECT_EQ(Cell(4, 5), "");
  // Corrected, the refused row computes and the refusal is over.
  Type(2, "20", "10", "10", "10");
  boxes.answer(MsgAnswer::OK);
  ComputeFieldData();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_TRUE(FieldDataRefused());
  Type(2, "1", "20", "100", "100");
  ComputeFieldData();
  EXPECT_EQ(boxes.boxes.size(), 1u);
  EXPECT_FALSE(FieldDataRefused());
  EXPECT_FALSE(FieldDataPending());
}

TEST_F(FieldDataTest, ResistivityIsRoundedByMagnitude) {
  TypeResistivities({10, 20, 30, 40}, {123.4, 12.34, 1.234, 0.0567});
  Type(5, "1", "50", "3.144", "100");  // K 3925: 123.402 from the readings
  ComputeFieldData();
  const double stored[] = {123, 12.3, 1.23, 0.06, 123};
  const char* shown[] = {" 123", " 12.3", " 1.23", " .06", " 123"};
  for (int r = 1; r <= 5; ++r) {
    EXPECT_DOUBLE_EQ(FieldData[r][kRhoApparent], stored[r - 1]) << r;
    EXPECT_EQ(Cell(r, 6), shown[r - 1]) << r;
  }
}

TEST_F(FieldDataTest, FirstRowWithoutValuesEndsTheData) {
  Type(1, "1", "10", "100", "100");
  Type(2, "1", "20", "100", "100");
  Type(3, "1", "30");  // a spacing, but no readings and no resistivity
  Type(4, "1", "40", "100", "100");
  FieldData[4][kSpacing1] = 999.0;
  MaxSpacing = 77;
  ComputeFieldData();
  EXPECT_EQ(PointCount, 2);
  EXPECT_EQ(MaxSpacing, 20);
  EXPECT_DOUBLE_EQ(FieldData[3][kSpacing1], 30);  // the empty row's zeros are stored
  EXPECT_EQ(FieldData[3][kRhoApparent].value(), 0.0);
  // Rows below it are neither read nor changed.
  EXPECT_DOUBLE_EQ(FieldData[4][kSpacing1], 999.0);
  EXPECT_EQ(Cell(4, 5), "");
  EXPECT_EQ(Cell(4, 6), "");
}

TEST_F(FieldDataTest, EmptyGridHasNoPoints) {
  PointCount = 12;
  MaxSpacing = 500;
  ComputeFieldData();
  EXPECT_EQ(PointCount, 0);
  EXPECT_EQ(MaxSpacing, 0);
}

TEST_F(FieldDataTest, FiftyRowsOfDataAndTheLargestSpacing) {
  for (int r = 1; r <= 50; ++r) Type(r, "1", QByteArray::number(10 + r).constData(), "10", "10");
  Type(49, "1", "250.4", "10", "10");
  Type(50, "1", "40000", "10", "10");  // beyond the 16-bit range: leaves it
  ComputeFieldData();
  EXPECT_EQ(PointCount, 50);
  EXPECT_EQ(MaxSpacing, 250);
}

TEST_F(FieldDataTest, ShiftingJoinsSegments) {
  struct Case {
    const char* name;
    int16_t shifted;
    std::vector<double> spacings, rhos, expected;
  } cases[] = {
      {"junction at row 3", 1, {10, 20, 20, 30}, {100, 200, 50, 60}, {100, 200, 200, 240}},
      {"shifting off", 0, {10, 20, 20, 30}, {100, 200, 50, 60}, {100, 200, 50, 60}},
      {"repeat in rows 1 and 2 is a plain junction", 1, {10, 10, 20}, {100, 50, 60}, {100, 100, 120}},
      {"two-point segment between junctions",
       1,
       {10, 20, 20, 30, 30, 40},
       {100, 200, 50, 60, 20, 30},
       {100, 200, 173, 60, 69.3, 104}},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    FreshGrid(tc.shifted);
    TypeResistivities(tc.spacings, tc.rhos);
    // Every run starts again from the unshifted values: a second one agrees.
    for (int run = 0; run < 2; ++run) {
      ComputeFieldData();
      ASSERT_EQ(PointCount, static_cast<int>(tc.expected.size()));
      for (size_t i = 0; i < tc.expected.size(); ++i)
        EXPECT_DOUBLE_EQ(FieldData[i + 1][kRhoApparent], tc.expected[i]) << "run " << run << " row " << i + 1;
    }
  }
}

// The shifting flag may stay set from a Schlumberger file opened before;
// the Wenner and dipole computations never shift, their readings or their
// typed resistivities alike.
TEST_F(FieldDataTest, ShiftingOnlyUnderSchlumberger) {
  struct Case {
    const char* name;
    int array;
    bool readings;
    std::vector<double> expected;
  } cases[] = {
      {"Schlumberger", 0, false, {100, 200, 200, 240}},
      {"Wenner", 2, false, {100, 200, 50, 60}},
      {"dipole", 1, false, {100, 200, 50, 60}},
      // a 5, 10, 10, 20: K 31.42, 62.83, 62.83, 126 with ΔV/I .1, .1, .2, .1
      {"Wenner readings", 2, true, {3.14, 6.28, 12.6, 12.6}},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    SetArray(tc.array);
    FreshGrid(1);
    if (tc.readings) {
      Type(1, "", "5", "10", "100");
      Type(2, "", "10", "10", "100");
      Type(3, "", "10", "20", "100");
      Type(4, "", "20", "10", "100");
    } else {
      TypeResistivities({10, 20, 20, 30}, {100, 200, 50, 60});
    }
    ComputeFieldData();
    EXPECT_TRUE(boxes.boxes.empty());
    ASSERT_EQ(PointCount, 4);
    for (int r = 1; r <= 4; ++r) EXPECT_DOUBLE_EQ(FieldData[r][kRhoApparent], tc.expected[r - 1]) << r;
  }
  SetArray(0);
}

TEST_F(FieldDataTest, RowsOutOfOrderAreExchanged) {
  Type(1, "1", "20", "10", "100");  // K 627, rho 62.7
  Type(2, "1", "10", "50", "100");  // K 156, rho 78
  FieldData[1][kRhoUnshifted] = 5.0;
  FieldData[2][kRhoUnshifted] = 6.0;
  ComputeFieldData();
  EXPECT_EQ(PointCount, 2);
  EXPECT_DOUBLE_EQ(FieldData[1][kSpacing1], 10);
  EXPECT_DOUBLE_EQ(FieldData[1][kRhoApparent], 78);
  EXPECT_DOUBLE_EQ(FieldData[1][kDeltaV], 50);
  EXPECT_DOUBLE_EQ(FieldData[1][kRhoUnshifted], 6.0);  // column 7 moves with its point
  EXPECT_DOUBLE_EQ(FieldData[2][kSpacing1], 20);
  EXPECT_DOUBLE_EQ(FieldData[2][kRhoApparent], 62.7);
  // Each row moves with the texts the user typed; K and the resistivity are
  // the computation's.
  const char* row1[] = {"1", "10", "50", "100", " 156", " 78"};
  const char* row2[] = {"1", "20", "10", "100", " 627", " 62.7"};
  for (int c = 1; c <= 6; ++c) {
    EXPECT_EQ(Cell(1, c), row1[c - 1]) << c;
    EXPECT_EQ(Cell(2, c), row2[c - 1]) << c;
  }
}

// One computation puts every point in order of its first spacing, whatever
// the order typed; rows of equal spacings keep their order.
TEST_F(FieldDataTest, OneComputationOrdersEveryPoint) {
  struct Case {
    const char* name;
    int16_t shifted;
    std::vector<double> spacings, rhos;
    std::vector<double> orderedSpacings, orderedRhos;
  } cases[] = {
      {"decreasing", 0, {50, 20, 10, 5, 2, 1}, {6, 5, 4, 3, 2, 1}, {1, 2, 5, 10, 20, 50}, {1, 2, 3, 4, 5, 6}},
      {"mixed", 0, {10, 1, 30, 3, 20}, {4, 1, 5, 2, 3}, {1, 3, 10, 20, 30}, {1, 2, 4, 3, 5}},
      {"equal spacings keep their order", 0, {20, 10, 20, 5}, {7, 8, 9, 10}, {5, 10, 20, 20}, {10, 8, 7, 9}},
      // Typed in the order of the spacings, the junction at 20 joins as ever.
      {"a shifting junction typed last first", 1, {30, 20, 20, 10}, {60, 200, 50, 100}, {10, 20, 20, 30},
       {100, 200, 200, 240}},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    FreshGrid(tc.shifted);
    TypeResistivities(tc.spacings, tc.rhos);
    ComputeFieldData();
    EXPECT_TRUE(boxes.boxes.empty());
    ASSERT_EQ(PointCount, static_cast<int>(tc.orderedSpacings.size()));
    for (size_t i = 0; i < tc.orderedSpacings.size(); ++i) {
      const int r = static_cast<int>(i + 1);
      EXPECT_DOUBLE_EQ(FieldData[r][kSpacing1], tc.orderedSpacings[i]) << r;
      EXPECT_DOUBLE_EQ(FieldData[r][kRhoApparent], tc.orderedRhos[i]) << r;
      EXPECT_EQ(vb::Val(Cell(r, 2)), tc.orderedSpacings[i]) << r;
    }
    // A second computation finds them in order and changes nothing.
    std::vector<double> first;
    for (int r = 1; r <= PointCount; ++r) first.push_back(FieldData[r][kRhoApparent].value());
    ComputeFieldData();
    for (int r = 1; r <= PointCount; ++r) EXPECT_DOUBLE_EQ(FieldData[r][kRhoApparent], first[r - 1]) << r;
  }
}

// A shifted sounding's segments are the same whichever order its rows were
// typed in: at one AB/2 the smaller MN/2 closes its segment and the larger
// opens the next. Here MN/2 0.5 at AB/2 1 to 5 reads 100 ohm.m, MN/2 2 at AB/2
// 5 to 20 reads 110 (each I is the row's K, each ΔV its resistivity), so the
// second segment is shifted down to 100; taken the other way round at the
// junction, it came out 121 at AB/2 10 and 20.
TEST_F(FieldDataTest, AShiftedJunctionIsTheSameWhateverTheOrderTyped) {
  struct Row {
    const char *mn, *ab, *dv, *i;
  };
  const Row rows[] = {{"0.5", "1", "100", "2.36"},  {"0.5", "2", "100", "11.78"}, {"0.5", "3", "100", "27.49"},
                      {"0.5", "5", "100", "77.75"}, {"2", "5", "110", "16.49"},   {"2", "10", "110", "75.4"},
                      {"2", "20", "110", "311"}};
  const struct {
    const char* name;
    std::vector<int> typed;  // the rows above in the order typed
  } orders[] = {{"increasing", {0, 1, 2, 3, 4, 5, 6}},
                {"decreasing, as a field sheet lists them", {6, 5, 4, 3, 2, 1, 0}},
                {"at random", {4, 0, 6, 3, 1, 5, 2}},
                {"the junction's rows the other way round", {0, 1, 2, 4, 3, 5, 6}}};
  std::vector<QString> increasing;
  for (const auto& order : orders) {
    SCOPED_TRACE(order.name);
    FreshGrid(1);
    for (size_t k = 0; k < order.typed.size(); ++k) {
      const Row& row = rows[order.typed[k]];
      Type(static_cast<int>(k + 1), row.mn, row.ab, row.dv, row.i);
    }
    ComputeFieldData();
    ASSERT_TRUE(boxes.boxes.empty());
    ASSERT_EQ(PointCount, 7);
    for (int r = 1; r <= 7; ++r) {
      EXPECT_DOUBLE_EQ(FieldData[r][kSpacing1], vb::Val(QString::fromUtf8(rows[r - 1].ab))) << r;
      EXPECT_DOUBLE_EQ(FieldData[r][kSpacing2], vb::Val(QString::fromUtf8(rows[r - 1].mn))) << r;
      EXPECT_DOUBLE_EQ(FieldData[r][kRhoApparent], 100) << r;
    }
    std::vector<QString> grid;
    for (int r = 1; r <= 7; ++r)
      for (int c = 1; c <= 6; ++c) grid.push_back(Cell(r, c));
    if (increasing.empty()) increasing = grid;
    EXPECT_EQ(grid, increasing);
  }
}

// Without shifting too, equal first spacings stand in the order of their
// second spacing (MN/2 or BN), then as typed; Wenner has no second spacing.
TEST_F(FieldDataTest, EqualSpacingsStandInTheOrderOfTheSecondSpacing) {
  const struct {
    const char* name;
    int array;
    std::vector<std::vector<const char*>> typed;  // MN/2 or BN, AB/2 or AM or a, typed resistivity
    std::vector<double> rhos;                     // in the order computed
  } cases[] = {
      {"Schlumberger", 0, {{"2", "5", "4"}, {"1", "10", "5"}, {"0.5", "5", "3"}, {"1", "5", "6"}, {"1", "5", "7"}},
       {3, 6, 7, 4, 5}},
      {"dipole", 1, {{"40", "10", "3"}, {"35", "10", "2"}, {"20", "5", "1"}}, {1, 2, 3}},
      {"Wenner keeps the order typed", 2, {{"", "10", "3"}, {"", "10", "2"}, {"", "5", "1"}}, {1, 3, 2}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    SetArray(tc.array);
    FreshGrid(0);
    for (size_t k = 0; k < tc.typed.size(); ++k)
      Type(static_cast<int>(k + 1), tc.typed[k][0], tc.typed[k][1], "", "", tc.typed[k][2]);
    ComputeFieldData();
    ASSERT_TRUE(boxes.boxes.empty());
    ASSERT_EQ(PointCount, static_cast<int>(tc.rhos.size()));
    for (size_t k = 0; k < tc.rhos.size(); ++k)
      EXPECT_DOUBLE_EQ(FieldData[k + 1][kRhoApparent], tc.rhos[k]) << k + 1;
  }
  SetArray(0);
}

TEST_F(FieldDataTest, MarineFloorCorrection) {
  struct Case {
    const char* water;
    double typed, expected;
  } cases[] = {
      {"10", 5, 10},     // 5·10/(10 − 5)
      {"10", 2, 2.5},
      {"0,2", .1, .2},    // .1·.2/(.2 − .1), the decimal comma read as the point
      {"500,9", 300, 748},  // 300·500.9/200.9 = 747.98; its leading "500" would give 750
      {" 1.5 ", .5, .75},
  };
  Marine_floor.Value = 1;
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.water);
    EmptyFieldData();
    Reau.Text = QString::fromUtf8(tc.water);
    TypeResistivities({10}, {tc.typed});
    ComputeFieldData();
    EXPECT_DOUBLE_EQ(FieldData[1][kRhoApparent], tc.expected);
  }
}

TEST_F(FieldDataTest, MarineFloorRefusesAnEmptyOrZeroWaterResistivity) {
  Marine_floor.Value = 1;
  // A text that is not a number whole is no water resistivity: "1 ohm" is
  // not read as 1, nor "abc" as 0 without a word, and the message does not
  // call such a text empty or zero.
  for (const char* water : {"", "0", "-3", "abc", "1 ohm", "0,0"}) {
    SCOPED_TRACE(water);
    EmptyFieldData();
    Reau.Text = QString::fromUtf8(water);
    boxes.answer(MsgAnswer::OK);
    TypeResistivities({10, 20}, {50, 80});
    ComputeFieldData();
    ASSERT_FALSE(boxes.boxes.empty());
    EXPECT_EQ(boxes.boxes.back().text,
              "The water resistivity is not a number greater than 0: the marine floor correction is not applied.");
    EXPECT_EQ(boxes.boxes.back().icon, MsgIcon::Exclamation);
    // The points are kept, uncorrected, instead of all becoming 0.
    EXPECT_EQ(PointCount, 2);
    EXPECT_DOUBLE_EQ(FieldData[2][kRhoApparent], 80);
  }
}

TEST_F(FieldDataTest, MarineFloorRefusesResistivitiesAtOrAboveTheWater) {
  // rho·W/(W − rho): infinite at W, negative above. The computation is
  // refused whole and names the first such row.
  Marine_floor.Value = 1;
  Reau.Text = QStringLiteral("40");
  for (double third : {40.0, 55.0}) {
    SCOPED_TRACE(third);
    EmptyFieldData();
    PointCount = 9;
    MaxSpacing = 77;
    TypeResistivities({10, 20, 30, 40}, {5, 20, third, 10});
    boxes.answer(MsgAnswer::OK);
    ComputeFieldData();
    ASSERT_FALSE(boxes.boxes.empty());
    EXPECT_TRUE(boxes.boxes.back().text.startsWith("Row 3: the apparent resistivity (")) << boxes.boxes.back().text.toStdString();
    EXPECT_TRUE(boxes.boxes.back().text.endsWith("nothing was computed."));
    EXPECT_EQ(PointCount, 9);
    EXPECT_EQ(MaxSpacing, 77);
    EXPECT_TRUE(FieldData[1][kRhoApparent].empty());
    EXPECT_EQ(Cell(1, 6), "5");
    EXPECT_EQ(Cell(1, 5), "");
  }
}

TEST_F(FieldDataTest, TypedResistivityAndTheUnshiftedValue) {
  // Loaded from a file: the unshifted value wins over the shown one.
  Type(1, "", "10", "", "", " 200");
  FieldData[1][kRhoUnshifted] = 50.0;
  // A row just inserted (marked -1) and given a spacing but nothing to
  // compute is no point: it is taken out, and the data go on below it.
  Type(2, "", "20");
  FieldData[2][kRhoUnshifted] = -1.0;
  // A typed resistivity is taken while the point has no unshifted value.
  Type(3, "", "30", "", "", "75");
  ComputeFieldData();
  EXPECT_EQ(PointCount, 2);
  EXPECT_DOUBLE_EQ(FieldData[1][kRhoApparent], 50);
  EXPECT_DOUBLE_EQ(FieldData[2][kSpacing1], 30);
  EXPECT_DOUBLE_EQ(FieldData[2][kRhoApparent], 75);
  EXPECT_DOUBLE_EQ(FieldData[2][kRhoUnshifted], 75);
  EXPECT_EQ(Cell(2, 2), "30");
  EXPECT_EQ(Cell(3, 2), "");
}

TEST_F(FieldDataTest, KShownInSixCharactersButNeverLosingIntegerDigits) {
  struct Case {
    vb::Cell k;
    const char* text;
  } cases[] = {
      {62.8317, " 62.83"}, {1234.567, " 1234."}, {15706.0, " 15706"}, {123456.0, " 123456"},
      {-123456.0, "-123456"}, {1e20, " 1E+20"},  {vb::Cell(), ""},   {1.29999995f, " 1.3"},
  };
  for (const auto& tc : cases) EXPECT_EQ(KFactorText(tc.k), QString::fromUtf8(tc.text)) << tc.text;

  Type(1, "0.1", "200", "1", "1");
  ComputeFieldData();
  EXPECT_DOUBLE_EQ(FieldData[1][kKFactor], 628320);
  EXPECT_EQ(Cell(1, 5), " 628320");
}

TEST_F(FieldDataTest, SelectionAndRedrawAreRestored) {
  Type(1, "1", "10", "100", "100");
  GridModel& g = BuildGrid();
  g.setRow(7);
  g.setCol(3);
  ComputeFieldData();
  EXPECT_EQ(g.Row(), 7);
  EXPECT_EQ(g.Col(), 3);
  EXPECT_TRUE(g.Redraw());
}

TEST_F(FieldDataTest, TheComputingControls) {
  int focus = 0;
  int tab = 0;
  DataTabUi().focusGrid = [&] { ++focus; };
  DataTabUi().shownTab = [&] { return tab; };
  Type(1, "1", "10", "100", "100");

  FreshCellFlag = 0;
  Computation_Click();
  EXPECT_EQ(FreshCellFlag, 1);
  EXPECT_DOUBLE_EQ(FieldData[1][kKFactor], 156);
  EXPECT_FALSE(Bilog().Ops().empty());
  EXPECT_EQ(focus, 1);

  Check10.Value = 1;
  Check10_Click();
  EXPECT_EQ(HalfArrayFactor, 2);
  EXPECT_DOUBLE_EQ(FieldData[1][kKFactor], 311);
  EXPECT_EQ(focus, 1);  // the grid takes the focus only on the data tab

  tab = 1;
  TypeResistivities({10, 20, 20}, {100, 200, 50});
  lissbox.Value = 1;
  lissbox_Click();
  EXPECT_EQ(ShiftedFlag, 1);
  EXPECT_DOUBLE_EQ(FieldData[3][kRhoApparent], 200);
  EXPECT_EQ(focus, 2);
}

TEST_F(FieldDataTest, PendingEditsAreComputedBeforeTheLayout) {
  // Typed, not computed: the next layout computes them.
  Type(1, "1", "10", "100", "100");
  BuildGrid().setRow(1);
  BuildGrid().setCol(3);
  FreshCellFlag = 0;
  int16_t key = '0';
  BuildGrid_KeyDown(key, 0);  // ΔV 1000
  EXPECT_TRUE(FieldDataPending());
  Load_build();
  EXPECT_EQ(PointCount, 1);
  EXPECT_DOUBLE_EQ(FieldData[1][kDeltaV], 1000);
  EXPECT_DOUBLE_EQ(FieldData[1][kRhoApparent], 1560);
  EXPECT_FALSE(FieldDataPending());
}

TEST_F(FieldDataTest, RowsTypedBeyondAGapSurviveTheLayout) {
  Type(1, "1", "10", "100", "100");
  Type(3, "1", "30", "100", "100");  // after an empty row 2
  MarkGridEdited();
  Load_build();
  EXPECT_EQ(PointCount, 1);
  EXPECT_EQ(Cell(3, 2), "30");
  EXPECT_EQ(Cell(3, 3), "100");
  // Computed and laid out once more, the rows below the data stay: only the
  // user removes them, or a save of the rows before the empty one.
  Load_build();
  EXPECT_EQ(PointCount, 1);
  EXPECT_EQ(Cell(3, 2), "30");
  EXPECT_EQ(Cell(3, 3), "100");
}

TEST_F(FieldDataTest, AFilledGridIsNotComputedAgain) {
  // A point as read from a file, with an unrounded K: the layout keeps it.
  PointCount = 1;
  FieldData[1][kSpacing1] = 10.0f;
  FieldData[1][kSpacing2] = 1.0f;
  FieldData[1][kDeltaV] = 100.0f;
  FieldData[1][kCurrent] = 100.0f;
  FieldData[1][kKFactor] = 155.5f;
  FieldData[1][kRhoApparent] = 150.0f;
  FillDataGrid();
  Load_build();
  EXPECT_FLOAT_EQ(static_cast<float>(FieldData[1][kKFactor].value()), 155.5f);
  EXPECT_EQ(FieldData[1][kRhoApparent].kind(), vb::Cell::Kind::Single);
}

TEST_F(FieldDataTest, EditsOfASoundingReplacedSinceAreNotComputed) {
  Type(1, "1", "10", "100", "100");
  MarkGridEdited();
  // Another sounding arrives without going through the grid.
  EmptyFieldData();
  PointCount = 1;
  FieldData[1][kSpacing1] = 3.0;
  FieldData[1][kRhoApparent] = 42.0;
  EXPECT_FALSE(ComputePendingFieldData());
  EXPECT_DOUBLE_EQ(FieldData[1][kRhoApparent], 42.0);
  EXPECT_FALSE(FieldDataPending());
}

}  // namespace
}  // namespace tellumo
