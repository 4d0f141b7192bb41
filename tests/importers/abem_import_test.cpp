/*
 * Tests the ABEM VES importer at two levels. The parser tests feed fixtures or raw bytes to
 * ReadAbemVesFile and check the outcome (Read, ReadingError, Refused), the line where reading
 * stopped, the points and layers returned, and the spacing decade. The fixture class then drives
 * the menu command NAbem_Click in a scratch folder, through scripted dialog choices and
 * message-box answers. It checks the messages shown, and that the converted sounding is saved
 * beside its source as a TM3 that reopens with the same data. Refusals, cancels and declined saves
 * must leave a snapshot of the previous sounding unchanged.
 */
#include "importers/abem_import.h"

#include <gtest/gtest.h>

#include <QFile>
#include <vector>

#include "importers/import_commands.h"
#include "importers/import_frame.h"
#include "mainwindow/field_data.h"
#include "mainwindow/program_state.h"
#include "modelling/bilog_frame.h"
#include "modelling/layer_table.h"
#include "modelling/modelling_state.h"
#include "modelling/engine_hooks.h"
#include "platform/text_file.h"
#include "sounding/sounding_file.h"
#include "sounding/open_save.h"
#include "sounding/sounding_record.h"
#include "sounding/sounding_snapshot.h"
#include "support/fixtures.h"
#include "support/saving_fixture.h"
#include "support/snapshot_expect.h"

