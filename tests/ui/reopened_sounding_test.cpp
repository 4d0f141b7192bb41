// A sounding saved and opened again, by every road that opens a file, comes
// back as it was saved: the half-array box and the values a Compute gives.
// And a new sounding is captioned as new on every road that starts one. What
// belongs to one sounding (the instrument that measured it, the marine-floor
// correction ticked for it) does not pass to the sounding opened or started
// after it.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <vector>

#include "mainwindow/data_tab.h"
#include "mainwindow/field_data.h"
#include "mainwindow/grid_editing.h"
#include "mainwindow/splash_form.h"
#include "mainwindow/program_state.h"
#include "mainwindow/sev_window.h"
#include "platform/page_document.h"
#include "printing/report.h"
#include "sounding/settings_file.h"
#include "sounding/sounding_file.h"
#include "sounding/sounding_record.h"
#include "support/fixtures.h"
#include "support/program_fixture.h"
#include "support/splash_driver.h"

// The shortcut dispatch of the GUI library, as the window system drives it:
// true when a shortcut took the key.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

namespace tellumo {
namespace {

using test::WhenSplashShows;

enum class Road { StartupOpen, StartupLastFile, MenuRead, Toolbar, RecentFile };

const char* RoadName(Road r) {
  switch (r) {
    case Road::StartupOpen: return "the start-up form's Open a Tellumo file";
    case Road::StartupLastFile: return "the start-up form's Load last";
    case Road::MenuRead: return "the menu's Read";
    case Road::Toolbar: return "the toolbar's Open File";
    case Road::RecentFile: return "a recent file";
  }
  return "";
}

constexpr Road kRoads[] = {Road::StartupOpen, Road::StartupLastFile, Road::MenuRead, Road::Toolbar, Road::RecentFile};

struct Row {
  const char *second, *first, *dv, *i;
  const char* rho = "";  // a resistivity typed on a row without readings
};

struct Sounding {
  const char* name;
  const char* arrayCode;  // "0" Schlumberger, "1" dipole, "2" Wenner
  int16_t half;           // the half-array factor it was computed and saved with
  const char* water;      // the marine-floor correction's water resistivity, or nullptr
  std::vector<Row> rows;
  std::vector<double> rho;  // what the computation gave and the file holds
};

const Sounding kSoundings[] = {
    {"Schlumberger half array", "0", 2, nullptr,
     {{"0.5", "1.5", "100", "10"}, {"0.5", "3", "50", "10"}, {"1", "10", "20", "10"}},
     {126, 275, 622}},
    {"Schlumberger full array", "0", 1, nullptr,
     {{"0.5", "1.5", "100", "10"}, {"0.5", "3", "50", "10"}, {"1", "10", "20", "10"}},
     {62.8, 137, 312}},
    // Above 1.1 times K·ΔV/I (2.15 against 1.77), but a full array.
    {"Schlumberger full array with the marine correction", "0", 1, "10",
     {{"0.25", "1", "3", "10"}, {"0.25", "1.5", "3", "10"}, {"0.25", "2", "1", "10"}},
     {2.15, 7.01, 3.29}},
    {"Wenner half array", "2", 2, nullptr,
     {{"", "1.5", "99", "10"}, {"", "3", "40", "10"}, {"", "10", "10", "10"}},
     {187, 151, 126}},
    {"Wenner full array", "2", 1, nullptr,
     {{"", "1.5", "99", "10"}, {"", "3", "40", "10"}, {"", "10", "10", "10"}},
     {93.3, 75.4, 62.8}},
    {"dipole", "1", 1, nullptr, {{"40", "10", "10", "10"}, {"80", "20", "5", "10"}}, {251, 252}},
    // A first row with a resistivity typed and no readings: the rows with
    // readings tell the half array.
    {"Schlumberger half array, a resistivity typed first", "0", 2, nullptr,
     {{"0.5", "1.5", "", "", "200"}, {"0.5", "3", "50", "10"}, {"1", "10", "20", "10"}},
     {200, 275, 622}},
    {"Schlumberger full array, a resistivity typed first", "0", 1, nullptr,
     {{"0.5", "1.5", "", "", "200"}, {"0.5", "3", "50", "10"}, {"1", "10", "20", "10"}},
     {200, 137, 312}},
    {"Wenner half array, a resistivity typed first", "2", 2, nullptr,
     {{"", "1.5", "", "", "90"}, {"", "3", "40", "10"}, {"", "10", "10", "10"}},
     {90, 151, 126}},
};

class ReopenedSounding : public test::ProgramTest {
 protected:
  // The sounding typed, computed and written by the program's own
  // computation and writer; every value of the program then goes back to
  // its start.
  QString Save(const Sounding& s) {
    Option1 = s.arrayCode[0] == '0' ? kTrue : kFalse;
    Option2 = s.arrayCode[0] == '1' ? kTrue : kFalse;
    Option3 = s.arrayCode[0] == '2' ? kTrue : kFalse;
    HalfArrayFactor = s.half;
    if (s.water) {
      Marine_floor.Value = 1;
      Reau.Text = QString::fromLatin1(s.water);
    }
    LayOutDataGrid();
    for (size_t r = 0; r < s.rows.size(); ++r) {
      const Row& row = s.rows[r];
      const int gr = static_cast<int>(r) + 1;
      BuildGrid().setTextMatrix(gr, kGridSpacing2, QString::fromLatin1(row.second));
      BuildGrid().setTextMatrix(gr, kGridSpacing1, QString::fromLatin1(row.first));
      BuildGrid().setTextMatrix(gr, kGridDeltaV, QString::fromLatin1(row.dv));
      BuildGrid().setTextMatrix(gr, kGridCurrent, QString::fromLatin1(row.i));
      BuildGrid().setTextMatrix(gr, kGridRho, QString::fromLatin1(row.rho));
    }
    ComputeFieldData();
    EXPECT_EQ(PointCount, static_cast<int16_t>(s.rows.size()));
    for (size_t r = 0; r < s.rho.size(); ++r)
      EXPECT_DOUBLE_EQ(FieldData[r + 1][kRhoApparent].value(), s.rho[r]) << "saved row " << r + 1;
    const QString path = QDir(work.path()).filePath(QStringLiteral("reopened.TM3"));
    WriteSoundingFileV5(path);
    test::ResetAllState();
    return path;
  }

