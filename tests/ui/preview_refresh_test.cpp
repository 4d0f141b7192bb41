// The previews follow what they show while their tab stays in view: a
// command that makes another sounding current (open, conversion) composes
// the report again, and one that rewrites a listed file draws the section
// again, without the user choosing the tab anew.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QFile>
#include <QTemporaryDir>

#include "mainwindow/program.h"
#include "mainwindow/sev_window.h"
#include "platform/common_dialog.h"
#include "platform/page_document.h"
#include "printing/report.h"
#include "profiles/profile_test_files.h"
#include "profiles/section_options.h"
#include "sounding/sounding_record.h"
#include "support/fixtures.h"
#include "support/program_fixture.h"
#include "support/splash_driver.h"
#include "support/widget_input.h"

namespace tellumo {
namespace {

constexpr int kBilogTab = 0;
constexpr int kDataTab = 1;
constexpr int kReportTab = 2;
constexpr int kProfileDataTab = 4;
constexpr int kProfileTab = 5;

bool HasText(const PageDocument& doc, const QString& text) {
  for (int p = 1; p <= doc.PageCount(); ++p)
    for (const PageOp& op : doc.Page(p).ops)
      if (op.kind == PageOp::Kind::Text && op.text.trimmed() == text.trimmed()) return true;
  return false;
}

class PreviewRefreshTest : public test::ProgramTest {
 protected:
  // The program started on a new sounding, as the start-up form's first
  // choice leaves it.
  SEV& Start() {
    SEV& w = ProgramTest::Start();
    test::WhenSplashShows([](frmSplash&) {}, "Command2");
    EXPECT_TRUE(program->Form_Load());
    return w;
  }
  QString Copy(const char* fixture, const QString& as) {
    const QString path = data.filePath(as);
    EXPECT_TRUE(QFile::copy(test::FixturePath(QString::fromLatin1(fixture)), path));
    return path;
  }
  static QString Title(const QString& file) { return QStringLiteral("Electrical sounding Schlumberger - ") + file; }

  QTemporaryDir data;
};

TEST_F(PreviewRefreshTest, TheReportFollowsTheSoundingOpenedNewOrConvertedWhileItsTabIsShown) {
  SEV& w = Start();
  const QString first = Copy("profile_no_model.TM3", "first.TM3");
  const QString second = Copy("profile_no_model.TM3", "second.TM3");
  const QString gtr = Copy("import_geotrade_units.GTR", "line7.GTR");

  // Opened by the toolbar (a file without a model: the tab stays).
  w.setTab(kReportTab);
  dialogs.choose(first);
  w.ToolbarButton("open")->trigger();
  ASSERT_EQ(w.Tab(), kReportTab);
  EXPECT_TRUE(HasText(ReportPreview(), Title("first.TM3")));
  EXPECT_TRUE(ComposedSoundingKey == ReportedSoundingKey());

  // Opened by the menu.
  dialogs.choose(second);
  w.MenuItem("NFile")->trigger();
  ASSERT_EQ(w.Tab(), kReportTab);
  EXPECT_TRUE(HasText(ReportPreview(), Title("second.TM3")));
  EXPECT_FALSE(HasText(ReportPreview(), Title("first.TM3")));

  // Converted: the sounding written is the current one, all its readings
  // on the data page.
  dialogs.choose(gtr);
  boxes.answer(MsgAnswer::Yes);  // "Recording File ..."
  w.MenuItem("Geotrade")->trigger();
  ASSERT_EQ(FileTitle, "line7.TM3");
  ASSERT_EQ(w.Tab(), kReportTab);
  EXPECT_TRUE(HasText(ReportPreview(), Title("line7.TM3")));
  EXPECT_TRUE(HasText(ReportPreview(), " 50"));  // the third of the four readings
  EXPECT_TRUE(ComposedSoundingKey == ReportedSoundingKey());

  // New ends on the data tab; the report shown next is the new sounding's.
  w.setTab(kReportTab);
  w.MenuItem("NewFile")->trigger();
  EXPECT_EQ(w.Tab(), kDataTab);
  w.setTab(kReportTab);
  EXPECT_TRUE(HasText(ReportPreview(), Title("NEW")));
  EXPECT_TRUE(ComposedSoundingKey == ReportedSoundingKey());
  EXPECT_TRUE(boxes.boxes.size() == 1u);
}

TEST_F(PreviewRefreshTest, TheSectionFollowsAListedFileRewrittenWhileItsTabIsShown) {
  SEV& w = Start();
  for (const char* name : {"profile_a.TM3", "profile_b.TM3", "profile_c.TM3"})
    Copy(name, QString::fromLatin1(name));
  Check3.Value = 1;  // resistivity labels on the layer boxes
  w.setTab(kProfileDataTab);
  dialogs.choose(test::Selection(data.path(), {"profile_a.TM3", "profile_b.TM3", "profile_c.TM3"}));
  w.Command2->click();
  // Scales at which the section fits the page.
  test::Press(w.Text14, Qt::Key_A, Qt::ControlModifier);
  test::Type(w.Text14, "5000");
  test::Press(w.Text13, Qt::Key_A, Qt::ControlModifier);
  test::Type(w.Text13, "2000");

  // The first listed sounding opened as the current one (its model shows
  // the plot), its first layer changed.
  dialogs.choose(data.filePath("profile_a.TM3"));
  w.ToolbarButton("open")->trigger();
  EXPECT_EQ(w.Tab(), kBilogTab);
  ASSERT_EQ(FileTitle, "profile_a.TM3");
  LayerModel[1][kLayerRho] = 777.0;

  w.setTab(kProfileTab);
  ASSERT_EQ(w.Tab(), kProfileTab);
  EXPECT_FALSE(HasText(ProfilePreview(), "777"));

  // A command that writes nothing leaves the section as it is drawn.
  const int before = ProfilePreview().Page(1).ops.size();
  w.MenuItem("N1Calcul")->trigger();
  EXPECT_EQ(static_cast<int>(ProfilePreview().Page(1).ops.size()), before);

  // Saved by the menu while the section is shown: drawn again from the file.
  boxes.answer(MsgAnswer::Yes);
  w.MenuItem("NRecord")->trigger();
  EXPECT_EQ(w.Tab(), kProfileTab);
  EXPECT_TRUE(HasText(ProfilePreview(), "777"));
}

}  // namespace
}  // namespace tellumo
