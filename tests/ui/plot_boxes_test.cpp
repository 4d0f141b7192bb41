// The plot tab's boxes describe what the plot shows: the shift label follows
// the points drawn and the legend names the soundings whose model curves are
// drawn, on every road that changes them. And the superposition store's one
// limit of 20: no model it cannot take is lost without the user hearing of
// it, whether superposition is on or off.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "mainwindow/main_controls_state.h"
#include "mainwindow/menu_commands.h"
#include "mainwindow/sev_window.h"
#include "modelling/model_window.h"
#include "modelling/superposition.h"
#include "modelling/superposition_store.h"
#include "platform/text_file.h"
#include "sounding/sounding_record.h"
#include "support/fixtures.h"
#include "support/program_fixture.h"
#include "support/splash_driver.h"

namespace tellumo {
namespace {

using test::WhenSplashShows;

constexpr const char* kShifted = "shifted_junction_with_model.TM3";  // a junction, and a model
constexpr const char* kPlain = "open_v5_three_points.TM3";          // no junction, a model

model* ModelForm(SEV& w) {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return w.findChild<model*>();
}

class PlotBoxes : public test::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_TRUE(work.isValid());
  }

  QString Copy(const char* fixture, const QString& name) {
    const QString path = QDir(work.path()).filePath(name);
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(test::FixturePath(QString::fromLatin1(fixture)), path));
    return path;
  }

  // The program started on a new sounding.
  SEV& StartNew() {
    SEV& w = Start();
    WhenSplashShows([](frmSplash&) {}, "Command2");
    EXPECT_TRUE(program->Form_Load());
    QCoreApplication::processEvents();
    return w;
  }

  void Open(SEV& w, const QString& path) {
    dialogs.choose(path);
    w.MenuItem(QStringLiteral("NFile"))->trigger();
    QCoreApplication::processEvents();
  }

  // The two boxes as the plot tab shows them, and as their state holds them.
  static void ExpectBoxes(SEV& w, const char* shift, const char* legend) {
    EXPECT_EQ(w.Text3->text(), QString::fromUtf8(shift));
    EXPECT_EQ(w.Text2->text(), QString::fromUtf8(legend));
    EXPECT_EQ(Text3.Text, QString::fromUtf8(shift));
    EXPECT_EQ(Text2.Text, QString::fromUtf8(legend));
  }

  QTemporaryDir work;
};

TEST_F(PlotBoxes, TheShiftLabelAndTheLegendFollowWhatThePlotShows) {
  SEV& w = StartNew();
  ExpectBoxes(w, "", "");
  const QString shifted = Copy(kShifted, QStringLiteral("first.TM3"));
  const QString plain = Copy(kPlain, QStringLiteral("second.TM3"));
  const QString gtr = Copy("import_geotrade_units.GTR", QStringLiteral("line7.GTR"));

  {
    SCOPED_TRACE("a shifted file opened: its points and its model's curve");
    Open(w, shifted);
    ExpectBoxes(w, "Shifted", "first");
  }
  {
    SCOPED_TRACE("a conversion: a sounding without junction or model");
    dialogs.choose(gtr);
    boxes.answer(MsgAnswer::Yes);  // "Recording File ..."
    w.MenuItem(QStringLiteral("Geotrade"))->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(FileTitle, QStringLiteral("line7.TM3"));
    ExpectBoxes(w, "", "");
  }
  {
    SCOPED_TRACE("the shifted file, then a file without junction");
    Open(w, shifted);
    ExpectBoxes(w, "Shifted", "first");
    Open(w, plain);
    ExpectBoxes(w, "", "second");
  }

  model* form = ModelForm(w);
  ASSERT_NE(form, nullptr);
  {
    SCOPED_TRACE("the first Compute with overlay on: the stored model and the current one");
    form->Check18->click();
    ASSERT_EQ(SuperposeSwitch, 1);
    form->Calcul_Button->click();
    ExpectBoxes(w, "", "first, second");
  }
  {
    SCOPED_TRACE("the same model computed again is the same curve");
    form->Calcul_Button->click();
    form->Calcul_Button->click();
    ExpectBoxes(w, "", "first, second");
  }
  {
    SCOPED_TRACE("browsing the store draws no other sounding");
    form->lastone->click();
    ExpectBoxes(w, "", "first, second");
    form->nextone->click();
  }
  {
    SCOPED_TRACE("overlay off and the plot redrawn, as a resize does: one curve");
    form->Check18->click();
    ASSERT_EQ(SuperposeSwitch, -1);
    StandardRedraw();
    ExpectBoxes(w, "", "second");
  }
  {
    SCOPED_TRACE("Fitting with overlay off");
    form->Ajuste_Button->click();
    ExpectBoxes(w, "", "second");
  }
  {
    SCOPED_TRACE("New: nothing drawn");
    boxes.answer(MsgAnswer::No);  // the fit changed the model: not saved
    w.MenuItem(QStringLiteral("NewFile"))->trigger();
    QCoreApplication::processEvents();
    ExpectBoxes(w, "", "");
  }
  EXPECT_TRUE(boxes.answers.empty());
}

