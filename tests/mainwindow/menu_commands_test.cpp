/*
 * Tests the main window's menu, toolbar and small control handlers by driving them the way a user
 * would and checking what they leave behind. MenuCommandsTest builds on test::SavingTest, which
 * supplies the scratch folder and the fake dialogs and message boxes. It installs recorders on the
 * window hooks. Each test queues its answers before the command runs: a dialog choice or cancel,
 * then message-box answers in the order the boxes will appear. It then runs the command and
 * compares the sounding record, the grid, the recent list and the recorded hook calls. Seen
 * snapshots let one comparison prove that a cancelled or failed command changed nothing.
 */
#include "mainwindow/menu_commands.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <optional>

#include "mainwindow/data_tab.h"
#include "mainwindow/field_data.h"
#include "mainwindow/options_state.h"
#include "mainwindow/program_state.h"
#include "mainwindow/startup_exit.h"
#include "mainwindow/ui_hooks.h"
#include "modelling/auto_model.h"
#include "modelling/bilog_frame.h"
#include "modelling/cursor_readout.h"
#include "modelling/engine_hooks.h"
#include "modelling/misfit_fit.h"
#include "modelling/forward_computation.h"
#include "modelling/layer_table.h"
#include "modelling/model_window_commands.h"
#include "modelling/model_window_state.h"
#include "modelling/modelling_state.h"
#include "platform/system_services.h"
#include "printing/print_services.h"
#include "profiles/profile_services.h"
#include "profiles/profile_state.h"
#include "sounding/manuals.h"
#include "sounding/open_save.h"
#include "sounding/sounding_file.h"
#include "sounding/sounding_record.h"
#include "support/saving_fixture.h"

namespace tellumo {
namespace {

// The filter the open dialog must receive: description and pattern pairs, all joined by '|'.
const QString kOpenFilter =
    "Tellumo 5 & 6 (*.TM3)|*.TM3|Tellumo 2.2 (*.ELQ)|*.ELQ|Tellumo 1.0 (*.TLQ)|*.TLQ|TM! DOS (*.SEV)|*.SEV";

// Fixture shared by every test here; each test gets a fresh instance, so the recorder vectors and
// counters start empty.
class MenuCommandsTest : public test::SavingTest {
 protected:
  // The base runs first so the scratch folder and the fakes exist. The recorders are installed
  // after the reset, so they are the hooks in place when the test body begins.
  void SetUp() override {
    SavingTest::SetUp();
    ResetMenuCommandsState();
    Watch();
  }
  // The loader and the model-window hooks are cleared because several tests install lambdas that
  // capture their own locals by reference. Left in place, those lambdas would outlive the test
  // that owns the locals.
  void TearDown() override {
    ModelWindowLoader = nullptr;
    ModelWindowUi() = ModelWindowHooks();
    ResetModelWindowState();
    SavingTest::TearDown();
  }

  // Recorders on the window's hooks; the data grid keeps its filling.
  void Watch() {
    // Every caption set is kept in order; tests compare either the whole list or only the last
    // entry.
    Ui().setMainCaption = [this](const QString& c) { captions.push_back(c); };
    Ui().showTab = [this](int t) { tabs.push_back(t); };
    Ui().showModelWindow = [this] { ++modelShown; };
    Ui().unloadModelWindow = [this] { ++modelUnloaded; };
    Ui().statusTextChanged = [this] { ++statusShown; };
  }

  // A sounding of `points` points falling from 100 to 20 ohm.m, with a
  // two-layer model or none, written to the scratch folder; the record is
  // emptied again.
  QString WriteSounding(const QString& name, int points, bool withModel) {
    // Both tables are emptied first so that only the rows written below reach the file.
    EmptyFieldData();
    EmptyLayerModel();
    PointCount = static_cast<int16_t>(points);
    // Rows are 1-based. For i = 1, s = 10^0.08 ≈ 1.20, and rho = round(20 + 80/1.0145) = 99. For i
    // = 12, s ≈ 9.12 and rho = round(20 + 80/1.83) = 64. Large spacings approach 20.
    for (int i = 1; i <= points; ++i) {
      const double s = std::pow(10.0, 0.08 * i);
      FieldData[i][kSpacing1] = static_cast<float>(s);
      FieldData[i][kRhoApparent] = static_cast<float>(std::round(20.0 + 80.0 / (1.0 + (s / 10.0) * (s / 10.0))));
      FieldData[i][kSpacing2] = 0.5f;
    }
    // Layer 2 gets a resistivity but no thickness, making it the last layer. A model whose second
    // layer has no resistivity does not count as a model (see NoAnswerLandsOnTheDataTab).
    if (withModel) {
      LayerModel[1][kLayerRho] = 100.0;
      LayerModel[1][kLayerThickness] = 5.0;
      LayerModel[2][kLayerRho] = 20.0;
    }
    const QString path = folder + name;
    WriteSoundingFileV5(path);
    // The record is emptied again, so any points or model found later must have come from the
    // command that opened the file.
    EmptyFieldData();
    EmptyLayerModel();
    PointCount = 0;
    return path;
  }

  // Three readings typed into the data grid and computed, on a sounding that
  // was never saved.
  static void TypeSounding() {
    // The four values of each row go into consecutive columns starting at kGridSpacing2. Row 2's
    // third value, 50, is the one later read back from kGridDeltaV.
    const char* rows[][4] = {{"0.5", "1.5", "100", "10"}, {"0.5", "3", "50", "10"}, {"1", "10", "20", "10"}};
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c) Type(r + 1, kGridSpacing2 + c, rows[r][c]);
  }

