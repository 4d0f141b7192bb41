/*
 * Drives the startup and exit routines through the main window's hooks and checks what they show
 * and change: the decimal-separator question, the single-instance lock, the startup values and
 * array name, the splash captions and buttons, and the exit question with its save and settings
 * paths. The fixture replaces the dialog service, the locale provider and the exit hooks with
 * fakes that record or count. Each test reads message boxes from boxes, file dialogs from dialogs,
 * shown tabs from tabs, and hook calls from the two counters. Answers for boxes and dialogs are
 * queued before the call that asks for them.
 */
#include "mainwindow/startup_exit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "mainwindow/program_state.h"
#include "mainwindow/ui_hooks.h"
#include "modelling/modelling_state.h"
#include "modelling/superposition_store.h"
#include "platform/common_dialog.h"
#include "platform/system_services.h"
#include "platform/text_file.h"
#include "sounding/manuals.h"
#include "sounding/open_save.h"
#include "sounding/sounding_file.h"
#include "sounding/sounding_record.h"
#include "support/fixtures.h"

namespace tellumo {
namespace {

class StartupExitTest : public test::StateTest {
 protected:
  // The base setup runs first, then the common dialog and the UI hooks are reset so nothing from
  // an earlier test leaks in. The exit hooks become counters, so no test writes the real settings
  // or quits unless it clears writeSettings itself.
  void SetUp() override {
    StateTest::SetUp();
    SetDialogService(&dialogs);
    SetLocaleProvider(&locale);
    CmDialog1() = CommonDialog();
    Ui() = UiHooks();
    Ui().showTab = [this](int t) { tabs.push_back(t); };
    Exit().writeSettings = [this] { ++settingsWritten; };
    Exit().quit = [this] { ++quits; };
  }
  // Default hooks are restored and the fakes removed before the base teardown. A dialog request
  // that no queued answer covered fails the test here.
  void TearDown() override {
    Exit() = ExitHooks();
    Ui() = UiHooks();
    SetDialogService(nullptr);
    SetLocaleProvider(nullptr);
    EXPECT_EQ(dialogs.unexpected, 0);
    StateTest::TearDown();
  }
  ScriptedDialogService dialogs;
  FakeLocaleProvider locale;
  // Each tab index passed to showTab, in call order.
  std::vector<int> tabs;
  int settingsWritten = 0;
  int quits = 0;
};

TEST_F(StartupExitTest, DecimalSeparatorQuestion) {
  const QString text = QString(" Decimal separator is a comma, Tellumo can modify the decimal separator") + LineBreak +
                       "a point is required to run correctly all modules! ";
  // Each case sets the locale's separator and, when answer is set, queues that reply. No answer
  // means no question may appear, and written says whether a point is written back to the locale.
  struct {
    QString separator;
    std::optional<MsgAnswer> answer;
    bool written;
  } cases[] = {
      {QString(".") + QChar(u'\0') + "junk", std::nullopt, false},
      {",", MsgAnswer::Yes, true},
      {",", MsgAnswer::No, false},
      {" ", MsgAnswer::No, false},  // any other separator gets the same question
  };
  for (const auto& c : cases) {
    // Boxes and written separators are cleared for each case, so each case's counts stand alone.
    boxes.boxes.clear();
    locale.written.clear();
    locale.separator = c.separator;
    if (c.answer) boxes.answer(*c.answer);
    // True only when the question was asked, whatever the reply. A point followed by a NUL and
    // trailing characters asks nothing. A comma answered Yes gets "." written, and an answer of No
    // leaves the locale as it was.
    EXPECT_EQ(CheckDecimalSeparator(), c.answer.has_value());
    ASSERT_EQ(boxes.boxes.size(), c.answer ? 1u : 0u);
    if (c.answer) {
      EXPECT_EQ(boxes.boxes[0].text, text);
      EXPECT_EQ(boxes.boxes[0].buttons, MsgButtons::YesNo);
      EXPECT_EQ(boxes.boxes[0].icon, MsgIcon::None);
    }
    EXPECT_EQ(locale.written, c.written ? std::vector<QString>{"."} : std::vector<QString>{});
  }
}

TEST_F(StartupExitTest, ASecondInstanceIsRefused) {
  QTemporaryDir dir;
  InstanceLock first(dir.filePath("lock"));
  // The first lock on the path succeeds and shows no box.
  EXPECT_TRUE(CheckSingleInstance(first));
  EXPECT_TRUE(boxes.boxes.empty());
  InstanceLock second(dir.filePath("lock"));
  // The second lock on the same path fails, and its refusal box needs a queued OK.
  boxes.answer(MsgAnswer::OK);
  EXPECT_FALSE(CheckSingleInstance(second));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "Cannot load program again.");
  EXPECT_EQ(boxes.boxes[0].caption, "The requested application is already open");
  EXPECT_EQ(boxes.boxes[0].icon, MsgIcon::Exclamation);
}

TEST_F(StartupExitTest, StartupValues) {
  struct {
    int ab2, rho, ab2After, rhoAfter;
  } cases[] = {{1, 1, 4, 4}, {2, 2, 2, 2}, {-1, 5, 4, 5}, {3, 0, 3, 4}};
  for (const auto& c : cases) {
    AB2MaxDecade = c.ab2;
    RhoMaxDecade = c.rho;
    // Set to 1 before each call so the reset to −1 is seen every time.
    SuperposeSwitch = 1;
    ApplyStartupValues();
    EXPECT_EQ(AB2MaxDecade, c.ab2After);
    EXPECT_EQ(RhoMaxDecade, c.rhoAfter);
    EXPECT_EQ(SuperposeSwitch, -1);
    EXPECT_EQ(StartingUp, kTrue);
  }
  // Each flag is cleared before the next is set, so each name is checked with one flag on; with
  // none on, the name is Wenner.
  Option2 = kTrue;
  EXPECT_EQ(ArrayTypeText(), "Dipole");
  Option2 = 0;
  Option1 = kTrue;
  EXPECT_EQ(ArrayTypeText(), "Schlumberger");
  Option1 = 0;
  EXPECT_EQ(ArrayTypeText(), "Wenner");
}

TEST_F(StartupExitTest, SplashCaptionsByLanguage) {
  struct {
    const char* code;
    const char* combo;
    const char* c2;
    const char* c4;
    const char* c3;
    const char* c5;
  } cases[] = {
      {"E", "English", "Start a new VES", "Open a Tellumo file", "Load last Tellumo file", "Read Tellumo help"},
      {"S", "Español", "Empezar nuevo SEV", "Cargar un fichero", "Cargar el ultimo fichero", "Leer la ajuda Tellumo"},
      {"F", "Français", "Nouveau sondage", "Ouvrir un fichier", "Ouvrir le dernier fichier", "Lire l'aide Tellumo"},
      {"A", "Deutsch", "Start a new VES", "Open a Tellumo file", "Load last Tellumo file", "Read Tellumo help"},
  };
  // The "A" row keeps the Deutsch combo text but uses the English commands.
  for (const auto& c : cases) {
    auto got = SplashCaptionsFor(c.code);
    ASSERT_TRUE(got) << c.code;
    EXPECT_EQ(got->combo6, QString::fromUtf8(c.combo));
    EXPECT_EQ(got->command2, QString::fromUtf8(c.c2));
    EXPECT_EQ(got->command4, QString::fromUtf8(c.c4));
    EXPECT_EQ(got->command3, QString::fromUtf8(c.c3));
    EXPECT_EQ(got->command5, QString::fromUtf8(c.c5));
  }
  // An unknown code gives no captions at all. The built-in set's command3 differs from the English
  // row's.
  EXPECT_FALSE(SplashCaptionsFor("X"));
  EXPECT_EQ(BuiltInSplashCaptions().command3, "Load the last Tellumo file");
  EXPECT_EQ(SplashVersionText(), "Version 6.4.1");
}

TEST_F(StartupExitTest, SplashButtons) {
  // A point count, a spacing, a layer and a title are set first, so the new sounding can be seen
  // to clear them.
  PointCount = 12;
  FieldData[3][kSpacing1] = 3.0;
  LayerModel[1][kLayerRho] = 10.0;
  FileTitle = "old.TM3";
  // The program folder is set only for the template lookup and emptied right after, so later tests
  // find no program files.
  SetProgramFolder(TELLUMO_PROGRAM_DATA);
  DataTemplateFile = ProgramFile("DATAVES.TXT");
  splash::Command2_Click();
  SetProgramFolder({});
  // A new sounding: the data tab shows the template's spacings.
  EXPECT_EQ(FileTitle, "NEW");
  EXPECT_EQ(PointCount, 0);
  EXPECT_FALSE(HasModel());
  EXPECT_EQ(tabs, std::vector<int>{1});

  // Choosing a file and cancelling opens nothing.
  FilePath = "/keep/this.TM3";
  FileTitle = "this.TM3";
  // The queued cancel answers the one open dialog; with nothing chosen, the path and title stay.
  dialogs.cancel();
  splash::Command4_Click();
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_EQ(dialogs.requests[0].title, "TELLUMO File selection");
  EXPECT_EQ(dialogs.requests[0].fileName, "*.TM3");
  EXPECT_EQ(dialogs.requests[0].flags, kDlgExplorer);
  EXPECT_EQ(FilePath, "/keep/this.TM3");
  EXPECT_TRUE(boxes.boxes.empty());

  // The last file with no recent files names nothing to open: the reader's
  // request to select a file first, and the sounding stays.
  RecentFiles[1].clear();
  // This OK answers the box that asks for a file to be selected first.
  boxes.answer(MsgAnswer::OK);
  splash::Command3_Click();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "First, select a SEV File... ");
  EXPECT_EQ(FilePath, "/keep/this.TM3");
  EXPECT_EQ(FileTitle, "this.TM3");
}