  // The settings of the last run: one key of [Tellumo], and the last file.
  static void WriteSettings(const QString& key, const QString& lastFile) {
    QFile ini(SettingsFilePath());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(("[Tellumo]\r\n" + key + "\r\n[File]\r\nFile 1=" + lastFile + "\r\n").toLocal8Bit());
  }

  // A new run of the program with the sounding's array kept in the settings,
  // the file opened by the road.
  SEV& StartAndOpen(Road road, const QString& path, const char* arrayCode) {
    WriteSettings("Niveau=" + QString::fromLatin1(arrayCode), path);
    SEV& w = Start();
    const char* button = road == Road::StartupLastFile ? "Command3"
                         : road == Road::StartupOpen   ? "Command4"
                                                       : "Command2";
    if (road == Road::StartupOpen) dialogs.choose(path);
    WhenSplashShows([](frmSplash&) {}, button);
    EXPECT_TRUE(program->Form_Load());
    switch (road) {
      case Road::MenuRead:
        dialogs.choose(path);
        w.MenuItem(QStringLiteral("NFile"))->trigger();
        break;
      case Road::Toolbar:
        dialogs.choose(path);
        w.ToolbarButton(QStringLiteral("open"))->trigger();
        break;
      case Road::RecentFile: w.MenuItem(QStringLiteral("F1_F"))->trigger(); break;
      default: break;
    }
    QCoreApplication::processEvents();
    return w;
  }

