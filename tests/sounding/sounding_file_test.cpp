#include "sounding/sounding_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "mainwindow/program_state.h"
#include "modelling/modelling_state.h"
#include "modelling/superposition_store.h"
#include "platform/text_file.h"
#include "sounding/older_formats.h"
#include "sounding/sounding_record.h"
#include "sounding/sounding_snapshot.h"
#include "support/fixtures.h"

namespace tellumo {
namespace {

using test::Fixture;
using test::FixturePath;

class SoundingFileTest : public test::StateTest {
 protected:
  // Reads a fixture as the opener would: title set, version guessed from the
  // extension.
  void Read(const QString& name) {
    FileTitle = name;
    FileVersion = name.endsWith("ELQ", Qt::CaseInsensitive) ? 2 : 3;
    ReadSoundingFile(FixturePath(name));
  }
};

void BuildKnownSounding() {
  PointCount = 2;
  // The worked example of the format: 1.5 m, 123.45 ohm.m, 0.5 m, 12.34 mV, 6.28 m, 10 mA.
  FieldData[1][kSpacing1] = 1.5f;
  FieldData[1][kRhoApparent] = 123.45f;
  FieldData[1][kSpacing2] = 0.5f;
  FieldData[1][kDeltaV] = 12.34f;
  FieldData[1][kKFactor] = 6.28f;
  FieldData[1][kCurrent] = 10.0f;
  // A resistivity whose scaled value needs the exponent form.
  FieldData[2][kSpacing1] = 12.0;
  FieldData[2][kRhoApparent] = 123456.78f;
  FieldData[2][kSpacing2] = 1.0;
  FieldData[2][kDeltaV] = 500.0;
  FieldData[2][kKFactor] = 314.16f;
  FieldData[2][kCurrent] = 100.0;
  LayerModel[1][kLayerRho] = 100.0f;
  LayerModel[1][kLayerThickness] = 1.5f;
  LayerModel[1][kLayerDepth] = 0.0f;
  LayerModel[2][kLayerRho] = 85.5f;
  LayerModel[2][kLayerThickness] = 2.25f;
  LayerModel[2][kLayerDepth] = 1.5f;
  LayerModel[3][kLayerRho] = 10.0f;
  LayerModel[3][kLayerThickness] = 0.0f;
  LayerModel[3][kLayerDepth] = 3.75f;
  SoundingComment = "Line A, station 3";
  InstrumentName = "SYSCAL";
  GraphTitle = "Test \"quoted\"";
  SoundingX = "712345.5";
  SoundingY = "";
  SoundingZ = "250";
  SoundingAzimuth = "N45";
}

TEST_F(SoundingFileTest, WritesVersion5ByteForByte) {
  BuildKnownSounding();
  EXPECT_EQ(SoundingFileV5Bytes(), Fixture("v5_golden.TM3"));
}

TEST_F(SoundingFileTest, WrittenFileReadsBackWithQuotesReplaced) {
  BuildKnownSounding();
  QTemporaryDir dir;
  QString path = dir.filePath("x.TM3");
  WriteSoundingFileV5(path);
  EmptyFieldData();
  EmptyLayerModel();
  FileTitle = "x.TM3";
  FileVersion = 3;
  ReadSoundingFile(path);
  EXPECT_EQ(PointCount, 2);
  EXPECT_EQ(FileVersion, 5);
  EXPECT_FLOAT_EQ(FieldData[1][kRhoApparent], 123.45f);
  // 12,345,678 goes out in full (1.2345678E+07) and comes back the same.
  EXPECT_EQ(FieldData[2][kRhoApparent].value(), 123456.78f);
  EXPECT_FLOAT_EQ(FieldData[2][kKFactor], 314.16f);
  EXPECT_FLOAT_EQ(LayerModel[2][kLayerRho], 85.5f);
  EXPECT_FLOAT_EQ(LayerModel[3][kLayerDepth], 3.75f);
  EXPECT_EQ(SoundingComment, "Line A, station 3");
  EXPECT_EQ(GraphTitle, "Test 'quoted'");
  EXPECT_EQ(SoundingY, "");
  EXPECT_EQ(SoundingAzimuth, "N45");
}

TEST_F(SoundingFileTest, EmptyCellsAndNoPointsAreWrittenAsZeros) {
  QByteArray bytes = SoundingFileV5Bytes();
  EXPECT_TRUE(bytes.startsWith(".5\r\n0,0,0\r\n"));
  EXPECT_EQ(bytes.count("\r\n"), 1 + 20 + 7);
  EXPECT_TRUE(bytes.endsWith("\"\"\r\n\"\"\r\n"));
}

TEST_F(SoundingFileTest, UnwritableValuesRaiseInsteadOfWritingGarbage) {
  PointCount = 1;
  FieldData[1][kRhoApparent] = std::numeric_limits<double>::infinity();
  EXPECT_THROW(SoundingFileV5Bytes(), vb::VbError);
  FieldData[1][kRhoApparent] = 1.0;
  LayerModel[1][kLayerRho] = 3e7;  // 3e9 does not fit the layer line's 32-bit field
  EXPECT_THROW(SoundingFileV5Bytes(), vb::VbError);
}

// Read under Schlumberger. Most fixtures carry a first-point resistivity far
// above K * dV / I: not twice it, so no half array; only the half-array
// fixture's 311 is twice the 155.5 of its point's K.
struct ReadCase {
  const char* file;
  int pointCount;
  int version;
  int divisor;
  int shifted;
  int halfArray;
  bool error;           // "Reading File Error..." shown
  bool storedModel;     // the held model went to the superposition store
  double spacing2OfPoint1;
  double rhoOfPoint1;
  bool refused = false;  // the file is refused whole: nothing changes
};

class SoundingFileReadTable : public SoundingFileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(SoundingFileReadTable, LeavesTheRecordAsTheFileSays) {
  const ReadCase& c = GetParam();
  Option1 = kTrue;
  if (c.error) boxes.answer(MsgAnswer::OK);
  // A sounding in memory that a refused file must leave alone.
  FieldData[1][kSpacing1] = 7.0f;
  LayerModel[1][kLayerRho] = 42.0f;
  SoundingComment = QStringLiteral("kept");
  AutoModelThreshold = 0.5;
  FileTitle = QString::fromUtf8(c.file);
  FileVersion = FileTitle.endsWith("ELQ", Qt::CaseInsensitive) ? 2 : 3;
  const SoundingSnapshot before = SoundingSnapshot::Take();
  const bool taken = ReadSoundingFile(FixturePath(FileTitle));
  EXPECT_EQ(taken, !c.refused);
  EXPECT_EQ(PointCount, c.pointCount);
  EXPECT_EQ(FileVersion, c.version);
  EXPECT_EQ(ResistivityDivisor, c.divisor);
  EXPECT_EQ(ShiftedFlag, c.shifted);
  EXPECT_EQ(HalfArrayFactor, c.halfArray);
  ASSERT_EQ(boxes.boxes.size(), c.error ? 1u : 0u);
  if (c.error) {
    // The classic message, then where reading stopped.
    EXPECT_TRUE(boxes.boxes[0].text.startsWith("Reading File Error...\n\rFile ")) << boxes.boxes[0].text.toStdString();
    EXPECT_TRUE(boxes.boxes[0].text.contains(FileTitle));
    EXPECT_EQ(boxes.boxes[0].caption, "Tellumo 6.4");
    EXPECT_EQ(boxes.boxes[0].icon, MsgIcon::Exclamation);
  }
  if (c.refused) {
    const SoundingSnapshot after = SoundingSnapshot::Take();
    EXPECT_FLOAT_EQ(FieldData[1][kSpacing1], 7.0f);
    EXPECT_FLOAT_EQ(LayerModel[1][kLayerRho], 42.0f);
    EXPECT_EQ(SoundingComment, "kept");
    EXPECT_EQ(AutoModelThreshold, 0.5);
    EXPECT_EQ(FreshSoundingFlag, before.FreshSoundingFlag);
    EXPECT_EQ(SuperposedCount, 0);
    EXPECT_EQ(after.FilePath, before.FilePath);
    return;
  }
  EXPECT_EQ(FreshSoundingFlag, kTrue);
  EXPECT_EQ(AutoModelThreshold, 0.3);
  EXPECT_EQ(SuperposedCount, c.storedModel ? 1 : 0);
  EXPECT_EQ(SuperposedSlotTaken, c.storedModel ? 1 : 0);
  if (c.pointCount > 0) {
    EXPECT_FLOAT_EQ(FieldData[1][kSpacing2], static_cast<float>(c.spacing2OfPoint1));
    EXPECT_FLOAT_EQ(FieldData[1][kRhoApparent], static_cast<float>(c.rhoOfPoint1));
    EXPECT_EQ(FieldData[1][kRhoUnshifted], FieldData[1][kRhoApparent]);
  }
  // Nothing is ever stored beyond the rows the count claims, and the count
  // never exceeds the table.
  EXPECT_LE(PointCount, 51);
  EXPECT_GE(PointCount, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, SoundingFileReadTable,
    ::testing::Values(
        ReadCase{"v5_golden.TM3", 2, 5, 100, 0, 1, false, true, 0.5, 123.45},
        ReadCase{"v3_25_points.TM3", 25, 3, 10, 0, 1, false, true, 0.5, 101},
        ReadCase{"v3_fraction_25_3.TM3", 25, 3, 10, 0, 1, false, true, 0.05, 101},
        ReadCase{"v5_12_5_named.ELQ", 12, 5, 100, 0, 1, false, true, 0.5, 101},
        ReadCase{"v22_three_points.ELQ", 3, 2, 1, 0, 1, false, true, 0.5, 100},
        ReadCase{"v5_no_points_leading_zero.TM3", 0, 5, 100, 0, 1, false, true, 0, 0},
        ReadCase{"v5_no_points_bare_fraction.TM3", 0, 5, 100, 0, 1, false, true, 0, 0},
        // The first 51 of 52 points, then the model and texts after them.
        ReadCase{"v5_52_points.TM3", 51, 5, 100, 0, 1, true, true, 0.5, 100},
        ReadCase{"v5_ends_in_points.TM3", 0, 3, 100, 0, 1, true, false, 0, 0, true},
        ReadCase{"v5_ends_after_layers.TM3", 1, 5, 100, 0, 1, false, true, 0.5, 100},
        ReadCase{"v5_half_array_311.TM3", 1, 5, 100, 0, 2, false, true, 1, 311},
        ReadCase{"v5_full_array_155_5.TM3", 1, 5, 100, 0, 1, false, true, 1, 155.5},
        ReadCase{"v5_shifted_junction.TM3", 3, 5, 100, 1, 1, false, true, 0, 100},
        ReadCase{"v5_same_spacing_other_rho.TM3", 2, 5, 100, 0, 1, false, true, 0, 120},
        ReadCase{"v5_negative_count.TM3", 0, 3, 100, 0, 1, true, false, 0, 0, true},
        ReadCase{"v5_not_a_number.TM3", 0, 3, 100, 0, 1, true, false, 0, 0, true},
        ReadCase{"v5_single_overflow.TM3", 0, 3, 100, 0, 1, true, false, 0, 0, true},
        ReadCase{"v5_lf_only.TM3", 1, 5, 100, 0, 1, false, true, 0.5, 123.45},
        ReadCase{"empty.TM3", 0, 3, 100, 0, 1, true, false, 0, 0, true},
        ReadCase{"missing-file.TM3", 0, 3, 100, 0, 1, true, false, 0, 0, true}),
    [](const auto& info) {
      std::string n = info.param.file;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// The file does not record the half array: the reader takes it from the
// first point with readings (a ΔV and an I), whose resistivity must be twice
// what K of the array in force gives from them, within the rounding; a
// marine-floor correction or a resistivity merely above that is a full
// array, and the dipole has none.
TEST_F(SoundingFileTest, TheHalfArrayIsReadFromTheFirstReadingUnderTheArrayInForce) {
  struct Case {
    const char* name;
    // The point lines: AB/2*10, rho*100, MN/2*100, dV*10, K*100, I.
    std::vector<const char*> points;
    int schlumberger, wenner, dipole;
  } cases[] = {
      {"Schlumberger half array", {"100,31100,100,1000,31100,100"}, 2, 1, 1},
      {"Schlumberger full array", {"100,15600,100,1000,15600,100"}, 1, 1, 1},
      // AB/2 1, MN/2 0.25, dV 3, I 10 in water of 10 ohm.m: 2.15 instead of
      // 1.77, above 1.1 times it but not twice.
      {"Schlumberger full array with the marine correction", {"10,215,25,30,589,10"}, 1, 1, 1},
      {"Schlumberger half array with the marine correction", {"10,546,25,30,1178,10"}, 1, 1, 1},
      // Below 10 ohm.m the resistivity keeps two decimals: 3.53 for 2 x 1.767.
      {"Schlumberger half array, small resistivity", {"10,353,25,30,1178,10"}, 2, 1, 1},
      {"Wenner half array", {"100,12600,0,10,12600,1"}, 1, 2, 1},
      {"Wenner half array, a as the reading's rounding leaves it", {"15,18700,0,99,1885,1"}, 1, 2, 1},
      {"Wenner full array", {"100,6280,0,10,6283,1"}, 1, 1, 1},
      {"dipole", {"100,25100,4000,10,25100,1"}, 1, 1, 1},
      {"a typed resistivity without readings", {"100,31100,100,0,0,0"}, 1, 1, 1},
      {"readings of opposite signs", {"100,31100,100,-1000,31100,100"}, 1, 1, 1},
      // A first row with a typed resistivity (as twice its K as it may be)
      // or half its readings says nothing of the array: the row after it does.
      {"a typed resistivity, then a half-array reading", {"15,20000,50,0,0,0", "30,27500,50,500,5498,10"}, 2, 1,
       1},
      {"a typed resistivity, then a full-array reading",
       {"15,47100,50,0,0,0", "30,13700,50,500,2749,10", "100,31100,100,1000,31100,100"}, 1, 1, 1},
      {"a Delta V without I, then a half-array reading", {"15,20000,50,1000,0,0", "100,31100,100,1000,31100,100"},
       2, 1, 1},
      {"resistivities typed only", {"15,20000,50,0,0,0", "30,27500,50,0,0,0"}, 1, 1, 1},
  };
  for (const Case& c : cases) {
    QByteArray bytes = QByteArray::number(static_cast<int>(c.points.size())) + ".5\r\n";
    for (const char* point : c.points) bytes += QByteArray(point) + "\r\n";
    for (int j = 0; j < 20; ++j) bytes += "0,0,0\r\n";
    for (int t = 0; t < 7; ++t) bytes += "\"\"\r\n";
    for (int array : {1, 3, 2}) {
      SCOPED_TRACE(std::string(c.name) + (array == 1 ? " under Schlumberger" : array == 3 ? " under Wenner" : " under dipole"));
      Option1 = array == 1 ? kTrue : kFalse;
      Option2 = array == 2 ? kTrue : kFalse;
      Option3 = array == 3 ? kTrue : kFalse;
      HalfArrayFactor = 2;
      FileVersion = 3;
      ASSERT_TRUE(ReadSoundingBytes(bytes));
      EXPECT_EQ(HalfArrayFactor, array == 1 ? c.schlumberger : array == 3 ? c.wenner : c.dipole);
    }
  }
}

TEST_F(SoundingFileTest, VersionAndScalesOfTheOlderLayouts) {
  Read("v3_25_points.TM3");
  // Version 3: resistivities and second spacings divided by 10, the layer
  // resistivity by 10 too.
  EXPECT_FLOAT_EQ(FieldData[25][kSpacing1], 25.0f);
  EXPECT_FLOAT_EQ(FieldData[25][kRhoApparent], 125.0f);
  EXPECT_FLOAT_EQ(LayerModel[1][kLayerRho], 100.0f);
  EXPECT_FLOAT_EQ(LayerModel[1][kLayerThickness], 5.0f);
  EXPECT_EQ(MaxSpacing, 25);
  EXPECT_EQ(SoundingAzimuth, "N45");

  ResetSuperpositionStore();
  Read("v22_three_points.ELQ");
  // Version 2.2: resistivity unscaled, dV divided by 1000, I by 100, ten layers.
  EXPECT_FLOAT_EQ(FieldData[1][kDeltaV], 1.0f);
  EXPECT_FLOAT_EQ(FieldData[1][kCurrent], 1.0f);
  EXPECT_FLOAT_EQ(LayerModel[1][kLayerRho], 100.0f);
  EXPECT_FLOAT_EQ(LayerModel[2][kLayerRho], 20.0f);
  EXPECT_EQ(SoundingComment, "comment");
}

// Every reader of the program's formats divides a scaled field in double and
// only then makes the single of it: the field keeps the decimal it states
// (83.523 ohm.m from 8352.3, 9.773 mV from 97.73), where the quotient of two
// singles gave 83.52299 and 9.773001. A whole field gives the very single it
// gave before; layer fields keep their decimal as doubles.
TEST_F(SoundingFileTest, AFieldKeepsTheDecimalItStates) {
  enum class Reader { Current, Version1, Dos };
  struct Case {
    const char* name;
    Reader reader;
    const char* title;  // the extension tells version 2.2 apart
    QByteArray bytes;
    int column;        // of FieldData
    const char* shown;  // the value as the program shows a single
    float before;       // what the single-precision quotient gave
  };
  auto file = [](const char* first, const char* point, int layers, const char* layer = "0,0,0") {
    QByteArray b = QByteArray(first) + "\r\n" + point + "\r\n" + layer + "\r\n";
    for (int j = 1; j < layers; ++j) b += "0,0,0\r\n";
    return b;
  };
  auto v5 = [&file](const char* point, const char* layer = "0,0,0") { return file("1.5", point, 20, layer); };
  const Case cases[] = {
      {"resistivity", Reader::Current, "a.TM3", v5("100,8352.3,50,1000,15600,100"), kRhoApparent, " 83.523",
       8352.3f / 100.0f},
      {"deltaV", Reader::Current, "a.TM3", v5("100,12345,50,97.73,15600,100"), kDeltaV, " 9.773", 97.73f / 10.0f},
      {"deltaV 8.22", Reader::Current, "a.TM3", v5("100,12345,50,82.2,15600,100"), kDeltaV, " 8.22", 82.2f / 10.0f},
      {"K", Reader::Current, "a.TM3", v5("100,12345,50,10,1555.09,100"), kKFactor, " 15.5509",
       1555.09f / 100.0f},
      {"a whole field", Reader::Current, "a.TM3", v5("100,12345,50,10,15551,100"), kRhoApparent, " 123.45",
       12345.0f / 100.0f},
      {"version 3, second spacing", Reader::Current, "a.TM3", file("1", "100,1000,9.773,10,100,1", 20),
       kSpacing2, " .9773", 9.773f / 10.0f},
      {"version 2.2, deltaV", Reader::Current, "a.ELQ", file("1", "100,10,50,9773,100,100", 10), kDeltaV,
       " 9.773", 9773.0f / 1000.0f},
      {"version 1.0, spacing", Reader::Version1, "a.TLQ", file("1", "977.3,85.5", 10), kSpacing1, " 9.773",
       977.3f / 100.0f},
      {"DOS, resistivity", Reader::Dos, "a.SEV", QByteArray("T\r\nx\r\n0,1,0\r\n0,0,83.523,3\r\n"), kRhoApparent,
       " 83.523", 83.523f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAllState();
    FileTitle = QString::fromLatin1(c.title);
    FileVersion = FileTitle.endsWith("ELQ") ? 2 : 3;
    switch (c.reader) {
      case Reader::Current: ASSERT_TRUE(ReadSoundingBytes(c.bytes)); break;
      case Reader::Version1: ASSERT_TRUE(ReadSoundingV1Bytes(c.bytes)); break;
      case Reader::Dos: ASSERT_TRUE(ReadDosSevBytes(c.bytes)); break;
    }
    const Cell& cell = FieldData[1][c.column];
    EXPECT_EQ(cell.kind(), Cell::Kind::Single);
    EXPECT_EQ(cell.str(), c.shown);
    EXPECT_EQ(cell.value(), static_cast<double>(static_cast<float>(vb::Val(std::string_view(c.shown)))));
    // Only a field with a fraction reads otherwise than before.
    if (QByteArray(c.name) == "a whole field")
      EXPECT_EQ(cell.value(), static_cast<double>(c.before));
  }

  // A layer field holds a double with the decimal the field states.
  FileTitle = "a.TM3";
  ASSERT_TRUE(ReadSoundingBytes(v5("100,12345,50,10,15551,100", ".3,345.6,155")));
  EXPECT_EQ(LayerModel[1][kLayerRho].value(), 0.003);
  EXPECT_EQ(LayerModel[1][kLayerThickness].value(), 3.456);
  EXPECT_EQ(LayerModel[1][kLayerDepth].value(), 1.55);
}

// A layer field is the value times 100: a whole one is written as its
// digits at any size, as ever; one that is not whole keeps its fraction, so
// that no layer is written with another value than the model's (0.003 ohm.m
// was written 0 and read back as no resistivity at all).
TEST_F(SoundingFileTest, LayerFieldsKeepTheirFraction) {
  struct Case {
    const char* name;
    Cell value;
    const char* field;
    double back;  // the value read back
  };
  const Case cases[] = {
      {"a resistivity below the step", 0.003, ".3", 0.003},
      {"a thickness below the step", 0.004, ".4", 0.004},
      {"the fit's smallest resistivity", 0.001, ".1", 0.001},
      {"a thickness typed with three decimals", 3.456, "345.6", 3.456},
      {"a sum of thicknesses", 1.55 + 3.456, "500.6", 5.006},
      {"far below the step", 0.000001, ".0001", 0.000001},
      {"whole hundredths", 85.5, "8550", 85.5},
      {"whole hundredths beyond 2^26, plain digits", 671089.0, "67108900", 671089.0},
      {"a single read as a whole field", Cell(1.55f), "155", 1.55},
      {"more digits than seven", 1.23456789, "123.4568", 1.234568},
      {"negative", -0.0125, "-1.25", -0.0125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAllState();
    LayerModel[1][kLayerRho] = 100.0;
    LayerModel[1][kLayerThickness] = 2.0;
    LayerModel[2][kLayerRho] = 10.0;
    LayerModel[2][kLayerThickness] = c.value;
    const QByteArray bytes = SoundingFileV5Bytes();
    const QList<QByteArray> lines = bytes.split('\n');
    EXPECT_EQ(lines.value(2).trimmed(), QByteArray("1000,") + c.field + ",0") << bytes.left(60).toStdString();
    FileTitle = "a.TM3";
    ASSERT_TRUE(ReadSoundingBytes(bytes));
    EXPECT_EQ(LayerModel[2][kLayerThickness].value(), c.back);
    EXPECT_EQ(SoundingFileV5Bytes(), bytes) << "saved again, the same file";
  }

  // The model of the issue: 0.003 ohm.m, 0.004 m, written and read back.
  ResetAllState();
  LayerModel[1][kLayerRho] = 0.003;
  LayerModel[1][kLayerThickness] = 0.004;
  LayerModel[2][kLayerRho] = 85.0;
  FileTitle = "a.TM3";
  ASSERT_TRUE(ReadSoundingBytes(SoundingFileV5Bytes()));
  EXPECT_EQ(LayerModel[1][kLayerRho].value(), 0.003);
  EXPECT_EQ(LayerModel[1][kLayerThickness].value(), 0.004);
  EXPECT_EQ(LayerModel[2][kLayerRho].value(), 85.0);
}

TEST_F(SoundingFileTest, AFileEndingAmongThePointsChangesNothing) {
  SoundingComment = "old";
  SoundingZ = "old";
  FieldData[3][kSpacing1] = 9.0f;
  boxes.answer(MsgAnswer::OK);
  Read("v5_ends_in_points.TM3");
  EXPECT_TRUE(FieldData[2][kSpacing1].empty());
  EXPECT_FLOAT_EQ(FieldData[3][kSpacing1], 9.0f);
  EXPECT_EQ(SoundingComment, "old");
  EXPECT_EQ(SoundingZ, "old");
  ASSERT_EQ(boxes.boxes.size(), 1u);
  // The line the reading could not find its field on.
  EXPECT_TRUE(boxes.boxes[0].text.endsWith("v5_ends_in_points.TM3, line 4")) << boxes.boxes[0].text.toStdString();
}

TEST_F(SoundingFileTest, FileEndingAfterTheLayersLeavesTheTextsEmpty) {
  SoundingComment = "old";
  Read("v5_ends_after_layers.TM3");
  EXPECT_EQ(SoundingComment, "");
  EXPECT_EQ(SoundingAzimuth, "");
  EXPECT_FLOAT_EQ(LayerModel[1][kLayerRho], 100.0f);
}

TEST_F(SoundingFileTest, TheHeldModelGoesToTheStoreWhateverTheSwitch) {
  SuperposeSwitch = -1;
  LayerModel[1][kLayerRho] = 42.0f;
  LayerModel[1][kLayerThickness] = 3.0f;
  LayerCount = 2;
  Read("v5_golden.TM3");
  EXPECT_EQ(SuperposedCount, 1);
  EXPECT_EQ(SuperposedShown, 1);
  EXPECT_DOUBLE_EQ(SuperposedModels[1][1][1], 42.0);
  EXPECT_DOUBLE_EQ(SuperposedModels[1][2][1], 3.0);
  EXPECT_EQ(SuperposedLayerCounts[1], 2);
  // The file's model replaced the held one, depths included.
  EXPECT_FLOAT_EQ(LayerModel[1][kLayerRho], 100.0f);
  EXPECT_FLOAT_EQ(LayerModel[2][kLayerDepth], 1.5f);
}

TEST_F(SoundingFileTest, MaxSpacingIsOnlyRaised) {
  MaxSpacing = 100;
  Read("v5_golden.TM3");
  EXPECT_EQ(MaxSpacing, 100);
  MaxSpacing = 1;
  Read("v5_golden.TM3");
  EXPECT_EQ(MaxSpacing, 12);
}

TEST_F(SoundingFileTest, WithoutAFileTitleNothingIsRead) {
  GraphTitle = "kept";
  boxes.answer(MsgAnswer::OK);
  FileTitle.clear();
  ReadSoundingFile(FixturePath("v5_golden.TM3"));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "First, select a SEV File... ");
  EXPECT_EQ(GraphTitle, "kept");
  EXPECT_EQ(PointCount, 0);
}

TEST_F(SoundingFileTest, MessagesFollowTheLanguage) {
  struct {
    int16_t fr, es;
    const char* text;
  } cases[] = {{kTrue, 0, "Erreur lors de la lecture du fichier..."},
               {0, kTrue, "Error al leer fichero..."},
               {kTrue, kTrue, "Erreur lors de la lecture du fichier..."},
               {0, 0, "Reading File Error..."}};
  for (const auto& c : cases) {
    IsFrench = c.fr;
    IsSpanish = c.es;
    boxes.answer(MsgAnswer::OK);
    Read("empty.TM3");
    ASSERT_FALSE(boxes.boxes.empty());
    EXPECT_EQ(boxes.boxes.back().text.section(LineBreak, 0, 0).toStdString(), c.text);
  }
}

TEST_F(SoundingFileTest, WriteFailureKeepsTheOldFile) {
  QTemporaryDir dir;
  QString path = dir.filePath("keep.TM3");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old contents");
  }
  PointCount = 1;
  FieldData[1][kRhoApparent] = std::numeric_limits<double>::quiet_NaN();
  EXPECT_THROW(WriteSoundingFileV5(path), vb::VbError);
  EXPECT_EQ(ReadFileBytes(path), QByteArray("old contents"));

  FieldData[1][kRhoApparent] = 1.0;

  try {
    WriteSoundingFileV5(dir.filePath("no-such-folder/x.TM3"));
    FAIL() << "writing into a missing folder must fail";
  } catch (const vb::VbError& e) {
    EXPECT_EQ(e.number(), vb::kErrPathNotFound);
  }
}

}  // namespace
}  // namespace tellumo