TEST_F(StartupExitTest, ExitBranches) {
  // The English exit text, which German also gets.
  const QString english = QString("     You are leaving Tellumo") + LineBreak + "  (Have you saved your data ?)....  " +
                          LineBreak;
  // Cancel: settings written once, the program goes on.
  boxes.answer(MsgAnswer::Cancel);
  // Cancel returns false, and the program goes on after one settings write.
  EXPECT_FALSE(ConfirmExit());
  EXPECT_EQ(settingsWritten, 1);
  EXPECT_EQ(quits, 0);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, english);
  EXPECT_EQ(boxes.boxes[0].buttons, MsgButtons::YesNoCancel);

  // Yes: written twice, ends, the sounding file untouched.
  settingsWritten = 0;
  boxes.answer(MsgAnswer::Yes);
  // Yes writes the settings a second time and quits without any file dialog.
  EXPECT_TRUE(ConfirmExit());
  EXPECT_EQ(settingsWritten, 2);
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(dialogs.requests.empty());

  // No on a new sounding: the save asks for a name, writes, and the program ends.
  QTemporaryDir dir;
  // A NEW title makes the save ask for a name, and the queued path is where the sounding gets
  // written.
  FileTitle = "NEW";
  PointCount = 1;
  FieldData[1][kSpacing1] = 1.0;
  dialogs.choose(dir.filePath("typed.TM3"));
  boxes.answer(MsgAnswer::No);
  EXPECT_TRUE(ConfirmExit());
  EXPECT_EQ(quits, 2);
  EXPECT_TRUE(QFile::exists(dir.filePath("typed.TM3")));

  // No, and the save dialog is cancelled: the program stays open.
  FileTitle = "NEW";
  // Cancelling that name dialog returns false, and no quit follows.
  dialogs.cancel();
  boxes.answer(MsgAnswer::No);
  EXPECT_FALSE(ConfirmExit());
  EXPECT_EQ(quits, 2);

  // German gets the English question; French its own.
  IsGerman = kTrue;
  boxes.answer(MsgAnswer::Cancel);
  ConfirmExit();
  EXPECT_EQ(boxes.boxes.back().text, english);
  IsGerman = 0;
  IsFrench = kTrue;
  boxes.answer(MsgAnswer::Cancel);
  ConfirmExit();
  EXPECT_TRUE(boxes.boxes.back().text.startsWith("     Vous allez quitter le programme"));
}

