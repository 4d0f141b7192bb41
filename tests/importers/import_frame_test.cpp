/*
 * Tests the frame that each single-sounding conversion runs through: the target name for the
 * sounding file, the busy pointer, the replacement of the open sounding by an imported one, and
 * the run that asks about unsaved changes, shows the open dialog, parses, reviews, shows messages
 * and saves. ImportFrameTest stubs the parser with a fixed ImportResult and records the bytes it
 * is handed. The dialog choices and message-box answers are queued before the run, so they must
 * follow the order in which the run asks. SingleConversionTest drives the real menu commands of
 * each format on files offered in the test folder.
 */
#include "importers/import_frame.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>
#include <stdexcept>
#include <unistd.h>
#include <vector>

#include "importers/import_commands.h"

#include "mainwindow/data_tab.h"
#include "mainwindow/main_controls_state.h"
#include "mainwindow/program_state.h"
#include "mainwindow/ui_hooks.h"
#include "modelling/engine_hooks.h"
#include "modelling/model_window_state.h"
#include "modelling/modelling_state.h"
#include "modelling/superposition.h"
#include "modelling/superposition_store.h"
#include "platform/text_file.h"
#include "sounding/open_save.h"
#include "sounding/sounding_file.h"
#include "sounding/sounding_record.h"
#include "sounding/sounding_snapshot.h"
#include "support/file_size_limit.h"
#include "support/fixtures.h"
#include "support/import_fixture.h"
#include "support/saving_fixture.h"
#include "support/snapshot_expect.h"

