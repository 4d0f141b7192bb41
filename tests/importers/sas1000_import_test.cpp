/*
 * Checks how SAS1000 .amp files become soundings, first through ReadSas1000File alone and then
 * through the SAS1000 menu command. ReadSas1000File turns bytes into an ImportResult. That result
 * holds the outcome, the points, the line it stopped on, a problem text and any refusal messages.
 * Amp builds synthetic files whose header values sit at fixed lines and columns, so each case can
 * move one value and see what the reader makes of it. The command tests drive SAS1000_Click
 * through scripted file dialogs and message boxes. They check the .TM3 file written beside the
 * source, the program state it loads, and that a refusal or cancel leaves that state as it was.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <optional>
#include <vector>

#include "importers/import_commands.h"
#include "importers/import_frame.h"
#include "importers/sas1000_import.h"
#include "mainwindow/field_data.h"
#include "mainwindow/program_state.h"
#include "modelling/engine_hooks.h"
#include "modelling/modelling_state.h"
#include "platform/pointer_state.h"
#include "sounding/sounding_file.h"
#include "sounding/sounding_record.h"
#include "sounding/sounding_snapshot.h"
#include "support/fixtures.h"
#include "support/import_fixture.h"
#include "support/saving_fixture.h"
#include "support/snapshot_expect.h"

namespace tellumo {
namespace {

using Outcome = ImportResult::Outcome;

// Expected point: AB/2, rho, MN/2, deltaV (mV), K, I (mA); nullopt for a cell the
// file leaves empty.
struct Point {
  // Columns in the order of the point's cells 0 to 5; a nullopt asks for an empty cell rather than
  // a zero.
  std::optional<double> ab2, rho, mn2, dv, k, i;
};

// Failure messages give the point 1-based; when an empty cell was wanted, the message also prints
// the value the cell actually holds.
void ExpectCell(const vb::Cell& c, std::optional<double> v, const char* what, size_t row) {
  if (!v) {
    EXPECT_TRUE(c.empty()) << what << " of point " << row + 1 << " is " << c.value();
  } else {
    EXPECT_FALSE(c.empty()) << what << " of point " << row + 1;
    EXPECT_DOUBLE_EQ(c.value(), *v) << what << " of point " << row + 1;
  }
}

// The size ASSERT returns from this helper on a mismatch, so the loop below never indexes past the
// points read.
void ExpectPoints(const ImportResult& r, const std::vector<Point>& want) {
  ASSERT_EQ(r.sounding.points.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    const auto& p = r.sounding.points[i];
    ExpectCell(p[0], want[i].ab2, "AB/2", i);
    ExpectCell(p[1], want[i].rho, "rho", i);
    ExpectCell(p[2], want[i].mn2, "MN/2", i);
    ExpectCell(p[3], want[i].dv, "dV", i);
    ExpectCell(p[4], want[i].k, "K", i);
    ExpectCell(p[5], want[i].i, "I", i);
  }
}

// One fixture file with the points it must give and the decade expected in maxSpacing.
struct ReadCase {
  const char* file;
  std::vector<Point> points;
  int16_t maxSpacing;
};

class Sas1000Read : public ::testing::TestWithParam<ReadCase> {};

// A good read carries no messages, no layers and no array code, whatever the geometry.
TEST_P(Sas1000Read, GivesThePointsOfTheGeometry) {
  const ReadCase& c = GetParam();
  const ImportResult r = ReadSas1000File(test::Fixture(c.file));
  EXPECT_EQ(r.outcome, Outcome::Read);
  EXPECT_TRUE(r.messages.isEmpty());
  ExpectPoints(r, c.points);
  EXPECT_EQ(r.sounding.maxSpacing, c.maxSpacing);
  EXPECT_TRUE(r.sounding.layers.empty());
  EXPECT_FALSE(r.sounding.arrayCode.has_value());
}

// Code 10 with spacing 2 and rows p = 3, 5, 10 and q = 1, 1, 2: AB/2 = 2(2·3 + 1)/2 = 7, MN/2 =
// 2·1/2 = 1. I 0.100 A becomes 100 mA and deltaV 0.5 V becomes 500 mV. The same points serve as
// the kept prefix in the truncation and row-length tests.
const std::vector<Point> kIndexCode10 = {
    {7, 12.5, 1, 500, 0, 100},
    {11, 20, 1, 250, 0, 200},
    {22, 35.5, 2, 10, 0, 50},
};

// The first two files must give identical points, so LF line endings and a blank line change
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, Sas1000Read,
    ::testing::Values(
        // a (2p + q) / 2 and a q / 2; deltaV from V to mV.
        ReadCase{"import_sas1000_index_code10.amp", kIndexCode10, 1},
        ReadCase{"import_sas1000_index_lf_blank_line.amp", kIndexCode10, 1},
        // a p, and MN/2 0.
        ReadCase{"import_sas1000_index_code1.amp", {{3, 100, 0, 4, 0, 100}, {15, 150.5, 0, 2, 0, 200}}, 1},
        // xN - xM, whatever the current electrodes; a row with commas too.
        ReadCase{"import_sas1000_xyz_code2.amp", {{10, 12.5, 0, 500, 0, 100}, {40, 30.25, 0, 20, 0, 200}}, 2},
        // (xB - xA) / 2 and (xN - xM) / 2.
        ReadCase{"import_sas1000_xyz_code10.amp", {{15, 12.5, 1, 500, 0, 100}}, 1},
        // An array code without a geometry: the spacings stay empty.
        ReadCase{"import_sas1000_code4.amp", {{std::nullopt, 12.5, std::nullopt, 500, 0, 100}}, 0}));

// The station texts are compared with their leading blanks, exactly as cut from the fixture's
// columns.
TEST(Sas1000, StationTextsKeepTheirBlanksAndTheOtherTextsStayEmpty) {
  const ImportResult r = ReadSas1000File(test::Fixture("import_sas1000_index_code10.amp"));
  EXPECT_EQ(r.sounding.x, QStringLiteral("    612345.50"));
  EXPECT_EQ(r.sounding.y, QStringLiteral("   4512345.25"));
  EXPECT_EQ(r.sounding.z, QStringLiteral("       123.4"));
  EXPECT_TRUE(r.sounding.comment.isEmpty());
  EXPECT_TRUE(r.sounding.instrument.isEmpty());
  EXPECT_TRUE(r.sounding.title.isEmpty());
  EXPECT_TRUE(r.sounding.azimuth.isEmpty());
}

// A header of 27 lines with the station line and the three header values
// given, then the rows.
QByteArray Amp(const char* station, const char* count, const char* code, const char* type, const char* spacing,
               std::initializer_list<const char*> rows) {
  QByteArray b = "first\r\nsecond\r\nthird\r\n";
  b += QByteArray(station) + "\r\n";
  b += QByteArray(43, 'n') + count + "\r\n";
  b += "sixth\r\nseventh\r\n";
  b += QByteArray(31, '.') + code + "\r\n";
  b += QByteArray(31, '.') + type + "\r\n";
  b += QByteArray(31, '.') + spacing + "\r\n";
  for (int k = 11; k <= 27; ++k) b += "filler\r\n";
  for (const char* row : rows) b += QByteArray(row) + "\r\n";
  return b;
}

// After leading blanks, 31 characters precede X. X takes 13 characters, Y the next 13 and Z what
// remains, up to 12.
TEST(Sas1000, StationColumnsCountFromTheFirstCharacterAfterTheBlanks) {
  struct Case {
    QByteArray station;
    const char* x;
    const char* y;
    const char* z;
  };
  const QByteArray prefix(31, 's');
  const Case cases[] = {
      // Leading blanks are skipped before the columns are counted.
      {"   " + prefix + "1111111111111" + "2222222222222" + "333333333333", "1111111111111", "2222222222222",
       "333333333333"},
      // 57 characters: no Z.
      {prefix + "1111111111111" + "2222222222222", "1111111111111", "2222222222222", ""},
      // 62 characters: a shorter Z.
      {prefix + "1111111111111" + "2222222222222" + "33333", "1111111111111", "2222222222222", "33333"},
      // Shorter than column 32: nothing.
      {"short", "", "", ""},
  };
  // Code 1 with spacing 1 and one row; only the outcome and the three station texts are checked.
  for (const Case& c : cases) {
    const ImportResult r = ReadSas1000File(Amp(c.station.constData(), "1", "1", "Index", "1", {"1 1 0 2 0 0.1 0.004 100 0"}));
    EXPECT_EQ(r.outcome, Outcome::Read) << c.station.constData();
    EXPECT_EQ(r.sounding.x, QString::fromLatin1(c.x)) << c.station.constData();
    EXPECT_EQ(r.sounding.y, QString::fromLatin1(c.y)) << c.station.constData();
    EXPECT_EQ(r.sounding.z, QString::fromLatin1(c.z)) << c.station.constData();
  }
}

TEST(Sas1000, HeaderValuesAreTakenOnlyFromTheirColumns) {
  // The count a column too early and the values beyond column 32 read as
  // nothing: no fallback to another place in the line.
  const QByteArray b = Amp("station", "2", " 1", "Index", "   2", {"1 1 0 3 0 0.1 0.5 10 0", "2 1 0 5 0 0.1 0.5 10 0"});
  const ImportResult r = ReadSas1000File(b);
  EXPECT_EQ(r.outcome, Outcome::Read);
  // AB/2 of 6 and 10 are the p items 3 and 5 doubled, and MN/2 is 0.
  ExpectPoints(r, {{6, 10, 0, 500, 0, 100}, {10, 10, 0, 500, 0, 100}});

  // A code written two columns late leaves columns 32 and 33 blank: code 0,
  // which has no geometry.
  const ImportResult late = ReadSas1000File(Amp("station", "1", "  10", "Index", "2", {"1 1 0 3 1 0.1 0.5 10 0"}));
  // Without a geometry the spacings stay empty, while rho, deltaV (0.5 V → 500 mV) and I (0.1 A →
  // 100 mA) are still filled.
  ExpectPoints(late, {{std::nullopt, 10, std::nullopt, 500, 0, 100}});
}

// points is how many readings are kept; line is the line the result names; an empty message leaves
// only the message count checked.
struct BadCase {
  const char* name;
  QByteArray bytes;
  Outcome outcome;
  size_t points;
  int line;
  QString message;
};

TEST(Sas1000, MalformedFilesSayWhatHappened) {
  // The expected refusal text is fetched from the code itself, so only its presence and place are
  // tested, not its wording.
  const QString type = Sas1000CoordinateTypeText();
  const BadCase cases[] = {
      {"empty", QByteArray(), Outcome::ReadingError, 0, 1, {}},
      {"header only", test::Fixture("import_sas1000_header_only.amp"), Outcome::ReadingError, 0, 27, {}},
      {"truncated in a row", test::Fixture("import_sas1000_truncated.amp"), Outcome::ReadingError, 2, 30, {}},
      {"not a number", test::Fixture("import_sas1000_not_a_number.amp"), Outcome::ReadingError, 1, 29, {}},
      {"lower-case index", test::Fixture("import_sas1000_lowercase_index.amp"), Outcome::Refused, 0, 9, type},
      {"XYZ:2", test::Fixture("import_sas1000_xyz2.amp"), Outcome::Refused, 0, 9, type},
      {"negative count", test::Fixture("import_sas1000_negative_count.amp"), Outcome::Refused, 0, 5, QString()},
      {"count not a number", test::Fixture("import_sas1000_count_not_a_number.amp"), Outcome::Refused, 0, 5,
       QString()},
      {"count beyond 16 bits", Amp("s", "40000", "1", "Index", "1", {}), Outcome::ReadingError, 0, 5, {}},
      {"spacing beyond 16 bits", Amp("s", "2", "1", "Index", "1", {"1 1 0 2 0 0.1 1 5 0", "1 1 0 40000 0 0.1 1 5 0"}),
       Outcome::ReadingError, 1, 29, {}},
      {"I beyond what a sounding file holds", Amp("s", "1", "1", "Index", "1", {"1 1 0 2 0 1e39 1 5 0"}),
       Outcome::ReadingError, 0, 28, {}},
      {"deltaV beyond the double range", Amp("s", "1", "1", "Index", "1", {"1 1 0 2 0 0.1 1e306 5 0"}),
       Outcome::ReadingError, 0, 28, {}},
  };
  // Header lines follow Amp: 5 for the count, 9 for the type, 28 onward for rows. The 1e306 V
  // deltaV case overflows only after its ×1000 conversion to mV. A refusal carries exactly one
  // message; a reading error carries none, its text going to problem instead.
  for (const BadCase& c : cases) {
    const ImportResult r = ReadSas1000File(c.bytes);
    EXPECT_EQ(r.outcome, c.outcome) << c.name;
    EXPECT_EQ(r.sounding.points.size(), c.points) << c.name;
    EXPECT_EQ(r.line, c.line) << c.name;
    if (c.outcome == Outcome::Refused) {
      ASSERT_EQ(r.messages.size(), 1) << c.name;
      if (!c.message.isEmpty()) EXPECT_EQ(r.messages[0], c.message) << c.name;
    } else {
      EXPECT_TRUE(r.messages.isEmpty()) << c.name;
    }
  }
}

// A row is one line: a row that lacks items, or has more (a decimal comma
// splits a number in two), or holds a field that is not a number, stops the
// reading at its line, named; the readings before it are kept and no value
// of another row lands in a point.
TEST(Sas1000, ARowOfTheWrongLengthStopsTheReadingNamingItsLine) {
  // r1 to r3 are the three rows behind kIndexCode10 under code 10 and spacing 2; shortRow lacks
  // its last two items.
  const char* r1 = "1 1 0 3 1 0.100 0.5 12.5 0";
  const char* r2 = "2 1 0 5 1 0.200 0.25 20 0";
  const char* r3 = "3 1 0 10 2 0.050 0.01 35.5 0";
  const char* shortRow = "2 1 0 5 1 0.200 0.25";
  struct Case {
    const char* name;
    std::vector<const char*> rows;
    size_t points;
    int line;
    QString problem;
  } cases[] = {
      {"short first", {shortRow, r2, r3}, 0, 28, "Line 28: 7 item(s) where 9 are expected."},
      {"short in the middle", {r1, shortRow, r3}, 1, 29, "Line 29: 7 item(s) where 9 are expected."},
      {"short last", {r1, r2, shortRow}, 2, 30, "Line 30: 7 item(s) where 9 are expected."},
      {"one item more", {r1, "2 1 0 5 1 0.200 0.25 20 0 7", r3}, 1, 29, "Line 29: 10 item(s) where 9 are expected."},
      {"decimal commas", {r1, "2 1 0 5 1 0,200 0,25 20 0", r3}, 1, 29, "Line 29: 11 item(s) where 9 are expected."},
      {"a letter in a number", {r1, r2, "3 1 0 10 2 0.050 0.01 35.5O 0"}, 2, 30,
       "Line 30: \"35.5O\" is not a number."},
  };
  // Readings before the bad row are kept, so the expected points are the first c.points of
  // kIndexCode10. The named line is 28 plus the bad row's index.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QByteArray b = Amp("station", "3", "10", "Index", "2", {});
    for (const char* row : c.rows) b += QByteArray(row) + "\r\n";
    const ImportResult r = ReadSas1000File(b);
    EXPECT_EQ(r.outcome, Outcome::ReadingError);
    EXPECT_EQ(r.line, c.line);
    EXPECT_EQ(r.problem, c.problem);
    ExpectPoints(r, std::vector<Point>(kIndexCode10.begin(), kIndexCode10.begin() + static_cast<ptrdiff_t>(c.points)));
  }
  // The same rows whole read every reading, blank lines between them passed.
  QByteArray whole = Amp("station", "3", "10", "Index", "2", {});
  // A blank line and a line of blanks are passed over, and a comma ending r3 adds no item. The
  // decimal-comma case shows that commas split items: "0,200 0,25" turns 9 items into 11.
  whole += QByteArray(r1) + "\r\n\r\n" + r2 + "\r\n  \r\n" + r3 + ",\r\n";
  const ImportResult r = ReadSas1000File(whole);
  EXPECT_EQ(r.outcome, Outcome::Read);
  EXPECT_TRUE(r.problem.isEmpty());
  ExpectPoints(r, kIndexCode10);
}

// Header numbers are taken whole, a decimal comma read as the point: never
// cut to their leading digits.
TEST(Sas1000, HeaderNumbersAreTakenWhole) {
  // "2,5" reads as 2.5, so code 1 gives AB/2 = 2.5 × 2 = 5; deltaV 0.004 V is 4 mV.
  const ImportResult comma = ReadSas1000File(Amp("s", "1", "1", "Index", "2,5", {"1 1 0 2 0 0.1 0.004 100 0"}));
  EXPECT_EQ(comma.outcome, Outcome::Read);
  ExpectPoints(comma, {{5, 100, 0, 4, 0, 100}});

  struct Case {
    const char* name;
    QByteArray bytes;
    int line;
    QString message;
  } cases[] = {
      {"spacing", Amp("s", "1", "1", "Index", "2x", {"1 1 0 2 0 0.1 0.004 100 0"}), 10,
       "Line 10: \"2x\" is not a number. Nothing was converted."},
      {"array code", Amp("s", "1", "1O", "Index", "2", {"1 1 0 2 0 0.1 0.004 100 0"}), 8,
       "Line 8: \"1O\" is not a number. Nothing was converted."},
      {"count", Amp("s", "1x", "1", "Index", "2", {"1 1 0 2 0 0.1 0.004 100 0"}), 5,
       "The number of readings in the file is not valid: nothing was converted."},
  };
  // A bad spacing or code names its line. A bad count gets its own message without a line number,
  // though r.line still reports 5.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ImportResult r = ReadSas1000File(c.bytes);
    EXPECT_EQ(r.outcome, Outcome::Refused);
    EXPECT_EQ(r.line, c.line);
    EXPECT_EQ(r.messages, QStringList{c.message});
    EXPECT_TRUE(r.sounding.points.empty());
  }
}

// The truncated fixture stops in its third row, so only the first two points of kIndexCode10
// remain.
TEST(Sas1000, ReadingsBeforeAnErrorAreKept) {
  const ImportResult r = ReadSas1000File(test::Fixture("import_sas1000_truncated.amp"));
  ExpectPoints(r, {kIndexCode10[0], kIndexCode10[1]});
}

// With a count of 0, even an unknown coordinate type is read without refusal.
TEST(Sas1000, NoReadingsAnnouncedReadsNothingWhateverTheType) {
  const ImportResult r = ReadSas1000File(Amp("s", "0", "10", "bogus", "2", {}));
  EXPECT_EQ(r.outcome, Outcome::Read);
  EXPECT_TRUE(r.sounding.points.empty());
}

// The reader keeps 52 points, one beyond 51, and points[51] holds 52 m. maxSpacing is worked out
// from these kept points.
TEST(Sas1000, StopsOneReadingPastFiftyOne) {
  const ImportResult r = ReadSas1000File(test::Fixture("import_sas1000_53_readings.amp"));
  EXPECT_EQ(r.outcome, Outcome::Read);
  ASSERT_EQ(r.sounding.points.size(), 52u);
  EXPECT_DOUBLE_EQ(r.sounding.points[50][0].value(), 51.0);
  EXPECT_DOUBLE_EQ(r.sounding.points[51][0].value(), 52.0);
  // The range follows the points kept: 51 m is decade 2.
  EXPECT_EQ(r.sounding.maxSpacing, 2);
}

// The boundaries in the cases lie near the half decades √10 ≈ 3.16, 31.6 and 316; 3.4 rounds to 3
// and stays in decade 0.
TEST(Sas1000, MaxSpacingIsTheDecadeOfTheLargestRoundedSpacing) {
  struct Case {
    const char* p;
    int16_t decade;
  };
  // 0 for 1 to 3 m, 1 for 4 to 31 m, 2 for 32 to 316 m, 3 for 317 to 3161 m.
  const Case cases[] = {{"3", 0}, {"3.4", 0}, {"4", 1}, {"31", 1}, {"32", 2}, {"316", 2}, {"317", 3}, {"3161", 3}};
  for (const Case& c : cases) {
    // Code 1 and spacing 1 make AB/2 equal to p, so the case's text is the spacing itself.
    const QByteArray row = QByteArray("1 1 0 ") + c.p + " 0 0.1 0.5 10 0";
    const ImportResult r = ReadSas1000File(Amp("s", "1", "1", "Index", "1", {row.constData()}));
    EXPECT_EQ(r.sounding.maxSpacing, c.decade) << c.p;
  }
}

// The SAS1000 conversion through the menu: the sounding saved beside the
// .amp file after the usual question.
class Sas1000CommandTest : public test::ImportCommandTest {
 protected:
  // The default name makes the saved sounding station1.TM3 in folder, the name RecordingQuestion
  // expects.
  QString Offer(const QByteArray& bytes, const char* name = "station1.amp") {
    return ImportCommandTest::Offer(bytes, name);
  }
  // A sounding open before, with texts, a model and the dipole array.
  static void OpenSomething() { ImportCommandTest::OpenSomething("1"); }
  // The Yes/No question asked before the converted sounding is written.
  QString RecordingQuestion() const { return "Recording File " + folder + "station1.TM3"; }
};

// Order matters: a sounding is opened first so leftovers would show, the file is offered, Yes is
// queued for the recording question, and then the command runs.
TEST_F(Sas1000CommandTest, SavesTheReadingsBesideTheFile) {
  OpenSomething();
  Offer(test::Fixture("import_sas1000_index_code10.amp"));
  boxes.answer(MsgAnswer::Yes);
  SAS1000_Click();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, RecordingQuestion());
  EXPECT_EQ(boxes.boxes[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(dialogs.requests[0].filter, "Fichier Tellumo *.amp");
  EXPECT_EQ(dialogs.requests[0].title, "TELLUMO File selection");
  EXPECT_EQ(dialogs.requests[0].fileName, "*.amp");

  // The written file is compared byte for byte with the fixture, and FilePath moves to it.
  EXPECT_EQ(Read("station1.TM3"), test::Fixture("import_sas1000_index_code10.TM3"));
  EXPECT_EQ(FilePath, folder + "station1.TM3");
  EXPECT_EQ(PointCount, 3);
  for (int i = 1; i <= 3; ++i) {
    // FieldData rows count from 1, so row i holds reading i − 1 of kIndexCode10.
    EXPECT_DOUBLE_EQ(FieldData[i][kSpacing1].value(), *kIndexCode10[i - 1].ab2) << i;
    EXPECT_DOUBLE_EQ(FieldData[i][kDeltaV].value(), *kIndexCode10[i - 1].dv) << i;
  }
  // Nothing of the sounding before: no model, no texts; the array buttons
  // are not the file's business.
  EXPECT_EQ(LayerCount, 0);
  EXPECT_FALSE(HasModel());
  EXPECT_TRUE(SoundingComment.isEmpty());
  EXPECT_TRUE(InstrumentName.isEmpty());
  EXPECT_TRUE(SoundingAzimuth.isEmpty());
  EXPECT_EQ(SoundingX, "    612345.50");
  // ArrayCode and Option2 keep the values the earlier sounding set, though the file's code is 10.
  EXPECT_EQ(ArrayCode, "1");
  EXPECT_EQ(Option2, kTrue);
  EXPECT_EQ(MaxSpacing, 1);
  // The cursor is back to the cross once the command ends.
  EXPECT_EQ(BilogPointer().get(), Pointer::Cross);
}

// Each case restarts the program and reopens a sounding, so state from a previous case cannot hide
// a change.
TEST_F(Sas1000CommandTest, RefusalsAndCancelLeaveEverythingAsItWas) {
  const struct {
    const char* name;
    QByteArray bytes;  // empty: the dialog is cancelled
    QString box;
    MsgIcon icon;
  } cases[] = {
      {"cancel", {}, {}, MsgIcon::None},
      {"lower-case index", test::Fixture("import_sas1000_lowercase_index.amp"),
       "Coordinate types other than Index and XYZ:1 not supported", MsgIcon::None},
      {"negative count", test::Fixture("import_sas1000_negative_count.amp"),
       "The number of readings in the file is not valid: nothing was converted.", MsgIcon::Exclamation},
      {"count not a number", test::Fixture("import_sas1000_count_not_a_number.amp"),
       "The number of readings in the file is not valid: nothing was converted.", MsgIcon::Exclamation},
      {"no readings", Amp("s", "0", "10", "Index", "2", {}), NoReadingsText(), MsgIcon::Exclamation},
      {"header only", test::Fixture("import_sas1000_header_only.amp"),
       "Reading File Error ..." + LineBreak + "The file ends after line 27, with 0 of the 2 readings it states." +
           LineBreak + "Nothing was converted.",
       MsgIcon::Exclamation},
      {"empty file", QByteArray(" "), NoReadingsText(), MsgIcon::Exclamation},
      {"short first row", Amp("s", "2", "10", "Index", "2", {"1 1 0 3 1 0.100 0.5", "2 1 0 5 1 0.200 0.25 20 0"}),
       "Reading File Error ..." + LineBreak + "Line 28: 7 item(s) where 9 are expected." + LineBreak +
           "Nothing was converted.",
       MsgIcon::Exclamation},
      {"spacing not a number", Amp("s", "1", "10", "Index", "2m", {"1 1 0 3 1 0.100 0.5 12.5 0"}),
       "Line 10: \"2m\" is not a number. Nothing was converted.", MsgIcon::Exclamation},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartProgram();
    OpenSomething();
    ModeWord = "before";
    // An empty byte array stands for a cancelled file dialog; no box is expected then.
    if (c.bytes.isEmpty()) {
      dialogs.cancel();
    } else {
      Offer(c.bytes);
      boxes.answer(MsgAnswer::OK);
    }
    const SoundingSnapshot before = SoundingSnapshot::Take();
    SAS1000_Click();
    // The whole sounding state must be unchanged, and no .TM3 file may appear.
    test::ExpectSame(SoundingSnapshot::Take(), before);
    EXPECT_EQ(ModeWord, "before");
    EXPECT_EQ(ArrayCode, "1");
    EXPECT_EQ(Option2, kTrue);
    EXPECT_FALSE(QFile::exists(folder + "station1.TM3"));
    EXPECT_EQ(BilogPointer().get(), Pointer::Cross);
    if (c.box.isEmpty()) {
      EXPECT_TRUE(boxes.boxes.empty());
    } else {
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(boxes.boxes[0].text, c.box);
      EXPECT_EQ(boxes.boxes[0].icon, c.icon);
      EXPECT_EQ(boxes.boxes[0].buttons, MsgButtons::OK);
    }
    boxes.boxes.clear();
  }
}

// Runs once in English and once in French. The first queued answer dismisses the error box and the
// second accepts the recording question.
TEST_F(Sas1000CommandTest, AReadingErrorOffersTheReadingsBeforeIt) {
  for (const bool french : {false, true}) {
    SCOPED_TRACE(french);
    StartProgram();
    IsFrench = french ? kTrue : kFalse;
    OpenSomething();
    // With no file present, the second box is the recording question rather than one about
    // replacing a file.
    QFile::remove(folder + "station1.TM3");  // not the question before replacing it
    Offer(test::Fixture("import_sas1000_truncated.amp"));
    boxes.answer(MsgAnswer::OK);
    boxes.answer(MsgAnswer::Yes);
    SAS1000_Click();
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].text,
              french ? QString::fromUtf8("Erreur lors de la lecture du fichier...") + LineBreak +
                           QString::fromUtf8("Ligne 30 : 4 valeur(s) au lieu de 9.") + LineBreak +
                           QString::fromUtf8("Les 2 mesure(s) qui la précèdent sont converties ; la suite du fichier "
                                             "ne l'est pas.")
                     : "Reading File Error ..." + LineBreak + "Line 30: 4 item(s) where 9 are expected." + LineBreak +
                           "The 2 reading(s) before it are converted; the rest of the file is not.");
    EXPECT_EQ(boxes.boxes[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(PointCount, 2);
    // Row 3 stays empty: nothing from the failing row reaches the data.
    EXPECT_TRUE(FieldData[3][kSpacing1].empty());
    EXPECT_TRUE(QFile::exists(folder + "station1.TM3"));
    EXPECT_EQ(Read("station1.TM3"), SoundingFileV5Bytes());
    boxes.boxes.clear();
  }
}

// The reader gives 52 readings and the command keeps 51. FirstPointsOnlyText comes first, then the
// recording question.
TEST_F(Sas1000CommandTest, MoreThanFiftyOneReadingsKeepTheFirstFiftyOne) {
  Offer(test::Fixture("import_sas1000_53_readings.amp"));
  boxes.answer(MsgAnswer::OK);
  boxes.answer(MsgAnswer::Yes);
  SAS1000_Click();
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[0].text, FirstPointsOnlyText());
  EXPECT_EQ(PointCount, 51);
  EXPECT_DOUBLE_EQ(FieldData[51][kSpacing1].value(), 51.0);
  EXPECT_TRUE(QFile::exists(folder + "station1.TM3"));
}

// After importing the code 2 file, the array is switched to Option3 before computing. The
// readings, which have no second spacing, must survive the computation.
TEST_F(Sas1000CommandTest, ComputingTheDataTabAfterwardsKeepsThePoints) {
  Offer(test::Fixture("import_sas1000_xyz_code2.amp"));
  boxes.answer(MsgAnswer::Yes);
  SAS1000_Click();
  ASSERT_EQ(PointCount, 2);
  // A Wenner sounding (array code 2) is computed as one: under an array with
  // a second spacing its readings without one would be refused.
  Option1 = kFalse;
  Option3 = kTrue;
  Computation_Click();
  ASSERT_EQ(PointCount, 2);
  // 10 and 40 are the xN − xM spacings read from the file.
  EXPECT_DOUBLE_EQ(FieldData[1][kSpacing1].value(), 10.0);
  EXPECT_DOUBLE_EQ(FieldData[2][kSpacing1].value(), 40.0);
  EXPECT_DOUBLE_EQ(FieldData[1][kDeltaV].value(), 500.0);
  EXPECT_DOUBLE_EQ(FieldData[2][kCurrent].value(), 200.0);
}

}  // namespace
}  // namespace tellumo