// A settings file that cannot be written is told after the user has chosen
// to leave, as the program's settings, naming the file; the sounding's own
// save goes on and is not said to have failed.
TEST_F(StartupExitTest, AnUnwritableSettingsFileIsToldAfterTheExitQuestion) {
  // Clearing the hook makes ConfirmExit use the real settings writer, which these cases point at
  // unwritable places through XDG_CONFIG_HOME.
  Exit().writeSettings = nullptr;  // the real writer
  QTemporaryDir dir;
  // Saved here and restored at the end, or unset again if it was unset.
  const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
  // A plain file where a folder is needed, and a folder in the settings file's place, produce two
  // of the three failures.
  WriteFileBytes(dir.filePath("plain-file"), "x");
  QDir().mkpath(dir.filePath("folder-in-place/Tellumo6.ini"));
  const struct {
    const char* what;
    QString config;  // XDG_CONFIG_HOME
    const char* reason;
  } cases[] = {
      {"a folder in the file's place", dir.filePath("folder-in-place"), "(a folder has that name)."},
      // sysfs takes no new file, whoever writes.
      {"a read-only folder", QStringLiteral("/sys"), "(writing is not allowed there)."},
      {"a configuration folder that cannot be made", dir.filePath("plain-file/config"),
       "(its folder cannot be created)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    qputenv("XDG_CONFIG_HOME", c.config.toUtf8());
    // The path the message must name: the config folder plus the settings file name.
    const QString file = c.config + "/Tellumo6.ini";
    // Each failure is tried with each of the three exit answers.
    for (MsgAnswer answer : {MsgAnswer::Cancel, MsgAnswer::Yes, MsgAnswer::No}) {
      boxes.boxes.clear();
      quits = 0;
      // No saves the sounding first, under its own name.
      const QString sounding = dir.filePath("kept.TM3");
      // The sounding file is removed first, so its existence afterwards shows whether this answer
      // saved it.
      QFile::remove(sounding);
      FilePath = sounding;
      FileTitle = "kept.TM3";
      PointCount = 1;
      FieldData[1][kSpacing1] = 1.0;
      FieldData[1][kRhoApparent] = 10.0;
      // Answers are queued in the order the boxes appear: the exit question first, then, for No,
      // the recording question, then the OK for the settings message unless the user cancelled.
      boxes.answer(answer);
      if (answer == MsgAnswer::No) boxes.answer(MsgAnswer::Yes);  // "Recording File ..."
      if (answer != MsgAnswer::Cancel) boxes.answer(MsgAnswer::OK);
      // Cancel returns false and shows only the question. The other two answers quit even though
      // the settings write failed.
      EXPECT_EQ(ConfirmExit(), answer != MsgAnswer::Cancel);
      EXPECT_EQ(quits, answer == MsgAnswer::Cancel ? 0 : 1);
      // Nothing before the question; after it, the settings' message last.
      ASSERT_FALSE(boxes.boxes.empty());
      EXPECT_TRUE(boxes.boxes[0].text.startsWith("     You are leaving Tellumo"));
      if (answer == MsgAnswer::Cancel) {
        EXPECT_EQ(boxes.boxes.size(), 1u);
        continue;
      }
      const auto& told = boxes.boxes.back();
      EXPECT_EQ(told.text, "The program's settings could not be saved in the file" + LineBreak + file + LineBreak +
                               c.reason + LineBreak +
                               "Your soundings are not affected; only the settings of this session (recent files, "
                               "margins, colours, profile) will not come back at the next start.");
      EXPECT_EQ(told.icon, MsgIcon::Exclamation);
      // The failed settings write never shows up as a failure of the sounding's save.
      for (const auto& box : boxes.boxes) EXPECT_FALSE(box.text.contains("Recording File Error")) << box.text.toStdString();
      // Only the No answer saves the sounding.
      EXPECT_EQ(QFile::exists(sounding), answer == MsgAnswer::No);
    }
  }
  // In French and Spanish.
  qputenv("XDG_CONFIG_HOME", dir.filePath("folder-in-place").toUtf8());
  const struct {
    int16_t* flag;
    const char* start;
  } languages[] = {{&IsFrench, "Les réglages du programme n'ont pas pu être enregistrés dans le fichier"},
                   {&IsSpanish, "No se pudieron guardar los ajustes del programa en el fichero"}};
  for (const auto& l : languages) {
    *l.flag = kTrue;
    boxes.boxes.clear();
    // Yes and then OK, giving two boxes: the question and the settings message.
    boxes.answer(MsgAnswer::Yes);
    boxes.answer(MsgAnswer::OK);
    ConfirmExit();
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_TRUE(boxes.boxes[1].text.startsWith(QString::fromUtf8(l.start))) << boxes.boxes[1].text.toStdString();
    EXPECT_TRUE(boxes.boxes[1].text.contains(dir.filePath("folder-in-place/Tellumo6.ini")));
    *l.flag = 0;
  }
  // Puts the environment back as it was before the test.
  if (savedConfig.isNull()) qunsetenv("XDG_CONFIG_HOME");
  else qputenv("XDG_CONFIG_HOME", savedConfig);
}

}  // namespace
}  // namespace tellumo
