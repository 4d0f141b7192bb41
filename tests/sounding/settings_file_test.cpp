/*
 * Tests for reading and writing the program's settings file. They cover the defaults when the file
 * is missing, golden exit files, which language is written, full round trips, other letter cases
 * and Windows-1252 text, out-of-range values, Windows path translation, failed writes, where the
 * file lives and how the options panel is filled. The fixture resets the shared program state and
 * clears the window handlers around each test, and gives each test a fresh temporary folder for
 * Tellumo6.ini. A test that writes and then reads calls NewRun in between, so the read sees only
 * what the file holds and nothing the writer left in memory. Reads take either a path or fixture
 * text passed through ProfileText.
 */
#include "sounding/settings_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "importers/import_state.h"
#include "mainwindow/options_panel.h"
#include "mainwindow/options_state.h"
#include "sounding/manuals.h"
#include "mainwindow/program_state.h"
#include "platform/page_document.h"
#include "platform/text_file.h"
#include "printing/print_state.h"
#include "profiles/profile_state.h"
#include "sounding/sounding_record.h"
#include "support/file_size_limit.h"
#include "support/fixtures.h"

namespace tellumo {
namespace {

using test::CrLf;
using test::Fixture;

// Builds a QString from a UTF-8 literal, so accented paths such as "Puits été" compare as Unicode
// text rather than as source bytes.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Each test gets its own temporary folder, which is removed with the fixture along with any
// settings file written there.
class SettingsFileTest : public test::StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    // Clearing the handlers stops another test's callbacks from firing on this test's reads.
    SettingsHandlers = {};
    // Stops the test if no temporary folder could be made, since path would then name no usable
    // place.
    ASSERT_TRUE(dir_.isValid());
    path = dir_.filePath("Tellumo6.ini");
  }
  void TearDown() override {
    // Test handlers capture their test's locals by reference, such as the click vector and the
    // counters. Left installed, a later read would call into destroyed variables.
    SettingsHandlers = {};
    StateTest::TearDown();
  }

  // Back to start-up between a write and the next run's read.
  void NewRun() {
    // Shared state first, then each module's own state, so every global a read could fill starts
    // from its start-up value.
    test::ResetAllState();
    ResetPrintState();
    ResetProfileState();
    ResetImportState();
    ResetSettingsState();
  }