namespace tellumo {
namespace {

using Outcome = ImportResult::Outcome;

// Expected values for one imported row: its first two columns.
struct Point {
  double ab2, rho;
};
// Expected layer columns, in the order resistivity, thickness, depth.
struct Layer {
  double rho, thickness, depth;
};

TEST(AbemParser, FixturesGivePointsLayersAndName) {
  struct Case {
    const char* fixture;
    Outcome outcome;
    QString comment;
    std::vector<Point> points;
    std::vector<Layer> layers;
    // The decade of the largest AB/2: 10 m gives 1 and 40 m gives 2.
    int maxSpacing;
    int line;  // where reading stopped or the file was refused
  } cases[] = {
      // Blank-separated numbers, CR LF, a trailing blank line that is never read.
      {"import_abem_three_points.VES", Outcome::Read, "Station 12", {{1.5, 12.5}, {3, 20}, {10, 35.5}},
       {{10, 2.5, 0}, {50, 0, 2.5}}, 1, 0},
      // Comma-separated, LF ends, a quoted name holding a comma; 40 m is decade 2.
      {"import_abem_quoted_name_lf.VES", Outcome::Read, "Site 4, north", {{1, 100}, {40, 80}}, {}, 2, 0},
      // The unquoted name ends at its comma; "north" is then no integer.
      {"import_abem_unquoted_comma.VES", Outcome::ReadingError, "Site 4", {}, {}, 0, 1},
      // Only whole rows are kept; the last row lacks an item on its line.
      {"import_abem_truncated.VES", Outcome::ReadingError, "Station 12", {{1.5, 12.5}, {3, 20}}, {}, 0, 6},
      {"import_abem_not_a_number.VES", Outcome::ReadingError, "Station 12", {{1.5, 12.5}}, {}, 0, 5},
      {"import_abem_negative_count.VES", Outcome::Refused, "", {}, {}, 0, 3},
      {"import_abem_header_only.VES", Outcome::ReadingError, "Station 12", {}, {}, 0, 2},
      {"import_abem_empty.VES", Outcome::ReadingError, "", {}, {}, 0, 1},
      {"import_abem_no_points.VES", Outcome::Read, "Station 12", {}, {{10, 0, 0}}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    const ImportResult r = ReadAbemVesFile(test::Fixture(c.fixture));
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.line, c.line);
    // Only a Refused outcome returns messages of its own; a Read or a ReadingError returns none.
    EXPECT_EQ(r.messages.isEmpty(), c.outcome != Outcome::Refused);
    const ImportedSounding& s = r.sounding;
    EXPECT_EQ(s.comment, c.comment);
    ASSERT_EQ(s.points.size(), c.points.size());
    for (size_t i = 0; i < s.points.size(); ++i) {
      EXPECT_EQ(s.points[i][0].value(), c.points[i].ab2);
      EXPECT_EQ(s.points[i][1].value(), c.points[i].rho);
      for (int k = 2; k < 6; ++k) {
        EXPECT_FALSE(s.points[i][k].empty());  // MN/2, deltaV, K and I are 0, not missing
        EXPECT_EQ(s.points[i][k].value(), 0.0);
      }
    }
    ASSERT_EQ(s.layers.size(), c.layers.size());
    for (size_t j = 0; j < s.layers.size(); ++j) {
      EXPECT_EQ(s.layers[j][0].value(), c.layers[j].rho);
      EXPECT_EQ(s.layers[j][1].value(), c.layers[j].thickness);
      EXPECT_EQ(s.layers[j][2].value(), c.layers[j].depth);
    }
    // A refused result's decade is left unchecked. Reading errors expect 0 even when they returned
    // points, as the truncated fixture with 1.5 m and 3 m shows.
    if (c.outcome != Outcome::Refused) EXPECT_EQ(s.maxSpacing, c.maxSpacing);
    // A VES file supplies only the name, taken as the comment; instrument, title and coordinates
    // stay empty and no array type is set.
    EXPECT_TRUE(s.instrument.isEmpty() && s.title.isEmpty() && s.x.isEmpty() && s.z.isEmpty());
    EXPECT_FALSE(s.arrayCode.has_value());
  }
}

// The count 1.4 rounds to 1 and is read. A count of 40000 exceeds 16 bits and refuses the file. An
// AB/2 of 40000 or 1e999 stops reading with the rows before it kept, giving 1 and 0 points.
TEST(AbemParser, CountsAndSpacingsOutOfRange) {
  struct Case {
    const char* bytes;
    Outcome outcome;
    size_t points;
  } cases[] = {
      {"a\n1\nxyz\n", Outcome::Refused, 0},           // point count not a number
      {"a\n1\n40000\n", Outcome::Refused, 0},         // beyond 16 bits
      {"a\n1\n1\n5 10 0\n-1\n", Outcome::Refused, 0},  // negative layer count
      {"a\n1\n1.4\n5 10 0\n0\n", Outcome::Read, 1},   // a count is rounded
      // An AB/2 that no 16-bit spacing range holds stops the reading there.
      {"a\n1\n2\n5 10 0\n40000 10 0\n0\n", Outcome::ReadingError, 1},
      {"a\n1\n1\n1e999 10 0\n0\n", Outcome::ReadingError, 0},
  };
  for (const Case& c : cases) {
    const ImportResult r = ReadAbemVesFile(c.bytes);
    EXPECT_EQ(r.outcome, c.outcome) << c.bytes;
    EXPECT_EQ(r.sounding.points.size(), c.points) << c.bytes;
  }
}

// The parser keeps all 60 points and 22 layers, beyond the sounding's 51 and 20. The trimming to
// those limits is checked through the frame in MorePointsOrLayersThanASoundingHoldsKeepsTheFirst.
TEST(AbemParser, EveryRowReadIsReturnedForTheFrameToKeep) {
  QByteArray bytes = "Long\r\n1\r\n60\r\n";
  // Row i holds AB/2 i and resistivity 10·i, so the largest spacing is 60 m, decade 2.
  for (int i = 1; i <= 60; ++i) bytes += QByteArray::number(i) + " " + QByteArray::number(i * 10) + " 0\r\n";
  bytes += "22\r\n";
  for (int j = 1; j <= 22; ++j) bytes += QByteArray::number(j) + " 0 1 0 2 0 0\r\n";
  const ImportResult r = ReadAbemVesFile(bytes);
  EXPECT_EQ(r.outcome, Outcome::Read);
  EXPECT_EQ(r.sounding.points.size(), 60u);
  EXPECT_EQ(r.sounding.layers.size(), 22u);
  EXPECT_EQ(r.sounding.maxSpacing, 2);  // 60 m
}

// The menu item through the frame, on files in a scratch folder.
class AbemImportTest : public test::SavingTest {
 protected:
  // Any earlier copy is removed first because QFile::copy fails when the destination exists.
  QString Copy(const QString& fixture, const QString& as) {
    const QString to = folder + as;
    QFile::remove(to);
    EXPECT_TRUE(QFile::copy(test::FixturePath(fixture), to));
    return to;
  }
  // The QFile closes when f leaves scope, so the bytes are on disk before the returned path is
  // used.
  QString Put(const QByteArray& bytes, const QString& as) {
    QFile f(folder + as);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return folder + as;
  }
  // A sounding of another survey, open before the import.
  static void OpenSoundingBefore() {
    // Two points, a two-layer model, texts and a foreign path, so any leftover after an import or
    // a restore shows up in the checks.
    PointCount = 2;
    FieldData[1][kSpacing1] = 7.0f;
    FieldData[1][kRhoApparent] = 70.0f;
    FieldData[2][kSpacing1] = 9.0f;
    FieldData[2][kRhoApparent] = 90.0f;
    LayerModel[1][kLayerRho] = 300.0f;
    LayerModel[1][kLayerThickness] = 4.0f;
    LayerModel[2][kLayerRho] = 30.0f;
    LayerCount = 2;
    SoundingComment = "old comment";
    InstrumentName = "old instrument";
    SoundingX = "123";
    SoundingZ = "45";
    FilePath = "/elsewhere/old.TM3";
    FileTitle = "old.TM3";
    ModeWord = "";
  }
  // The texts of the message boxes shown so far, in the order they appeared.
  std::vector<QString> Texts() const {
    std::vector<QString> out;
    for (const auto& b : boxes.boxes) out.push_back(b.text);
    return out;
  }
};

TEST_F(AbemImportTest, FilesBecomeSoundingFilesBesideThem) {
  struct Case {
    const char* fixture;
    std::vector<QString> before;  // boxes before the save question
    int points;
    int layers;
    QString comment;
  } cases[] = {
      {"import_abem_three_points.VES", {}, 3, 2, "Station 12"},
      {"import_abem_quoted_name_lf.VES", {}, 2, 0, "Site 4, north"},
      // The points read before a reading error are offered.
      {"import_abem_truncated.VES",
       {"Reading File Error ..." + LineBreak + "Line 6: 2 item(s) where 3 are expected." + LineBreak +
        "The 2 reading(s) before it are converted; the rest of the file is not."},
       2, 0, "Station 12"},
      {"import_abem_not_a_number.VES",
       {"Reading File Error ..." + LineBreak + "Line 5: \"abc\" is not a number." + LineBreak +
        "The 1 reading(s) before it are converted; the rest of the file is not."},
       1, 0, "Station 12"},
  };
  // Each case starts from a fresh program, an empty box log and the old sounding open.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    StartProgram();
    boxes.boxes.clear();
    OpenSoundingBefore();
    const QString path = Copy(c.fixture, "station.ves");
    const QString target = folder + "station.TM3";
    dialogs.choose(path);
    // One OK per expected reading-error box and then Yes to the save question, queued in the order
    // the boxes appear.
    for (size_t k = 0; k < c.before.size(); ++k) boxes.answer(MsgAnswer::OK);
    boxes.answer(MsgAnswer::Yes);
    NAbem_Click();

    std::vector<QString> expected = c.before;
    // The last box proposes the source's folder and base name with the TM3 extension.
    expected.push_back("Recording File " + target);
    EXPECT_EQ(Texts(), expected);
    EXPECT_EQ(boxes.boxes.back().buttons, MsgButtons::YesNo);
    // The last dialog request is the file selection, checked for its filter, title, default name
    // and flags.
    const DialogRequest& d = dialogs.requests.back();
    EXPECT_EQ(d.filter, "Fichier Tellumo *.VES");
    EXPECT_EQ(d.title, "TELLUMO File selection");
    EXPECT_EQ(d.fileName, "*.VES");
    EXPECT_EQ(d.flags, 0x80000);
    EXPECT_EQ(FilePath, target);
    EXPECT_EQ(BilogPointer().get(), Pointer::Cross);

    // The file written holds the import and nothing of the sounding before.
    EXPECT_EQ(ReadFileBytes(target), SoundingFileV5Bytes());
    // After a full reset, reopening the TM3 must give back the imported points, model and name,
    // with none of the old sounding's values.
    ResetAllState();
    ASSERT_TRUE(OpenSoundingFileAt(target));
    EXPECT_EQ(PointCount, c.points);
    // The first AB/2 is 1 m for the quoted-name fixture and 1.5 m for the others; the last point's
    // K is 0 because VES rows carry none.
    EXPECT_EQ(FieldData[1][kSpacing1].value(), c.points ? (c.comment == "Site 4, north" ? 1.0 : 1.5) : 0.0);
    EXPECT_EQ(FieldData[c.points][kKFactor].value(), 0.0);
    EXPECT_EQ(HasModel(), c.layers > 0);
    // The row after the last layer holds no resistivity, so the old second layer did not survive.
    EXPECT_EQ(LayerModel[c.layers + 1][kLayerRho].value(), 0.0);
    EXPECT_EQ(SoundingComment, c.comment);
    EXPECT_EQ(InstrumentName, "");
    EXPECT_EQ(SoundingX, "");
    EXPECT_EQ(SoundingZ, "");
    QFile::remove(target);
  }
}

TEST_F(AbemImportTest, TheLayersOfTheFileAreTheModel) {
  OpenSoundingBefore();
  dialogs.choose(Copy("import_abem_three_points.VES", "s.VES"));
  boxes.answer(MsgAnswer::Yes);
  NAbem_Click();
  EXPECT_EQ(LayerCount, 2);
  EXPECT_EQ(LayerModel[1][kLayerRho].value(), 10.0);
  EXPECT_EQ(LayerModel[1][kLayerThickness].value(), 2.5);
  EXPECT_EQ(LayerModel[2][kLayerRho].value(), 50.0);
  EXPECT_EQ(LayerModel[2][kLayerDepth].value(), 2.5);
  EXPECT_EQ(LayerModel[3][kLayerRho].value(), 0.0);
  EXPECT_EQ(FieldData[3][kRhoApparent].value(), 35.5);
  EXPECT_TRUE(FieldData[4][kSpacing1].empty());  // the rows of the sounding before are gone
}

// The model is saved as the file gives it, unrounded; each depth is the sum
// of the thicknesses above it (not the file's 2.3 and 17.1, which do not add
// up with them).
TEST_F(AbemImportTest, AFractionalModelIsSavedAsReadWithDepthsTheSums) {
  OpenSoundingBefore();
  const QString target = folder + "frac.TM3";
  dialogs.choose(Copy("import_abem_fractional_model.VES", "frac.VES"));
  boxes.answer(MsgAnswer::Yes);
  NAbem_Click();
  // The depths 0, 2.25 and 2.25 + 14.75 = 17 are the running sums of the thicknesses above each
  // layer.
  const double want[3][3] = {{135.5, 2.25, 0}, {22.4, 14.75, 2.25}, {310, 0, 17}};
  auto expectModel = [&want](const char* where) {
    SCOPED_TRACE(where);
    ASSERT_EQ(LayerCount, 3);
    for (int j = 1; j <= 3; ++j)
      for (int c = kLayerRho; c <= kLayerDepth; ++c)
        EXPECT_FLOAT_EQ(LayerModel[j][c].value(), want[j - 1][c - 1]) << "layer " << j << ", column " << c;
  };
  // The model is checked after conversion, after being shown and redrawn, and after reopening the
  // saved file, so neither display nor save may round it.
  expectModel("converted");
  // Shown in the layer table and redrawn, it stays as read.
  ModelToGrid();
  RedrawBilog();
  expectModel("shown");
  ResetAllState();
  ASSERT_TRUE(OpenSoundingFileAt(target));
  expectModel("saved");
}

TEST_F(AbemImportTest, RefusedOrUnreadableFilesLeaveTheSoundingAsItWas) {
  struct Case {
    const char* fixture;
    QString message;
  } cases[] = {
      {"import_abem_negative_count.VES",
       "Number of points or layers negative or unreadable (line 3): the file is not converted."},
      // The text after the comma is read where a number is expected.
      {"import_abem_unquoted_comma.VES",
       "Reading File Error ..." + LineBreak + "Line 1: \"north\" is not a number." + LineBreak + "Nothing was converted."},
      {"import_abem_header_only.VES", "Reading File Error ..." + LineBreak +
                                          "The file ends after line 2, before its readings." + LineBreak +
                                          "Nothing was converted."},
      {"import_abem_empty.VES", "The file holds no readings: nothing was converted."},
      {"import_abem_no_points.VES", "The file holds no readings: nothing was converted."},
      {nullptr, "Reading File Error ..."},  // the file is gone by the time it is read
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture ? c.fixture : "missing");
    StartProgram();
    boxes.boxes.clear();
    OpenSoundingBefore();
    const SoundingSnapshot before = SoundingSnapshot::Take();
    // The missing case names a file never created, so reading fails as soon as it starts.
    dialogs.choose(c.fixture ? Copy(c.fixture, "bad.VES") : folder + "missing.VES");
    // One OK dismisses the single exclamation box that each case must produce.
    boxes.answer(MsgAnswer::OK);
    NAbem_Click();
    EXPECT_EQ(Texts(), std::vector<QString>{c.message});
    EXPECT_EQ(boxes.boxes[0].icon, MsgIcon::Exclamation);
    // The snapshot after must equal the one before, and no TM3 may appear beside the source.
    test::ExpectSame(SoundingSnapshot::Take(), before);
    EXPECT_FALSE(QFile::exists(folder + "bad.TM3"));
    EXPECT_EQ(BilogPointer().get(), Pointer::Cross);
    QFile::remove(folder + "bad.VES");
  }
}