// A new sounding, then 22 files with models opened with superposition off:
// the empty model New leaves takes no place, the store keeps the first 20
// files' models, the 21st is the one it could not take, and the 22nd is
// shown. Nothing is said at the openings; ticking the overlay box says once
// which model was not stored. The export follows the report: the current
// model alone with superposition off, every stored one with it on.
TEST_F(PlotBoxes, TwentyTwoFilesOpenedWithOverlayOffAfterNewLoseNoModelUnsaid) {
  SEV& w = StartNew();
  for (int n = 1; n <= 22; ++n) {
    SCOPED_TRACE(n);
    Open(w, Copy(kPlain, QStringLiteral("S%1.TM3").arg(n)));
    ASSERT_EQ(FileTitle, QStringLiteral("S%1.TM3").arg(n));
    EXPECT_EQ(SuperposedCount, std::min(n - 1, 20));
  }
  EXPECT_TRUE(boxes.boxes.empty());
  for (int s = 1; s <= 20; ++s) EXPECT_EQ(SuperposedTitles[s], QStringLiteral("S%1.TM3").arg(s)) << s;

  // The first number of a layer line is written for each model the file holds.
  auto exportedModels = [&](const QString& name) {
    const QString path = QDir(work.path()).filePath(name);
    dialogs.choose(path);
    w.MenuItem(QStringLiteral("xlsave"))->trigger();
    const QByteArray bytes = ReadFileBytes(path);
    const QList<QByteArray> lines = bytes.split('\n');
    const int points = lines.value(0).trimmed().toInt();
    const QList<QByteArray> layer1 = lines.value(1 + points).simplified().split(' ');
    return static_cast<int>(layer1.size()) / 2;
  };
  EXPECT_EQ(exportedModels(QStringLiteral("off.TXL")), 1);

  model* form = ModelForm(w);
  ASSERT_NE(form, nullptr);
  boxes.answer(MsgAnswer::OK);
  form->Check18->click();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  const QString said = boxes.boxes[0].text;
  EXPECT_TRUE(said.startsWith(QStringLiteral("Maximum 20 soundings superposed"))) << said.toStdString();
  EXPECT_TRUE(said.contains(QStringLiteral("The model of S21.TM3 was not stored"))) << said.toStdString();
  EXPECT_TRUE(NotStoredTitles.isEmpty());

  // The fit after the read takes no slot: it runs, and says nothing more.
  boxes.boxes.clear();
  form->Ajuste_Button->click();
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(SuperposedCount, 20);
  boxes.answer(MsgAnswer::No);  // the export's "Recording File ...": another file
  EXPECT_EQ(exportedModels(QStringLiteral("on.TXL")), 21);

  // Unticked and ticked again: nothing left to say.
  boxes.boxes.clear();
  form->Check18->click();
  form->Check18->click();
  EXPECT_TRUE(boxes.boxes.empty());
}

}  // namespace
}  // namespace tellumo