  // Snapshot of everything an open command could alter. The defaulted == compares every member, so
  // one EXPECT_EQ catches any change to counts, values, cells, path or title.
  struct Seen {
    int16_t points;
    std::vector<double> field;
    std::vector<QString> grid;
    QString path, title;
    bool operator==(const Seen&) const = default;
  };
  static Seen Look() {
    Seen s{PointCount, {}, {}, FilePath, FileTitle};
    // Every file row up to kMaxFilePoints is taken, not just PointCount rows, so stray values
    // written past the count would also show.
    for (int i = 1; i <= kMaxFilePoints; ++i)
      for (int c = kSpacing1; c <= kRhoUnshifted; ++c) s.field.push_back(FieldData[i][c].value());
    // Header row 0 and column 0 are left out; only the data cells are compared.
    for (int r = 1; r <= kGridDataRows; ++r)
      for (int c = 1; c < kGridCols; ++c) s.grid.push_back(BuildGrid().TextMatrix(r, c));
    return s;
  }

  std::vector<QString> captions;
  std::vector<int> tabs;
  // Counts of calls to the model window's show and unload hooks.
  int modelShown = 0;
  int modelUnloaded = 0;
  // Incremented each time the status text hook fires; the hint test expects one per mouse move.
  int statusShown = 0;
};

// --- Opening ---------------------------------------------------------------

struct OpenCase {
  // Label used both by PrintTo and as the generated test name.
  const char* name;
  void (*command)();
  bool withModel;
  // True only for NFile_Click, the "Read" command; the open key's Read_TM3 leaves the data tab's
  // caption and layout untouched.
  bool laysOutDataTab;
};

// gtest calls this to print a parameter, so failures show the case name instead of raw bytes.
void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

class OpenCommand : public MenuCommandsTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenCommand, OpensTheChosenFile) {
  const OpenCase& c = GetParam();
  const QString path = WriteSounding("site.TM3", 12, c.withModel);
  // Queues the answer for the next open dialog; the command consumes it when it asks.
  dialogs.choose(path);

  c.command();

  // Exactly one dialog is requested; a second request would find no queued answer.
  ASSERT_EQ(dialogs.requests.size(), 1u);
  const DialogRequest& r = dialogs.requests[0];
  EXPECT_EQ(r.kind, DialogKind::Open);
  EXPECT_EQ(r.title, "TELLUMO File selection");
  EXPECT_EQ(r.filter, kOpenFilter);
  EXPECT_EQ(r.fileName, "*.TM3");
  EXPECT_EQ(r.flags, kDlgExplorer);

  EXPECT_EQ(FilePath, path);
  EXPECT_EQ(FileTitle, "site.TM3");
  EXPECT_EQ(CurrentFolder, folder);
  EXPECT_EQ(PointCount, 12);
  // The opened file takes slot 1 of the 1-based recent list.
  EXPECT_EQ(RecentFiles[1], path);
  // Row 12 being filled shows that the last of the 12 points reached the grid.
  EXPECT_EQ(BuildGrid().TextMatrix(12, kGridSpacing1).isEmpty(), false);
  EXPECT_EQ(StartingUp, kFalse);
  // The opener unloads the model window; a file with a model shows it on the plot tab.
  EXPECT_EQ(modelUnloaded, 1);
  EXPECT_EQ(modelShown, c.withModel ? 1 : 0);
  // Tab 0 is the plot tab; it is shown only when the file carries a model.
  EXPECT_EQ(tabs, c.withModel ? std::vector<int>{0} : std::vector<int>{});
  // Only "Read" lays the data tab out, which captions it and the window.
  EXPECT_EQ(Frame14.Caption, c.laysOutDataTab ? "Data" : "");
  ASSERT_FALSE(captions.empty());
  // Caption prefixes differ by road: "Tellumo 6.4 [" after Read, "Tellumo [" after the open key,
  // each followed by the full path.
  EXPECT_EQ(captions.back(), (c.laysOutDataTab ? "Tellumo 6.4 [" : "Tellumo [") + path + "]");
  EXPECT_TRUE(boxes.boxes.empty());
}

