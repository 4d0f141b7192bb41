/*
 * Tests the conversion of Syscal instrument files into the program's sounding files, first at the
 * parser and then through the menu command. ParseSyscal turns the bytes into a SyscalFile. That
 * result holds the header, the soundings, the outcome, the error line and the counts of records
 * skipped or left out by limits; SkippedRecordsText, LeftByLimitsText and ReadingsKeptText turn
 * those counts into text. The command tests script the dialogs and message boxes in the order
 * Syscal_Click asks them. They then check the files written in the scratch folder, the boxes shown
 * and the sounding left as current.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <array>
#include <cmath>
#include <vector>

#include <QDir>
#include <QFile>

#include "importers/import_commands.h"
#include "importers/import_frame.h"
#include "importers/reading_problems.h"
#include "importers/syscal_import.h"
#include "mainwindow/field_data.h"
#include "mainwindow/program_state.h"
#include "modelling/engine_hooks.h"
#include "modelling/modelling_state.h"
#include "platform/pointer_state.h"
#include "sounding/open_save.h"
#include "sounding/sounding_record.h"
#include "sounding/sounding_snapshot.h"
#include "support/fixtures.h"
#include "support/import_fixture.h"
#include "support/saving_fixture.h"
#include "support/snapshot_expect.h"

namespace tellumo {
namespace {

using Row = std::array<double, 6>;  // AB/2, rho, MN/2, dV (mV), K, I (mA)
using Outcome = ImportResult::Outcome;

// Asserts the point count first so the loop never indexes past either side, then compares all six
// columns; failures name the 1-based point and column.
void ExpectPoints(const ImportedSounding& s, const std::vector<Row>& rows, const std::string& where) {
  ASSERT_EQ(s.points.size(), rows.size()) << where;
  for (size_t i = 0; i < rows.size(); ++i)
    for (size_t c = 0; c < 6; ++c)
      EXPECT_DOUBLE_EQ(s.points[i][c].value(), rows[i][c]) << where << ", point " << i + 1 << ", column " << c + 1;
}

// Parser tests need only the program state fixture, since ParseSyscal works on bytes and writes no
// file.
class SyscalParseTest : public test::StateTest {};

TEST_F(SyscalParseTest, RunsOfOneIdentifierAreSoundingsWithComputedKAndResistivity) {
  const SyscalFile f = ParseSyscal(test::Fixture("import_syscal_three_soundings.DAT"));
  EXPECT_EQ(f.outcome, Outcome::Read);
  EXPECT_EQ(f.header, "Site Nord");
  EXPECT_TRUE(f.messages.isEmpty());
  ASSERT_EQ(f.soundings.size(), 3u);
  // A second run of "A" after "B" is a sounding of its own: soundings split where the identifier
  // changes, not by identifier value.
  const char* ids[] = {"A", "B", "A"};
  const std::vector<Row> points[] = {
      {{2, 141, 0.5, 1200, 11.78, 100}, {10, 780, 1, 500, 156, 100}},
      // AB/2 1.239 keeps its digits; a resistivity below 10 keeps hundredths.
      {{1.239, 16.2, 0.5, 200, 4.04, 50}, {1.5, 1.26, 0.5, 10, 6.28, 50}},
      {{1.5, 22, 0.5, 70, 6.28, 20}},
  };
  // The largest AB/2 of each sounding as a whole number: 10 for the first, and 1.5 gives 2 for the
  // other two.
  const int16_t maxSpacing[] = {10, 2, 2};
  for (size_t s = 0; s < 3; ++s) {
    EXPECT_EQ(f.soundings[s].identifier, ids[s]);
    ExpectPoints(f.soundings[s].result.sounding, points[s], "sounding " + std::to_string(s + 1));
    EXPECT_EQ(f.soundings[s].result.sounding.maxSpacing, maxSpacing[s]);
    // A Syscal record carries no array or comment, so neither is set on the converted sounding.
    EXPECT_FALSE(f.soundings[s].result.sounding.arrayCode.has_value());
    EXPECT_TRUE(f.soundings[s].result.sounding.comment.isEmpty());
  }
}

TEST_F(SyscalParseTest, RecordsConvertAsTheInstrumentMeansThem) {
  struct Case {
    const char* name;
    QByteArray bytes;
    std::vector<Row> points;
  };
  // K of AB/2 1e6 and MN/2 1: beyond 32 bits, so not rounded.
  const double big = 3.1416 * 999999.0 * 1000001.0 / 2.0;
  // Each record is identifier, two integers, ΔV in volts, current in amperes, AB/2, MN/2. Thus 0.5
  // and 0.1 become 500 mV and 100 mA, and for AB/2 10, MN/2 1 the K is 3.1416 × (100 − 1) / 2 =
  // 155.5, shown as 156, and ρ = 156 × 500 / 100 = 780.
  const Case cases[] = {
      {"MN/2 0 keeps a point without K and resistivity", "H\r\nA,1,1,0.5,0.1,5,0\r\n", {{5, 0, 0, 500, 0, 100}}},
      {"a spacing of whole hundredths stays whole", "H\r\nA,1,1,0.5,0.1,0.29,0.1\r\n",
       {{0.29, 5.8, 0.1, 500, 1.16, 100}}},
      {"ascending AB/2, equal AB/2 by MN/2",
       "H\r\nA,1,1,0.5,0.1,10,1\r\nA,1,1,0.5,0.1,2,0.5\r\nA,1,1,0.5,0.1,5,1\r\nA,1,1,0.5,0.1,5,0.5\r\n",
       {{2, 58.9, 0.5, 500, 11.78, 100},
        {5, 389, 0.5, 500, 77.75, 100},
        {5, 188, 1, 500, 37.7, 100},
        {10, 780, 1, 500, 156, 100}}},
      {"a record without voltage is left out, the run goes on",
       "H\r\nA,1,1,0.5,0.1,10,1\r\nB,1,1,0,0.1,2,0.5\r\nB,1,1,-0.2,0.1,2,0.5\r\nA,1,1,0.5,0.1,2,0.5\r\n",
       {{2, 58.9, 0.5, 500, 11.78, 100}, {10, 780, 1, 500, 156, 100}}},
      {"a negative current gives no K", "H\r\nA,1,1,0.5,-0.1,10,1\r\n", {{10, 0, 1, 500, 0, -100}}},
      {"blank-separated numbers, LF ends, blank lines at the end", test::Fixture("import_syscal_blanks_lf.DAT"),
       {{2, 141, 0.5, 1200, 11.78, 100}, {10, 780, 1, 500, 156, 100}}},
      {"a quoted identifier holds its comma", "H\r\n\"X,1\",1,1,0.5,0.1,10,1\r\n", {{10, 780, 1, 500, 156, 100}}},
      {"an overflow keeps the value", "H\r\nA,1,1,1,1,1e6,1\r\n", {{1e6, big, 1, 1000, big, 1000}}},
  };
  // Every case holds one sounding, so only its points differ between them.
  for (const Case& c : cases) {
    const SyscalFile f = ParseSyscal(c.bytes);
    EXPECT_EQ(f.outcome, Outcome::Read) << c.name;
    ASSERT_EQ(f.soundings.size(), 1u) << c.name;
    ExpectPoints(f.soundings[0].result.sounding, c.points, c.name);
  }
}

// Records whose MN/2 is not below AB/2 (K 0 or negative) are left out as
// records without a voltage are, and both are counted.
// Line 1 is the header line: its first item is the header, and the rest of
// it (column names, say) is no record; each record is a line of its own.
TEST_F(SyscalParseTest, TheHeaderIsLineOneAndEachRecordALine) {
  // The header line's other items ("n1", "AB/2" and so on) do not make a record, so only the two A
  // lines become points.
  const SyscalFile f = ParseSyscal("Id,n1,n2,Vp,In,AB/2,MN/2\r\nA,1,1,0.5,0.1,2,0.5\r\nA,1,2,1.2,0.1,5,1\r\n");
  EXPECT_EQ(f.outcome, Outcome::Read);
  EXPECT_EQ(f.header, "Id");
  ASSERT_EQ(f.soundings.size(), 1u);
  EXPECT_EQ(f.soundings[0].result.sounding.points.size(), 2u);

  // A record of eight fields is told at its own line, not as the start of
  // the next record.
  const SyscalFile eight = ParseSyscal("H\r\nA,1,1,0.5,0.1,2,0.5\r\nA,1,2,1.2,0.1,5,1,9\r\nA,1,3,0.3,0.05,10,1\r\n");
  EXPECT_EQ(eight.outcome, Outcome::ReadingError);
  EXPECT_EQ(eight.line, 3);
  EXPECT_EQ(eight.problem, "Line 3: 8 item(s) where 7 are expected.");
  ASSERT_EQ(eight.soundings.size(), 1u);
  EXPECT_EQ(eight.soundings[0].result.sounding.points.size(), 1u);
}

TEST_F(SyscalParseTest, RecordsWithoutAGeometryOrAVoltageAreSkippedAndCounted) {
  // Records in order: kept (AB/2 10, MN/2 1); MN/2 1 above AB/2 0.5; MN/2 equal to AB/2 1; ΔV 0;
  // kept (AB/2 2, MN/2 0.5). That gives one skip for voltage and two for spacings.
  const SyscalFile f = ParseSyscal(
      "H\r\nA,1,1,0.5,0.1,10,1\r\nA,1,1,0.3,0.1,0.5,1\r\nA,1,1,0.5,0.1,1,1\r\nA,1,1,0,0.1,2,0.5\r\n"
      "A,1,1,0.5,0.1,2,0.5\r\n");
  EXPECT_EQ(f.outcome, Outcome::Read);
  EXPECT_EQ(f.skippedNoVoltage, 1);
  EXPECT_EQ(f.skippedSpacings, 2);
  ASSERT_EQ(f.soundings.size(), 1u);
  // No negative K, nothing sorted before the readings.
  ExpectPoints(f.soundings[0].result.sounding, {{2, 58.9, 0.5, 500, 11.78, 100}, {10, 780, 1, 500, 156, 100}},
               "kept");
  EXPECT_EQ(SkippedRecordsText(f), QString::fromUtf8("3 record(s) skipped: 1 with ΔV 0 or less, 2 with MN/2 not below AB/2."));

  // With nothing skipped the text is empty, so the end message gains no line.
  const SyscalFile none = ParseSyscal("H\r\nA,1,1,0.5,0.1,10,1\r\n");
  EXPECT_TRUE(SkippedRecordsText(none).isEmpty());
  // The only record has MN/2 2 above AB/2 1, so no point remains and the file is refused, yet the
  // skip is still told.
  const SyscalFile only = ParseSyscal("H\r\nA,1,1,0.5,0.1,1,2\r\n");
  EXPECT_EQ(only.outcome, Outcome::Refused);
  EXPECT_EQ(SkippedRecordsText(only), "1 record(s) skipped: 1 with MN/2 not below AB/2.");
}

TEST_F(SyscalParseTest, BadFilesEndTheReadingWithTheRecordsBefore) {
  QByteArray eleven = "H\r\n";
  // Eleven one-record soundings named a to k, one above the ten a conversion takes.
  for (char id = 'a'; id <= 'k'; ++id) eleven += QByteArray(1, id) + ",1,1,0.5,0.1,10,1\r\n";
  struct Case {
    const char* name;
    QByteArray bytes;
    Outcome outcome;
    int line;
    std::vector<size_t> pointsPerSounding;
    QStringList messages;
  };
  const Case cases[] = {
      {"empty", "", Outcome::Refused, 0, {}, {}},
      {"header only", "Head\r\n", Outcome::Refused, 0, {}, {}},
      {"only records without voltage", "H\r\nA,1,1,0,0.1,10,1\r\n", Outcome::Refused, 0, {}, {}},
      {"a field not a number", test::Fixture("import_syscal_not_a_number.DAT"), Outcome::ReadingError, 4, {2}, {}},
      {"truncated record", "H\r\nA,1,1,0.5,0.1,10,1\r\nA,1,1,0.5\r\n", Outcome::ReadingError, 3, {1}, {}},
      {"whole number beyond 16 bits", "H\r\nA,1,1,0.5,0.1,10,1\r\nA,40000,1,0.5,0.1,10,1\r\n", Outcome::ReadingError, 3,
       {1}, {}},
      {"value beyond the single range", "H\r\nA,1,1,1e39,0.1,10,1\r\n", Outcome::ReadingError, 2, {}, {}},
      {"deltaV the sounding file cannot hold", "H\r\nA,1,1,0.5,0.1,10,1\r\nA,1,1,1e37,0.1,10,1\r\n",
       Outcome::ReadingError, 3, {1}, {}},
      {"eleven soundings", eleven, Outcome::Read, 0, std::vector<size_t>(10, 1),
       {"The file holds more than 10 soundings: only the first 10 are converted."}},
  };
  for (const Case& c : cases) {
    const SyscalFile f = ParseSyscal(c.bytes);
    EXPECT_EQ(f.outcome, c.outcome) << c.name;
    EXPECT_EQ(f.line, c.line) << c.name;
    EXPECT_EQ(f.messages, c.messages) << c.name;
    std::vector<size_t> counts;
    // Points per sounding, so a single comparison checks both how many soundings were kept and
    // their sizes.
    for (const SyscalSounding& s : f.soundings) counts.push_back(s.result.sounding.points.size());
    EXPECT_EQ(counts, c.pointsPerSounding) << c.name;
  }
}

TEST_F(SyscalParseTest, OnlyTheFirst500RecordsAreReadAndTheFirst51PointsOrdered) {
  QByteArray bytes = "H\r\n";
  // AB/2 runs from 600 down to 1 in one sounding, so file order is the reverse of the sorted
  // order.
  for (int r = 600; r >= 1; --r) bytes += "A,1,1,0.5,0.1," + QByteArray::number(r) + ",1\r\n";
  const SyscalFile f = ParseSyscal(bytes);
  ASSERT_EQ(f.soundings.size(), 1u);
  const auto& points = f.soundings[0].result.sounding.points;
  // Only records 600 to 101 are read: 500 of the 600.
  ASSERT_EQ(points.size(), 500u);
  // Records 600 down to 550 are the 51 kept, in ascending order; the rest
  // stay behind them in file order, for the import to leave out.
  EXPECT_EQ(points[0][0].value(), 550);
  EXPECT_EQ(points[50][0].value(), 600);
  EXPECT_EQ(points[51][0].value(), 549);
  // 51 sorted points plus 449 in file order: index 51 holds 549 and index 499 holds 549 − 448 =
  // 101.
  EXPECT_EQ(points[499][0].value(), 101);
}

// A file of `soundings` runs of `records` records each, named S1, S2, ...
// with AB/2 1 m, 2 m, ... in each run.
QByteArray Runs(int soundings, int records) {
  // Every record has ΔV 0.5 V, current 0.1 A and MN/2 0.25, below any AB/2 of 1 or more, so none
  // is skipped.
  QByteArray b = "Site\r\n";
  for (int s = 1; s <= soundings; ++s)
    for (int r = 1; r <= records; ++r)
      b += "S" + QByteArray::number(s) + ",1,1,0.5,0.1," + QByteArray::number(r) + ",0.25\r\n";
  return b;
}

// A record that stops the reading: what the message says is converted is
// what the conversion keeps of the records before it, a sounding's first 51
// points and the first 10 soundings, not every record read.
TEST_F(SyscalParseTest, AReadingErrorCountsWhatTheLimitsKeepOfTheRecordsBeforeIt) {
  const struct {
    const char* name;
    QByteArray bytes;
    int converted;
  } cases[] = {
      {"60 records of one sounding", Runs(1, 60), 51},
      {"12 soundings of one record", Runs(12, 1), 10},
      {"2 soundings of 3 records", Runs(2, 3), 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The extra record's "x" in the ΔV field stops the reading at the last line. For two soundings
    // of three records all 6 kept points count; 60 records of one sounding count 51; 12 soundings
    // count 10.
    const SyscalFile file = ParseSyscal(c.bytes + "S1,1,1,x,0.1,70,0.25\r\n");
    EXPECT_EQ(file.outcome, ImportResult::Outcome::ReadingError);
    EXPECT_EQ(file.kept, ReadingsKeptText(c.converted));
  }
}

// The limits (10 soundings, 500 records, 51 points a sounding) are counted:
// the file is read to its end, and what each left out is told how many of
// how many.
TEST_F(SyscalParseTest, WhatTheLimitsLeaveOutIsCounted) {
  // Runs(10, 55) gives 550 records. The first 500 are nine full soundings (495) and 5 of the
  // tenth, and each full one leaves 55 − 51 = 4 out, 36 in all. Runs(3, 200) reads 200, 200 and
  // 100, leaving 149 + 149 + 49 = 347.
  const struct {
    const char* name;
    QByteArray bytes;
    int records, recordsLeftOut, soundingsInFile;
    size_t converted;
    int readings, readingsLeftOut;
    const char* text;
  } cases[] = {
      {"12 soundings", Runs(12, 1), 12, 0, 12, 10, 10, 0,
       "Only the first 10 of the file's 12 soundings are converted: a conversion takes at most 10."},
      {"10 soundings of 55 records", Runs(10, 55), 550, 50, 10, 10, 500, 36,
       "Only the first 500 of the file's 550 records are read: the 50 after them are left out.\n\r"
       "36 of the 500 readings of the soundings converted are left out: a sounding keeps its first 51 points."},
      {"3 soundings of 200 records", Runs(3, 200), 600, 100, 3, 3, 500, 347,
       "Only the first 500 of the file's 600 records are read: the 100 after them are left out.\n\r"
       "347 of the 500 readings of the soundings converted are left out: a sounding keeps its first 51 points."},
      // Soundings 11 and 12 lie after the 500th record: counted all the same.
      {"12 soundings of 50 records", Runs(12, 50), 600, 100, 12, 10, 500, 0,
       "Only the first 10 of the file's 12 soundings are converted: a conversion takes at most 10.\n\r"
       "Only the first 500 of the file's 600 records are read: the 100 after them are left out."},
      {"10 soundings of 50 records", Runs(10, 50), 500, 0, 10, 10, 500, 0, ""},
      {"51 records", Runs(1, 51), 51, 0, 1, 1, 51, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SyscalFile f = ParseSyscal(c.bytes);
    EXPECT_EQ(f.outcome, Outcome::Read);
    // records counts the whole file, while readings counts only what the converted soundings read.
    EXPECT_EQ(f.records, c.records);
    EXPECT_EQ(f.recordsLeftOut, c.recordsLeftOut);
    EXPECT_EQ(f.soundingsInFile, c.soundingsInFile);
    EXPECT_EQ(f.soundings.size(), c.converted);
    EXPECT_EQ(f.readings, c.readings);
    EXPECT_EQ(f.readingsLeftOut, c.readingsLeftOut);
    // The lines are joined by "\n\r", and the text is empty when no limit left anything out.
    EXPECT_EQ(LeftByLimitsText(f), QString::fromUtf8(c.text));
  }
}

// The spacings are the instrument's, to the precision of a point field, and
// K and the resistivity are those of the spacings kept: a Compute of the
// converted sounding finds them again.
TEST_F(SyscalParseTest, SpacingsKeepTheInstrumentsDigitsAndGiveKAndResistivity) {
  // K follows Schlumberger spacings from the unrounded AB/2. For 1.239 and 0.25: 3.1416 × (1.535 −
  // 0.0625) / 0.5 ≈ 9.25, and 9.25 × 12500 mV / 10 mA = 11562.5, expected as 11562. For 0.005 and
  // 0.001 K is 0.04 and ρ 0.04 × 5 = 0.2.
  const struct {
    const char* record;
    double ab2, mn2, k, rho;
  } cases[] = {
      // 1.239 m was cut to 1.23 m while K 9.25 came from 1.239 m.
      {"S2,2,2,12.5,0.01,1.239,0.25", 1.239, 0.25, 9.25, 11562},
      {"S2,2,2,0.5,0.1,100.456,5.123", 100.456, 5.123, 3086, 15430},
      {"S2,2,2,0.5,0.1,0.005,0.001", 0.005, 0.001, 0.04, 0.2},
      {"S2,2,2,0.5,0.1,12.3456789,1", 12.3456789, 1, 238, 1190},
  };
  for (const auto& c : cases) {
    const SyscalFile f = ParseSyscal(QByteArray("H\r\n") + c.record + "\r\n");
    ASSERT_EQ(f.soundings.size(), 1u) << c.record;
    const auto& p = f.soundings[0].result.sounding.points.at(0);
    // The point array is 0-based while the column constants are the 1-based columns of FieldData,
    // hence the −1. Spacings are compared exactly, not within DOUBLE_EQ's tolerance.
    EXPECT_EQ(p[kSpacing1 - 1].value(), c.ab2) << c.record;
    EXPECT_EQ(p[kSpacing2 - 1].value(), c.mn2) << c.record;
    EXPECT_DOUBLE_EQ(p[kKFactor - 1].value(), c.k) << c.record;
    EXPECT_DOUBLE_EQ(p[kRhoApparent - 1].value(), c.rho) << c.record;
  }
}


// The Syscal conversion through the menu: one name asked per sounding, each
// file written beside the Syscal file after the save's question.
class SyscalCommandTest : public test::ImportCommandTest {
 protected:
  // The fixture copied into the scratch folder, and chosen in the dialog.
  QString Offer(const char* fixture, const char* name = "field.DAT") {
    // Copies the named fixture into the scratch folder under the given name and has the open
    // dialog choose it.
    return ImportCommandTest::Offer(test::Fixture(fixture), name);
  }
  // Sorted so comparisons do not depend on the order the folder lists its files in.
  QStringList Files() {
    QStringList names = QDir(folder).entryList(QDir::Files);
    names.sort();
    return names;
  }
};

// Builds the expected sounding file: the count followed by ".5", the point lines, 20 zero model
// lines and 7 empty quoted texts. In the expected point lines AB/2 appears times 10 (2 as 20),
// resistivity, MN/2 and K times 100, ΔV times 10 and current as is.
QByteArray Tm3(const char* points, int count) {
  QByteArray out = QByteArray::number(count) + ".5\r\n" + points;
  for (int j = 0; j < 20; ++j) out += "0,0,0\r\n";
  for (int t = 0; t < 7; ++t) out += "\"\"\r\n";
  return out;
}

TEST_F(SyscalCommandTest, EachSoundingIsNamedAndSavedBesideTheFile) {
  // A sounding is opened first, so the expected files below show that none of its model or texts
  // is carried into the converted ones.
  OpenSomething();
  Offer("import_syscal_three_soundings.DAT");
  // Scripted answers are taken in the order they are asked. The first is the name and save
  // confirmation for sounding 1. Then come a rejected name with its OK, the re-asked name and
  // confirmation for sounding 2, the cancelled third name, and the end box.
  boxes.type(QString("north"));
  boxes.answer(MsgAnswer::Yes);
  boxes.type(QString("ab/c"));  // not a plain name: asked again
  boxes.answer(MsgAnswer::OK);
  boxes.type(QString("south"));
  boxes.answer(MsgAnswer::Yes);
  boxes.type(std::nullopt);  // the third sounding is skipped
  boxes.answer(MsgAnswer::OK);
  Syscal_Click();

  EXPECT_EQ(Files(), QStringList({"field.DAT", "north.TM3", "south.TM3"}));
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_EQ(dialogs.requests[0].kind, DialogKind::Open);
  EXPECT_EQ(dialogs.requests[0].filter, "File Syscal *.DAT");
  EXPECT_EQ(dialogs.requests[0].title, "TELLUMO File selection");
  EXPECT_EQ(dialogs.requests[0].fileName, "*.DAT");
  // Nothing of the sounding open before reaches the files: no model, no texts.
  EXPECT_EQ(Read("north.TM3"), Tm3("20,14100,50,12000,1178,100\r\n100,78000,100,5000,15600,100\r\n", 2));
  EXPECT_EQ(Read("south.TM3"), Tm3("12.39,1620,50,2000,404,50\r\n15,126,50,100,628,50\r\n", 2));

  ASSERT_EQ(boxes.prompts.size(), 4u);
  EXPECT_EQ(boxes.prompts[0].prompt, QString::fromUtf8("Enter a file name (without extension) for Syscal  Site Norddata N°  1"));
  EXPECT_EQ(boxes.prompts[0].caption, "Tellumo file name");
  // Each prompt offers the sounding's identifier; "B" appears twice because the rejected name is
  // asked again.
  const char* initial[] = {"A", "B", "B", "A"};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(boxes.prompts[i].initial, initial[i]);
  ASSERT_EQ(boxes.boxes.size(), 4u);
  EXPECT_EQ(boxes.boxes[0].text, "Recording File " + folder + "north.TM3");
  EXPECT_EQ(boxes.boxes[1].text, "This name cannot be used as a file name: ab/c");
  // Not all were written: the end says how many of how many.
  EXPECT_EQ(boxes.boxes[3].text, "2 of 3 Syscal soundings converted and saved.");
  EXPECT_EQ(boxes.boxes[3].icon, MsgIcon::Information);
  EXPECT_EQ(boxes.boxes[3].caption, "Tellumo file name");

  // The last sounding written is the current one, under its file's names:
  // the third, whose name was cancelled, is not left under south's.
  EXPECT_EQ(PointCount, 2);
  // South's first point, with AB/2 1.239 as the file gave it.
  EXPECT_EQ(FieldData[1][kSpacing1].value(), 1.239);
  EXPECT_EQ(LayerCount, 0);
  EXPECT_TRUE(SoundingComment.isEmpty());
  EXPECT_TRUE(SoundingX.isEmpty());
  EXPECT_EQ(FileTitle, "south.TM3");
  EXPECT_EQ(FilePath, folder + "south.TM3");
}

TEST_F(SyscalCommandTest, ThePromptAndTheEndSpeakTheLanguageChosen) {
  const struct {
    int16_t french, spanish;
    const char* prompt;
    const char* none;  // the name cancelled: nothing written
    const char* all;   // the sounding written
  } cases[] = {
      {kTrue, kFalse, "Entrez un nom (sans extension) pour le fichier Site SudN°  1",
       "0 sondage(s) SYSCAL sur 1 converti(s) et enregistré(s).", "Tous les fichiers SYSCAL sont convertis "},
      {kFalse, kTrue, "Entre un nombre de fichero (sin extension) para Syscal  Site Sud N°  1",
       "0 de 1 sondeo(s) SYSCAL convertido(s) y guardado(s).", "Todos los ficheros SYSCAL han sido convertidos"},
      {kFalse, kFalse, "Enter a file name (without extension) for Syscal  Site Suddata N°  1",
       "0 of 1 Syscal soundings converted and saved.", "All Syscal files have been converte"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.all);
    for (const bool save : {false, true}) {
      StartProgram();
      // Removed so every round starts with no s1.TM3 left by the round before.
      QFile::remove(folder + "s1.TM3");
      IsFrench = c.french;
      IsSpanish = c.spanish;
      Offer("import_syscal_blanks_lf.DAT");
      // Without save the name is cancelled and only the end box remains to answer; with save the
      // save question needs a Yes.
      boxes.type(save ? std::optional<QString>("s1") : std::nullopt);
      if (save) boxes.answer(MsgAnswer::Yes);
      boxes.answer(MsgAnswer::OK);
      Syscal_Click();
      ASSERT_EQ(boxes.prompts.size(), 1u);
      EXPECT_EQ(boxes.prompts[0].prompt, QString::fromUtf8(c.prompt));
      EXPECT_EQ(boxes.prompts[0].initial, "S1");
      ASSERT_FALSE(boxes.boxes.empty());
      EXPECT_EQ(boxes.boxes.back().text, QString::fromUtf8(save ? c.all : c.none));
      boxes.prompts.clear();
      boxes.boxes.clear();
    }
  }
}

TEST_F(SyscalCommandTest, TheEndTellsHowManyRecordsWereSkippedAndWhy) {
  // The second record has MN/2 1 above AB/2 0.5 and the third ΔV −1, so one point is kept and one
  // skip of each kind is told.
  const QByteArray bytes = "Site\r\nA,1,1,0.5,0.1,10,1\r\nA,1,1,0.3,0.1,0.5,1\r\nA,1,1,-1,0.1,2,0.5\r\n";
  const struct {
    int16_t french, spanish;
    const char* end;
  } cases[] = {
      {kTrue, kFalse,
       "Tous les fichiers SYSCAL sont convertis \n\r2 enregistrement(s) ignoré(s) : 1 dont le ΔV est nul ou négatif, 1 "
       "dont MN/2 n'est pas inférieur à AB/2."},
      {kFalse, kTrue,
       "Todos los ficheros SYSCAL han sido convertidos\n\r2 registro(s) omitido(s): 1 con ΔV nulo o negativo, 1 con MN/2 "
       "no menor que AB/2."},
      {kFalse, kFalse,
       "All Syscal files have been converte\n\r2 record(s) skipped: 1 with ΔV 0 or less, 1 with MN/2 not below AB/2."},
  };
  // The expected texts hold "\n\r" literally, so the joined message must use that break.
  ASSERT_EQ(LineBreak, "\n\r");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.end);
    StartProgram();
    QFile::remove(folder + "s1.TM3");
    IsFrench = c.french;
    IsSpanish = c.spanish;
    ImportCommandTest::Offer(bytes, "field.DAT");
    boxes.type(QString("s1"));
    boxes.answer(MsgAnswer::Yes);
    boxes.answer(MsgAnswer::OK);
    Syscal_Click();
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[1].text, QString::fromUtf8(c.end));
    EXPECT_EQ(boxes.boxes[1].icon, MsgIcon::Information);
    // The one reading kept, with its positive K.
    EXPECT_EQ(Read("s1.TM3"), Tm3("100,78000,100,5000,15600,100\r\n", 1));
    boxes.boxes.clear();
  }

  // Nothing left: the file holds no readings, and why.
  StartProgram();
  QFile::remove(folder + "s1.TM3");
  // The only record has MN/2 above AB/2, so no name is asked and only the no-readings box, with
  // its skip line, is shown.
  ImportCommandTest::Offer("Site\r\nA,1,1,0.3,0.1,0.5,1\r\n", "field.DAT");
  boxes.answer(MsgAnswer::OK);
  Syscal_Click();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, NoReadingsText() + LineBreak + "1 record(s) skipped: 1 with MN/2 not below AB/2.");
  // Nothing is written when no reading remains.
  EXPECT_TRUE(Files() == QStringList{"field.DAT"});
}

// The end message states what was converted: not all when a limit left
// soundings, records or readings out, and how many of how many it left.
TEST_F(SyscalCommandTest, TheEndCountsWhatTheLimitsLeftOut) {
  const struct {
    const char* name;
    QByteArray bytes;
    int16_t french, spanish;
    int written;
    const char* end;
  } cases[] = {
      {"12 soundings", Runs(12, 1), kFalse, kFalse, 10,
       "10 of 12 Syscal soundings converted and saved.\n\rOnly the first 10 of the file's 12 soundings are converted: "
       "a conversion takes at most 10."},
      {"12 soundings, in French", Runs(12, 1), kTrue, kFalse, 10,
       "10 sondage(s) SYSCAL sur 12 converti(s) et enregistré(s).\n\rSeuls les 10 premiers des 12 sondages du fichier "
       "sont convertis : une conversion en prend 10 au plus."},
      {"12 soundings, in Spanish", Runs(12, 1), kFalse, kTrue, 10,
       "10 de 12 sondeo(s) SYSCAL convertido(s) y guardado(s).\n\rSólo se convierten los 10 primeros de los 12 "
       "sondeos del fichero: una conversión toma 10 como máximo."},
      {"10 soundings of 55 records", Runs(10, 55), kFalse, kFalse, 10,
       "10 of 10 Syscal soundings converted and saved.\n\rOnly the first 500 of the file's 550 records are read: the "
       "50 after them are left out.\n\r36 of the 500 readings of the soundings converted are left out: a sounding "
       "keeps its first 51 points."},
      {"3 soundings of 200 records, in French", Runs(3, 200), kTrue, kFalse, 3,
       "3 sondage(s) SYSCAL sur 3 converti(s) et enregistré(s).\n\rSeuls les 500 premiers des 600 enregistrements du "
       "fichier sont lus : les 100 suivants sont laissés de côté.\n\r347 des 500 mesures des sondages convertis sont "
       "laissées de côté : un sondage garde ses 51 premiers points."},
      {"3 soundings of 200 records, in Spanish", Runs(3, 200), kFalse, kTrue, 3,
       "3 de 3 sondeo(s) SYSCAL convertido(s) y guardado(s).\n\rSólo se leen los 500 primeros de los 600 registros "
       "del fichero: los 100 siguientes se omiten.\n\rSe omiten 347 de las 500 medidas de los sondeos convertidos: un "
       "sondeo conserva sus 51 primeros puntos."},
      {"10 soundings within the limits", Runs(10, 50), kFalse, kFalse, 10, "All Syscal files have been converte"},
  };
  ASSERT_EQ(LineBreak, "\n\r");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartProgram();
    // Clears the scratch folder so the file count checks only this case's output.
    for (const QString& f : Files()) QFile::remove(folder + f);
    IsFrench = c.french;
    IsSpanish = c.spanish;
    boxes.boxes.clear();
    boxes.expectAny();
    ImportCommandTest::Offer(c.bytes, "field.DAT");
    Syscal_Click();
    // One file per sounding written, plus the Syscal file itself.
    EXPECT_EQ(Files().size(), static_cast<qsizetype>(c.written + 1));
    ASSERT_FALSE(boxes.boxes.empty());
    EXPECT_EQ(boxes.boxes.back().text, QString::fromUtf8(c.end));
    EXPECT_EQ(boxes.boxes.back().icon, MsgIcon::Information);
  }
}

TEST_F(SyscalCommandTest, NamesAreCutToEightCharactersAndUnsafeOnesAskedAgain) {
  const struct {
    const char* typed;
    bool taken;
  } cases[] = {{"abcdefghijk", true}, {"", false}, {"   ", false}, {"..", false},
               {"a\\b", false},      {"c:d", false}, {"x\ty", false}, {"été", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    StartProgram();
    for (const QString& f : Files()) QFile::remove(folder + f);
    Offer("import_syscal_blanks_lf.DAT");
    boxes.type(QString::fromUtf8(c.typed));
    // A refused name shows a box to confirm with OK, then the name is asked again and cancelled
    // here.
    if (!c.taken) {
      boxes.answer(MsgAnswer::OK);
      boxes.type(std::nullopt);
    } else {
      boxes.answer(MsgAnswer::Yes);
    }
    boxes.answer(MsgAnswer::OK);
    Syscal_Click();
    // Names keep their first 8 characters: "abcdefghijk" gives "abcdefgh.TM3", while "été" is
    // shorter and kept whole.
    const QString expected = QString::fromUtf8(c.typed).left(8) + ".TM3";
    QStringList wanted = c.taken ? QStringList({expected, "field.DAT"}) : QStringList({"field.DAT"});
    wanted.sort();
    EXPECT_EQ(Files(), wanted);
    // Every scripted answer was used, so the command asked exactly as many times as scripted.
    EXPECT_TRUE(boxes.answers.empty() && boxes.inputs_answers.empty());
    boxes.boxes.clear();
    boxes.prompts.clear();
  }
}

TEST_F(SyscalCommandTest, CancelOrNothingToConvertLeavesTheSoundingAlone) {
  const struct {
    const char* name;
    const char* fixture;  // nullptr: the dialog is cancelled
    const char* file;     // the file chosen, when it is not the fixture
    QString box;
  } cases[] = {
      {"cancel", nullptr, nullptr, {}},
      {"header only", nullptr, "head.DAT", "The file holds no readings: nothing was converted."},
      {"no such file", nullptr, "missing.DAT", "Reading File Error ..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartProgram();
    OpenSomething();
    ModeWord = "before";
    if (c.file == nullptr) {
      dialogs.cancel();
    } else {
      // A file holding only a header line is written for this case; "missing.DAT" is chosen
      // without ever being created.
      if (QString(c.file) == "head.DAT") {
        QFile f(folder + c.file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Site only\r\n");
      }
      dialogs.choose(folder + c.file);
      boxes.answer(MsgAnswer::OK);
    }
    // Set before the click so the cancel case shows the command resets the pointer to Cross.
    BilogPointer().set(Pointer::Hourglass);
    const SoundingSnapshot before = SoundingSnapshot::Take();
    const QStringList files = Files();
    Syscal_Click();
    // Cancelling, an empty file and a file that cannot be read all leave the current sounding, the
    // folder and ModeWord as they were.
    test::ExpectSame(SoundingSnapshot::Take(), before);
    EXPECT_EQ(Files(), files);
    EXPECT_EQ(ModeWord, "before");
    if (c.box.isEmpty()) {
      EXPECT_TRUE(boxes.boxes.empty());
      EXPECT_EQ(BilogPointer().get(), Pointer::Cross);
    } else {
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(boxes.boxes[0].text, c.box);
    }
    boxes.boxes.clear();
  }
}

TEST_F(SyscalCommandTest, AReadingErrorTellsItsLineAndTheRecordsBeforeAreConverted) {
  Offer("import_syscal_not_a_number.DAT");
  boxes.answer(MsgAnswer::OK);
  boxes.type(QString("part"));
  boxes.answer(MsgAnswer::Yes);
  boxes.answer(MsgAnswer::OK);
  Syscal_Click();
  ASSERT_FALSE(boxes.boxes.empty());
  EXPECT_EQ(boxes.boxes[0].text, "Reading File Error ..." + LineBreak + "Line 4: \"x\" is not a number." + LineBreak +
                                     "The 2 reading(s) before it are converted; the rest of the file is not.");
  EXPECT_EQ(Read("part.TM3"), Tm3("20,14100,50,12000,1178,100\r\n100,78000,100,5000,15600,100\r\n", 2));
  // The end does not claim the whole file: it says where the reading stopped.
  EXPECT_EQ(boxes.boxes.back().text, "1 of 1 Syscal soundings converted and saved." + LineBreak +
                                         "The reading stopped at line 4: the records after it are not converted.");
  EXPECT_EQ(boxes.boxes.back().icon, MsgIcon::Information);
}

TEST_F(SyscalCommandTest, ComputingTheDataTabAfterwardsKeepsThePoints) {
  Offer("import_syscal_blanks_lf.DAT");
  boxes.type(QString("pts"));
  boxes.answer(MsgAnswer::Yes);
  boxes.answer(MsgAnswer::OK);
  Syscal_Click();
  ASSERT_EQ(PointCount, 2);
  // A Compute of the converted points must give back the same K and resistivities, so all six
  // columns stay.
  Computation_Click();
  ASSERT_EQ(PointCount, 2);
  const double expected[2][6] = {{2, 141, 0.5, 1200, 11.78, 100}, {10, 780, 1, 500, 156, 100}};
  for (int i = 1; i <= 2; ++i)
    for (int c = 1; c <= 6; ++c) EXPECT_DOUBLE_EQ(FieldData[i][c].value(), expected[i - 1][c - 1]) << i << "," << c;
}

// The deep spacings' voltages are below a millivolt: kept as the instrument
// gives them, with the spacings as it gives them, a Compute after the
// conversion finds the K and the resistivities the conversion computed.
TEST_F(SyscalCommandTest, AComputeAfterTheConversionKeepsTheResistivities) {
  // This local Row hides the file's Row alias within this test.
  struct Row {
    double ab2, mn2, dv, current;
  };
  // In ascending AB/2, the order the points are saved in.
  const Row rows[] = {
      {2, 0.5, 1.2345, 0.1},          // millivolts with decimals
      {100.456, 5.123, 0.0021, 0.1},  // spacings finer than centimetres
      {150, 5, 0.00078176, 0.1},      // 55.2 ohm.m with the voltage kept
      {200, 10, 0.00075463, 0.1},     // 47.3 ohm.m
  };
  QByteArray bytes = "Deep\r\n";
  // Records are written with 10 significant digits, so the instrument's values reach the parser
  // unrounded.
  for (const Row& r : rows)
    bytes += "D,1,1," + QByteArray::number(r.dv, 'g', 10) + "," + QByteArray::number(r.current, 'g', 10) + "," +
             QByteArray::number(r.ab2, 'g', 10) + "," + QByteArray::number(r.mn2, 'g', 10) + "\r\n";
  ImportCommandTest::Offer(bytes, "deep.DAT");
  boxes.type(QString("deep"));
  boxes.answer(MsgAnswer::Yes);
  boxes.answer(MsgAnswer::OK);
  Syscal_Click();
  ASSERT_EQ(PointCount, 4);
  ASSERT_EQ(FilePath, folder + "deep.TM3");
  // The resistivity rounding step: whole units from 100, tenths from 10, hundredths below. For
  // example, 55.2 rounds to tenths.
  auto step = [](double rho) { return rho >= 100 ? 1.0 : rho >= 10 ? 0.1 : 0.01; };
  // Sized 5 so they can be indexed 1 to 4 like FieldData's rows.
  double converted[5] = {}, convertedK[5] = {};
  for (int i = 1; i <= 4; ++i) {
    const Row& r = rows[i - 1];
    // ΔV and current are held as singles in millivolts: 1.2345 V is compared as the float of
    // 1234.5.
    EXPECT_EQ(FieldData[i][kDeltaV].value(), static_cast<double>(static_cast<float>(r.dv * 1000))) << i;
    EXPECT_EQ(FieldData[i][kCurrent].value(), static_cast<double>(static_cast<float>(r.current * 1000))) << i;
    converted[i] = FieldData[i][kRhoApparent].value();
    convertedK[i] = FieldData[i][kKFactor].value();
  }
  // AB/2 150 and MN/2 5 give K = 3.1416 × 2247.5 ≈ 7061, and 7061 × 0.78176 / 100 ≈ 55.2. AB/2 200
  // and MN/2 10 give ≈ 6267, and ρ ≈ 47.3.
  EXPECT_DOUBLE_EQ(converted[3], 55.2);
  EXPECT_DOUBLE_EQ(converted[4], 47.3);
  // The file read back holds the same readings.
  ASSERT_TRUE(OpenSoundingFileAt(folder + "deep.TM3"));
  Computation_Click();
  ASSERT_EQ(PointCount, 4);
  for (int i = 1; i <= 4; ++i) {
    const double rho = FieldData[i][kRhoApparent].value();
    EXPECT_FLOAT_EQ(FieldData[i][kKFactor].value(), convertedK[i]) << "point " << i;
    // Recomputed resistivities may differ by at most half the rounding step of the converted
    // value, plus a margin for floating error.
    EXPECT_LE(std::abs(rho - converted[i]), step(converted[i]) / 2 + 1e-9)
        << "point " << i << ": " << converted[i] << " became " << rho;
  }
}

}  // namespace
}  // namespace tellumo
