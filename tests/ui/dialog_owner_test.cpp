// Message boxes and dialogs on the real windows, offscreen, with the
// program's own boxes and file dialogs: each belongs to the window the user
// works in, and once answered by Enter or Escape the keys are back there. In
// the model window: the automatic model's question, the fit's refusal, the
// save's question and its file dialog, the store's limit; the next digit
// typed lands in the layer table. On the data tab: the count question, the
// keys back in the data grid.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "mainwindow/program.h"
#include "mainwindow/program_state.h"
#include "mainwindow/sev_window.h"
#include "mainwindow/ui_hooks.h"
#include "modelling/model_window.h"
#include "modelling/model_window_state.h"
#include "modelling/modelling_state.h"
#include "modelling/superposition.h"
#include "modelling/superposition_store.h"
#include "sounding/sounding_record.h"
#include "support/fixtures.h"
#include "support/widget_input.h"

namespace tellumo {
namespace {

using test::Press;

// A key as the user gives it: to the control that holds the focus.
void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
  QWidget* target = QApplication::focusWidget();
  if (!target) target = QApplication::activeWindow();
  ASSERT_NE(target, nullptr);
  Press(target, key, mods, text);
}

// Answers the boxes and dialogs to come, one key each, given to the control
// that holds the focus in the box; notes each box's text and its owner. A
// box beyond the keys given is closed by Escape (and counted), so that no
// test waits on a box it did not expect.
class Answers {
 public:
  explicit Answers(std::vector<int> keys) : keys_(std::move(keys)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(5);
  }
  std::vector<QWidget*> owners;
  std::vector<std::string> texts;
  size_t answered() const { return next_; }
  size_t extra() const { return extra_; }

 private:
  void Poll() {
    QWidget* box = QApplication::activeModalWidget();
    if (!box || box == last_) return;
    last_ = box;
    owners.push_back(box->parentWidget() ? box->parentWidget()->window() : nullptr);
    auto* message = qobject_cast<QMessageBox*>(box);
    texts.push_back((message ? message->text() : box->windowTitle()).toStdString());
    int key = Qt::Key_Escape;
    if (next_ < keys_.size())
      key = keys_[next_++];
    else
      ++extra_;
    Press(box->focusWidget() ? box->focusWidget() : box, key);
  }
  std::vector<int> keys_;
  size_t next_ = 0, extra_ = 0;
  QPointer<QWidget> last_;
  QTimer timer_;
};

class DialogOwnerTest : public test::StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    // The program's own boxes and dialogs, not the scripted ones.
    program = std::make_unique<Program>();
    ProgramTitle = QStringLiteral("Tellumo 6.4");
    LineBreak = QStringLiteral("\n\r");
    Option1 = kTrue;
    test::DefaultPlotAxes();
    // A saved sounding of five points; no model yet.
    FilePath = dir.filePath(QStringLiteral("site.TM3"));
    FileTitle = QStringLiteral("site.TM3");
    const double points[][2] = {{1, 100}, {3, 90}, {10, 50}, {30, 40}, {100, 70}};
    for (int i = 1; i <= 5; ++i) {
      FieldData[i][kSpacing1] = points[i - 1][0];
      FieldData[i][kSpacing2] = 0.25;
      FieldData[i][kRhoApparent] = points[i - 1][1];
    }
    PointCount = 5;
    MaxSpacing = 100;
    W().show();
  }
  void TearDown() override {
    program.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    StateTest::TearDown();
  }
  SEV& W() { return program->window(); }
  static void Settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }
  static void Activate(QWidget* window) {
    QApplication::setActiveWindow(window);
    window->activateWindow();
    Settle();
  }
  // The model window shown beside the plot with the given layers, active,
  // the keys in its table.
  model* ModelWindowWith(std::vector<std::pair<float, float>> layers) {
    for (size_t i = 0; i < layers.size(); ++i) {
      LayerModel[i + 1][kLayerRho] = layers[i].first;
      if (layers[i].second > 0) LayerModel[i + 1][kLayerThickness] = layers[i].second;
    }
    LayerCount = static_cast<int16_t>(layers.size());
    // Loaded afresh, as after a file opened.
    CallHook(Ui().unloadModelWindow);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Activate(&W());
    W().setTab(1);
    W().setTab(0);
    model* form = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
      if (auto* m = qobject_cast<model*>(t); m && m->isVisible()) form = m;
    if (!form) return nullptr;
    Activate(form);
    form->Grid1->setFocus();
    form->Grid1->setCurrentCell(0, 0);
    return form;
  }

  QTemporaryDir dir;
  std::unique_ptr<Program> program;
};