// Each command is run with and without a model in the file; the lambda turns the case name into
// the test name.
INSTANTIATE_TEST_SUITE_P(Cases, OpenCommand,
                         ::testing::Values(OpenCase{"read_with_model", &NFile_Click, true, true},
                                           OpenCase{"read_without_model", &NFile_Click, false, true},
                                           OpenCase{"open_key_with_model", &Read_TM3, true, false},
                                           OpenCase{"open_key_without_model", &Read_TM3, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A cancelled dialog must leave every piece of state as it was, for each of the three commands
// that ask for a file.
TEST_F(MenuCommandsTest, CancelEndsTheOpenCommandsAndKeepsATypedSounding) {
  // FilePath still names a readable file: opening it again would replace
  // what was typed.
  const QString earlier = WriteSounding("earlier.TM3", 5, true);
  const struct {
    const char* name;
    void (*command)();
  } commands[] = {{"Read", &NFile_Click}, {"open key", &Read_TM3}, {"start-up form", &splash::Command4_Click}};
  for (const auto& c : commands) {
    SCOPED_TRACE(c.name);
    // Each road starts from a started program with a freshly typed and computed sounding, so
    // earlier roads cannot affect it.
    StartProgram();
    Watch();
    TypeSounding();
    ComputeFieldData();
    FilePath = earlier;
    FileTitle = "NEW";
    // StartingUp, ModeWord and the pointer are set to recognisable values so that any reset by the
    // command would show in the checks below.
    StartingUp = kTrue;
    ModeWord.clear();
    BilogPointer().set(Pointer::Cross);
    // Taken after all setup, so only the command itself can make Look() differ.
    const Seen before = Look();
    dialogs.cancel();

    c.command();

    EXPECT_EQ(Look(), before);
    EXPECT_EQ(PointCount, 3);
    EXPECT_EQ(StartingUp, kTrue);
    EXPECT_EQ(ModeWord, "");
    EXPECT_EQ(BilogPointer().get(), Pointer::Cross);
    EXPECT_TRUE(captions.empty());
    EXPECT_TRUE(tabs.empty());
    EXPECT_EQ(modelUnloaded, 0);
    EXPECT_EQ(Frame14.Caption, "");
    EXPECT_TRUE(boxes.boxes.empty());
  }
}

TEST_F(MenuCommandsTest, RecentItems) {
  const QString present = WriteSounding("recent.TM3", 7, false);
  const QString missing = folder + "gone.TM3";
  TypeSounding();
  ComputeFieldData();
  FilePath = folder + "typed.TM3";
  FileTitle = "typed.TM3";
  // Slots 1 and 5 name files that were never written, slot 2 is empty, slot 3 names a missing file
  // and slot 4 the file written above.
  for (int i = 1; i <= 5; ++i) RecentFiles[i] = folder + QString("f%1.TM3").arg(i);
  RecentFiles[2].clear();
  RecentFiles[3] = missing;
  RecentFiles[4] = present;
  const Seen typed = Look();
  // A copy of slots 1 to 5, used to show that a failed open leaves the list alone.
  std::vector<QString> list(RecentFiles + 1, RecentFiles + 6);

  // An empty entry names nothing: the reader's request to select a file
  // first, and the sounding stays.
  boxes.answer(MsgAnswer::OK);
  OpenRecentFile(2);
  EXPECT_EQ(Look(), typed);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "First, select a SEV File... ");
  EXPECT_EQ(boxes.boxes[0].icon, MsgIcon::Exclamation);
  EXPECT_TRUE(captions.empty());
  boxes.boxes.clear();

  // The typed sounding was never saved: Cancel keeps it and opens nothing.
  boxes.answer(MsgAnswer::Cancel);
  OpenRecentFile(4);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_TRUE(boxes.boxes[0].text.startsWith("This sounding (readings, model or texts) has changed"));
  EXPECT_TRUE(boxes.boxes[0].text.endsWith("Save it before opening another file?"));
  EXPECT_EQ(Look(), typed);
  boxes.boxes.clear();

  // A missing file is reported (the sounding given up with No); the
  // sounding, the caption and the list stay.
  boxes.answer(MsgAnswer::No);
  // Answers are used in order: No to the save question first, then OK to the error box.
  boxes.answer(MsgAnswer::OK);
  OpenRecentFile(3);
  // Two boxes: the save question, then the read error.
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_TRUE(boxes.boxes[1].text.startsWith("Reading File Error...")) << boxes.boxes[1].text.toStdString();
  EXPECT_EQ(Look(), typed);
  EXPECT_EQ(std::vector<QString>(RecentFiles + 1, RecentFiles + 6), list);
  EXPECT_TRUE(captions.empty());

  // A file that is there opens, goes to the top, and the data tab is not laid out.
  boxes.answer(MsgAnswer::No);
  OpenRecentFile(4);
  // The boxes were not cleared after the previous step, so 3 means the two earlier boxes plus this
  // open's save question.
  EXPECT_EQ(boxes.boxes.size(), 3u);
  EXPECT_EQ(FilePath, present);
  EXPECT_EQ(PointCount, 7);
  EXPECT_EQ(RecentFiles[1], present);
  // The file appears twice: it was put in slot 1, and its old entry now sits in slot 5.
  EXPECT_EQ(RecentFiles[5], present) << "only item 1 is compared: the entry also stays where it was";
  EXPECT_EQ(captions, std::vector<QString>{"Tellumo [" + present + "]"});
  EXPECT_EQ(Frame14.Caption, "");
}

// A file of 51 points, the most a sounding holds, opens whole on every
// road: the grid shows each point in its row and no box speaks of points
// left out of it; a Compute keeps the 51st.
TEST_F(MenuCommandsTest, AFileOf51PointsOpensWholeInTheGridOnEveryRoad) {
  const QString full = WriteSounding("full.TM3", 51, false);
  // std::function is used so the recent-item road, which needs an argument, can be written as a
  // lambda.
  const struct {
    const char* name;
    std::function<void()> open;
    bool dialog;
  } roads[] = {
      {"Read", &NFile_Click, true},
      {"open key", &Read_TM3, true},
      {"start-up form", &splash::Command4_Click, true},
      {"recent item", [] { OpenRecentFile(1); }, false},
      {"last file", &splash::Command3_Click, false},
  };
  for (const auto& r : roads) {
    SCOPED_TRACE(r.name);
    boxes.boxes.clear();
    // Reset on each road because the recent-item and last-file roads read slot 1 instead of asking
    // through a dialog.
    RecentFiles[1] = full;
    // Only the first three roads ask for a file, so only they get a queued choice.
    if (r.dialog) dialogs.choose(full);
    r.open();
    EXPECT_EQ(PointCount, 51);
    EXPECT_TRUE(boxes.boxes.empty());
    // Row 51 shows exactly the text of field row 51, so the last point was not dropped from the
    // grid.
    EXPECT_EQ(BuildGrid().TextMatrix(51, kGridSpacing1), FieldData[51][kSpacing1].str());
    EXPECT_EQ(BuildGrid().TextMatrix(51, kGridRho), FieldData[51][kRhoApparent].str());
    const double last = FieldData[51][kSpacing1].value();
    ComputeFieldData();
    EXPECT_EQ(PointCount, 51);
    // A relative tolerance of 1e-6 on a last spacing of about 10^4.08 ≈ 12023 allows roughly 0.012
    // of drift through Compute.
    EXPECT_NEAR(FieldData[51][kSpacing1].value(), last, last * 1e-6);
  }
}

TEST_F(MenuCommandsTest, ReadOfAnUnreadableFileChangesNothing) {
  TypeSounding();
  ComputeFieldData();
  // The state of a typed, never-saved sounding; StartingUp is set so that a reset by the command
  // would show.
  FileTitle = "NEW";
  FilePath.clear();
  StartingUp = kTrue;
  const Seen typed = Look();
  QFile bad(folder + "bad.TM3");
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("not a sounding\r\n");
  bad.close();
  dialogs.choose(folder + "bad.TM3");
  // The queued OK below answers the read error that follows.
  boxes.answer(MsgAnswer::No);  // the typed sounding may go
  boxes.answer(MsgAnswer::OK);

  NFile_Click();

  // Two boxes: the question about the typed sounding, then the read error.
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_TRUE(boxes.boxes[1].text.startsWith("Reading File Error..."));
  EXPECT_EQ(Look(), typed);
  EXPECT_EQ(StartingUp, kTrue);
  // A file that could not be read is not added to the recent list.
  EXPECT_TRUE(RecentFiles[1].isEmpty());
  EXPECT_TRUE(captions.empty());
  EXPECT_EQ(Frame14.Caption, "") << "nothing was opened: the data tab keeps its layout";
}

// --- New sounding and saving --------------------------------------------------

TEST_F(MenuCommandsTest, NewSoundingEndsOnTheDataTab) {
  // Opening a file with a model shows tab 0, so the recorded tabs are cleared before the command
  // runs.
  ASSERT_TRUE(OpenSoundingFileAt(WriteSounding("old.TM3", 6, true)));
  tabs.clear();

  NewFile_Click();

  EXPECT_EQ(tabs, std::vector<int>{1});
  EXPECT_EQ(FileTitle, "NEW");
  EXPECT_EQ(PointCount, 0);
  EXPECT_FALSE(HasModel());
  // The grid was emptied along with the record.
  EXPECT_TRUE(BuildGrid().TextMatrix(1, kGridDeltaV).isEmpty());

  // Readings changed since the last save, and the user keeps them: no new
  // sounding, and the tab stays.
  TypeSounding();
  tabs.clear();
  // Cancel answers the question about readings changed since the last save.
  boxes.answer(MsgAnswer::Cancel);
  NewFile_Click();
  EXPECT_EQ(boxes.boxes.size(), 1u);
  EXPECT_TRUE(tabs.empty());
  // Row 2 still shows the 50 typed into kGridDeltaV.
  EXPECT_EQ(BuildGrid().TextMatrix(2, kGridDeltaV), "50");
}

// The save road (menu or toolbar) and whether the dialog is cancelled.
struct SaveCase {
  const char* name;
  bool toolbar;
  bool cancelled;
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class SaveCommand : public MenuCommandsTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveCommand, ComputesTheGridFirstAndFlagsOnlyAWrite) {
  const SaveCase& c = GetParam();
  TypeSounding();
  // Typing fills the grid without computing it, so the readings start out pending.
  ASSERT_TRUE(FieldDataPending());
  const QString target = folder + "typed.TM3";
  if (c.cancelled) dialogs.cancel();
  else dialogs.choose(target);

  bool written = false;
  // The toolbar button returns nothing, so a write is judged by whether the file exists; the menu
  // command returns its own result.
  if (c.toolbar) {
    SaveToolbarButton();
    written = QFile::exists(target);
  } else {
    written = NRecord_Click();
  }

  // The typed readings are computed whether or not the file is written.
  EXPECT_EQ(PointCount, 3);
  EXPECT_FALSE(FieldDataPending());
  EXPECT_EQ(written, !c.cancelled);
  EXPECT_EQ(QFile::exists(target), !c.cancelled);
  if (!c.cancelled) {
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file must hold exactly the bytes the V5 writer gives for the current record, so the save
    // wrote the computed three points.
    EXPECT_EQ(f.readAll(), SoundingFileV5Bytes());
  }
  // Only a toolbar save that actually wrote raises DataSavedFlag; the menu save leaves it kFalse
  // even after writing.
  EXPECT_EQ(DataSavedFlag, c.toolbar && !c.cancelled ? kTrue : kFalse);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveCommand,
                         ::testing::Values(SaveCase{"menu_written", false, false}, SaveCase{"menu_cancelled", false, true},
                                           SaveCase{"toolbar_written", true, false},
                                           SaveCase{"toolbar_cancelled", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Model commands -----------------------------------------------------------

class ModelCommandTest : public MenuCommandsTest {
 protected:
  // The engine hooks are replaced by a recorder for the whole test, so curve drawing can be
  // counted.
  void SetUp() override {
    MenuCommandsTest::SetUp();
    engine_ = std::make_unique<ScopedEngineHooks>(&drawn);
  }
  void TearDown() override {
    // Torn down in the reverse order of SetUp: the engine hooks are restored before the base
    // clears the window state.
    engine_.reset();
    MenuCommandsTest::TearDown();
  }
  // Opens a sounding of 20 points; the drawing of the opening is forgotten.
  void OpenSounding(bool withModel) {
    // ASSERT inside a void helper returns only from the helper. The counters and drawings are then
    // cleared so the test sees only what its own command does.
    ASSERT_TRUE(OpenSoundingFileAt(WriteSounding("model.TM3", 20, withModel)));
    drawn.clear();
    tabs.clear();
    modelShown = modelUnloaded = 0;
  }

  // Collects the calls the engine makes while drawing; count() tallies one kind of call.
  RecordingEngineHooks drawn;

 private:
  std::unique_ptr<ScopedEngineHooks> engine_;
};

TEST_F(ModelCommandTest, WithoutASoundingAsksForAFile) {
  // An empty title stands for "no sounding loaded".
  FileTitle.clear();
  boxes.answer(MsgAnswer::OK);
  NModele_Click();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "First select a file");
  EXPECT_EQ(boxes.boxes[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(boxes.boxes[0].buttons, MsgButtons::OK);
  // Nothing was drawn on the bilog frame and no tab changed: the command stopped at the box.
  EXPECT_TRUE(Bilog().Ops().empty());
  EXPECT_TRUE(tabs.empty());
  EXPECT_TRUE(drawn.events.empty());
}

TEST_F(ModelCommandTest, AModelIsDrawnThenTheDataTabSelected) {
  OpenSounding(true);
  NModele_Click();
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_GT(drawn.count(RecordingEngineHooks::Call::CurveSegment), 10);
  EXPECT_EQ(tabs, std::vector<int>{1});
  // Column 0 of the model grid shows the layer resistivities from the file: 100 and 20.
  EXPECT_EQ(vb::Val(Grid1.TextMatrix(1, 0)), 100.0);
  EXPECT_EQ(vb::Val(Grid1.TextMatrix(2, 0)), 20.0);
  EXPECT_EQ(ModeWord, "NORMAL");
  EXPECT_EQ(BilogPointer().get(), Pointer::Cross);
}

TEST_F(ModelCommandTest, NoAnswerLandsOnTheDataTab) {
  OpenSounding(false);
  // A first layer alone: the second layer has no resistivity, so no model.
  LayerModel[1][kLayerRho] = 100.0;
  LayerModel[1][kLayerThickness] = 5.0;
  boxes.answer(MsgAnswer::No);
  NModele_Click();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "Automatic model creation ?");
  EXPECT_EQ(boxes.boxes[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(boxes.boxes[0].icon, MsgIcon::Question);
  EXPECT_EQ(tabs, std::vector<int>{1});
  EXPECT_EQ(drawn.count(RecordingEngineHooks::Call::CurveSegment), 0);
  // The one-layer model is left as typed; the No answer did not build an automatic model.
  EXPECT_EQ(LayerModel[1][kLayerRho].value(), 100.0);
  EXPECT_EQ(LayerModel[2][kLayerRho].value(), 0.0);
  EXPECT_EQ(ModeWord, "NORMAL");
}

TEST_F(ModelCommandTest, YesFitsTheAutomaticModelInAFreshWindow) {
  OpenSounding(false);
  // Counters for the model window's create, destroy and show hooks, reset after the initial load
  // so only the command's calls count.
  int created = 0, destroyed = 0, shown = 0;
  ModelWindowLoader = LoadModelWindow;
  ModelWindowUi().create = [&] { ++created; };
  ModelWindowUi().destroy = [&] { ++destroyed; };
  ModelWindowUi().show = [&] { ++shown; };
  // The window is already loaded, as it is after any earlier showing.
  LoadModelWindow();
  created = 0;
  boxes.answer(MsgAnswer::Yes);

  NModele_Click();

  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_TRUE(tabs.empty()) << "Yes stays on the current tab";
  // One destroy and one create: Yes reloads the window even though it was already loaded.
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(created, 1);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(ModelWindowLoaded);
  // The load fitted the model: it drew the fitted curve and cleared the mode.
  EXPECT_EQ(ModeWord, "");
  EXPECT_GT(drawn.count(RecordingEngineHooks::Call::CurveSegment), 0);
  EXPECT_TRUE(HasModel());
  EXPECT_EQ(vb::Val(Grid1.TextMatrix(1, 0)), LayerModel[1][kLayerRho].value());
  // Misfit of the fitted model, returned through the out parameter.
  double fitted = 0.0;
  ComputeMisfit(fitted);

  // The same model unfitted lies further from the points.
  CreateAutomaticModel();
  UpdateLayerDepths();
  ModeWord.clear();
  ComputeModelCurve();
  double unfitted = 0.0;
  ComputeMisfit(unfitted);
  EXPECT_LT(fitted, unfitted);
}

TEST_F(ModelCommandTest, AnAutomaticModelThatCannotBeMadeShowsNoWindow) {
  OpenSounding(false);
  // One point is too few to build an automatic model from.
  PointCount = 1;
  int shown = 0;
  ModelWindowLoader = LoadModelWindow;
  ModelWindowUi().show = [&] { ++shown; };
  // Yes to the automatic model, then OK to the "impossible" box.
  boxes.answer(MsgAnswer::Yes);
  boxes.answer(MsgAnswer::OK);
  NModele_Click();
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[1].text, "Automatic model impossible...");
  EXPECT_EQ(shown, 0);
  EXPECT_FALSE(ModelWindowLoaded);
}

TEST_F(ModelCommandTest, StandardRedraw) {
  OpenSounding(true);
  // The standard redraw draws the curve and leaves the mode empty and the tab unchanged.
  N1Calcul_Click();
  EXPECT_GT(drawn.count(RecordingEngineHooks::Call::CurveSegment), 10);
  EXPECT_EQ(ModeWord, "");
  EXPECT_EQ(BilogPointer().get(), Pointer::Cross);
  EXPECT_TRUE(tabs.empty());
}

// --- Language -------------------------------------------------------------------

TEST_F(MenuCommandsTest, LanguageChoice) {
  const struct {
    const char* item;
    const char* code;
    // The flag that alone must be kTrue after the choice.
    int16_t* flag;
    // What NModele_Click says with no file loaded, which shows the language in effect.
    const char* message;
  } cases[] = {
      {"Français", "F", &IsFrench, "Vous devez d'abord sélectionner un fichier ou entrer des données terrains"},
      {"Español", "S", &IsSpanish, "Primero, seleccione un fichero"},
      {"English", "E", &IsEnglish, "First select a file"},
      // German exists for the printed report only.
      {"Deutsch", "A", &IsGerman, "First select a file"},
  };
  int destroyed = 0;
  // The window is loaded before each choice so that unloading it can be seen.
  ModelWindowLoader = LoadModelWindow;
  ModelWindowUi().destroy = [&] { ++destroyed; };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    // Every flag set beforehand: the choice clears the others.
    IsFrench = IsSpanish = IsEnglish = IsGerman = kTrue;
    LoadModelWindow();
    destroyed = 0;

    Combo6_Click(QString::fromUtf8(c.item));

    EXPECT_FALSE(ModelWindowLoaded);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(LanguageCode, c.code);
    // Only the chosen flag stays kTrue; the other three were cleared.
    for (int16_t* f : {&IsFrench, &IsSpanish, &IsEnglish, &IsGerman}) EXPECT_EQ(*f, f == c.flag ? kTrue : kFalse);

    FileTitle.clear();
    boxes.boxes.clear();
    boxes.answer(MsgAnswer::OK);
    NModele_Click();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QString::fromUtf8(c.message));
  }

  // A typed text that is no item: every flag off, the code kept, English.
  Combo6_Click("francais");
  // "A" is still the code left by the last case, Deutsch.
  EXPECT_EQ(LanguageCode, "A");
  for (int16_t f : {IsFrench, IsSpanish, IsEnglish, IsGerman}) EXPECT_EQ(f, kFalse);
  // Choosing with the window not loaded changes nothing of it.
  EXPECT_FALSE(ModelWindowLoaded);
}

// Only French gets the French text; Spanish and German fall back to English.
TEST_F(MenuCommandsTest, AboutTextIsFrenchOnlyForFrench) {
  const QString englishStart =
      "This program is used for the interpretation of electrical soundings with Schlumberger, Wenner or dipole "
      "spread.  Formula and digital filters used here have been published by ";
  const struct {
    const char* name;
    int16_t* flag;
    bool french;
  } cases[] = {{"French", &IsFrench, true},
               {"Spanish", &IsSpanish, false},
               {"German", &IsGerman, false},
               {"English", &IsEnglish, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All flags are cleared first so that only the case's language is set.
    IsFrench = IsSpanish = IsEnglish = IsGerman = kFalse;
    *c.flag = kTrue;
    boxes.boxes.clear();
    boxes.answer(MsgAnswer::OK);
    NHelp_Click();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    const auto& b = boxes.boxes[0];
    EXPECT_EQ(b.icon, MsgIcon::Information);
    EXPECT_EQ(b.buttons, MsgButtons::OK);
    EXPECT_EQ(b.caption, ProgramTitle);
    // The whole text is one paragraph with no line breaks.
    EXPECT_FALSE(b.text.contains('\n') || b.text.contains('\r'));
    if (c.french) {
      EXPECT_TRUE(b.text.startsWith(QString::fromUtf8(
          "Ce programme sert à interpréter les sondages électriques réalisés avec les géométrie Schlumberger, Wenner "
          "ou dipôle. Le programme utilise les formules et filtres digitaux publiés par ")));
      EXPECT_TRUE(b.text.contains(QString::fromUtf8("1978 (page 98) pour le dispositif Schlumberger")));
      EXPECT_TRUE(b.text.contains(QString::fromUtf8("1972")));
      EXPECT_TRUE(b.text.contains(QString::fromUtf8("pour le dispositif dipôle. Huit résistivités")));
      EXPECT_TRUE(b.text.endsWith(QString::fromUtf8("de géoélectricité et les courbes standards.")));
    } else {
      EXPECT_TRUE(b.text.startsWith(englishStart));
      EXPECT_TRUE(b.text.contains("1978 geosounding textbook (page 98) for the Schlumberger spread"));
      EXPECT_TRUE(b.text.contains("1972 paper in a geophysical journal for the dipole spread. Eight apparent"));
      EXPECT_TRUE(b.text.endsWith("Results of this software have been tested with other geoelectrical software "
                                  "and published standard curves. "));
    }
  }
}

// --- Calculator and video ------------------------------------------------------

class ShellCommandTest : public MenuCommandsTest {
 protected:
  // The shell service is faked, and PATH is saved because the tests below replace it.
  void SetUp() override {
    MenuCommandsTest::SetUp();
    SetShellService(&shell);
    path_ = qgetenv("PATH");
  }
  void TearDown() override {
    // PATH, the program folder and the shell service are restored so later tests see the real
    // environment.
    qputenv("PATH", path_);
    SetProgramFolder({});
    SetShellService(nullptr);
    MenuCommandsTest::TearDown();
  }
  // Writes a one-line script and sets only the owner's read, write and execute permissions; the
  // execute bit is what makes it count.
  static void Executable(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }

  FakeShellService shell;
  QTemporaryDir bin;

 private:
  QByteArray path_;
};

// Three candidates: xcalc in the first PATH folder, galculator in the second, and kcalc without an
// execute bit.
TEST_F(ShellCommandTest, CalculatorIsTheFirstFoundOnThePath) {
  QTemporaryDir empty;
  const QString other = bin.path() + "/other";
  ASSERT_TRUE(QDir().mkpath(other));
  Executable(bin.path() + "/xcalc");
  Executable(other + "/galculator");
  // Not executable: not a calculator.
  QFile plain(bin.path() + "/kcalc");
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();

  // Folders are joined with ':' in their order on the path.
  qputenv("PATH", (bin.path() + ":" + other).toLocal8Bit());
  NCalculator_Click();
  ASSERT_EQ(shell.calls.size(), 1u);
  EXPECT_EQ(shell.calls[0].verb, "open");
  EXPECT_EQ(shell.calls[0].file, other + "/galculator") << "the list's order decides, not the path's";
  EXPECT_EQ(shell.calls[0].params, "");
  EXPECT_EQ(shell.calls[0].dir, "");
  // Show code 1, as the shell call receives it.
  EXPECT_EQ(shell.calls[0].show, 1);
  EXPECT_EQ(BilogPointer().get(), Pointer::Cross);

  // No calculator: nothing starts and nothing is said.
  qputenv("PATH", empty.path().toLocal8Bit());
  shell.calls.clear();
  NCalculator_Click();
  EXPECT_TRUE(shell.calls.empty());
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(BilogPointer().get(), Pointer::Cross);
}

TEST_F(ShellCommandTest, VideoManualOfTheProgramFolder) {
  // The program folder has no Manual folder yet, so there is no video.
  SetProgramFolder(bin.path());
  video_Click();
  EXPECT_TRUE(shell.calls.empty()) << "no video: silent";
  EXPECT_TRUE(boxes.boxes.empty());

  // The video only needs to exist at Manual/Tellumo.WEBM under the program folder; its contents
  // are never read.
  ASSERT_TRUE(QDir(bin.path()).mkpath("Manual"));
  QFile video(bin.path() + "/Manual/Tellumo.WEBM");
  ASSERT_TRUE(video.open(QIODevice::WriteOnly));
  video.close();
  video_Click();
  ASSERT_EQ(shell.calls.size(), 1u);
  EXPECT_EQ(shell.calls[0].verb, "open");
  EXPECT_EQ(shell.calls[0].file, bin.path() + "/Manual/Tellumo.WEBM");
  EXPECT_EQ(shell.calls[0].params, "");
  EXPECT_EQ(shell.calls[0].show, 1);
}

// --- Small controls -------------------------------------------------------------

TEST_F(MenuCommandsTest, KeyFilterOfTheLabelAngle) {
  const struct {
    int16_t key;
    bool kept;
  } cases[] = {{'-', true}, {'.', true}, {'0', true}, {'5', true}, {'9', true}, {8, true},
               {'+', false}, {',', false}, {'e', false}, {'E', false}, {' ', false}, {0, false}, {13, false}};
  // Beeps accumulate over the loop, so the expected count is the number of rejected keys so far.
  int rejected = 0;
  for (const auto& c : cases) {
    int16_t key = c.key;
    // A rejected key is replaced by 0 in place and a beep is counted; a kept key passes through
    // unchanged.
    Text17_KeyPress(key);
    EXPECT_EQ(key, c.kept ? c.key : 0) << c.key;
    if (!c.kept) ++rejected;
    EXPECT_EQ(boxes.beeps, rejected) << c.key;
  }

  // Letters compare without regard to case; Backspace only when allowed.
  EXPECT_EQ(FilterKeyAscii('b', "aBc", false), 'b');
  EXPECT_EQ(FilterKeyAscii('B', "abc", false), 'B');
  EXPECT_EQ(FilterKeyAscii(8, "abc", false), 0);
}

TEST_F(MenuCommandsTest, HintsFollowTheLanguage) {
  const struct {
    int16_t* flag;
    const char* picture4;
    const char* picture5;
  } cases[] = {
      {&IsFrench, "Nouveau SE ou corrections", "Entrer un nouveau fichier"},
      {&IsSpanish, "Nuevo sondeo o correcciónes", "Entre nuevo fichero"},
      {&IsGerman, "New sounding or corrections", "Enter new File"},
  };
  for (const auto& c : cases) {
    IsFrench = IsSpanish = IsGerman = kFalse;
    *c.flag = kTrue;
    statusShown = 0;
    Picture4_MouseMove();
    EXPECT_EQ(Text1, QString::fromUtf8(c.picture4));
    Picture5_MouseMove();
    EXPECT_EQ(Text1, QString::fromUtf8(c.picture5));
    // Two moves, two status updates: each hint fires the status hook once.
    EXPECT_EQ(statusShown, 2);
  }
}

TEST_F(MenuCommandsTest, ColourBoxesOpenOnTheirColourAndCancelKeepsIt) {
  const struct {
    const char* name;
    TextBoxState* box;
    void (*handler)();
  } cases[] = {{"Text15", &Text15, &Text15_Click}, {"Text9", &Text9, &Text9_Change}};
  // The starting colour is checked before the loop overwrites it.
  EXPECT_EQ(Text9.BackColor, 0x00C000) << "the topography line starts green";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.box->BackColor = 0x123456;
    // An earlier use of the dialog left another colour in it.
    CmDialog1().Color = 0x00FF00;
    // Set beforehand so the check after the cancelled dialog shows the handler cleared it.
    CmDialog1().CancelError = true;
    dialogs.requests.clear();

    dialogs.chooseColor(0x0000FF);
    c.handler();
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].kind, DialogKind::Color);
    // The dialog opens on the box's own colour, not on the colour left in the dialog by the
    // earlier use.
    EXPECT_EQ(dialogs.requests[0].color, 0x123456);
    EXPECT_EQ(c.box->BackColor, 0x0000FF);

    dialogs.cancel();
    c.handler();
    ASSERT_EQ(dialogs.requests.size(), 2u);
    // The second request opens on the colour chosen the first time.
    EXPECT_EQ(dialogs.requests[1].color, 0x0000FF);
    EXPECT_EQ(c.box->BackColor, 0x0000FF);
    // After a cancelled dialog the handler leaves CancelError false.
    EXPECT_FALSE(CmDialog1().CancelError);
  }
  EXPECT_TRUE(boxes.boxes.empty());
}

// --- Services of the printing and profile pages ----------------------------------

TEST_F(MenuCommandsTest, PlotToTheClipboard) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  ASSERT_NE(clipboard, nullptr);
  // A known text, so the failed copy can be seen to leave the clipboard alone.
  clipboard->setText("before");

  // No picture of the plot: the failure message, the clipboard untouched.
  boxes.answer(MsgAnswer::OK);
  CopyPlotToClipboard();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "No Data copy to ClipBoard");
  EXPECT_EQ(clipboard->text(), "before");

  // A 4 by 3 picture with one odd pixel, so the comparison also checks pixel placement.
  QImage plot(4, 3, QImage::Format_RGB32);
  plot.fill(QColor(10, 20, 30));
  plot.setPixel(1, 2, qRgb(200, 100, 0));
  Ui().plotPicture = [&] { return plot; };
  boxes.answer(MsgAnswer::OK);
  CopyPlotToClipboard();
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[1].text, "Your screen is now recorded in the clipboard, paste in with Ctrl+V");
  EXPECT_EQ(boxes.boxes[1].icon, MsgIcon::Information);
  EXPECT_EQ(boxes.boxes[1].caption, ProgramTitle);
  EXPECT_EQ(clipboard->image().convertToFormat(QImage::Format_RGB32), plot);
  // Putting the image on the clipboard replaced the earlier text.
  EXPECT_TRUE(clipboard->text().isEmpty());

  // In every language the message names the key that pastes.
  struct Case {
    int16_t* flag;
    const char* text;
  };
  const Case cases[] = {
      {&IsFrench, "Votre écran est maintenant enregistré dans le presse-papiers, collez-le avec Ctrl+V"},
      {&IsSpanish, "Su pantalla está ahora grabada en el portapapeles, péguela con Ctrl+V"},
      {&IsEnglish, "Your screen is now recorded in the clipboard, paste in with Ctrl+V"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    IsFrench = IsSpanish = IsEnglish = kFalse;
    *c.flag = kTrue;
    boxes.boxes.clear();
    boxes.answer(MsgAnswer::OK);
    CopyPlotToClipboard();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QString::fromUtf8(c.text));
  }
}

