#include "importers/batch_import.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "importers/import_commands.h"
#include "importers/res2dinv_import.h"
#include "mainwindow/options_panel.h"
#include "mainwindow/templates.h"
#include "sounding/settings_file.h"
#include "support/fixtures.h"
#include "mainwindow/data_tab.h"
#include "mainwindow/main_controls_state.h"
#include "mainwindow/program_state.h"
#include "modelling/model_window_state.h"
#include "modelling/modelling_state.h"
#include "platform/text_file.h"
#include "sounding/sounding_file.h"
#include "sounding/sounding_record.h"
#include "support/file_size_limit.h"
#include "support/saving_fixture.h"

namespace tellumo {
namespace {

class BatchImport : public test::SavingTest {
 protected:
  void Write(const QString& name, const QByteArray& bytes) { WriteFileBytes(folder + name, bytes); }
  bool Exists(const QString& name) const { return QFileInfo::exists(folder + name); }
  // The spread and resistivity files written and chosen in turn, every box
  // taken, and the conversion run: the files it wrote.
  int ConvertSheet(const QByteArray& spread, const QByteArray& sheet) {
    Write("spread.txt", spread);
    Write("sheet.txt", sheet);
    dialogs.choose(folder + "spread.txt");
    dialogs.choose(folder + "sheet.txt");
    boxes.expectAny();
    return RunSpreadConversion();
  }
  QByteArray Read(const QString& name) const { return ReadFileBytes(folder + name); }
  // The sounding open before the batch, with a model and texts of its own.
  static void OpenSoundingBefore() {
    SoundingComment = "kept from before";
    InstrumentName = "old instrument";
    SoundingAzimuth = "33";
    LayerModel[1][kLayerRho] = 77.0;
    LayerModel[1][kLayerThickness] = 3.0;
    LayerModel[2][kLayerRho] = 700.0;
    LayerCount = 2;
  }
  bool Shown(const QString& part) const {
    for (const auto& b : boxes.boxes)
      if (b.text.contains(part)) return true;
    return false;
  }
  // The point count a sounding file gives on its first line.
  static int PointsOf(const QByteArray& file) { return file.left(file.indexOf('\r')).toDouble(); }
  static bool HasModelLine(const QByteArray& file, int points) {
    const QList<QByteArray> lines = file.split('\n');
    return !lines.value(1 + points).startsWith("0,");
  }
};

const char kSheet[] =
    "S1 10 20 5 100 90 70 50 40 45 60 90 140\r\n"
    "S2 11 21 6 10 12 20 40 70 100 120 130 135\r\n"
    "S3 1 1 1 50\r\n";
const char kSpread[] = "1 1.5 2.5 4 6 10 15 25 40\r\n";

TEST_F(BatchImport, EachLineIsSavedBesideTheResistivityFileWithItsOwnModel) {
  OpenSoundingBefore();
  EXPECT_EQ(ConvertSheet(kSpread, kSheet), 3);
  ASSERT_EQ(dialogs.requests.size(), 2U);
  EXPECT_EQ(dialogs.requests[0].title, QString("Spread data file selection"));
  EXPECT_EQ(dialogs.requests[1].title, QString("Resistivity data file selection"));
  EXPECT_EQ(dialogs.requests[1].filter, QString("Text file (*.TXT)| *.TXT    "));
  const QByteArray s1 = Read("S1.TM3");
  EXPECT_EQ(PointsOf(s1), 9);
  EXPECT_TRUE(HasModelLine(s1, 9));
  EXPECT_FALSE(s1.contains("kept from before") || s1.contains("old instrument") || s1.contains("\"33\""));
  EXPECT_TRUE(s1.contains("\"10\"\r\n\"20\"\r\n\"5\""));
  // One point gives no automatic model: saved with its point, reported.
  const QByteArray s3 = Read("S3.TM3");
  EXPECT_EQ(PointsOf(s3), 1);
  EXPECT_FALSE(HasModelLine(s3, 1));
  EXPECT_TRUE(Shown("S3.TM3: Automatic model impossible"));
  EXPECT_TRUE(Shown("S3.TM3: saved without a model"));
  ASSERT_FALSE(boxes.boxes.empty());
  EXPECT_EQ(boxes.boxes.back().text, QString(" 3 soundings have been saved as *.TM3 files"));
  EXPECT_TRUE(ModeWord.isEmpty());
}

TEST_F(BatchImport, ExistingFilesAreReplacedOnlyAfterOneQuestion) {
  Write("spread.txt", kSpread);
  Write("sheet.txt", kSheet);
  Write("S2.TM3", "refined model");
  for (MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
    dialogs.choose(folder + "spread.txt");
    dialogs.choose(folder + "sheet.txt");
    boxes.boxes.clear();
    boxes.expectAny();
    boxes.answer(answer);
    const int written = RunSpreadConversion();
    EXPECT_EQ(boxes.boxes.front().buttons, MsgButtons::YesNo);
    EXPECT_TRUE(boxes.boxes.front().text.contains(folder + "S2.TM3"));
    if (answer == MsgAnswer::No) {
      EXPECT_EQ(written, 0);
      EXPECT_EQ(Read("S2.TM3"), QByteArray("refined model"));
      EXPECT_FALSE(Exists("S1.TM3"));
      ASSERT_EQ(boxes.boxes.size(), 2U);
      EXPECT_EQ(boxes.boxes[1].text, QString("Conversion aborted"));
    } else {
      EXPECT_EQ(written, 3);
      EXPECT_EQ(PointsOf(Read("S2.TM3")), 9);
    }
  }
}

TEST_F(BatchImport, CancelAndEmptyChoicesEndWithTheirMessages) {
  dialogs.cancel();
  boxes.answer(MsgAnswer::OK);
  EXPECT_EQ(RunSpreadConversion(), 0);
  EXPECT_EQ(boxes.boxes.back().text, QString("Error during reading"));
  EXPECT_EQ(boxes.boxes.back().icon, MsgIcon::Critical);
  Write("bad.txt", "1 2 x\r\n");
  dialogs.choose(folder + "bad.txt");
  boxes.answer(MsgAnswer::OK);
  EXPECT_EQ(RunSpreadConversion(), 0);
  EXPECT_EQ(boxes.boxes.back().text, QString("Error during reading"));
  EXPECT_EQ(dialogs.requests.size(), 2U);  // no second dialog after a bad spread
}

TEST_F(BatchImport, Res2dinvSoundingsAreWrittenBesideTheDataFileAndTheArrayComesBack) {
  WriteFileBytes(folder + "p1.dat", test::Fixture("import_res2dinv_three_levels.dat"));
  ScriptedR2diDialogService r2di;
  ScopedR2diDialogService scope(&r2di);
  r2di.type("4", "0", "0", "0", "12.5");
  dialogs.choose(folder + "p1.dat");
  OpenSoundingBefore();
  boxes.expectAny();
  RES2DINV_Click();
  EXPECT_EQ(dialogs.requests.front().filter, QString("Fichier RES2DINV (*.DAT)| *.DAT    "));
  EXPECT_TRUE(Exists("p1_ 1.TM3"));
  EXPECT_TRUE(Exists("p1_ 2.TM3"));
  EXPECT_FALSE(Exists("p1_ 3.TM3"));  // no row in its windows
  EXPECT_TRUE(Exists("p1_ 4.TM3"));
  EXPECT_TRUE(Shown("p1_ 3.TM3: no points: no file written"));
  const QByteArray s2 = Read("p1_ 2.TM3");
  EXPECT_EQ(PointsOf(s2), 3);
  EXPECT_TRUE(s2.contains("\"Line 7, north part\""));
  // 37.5 m from the first centre, 7.5 m from the first electrode to it.
  EXPECT_TRUE(s2.contains("\" 0\"\r\n\" 45\"\r\n\"12.5\"\r\n\"0\""));
  EXPECT_FALSE(s2.contains("kept from before"));
  for (const char* name : {"p1_ 1.TM3", "p1_ 2.TM3", "p1_ 4.TM3"}) {
    const QByteArray file = Read(name);
    if (PointsOf(file) >= 2) EXPECT_TRUE(HasModelLine(file, PointsOf(file))) << name;
  }
  EXPECT_TRUE(HasModelLine(s2, 3));
  EXPECT_EQ(ArrayCode, QString("0"));
  EXPECT_EQ(Option1, kTrue);
  ASSERT_EQ(r2di.shown.size(), 1U);
  EXPECT_EQ(r2di.shown[0].Label1, QString("Number of soundings to extract (max. 100)"));
}

// The extraction ends by counting the files written, of the soundings
// extracted (one without points gets no file), in the user's language; a
// run that a failed write stopped has said so and shows no such count.
TEST_F(BatchImport, Res2dinvEndsCountingTheFilesWritten) {
  WriteFileBytes(folder + "p1.dat", test::Fixture("import_res2dinv_three_levels.dat"));
  ScriptedR2diDialogService r2di;
  ScopedR2diDialogService scope(&r2di);
  const struct {
    int16_t french, spanish;
    const char* end;
  } cases[] = {
      {kFalse, kFalse, "RES2DINV conversion: 3 of the 4 soundings extracted have been saved as TM3 files."},
      {kTrue, kFalse, "Conversion RES2DINV : 3 des 4 sondages extraits ont été enregistrés en fichiers TM3."},
      {kFalse, kTrue, "Conversión RES2DINV: se han guardado 3 de los 4 sondeos extraídos como ficheros TM3."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.end);
    IsFrench = c.french;
    IsSpanish = c.spanish;
    for (const char* name : {"p1_ 1.TM3", "p1_ 2.TM3", "p1_ 4.TM3"}) QFile::remove(folder + name);
    boxes.boxes.clear();
    boxes.expectAny();
    r2di.type("4", "0", "0", "0", "0");
    dialogs.choose(folder + "p1.dat");
    RES2DINV_Click();
    ASSERT_FALSE(boxes.boxes.empty());
    EXPECT_EQ(boxes.boxes.back().text, QString::fromUtf8(c.end));
    EXPECT_EQ(boxes.boxes.back().icon, MsgIcon::Information);
  }
  IsFrench = IsSpanish = kFalse;

  for (const char* name : {"p1_ 1.TM3", "p1_ 2.TM3", "p1_ 4.TM3"}) QFile::remove(folder + name);
  ASSERT_TRUE(QDir(folder).mkdir("p1_ 2.TM3"));
  boxes.boxes.clear();
  r2di.type("4", "0", "0", "0", "0");
  dialogs.choose(folder + "p1.dat");
  RES2DINV_Click();
  EXPECT_TRUE(Shown("Recording File Error..." + LineBreak + "The file " + folder +
                    "p1_ 2.TM3 could not be written (a folder has that name)." + LineBreak +
                    "1 sounding(s) written before it. The conversion stops there."));
  EXPECT_FALSE(Shown("soundings extracted"));
}

// The coordinates typed for the first electrode carry every sounding with
// them along the line.
TEST_F(BatchImport, Res2dinvSoundingsStandAlongTheLineFromTheFirstElectrode) {
  WriteFileBytes(folder + "p1.dat", test::Fixture("import_res2dinv_three_levels.dat"));
  ScriptedR2diDialogService r2di;
  ScopedR2diDialogService scope(&r2di);
  r2di.type("4", "1000", "2000", "0", "12.5");
  dialogs.choose(folder + "p1.dat");
  boxes.expectAny();
  RES2DINV_Click();
  EXPECT_TRUE(Read("p1_ 2.TM3").contains("\" 1000\"\r\n\" 2045\"\r\n\"12.5\"\r\n\"0\""));
  EXPECT_TRUE(Read("p1_ 4.TM3").contains("\" 1000\"\r\n\" 2095\"\r\n"));
}

TEST_F(BatchImport, ClosingTheRes2dinvDialogAbortsWithNothingWritten) {
  WriteFileBytes(folder + "p1.dat", test::Fixture("import_res2dinv_three_levels.dat"));
  ScriptedR2diDialogService r2di;
  ScopedR2diDialogService scope(&r2di);
  struct Case {
    bool close;
    const char* count;
  } cases[] = {{true, ""}, {false, "0"}, {false, "101"}};
  for (const Case& c : cases) {
    if (c.close)
      r2di.close();
    else
      r2di.type(c.count, "", "", "", "");
    dialogs.choose(folder + "p1.dat");
    boxes.answer(MsgAnswer::OK);
    RES2DINV_Click();
    EXPECT_EQ(boxes.boxes.back().text, QString("Conversion aborted")) << c.count;
    EXPECT_EQ(boxes.boxes.back().icon, MsgIcon::Information);
    EXPECT_FALSE(Exists("p1_ 1.TM3"));
    EXPECT_EQ(ArrayCode, QString("0"));
  }
}

// A box of the RES2DINV dialog that is no number ("10 5" is not 105, "10m"
// not 10) gives the dialog back as typed, the box named and to be corrected;
// corrected, the conversion takes every value. Closed instead, nothing is
// converted and the values of before stay.
TEST_F(BatchImport, ARefusedRes2dinvBoxGivesTheDialogBackAsTyped) {
  WriteFileBytes(folder + "p1.dat", test::Fixture("import_res2dinv_three_levels.dat"));
  ScriptedR2diDialogService r2di;
  ScopedR2diDialogService scope(&r2di);
  const QString good[5] = {"4", "1000", "2000", "0", "12.5"};
  const QString names[5] = {"Number of soundings to extract (max. 100)", "x of the 1st electrode",
                            "y of the 1st electrode", "Azimuth", "Altitude"};
  for (int box = 1; box <= 5; ++box) {
    for (const char* bad : {"10 5", "10m"}) {
      for (bool correct : {true, false}) {
        SCOPED_TRACE(std::to_string(box) + " '" + bad + (correct ? "' then corrected" : "' then closed"));
        for (const char* name : {"p1_ 1.TM3", "p1_ 2.TM3", "p1_ 4.TM3"}) QFile::remove(folder + name);
        ResetRes2dinvState();
        r2di.shown.clear();
        boxes.boxes.clear();
        QString typed[5] = {good[0], good[1], good[2], good[3], good[4]};
        typed[box - 1] = QString::fromLatin1(bad);
        r2di.type(typed[0], typed[1], typed[2], typed[3], typed[4]);
        if (correct) r2di.type(good[0], good[1], good[2], good[3], good[4]);
        else r2di.close();
        dialogs.choose(folder + "p1.dat");
        boxes.answer(MsgAnswer::OK);  // the refusal
        if (correct) boxes.expectAny();
        else boxes.answer(MsgAnswer::OK);  // "Conversion aborted"
        RES2DINV_Click();
        boxes.strict = true;

        ASSERT_EQ(r2di.shown.size(), 2U);
        const R2diForm& back = r2di.shown[1];
        EXPECT_EQ(back.Refused, box);
        const QString shown[5] = {back.Text1, back.Text2, back.Text3, back.Text4, back.Text5};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(shown[i], typed[i]) << "box " << i + 1;
        ASSERT_GE(boxes.boxes.size(), 1U);
        EXPECT_EQ(boxes.boxes[0].text, names[box - 1] + ": \"" + bad +
                                           "\" is not a number. Correct the box, or close the window to convert "
                                           "nothing.");
        EXPECT_EQ(Exists("p1_ 2.TM3"), correct);
        if (correct) {
          EXPECT_EQ(ExtractCount, 4);
          EXPECT_EQ(FirstElectrodeX, 1000.0);
          EXPECT_EQ(FirstElectrodeY, 2000.0);
          EXPECT_FLOAT_EQ(LineAltitude, 12.5F);
          EXPECT_TRUE(Read("p1_ 2.TM3").contains("\" 1000\"\r\n\" 2045\"\r\n\"12.5\"\r\n\"0\""));
        } else {
          EXPECT_EQ(boxes.boxes.back().text, QString("Conversion aborted"));
          EXPECT_EQ(ExtractCount, 0);
          EXPECT_EQ(FirstElectrodeX, 0.0);
        }
      }
    }
  }
  EXPECT_EQ(r2di.unexpected, 0);
  ResetRes2dinvState();
}

TEST_F(BatchImport, AFailedWriteEndsTheBatchAndCountsOnlyFilesWritten) {
  Write("spread.txt", kSpread);
  Write("sheet.txt", kSheet);
  ASSERT_TRUE(QDir(folder).mkdir("S2.TM3"));  // a folder in the way of the second file
  dialogs.choose(folder + "spread.txt");
  dialogs.choose(folder + "sheet.txt");
  boxes.expectAny();
  boxes.answer(MsgAnswer::Yes);
  EXPECT_EQ(RunSpreadConversion(), 1);
  EXPECT_FALSE(Exists("S3.TM3"));
  EXPECT_FALSE(Shown("soundings have been saved"));
  // The message names the file and says how many were written before it.
  EXPECT_TRUE(Shown("The file " + folder + "S2.TM3 could not be written (a folder has that name)." + LineBreak +
                    "1 sounding(s) written before it."));
}

// A full disk: every write fails, and the first one says which file and
// that none was written; the sounding from before stays current.
TEST_F(BatchImport, AFullDiskNamesTheFileAndNothingWrittenBeforeIt) {
  Write("spread.txt", kSpread);
  Write("sheet.txt", kSheet);
  const QString before = FilePath;
  dialogs.choose(folder + "spread.txt");
  dialogs.choose(folder + "sheet.txt");
  boxes.answer(MsgAnswer::OK);
  {
    test::FileSizeLimit full(16);
    ASSERT_TRUE(full.active());
    EXPECT_EQ(RunSpreadConversion(), 0);
  }
  ASSERT_EQ(boxes.boxes.size(), 1U);
  EXPECT_EQ(boxes.boxes[0].text, "Recording File Error..." + LineBreak + "The file " + folder +
                                     "S1.TM3 could not be written (write error)." + LineBreak +
                                     "0 sounding(s) written before it. The conversion stops there.");
  EXPECT_EQ(boxes.boxes[0].icon, MsgIcon::Exclamation);
  EXPECT_FALSE(Exists("S1.TM3"));
  EXPECT_EQ(FilePath, before);
}

// More soundings than one run takes: the first 1,000 are written, the user
// is told of the rest, and the report of the automatic models comes in the
// box that scrolls.
TEST_F(BatchImport, ARunWritesTheFirst1000SoundingsAndTellsOfTheRest) {
  QByteArray sheet;
  for (int n = 1; n <= 1002; ++n) sheet += "S" + QByteArray::number(n) + " 0 0 0 50\r\n";
  EXPECT_EQ(ConvertSheet("1\r\n", sheet), 1000);
  EXPECT_TRUE(Exists("S1000.TM3"));
  EXPECT_FALSE(Exists("S1001.TM3"));
  QStringList texts;
  for (const auto& b : boxes.boxes) texts.append(b.text);
  ASSERT_EQ(texts.size(), 3) << texts.join(" | ").toStdString();
  EXPECT_EQ(texts[0], "One conversion writes at most 1000 soundings: the 2 lines from line 1001 on were not converted. "
                      "Convert them from another file.");
  EXPECT_TRUE(boxes.boxes[1].scrolls);
  EXPECT_TRUE(texts[1].startsWith("S1.TM3: Automatic model impossible"));
  EXPECT_FALSE(boxes.boxes[2].scrolls);
  EXPECT_EQ(texts[2], " 1000 soundings have been saved as *.TM3 files");
  // The last one written is the current sounding, under its file's names.
  EXPECT_EQ(FilePath, folder + "S1000.TM3");
  EXPECT_EQ(FileTitle, "S1000.TM3");
}


TEST_F(BatchImport, Res2dinvDataWithoutRangeIsRefusedBeforeTheDialogAndOneLevelConverts) {
  ScriptedR2diDialogService r2di;
  ScopedR2diDialogService scope(&r2di);
  Write("two.dat", "T\n5\n1\n2\n0\n0\n0 5 10\n5 5 12\n");
  dialogs.choose(folder + "two.dat");
  boxes.answer(MsgAnswer::OK);
  RES2DINV_Click();
  EXPECT_EQ(boxes.boxes.back().text, QString("Error during reading"));
  EXPECT_TRUE(r2di.shown.empty());
  EXPECT_FALSE(Exists("two_ 1.TM3"));

  Write("one.dat", "T\n5\n1\n5\n0\n0\n0 5 10\n5 5 12\n10 5 14\n15 5 16\n20 5 18\n");
  dialogs.choose(folder + "one.dat");
  r2di.type("2", "0", "0", "0", "0");
  boxes.expectAny();
  RES2DINV_Click();
  EXPECT_EQ(r2di.shown.size(), 1U);
  EXPECT_EQ(PointsOf(Read("one_ 1.TM3")), 1);
  EXPECT_EQ(PointsOf(Read("one_ 2.TM3")), 1);
}

// A Wenner line over a conductor whose readings fall faster than any
// layered earth gives: the fit drives the bottom layer to the smallest
// resistivity it takes, 0.001 ohm.m. The file holds that layer as fitted
// (.1 hundredths), never as 0 ohm.m, and opened again gives the fitted model.
TEST_F(BatchImport, AFitDrivenTowardZeroOhmIsWrittenAsFitted) {
  WriteFileBytes(folder + "c.dat", test::Fixture("import_res2dinv_wenner_toward_zero.dat"));
  ScriptedR2diDialogService r2di;
  ScopedR2diDialogService scope(&r2di);
  r2di.type("1", "0", "0", "0", "0");
  dialogs.choose(folder + "c.dat");
  boxes.expectAny();
  RES2DINV_Click();
  ASSERT_TRUE(Exists("c_ 1.TM3"));
  const QByteArray file = Read("c_ 1.TM3");
  ASSERT_EQ(PointsOf(file), 5);
  ASSERT_TRUE(HasModelLine(file, 5)) << file.toStdString();

  // The sounding written last stays current with its fitted model.
  ASSERT_GE(LayerCount, 2);
  double fitted[kMaxLayers + 1][2] = {};
  double smallest = 1e30;
  for (int j = 1; j <= LayerCount; ++j) {
    fitted[j][0] = LayerModel[j][kLayerRho].value();
    fitted[j][1] = LayerModel[j][kLayerThickness].value();
    smallest = std::min(smallest, fitted[j][0]);
  }
  EXPECT_LT(smallest, 0.005) << "a resistivity the whole hundredths wrote as 0";
  const QList<QByteArray> lines = file.split('\n');
  for (int j = 1; j <= LayerCount; ++j) {
    const QList<QByteArray> layer = lines.value(5 + j).trimmed().split(',');
    EXPECT_GT(layer.value(0).toDouble(), 0.0) << "layer " << j << ": " << lines.value(5 + j).toStdString();
  }
  const int layers = LayerCount;
  StartProgram();
  FileTitle = "c_ 1.TM3";
  ASSERT_TRUE(ReadSoundingBytes(file));
  for (int j = 1; j <= layers; ++j) {
    EXPECT_EQ(LayerModel[j][kLayerRho].value(), fitted[j][0]) << "layer " << j;
    EXPECT_EQ(LayerModel[j][kLayerThickness].value(), fitted[j][1]) << "layer " << j;
  }
}

TEST_F(BatchImport, TheArrayComesBackAfterAFailedExtraction) {
  WriteFileBytes(folder + "p1.dat", test::Fixture("import_res2dinv_three_levels.dat"));
  ASSERT_TRUE(QDir(folder).mkdir("p1_ 2.TM3"));  // a folder in the way of the second file
  ScriptedR2diDialogService r2di;
  ScopedR2diDialogService scope(&r2di);
  r2di.type("4", "0", "0", "0", "0");
  dialogs.choose(folder + "p1.dat");
  boxes.expectAny();
  boxes.answer(MsgAnswer::Yes);
  RES2DINV_Click();
  EXPECT_TRUE(Exists("p1_ 1.TM3"));
  EXPECT_FALSE(Exists("p1_ 4.TM3"));
  EXPECT_EQ(ArrayCode, QString("0"));
  EXPECT_EQ(Option1, kTrue);
  EXPECT_EQ(Option3, kFalse);
}

// Two lines of one name: the second file replaces the first, and the report
// says so; the lines skipped, "Spread data missing" among them, open the
// run's one box, in the order of their lines.
TEST_F(BatchImport, RepeatedNamesAreReportedAndSkippedLinesToldInOneBox) {
  EXPECT_EQ(ConvertSheet("1 2 3\r\n",
                         "DUP 1 2 3 10 20 30\r\n"
                         "a/b 1 2 3 10\r\n"
                         "LONG 1 2 3 10 20 30 40\r\n"
                         "x\r\n"
                         "DUP 9 9 9 30 20 10\r\n"),
            2);
  EXPECT_TRUE(Read("DUP.TM3").contains("\"9\"\r\n\"9\"\r\n\"9\""));
  QStringList texts;
  for (const auto& b : boxes.boxes) texts.append(b.text);
  ASSERT_EQ(texts.size(), 2) << texts.join(" | ").toStdString();
  EXPECT_TRUE(boxes.boxes[0].scrolls);
  EXPECT_TRUE(texts[0].startsWith(
      QString("Line 2: the name \"a/b\" cannot be a file name; line skipped\n"
              "Spread data missing for sounding LONG.TM3\n"
              "Line 4: no sounding (a name, X, Y, Z and at least one resistivity above 0 are needed); line "
              "skipped\n")))
      << texts[0].toStdString();
  EXPECT_TRUE(texts[0].contains("DUP.TM3: replaces the file of the same name written earlier in this conversion"));
  EXPECT_EQ(texts[1], QString(" 2 soundings have been saved as *.TM3 files"));
}

// The model window ends the RES2DINV extraction on every way out but the
// empty choice, and the spread files only after an error; only while the
// plot tab is in view.
TEST_F(BatchImport, TheModelWindowEndsTheRunsThatShowIt) {
  WriteFileBytes(folder + "p1.dat", test::Fixture("import_res2dinv_three_levels.dat"));
  Write("spread.txt", kSpread);
  Write("sheet.txt", kSheet);
  ScriptedR2diDialogService r2di;
  ScopedR2diDialogService scope(&r2di);
  const DataTabHooks tabHooks = DataTabUi();
  const ModelWindowHooks windowHooks = ModelWindowUi();
  int tab = 0;
  int shown = 0;
  DataTabUi().shownTab = [&] { return tab; };
  ModelWindowUi().show = [&] { ++shown; };
  enum Run { Res2dinv, Spread };
  struct Case {
    const char* what;
    Run run;
    int tab;
    QStringList files;  // the dialogs' choices; "cancel" cancels
    bool closeDialog;
    int shown;
  } cases[] = {
      {"extraction", Res2dinv, 0, {"p1.dat"}, false, 1},
      {"extraction, data tab in view", Res2dinv, 1, {"p1.dat"}, false, 0},
      {"extraction aborted", Res2dinv, 0, {"p1.dat"}, true, 1},
      {"extraction cancelled", Res2dinv, 0, {"cancel"}, false, 1},
      {"extraction, empty choice", Res2dinv, 0, {""}, false, 0},
      {"spread", Spread, 0, {"spread.txt", "sheet.txt"}, false, 0},
      {"spread cancelled", Spread, 0, {"spread.txt", "cancel"}, false, 1},
      {"spread, empty choice", Spread, 0, {""}, false, 0},
  };
  for (const Case& c : cases) {
    for (const QString& f : c.files) {
      if (f == "cancel")
        dialogs.cancel();
      else
        dialogs.choose(f.isEmpty() ? f : folder + f);
    }
    const bool reachesDialog = c.run == Res2dinv && c.files.front().endsWith(".dat");
    if (reachesDialog && c.closeDialog) r2di.close();
    if (reachesDialog && !c.closeDialog) r2di.type("2", "0", "0", "0", "0");
    boxes.expectAny();
    boxes.answer(MsgAnswer::Yes);
    tab = c.tab;
    shown = 0;
    if (c.run == Res2dinv)
      RES2DINV_Click();
    else
      RunSpreadConversion();
    EXPECT_EQ(shown, c.shown) << c.what;
  }
  DataTabUi() = tabHooks;
  ModelWindowUi() = windowHooks;
}

// The lines a sheet skips, "Spread data missing" among them, come in the
// run's one box with their texts as they stand, not one box per line.
TEST_F(BatchImport, ThirtyBadLinesGiveOneBox) {
  QByteArray sheet;
  QStringList missing;
  for (int n = 1; n <= 30; ++n) {
    sheet += "B" + QByteArray::number(n) + " 0 0 0 100 90 80 70\r\n";
    missing.append("Spread data missing for sounding B" + QString::number(n) + ".TM3");
  }
  sheet += "G1 0 0 0 100\r\n";
  EXPECT_EQ(ConvertSheet("1 2 3\r\n", sheet), 1);
  ASSERT_EQ(boxes.boxes.size(), 2U);
  EXPECT_TRUE(boxes.boxes[0].scrolls);
  EXPECT_EQ(boxes.boxes[0].icon, MsgIcon::Information);
  EXPECT_TRUE(boxes.boxes[0].text.startsWith(missing.join('\n') + "\nG1.TM3: ")) << boxes.boxes[0].text.toStdString();
  EXPECT_EQ(boxes.boxes[1].text, QString(" 1 soundings have been saved as *.TM3 files"));
}

// A sheet larger than the reading limit of other files (240,000 lines,
// 17 MB) converts its first 1,000 soundings and tells the rest, as a small
// one does.
TEST_F(BatchImport, ASheetOfAnySizeConvertsItsFirst1000Soundings) {
  QByteArray sheet;
  sheet.reserve(18 * 1024 * 1024);
  for (int n = 1; n <= 240000; ++n)
    sheet += "S" + QByteArray::number(n) + " 512345.67100000000 4512345.67200000000 1234.56700000000 50.0000\r\n";
  ASSERT_GT(sheet.size(), kMaxReadFileBytes);
  EXPECT_EQ(ConvertSheet("1\r\n", sheet), 1000);
  EXPECT_TRUE(Exists("S1000.TM3"));
  EXPECT_FALSE(Exists("S1001.TM3"));
  ASSERT_FALSE(boxes.boxes.empty());
  EXPECT_EQ(boxes.boxes.front().text,
            "One conversion writes at most 1000 soundings: the 239000 lines from line 1001 on were not converted. "
            "Convert them from another file.");
  EXPECT_EQ(boxes.boxes.back().text, QString(" 1000 soundings have been saved as *.TM3 files"));
}

// A sounding whose automatic model or fit fails is written with its readings
// and no model, and the box says so; no file holds a layer of 0 ohm.m.
TEST_F(BatchImport, ASoundingWhoseModelFailsIsWrittenWithItsReadingsOnly) {
  Option1 = kFalse;
  Option2 = kTrue;  // dipole
  ArrayCode = "1";
  EXPECT_EQ(ConvertSheet("1 1.5 2.5 4 6\r\n",
                         "D1 0 0 0 100 90 70 50 40\r\n"
                         "D2 0 0 0 120 80 6 55 70\r\n"    // the fit fails
                         "D3 0 0 0 100 90 80 0 60\r\n"),  // the automatic model fails after its first layer
            3);
  EXPECT_TRUE(HasModelLine(Read("D1.TM3"), 5));
  for (const char* name : {"D2.TM3", "D3.TM3"}) {
    const QByteArray file = Read(name);
    EXPECT_EQ(PointsOf(file), 5) << name;
    EXPECT_FALSE(HasModelLine(file, 5)) << name;
  }
  // Every layer line written holds nothing or a resistivity above 0.
  for (const char* name : {"D1.TM3", "D2.TM3", "D3.TM3"}) {
    const QList<QByteArray> lines = Read(name).split('\n');
    for (int i = 6; i < 26; ++i) {
      const QList<QByteArray> layer = lines.value(i).trimmed().split(',');
      ASSERT_EQ(layer.size(), 3) << name << " " << i;
      if (layer[0].toDouble() <= 0.0) EXPECT_EQ(lines.value(i).trimmed(), QByteArray("0,0,0")) << name << " " << i;
    }
  }
  EXPECT_TRUE(Shown("D2.TM3: Error\nD2.TM3: saved without a model"));
  EXPECT_TRUE(Shown("D3.TM3: Automatic model impossible...\nD3.TM3: saved without a model"));
}

// A value that is not a number once a decimal comma is read is named in the
// run's box and its line is not converted; "120,5" is 120.5.
TEST_F(BatchImport, ValuesThatAreNotNumbersAreNamedAndTheirLinesLeft) {
  EXPECT_EQ(ConvertSheet("1 2 3\r\n",
                         "D1 10 20 5 120,5 80,2 60,1\r\n"
                         "D2 10 20 5 120 80x 60\r\n"
                         "D3 10 20 5 120 80 6O\r\n"
                         "S9 1175 2000 108 40,41,42\r\n"),
            1);
  EXPECT_TRUE(Read("D1.TM3").contains("\r\n10,12050,0,0,0,0\r\n20,8020,0,0,0,0\r\n30,6010,0,0,0,0\r\n"))
      << Read("D1.TM3").toStdString();
  for (const char* name : {"D2.TM3", "D3.TM3", "S9.TM3"}) EXPECT_FALSE(Exists(name)) << name;
  EXPECT_TRUE(Shown("Line 2: the value \"80x\" of sounding D2 is not a number; line skipped\n"
                    "Line 3: the value \"6O\" of sounding D3 is not a number; line skipped\n"
                    "Line 4: the value \"40,41,42\" of sounding S9 is not a number; line skipped"));
}

// Wenner beta and gamma data sets (types 4 and 5) are refused: nothing is
// written and the array stays.
TEST_F(BatchImport, Res2dinvBetaAndGammaDataSetsAreRefused) {
  ScriptedR2diDialogService r2di;
  ScopedR2diDialogService scope(&r2di);
  for (const char* type : {"4", "5"}) {
    Write("p.dat", QByteArray("T\n5\n") + type + "\n3\n0\n0\n0 5 10\n5 5 12\n0 5 10\n");
    dialogs.choose(folder + "p.dat");
    boxes.answer(MsgAnswer::OK);
    RES2DINV_Click();
    ASSERT_EQ(boxes.boxes.size(), 1U);
    EXPECT_EQ(boxes.boxes.back().text, QString("Only for Wenner spread"));
    EXPECT_EQ(boxes.boxes.back().icon, MsgIcon::Exclamation);
    EXPECT_FALSE(Exists("p_ 1.TM3"));
    EXPECT_TRUE(r2di.shown.empty());
    EXPECT_EQ(ArrayCode, QString("0"));
    EXPECT_EQ(Option1, kTrue);
    boxes.boxes.clear();
  }
}

// A road through a conversion, named for the failure messages.
struct Road {
  const char* what;
  std::function<void()> run;
};

// A file longer than the reading limit is named with the limit, in every
// conversion that has one; nothing is converted and the sounding stays.
TEST_F(BatchImport, AFileOverTheReadingLimitIsSaidToBeTooLarge) {
  const QString huge = folder + "huge.dat";
  {
    QFile f(huge);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(kMaxReadFileBytes + 1));  // sparse
  }
  OpenSoundingBefore();
  const QString text = "The file " + huge + " is too large: the limit is 16 MiB.";
  ScriptedR2diDialogService r2di;
  ScopedR2diDialogService scope(&r2di);
  const Road cases[] = {
      {"RES2DINV", [] { RES2DINV_Click(); }},
      {"spread file", [] { RunSpreadConversion(); }},
      {"ABEM", [] { NAbem_Click(); }},
      {"Syscal", [] { Syscal_Click(); }},
  };
  for (const Road& c : cases) {
    dialogs.choose(huge);
    boxes.answer(MsgAnswer::OK);
    c.run();
    ASSERT_EQ(boxes.boxes.size(), 1U) << c.what;
    EXPECT_EQ(boxes.boxes[0].text, text) << c.what;
    EXPECT_EQ(SoundingComment, QString("kept from before")) << c.what;
    EXPECT_EQ(LayerModel[1][kLayerRho].value(), 77.0) << c.what;
    boxes.boxes.clear();
  }
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"huge.dat"});
}