  QTemporaryDir work;
};

TEST_F(ReopenedSounding, KeepsItsHalfArrayOnEveryOpeningRoad) {
  for (const Sounding& s : kSoundings) {
    for (Road road : kRoads) {
      SCOPED_TRACE(std::string(s.name) + ", opened by " + RoadName(road));
      const QString path = Save(s);
      SEV& w = StartAndOpen(road, path, s.arrayCode);
      ASSERT_EQ(FilePath, path);
      EXPECT_EQ(HalfArrayFactor, s.half);
      // The box shows the factor, and is offered where the array has one.
      EXPECT_EQ(w.Check10->isChecked(), s.half == 2);
      EXPECT_EQ(w.Check10->isEnabled(), s.arrayCode[0] != '1');
      // The marine-floor box is not in the file: the user ticks it again.
      if (s.water) {
        w.Reau->setText(QString::fromLatin1(s.water));
        w.Marine_floor->click();
      }
      w.setTab(1);
      w.Computation->click();
      ASSERT_EQ(PointCount, static_cast<int16_t>(s.rho.size()));
      for (size_t r = 0; r < s.rho.size(); ++r)
        EXPECT_DOUBLE_EQ(FieldData[r + 1][kRhoApparent].value(), s.rho[r]) << "row " << r + 1;
      EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().text.toStdString();
      program.reset();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QFile::remove(SettingsFilePath());
      test::ResetAllState();
    }
  }
}

// Every road to a new sounding, from every kind of sounding before it,
// captions the window " [NEW]", also once the user left the data tab and
// came back to it; the first save or opening names the file again.
TEST_F(ReopenedSounding, ANewSoundingIsCaptionedNewOnEveryRoad) {
  const QString path = QDir(work.path()).filePath(QStringLiteral("r1.TM3"));
  ASSERT_TRUE(QFile::copy(test::FixturePath("open_base.TM3"), path));
  const QString csv = QDir(work.path()).filePath(QStringLiteral("line.csv"));
  ASSERT_TRUE(QFile::copy(test::FixturePath("import_oyo_three_rows.csv"), csv));
  const QString newCaption = QStringLiteral("Tellumo 6.4 [NEW]");

  SEV& w = Start();
  WhenSplashShows([](frmSplash&) {}, "Command2");
  ASSERT_TRUE(program->Form_Load());
  EXPECT_EQ(w.windowTitle(), newCaption) << "the start-up form's new sounding";
  auto leaveAndComeBack = [&w] {
    w.setTab(0);
    w.setTab(3);
    w.setTab(1);
  };
  leaveAndComeBack();
  EXPECT_EQ(w.windowTitle(), newCaption);

  auto open = [&] {
    dialogs.choose(path);
    w.MenuItem(QStringLiteral("NFile"))->trigger();
    ASSERT_EQ(w.windowTitle(), "Tellumo 6.4 [" + path + "]");
  };
  const struct {
    const char* name;
    std::function<void()> before;  // what was done to the sounding before New
    bool asks;                     // the unsaved question comes first (answered No)
    std::function<void()> road;
  } cases[] = {
      {"a file opened, then the menu's New", open, false,
       [&w] { w.MenuItem(QStringLiteral("NewFile"))->trigger(); }},
      {"a file opened and saved, then the data tab's New ES",
       [&] {
         open();
         boxes.answer(MsgAnswer::Yes);  // "Recording File ..."
         w.MenuItem(QStringLiteral("NRecord"))->trigger();
       },
       false, [&w] { w.Command1->click(); }},
      {"a file opened and a reading typed, then the toolbar's New SEV",
       [&] {
         open();
         w.setTab(1);
         BuildGrid().setRow(2);
         BuildGrid().setCol(kGridDeltaV);
         int16_t key = '7';
         BuildGrid_KeyDown(key, 0);
         ASSERT_EQ(SoundingModified, kTrue);
       },
       true, [&w] { w.ToolbarButton(QStringLiteral("bilog"))->trigger(); }},
      {"a file converted, then the start-up form's new sounding",
       [&] {
         dialogs.choose(csv);
         boxes.expectAny();
         w.MenuItem(QStringLiteral("OYO"))->trigger();
         ASSERT_TRUE(FilePath.endsWith("line.TM3")) << FilePath.toStdString();
         boxes.strict = true;
         boxes.boxes.clear();
       },
       false,
       [this] {
         frmSplash splash(&program->window());
         WhenSplashShows([](frmSplash&) {}, "Command2");
         splash.exec();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.before();
    boxes.boxes.clear();
    if (c.asks) boxes.answer(MsgAnswer::No);
    c.road();
    ASSERT_EQ(boxes.boxes.size(), c.asks ? 1u : 0u);
    EXPECT_EQ(FileTitle, "NEW");
    EXPECT_EQ(w.windowTitle(), newCaption);
    leaveAndComeBack();
    EXPECT_EQ(w.windowTitle(), newCaption) << "after leaving the data tab and coming back";
  }
}

// New's and Open's questions name what is unsaved, as the exit's does, in
// the user's language.
TEST_F(ReopenedSounding, NewAndOpenNameWhatIsUnsaved) {
  const QString path = QDir(work.path()).filePath(QStringLiteral("r1.TM3"));
  ASSERT_TRUE(QFile::copy(test::FixturePath("open_base.TM3"), path));
  const struct {
    const char* language;
    const char* line;
  } languages[] = {{"E", "Unsaved: readings, texts."},
                   {"F", "Non enregistré : données, textes."},
                   {"S", "Sin guardar: datos, textos."}};
  for (const auto& l : languages) {
    for (bool opening : {false, true}) {
      SCOPED_TRACE(std::string(l.language) + (opening ? " Open" : " New"));
      WriteSettings("Langue=" + QString::fromLatin1(l.language), path);
      SEV& w = Start();
      WhenSplashShows([](frmSplash&) {}, "Command3");
      ASSERT_TRUE(program->Form_Load());
      // A reading typed and a comment changed.
      w.setTab(1);
      BuildGrid().setRow(2);
      BuildGrid().setCol(kGridDeltaV);
      int16_t key = '7';
      BuildGrid_KeyDown(key, 0);
      w.Text18->setFocus();
      w.Text18->insert(QStringLiteral("x"));
      boxes.answer(MsgAnswer::Cancel);
      if (opening) {
        dialogs.choose(path);
        w.MenuItem(QStringLiteral("NFile"))->trigger();
      } else {
        w.MenuItem(QStringLiteral("NewFile"))->trigger();
      }
      ASSERT_EQ(boxes.boxes.size(), 1u);
      const QStringList lines = boxes.boxes[0].text.split(LineBreak);
      ASSERT_EQ(lines.size(), 3) << boxes.boxes[0].text.toStdString();
      EXPECT_EQ(lines[1], QString::fromUtf8(l.line));
      program.reset();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      test::ResetAllState();
      boxes.boxes.clear();
    }
  }
}

// --- What passes from one sounding to the next ------------------------------

// The roads that start a new sounding once the program runs.
enum class NewRoad { Menu, Toolbar, DataTab, CtrlN, AboutForm };

const char* NewRoadName(NewRoad r) {
  switch (r) {
    case NewRoad::Menu: return "File > New File";
    case NewRoad::Toolbar: return "the toolbar's New SEV";
    case NewRoad::DataTab: return "the data tab's New ES";
    case NewRoad::CtrlN: return "Ctrl+N";
    case NewRoad::AboutForm: return "the start-up form shown from About";
  }
  return "";
}

void StartANewSounding(SEV& w, NewRoad road) {
  switch (road) {
    case NewRoad::Menu: w.MenuItem(QStringLiteral("NewFile"))->trigger(); break;
    case NewRoad::Toolbar: w.ToolbarButton(QStringLiteral("bilog"))->trigger(); break;
    case NewRoad::DataTab:
      w.setTab(1);
      w.Command1->click();
      break;
    case NewRoad::CtrlN:
      // The key as the user presses it, in the main window.
      w.activateWindow();
      QCoreApplication::processEvents();
      EXPECT_TRUE(qt_sendShortcutOverrideEvent(&w, 0, Qt::Key_N, Qt::ControlModifier, QString(), false, 1));
      break;
    case NewRoad::AboutForm:
      WhenSplashShows([](frmSplash&) {}, "Command2");
      w.MenuItem(QStringLiteral("TM"))->trigger();
      break;
  }
  QCoreApplication::processEvents();
}

// The roads that open a file over a sounding already shown.
enum class OpenRoad { MenuRead, Toolbar, RecentFile, AboutForm };

const char* OpenRoadName(OpenRoad r) {
  switch (r) {
    case OpenRoad::MenuRead: return "the menu's Read";
    case OpenRoad::Toolbar: return "the toolbar's Open File";
    case OpenRoad::RecentFile: return "a recent file";
    case OpenRoad::AboutForm: return "the start-up form shown from About";
  }
  return "";
}

bool ReportHasText(const QString& text) {
  const PageDocument& doc = ReportPreview();
  for (int p = 1; p <= doc.PageCount(); ++p)
    for (const PageOp& op : doc.Page(p).ops)
      if (op.kind == PageOp::Kind::Text && op.text.trimmed() == text) return true;
  return false;
}

QString MarineMessage(const char* water) {
  return QStringLiteral("Marine floor survey: the correction box was ticked for the sounding before, with a water "
                        "resistivity of ") +
         QString::fromLatin1(water) +
         QStringLiteral(" ohm.m. It is now unticked: nothing is corrected in this sounding. Tick it again if this "
                        "sounding too was made on a marine floor.");
}

class NextSounding : public ReopenedSounding {
 protected:
  // A sounding file with readings, saved with this instrument's name.
  QString FileOf(const char* instrument) {
    const QString path = QDir(work.path()).filePath(QString::fromLatin1(instrument) + QStringLiteral(".TM3"));
    QByteArray bytes = test::Fixture("open_base.TM3");
    bytes.replace("\"base instrument\"", QByteArray("\"") + instrument + "\"");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  // The program started on a new sounding, as the start-up form's first
  // choice leaves it.
  SEV& StartNew() {
    SEV& w = Start();
    WhenSplashShows([](frmSplash&) {}, "Command2");
    EXPECT_TRUE(program->Form_Load());
    return w;
  }
  void Open(SEV& w, const QString& path) {
    dialogs.choose(path);
    w.MenuItem(QStringLiteral("NFile"))->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(FilePath, path);
  }
  // The marine-floor box ticked by the user with this water resistivity.
  static void TickMarine(SEV& w, const char* water) {
    w.setTab(1);
    w.Reau->setText(QString::fromLatin1(water));
    w.Marine_floor->click();
    ASSERT_TRUE(w.Marine_floor->isChecked());
  }
  void Stop() {
    program.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QFile::remove(SettingsFilePath());
    test::ResetAllState();
    boxes.boxes.clear();
  }
};

// New starts a sounding without the instrument name of the file before, on
// every road: typed in mV and mA, it is printed so, and saved without that
// name (PASI switched the report to µV and µA).
TEST_F(NextSounding, NewStartsWithoutTheInstrumentOfTheFileBefore) {
  for (const char* instrument : {"PASI", "Syscal", "GENERIC"}) {
    for (NewRoad road : {NewRoad::Menu, NewRoad::Toolbar, NewRoad::DataTab, NewRoad::CtrlN, NewRoad::AboutForm}) {
      SCOPED_TRACE(std::string(instrument) + ", then " + NewRoadName(road));
      const QString path = FileOf(instrument);
      SEV& w = StartNew();
      Open(w, path);
      ASSERT_EQ(InstrumentName, QString::fromLatin1(instrument));
      StartANewSounding(w, road);
      ASSERT_EQ(FileTitle, "NEW");
      EXPECT_TRUE(InstrumentName.isEmpty());
      EXPECT_TRUE(boxes.boxes.empty());

      w.setTab(1);
      const char* rows[][4] = {{"0.5", "1.5", "254.4", "100"}, {"0.5", "3", "50", "10"}};
      for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 4; ++c) BuildGrid().setTextMatrix(r, c, QString::fromLatin1(rows[r - 1][c - 1]));
      for (int c = 1; c <= 6; ++c) BuildGrid().setTextMatrix(3, c, QString());
      w.Computation->click();
      ASSERT_EQ(PointCount, 2);
      w.setTab(2);
      EXPECT_TRUE(ReportHasText(QStringLiteral("[mV]")));
      EXPECT_TRUE(ReportHasText(QStringLiteral("[mA]")));
      EXPECT_FALSE(ReportHasText(QString::fromUtf8("[µV]")));

      const QString saved = QDir(work.path()).filePath(QStringLiteral("typed.TM3"));
      QFile::remove(saved);
      dialogs.choose(saved);
      w.MenuItem(QStringLiteral("NRecord"))->trigger();
      QFile f(saved);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      const QList<QByteArray> lines = f.readAll().split('\n');
      ASSERT_GT(lines.size(), 24);
      EXPECT_EQ(lines[24].trimmed(), "\"\"") << "the instrument line after 2 points and 20 layers and the comment";
      EXPECT_TRUE(boxes.boxes.empty());
      Stop();
    }
  }
}

// The marine-floor correction belongs to the sounding it was ticked for:
// opening a land file after a marine sounding, by any road, unticks the box
// and names the water resistivity it held, and the land file computes to
// its own resistivities; so does a sounding started with New.
TEST_F(NextSounding, TheMarineCorrectionStaysWithTheSoundingItWasTickedFor) {
  const Sounding& land = kSoundings[1];  // Schlumberger full array
  ASSERT_EQ(land.water, nullptr);
  const QString landPath = Save(land);
  const QString marinePath = FileOf("marine");

  for (OpenRoad road : {OpenRoad::MenuRead, OpenRoad::Toolbar, OpenRoad::RecentFile, OpenRoad::AboutForm}) {
    SCOPED_TRACE(OpenRoadName(road));
    SEV& w = StartNew();
    Open(w, marinePath);
    TickMarine(w, "1000");
    w.Computation->click();
    ASSERT_TRUE(boxes.boxes.empty());
    boxes.answer(MsgAnswer::No);  // the corrected readings are not to be saved
    boxes.answer(MsgAnswer::OK);
    switch (road) {
      case OpenRoad::MenuRead:
        dialogs.choose(landPath);
        w.MenuItem(QStringLiteral("NFile"))->trigger();
        break;
      case OpenRoad::Toolbar:
        dialogs.choose(landPath);
        w.ToolbarButton(QStringLiteral("open"))->trigger();
        break;
      case OpenRoad::RecentFile:
        RecentFiles[2] = landPath;
        w.MenuItem(QStringLiteral("F2_F"))->trigger();
        break;
      case OpenRoad::AboutForm:
        dialogs.choose(landPath);
        WhenSplashShows([](frmSplash&) {}, "Command4");
        w.MenuItem(QStringLiteral("TM"))->trigger();
        break;
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(FilePath, landPath);
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[1].text, MarineMessage("1000"));
    EXPECT_FALSE(w.Marine_floor->isChecked());
    EXPECT_EQ(w.Reau->text(), "1000") << "kept for the next marine sounding";
    w.setTab(1);
    w.Computation->click();
    ASSERT_EQ(PointCount, static_cast<int16_t>(land.rho.size()));
    for (size_t r = 0; r < land.rho.size(); ++r)
      EXPECT_DOUBLE_EQ(FieldData[r + 1][kRhoApparent].value(), land.rho[r]) << "row " << r + 1;
    EXPECT_EQ(SoundingModified, kFalse) << "the land file computes to what it holds";
    // A land file opened after a land file says nothing.
    boxes.boxes.clear();
    Open(w, landPath);
    EXPECT_TRUE(boxes.boxes.empty());
    Stop();
  }

  for (NewRoad road : {NewRoad::Menu, NewRoad::Toolbar, NewRoad::DataTab, NewRoad::CtrlN, NewRoad::AboutForm}) {
    SCOPED_TRACE(NewRoadName(road));
    SEV& w = StartNew();
    Open(w, marinePath);
    TickMarine(w, "500,5");
    boxes.answer(MsgAnswer::No);  // the corrected readings are not to be saved
    boxes.answer(MsgAnswer::OK);
    StartANewSounding(w, road);
    ASSERT_EQ(FileTitle, "NEW");
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[1].text, MarineMessage("500,5"));
    EXPECT_FALSE(w.Marine_floor->isChecked());
    // Typed and computed: no correction.
    w.setTab(1);
    const char* row[] = {"0.5", "1.5", "100", "10"};
    for (int c = 1; c <= 4; ++c) BuildGrid().setTextMatrix(1, c, QString::fromLatin1(row[c - 1]));
    for (int c = 1; c <= 6; ++c) BuildGrid().setTextMatrix(2, c, QString());
    w.Computation->click();
    ASSERT_EQ(PointCount, 1);
    EXPECT_DOUBLE_EQ(FieldData[1][kRhoApparent].value(), 62.8);
    // Nothing to untick: the next New says nothing.
    boxes.boxes.clear();
    boxes.answer(MsgAnswer::No);
    StartANewSounding(w, road);
    EXPECT_EQ(boxes.boxes.size(), 1u) << "the unsaved question alone";
    Stop();
  }
}

}  // namespace
}  // namespace tellumo
