// Every caption of every window and tab is whole and clear of its neighbours
// in each of the three languages: the controls stand where the design puts
// them, in twips, and French and Spanish texts are longer than the English
// ones they were first sized for.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <string>
#include <vector>

#include "mainwindow/program.h"
#include "mainwindow/sev_window.h"
#include "mainwindow/splash_form.h"
#include "modelling/model_window.h"
#include "sounding/settings_file.h"
#include "support/program_fixture.h"
#include "support/splash_driver.h"

namespace tellumo {
namespace {

// The room a caption's text takes in its control, in the control's own
// coordinates: where a label's text starts follows its alignment; a check or
// option box puts its text after the indicator.
QRect TextRect(const QWidget* w, const QString& text) {
  const QFontMetrics fm = w->fontMetrics();
  const int width = fm.horizontalAdvance(QString(text).remove(QLatin1Char('&')));
  const int height = fm.height();
  if (auto* l = qobject_cast<const QLabel*>(w)) {
    const QRect c = l->contentsRect();
    const int indent = l->indent() > 0 ? l->indent() : 0;
    int x = c.left() + indent;
    if (l->alignment() & Qt::AlignRight) x = c.right() + 1 - indent - width;
    else if (l->alignment() & Qt::AlignHCenter) x = c.left() + (c.width() - width) / 2;
    int y = c.top();
    if (l->alignment() & Qt::AlignVCenter) y = c.top() + (c.height() - height) / 2;
    return {x, y, width, height};
  }
  if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
    QStyleOptionButton o;
    o.initFrom(w);
    o.text = text;
    const bool check = qobject_cast<const QCheckBox*>(w) != nullptr;
    const QRect r = w->style()->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
                                               &o, w);
    return {r.left(), r.top() + (r.height() - height) / 2, width, height};
  }
  if (qobject_cast<const QPushButton*>(w)) {
    // A push button centres its text; its bevel stays clear.
    return {(w->width() - width) / 2, (w->height() - height) / 2, width, height};
  }
  if (auto* g = qobject_cast<const QGroupBox*>(w)) {
    QStyleOptionGroupBox o;
    o.initFrom(g);
    o.text = text;
    o.subControls = QStyle::SC_GroupBoxLabel;
    const QRect r = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
    return {r.left(), r.top(), width, r.height()};
  }
  return {};
}

QString Caption(const QWidget* w) {
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->wordWrap() || l->textFormat() == Qt::RichText ? QString() : l->text();
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
  return {};
}

std::string Name(const QWidget* w) {
  std::string path;
  for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
    path = (p->objectName().isEmpty() ? std::string(p->metaObject()->className()) : p->objectName().toStdString()) +
           (path.empty() ? "" : "/" + path);
  return path;
}

// The faults of one window as it is shown: a caption wider than its control
// (cut), or one whose text runs under a neighbour (another visible control of
// the same parent that is not a frame around it).
std::vector<std::string> CaptionFaults(const QWidget* root) {
  std::vector<std::string> faults;
  const auto all = root->findChildren<QWidget*>();
  for (QWidget* w : all) {
    if (w->window() != root->window() || !w->isVisibleTo(root)) continue;
    const QString text = Caption(w);
    if (text.trimmed().isEmpty()) continue;
    const QRect ink = TextRect(w, text);
    if (ink.isNull()) continue;
    const QString shown = QString(text).remove(QLatin1Char('&'));
    const int slack = qobject_cast<QPushButton*>(w) ? 2 : 0;  // the bevel
    if (ink.left() < slack || ink.right() > w->width() - 1 - slack)
      faults.push_back(Name(w) + ": \"" + shown.toStdString() + "\" is cut (" + std::to_string(ink.width()) +
                       " px of text in " + std::to_string(w->width()) + " px)");
    const QRect inParent = ink.translated(w->pos()) & w->geometry();
    for (QWidget* other : w->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (other == w || !other->isVisibleTo(root) || qobject_cast<QGroupBox*>(other)) continue;
      if (other->geometry().contains(w->geometry())) continue;  // a frame or panel behind it
      if (Caption(other) == text) continue;                     // a shadow drawn under a title
      if (other->geometry().intersects(inParent))
        faults.push_back(Name(w) + ": \"" + shown.toStdString() + "\" runs under " + Name(other));
    }
  }
  return faults;
}

std::string Join(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += "  " + x + "\n";
  return s;
}

model* ModelWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<model*>(w); m && m->isVisible()) return m;
  return nullptr;
}

class CaptionsFit : public test::ProgramTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CaptionsFit, EveryWindowAndTab) {
  {
    QFile f(SettingsFilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("[Tellumo]\r\nLangue=") + GetParam() + "\r\n");
  }
  SEV& w = Start();
  std::vector<std::string> splashFaults;
  test::WhenSplashShows([&](frmSplash& s) { splashFaults = CaptionFaults(&s); }, "Command2");
  ASSERT_TRUE(program->Form_Load());
  EXPECT_TRUE(splashFaults.empty()) << "start-up form:\n" << Join(splashFaults);

  w.show();
  for (int tab = 0; tab < w.SSTab1->count(); ++tab) {
    // The section's tab shows nothing before a profile is listed: it says so
    // and stays where it was; its controls are looked at all the same.
    const bool section = tab == w.SSTab1->count() - 1;
    if (section) boxes.answer(MsgAnswer::OK);
    w.SSTab1->setCurrentIndex(tab);
    QApplication::processEvents();
    auto faults = CaptionFaults(&w);
    if (section) {
      ASSERT_EQ(boxes.boxes.size(), 1u);
      boxes.boxes.clear();
      const auto page = CaptionFaults(w.SSTab1->widget(tab));
      faults.insert(faults.end(), page.begin(), page.end());
    }
    EXPECT_TRUE(faults.empty()) << "tab " << w.SSTab1->tabText(tab).toStdString() << ":\n" << Join(faults);
    if (tab == 0) {
      model* m = ModelWindow();
      ASSERT_NE(m, nullptr) << "the model window shows on the plot's tab";
      const auto modelFaults = CaptionFaults(m);
      EXPECT_TRUE(modelFaults.empty()) << "model window:\n" << Join(modelFaults);
    }
  }
  w.hide();
  for (const auto& b : boxes.boxes) ADD_FAILURE() << b.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, CaptionsFit, ::testing::Values("E", "F", "S"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace tellumo
