#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <vector>

#include "mainwindow/program.h"
#include "mainwindow/program_state.h"
#include "mainwindow/sev_window.h"
#include "mainwindow/splash_form.h"
#include "mainwindow/startup_exit.h"
#include "platform/common_dialog.h"
#include "platform/system_services.h"
#include "sounding/manuals.h"
#include "sounding/open_save.h"
#include "sounding/settings_file.h"
#include "sounding/sounding_record.h"
#include "modelling/model_window.h"
#include "modelling/model_window_state.h"
#include "support/fixtures.h"
#include "support/splash_driver.h"
#include "support/widget_input.h"

namespace tellumo {
namespace {

using test::WhenSplashShows;

class StartupTest : public test::StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    // The shipped spacing templates, as an installed program finds them.
    SetProgramFolder(TELLUMO_PROGRAM_DATA);
  }
  void TearDown() override {
    SetProgramFolder({});
    SetLocaleProvider(nullptr);
    SetDialogService(nullptr);
    StateTest::TearDown();
  }
  void WriteSettingsFile(const QByteArray& bytes) {
    QFile f(SettingsFilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // The program started with the test's services, left on a new sounding by
  // the start-up form.
  bool StartOnANewSounding(Program& program) {
    SetMessageService(&boxes);
    SetDialogService(&dialogs);
    SetLocaleProvider(&locale);
    WhenSplashShows([](frmSplash&) {}, "Command2");
    return program.Form_Load();
  }

  QTemporaryDir config;
  FakeLocaleProvider locale;
  ScriptedDialogService dialogs;
};

TEST_F(StartupTest, StartsInOrderWithTheSettingsLanguage) {
  WriteSettingsFile(
      "[Tellumo]\r\nLangue=F\r\nNiveau=2\r\nAB2max=1\r\n[File]\r\nFile 1=/data/a&b.TM3\r\nFile 2=/data/two.TM3\r\n");
  Program program;
  SetMessageService(&boxes);
  SetDialogService(&dialogs);
  SetLocaleProvider(&locale);
  locale.separator = ",";
  boxes.answer(MsgAnswer::Yes);
  SplashCaptions seen;
  bool modelWindowLoaded = false;
  int slider = -1;
  WhenSplashShows(
      [&](frmSplash& s) {
        seen = {s.Command2->text(), s.Command4->text(), s.Command3->text(), s.Command5->text(), {}};
        modelWindowLoaded = ModelWindowLoaded;
        slider = Slider1;
      },
      "Command2");
  ASSERT_TRUE(program.Form_Load());
  SEV& w = program.window();

  // The separator question came first, and Yes wrote ".".
  ASSERT_GE(boxes.boxes.size(), 1u);
  EXPECT_TRUE(boxes.boxes[0].text.startsWith(" Decimal separator is a comma"));
  EXPECT_EQ(locale.written, std::vector<QString>{"."});
  EXPECT_EQ(seen.command2, "Nouveau sondage");
  EXPECT_EQ(seen.command4, "Ouvrir un fichier");
  EXPECT_EQ(seen.command3, "Ouvrir le dernier fichier");
  EXPECT_EQ(seen.command5, "Lire l'aide Tellumo");
  // Setting the sensitivity slider loaded the model window, hidden, before
  // the start-up form showed.
  EXPECT_TRUE(modelWindowLoaded);
  EXPECT_EQ(slider, 0);
  EXPECT_EQ(w.Combo6->currentText(), QString::fromUtf8("Français"));
  EXPECT_EQ(w.MenuCaption("F1_F"), "&1 /data/a&b.TM3");
  EXPECT_EQ(w.MenuCaption("F3_F"), "&3 ");
  EXPECT_EQ(w.Text4->text(), "Wenner");
  EXPECT_EQ(AB2MaxDecade, 4);
  // "Nouveau sondage" left a new sounding, captioned as new.
  EXPECT_EQ(w.windowTitle(), "Tellumo 6.4 [NEW]");
  EXPECT_NE(w.ToolbarButton("stop"), nullptr);
  // The last steps: the profile page's paper size and its list (the fixed
  // column is the table's row header, so "File name" heads its first column).
  EXPECT_EQ(w.Label18->text(), "Paper size=  297 /  210");
  ASSERT_NE(w.SEV_Grid->horizontalHeaderItem(0), nullptr);
  EXPECT_EQ(w.SEV_Grid->horizontalHeaderItem(0)->text(), "File name");
  // "Nouveau sondage" left a new, empty sounding on the data tab.
  EXPECT_EQ(w.Tab(), 1);
  EXPECT_EQ(PointCount, 0);
  SetMessageService(nullptr);
}

TEST_F(StartupTest, GermanShowsEnglishCaptionsAndTheListSaysDeutsch) {
  WriteSettingsFile("[Tellumo]\r\nLangue=A\r\n");
  Program program;
  SetMessageService(&boxes);
  SetDialogService(&dialogs);
  SetLocaleProvider(&locale);
  QString caption;
  WhenSplashShows([&](frmSplash& s) { caption = s.Command2->text(); }, "Command2");
  ASSERT_TRUE(program.Form_Load());
  EXPECT_EQ(caption, "Start a new VES");
  EXPECT_EQ(program.window().Combo6->currentText(), "Deutsch");
  EXPECT_TRUE(boxes.boxes.empty());
  SetMessageService(nullptr);
}

TEST_F(StartupTest, ASecondInstanceEndsAtOnceWithoutTouchingTheSettings) {
  InstanceLock running;
  ASSERT_TRUE(running.acquire());
  Program program;
  SetMessageService(&boxes);
  SetDialogService(&dialogs);
  SetLocaleProvider(&locale);
  boxes.answer(MsgAnswer::OK);
  EXPECT_FALSE(program.Form_Load());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "Cannot load program again.");
  EXPECT_FALSE(QFile::exists(SettingsFilePath()));
  EXPECT_FALSE(program.window().isVisible());
  SetMessageService(nullptr);
}

TEST_F(StartupTest, ClosingTheWindowAsksOnceAndCancelKeepsItOpen) {
  Program program;
  ASSERT_TRUE(StartOnANewSounding(program));
  boxes.answer(MsgAnswer::Cancel);
  EXPECT_FALSE(program.window().close());
  EXPECT_TRUE(program.window().isVisible());
  EXPECT_EQ(boxes.boxes.size(), 1u);
  EXPECT_TRUE(QFile::exists(SettingsFilePath()));
  SetMessageService(nullptr);
}

// Ticking the half-array box doubles the readings' K: every road out of the
// program asks to save that change, Cancel keeps the window and the change,
// No leaves the file as it was.
TEST_F(StartupTest, EveryRoadOutAsksToSaveAChangedSounding) {
  Program program;
  ASSERT_TRUE(StartOnANewSounding(program));
  // Ending is counted here: the program's own end would leave the event loop
  // of whatever runs next.
  int quits = 0;
  Exit().quit = [&quits] { ++quits; };
  QTemporaryDir dir;
  const QString path = dir.filePath("base.TM3");
  ASSERT_TRUE(QFile::copy(test::FixturePath("open_base.TM3"), path));
  const QByteArray onDisk = test::Fixture("open_base.TM3");
  ASSERT_TRUE(OpenSoundingFileAt(path));
  ASSERT_EQ(SoundingModified, kFalse);
  SEV& w = program.window();
  // A water resistivity typed with the marine box off corrects nothing.
  w.Reau->setText("1000");
  emit w.Reau->textEdited("1000");
  EXPECT_EQ(SoundingModified, kFalse);
  w.Marine_floor->click();
  EXPECT_EQ(SoundingModified, kTrue) << "the next computation corrects the readings";
  w.Marine_floor->click();
  w.Check10->click();
  ASSERT_EQ(SoundingModified, kTrue);

  const QString question = "This sounding (readings, model or texts) has changed since it was last saved." +
                           LineBreak + "Unsaved: readings." + LineBreak + "Save it before leaving Tellumo?";
  const std::function<void()> roads[] = {
      [&] { w.MenuItem("E_M")->trigger(); },
      [&] { w.Toolbar1_ButtonClick(QStringLiteral("stop")); },
      [&] { EXPECT_FALSE(w.close()); },
  };
  for (const auto& road : roads) {
    boxes.boxes.clear();
    boxes.answer(MsgAnswer::Cancel);
    road();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, question);
    EXPECT_EQ(boxes.boxes[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(SoundingModified, kTrue);
    EXPECT_EQ(quits, 0);
  }

  boxes.boxes.clear();
  boxes.answer(MsgAnswer::No);
  EXPECT_TRUE(w.close());
  EXPECT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(quits, 1);
  Exit().quit = nullptr;
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), onDisk);
  SetMessageService(nullptr);
}