// The spacing template the user chose survives a RES2DINV extraction, which
// sets Wenner and back, and any conversion ending on the array it started
// with; it is the one the settings keep at exit.
TEST_F(BatchImport, AConversionEndingOnItsArrayKeepsTheChosenTemplate) {
  SettingsHandlers.OptionClick = OptionClick;
  const QString mine = test::FixturePath("templates_DATAVES.TXT");
  WriteFileBytes(folder + "p1.dat", test::Fixture("import_res2dinv_three_levels.dat"));
  ScriptedR2diDialogService r2di;
  ScopedR2diDialogService scope(&r2di);
  const Road cases[] = {
      {"extraction done",
       [&] {
         r2di.type("2", "0", "0", "0", "0");
         dialogs.choose(folder + "p1.dat");
         RES2DINV_Click();
       }},
      {"extraction aborted",
       [&] {
         r2di.close();
         dialogs.choose(folder + "p1.dat");
         RES2DINV_Click();
       }},
      {"OYO Wenner file, its target kept",
       [&] {
         Write("w.csv", QByteArray(test::Fixture("import_oyo_three_rows.csv")).replace("SCHLUMBERGER", "WENNER"));
         Write("w.TM3", "kept");
         dialogs.choose(folder + "w.csv");
         boxes.answer(MsgAnswer::No);  // "... already exists. Replace it?"
         OYO_Click();
         EXPECT_EQ(Read("w.TM3"), QByteArray("kept"));
       }},
  };
  for (const Road& c : cases) {
    // Chosen in the template dialog.
    boxes.answer(MsgAnswer::OK);
    dialogs.choose(mine);
    ASSERT_TRUE(LocateSpacingTemplate(" Find it and verify..."));
    ASSERT_EQ(DataTemplateFile, mine);
    boxes.expectAny();
    c.run();
    EXPECT_EQ(Option1, kTrue) << c.what;
    EXPECT_EQ(ArrayCode, QString("0")) << c.what;
    EXPECT_EQ(DataTemplateFile, mine) << c.what;
    boxes.boxes.clear();
  }
  KeepConfigOnExit = 1;
  ASSERT_EQ(WriteSettings(folder + "Tellumo6.ini"), 0);
  EXPECT_TRUE(Read("Tellumo6.ini").contains("SEV File=" + mine.toLocal8Bit() + "\r\n"));
  SettingsHandlers.OptionClick = nullptr;
}

// A conversion that ends on another array takes that array's own template,
// as its button does.
TEST_F(BatchImport, AConversionEndingOnAnotherArrayTakesItsTemplate) {
  SettingsHandlers.OptionClick = OptionClick;
  DataTemplateFile = test::FixturePath("templates_DATAVES.TXT");
  Write("w.csv", QByteArray(test::Fixture("import_oyo_three_rows.csv")).replace("SCHLUMBERGER", "WENNER"));
  dialogs.choose(folder + "w.csv");
  boxes.expectAny();
  OYO_Click();
  ASSERT_TRUE(Exists("w.TM3"));
  EXPECT_EQ(Option3, kTrue);
  EXPECT_EQ(DataTemplateFile, ArrayTemplateFile(3));
  SettingsHandlers.OptionClick = nullptr;
}

}  // namespace
}  // namespace tellumo