TEST_F(AbemImportTest, CancelChangesNothingAndSaysNothing) {
  OpenSoundingBefore();
  ModeWord = "FIELD";
  const SoundingSnapshot before = SoundingSnapshot::Take();
  dialogs.cancel();
  NAbem_Click();
  // Cancelling the selection shows no box at all.
  EXPECT_TRUE(boxes.boxes.empty());
  test::ExpectSame(SoundingSnapshot::Take(), before);
  EXPECT_EQ(ModeWord, "FIELD");
  EXPECT_EQ(BilogPointer().get(), Pointer::Cross);
}

TEST_F(AbemImportTest, MorePointsOrLayersThanASoundingHoldsKeepsTheFirst) {
  // 53 points and 21 layers, each over its limit, so each trim raises one warning box before the
  // save question: two OKs and then Yes.
  QByteArray bytes = "Long\r\n1\r\n53\r\n";
  for (int i = 1; i <= 53; ++i) bytes += QByteArray::number(i) + " " + QByteArray::number(i * 10) + " 0\r\n";
  bytes += "21\r\n";
  for (int j = 1; j <= 21; ++j) bytes += QByteArray::number(j) + " 0 1 0 2 0 0\r\n";
  dialogs.choose(Put(bytes, "long.VES"));
  boxes.answer(MsgAnswer::OK);
  boxes.answer(MsgAnswer::OK);
  boxes.answer(MsgAnswer::Yes);
  NAbem_Click();
  EXPECT_EQ(Texts(), (std::vector<QString>{"The file holds more than 51 points: only the first 51 are kept.",
                                           "The file holds more than 20 layers: only the first 20 are kept.",
                                           "Recording File " + folder + "long.TM3"}));
  EXPECT_EQ(PointCount, 51);
  // The 51st point kept is the file's 51st row, whose AB/2 is 51.
  EXPECT_EQ(FieldData[51][kSpacing1].value(), 51.0);
  EXPECT_EQ(LayerCount, 20);
  EXPECT_EQ(ReadFileBytes(folder + "long.TM3"), SoundingFileV5Bytes());
}