// Where the keys go once the start-up form is left: the model window's table
// when a file with a model opened, otherwise the data grid; a choice that
// gave no sounding leaves the caption as it was.
TEST_F(StartupTest, EachChoiceLeavesTheFocusWhereTheUserWorksNext) {
  QTemporaryDir dir;
  const QString withModel = dir.filePath("base.TM3"), withoutModel = dir.filePath("points.TM3");
  ASSERT_TRUE(QFile::copy(test::FixturePath("open_base.TM3"), withModel));
  ASSERT_TRUE(QFile::copy(test::FixturePath("profile_no_model.TM3"), withoutModel));
  enum class Focus { ModelTable, DataGrid };
  const struct {
    const char* what;
    const char* button;
    QString recent;        // the settings' last file
    QString chosen;        // the open dialog's answer; empty: Cancel
    Focus focus;
    const char* caption;   // null: the file's; empty: not looked at here
    const char* message;   // the start of the one message, or null
  } cases[] = {
      {"new sounding", "Command2", {}, {}, Focus::DataGrid, "", nullptr},
      {"last file, with a model", "Command3", withModel, {}, Focus::ModelTable, nullptr, nullptr},
      {"last file, readings only", "Command3", withoutModel, {}, Focus::DataGrid, nullptr, nullptr},
      {"last file missing", "Command3", dir.filePath("gone.TM3"), {}, Focus::DataGrid, "Tellumo 6.4 []",
       "Reading File Error..."},
      {"no last file", "Command3", {}, {}, Focus::DataGrid, "Tellumo 6.4 []", "First, select a SEV File... "},
      {"a file chosen", "Command4", {}, withModel, Focus::ModelTable, nullptr, nullptr},
      {"the dialog cancelled", "Command4", {}, {}, Focus::DataGrid, "Tellumo 6.4 []", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::ResetAllState();
    SetProgramFolder(TELLUMO_PROGRAM_DATA);
    WriteSettingsFile("[Tellumo]\r\nLangue=E\r\n[File]\r\nFile 1=" + c.recent.toUtf8() + "\r\n");
    ScriptedMessageService messages;
    messages.expectAny();
    ScriptedDialogService files;
    if (c.chosen.isEmpty()) files.cancel();
    else files.choose(c.chosen);
    Program program;
    SetMessageService(&messages);
    SetDialogService(&files);
    SetLocaleProvider(&locale);
    WhenSplashShows([](frmSplash&) {}, c.button);
    ASSERT_TRUE(program.Form_Load());
    SEV& w = program.window();
    // Each load builds the form anew; the one before ends at the next turn
    // of the event loop.
    model* form = nullptr;
    for (model* m : w.findChildren<model*>())
      if (!form || m->isVisible()) form = m;
    if (c.focus == Focus::ModelTable) {
      ASSERT_NE(form, nullptr);
      EXPECT_TRUE(form->isVisible());
      EXPECT_EQ(form->focusWidget(), form->Grid1);
      EXPECT_EQ(w.Tab(), 0);
      // Back in the main window the keys go to the tabs, not into a box.
      EXPECT_EQ(w.focusWidget(), w.SSTab1->tabBar());
    } else {
      EXPECT_TRUE(form == nullptr || !form->isVisible());
      EXPECT_EQ(w.Tab(), 1);
      EXPECT_EQ(w.focusWidget(), w.BuildGrid);
    }
    if (c.caption && *c.caption) EXPECT_EQ(w.windowTitle(), c.caption);
    else if (!c.caption) EXPECT_TRUE(w.windowTitle().endsWith(QChar('[') + FilePath + QChar(']'))) << w.windowTitle().toStdString();
    std::vector<QString> texts;
    for (const auto& b : messages.boxes) texts.push_back(b.text);
    if (c.message) {
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_TRUE(texts[0].startsWith(c.message)) << texts[0].toStdString();
    } else {
      EXPECT_TRUE(texts.empty());
    }
    SetMessageService(nullptr);
    SetDialogService(nullptr);
  }
}

// The array's name on the plot tab is a display: it takes no focus and no
// typed key, which reach the tabs and the menus instead.
TEST_F(StartupTest, TheArrayBoxRefusesKeysAndCtrlTabTurnsTheTabsFromAnyBox) {
  Program program;
  ASSERT_TRUE(StartOnANewSounding(program));
  SEV& w = program.window();
  w.setTab(0);
  EXPECT_TRUE(w.Text4->isReadOnly());
  EXPECT_EQ(w.Text4->focusPolicy(), Qt::NoFocus);
  const QString shown = w.Text4->text();
  test::Type(w.Text4, "12");
  EXPECT_EQ(w.Text4->text(), shown);
  // The plot tab keeps the focus on the tabs: Ctrl+Tab turns them.
  EXPECT_EQ(w.focusWidget(), w.SSTab1->tabBar());
  test::Press(w.focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(w.Tab(), 1);
  // From the toolbar's boxes, which lie outside the tabs, as well.
  test::Press(w.Text1, Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(w.Tab(), 2);
  test::Press(w.Text1, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(w.Tab(), 1);
  SetMessageService(nullptr);
}

}  // namespace
}  // namespace tellumo
