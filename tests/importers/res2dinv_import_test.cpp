#include "importers/res2dinv_import.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "mainwindow/program_state.h"
#include "platform/language.h"
#include "platform/message_service.h"
#include "platform/vb.h"
#include "sounding/sounding_record.h"
#include "support/fixtures.h"

namespace tellumo {
namespace {

TEST(Res2dinvImport, HeaderRefusalsAndReadingErrors) {
  struct Case {
    const char* bytes;
    const char* message;
    bool readingError;
  } cases[] = {
      {"T\n5\n2\n3\n0\n0\n", "Only for Wenner spread", false},
      // Wenner beta and gamma: readings the Wenner alpha curve does not model.
      {"T\n5\n4\n3\n0\n0\n0 5 10\n5 5 12\n0 5 10\n", "Only for Wenner spread", false},
      {"T\n5\n5\n3\n0\n0\n0 5 10\n5 5 12\n0 5 10\n", "Only for Wenner spread", false},
      {"T\n5\n1\n5001\n0\n0\n", "Max. 5000 mesures", false},
      {"T\n5\n1\n5000\n0\n1\n", "Not for IP surveys", false},
      // A reading error names its line and item after the reading error's
      // own text; nothing of the data set is converted.
      {"", "Error during reading\nThe file ends after line 1, before its readings.\nNothing was converted.", true},
      {"T\n5\n1\n3\n0\n0\n0 5 10\n5 5 12\n",
       "Error during reading\nThe file ends after line 8, with 2 of the 3 readings it states.\nNothing was converted.",
       true},
      {"T\n5\n1\n2\n0\n0\n0 5 abc\n5 5 12\n",
       "Error during reading\nLine 7: \"abc\" is not a number.\nNothing was converted.", true},
      {"T\n5\n1\n2\n0\n0\n0 5\n10 5 5 12\n",
       "Error during reading\nLine 7: 2 item(s) where 3 are expected.\nNothing was converted.", true},
      {"T\n5\n1\n2\n0\n0\n0,5,,10\n5 5 12\n",
       "Error during reading\nLine 7: 4 item(s) where 3 are expected.\nNothing was converted.", true},
      {"T\n5\n1\n2\n0\n0\n0,,10\n5 5 12\n",
       "Error during reading\nLine 7: item 2 (a) is empty where a number is needed.\nNothing was converted.", true},
      {"T\nfive\n1\n", "Error during reading\nLine 2: \"five\" is not a number.\nNothing was converted.", true},
  };
  for (const Case& c : cases) {
    const Res2dinvRead r = ReadRes2dinvBytes(QByteArray(c.bytes));
    EXPECT_EQ(r.message, QString(c.message).replace(QLatin1Char('\n'), LineBreak)) << c.bytes;
    EXPECT_EQ(r.readingError, c.readingError) << c.bytes;
    if (r.readingError) EXPECT_TRUE(r.data.rows.empty()) << c.bytes;
  }
}

TEST(Res2dinvImport, TheTitleIsReadWholeAndRowsStandAtTheirCentres) {
  const Res2dinvRead r = ReadRes2dinvBytes(test::Fixture("import_res2dinv_three_levels.dat"));
  ASSERT_TRUE(r.ok()) << r.message.toStdString();
  EXPECT_EQ(r.data.title, QString("Line 7, north part"));
  EXPECT_FLOAT_EQ(r.data.unitSpacing, 5.0F);
  ASSERT_EQ(r.data.rows.size(), 7U);  // nothing after row N is read
  EXPECT_DOUBLE_EQ(r.data.rows[0][0], 0.0);
  EXPECT_DOUBLE_EQ(r.data.rows[5][0], 46.0);
  EXPECT_DOUBLE_EQ(r.data.rows[6][2], 70.0);
}

TEST(Res2dinvImport, BlanksAndCommasSeparateRowsAlike) {
  const Res2dinvRead blanks = ReadRes2dinvBytes("T\n5 1 2 0 0\n0 5 10\n5   5 12\n");
  const Res2dinvRead commas = ReadRes2dinvBytes("T\n5,1,2,0,0\n0,5,10\n5,5,12\n");
  ASSERT_TRUE(blanks.ok());
  ASSERT_TRUE(commas.ok());
  EXPECT_EQ(blanks.data.rows, commas.data.rows);
}

TEST(Res2dinvImport, LevelsAreRunsOfOneSpacingAndTheLastRowIsNoPartOfTheExtent) {
  Res2dinvData d;
  d.unitSpacing = 1.0F;
  d.rows = {{0, 5, 1}, {10, 5, 1}, {4, 10, 1}, {3, 5, 1}, {900, 5, 1}};
  Res2dinvExtent e;
  ASSERT_TRUE(MeasureRes2dinv(d, e));
  EXPECT_EQ(e.levelCounts, (std::vector<int>{2, 1, 2}));
  EXPECT_DOUBLE_EQ(e.xmin, 0.0);
  EXPECT_DOUBLE_EQ(e.xmax, 10.0);
  EXPECT_EQ(e.k0, 1);
}

TEST(Res2dinvImport, AnExtentWithoutRangeOrFiftyOneLevelsIsAnError) {
  Res2dinvExtent e;
  Res2dinvData two;
  two.rows = {{0, 5, 1}, {10, 5, 1}};
  EXPECT_FALSE(MeasureRes2dinv(two, e));
  Res2dinvData still;
  still.rows = {{3, 5, 1}, {3, 6, 1}, {3, 7, 1}, {9, 8, 1}};
  EXPECT_FALSE(MeasureRes2dinv(still, e));
  Res2dinvData wide;  // the coordinates along it would overflow
  wide.rows = {{-1e304, 5, 1}, {1e304, 5, 1}, {0, 5, 1}};
  EXPECT_FALSE(MeasureRes2dinv(wide, e));
  Res2dinvData levels;
  for (int i = 0; i < 51; ++i) levels.rows.push_back({double(i), double(i + 1), 1.0});
  EXPECT_FALSE(MeasureRes2dinv(levels, e));
  levels.rows.pop_back();
  EXPECT_TRUE(MeasureRes2dinv(levels, e));
}

TEST(Res2dinvImport, WindowsAveragePerLevelWithBoundsIncluded) {
  const Res2dinvRead r = ReadRes2dinvBytes(test::Fixture("import_res2dinv_three_levels.dat"));
  Res2dinvExtent e;
  ASSERT_TRUE(MeasureRes2dinv(r.data, e));
  EXPECT_DOUBLE_EQ(e.range(), 100.0);
  EXPECT_EQ(e.k0, 1);
  struct Point {
    double a, rho;
  };
  struct Case {
    int s;
    std::vector<Point> points;
    const char* y;
  } cases[] = {
      // Level 1 windows are 25 m wide; level 2 is trimmed to 17.5 m from
      // xmin + 15, level 3 to 10 m from xmin + 30. The centre at 25 lies on
      // the boundary and counts in soundings 1 and 2. The positions count
      // from the first electrode, 7.5 m before xmin.
      {1, {{5, 15}, {10, 40}}, " 20"},
      {2, {{5, 20}, {10, 50}, {15, 60}}, " 45"},
      {3, {}, " 70"},
      {4, {{5, 30}}, " 95"},
  };
  for (const Case& c : cases) {
    const ImportedSounding s = ExtractSounding(r.data, e, c.s, 4, 0.0F, 12.5F).sounding;
    ASSERT_EQ(s.points.size(), c.points.size()) << c.s;
    for (size_t i = 0; i < c.points.size(); ++i) {
      EXPECT_DOUBLE_EQ(s.points[i][0].value(), c.points[i].a) << c.s;
      EXPECT_DOUBLE_EQ(s.points[i][1].value(), c.points[i].rho) << c.s;
      EXPECT_TRUE(s.points[i][2].empty());
    }
    EXPECT_EQ(s.x, QString(" 0"));
    EXPECT_EQ(s.y, QString(c.y));
    EXPECT_EQ(s.z, QString("12.5"));
    EXPECT_EQ(s.azimuth, QString("0"));
    EXPECT_EQ(s.title, QString("Line 7, north part"));
    EXPECT_TRUE(s.comment.isEmpty() && s.instrument.isEmpty());
    EXPECT_EQ(s.maxSpacing, 2);
  }
}

TEST(Res2dinvImport, ADeepLevelIsPlacedBeforeItsWidthIsRaised) {
  // range 100, u 5, k0 1: level 4 is 2.5 m wide, placed from xmin + 45 in
  // steps of 2.5 m, then widened to 10 m.
  Res2dinvData d;
  d.unitSpacing = 5.0F;
  d.rows = {{0, 1, 1}, {100, 1, 1}, {0, 2, 1}, {0, 3, 1}, {54.9, 4, 7}, {57.6, 4, 9}, {0, 4, 0}};
  Res2dinvExtent e;
  ASSERT_TRUE(MeasureRes2dinv(d, e));
  ASSERT_EQ(e.levelCounts.size(), 4U);
  const ImportedSounding s2 = ExtractSounding(d, e, 2, 4, 0.0F, 0.0F).sounding;  // [47.5, 57.5]
  ASSERT_FALSE(s2.points.empty());
  EXPECT_DOUBLE_EQ(s2.points.back()[1].value(), 7.0);
  const ImportedSounding s3 = ExtractSounding(d, e, 3, 4, 0.0F, 0.0F).sounding;  // [50, 60]
  EXPECT_DOUBLE_EQ(s3.points.back()[1].value(), 8.0);
}

TEST(Res2dinvImport, CoordinatesFollowTheAzimuth) {
  Res2dinvData d;
  d.unitSpacing = 1.0F;
  d.rows = {{0, 1, 10}, {100, 1, 10}, {0, 1, 10}};
  Res2dinvExtent e;
  ASSERT_TRUE(MeasureRes2dinv(d, e));
  EXPECT_DOUBLE_EQ(e.firstElectrode, -1.5);
  // n = 1: one sounding over the whole extent, 1.5 + 50 m from the first
  // electrode.
  const ImportedSounding east = ExtractSounding(d, e, 1, 1, 90.0F, -3.0F).sounding;
  EXPECT_EQ(east.x, QString(" 51.5"));
  EXPECT_EQ(east.y, QString(" 0"));
  EXPECT_EQ(east.z, QString("-3"));
  EXPECT_EQ(east.azimuth, QString("90"));
  const ImportedSounding south = ExtractSounding(d, e, 1, 1, 180.0F, 0.0F).sounding;
  EXPECT_EQ(south.y, QString("-51.5"));
  EXPECT_EQ(south.x, QString(" 0"));  // no negative zero
}

// The signed text form of v at four decimals at most, worked out here from
// the fixed-point form: " 512350.67", "-.5", " 105".
QString AtFourDecimals(double v) {
  QString t = QString::number(v, 'f', 4);
  while (t.endsWith('0')) t.chop(1);
  if (t.endsWith('.')) t.chop(1);
  const bool negative = t.startsWith('-');
  if (negative) t.remove(0, 1);
  if (t == "0") return " 0";
  if (t.startsWith("0.")) t.remove(0, 1);
  return (negative ? "-" : " ") + t;
}

// A Wenner line of one level: first electrodes from 0 in steps of a, the
// last row repeating the first (the last row takes no part in the extent),
// written with first-electrode x-locations (item 5 = 0) or midpoints (1).
QByteArray WennerLine(double a, int rows, int xLocation) {
  QByteArray bytes = "Line\r\n" + QByteArray::number(a) + "\r\n1\r\n" + QByteArray::number(rows + 1) + "\r\n" +
                     QByteArray::number(xLocation) + "\r\n0\r\n";
  for (int i = 0; i <= rows; ++i) {
    const double first = i < rows ? i * a : 0.0;
    const double x = xLocation == 1 ? first + 1.5 * a : first;
    bytes += QByteArray::number(x) + " " + QByteArray::number(a) + " 100\r\n";
  }
  return bytes;
}

// X and Y are the first electrode's coordinates as typed plus the offset
// from the first electrode to the window's middle along the azimuth, rounded
// to the nearest 0.0001: eastings and northings of seven or eight digits
// keep their decimals, and whole positions are written whole.
TEST(Res2dinvImport, CoordinatesAreTheFirstElectrodePlusTheOffsetFromIt) {
  const struct {
    double x, y;
  } firsts[] = {{0, 0}, {1000, 2000}, {512345.67, 4512345.67}, {32512345.2, 5000000}};
  const struct {
    const char* what;
    double a;
    int rows;
    bool whole;  // every window's middle lies a whole number of metres from the first electrode
  } lines[] = {{"a 2, centres 3 to 43", 2.0, 21, true}, {"a 5, centres 7.5 to 107.5", 5.0, 21, false}};
  for (const auto& line : lines) {
    for (const int xLocation : {0, 1}) {
      const Res2dinvRead r = ReadRes2dinvBytes(WennerLine(line.a, line.rows, xLocation));
      ASSERT_TRUE(r.ok()) << r.message.toStdString();
      Res2dinvExtent e;
      ASSERT_TRUE(MeasureRes2dinv(r.data, e));
      // The centres of rows 1 to N - 1, from the first electrode at 0.
      const double xmin = 1.5 * line.a;
      const double range = (line.rows - 1) * line.a;
      for (const int n : {1, 10}) {
        for (int s = 1; s <= n; ++s) {
          const double middle = xmin + range * (s - 0.5) / n;
          if (line.whole) ASSERT_EQ(middle, std::round(middle)) << line.what;
          for (const float azimuth : {0.0F, 30.0F, 90.0F}) {
            const double theta = azimuth * 0.01745329;
            for (const auto& first : firsts) {
              const ImportedSounding got =
                  ExtractSounding(r.data, e, s, n, azimuth, 0.0F, first.x, first.y).sounding;
              const std::string where = std::string(line.what) + ", x-location " + std::to_string(xLocation) +
                                        ", sounding " + std::to_string(s) + " of " + std::to_string(n) +
                                        ", azimuth " + std::to_string(azimuth) + ", first " +
                                        std::to_string(first.x);
              EXPECT_EQ(got.x, AtFourDecimals(first.x + middle * std::sin(theta))) << where;
              EXPECT_EQ(got.y, AtFourDecimals(first.y + middle * std::cos(theta))) << where;
              EXPECT_FALSE(got.x.endsWith("9999") || got.y.endsWith("9999")) << where;
            }
          }
        }
      }
    }
  }
}

// Positions worked out by hand: the first electrode's digits kept, whole
// offsets whole.
TEST(Res2dinvImport, CoordinatesKeepEveryDigitTyped) {
  Res2dinvData d;
  Res2dinvExtent e;
  // Centres 0 and 100, first electrode 1.5 m before the first centre: one
  // sounding stands 51.5 m from it, two stand 26.5 and 76.5 m from it.
  d.unitSpacing = 1.0F;
  d.rows = {{0, 1, 10}, {100, 1, 10}, {0, 1, 10}};
  ASSERT_TRUE(MeasureRes2dinv(d, e));
  const struct {
    int s, n;
    float azimuth;
    double x, y;
    const char *wantX, *wantY;
  } cases[] = {
      {1, 1, 0.0F, 512345.67, 4512345.67, " 512345.67", " 4512397.17"},
      {1, 1, 90.0F, 32512345.2, 5000000, " 32512396.7", " 5000000"},
      {2, 2, 0.0F, 0, 0, " 0", " 76.5"},
      {1, 2, 90.0F, 500, 0, " 526.5", " 0"},
      {1, 2, 30.0F, 0, 0, " 13.25", " 22.9497"},
      {1, 1, 0.0F, 0.1, 12.3, " .1", " 63.8"},
      {1, 1, 0.0F, -0.3, -60.2, "-.3", "-8.7"},
      {1, 1, 90.0F, 1234.56, -7.7, " 1286.06", "-7.7"},
  };
  for (const auto& c : cases) {
    const ImportedSounding got = ExtractSounding(d, e, c.s, c.n, c.azimuth, 0.0F, c.x, c.y).sounding;
    EXPECT_EQ(got.x, QString(c.wantX)) << c.s << " of " << c.n << " at " << c.azimuth;
    EXPECT_EQ(got.y, QString(c.wantY)) << c.s << " of " << c.n << " at " << c.azimuth;
  }
}

// The same soundings from a data set given by its midpoints (item 5 = 1) as
// from the same set given by its first electrodes (item 5 = 0): midpoints
// stand where they are, first electrodes move 1.5 a along the line.
TEST(Res2dinvImport, MidpointsAndFirstElectrodesOfOneDataSetExtractTheSameSoundings) {
  const struct {
    double first, a, rho;
  } rows[] = {{0, 2, 10}, {2, 2, 12}, {4, 2, 14}, {6, 2, 16}, {8, 2, 18}, {10, 2, 20},
              {0, 4, 30}, {2, 4, 32}, {4, 4, 34}, {0, 6, 50}, {2, 6, 52}, {0, 6, 50}};
  auto file = [&](int xLocation) {
    QByteArray bytes = "Line\r\n2\r\n1\r\n" + QByteArray::number(std::size(rows)) + "\r\n" +
                       QByteArray::number(xLocation) + "\r\n0\r\n";
    for (const auto& r : rows) {
      const double x = xLocation == 1 ? r.first + 1.5 * r.a : r.first;
      bytes += QByteArray::number(x) + " " + QByteArray::number(r.a) + " " + QByteArray::number(r.rho) + "\r\n";
    }
    return bytes;
  };
  const Res2dinvRead firsts = ReadRes2dinvBytes(file(0));
  const Res2dinvRead midpoints = ReadRes2dinvBytes(file(1));
  ASSERT_TRUE(firsts.ok() && midpoints.ok());
  EXPECT_EQ(firsts.data.rows, midpoints.data.rows);
  EXPECT_DOUBLE_EQ(midpoints.data.rows[0][0], 3.0);
  Res2dinvExtent e1, e2;
  ASSERT_TRUE(MeasureRes2dinv(firsts.data, e1));
  ASSERT_TRUE(MeasureRes2dinv(midpoints.data, e2));
  const int n = 3;
  for (int s = 1; s <= n; ++s) {
    const ImportedSounding a = ExtractSounding(firsts.data, e1, s, n, 30.0F, 5.0F, 100.0F, 200.0F).sounding;
    const ImportedSounding b = ExtractSounding(midpoints.data, e2, s, n, 30.0F, 5.0F, 100.0F, 200.0F).sounding;
    ASSERT_FALSE(a.points.empty()) << s;
    ASSERT_EQ(a.points.size(), b.points.size()) << s;
    for (size_t i = 0; i < a.points.size(); ++i) {
      EXPECT_EQ(a.points[i][0].value(), b.points[i][0].value()) << s;
      EXPECT_EQ(a.points[i][1].value(), b.points[i][1].value()) << s;
    }
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
  }
}

TEST(Res2dinvImport, ASmallExtentStillGivesAComputationRange) {
  Res2dinvData d;
  d.unitSpacing = 0.1F;
  d.rows = {{0, 0.1, 10}, {2, 0.1, 10}, {0, 0.1, 10}};
  Res2dinvExtent e;
  ASSERT_TRUE(MeasureRes2dinv(d, e));
  EXPECT_EQ(ExtractSounding(d, e, 1, 1, 0.0F, 0.0F).sounding.maxSpacing, 1);
}

TEST(Res2dinvImport, TargetNamesNumberTheSoundingsBesideTheDataFile) {
  EXPECT_EQ(Res2dinvTargetName("/lines/p1.dat", 1), QString("/lines/p1_ 1.TM3"));
  EXPECT_EQ(Res2dinvTargetName("/lines/p1.dat", 12), QString("/lines/p1_ 12.TM3"));
  EXPECT_EQ(Res2dinvTargetName("/lines/p1.data", 2), QString("/lines/p1._ 2.TM3"));
  EXPECT_EQ(Res2dinvTargetName("/lines/ab", 3), QString("/lines/ab_ 3.TM3"));
}

TEST(Res2dinvImport, TheDialogKeepsItsValuesAndTakesWholeNumbers) {
  ScriptedMessageService boxes;
  ScopedMessageService scope(&boxes);
  ResetRes2dinvState();
  IsFrench = kFalse;
  IsSpanish = kFalse;
  R2diForm f = MakeR2diForm();
  EXPECT_EQ(f.Label1, QString("Number of soundings to extract (max. 100)"));
  EXPECT_EQ(f.Label4, QString("Altitude"));
  f.Text1 = " 2.5";
  f.Text2 = "512345,67";
  f.Text3 = "";
  f.Text4 = " 45 ";
  f.Text5 = "-12.25";
  EXPECT_EQ(R2DI_par_Command1_Click(f), 0);
  EXPECT_EQ(ExtractCount, 2);  // halves to even
  EXPECT_DOUBLE_EQ(FirstElectrodeX, 512345.67);  // a decimal comma is the point
  EXPECT_DOUBLE_EQ(FirstElectrodeY, 0.0);
  EXPECT_FLOAT_EQ(LineAzimuth, 45.0F);  // blanks around a number are no part of it
  EXPECT_FLOAT_EQ(LineAltitude, -12.25F);
  // A box that is not a number as a whole is named, the x and y boxes apart;
  // nothing is kept, no leading digits taken, no digits joined across a
  // blank. So is a number the box's value cannot hold.
  const struct {
    int box;
    const char* text;
    const char* expected;
  } refusals[] = {
      {3, "10m", "y of the 1st electrode: \"10m\" is not a number."},
      {2, "10 5", "x of the 1st electrode: \"10 5\" is not a number."},
      {3, "512345,67,1", "y of the 1st electrode: \"512345,67,1\" is not a number."},
      {1, "1 0", "Number of soundings to extract (max. 100): \"1 0\" is not a number."},
      {1, "40000", "Number of soundings to extract (max. 100): \"40000\" is too large a number."},
      {4, "4 5", "Azimuth: \"4 5\" is not a number."},
      {5, "1e39", "Altitude: \"1e39\" is too large a number."},
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.text);
    R2diForm wrong = f;
    QString* const texts[] = {&wrong.Text1, &wrong.Text2, &wrong.Text3, &wrong.Text4, &wrong.Text5};
    *texts[r.box - 1] = QString::fromLatin1(r.text);
    boxes.boxes.clear();
    EXPECT_EQ(R2DI_par_Command1_Click(wrong), r.box);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes.back().text, QString::fromLatin1(r.expected) +
                                           " Correct the box, or close the window to convert nothing.");
    EXPECT_EQ(ExtractCount, 2);
    EXPECT_DOUBLE_EQ(FirstElectrodeX, 512345.67);
    EXPECT_FLOAT_EQ(LineAzimuth, 45.0F);
  }
  boxes.boxes.clear();
  IsFrench = kTrue;
  const R2diForm again = MakeR2diForm();
  EXPECT_EQ(again.Label3, QString("Azimut"));
  EXPECT_EQ(again.Text1, QString("2"));
  EXPECT_EQ(again.Text5, QString("-12.25"));
  // Coordinates of eight digits are kept as typed, and shown so again.
  f.Text2 = "32512345.2";
  f.Text3 = "4512345.67";
  EXPECT_EQ(R2DI_par_Command1_Click(f), 0);
  EXPECT_EQ(FirstElectrodeX, 32512345.2);
  EXPECT_EQ(FirstElectrodeY, 4512345.67);
  const R2diForm shown = MakeR2diForm();
  EXPECT_EQ(shown.Text2, QString("32512345.2"));
  EXPECT_EQ(shown.Text3, QString("4512345.67"));
  IsFrench = kFalse;
  ResetRes2dinvState();
}

}  // namespace
}  // namespace tellumo
