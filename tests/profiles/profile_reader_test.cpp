/*
 * Tests reading a profile sounding file into a ProfileSounding. ReadProfileSounding reads from a
 * path, and ParseProfileSounding parses bytes. The tests cover point and layer fields, location
 * texts, line-end variants, truncated or malformed files, and InvestigationDepth for each array
 * option. Fixtures and byte builders derive most inputs from profile_a.TM3. The same record is
 * often reused across reads, so each read must fully replace what the record held.
 */
#include "profiles/profile_reader.h"

#include <gtest/gtest.h>

#include "mainwindow/program_state.h"
#include "sounding/sounding_record.h"
#include "profiles/profile_test_files.h"
#include "support/file_variants.h"
#include "support/fixtures.h"

namespace tellumo {
namespace {

using test::CrLf;

class ProfileReaderTest : public test::StateTest {};

TEST_F(ProfileReaderTest, ReadsTheFileAsStored) {
  ProfileSounding s;
  ASSERT_TRUE(ReadProfileSounding(test::FixturePath("profile_a.TM3"), s));
  EXPECT_EQ(s.pointCount, 3);
  EXPECT_EQ(s.lastSpacingField, 1500);
  EXPECT_EQ(s.layers[0][kProfileRho], 12050);
  EXPECT_EQ(s.layers[1][kProfileThickness], 1000);
  EXPECT_EQ(s.layers[2][kProfileDepth], 1250);
  EXPECT_EQ(s.layers[19][kProfileRho], 0);
  EXPECT_EQ(s.comment, "Profile test A");
  EXPECT_EQ(s.instrument, "SYSCAL");
  EXPECT_EQ(s.title, "A");
  EXPECT_EQ(s.x, "60");
  EXPECT_EQ(s.y, "80");
  EXPECT_EQ(s.z, "250");
  EXPECT_EQ(s.azimuth, "N45");
  EXPECT_TRUE(ProfileHasModel(s));
}

TEST_F(ProfileReaderTest, EmptyLocationTextsStayEmpty) {
  ProfileSounding s;
  ASSERT_TRUE(ReadProfileSounding(test::FixturePath("profile_b.TM3"), s));
  EXPECT_EQ(s.z, "");
  EXPECT_EQ(s.azimuth, "");
}

// A file without point lines has no spacing of its own, whatever the record
// held from the file read before it.
TEST_F(ProfileReaderTest, NoPointLineGivesNoSpacing) {
  ProfileSounding s;
  ASSERT_TRUE(ReadProfileSounding(test::FixturePath("profile_a.TM3"), s));
  // Reusing the record after profile_a checks that its spacing of 1500 is cleared, not carried
  // over.
  ASSERT_TRUE(ReadProfileSounding(test::FixturePath("profile_no_points.TM3"), s));
  EXPECT_EQ(s.pointCount, 0);
  EXPECT_EQ(s.lastSpacingField, 0);
  EXPECT_EQ(InvestigationDepth(s), 0.0f);
  EXPECT_EQ(s.layers[1][kProfileRho], 2000);
}

TEST_F(ProfileReaderTest, TheProgramsOwnFilesAreReadWhateverTheirLineEnds) {
  const test::Lines lines = test::SplitLines(test::Fixture("profile_a.TM3"));
  // Each line-end variant must give the same fields.
  for (const char* end : {"\n", "\r", static_cast<const char*>(nullptr)}) {
    ProfileSounding s;
    ASSERT_TRUE(ParseProfileSounding(test::WithLineEnds(lines, end), s));
    EXPECT_EQ(s.lastSpacingField, 1500);
    EXPECT_EQ(s.azimuth, "N45");
  }
}

// As the program's own reader: a file may end after its layer lines.
TEST_F(ProfileReaderTest, AFileEndingAfterItsLayersHasEmptyTexts) {
  const test::Lines lines = test::SplitLines(test::Fixture("profile_a.TM3"));
  ProfileSounding s;
  // Keeps the count line, the three point lines and the 20 layer lines, dropping every text line
  // after them.
  ASSERT_TRUE(ParseProfileSounding(test::Join(lines, 0, 4 + 20), s));
  EXPECT_EQ(s.layers[2][kProfileRho], 80000);
  EXPECT_EQ(s.x, "");
  EXPECT_EQ(s.z, "");
}

// A layer field written with its fraction (a thickness of 3.456 m is
// 345.6) is kept as the file states it, not as the single nearest it.
TEST_F(ProfileReaderTest, LayerFieldsKeepTheDigitsTheFileStates) {
  // The count line is followed by one point line, then four written layers padded with zero lines
  // to the 20 layer lines a file needs.
  QByteArray bytes = "1.5\r\n100,10000,50,100,100,10\r\n9000,155,0\r\n4500,345.6,155\r\n14800,0,500.6\r\n"
                     ".3,.4,0\r\n";
  for (int n = 5; n <= 20; ++n) bytes += "0,0,0\r\n";
  ProfileSounding s;
  ASSERT_TRUE(ParseProfileSounding(bytes, s));
  EXPECT_EQ(s.layers[1][kProfileThickness], 345.6);
  EXPECT_EQ(s.layers[2][kProfileDepth], 500.6);
  EXPECT_EQ(s.layers[3][kProfileRho], 0.3);
  EXPECT_EQ(s.layers[3][kProfileThickness], 0.4);
  EXPECT_EQ(s.layers[0][kProfileThickness], 155);
}

TEST_F(ProfileReaderTest, UnreadableFilesGiveNothing) {
  const test::Lines good = test::SplitLines(test::Fixture("profile_a.TM3"));
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"empty file", QByteArray()},
      {"negative count", test::WithField(good, 1, 0, "-1.5")},
      {"count beyond the file's lines", test::WithField(good, 1, 0, "40.5")},
      {"huge count", test::WithField(good, 1, 0, "1E+30")},
      {"count not a number", test::WithField(good, 1, 0, "three")},
      {"point field not a number", test::WithField(good, 3, 1, "12x")},
      {"layer field not a number", test::WithField(good, 6, 2, "abc")},
      {"layer field beyond the single range", test::WithField(good, 7, 0, "1E+39")},
      {"ends in the points", test::Join(good, 0, 3)},
      {"ends in the layers", test::Join(good, 0, 4 + 12)},
      {"a point line short of the count", CrLf({"2.5", "100,1,1,1,1,1"})},
  };
  // Each case first fills the record from profile_c, so a failed parse is checked to have cleared
  // those values.
  for (const auto& c : cases) {
    ProfileSounding s;
    ASSERT_TRUE(ReadProfileSounding(test::FixturePath("profile_c.TM3"), s));
    EXPECT_FALSE(ParseProfileSounding(c.bytes, s)) << c.what;
    // Nothing of the file read before stays in the record.
    EXPECT_EQ(s.x, "") << c.what;
    EXPECT_EQ(s.z, "") << c.what;
    EXPECT_EQ(s.lastSpacingField, 0) << c.what;
    EXPECT_EQ(s.layers[0][kProfileRho], 0) << c.what;
  }
}