// Worked case: 10 to 2000 gives a step of (2000 - 10) / 16 = 124.375. Bound k is min + (k - 1) ×
// step rounded down: 10, 134.375 → 134, 258.75 → 258, up to 1751.25 → 1751. The sixteenth bound is
// the maximum.
TEST_F(MenuCommandsTest, ColourScaleClassBounds) {
  const struct {
    const char* min;
    const char* max;
    std::vector<const char*> bounds;
  } cases[] = {
      {"10", "2000",
       {"10", "134", "258", "383", "507", "631", "756", "880", "1005", "1129", "1253", "1378", "1502", "1626", "1751",
        "2000"}},
      // Bounds are rounded down, below zero too; the top is the maximum itself.
      {"-0.5", "15.9",
       {"-1", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "15"}},
      {"", "abc", std::vector<const char*>(16, "0")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.min) + " to " + c.max);
    Text11.Text = c.min;
    Text12.Text = c.max;
    affiche_resistivity();
    // Class boxes are numbered 101 to 100 + kColourClasses.
    for (int k = 1; k <= kColourClasses; ++k) EXPECT_EQ(ColourBox(100 + k).Text, c.bounds[k - 1]) << k;
  }
}

}  // namespace
}  // namespace tellumo

namespace tellumo {
namespace {

// A model typed into the model window and never saved is the user's work:
// opening another file asks first, and Yes writes the table into the file.
TEST_F(MenuCommandsTest, ModelEditsAreSavedOrKeptBeforeAnotherFileOpens) {
  // Both files have 7 points; only the first carries a model, so the model window has layers to
  // edit.
  const QString first = WriteSounding("first.TM3", 7, true);
  const QString second = WriteSounding("second.TM3", 7, false);
  ModelWindowLoader = LoadModelWindow;
  ASSERT_TRUE(OpenSoundingFileAt(first));
  ShowModelWindow();
  ASSERT_TRUE(ModelWindowLoaded);
  EXPECT_EQ(SoundingModified, kFalse);

  // Resistivity of layer 1 typed over: 70.
  Grid1.setRow(1);
  Grid1.setCol(0);
  ModelEdited = 1;
  // Key codes for '7' and '0' typed over layer 1's resistivity cell.
  for (int16_t key : {55, 48}) Grid1_KeyDown(key, 0);
  EXPECT_EQ(SoundingModified, kTrue);

  // Cancel keeps the sounding and the table; nothing is opened.
  RecentFiles[2] = second;
  boxes.answer(MsgAnswer::Cancel);
  OpenRecentFile(2);
  EXPECT_EQ(FilePath, first);
  // Cancel left both the open file and the edited cell in place.
  EXPECT_EQ(Grid1.TextMatrix(1, 0), "70  ");

  // Yes: the file's question (no row follows an empty row: no count), then
  // the other file.
  boxes.answer(MsgAnswer::Yes);
  // Two Yes answers: the first to the save question before opening, the second to the question the
  // save itself asks.
  boxes.answer(MsgAnswer::Yes);
  OpenRecentFile(2);
  EXPECT_EQ(FilePath, second);
  // Reopening the first file proves Yes wrote 70 into it.
  ASSERT_TRUE(OpenSoundingFileAt(first));
  EXPECT_DOUBLE_EQ(LayerModel[1][kLayerRho].value(), 70.0);
}

}  // namespace
}  // namespace tellumo
