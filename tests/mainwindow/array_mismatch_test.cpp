// A sounding file does not record its array, and opening it keeps the array
// chosen. A file whose spacings are another array's is named at opening,
// and no computation or save under Wenner, which uses no second spacing,
// erases the second spacings the sounding holds.
#include <gtest/gtest.h>

#include <QFile>
#include <string>

#include "mainwindow/data_tab.h"
#include "mainwindow/field_data.h"
#include "mainwindow/menu_commands.h"
#include "mainwindow/program_state.h"
#include "platform/text_file.h"
#include "sounding/open_save.h"
#include "sounding/sounding_record.h"
#include "support/fixtures.h"
#include "support/saving_fixture.h"

namespace tellumo {
namespace {

class ArrayMismatchTest : public test::SavingTest {
 protected:
  QString Place(const char* fixture) {
    const QString to = folder + QString::fromLatin1(fixture);
    QFile::remove(to);
    EXPECT_TRUE(QFile::copy(test::FixturePath(QString::fromLatin1(fixture)), to));
    return to;
  }
  static void Choose(int array) {
    Option1 = array == 1 ? kTrue : kFalse;
    Option2 = array == 2 ? kTrue : kFalse;
    Option3 = array == 3 ? kTrue : kFalse;
    ArrayCode = QString::number(array == 1 ? 0 : array == 2 ? 1 : 2);
  }
  static QByteArray Line(const QByteArray& bytes, int n) { return bytes.split('\n').value(n - 1).trimmed(); }
};

const char* const kSchlumberger = "array_schlumberger_three_points.TM3";
const char* const kDipole = "array_dipole_two_points.TM3";
const char* const kWenner = "array_wenner_three_points.TM3";

TEST_F(ArrayMismatchTest, AFileOfAnotherArrayIsNamedAtOpening) {
  const struct {
    const char* file;
    int array;  // 1 Schlumberger, 2 dipole, 3 Wenner
    const char* reason;  // nullptr: the file fits, nothing is said
  } cases[] = {
      {kSchlumberger, 1, nullptr},
      {kSchlumberger, 2, "at point 1, BN is not greater than 3 × AM, as in a Schlumberger sounding."},
      {kSchlumberger, 3, "point 1 has a second spacing (MN/2 or BN), which Wenner does not use."},
      {kDipole, 1, "at point 1, MN/2 is not smaller than AB/2, as in a dipole sounding."},
      {kDipole, 2, nullptr},
      {kDipole, 3, "point 1 has a second spacing (MN/2 or BN), which Wenner does not use."},
      {kWenner, 1, "point 1 has readings without MN/2, as a Wenner sounding has."},
      {kWenner, 2, "point 1 has readings without BN, as a Wenner sounding has."},
      {kWenner, 3, nullptr},
  };
  const char* const names[] = {"", "Schlumberger", "dipole", "Wenner"};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " under " + names[c.array]);
    StartProgram();
    Choose(c.array);
    const QString path = Place(c.file);
    RecentFiles[1] = path;
    boxes.boxes.clear();
    if (c.reason) boxes.answer(MsgAnswer::OK);
    OpenRecentFile(1);
    EXPECT_EQ(FilePath, path);
    // Opening keeps the array chosen.
    EXPECT_EQ(ArrayCode, QString::number(c.array == 1 ? 0 : c.array == 2 ? 1 : 2));
    ASSERT_EQ(boxes.boxes.size(), c.reason ? 1u : 0u);
    if (!c.reason) continue;
    EXPECT_EQ(boxes.boxes[0].text,
              "The array chosen is " + QString::fromLatin1(names[c.array]) + ", but the spacings of the file " +
                  path + " are those of another array: " + QString::fromUtf8(c.reason) + LineBreak +
                  "A sounding file does not record its array: choose this sounding's array on Bilog Setup (Type of "
                  "sounding, then OK) before computing. The file's spacings are kept.");
    EXPECT_EQ(boxes.boxes[0].icon, MsgIcon::Information);
  }
}

TEST_F(ArrayMismatchTest, TheMessageInFrenchAndSpanish) {
  const struct {
    int16_t french, spanish;
    const char* start;
  } cases[] = {
      {kTrue, kFalse, "Le dispositif choisi est Wenner, mais les espacements du fichier "},
      {kFalse, kTrue, "El dispositivo elegido es Wenner, pero los espaciados del fichero "},
  };
  for (const auto& c : cases) {
    StartProgram();
    Choose(3);
    IsFrench = c.french;
    IsSpanish = c.spanish;
    RecentFiles[1] = Place(kSchlumberger);
    boxes.boxes.clear();
    boxes.answer(MsgAnswer::OK);
    OpenRecentFile(1);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(boxes.boxes[0].text.startsWith(QString::fromUtf8(c.start))) << boxes.boxes[0].text.toStdString();
    EXPECT_TRUE(boxes.boxes[0].text.contains("Bilog Setup"));
  }
  IsFrench = IsSpanish = kFalse;
}

// Under Wenner the grid shows the file's MN/2 where it shows nothing else;
// Compute leaves them with their points and the save writes them back.
TEST_F(ArrayMismatchTest, ComputeAndSaveUnderWennerKeepTheSecondSpacings) {
  Choose(3);
  const QString path = Place(kSchlumberger);
  RecentFiles[1] = path;
  boxes.answer(MsgAnswer::OK);
  OpenRecentFile(1);
  Load_build();
  EXPECT_EQ(BuildGrid().TextMatrix(1, kGridSpacing2), " .5");
  EXPECT_EQ(BuildGrid().TextMatrix(3, kGridSpacing2), " 1");
  Computation_Click();
  ASSERT_EQ(PointCount, 3);
  // Computed as Wenner, the second spacings kept.
  EXPECT_DOUBLE_EQ(FieldData[1][kKFactor].value(), 9.42);
  const double mn[] = {0.5, 0.5, 1};
  for (int i = 1; i <= 3; ++i) EXPECT_DOUBLE_EQ(FieldData[i][kSpacing2].value(), mn[i - 1]) << i;
  boxes.answer(MsgAnswer::Yes);  // "Recording File ..."
  ASSERT_TRUE(SaveSoundingFile(FilePath));
  const QByteArray file = ReadFileBytes(path);
  EXPECT_EQ(Line(file, 2), "15,9420,50,1000,942,10");
  EXPECT_EQ(Line(file, 3).split(',').value(2), "50");
  EXPECT_EQ(Line(file, 4).split(',').value(2), "100");
}

}  // namespace
}  // namespace tellumo