TEST_F(ProfileReaderTest, AMissingFileIsUnreadable) {
  ProfileSounding s;
  EXPECT_FALSE(ReadProfileSounding(test::FixturePath("profile_not_there.TM3"), s));
  // An empty name resolves to the fixture folder itself, which cannot be read as a file.
  EXPECT_FALSE(ReadProfileSounding(test::FixturePath(""), s));  // a folder
}

TEST_F(ProfileReaderTest, InvestigationDepthFollowsTheArrayButtons) {
  const struct {
    int16_t option1, option2, option3;
    double field;
    float depth;
  } cases[] = {
      {kTrue, 0, 0, 300, 20.0f},                     // Schlumberger: two thirds of AB/2
      {0, kTrue, 0, 300, 20.0f},                     // dipole: two thirds of AM
      {0, 0, kTrue, 300, 30.0f},                     // Wenner: the spacing a
      {kTrue, 0, 0, 1000, 2.0f * 1000.0f / 30.0f},   // in single precision
      {0, 0, kTrue, 1001, 1001.0f * 3.0f / 30.0f},
  };
  // The spacing field is in tenths of a metre: 300 is 30 m. Schlumberger and dipole take two
  // thirds of it (20 m), and Wenner takes the spacing itself (30 m). Expected values are computed
  // in float to match single precision.
  for (const auto& c : cases) {
    Option1 = c.option1;
    Option2 = c.option2;
    Option3 = c.option3;
    ProfileSounding s;
    s.lastSpacingField = c.field;
    EXPECT_EQ(InvestigationDepth(s), c.depth) << c.field << " " << c.option3;
  }
}

}  // namespace
}  // namespace tellumo