  // A missing or unreadable file gives an empty array, so a golden comparison fails cleanly
  // instead of throwing.
  QByteArray fileBytes() const {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // The session the two golden exit files are written from: the user chose
  // French after an English start, Wenner, other ranges and colours.
  static void SetExitState() {
    CurrentFolder = "/home/user/sondages/";
    // LanguageCode says English while both the English and French flags are set. The written
    // language must come from the flags, and the last flag in order, French, wins.
    LanguageCode = "E";
    IsEnglish = kTrue;
    IsFrench = kTrue;
    DataTemplateFile = "/opt/tellumo/DATAWEN.TXT";
    // The current array code "2" differs from the start-up code "0", so the kept and not-kept exit
    // files can differ in what they store.
    ArrayCode = "2";
    StartupArrayCode = "0";
    AB2MinDecade = -1;
    AB2MaxDecade = 3;
    RhoMinDecade = 0;
    RhoMaxDecade = 5;
    ShowModelGraphic = -1;
    ShowErrorCurve = 1;
    // Index 0 is unused. Entries 1 to 6 are the start-up AB2 min and max decades, the resistivity
    // min and max decades, the model switch and the error-curve switch. This snapshot differs from
    // the session above in both max decades and both switches.
    const int16_t startup[7] = {0, -1, 4, 0, 4, 1, 0};
    std::copy(startup, startup + 7, StartupOptions);
    LeftMargin = TopMargin = RightMargin = 1134;
    BottomMargin = 1250;
    // The top margin of 1000 differs from TopMargin's 1134, and the right margin has a fraction.
    // The golden files show which copy each key is written from.
    VSPrintMargins = {1134, 1000, 1134.5, 1245};
    GraphicsProgramPath = "/usr/bin/gimp";
    GridColour = 16512;
    CurveColour = 255;
    PointsColour = 65280;
    ModelColour = 16711935;
    ErrorCurveColour = 16776960;
    Text15.BackColor = 8421504;
    SuperposedCurveColour = 32768;
    // An accented recent file, to pin its Windows-1252 bytes in the golden files.
    RecentFiles[1] = U("/home/user/sondages/Puits été.TM3");
    RecentFiles[2] = "/home/user/sondages/b.TM3";
    Text13.Text = "1000";
    Text14.Text = "250";
    Text8.Text = "2";
    Text11.Text = "10";
    Text12.Text = "2000";
  }

  QString path;

 private:
  QTemporaryDir dir_;
};

TEST_F(SettingsFileTest, MissingFileGivesEveryDefault) {
  // The window's handlers, as the main window installs them: the array
  // button's handler points the template at the program folder.
  std::vector<int> clicks;
  int scaleChanges = 0, boundChanges = 0;
  // Stands in for the array button's handler. The test checks that the read called it exactly
  // once, for button 1, and kept the template it set.
  SettingsHandlers.OptionClick = [&](int button) {
    clicks.push_back(button);
    DataTemplateFile = "/opt/tellumo/DATAVES.TXT";
  };
  SettingsHandlers.ProfileScaleChange = [&] { ++scaleChanges; };
  SettingsHandlers.ColourBoundsChange = [&] { ++boundChanges; };

  ReadSettings(path);

  // The stored default is a Windows folder that does not exist here, so the read falls back to the
  // home folder with a trailing slash.
  EXPECT_EQ(CurrentFolder, QDir::homePath() + "/");  // "C:\Tellumo\" does not exist here
  EXPECT_EQ(LanguageCode, "E");
  EXPECT_EQ(IsEnglish, kTrue);
  EXPECT_EQ(IsFrench | IsSpanish | IsGerman, 0);
  EXPECT_EQ(ArrayCode, "0");
  EXPECT_EQ(StartupArrayCode, "0");
  EXPECT_EQ(Option1, kTrue);
  EXPECT_EQ(Option2 | Option3, 0);
  // Array code "0" selects button 1 (buttons are the code plus one), which runs the handler once.
  EXPECT_EQ(clicks, std::vector<int>{1});
  EXPECT_EQ(DataTemplateFile, "/opt/tellumo/DATAVES.TXT");
  EXPECT_EQ(AB2MinDecade, -1);
  EXPECT_EQ(AB2MaxDecade, 4);
  EXPECT_EQ(RhoMinDecade, 0);
  EXPECT_EQ(RhoMaxDecade, 4);
  // Each value is ten to the power of its decade, held as an integer. Decade -1 gives 0.1, which
  // truncates to 0, and decade 4 gives 10000.
  EXPECT_EQ(AB2MinValue, 0);
  EXPECT_EQ(AB2MaxValue, 10000);
  EXPECT_EQ(RhoMinValue, 1);
  EXPECT_EQ(RhoMaxValue, 10000);
  EXPECT_EQ(ShowModelGraphic, 1);
  EXPECT_EQ(ShowErrorCurve, 0);
  EXPECT_EQ(std::vector<int16_t>(StartupOptions + 1, StartupOptions + 7), (std::vector<int16_t>{-1, 4, 0, 4, 1, 0}));
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(RecentFiles[i], "") << i;
  EXPECT_EQ(LeftMargin, 1134);
  EXPECT_EQ(TopMargin, 1134);
  EXPECT_EQ(RightMargin, 1134);
  EXPECT_EQ(BottomMargin, 1250);
  EXPECT_EQ(VSPrintMargins.Left, 1134);
  EXPECT_EQ(VSPrintMargins.Top, 1134);
  EXPECT_EQ(VSPrintMargins.Right, 1134);
  EXPECT_EQ(VSPrintMargins.Bottom, 1245);
  // They are the report preview's own margins.
  EXPECT_EQ(ReportPreview().MarginBottom, 1245);
  // The default drawing program is a single space, not an empty string.
  EXPECT_EQ(GraphicsProgramPath, " ");
  EXPECT_EQ(GridColour, 16512);
  EXPECT_EQ(CurveColour, 255);
  EXPECT_EQ(PointsColour, 255);
  EXPECT_EQ(ErrorCurveColour, 255);
  EXPECT_EQ(ModelColour, 16711935);
  EXPECT_EQ(Text15.BackColor, 255);
  EXPECT_EQ(SuperposedCurveColour, 32768);

  const int32_t classes[16] = {69782,    71646,    2177022,  5662718,  10463743, 14278143, 16514047, 16775929,
                               16764095, 16689042, 16677722, 16662544, 16662544, 16662544, 16662544, 16662544};
  for (int k = 1; k <= 16; ++k) EXPECT_EQ(ColourBox(100 + k).BackColor, classes[k - 1]) << "class " << k;
  // Boxes 117 to 119 repeat classes 1, 8 and 16.
  EXPECT_EQ(ColourBox(117).BackColor, 69782);
  EXPECT_EQ(ColourBox(118).BackColor, 16775929);
  EXPECT_EQ(ColourBox(119).BackColor, 16662544);
  // The default colour components are held as text in boxes 120 to 128.
  const char* components[9] = {"150", "16", "1", "249", "250", "255", "16", "64", "254"};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(ColourBox(120 + i).Text, components[i]) << "Text" << 120 + i;

  EXPECT_EQ(Text13.Text, "1000");
  EXPECT_EQ(Text14.Text, "250");
  EXPECT_EQ(Text8.Text, "2");
  EXPECT_EQ(Text11.Text, "10");
  EXPECT_EQ(Text12.Text, "2000");
  // On the first read each change handler ran twice, as the boxes went from empty to their
  // defaults.
  EXPECT_EQ(scaleChanges, 2);
  EXPECT_EQ(boundChanges, 2);
  // Reading a missing file leaves no file behind.
  EXPECT_FALSE(QFile::exists(path));  // reading creates nothing

  // A box whose text does not change runs no change handler.
  ReadSettings(path);
  EXPECT_EQ(scaleChanges, 2);
  EXPECT_EQ(boundChanges, 2);
  EXPECT_EQ(clicks, std::vector<int>{1});
}

TEST_F(SettingsFileTest, ExitWithTheConfigurationKeptWritesTheGoldenFile) {
  SetExitState();
  KeepConfigOnExit = 1;
  // The exit writes once before its question and once after.
  WriteSettings(path);
  WriteSettings(path);
  EXPECT_EQ(fileBytes(), Fixture("settings_exit_kept.ini"));
}

TEST_F(SettingsFileTest, ExitWithoutKeepingTheConfigurationWritesTheGoldenFile) {
  SetExitState();
  KeepConfigOnExit = 0;
  WriteSettings(path);
  WriteSettings(path);
  EXPECT_EQ(fileBytes(), Fixture("settings_exit_not_kept.ini"));
}

// A letter is written for the last flag set, in the order E, F, S, A, and "E" when no flag is set.
// For example, English, Spanish and German together give "A", and French with Spanish gives "S".
TEST_F(SettingsFileTest, TheLanguageWrittenIsTheLastFlagSetInEnglishFrenchSpanishGermanOrder) {
  struct Case {
    int16_t english, french, spanish, german;
    const char* written;
  } cases[] = {
      {0, 0, 0, 0, "E"}, {kTrue, 0, 0, 0, "E"}, {kTrue, kTrue, 0, 0, "F"}, {0, kTrue, kTrue, 0, "S"},
      {kTrue, 0, kTrue, kTrue, "A"}, {0, kTrue, 0, kTrue, "A"}, {0, 0, kTrue, 0, "S"},
  };
  KeepConfigOnExit = 1;
  // The first case sets no flag yet expects "E", which would fail if this in-memory "F" were
  // written.
  LanguageCode = "F";  // the code in memory does not decide
  for (const Case& c : cases) {
    IsEnglish = c.english;
    IsFrench = c.french;
    IsSpanish = c.spanish;
    IsGerman = c.german;
    // Builds the entries without touching the disk, so each case can check the "Langue" key
    // directly.
    const std::vector<ProfileEntry> entries = SettingsToWrite();
    auto langue = std::find_if(entries.begin(), entries.end(), [](const ProfileEntry& e) { return e.key == "Langue"; });
    ASSERT_NE(langue, entries.end());
    EXPECT_EQ(langue->section, "Tellumo");
    EXPECT_EQ(langue->value, c.written) << c.english << c.french << c.spanish << c.german;
  }
}

TEST_F(SettingsFileTest, AnExitThatIsCancelledLeavesTheSessionAsItWas) {
  // The options differ from the start-up snapshot and the language code from
  // the flags: computing what to write must not take either back.
  for (int16_t keep : {0, 1}) {
    SetExitState();
    KeepConfigOnExit = keep;
    // This write happens before the exit question. A cancelled exit keeps running with this state,
    // so the values in memory must stay what the session had.
    WriteSettings(path);
    EXPECT_EQ(LanguageCode, "E") << "keep " << keep;
    EXPECT_EQ(ArrayCode, "2") << "keep " << keep;
    EXPECT_EQ(AB2MinDecade, -1);
    EXPECT_EQ(AB2MaxDecade, 3) << "keep " << keep;
    EXPECT_EQ(RhoMinDecade, 0);
    EXPECT_EQ(RhoMaxDecade, 5) << "keep " << keep;
    EXPECT_EQ(ShowModelGraphic, -1) << "keep " << keep;
    EXPECT_EQ(ShowErrorCurve, 1) << "keep " << keep;
    EXPECT_EQ(StartupArrayCode, "0");
    // The start-up snapshot keeps 4 even though the session's max decade is 3.
    EXPECT_EQ(StartupOptions[2], 4);
  }
}

TEST_F(SettingsFileTest, RoundTripKeepsEveryValue) {
  // Paths longer than the 49 characters other values are cut to (see the buffer-size test) must
  // come back whole.
  const QString longFolder = "/home/user/" + QString(180, QChar('f')) + "/";
  const QString longProgram = "/opt/" + QString(140, QChar('g')) + "/draw";
  QString recent[6];
  for (int i = 1; i <= 5; ++i) recent[i] = QString("/data/%1/").arg(i) + QString(190, QChar('a' + i)) + ".TM3";
  // Includes white at full 24 bits and -1, to cover both ends of a colour value.
  const int32_t classes[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0x00FFFFFF, -1};

  CurrentFolder = longFolder;
  IsGerman = kTrue;
  DataTemplateFile = U("/usr/share/tellumo/modèles/DATADIP.TXT");
  ArrayCode = "1";
  AB2MinDecade = 0;
  AB2MaxDecade = 2;
  RhoMinDecade = -2;
  RhoMaxDecade = 6;
  ShowModelGraphic = -1;
  ShowErrorCurve = 1;
  for (int i = 1; i <= 5; ++i) RecentFiles[i] = recent[i];
  // The read sets both TopMargin and VSPrintMargins.Top from this one value (checked below),
  // fraction included.
  VSPrintMargins = {500, 600.5, 700, 800};
  GraphicsProgramPath = longProgram;
  GridColour = 1;
  CurveColour = 2;
  PointsColour = 3;
  ModelColour = 4;
  ErrorCurveColour = 5;
  Text15.BackColor = 6;
  SuperposedCurveColour = 7;
  for (int k = 1; k <= 16; ++k) ColourBox(100 + k).BackColor = classes[k - 1];
  Text13.Text = "0.5";
  Text14.Text = "-25";
  Text8.Text = "2.5";
  Text11.Text = "1";
  Text12.Text = "100000";
  KeepConfigOnExit = 1;
  WriteSettings(path);
  // The class colours checked below come from this separate write. The colour-scale test shows
  // WriteSettings alone leaves out the [VISUAL_SU] section.
  WriteColourScaleSettings(path);

  NewRun();
  ReadSettings(path);
  EXPECT_EQ(CurrentFolder, longFolder);
  EXPECT_EQ(LanguageCode, "A");
  EXPECT_EQ(IsGerman, kTrue);
  EXPECT_EQ(DataTemplateFile, U("/usr/share/tellumo/modèles/DATADIP.TXT"));  // no handler replaced it
  EXPECT_EQ(ArrayCode, "1");
  // Array code "1" selects the second button.
  EXPECT_EQ(Option2, kTrue);
  EXPECT_EQ(AB2MinDecade, 0);
  EXPECT_EQ(AB2MaxDecade, 2);
  EXPECT_EQ(RhoMinDecade, -2);
  EXPECT_EQ(RhoMaxDecade, 6);
  EXPECT_EQ(AB2MinValue, 1);
  EXPECT_EQ(AB2MaxValue, 100);
  EXPECT_EQ(RhoMinValue, 0);
  // Decade 6 gives 1000000, which the resistivity value holds. The AB2 value is clamped to 32767
  // in the out-of-range test.
  EXPECT_EQ(RhoMaxValue, 1000000);
  EXPECT_EQ(ShowModelGraphic, -1);
  EXPECT_EQ(ShowErrorCurve, 1);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(RecentFiles[i], recent[i]) << i;
  for (double* m : {&LeftMargin, &VSPrintMargins.Left}) EXPECT_EQ(*m, 500);
  for (double* m : {&TopMargin, &VSPrintMargins.Top}) EXPECT_EQ(*m, 600.5);
  for (double* m : {&RightMargin, &VSPrintMargins.Right}) EXPECT_EQ(*m, 700);
  for (double* m : {&BottomMargin, &VSPrintMargins.Bottom}) EXPECT_EQ(*m, 800);
  EXPECT_EQ(GraphicsProgramPath, longProgram);
  EXPECT_EQ(GridColour, 1);
  EXPECT_EQ(CurveColour, 2);
  EXPECT_EQ(PointsColour, 3);
  EXPECT_EQ(ModelColour, 4);
  EXPECT_EQ(ErrorCurveColour, 5);
  EXPECT_EQ(Text15.BackColor, 6);
  EXPECT_EQ(SuperposedCurveColour, 7);
  for (int k = 1; k <= 16; ++k) EXPECT_EQ(ColourBox(100 + k).BackColor, classes[k - 1]) << "class " << k;
  EXPECT_EQ(Text13.Text, "0.5");
  EXPECT_EQ(Text14.Text, "-25");
  EXPECT_EQ(Text8.Text, "2.5");
  EXPECT_EQ(Text11.Text, "1");
  EXPECT_EQ(Text12.Text, "100000");
}

// The fixture uses other letter cases for its keys and encodes its text in Windows-1252. The
// reader must match keys regardless of case and decode the accents.
TEST_F(SettingsFileTest, ReadsAFileInOtherLetterCasesAndWindows1252) {
  std::vector<int> clicks;
  SettingsHandlers.OptionClick = [&](int button) { clicks.push_back(button); };
  ReadSettings(ProfileText(Fixture("settings_windows_1252.ini")));
  EXPECT_EQ(CurrentFolder, U("/données/sondages/"));  // not a Windows path: kept as read
  EXPECT_EQ(LanguageCode, "S");
  EXPECT_EQ(IsSpanish, kTrue);
  EXPECT_EQ(IsEnglish, 0);
  EXPECT_EQ(ArrayCode, "1");
  // Array code "1" clicks button 2.
  EXPECT_EQ(clicks, std::vector<int>{2});
  EXPECT_EQ(AB2MinDecade, 0);
  EXPECT_EQ(AB2MinValue, 1);
  EXPECT_EQ(AB2MaxDecade, 4);  // " 4"
  EXPECT_EQ(RhoMinDecade, -1);
  EXPECT_EQ(RhoMinValue, 0);
  EXPECT_EQ(RhoMaxDecade, 3);
  EXPECT_EQ(RhoMaxValue, 1000);
  EXPECT_EQ(ShowModelGraphic, -1);  // "modèle" in the file's own case
  EXPECT_EQ(ShowErrorCurve, 1);
  EXPECT_EQ(RecentFiles[1], U("/données/Forêt.TM3"));
  // The value is read as a leading number, so "1,5" stops at the comma and a text with no leading
  // number gives 0.
  EXPECT_EQ(Text13.Text, "1");    // "1,5": Val stops at the comma
  EXPECT_EQ(Text14.Text, "0");    // no leading number
  EXPECT_EQ(Text8.Text, "2.5");
  EXPECT_EQ(Text11.Text, "25");
  EXPECT_EQ(Text12.Text, "3000");
}

TEST_F(SettingsFileTest, ValuesOutsideTheirRangeDoNotStopTheReading) {
  // One read meets several bad keys. Each bad key falls back on its own default, and the keys
  // after them are still read.
  ReadSettings(ProfileText(Fixture("settings_out_of_range.ini")));
  EXPECT_EQ(AB2MinDecade, -1);        // 99999 is no 16-bit decade: the default
  EXPECT_EQ(AB2MinValue, 0);
  EXPECT_EQ(AB2MaxDecade, 5);
  // Decade 5 gives 100000, which the 16-bit value cannot hold, so it is clamped to 32767.
  EXPECT_EQ(AB2MaxValue, 32767);      // 100000 held to the 16-bit range
  EXPECT_EQ(RhoMinDecade, 0);         // 1e999 is no number: the default
  EXPECT_EQ(RhoMaxDecade, 4);         // 10 decades is no axis a sounding spans: the default
  EXPECT_EQ(RhoMaxValue, 10000);
  EXPECT_EQ(StartupOptions[4], 4);
  EXPECT_EQ(ShowErrorCurve, 1);       // the keys after them are read
  EXPECT_EQ(GridColour, 16512);
  EXPECT_EQ(SuperposedCurveColour, -1);
}

TEST_F(SettingsFileTest, AnAbsurdAxisLimitCannotHangTheFrame) {
  // Nine lines a decade: two thousand million decades would never be drawn.
  ReadSettings(ProfileText(CrLf({"[Tellumo]", "RHOmax=2000000000", "AB2min=-32768", "AB2max=9", "RHOmin=-9"})));
  // 2000000000 is replaced by the default 4, and -32768 by the default -1. A max of 9 and a min of
  // -9 are kept, so the rejection comes from the span and not the sign.
  EXPECT_EQ(RhoMaxDecade, 4);
  EXPECT_EQ(AB2MinDecade, -1);
  EXPECT_EQ(AB2MaxDecade, 9);
  EXPECT_EQ(RhoMinDecade, -9);
}

TEST_F(SettingsFileTest, AnAB2MinimumTheCurveCannotStartFromReadsAsTheDefault) {
  // Eight curve points a decade and room for 101: from 10^-8 a long
  // sounding's curve would not fit.
  const struct {
    const char* stored;
    int16_t decade;
    int16_t value;
  } cases[] = {{"-8", -1, 0}, {"-7", -7, 0}, {" 1", 1, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    ReadSettings(ProfileText(CrLf({"[Tellumo]", (std::string("AB2min=") + c.stored).c_str()})));
    EXPECT_EQ(AB2MinDecade, c.decade);
    EXPECT_EQ(AB2MinValue, c.value);
    // The start-up snapshot follows the decade actually accepted, not the stored text.
    EXPECT_EQ(StartupOptions[1], c.decade);
  }
}

TEST_F(SettingsFileTest, PathsAreReadWholeOtherValuesAtTheirBufferSize) {
  const std::string longPath = "/x/" + std::string(250, 'p');
  const std::string longText(80, 'L');
  ReadSettings(ProfileText(CrLf({"[Tellumo]", ("Chemin=" + longPath).c_str(), ("SEV File=" + longPath).c_str(),
                                 ("Langue=" + longText).c_str(), ("Niveau=" + longText).c_str(), "[File]",
                                 ("File 3=" + longPath).c_str(), "[Draw_Parameter]",
                                 ("Graphical_Prog=" + longPath).c_str()})));
  const QString whole = QString::fromStdString(longPath);
  EXPECT_EQ(CurrentFolder, whole);
  EXPECT_EQ(DataTemplateFile, whole);
  EXPECT_EQ(RecentFiles[3], whole);
  EXPECT_EQ(GraphicsProgramPath, whole);
  // Language and array code are cut to 49 characters, while the four path keys above keep all 253.
  EXPECT_EQ(LanguageCode, QString(49, QChar('L')));
  EXPECT_EQ(ArrayCode, QString(49, QChar('L')));
}

TEST_F(SettingsFileTest, AStoredWindowsTemplateThatIsNotThereGivesTheProgramFoldersOne) {
  SetProgramFolder(TELLUMO_PROGRAM_DATA);
  struct Case {
    QString stored;
    QString expected;
  } cases[] = {
      {"C:\\Tellumo\\DataVes.txt", QString(TELLUMO_PROGRAM_DATA) + "/DATAVES.TXT"},  // letter case of the install
      {"e:\\x\\DATAWEN.TXT", QString(TELLUMO_PROGRAM_DATA) + "/DATAWEN.TXT"},
      {"/home/me/my-spacings.txt", "/home/me/my-spacings.txt"},  // our own path stays
      {"/home/me/we\\ird.txt", "/home/me/we\\ird.txt"},          // its '\' is a letter
      {"spacings\\DATAWEN.TXT", QString(TELLUMO_PROGRAM_DATA) + "/DATAWEN.TXT"},  // '\' and no '/'
  };
  for (const Case& c : cases) {
    ReadSettings(ProfileText(CrLf({"[Tellumo]", ("SEV File=" + c.stored.toStdString()).c_str()})));
    EXPECT_EQ(DataTemplateFile, c.expected) << c.stored.toStdString();
  }
  SetProgramFolder({});
}

TEST_F(SettingsFileTest, AStoredWindowsFolderThatIsNotThereGivesTheHomeFolder) {
  QTemporaryDir existing;
  const QString home = QDir::homePath() + "/";
  struct Case {
    QString stored;
    QString expected;
  } cases[] = {
      {"C:\\Tellumo\\", home},
      {"d:/Sondages/", home},
      {existing.path() + "/", existing.path() + "/"},
      {"/no/such/folder/", "/no/such/folder/"},  // our own path: the dialogs cope
      {existing.path() + "/we\\ird/", existing.path() + "/we\\ird/"},  // its '\' is a letter
      {"\\\\server\\sondages\\", home},
      {"", ""},
  };
  for (const Case& c : cases) {
    ReadSettings(ProfileText(CrLf({"[Tellumo]", ("Chemin=" + c.stored.toStdString()).c_str()})));
    EXPECT_EQ(CurrentFolder, c.expected) << c.stored.toStdString();
  }
}

// The recent files this program wrote are Linux paths, whatever letters
// they hold; only those of Windows form get '/' between their parts.
TEST_F(SettingsFileTest, RecentFilesKeepTheirLettersAndOnlyWindowsPathsAreTurned) {
  const struct {
    const char* stored;  // as the file holds it (Windows-1252)
    const char* read;    // UTF-8
  } cases[] = {
      {"/home/u/we\\ird.TM3", "/home/u/we\\ird.TM3"},
      {"/home/u/my sounding.TM3", "/home/u/my sounding.TM3"},
      {"/home/u/sond\xE9o.TM3", "/home/u/sondéo.TM3"},
      {"C:\\data\\x.TM3", "C:/data/x.TM3"},
      {"\\\\server\\s\\y.TM3", "//server/s/y.TM3"},
  };
  QByteArray file = "[File]\r\n";
  // The file is built by hand so the accented name is stored as a raw Windows-1252 byte (\xE9).
  for (int i = 0; i < 5; ++i) file += "File " + QByteArray::number(i + 1) + "=" + cases[i].stored + "\r\n";
  WriteFileBytes(path, file);
  ReadSettings(path);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(RecentFiles[i + 1], U(cases[i].read)) << cases[i].stored;

  // Written back, a name of ours is the same bytes.
  ASSERT_EQ(WriteSettings(path), 0);
  const QByteArray written = ReadFileBytes(path);
  // Only the first three cases are compared. The two Windows paths were turned to '/' form on
  // reading, so their bytes are written differently.
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(written.contains("File " + QByteArray::number(i + 1) + "=" + cases[i].stored + "\r\n")) << i;
}

TEST_F(SettingsFileTest, AnArrayCodeOfNoButtonSelectsNoneAndKeepsTheTemplate) {
  int clicks = 0;
  SettingsHandlers.OptionClick = [&](int) { ++clicks; };
  ReadSettings(ProfileText(CrLf({"[Tellumo]", "Niveau=3", "SEV File=/t/DataVes.txt"})));
  EXPECT_EQ(ArrayCode, "3");
  EXPECT_EQ(Option1 | Option2 | Option3, 0);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(DataTemplateFile, "/t/DataVes.txt");
  // A file without "Langue" leaves English set.
  EXPECT_EQ(IsEnglish, kTrue);
}

TEST_F(SettingsFileTest, ALanguageCodeSetsItsFlagAndClearsNone) {
  struct Case {
    const char* code;
    int16_t* flag;
  } cases[] = {{"F", &IsFrench}, {"E", &IsEnglish}, {"S", &IsSpanish}, {"A", &IsGerman}, {"f", nullptr}, {"X", nullptr}};
  for (const Case& c : cases) {
    IsEnglish = IsFrench = IsSpanish = 0;
    // German stays set through every read, so reading a language sets one flag and never clears
    // the others.
    IsGerman = kTrue;  // set before: stays set
    ReadSettings(ProfileText(CrLf({"[Tellumo]", (std::string("Langue=") + c.code).c_str()})));
    for (int16_t* f : {&IsFrench, &IsEnglish, &IsSpanish})
      EXPECT_EQ(*f, f == c.flag ? kTrue : kFalse) << c.code;
    EXPECT_EQ(IsGerman, kTrue) << c.code;
  }
}

TEST_F(SettingsFileTest, NotKeepingTheConfigurationStillKeepsTheFourPlotColours) {
  SetExitState();
  KeepConfigOnExit = 1;
  WriteSettings(path);

  // Next run: the colour buttons change every colour, the exit does not keep
  // the configuration.
  CurveColour = 11;
  PointsColour = 12;
  ModelColour = 13;
  ErrorCurveColour = 14;
  GridColour = 15;
  SuperposedCurveColour = 16;
  Text15.BackColor = 17;
  ArrayCode = "0";
  KeepConfigOnExit = 0;
  WriteSettings(path);

  NewRun();
  ReadSettings(path);
  EXPECT_EQ(CurveColour, 11);
  EXPECT_EQ(PointsColour, 12);
  EXPECT_EQ(ModelColour, 13);
  EXPECT_EQ(ErrorCurveColour, 14);
  EXPECT_EQ(GridColour, 16512);              // "Color1" kept from the earlier exit
  EXPECT_EQ(SuperposedCurveColour, 32768);   // "Color7" likewise
  EXPECT_EQ(Text15.BackColor, 8421504);
  EXPECT_EQ(ArrayCode, "2");                 // the main section as the earlier exit left it
  // The earlier exit had English and French set, which wrote "F".
  EXPECT_EQ(LanguageCode, "F");
}

TEST_F(SettingsFileTest, TheColourScaleSaveWritesItsSectionInStrForm) {
  SetExitState();
  KeepConfigOnExit = 0;
  WriteSettings(path);
  const QByteArray before = fileBytes();
  // Class 16 is -1, so the last line shows how a negative value is formatted.
  for (int k = 1; k <= 16; ++k) ColourBox(100 + k).BackColor = k == 16 ? -1 : 1000 * k;
  WriteColourScaleSettings(path);
  QByteArray expected = before + "[VISUAL_SU]\r\n";
  // Positive numbers get a leading space ("= 1000") and -1 gets none, as Str formats them. The
  // section is added after what the earlier write left.
  for (int k = 1; k <= 15; ++k) expected += "Amplitude" + QByteArray::number(k) + "= " + QByteArray::number(1000 * k) + "\r\n";
  expected += "Amplitude16=-1\r\n";
  EXPECT_EQ(fileBytes(), expected);
}

TEST_F(SettingsFileTest, WritingCreatesTheConfigurationFolder) {
  const QString nested = QFileInfo(path).absolutePath() + "/config/sub/Tellumo6.ini";
  WriteSettings(nested);
  EXPECT_TRUE(QFile::exists(nested));
  // A folder in the way: nothing is written, nothing is thrown.
  QDir().mkpath(path);
  EXPECT_NO_THROW(WriteSettings(path));
}

using test::FileSizeLimit;

TEST_F(SettingsFileTest, AFailedWriteIsReportedAndKeepsTheOldFile) {
  SetExitState();
  KeepConfigOnExit = 1;
  ASSERT_EQ(WriteSettings(path), 0);
  const QByteArray old = fileBytes();
  ASSERT_GT(old.size(), 64);

  // The disk takes no more than 64 bytes of a file: the exit's write, and
  // the colour-scale save, fail; neither empties nor cuts the file.
  CurrentFolder = "/home/user/elsewhere/";
  int settings = 0, colours = 0;
  bool limited = false;
  {
    // The limit lasts only for this block, so it is lifted before any assertion below can end the
    // test.
    FileSizeLimit limit(64);
    // Records whether the limit could be set. It is asserted after the block so a failed assertion
    // cannot leave the limit in place.
    limited = limit.active();
    settings = WriteSettings(path);
    colours = WriteColourScaleSettings(path);
  }
  ASSERT_TRUE(limited);
  EXPECT_EQ(settings, vb::kErrPathAccess);
  EXPECT_EQ(colours, vb::kErrPathAccess);
  // The old content is intact, so a failed write neither empties nor cuts the file.
  EXPECT_EQ(fileBytes(), old);
  // The folder holds only the settings file, with no leftover partial or temporary file, hidden
  // ones included.
  EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList{"Tellumo6.ini"});

  // A read-only folder refuses the write (root writes anywhere).
  if (geteuid() != 0) {
    const QString folder = QFileInfo(path).absolutePath();
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(WriteSettings(path), vb::kErrPermissionDenied);
    // Write permission is restored before the checks, so the rest of the test and the removal of
    // the temporary folder can proceed.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(fileBytes(), old);
  }

  // A folder where the file should be.
  const QString blocked = QFileInfo(path).absolutePath() + "/blocked/Tellumo6.ini";
  QDir().mkpath(blocked);
  EXPECT_EQ(WriteSettings(blocked), vb::kErrPathAccess);
  EXPECT_EQ(WriteColourScaleSettings(blocked), vb::kErrPathAccess);

  // Once the obstacles are gone, both writes to the original path succeed again.
  EXPECT_EQ(WriteSettings(path), 0);
  EXPECT_EQ(WriteColourScaleSettings(path), 0);
}

// Every path comes back after a restart, and after a second one: those the
// file's code page holds as they stand, the others (Cyrillic, Greek, CJK,
// Polish letters, a line end) as a file URL of their UTF-8 bytes.
TEST_F(SettingsFileTest, EveryPathComesBackAfterTwoRestarts) {
  // Index 0 is unused, matching RecentFiles, which runs from 1 to 5.
  const QString recent[6] = {{},
                             U("/home/Юлия/данные ř.TM3"),
                             U("/home/Σοφία/γεώτρηση.TM3"),
                             U("/data/測深/東京 1.TM3"),
                             U("/home/josé/sondéo ñ.TM3"),
                             U("/data/100% \\x\nfile:.TM3")};
  const QString folder = U("/home/łukasz/"), templ = U("/home/Юлия/DATAVES.TXT"), program = U("/opt/łódź/draw");
  // Both exit modes must bring the paths back.
  for (int16_t keep : {1, 0}) {
    SCOPED_TRACE(keep);
    NewRun();
    SetExitState();
    KeepConfigOnExit = keep;
    CurrentFolder = folder;
    DataTemplateFile = templ;
    GraphicsProgramPath = program;
    for (int i = 1; i <= 5; ++i) RecentFiles[i] = recent[i];
    ASSERT_EQ(WriteSettings(path), 0);
    // Each restart reads and then writes, so the second restart reads a file written from values
    // that were themselves read back.
    for (int restart = 1; restart <= 2; ++restart) {
      SCOPED_TRACE(restart);
      NewRun();
      ReadSettings(path);
      for (int i = 1; i <= 5; ++i) EXPECT_EQ(RecentFiles[i], recent[i]) << i;
      EXPECT_EQ(CurrentFolder, folder);
      EXPECT_EQ(DataTemplateFile, templ);
      EXPECT_EQ(GraphicsProgramPath, program);
      KeepConfigOnExit = keep;
      ASSERT_EQ(WriteSettings(path), 0);
    }
  }
  // In the file: a Latin-1 name as it stands, in Windows-1252; the others in
  // plain ASCII.
  const QByteArray bytes = fileBytes();
  EXPECT_TRUE(bytes.contains("File 4=/home/jos\xE9/sond\xE9o \xF1.TM3\r\n"));
  EXPECT_TRUE(bytes.contains("File 1=file:///home/%D0%AE%D0%BB%D0%B8%D1%8F/"));
  EXPECT_TRUE(bytes.contains("Chemin=file:///home/%C5%82ukasz/\r\n"));
  for (const char* key : {"File 1=", "File 2=", "File 3=", "File 5=", "SEV File=", "Graphical_Prog="}) {
    const qsizetype at = bytes.indexOf(key);
    ASSERT_GE(at, 0) << key;
    const QByteArray line = bytes.mid(at, bytes.indexOf("\r\n", at) - at);
    // ' ' - 1 is 31, so only bytes 32 to 126 pass. Bytes of 0x80 and above are negative as char
    // and fail the first test, as does a raw line end.
    EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char c) { return c > ' ' - 1 && c < 0x7F; })) << key;
  }

  // A settings file written before reads as it did, and its paths are
  // written back as they were.
  NewRun();
  // An older file in Windows-1252 must still read. Its Latin-1 paths are then written back byte
  // for byte, not as URLs.
  ReadSettings(ProfileText(Fixture("settings_windows_1252.ini")));
  EXPECT_EQ(CurrentFolder, U("/données/sondages/"));
  EXPECT_EQ(RecentFiles[1], U("/données/Forêt.TM3"));
  ASSERT_EQ(WriteSettings(path), 0);
  EXPECT_TRUE(fileBytes().contains("File 1=/donn\xE9" "es/For\xEAt.TM3\r\n"));
}