TEST_F(DialogOwnerTest, TheModelWindowsBoxesAndDialogsGiveTheKeysBackToItsTable) {
  const struct Road {
    const char* name;
    std::vector<std::pair<float, float>> layers;
    bool storeFull;
    int key;                  // Alt with this letter starts the road
    std::vector<int> answers;  // one key per box or dialog, in turn
    const char* firstText;
  } roads[] = {
      {"automatic model, Escape", {}, false, Qt::Key_F, {Qt::Key_Escape}, "Automatic model creation ?"},
      {"automatic model, Enter", {}, false, Qt::Key_F, {Qt::Key_Return}, "Automatic model creation ?"},
      {"fit refused, Enter", {{100, 0}}, false, Qt::Key_F, {Qt::Key_Return}, "at least two field values"},
      {"fit refused, Escape", {{100, 0}}, false, Qt::Key_F, {Qt::Key_Escape}, "at least two field values"},
      {"save, Enter", {{100, 5}, {20, 0}}, false, Qt::Key_S, {Qt::Key_Return}, "Recording File"},
      {"save, Escape then its dialog", {{100, 5}, {20, 0}}, false, Qt::Key_S, {Qt::Key_Escape, Qt::Key_Escape},
       "Recording File"},
      {"store full, Enter", {{100, 5}, {20, 0}}, true, Qt::Key_C, {Qt::Key_Return}, "Maximum 20 soundings"},
      {"store full, Escape", {{100, 5}, {20, 0}}, true, Qt::Key_C, {Qt::Key_Escape}, "Maximum 20 soundings"},
  };
  for (const Road& r : roads) {
    SCOPED_TRACE(r.name);
    EmptyLayerModel();
    LayerCount = 0;
    SetSuperposeSwitch(r.storeFull ? 1 : -1);
    SuperposedCount = r.storeFull ? 20 : 0;
    SuperposedSlotTaken = 0;
    model* form = ModelWindowWith(r.layers);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(QApplication::activeWindow(), form);

    {
      Answers answers(r.answers);
      Key(r.key, Qt::AltModifier);
      Settle();
      ASSERT_EQ(answers.answered(), r.answers.size());
      EXPECT_EQ(answers.extra(), 0u) << answers.texts.back();
      EXPECT_NE(answers.texts.front().find(r.firstText), std::string::npos) << answers.texts.front();
      for (QWidget* owner : answers.owners) EXPECT_EQ(owner, form) << "a box over another window";
    }
    EXPECT_EQ(QApplication::activeWindow(), form);
    EXPECT_EQ(QApplication::focusWidget(), form->Grid1);
    // The next digit typed lands in the layer table.
    const int row = form->Grid1->currentRow(), col = form->Grid1->currentColumn();
    Key(Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
    ASSERT_NE(form->Grid1->item(row, col), nullptr);
    EXPECT_TRUE(form->Grid1->item(row, col)->text().contains(QLatin1Char('7')))
        << form->Grid1->item(row, col)->text().toStdString();
    SetSuperposeSwitch(-1);
    SuperposedCount = 0;
  }
}

// The data tab's own question: the keys go back to the data grid.
TEST_F(DialogOwnerTest, TheDataTabsQuestionGivesTheKeysBackToTheGrid) {
  Activate(&W());
  W().setTab(1);
  Activate(&W());
  W().BuildGrid->setFocus();
  for (int key : {Qt::Key_Escape, Qt::Key_Return}) {
    Answers answers({key});
    W().SaveButton->click();
    Settle();
    ASSERT_GE(answers.answered(), 1u);
    EXPECT_NE(answers.texts.front().find("Electrical sounding has"), std::string::npos) << answers.texts.front();
    for (QWidget* owner : answers.owners) EXPECT_EQ(owner, &W());
    EXPECT_EQ(QApplication::activeWindow(), &W());
    EXPECT_EQ(QApplication::focusWidget(), W().BuildGrid);
  }
}

}  // namespace
}  // namespace tellumo