namespace tellumo {
namespace {

// The cut is how much of the end of the file name gives way to the TM3 extension: "station.ves"
// with cut 4 loses ".ves", and "survey.csv" with cut 3 loses "csv". A name no longer than the cut,
// like "abc" with 3 or ".ves" with 4, is kept whole and gets ".TM3" appended. The cut never
// reaches past the last '/', and an empty path gives an empty target.
TEST(ImportFrame, TargetNamesNeverCutIntoTheFolder) {
  struct Case {
    QString path;
    int cut;
    QString target;
  } cases[] = {
      {"/data/station.ves", 4, "/data/station.TM3"},
      {"/data/LINE7.GTR", 4, "/data/LINE7.TM3"},
      {"/data/survey.csv", 3, "/data/survey.TM3"},
      {"/data/a.b.dat", 3, "/data/a.b.TM3"},
      {"/data/x.ves", 4, "/data/x.TM3"},
      {"/data/abc", 4, "/data/abc.TM3"},    // too short a name keeps itself
      {"/data/.ves", 4, "/data/.ves.TM3"},
      {"/data/abc", 3, "/data/abc.TM3"},
      {"/field/ab", 4, "/field/ab.TM3"},
      {"/field/we\\ird.ves", 4, "/field/we\\ird.TM3"},  // a '\' is a letter of the name
      {"ab", 4, "ab.TM3"},
      {"", 4, ""},
  };
  // The path is streamed so that a failing case names itself.
  for (const Case& c : cases) EXPECT_EQ(TargetTm3Name(c.path, c.cut), c.target) << c.path.toStdString();
}

// BusyPointer shows the hourglass while it lives, and on leaving it sets the crosshair rather than
// the pointer from before. That holds both at the end of the scope and when an exception unwinds
// it.
TEST(ImportFrame, TheBusyPointerEndsAsACrosshairOnEveryWayOut) {
  // The pointer starts as the arrow, so the crosshair seen afterwards can only come from
  // BusyPointer.
  BilogPointer().set(Pointer::Arrow);
  {
    BusyPointer busy;
    EXPECT_EQ(BilogPointer().get(), Pointer::Hourglass);
  }
  EXPECT_EQ(BilogPointer().get(), Pointer::Cross);
  BilogPointer().set(Pointer::Arrow);
  try {
    BusyPointer busy;
    throw std::runtime_error("failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(BilogPointer().get(), Pointer::Cross);
}

// Two readings whose fifth cell is empty and whose second point has a float-built fourth cell, so
// tests can see that each cell's kind survives ApplyImportedSounding.
ImportedSounding TwoPoints() {
  ImportedSounding s;
  s.points.push_back({vb::Cell(2.0), vb::Cell(40.0), vb::Cell(0.5), vb::Cell(10.0), vb::Cell(), vb::Cell(5.0)});
  s.points.push_back({vb::Cell(6.4), vb::Cell(50.0), vb::Cell(0.5), vb::Cell(2.0f), vb::Cell(), vb::Cell(5.0)});
  return s;
}

// Each test starts from a sounding that already has points, a model, texts and flags. That lets
// the tests show whether a run replaced all of it or left it exactly as it was.
class ImportFrameTest : public test::SavingTest {
 protected:
  void SetUp() override {
    SavingTest::SetUp();
    // Counting the unloads tells a run that reached ApplyImportedSounding (one unload) from one
    // that stopped earlier (none).
    Ui().unloadModelWindow = [this] { ++unloads; };
    OpenSoundingBefore();
  }
  // The sounding open before: points, a model, texts in the boxes, flags.
  static void OpenSoundingBefore() {
    // Three points with spacings 10, 20 and 30, so a two-point import must empty row 3.
    PointCount = 3;
    for (int i = 1; i <= 3; ++i) {
      FieldData[i][kSpacing1] = static_cast<float>(i * 10);
      FieldData[i][kRhoApparent] = 99.0f;
    }
    LayerModel[1][kLayerRho] = 300.0f;
    LayerModel[1][kLayerThickness] = 4.0f;
    LayerModel[2][kLayerRho] = 30.0f;
    LayerCount = 2;
    SoundingComment = "old comment";
    InstrumentName = "old instrument";
    SoundingX = "1";
    SoundingY = "2";
    SoundingZ = "3";
    SoundingAzimuth = "N";
    GraphTitle = "old title";
    ShowSoundingTexts();
    // Both flags start true so a test can see an import clear them.
    SoundingReadFailed = kTrue;
    ConvertedFromOlderFormat = kTrue;
    FilePath = "/elsewhere/old.TM3";
    FileTitle = "old.TM3";
    ModeWord = "";
  }
  // Writes the bytes into the test folder and returns the full path, ready for the dialog to
  // choose.
  QString Put(const QByteArray& bytes, const QString& as) {
    QFile f(folder + as);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return folder + as;
  }
  // The texts of every message box shown so far, in the order they were shown.
  std::vector<QString> Texts() const {
    std::vector<QString> out;
    for (const auto& b : boxes.boxes) out.push_back(b.text);
    return out;
  }
  // A conversion whose parser returns `result` whatever the bytes.
  SingleSoundingImport Import(const ImportResult& result) {
    SingleSoundingImport i;
    i.dialog = {"Fichier Tellumo *.XYZ", "TELLUMO File selection", "*.XYZ"};
    // The result is captured by value so the lambda outlives the caller's variable. Each call
    // records its bytes, so tests can count reads and check what the parser got.
    i.parse = [this, result](const QByteArray& bytes) {
      parsed.push_back(bytes);
      return result;
    };
    return i;
  }

  int unloads = 0;
  std::vector<QByteArray> parsed;
};

TEST_F(ImportFrameTest, AnImportedSoundingReplacesTheWholeSounding) {
  ImportedSounding s = TwoPoints();
  s.layers.push_back({vb::Cell(100.0), vb::Cell(2.0), vb::Cell(0.0)});
  s.layers.push_back({vb::Cell(10.0), vb::Cell(0.0), vb::Cell(2.0)});
  s.title = "new title";
  s.arrayCode = QString("2");
  // The two layers and the title come from the import; the texts of the sounding before get no
  // carry-over.
  ApplyImportedSounding(s);

  EXPECT_EQ(PointCount, 2);
  EXPECT_TRUE(FieldData[1][kSpacing1].identical(vb::Cell(2.0)));
  EXPECT_TRUE(FieldData[2][kDeltaV].identical(vb::Cell(2.0f)));  // the kind the parser gave
  EXPECT_TRUE(FieldData[1][kKFactor].empty());
  EXPECT_TRUE(FieldData[3][kSpacing1].empty());
  EXPECT_TRUE(FieldData[1][kRhoUnshifted].empty());
  EXPECT_EQ(LayerCount, 2);
  EXPECT_EQ(LayerModel[2][kLayerDepth].value(), 2.0);
  EXPECT_EQ(LayerModel[3][kLayerRho].value(), 0.0);
  // Nothing of the texts before: the boxes the save reads show the new ones.
  for (const QString* t : {&SoundingComment, &InstrumentName, &SoundingX, &SoundingY, &SoundingZ, &SoundingAzimuth})
    EXPECT_EQ(*t, "");
  EXPECT_EQ(GraphTitle, "new title");
  EXPECT_EQ(Text18.Text, "");
  EXPECT_EQ(Text29.Text, "new title");
  EXPECT_EQ(X_Texte1.Text, "");
  EXPECT_EQ(ArrayCode, "2");
  // Array code "2" selects the third option button and clears the first.
  EXPECT_EQ(Option3, kTrue);
  EXPECT_EQ(Option1, kFalse);
  EXPECT_EQ(SoundingReadFailed, kFalse);
  EXPECT_EQ(ConvertedFromOlderFormat, kFalse);
  EXPECT_EQ(MaxSpacing, 6);  // none given: the largest spacing, rounded
  // One model-window unload per apply.
  EXPECT_EQ(unloads, 1);
  EXPECT_EQ(BuildGrid().TextMatrix(2, kGridSpacing1), " 6.4");
  // Applying shows no message box.
  EXPECT_TRUE(boxes.boxes.empty());

  // Without an array in the file the buttons stay; a given range is kept.
  s.arrayCode.reset();
  s.layers.clear();
  // The given 2 is kept even though the points reach 6.4.
  s.maxSpacing = 2;
  ApplyImportedSounding(s);
  EXPECT_EQ(ArrayCode, "2");
  EXPECT_EQ(MaxSpacing, 2);
  EXPECT_EQ(LayerCount, 0);
  // With no layers there is no model at all, not an empty one.
  EXPECT_FALSE(HasModel());
}

// Superposition on, two models stored, the user browsing back to slot 1:
// the sounding before's own model is parked in slot 3. A conversion ends the
// browsing on its own model; browsing on never brings the parked one (the
// sounding before's) into it, and the stored ones stay.
TEST_F(ImportFrameTest, AConversionWhileBrowsingKeepsItsOwnModelAtTheLastPosition) {
  SuperposeSwitch = 1;
  FreshSoundingFlag = kFalse;
  // Slot 3 holds 300, the fixture's own layer-1 resistivity: the parked model of the sounding
  // before, past the two stored slots.
  const double stored[] = {11.0, 22.0, 300.0};
  for (int slot = 1; slot <= 3; ++slot) {
    SuperposedModels[slot][1][1] = stored[slot - 1];
    SuperposedModels[slot][2][1] = 4.0;
    SuperposedModels[slot][1][2] = 30.0;
    SuperposedLayerCounts[slot] = 2;
    SuperposedTitles[slot] = "old.TM3";
  }
  SuperposedCount = 2;
  SuperposedShown = 0;
  SuperposeExtra = 1;
  // Puts slot 1 on screen as browsing back would.
  CopySlotToModel(1);

  ImportedSounding s = TwoPoints();
  s.layers.push_back({vb::Cell(100.0), vb::Cell(2.0), vb::Cell(0.0)});
  s.layers.push_back({vb::Cell(10.0), vb::Cell(0.0), vb::Cell(2.0)});
  ApplyImportedSounding(s);
  // The parked slot is released, and the shown position moves to the last stored model rather than
  // staying at 0.
  EXPECT_EQ(SuperposeExtra, 0);
  EXPECT_EQ(SuperposedCount, 2);
  EXPECT_EQ(SuperposedShown, 2);
  // Slot 3 is emptied, so browsing forward can no longer reach the 300 model.
  EXPECT_FALSE(SlotHoldsModel(3));
  EXPECT_DOUBLE_EQ(SuperposedModels[1][1][1], 11.0);
  EXPECT_DOUBLE_EQ(SuperposedModels[2][1][1], 22.0);

  // Back to the last stored model and forward again: the converted model.
  lastone_Click();
  // lastone shows slot 2 (22); nextone then goes past the stored models to the converted one (100,
  // thickness 2).
  EXPECT_DOUBLE_EQ(LayerModel[1][kLayerRho], 22.0);
  nextone_Click();
  EXPECT_DOUBLE_EQ(LayerModel[1][kLayerRho], 100.0);
  EXPECT_DOUBLE_EQ(LayerModel[1][kLayerThickness], 2.0);
}

// Each way the run can stop before saving returns false and leaves the sounding, the mode word,
// Option1, the unload count and the folder as they were. Only the listed boxes appear, and each
// takes one queued OK.
TEST_F(ImportFrameTest, CancelRefusalAndReviewLeaveEverythingAsItWas) {
  const QString path = Put("bytes", "f.XYZ");
  ImportResult refused;
  refused.outcome = ImportResult::Outcome::Refused;
  refused.messages << "Not this mode.";
  ImportResult read;
  read.sounding = TwoPoints();
  // A reading error with no points shows only the generic error text.
  ImportResult readingErrorOnly;
  readingErrorOnly.outcome = ImportResult::Outcome::ReadingError;
  // Neither points nor an outcome are set, which the run reports as no readings.
  ImportResult nothing;

  struct Case {
    const char* what;
    bool cancel;
    ImportResult result;
    bool reviewSays;
    std::vector<QString> texts;
  } cases[] = {
      {"cancel", true, read, true, {}},
      {"refused", false, refused, true, {"Not this mode."}},
      {"reviewed and declined", false, read, false, {}},
      {"no points after an error", false, readingErrorOnly, true, {"Reading File Error ..."}},
      {"no points", false, nothing, true, {"The file holds no readings: nothing was converted."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes.boxes.clear();
    ModeWord = "FIELD";
    Option1 = kTrue;
    const SoundingSnapshot before = SoundingSnapshot::Take();
    SingleSoundingImport i = Import(c.result);
    // The review decides after parsing; false declines the result without any box.
    i.review = [&](ImportResult&) { return c.reviewSays; };
    if (c.cancel) dialogs.cancel();
    else dialogs.choose(path);
    // One OK is queued for each box the case expects.
    for (size_t k = 0; k < c.texts.size(); ++k) boxes.answer(MsgAnswer::OK);
    EXPECT_FALSE(RunSingleSoundingImport(i));
    EXPECT_EQ(Texts(), c.texts);
    test::ExpectSame(SoundingSnapshot::Take(), before);
    EXPECT_EQ(ModeWord, "FIELD");
    EXPECT_EQ(Option1, kTrue);
    EXPECT_EQ(unloads, 0);
    EXPECT_FALSE(QFile::exists(folder + "f.TM3"));
  }
  EXPECT_EQ(parsed.size(), 4u);  // every case but the cancel read the file
  // The parser receives the file's bytes unchanged.
  EXPECT_EQ(parsed.front(), QByteArray("bytes"));
}

TEST_F(ImportFrameTest, AChangedSoundingIsNotGivenUpUnasked) {
  // Readings or a model changed since the last save: the user is asked
  // first, and Cancel keeps the sounding with no dialog shown.
  SoundingModified = kTrue;
  const SoundingSnapshot before = SoundingSnapshot::Take();
  // This Cancel answers the Yes/No/Cancel question about unsaved changes.
  boxes.answer(MsgAnswer::Cancel);
  EXPECT_FALSE(RunSingleSoundingImport(Import(ImportResult())));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_TRUE(boxes.boxes[0].text.startsWith("This sounding (readings, model or texts) has changed"));
  EXPECT_EQ(boxes.boxes[0].buttons, MsgButtons::YesNoCancel);
  // The run stops before the dialog, so nothing is parsed.
  EXPECT_TRUE(dialogs.requests.empty());
  EXPECT_TRUE(parsed.empty());
  test::ExpectSame(SoundingSnapshot::Take(), before);
  EXPECT_EQ(SoundingModified, kTrue);
}

// A prepare step returning false ends the run before the dialog, and the snapshot still matches.
TEST_F(ImportFrameTest, ARefusedPreparationShowsNoDialog) {
  const SoundingSnapshot before = SoundingSnapshot::Take();
  SingleSoundingImport i = Import(ImportResult());
  i.prepare = [] {
    ModeWord = "FIELD";  // what it changed is put back too
    return false;
  };
  EXPECT_FALSE(RunSingleSoundingImport(i));
  EXPECT_TRUE(dialogs.requests.empty());
  test::ExpectSame(SoundingSnapshot::Take(), before);
}

// A reading error that still has points does not stop the run. The chosen error text is shown in
// the current language, then each parser message, and then the save is offered. A cut of 3 turns
// survey.csv into survey.TM3.
TEST_F(ImportFrameTest, TheRoadShowsWhatItMetThenOffersTheSave) {
  ImportResult r;
  r.outcome = ImportResult::Outcome::ReadingError;
  r.sounding = TwoPoints();
  r.messages << "Unknown array word.";
  SingleSoundingImport i = Import(r);
  i.errorText = ReadingErrorText::Pasi;
  i.cut = 3;
  QString savedAs;
  // The save gets the target by reference; returning true counts as saved.
  i.save = [&](QString& target) {
    savedAs = target;
    return true;
  };
  IsSpanish = kTrue;
  dialogs.choose(Put("x", "survey.csv"));
  boxes.answer(MsgAnswer::OK);
  boxes.answer(MsgAnswer::OK);
  EXPECT_TRUE(RunSingleSoundingImport(i));
  EXPECT_EQ(Texts(), (std::vector<QString>{"Error de lecture fichero ...", "Unknown array word."}));
  EXPECT_EQ(savedAs, folder + "survey.TM3");
  // The sounding written is named by its file, not by the foreign one.
  EXPECT_EQ(FileTitle, "survey.TM3");
  EXPECT_EQ(FilePath, folder + "survey.TM3");
  EXPECT_EQ(PointCount, 2);
  EXPECT_EQ(ModeWord, "NORMAL");
  const DialogRequest& d = dialogs.requests.back();
  EXPECT_EQ(d.kind, DialogKind::Open);
  EXPECT_EQ(d.filter, "Fichier Tellumo *.XYZ");
  EXPECT_EQ(d.flags, 0x80000);
}

// A choice naming the folder with no file asks for a file, shown here in French, and never parses.
TEST_F(ImportFrameTest, AnEmptyChoiceAsksForAFileAndChangesNothing) {
  const SoundingSnapshot before = SoundingSnapshot::Take();
  dialogs.choose(folder);  // a folder, no file name
  boxes.answer(MsgAnswer::OK);
  IsFrench = kTrue;
  EXPECT_FALSE(RunSingleSoundingImport(Import(ImportResult())));
  EXPECT_EQ(Texts(), std::vector<QString>{QString::fromUtf8("Sélectionnez d'abord un fichier ")});
  EXPECT_TRUE(parsed.empty());
  test::ExpectSame(SoundingSnapshot::Take(), before);
}

// The default save asks about "Recording File <target>". Yes writes a v5 sounding file that holds
// only the import and puts its path first among the recent files.
TEST_F(ImportFrameTest, TheDefaultSaveWritesTheImportAndNothingOfTheSoundingBefore) {
  ImportResult r;
  r.sounding = TwoPoints();
  dialogs.choose(Put("x", "f.XYZ"));
  boxes.answer(MsgAnswer::Yes);
  EXPECT_TRUE(RunSingleSoundingImport(Import(r)));
  EXPECT_EQ(Texts(), std::vector<QString>{"Recording File " + folder + "f.TM3"});
  EXPECT_EQ(ModeWord, "");
  const QByteArray written = ReadFileBytes(folder + "f.TM3");
  EXPECT_EQ(written, SoundingFileV5Bytes());
  EXPECT_FALSE(written.contains("old"));
  EXPECT_EQ(RecentFiles[1], folder + "f.TM3");
}

// The single conversions through their menu items.
class SingleConversionTest : public test::ImportCommandTest {
 protected:
  // Both letter cases are listed, so an empty list means no sounding file was written at all.
  QStringList Tm3Files() const { return QDir(folder).entryList({"*.TM3", "*.tm3"}, QDir::Files); }
};

struct Conversion {
  const char* name;
  std::function<void()> click;
  const char* file;
};

// Each conversion's menu command, with a file name of that format to offer.
const Conversion kConversions[] = {
    {"ABEM", NAbem_Click, "e.VES"},      {"SAS1000", SAS1000_Click, "e.amp"}, {"Geotrade", Geotrade_Click, "e.GTR"},
    {"PASI", PASI_Click, "e.TXT"},       {"Astier", astier_Click, "e.dat"},   {"OYO", OYO_Click, "e.csv"},
    {"Syscal", Syscal_Click, "e.DAT"},
};

// For each format, both no bytes at all and bytes that are only blanks and control characters give
// the single no-readings box, with an exclamation icon, no change and no file.
TEST_F(SingleConversionTest, AnEmptyFileHoldsNoReadingsInEveryFormat) {
  for (const Conversion& c : kConversions) {
    for (const QByteArray& bytes : {QByteArray(), QByteArray(" \r\n\t\r\n\x1a")}) {
      SCOPED_TRACE(std::string(c.name) + (bytes.isEmpty() ? ", no byte" : ", blanks"));
      // The program is restarted and the offered file removed each round, so every format starts
      // from the same folder and state.
      StartProgram();
      OpenSomething("0");
      const SoundingSnapshot before = SoundingSnapshot::Take();
      Offer(bytes, c.file);
      boxes.answer(MsgAnswer::OK);
      c.click();
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(boxes.boxes[0].text, NoReadingsText());
      EXPECT_EQ(boxes.boxes[0].icon, MsgIcon::Exclamation);
      test::ExpectSame(SoundingSnapshot::Take(), before);
      EXPECT_TRUE(Tm3Files().isEmpty());
      boxes.boxes.clear();
      QFile::remove(folder + c.file);
    }
  }
}

// A write that fails names the file after the save's own text, on the
// roads that save through the question (Geotrade) and that write the file
// themselves (Astier), in each language.
TEST_F(SingleConversionTest, AWriteErrorNamesTheFileThatCouldNotBeWritten) {
  struct Case {
    const char* name;
    std::function<void()> click;
    const char* file;
    QByteArray bytes;
    bool asks;  // the save's question, again after the error
  };
  const Case cases[] = {
      {"Geotrade", Geotrade_Click, "line7.GTR", test::Fixture("import_geotrade_units.GTR"), true},
      {"Astier", astier_Click, "line7.dat", test::Fixture("import_astier_three_pairs.dat"), false},
  };
  struct Language {
    int16_t* flag;
    QString text;  // of a write past the file-size limit
  };
  for (const Case& c : cases) {
    for (const Language& l :
         {Language{nullptr, "Recording File Error..." + LineBreak + "The file %1 could not be written (write error)."},
          Language{&IsFrench, QString::fromUtf8("Erreur lors de l'enregistrement du fichier...") + LineBreak +
                                  QString::fromUtf8("Le fichier %1 n'a pas pu être écrit (erreur d'écriture).")},
          Language{&IsSpanish, "Error al salvar fichero..." + LineBreak +
                                   "No se ha podido escribir el fichero %1 (error de escritura)."}}) {
      SCOPED_TRACE(std::string(c.name) + (l.flag ? (l.flag == &IsFrench ? " fr" : " es") : " en"));
      StartProgram();
      if (l.flag) *l.flag = kTrue;
      OpenSomething("0");
      const SoundingSnapshot before = SoundingSnapshot::Take();
      Offer(c.bytes, c.file);
      // Both files are named line7, so both targets are line7.TM3.
      const QString target = folder + "line7.TM3";
      // Geotrade asks before saving; Astier writes without asking.
      if (c.asks) boxes.answer(MsgAnswer::Yes);  // "Recording File ..."
      boxes.answer(MsgAnswer::OK);                // the error
      // After the error, Geotrade asks again: No declines the same name and the cancelled dialog
      // declines any other.
      if (c.asks) {
        boxes.answer(MsgAnswer::No);  // not again under that name
        dialogs.cancel();             // and no other
      }
      {
        // The limit is held only around the click, so later checks and the next round write
        // freely; the assert makes sure it actually took effect.
        test::FileSizeLimit limit(100);
        ASSERT_TRUE(limit.active());
        c.click();
      }
      // On the asking road the question is box 0 and the error box 1; Astier's error is box 0.
      const size_t error = c.asks ? 1 : 0;
      ASSERT_GT(boxes.boxes.size(), error);
      EXPECT_EQ(boxes.boxes[error].text, l.text.arg(target));
      EXPECT_EQ(boxes.boxes[error].icon, MsgIcon::Exclamation);
      EXPECT_TRUE(Tm3Files().isEmpty());
      test::ExpectSame(SoundingSnapshot::Take(), before);
      boxes.boxes.clear();
    }
  }

  // A read-only folder (root writes anywhere).
  if (geteuid() != 0) {
    StartProgram();
    Offer(test::Fixture("import_astier_three_pairs.dat"), "line7.dat");
    boxes.answer(MsgAnswer::OK);
    // Owner read and execute only; write permission is restored before any assertion, so a failing
    // check does not leave the folder unwritable.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    astier_Click();
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Write protected disk..." + LineBreak + "The file " + folder +
                                       "line7.TM3 could not be written (writing is not allowed there).");
  }
}

}  // namespace
}  // namespace tellumo