TEST_F(SettingsFileTest, TheFileLivesInTheUserConfigurationFolder) {
  const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
  const bool wasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", "/srv/cfg");
  EXPECT_EQ(SettingsFilePath(), "/srv/cfg/Tellumo6.ini");
  // A relative XDG_CONFIG_HOME is ignored and the file goes in ~/.config.
  qputenv("XDG_CONFIG_HOME", "relative/cfg");  // not absolute: ignored
  EXPECT_EQ(SettingsFilePath(), QDir::homePath() + "/.config/Tellumo6.ini");
  qunsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(SettingsFilePath(), QDir::homePath() + "/.config/Tellumo6.ini");
  if (wasSet) qputenv("XDG_CONFIG_HOME", saved);
}

TEST_F(SettingsFileTest, LoadParameterFillsTheOptionsPanel) {
  // Reading the missing temporary file gives every default.
  ReadSettings(path);  // every default
  HalfArrayFactor = 2;
  Load_parameter();
  // The half array of a sounding the start-up form opened is the file's.
  EXPECT_EQ(HalfArrayFactor, 2);
  EXPECT_EQ(RMSB.Value, 0);
  EXPECT_EQ(represent_modele.Value, 1);
  EXPECT_EQ(garder_config.Value, 1);  // checked at start, not touched
  EXPECT_EQ(Combo1.ListIndex, 0);
  // The combo texts carry leading spaces, so they are compared exactly as padded.
  EXPECT_EQ(Combo1.Text, "       0.1");
  EXPECT_EQ(Combo2.ListIndex, 3);
  EXPECT_EQ(Combo2.Text, "  10000");
  EXPECT_EQ(Combo3.ListIndex, 2);
  EXPECT_EQ(Combo3.Text, "          1");
  EXPECT_EQ(Combo4.ListIndex, 3);
  EXPECT_EQ(Combo4.Text, "  10000");
  // The resistivity-maximum list has six entries, and 10000 is the fourth (index 3).
  EXPECT_EQ(Combo4.List.size(), 6);
  EXPECT_EQ(Combo5.Text, "     Auto");
  EXPECT_EQ(ThicknessDecimals, 0);
  EXPECT_EQ(Label5.Caption, "Decimals thickness");
  EXPECT_EQ(garder_config.Caption, "Save options");
  EXPECT_EQ(Frame8.Caption, "Resistivity colors");

  // Switches other than 1 uncheck; decades outside their lists leave them
  // without a selection; French captions.
  ShowModelGraphic = -1;
  ShowErrorCurve = 1;
  AB2MinDecade = 2;
  AB2MaxDecade = 0;
  // Decades -3 and 7 fall outside their lists, as do an AB2 min of 2 and max of 0, so every combo
  // loses its selection and text.
  RhoMinDecade = -3;
  RhoMaxDecade = 7;
  ThicknessDecimals = 2;
  IsFrench = kTrue;
  Load_parameter();
  EXPECT_EQ(RMSB.Value, 1);
  EXPECT_EQ(represent_modele.Value, 0);
  for (ComboBoxState* c : {&Combo1, &Combo2, &Combo3, &Combo4}) {
    EXPECT_EQ(c->ListIndex, -1);
    EXPECT_EQ(c->Text, "");
  }
  // Load_parameter sets the thickness decimals back to 0 whatever they were.
  EXPECT_EQ(ThicknessDecimals, 0);
  EXPECT_EQ(Frame8.Caption, U("Choix des couleurs de résisitivité"));
  EXPECT_EQ(represent_modele.Caption, U("Représentation graphique du modèle"));
  EXPECT_EQ(RMSB.Caption, U("Représentation graphique de l'erreur d'ajustement"));
}

TEST_F(SettingsFileTest, SelectingAnArrayButtonRunsItsHandlerOnlyWhenItWasNotSelected) {
  std::vector<int> clicks;
  SettingsHandlers.OptionClick = [&](int button) { clicks.push_back(button); };
  SelectArrayOption("2");
  SelectArrayOption("2");  // already selected: no click
  SelectArrayOption("0");
  // " 1" is compared exactly, so it matches no button and causes no click.
  SelectArrayOption(" 1");  // compared exactly: no button
  // "2" clicked button 3 and "0" clicked button 1. The repeated "2" and " 1" clicked nothing.
  EXPECT_EQ(clicks, (std::vector<int>{3, 1}));
  EXPECT_EQ(Option1, kTrue);
  EXPECT_EQ(Option2 | Option3, 0);
}

}  // namespace
}  // namespace tellumo