// A conversion that writes nothing leaves the sounding from before, under
// its own names: a later save cannot land on the foreign file or its TM3.
TEST_F(AbemImportTest, DeclinedSaveKeepsTheSoundingBefore) {
  OpenSoundingBefore();
  const SoundingSnapshot before = SoundingSnapshot::Take();
  dialogs.choose(Copy("import_abem_three_points.VES", "s.VES"));
  // Declining the proposed name and then cancelling the second dialog means nothing is written.
  boxes.answer(MsgAnswer::No);  // not under that name
  dialogs.cancel();             // and no other
  NAbem_Click();
  EXPECT_FALSE(QFile::exists(folder + "s.TM3"));
  test::ExpectSame(SoundingSnapshot::Take(), before);
  // The old path is kept, so a later save goes to the old file rather than beside the VES.
  EXPECT_EQ(FilePath, "/elsewhere/old.TM3");
}

TEST_F(AbemImportTest, ComputingTheDataTabAfterAnImportKeepsItsPoints) {
  OpenSoundingBefore();
  dialogs.choose(Copy("import_abem_three_points.VES", "s.VES"));
  boxes.answer(MsgAnswer::Yes);
  NAbem_Click();
  // Accepts whatever boxes the computation shows.
  boxes.expectAny();
  // The data-tab computation after an import must keep the three imported points with their
  // spacings and resistivities.
  Computation_Click();
  EXPECT_EQ(PointCount, 3);
  EXPECT_EQ(FieldData[1][kSpacing1].value(), 1.5);
  EXPECT_EQ(FieldData[3][kSpacing1].value(), 10.0);
  EXPECT_EQ(FieldData[3][kRhoApparent].value(), 35.5);
}

}  // namespace
}  // namespace tellumo
