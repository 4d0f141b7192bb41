// Access keys on the real windows, offscreen, with the keys given as the
// window system gives them (shortcuts first): on every tab of the main window
// and in the model window, in each language, Alt with a letter underlined on
// a shown control presses that control and opens no menu; a letter two shown
// controls share moves the focus between them and presses neither; a letter
// of a control on another tab presses nothing; every menu stays reachable by
// F10, or Alt alone, then its letter.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "mainwindow/sev_window.h"
#include "modelling/model_window.h"
#include "profiles/profile_test_files.h"
#include "support/program_fixture.h"
#include "support/splash_driver.h"
#include "support/widget_input.h"

namespace tellumo {
namespace {

using test::Press;

std::string S(const QString& s) { return s.toStdString(); }

// A key as the user gives it: to the control that holds the focus (the
// window when none does), which lets the shortcuts look at it first.
void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QWidget* target = QApplication::focusWidget();
  if (!target) target = QApplication::activeWindow();
  ASSERT_NE(target, nullptr);
  const bool letter = key >= Qt::Key_A && key <= Qt::Key_Z;
  Press(target, key, mods, letter ? QString(QChar('a' + (key - Qt::Key_A))) : QString());
}

int LetterKey(QChar letter) { return Qt::Key_A + (letter.toUpper().unicode() - 'A'); }

// The letter a caption underlines; none when it has no access key.
QChar Letter(const QString& caption) {
  const QKeySequence key = QKeySequence::mnemonic(caption);
  return key.isEmpty() ? QChar() : QChar(static_cast<char16_t>(key[0].key()));
}

QString Caption(const QWidget* w) {
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
  return {};
}

const char* const kLanguages[] = {"English", "Français", "Español"};

class AccessKeysTest : public test::ProgramTest {
 protected:
  // The program started on a new sounding, a profile of three soundings
  // loaded so that "SEV Profile" can be shown.
  SEV& StartWithProfile() {
    for (const char* name : {"profile_a.TM3", "profile_b.TM3", "profile_c.TM3"})
      EXPECT_TRUE(QFile::copy(test::FixturePath(name), data.filePath(name)));
    SEV& w = ProgramTest::Start();
    test::WhenSplashShows([](frmSplash&) {}, "Command2");
    EXPECT_TRUE(program->Form_Load());
    w.setTab(4);
    dialogs.choose(test::Selection(data.path(), {"profile_a.TM3", "profile_b.TM3", "profile_c.TM3"}));
    w.Command2->click();
    // Scales at which the section fits its page.
    Press(w.Text14, Qt::Key_A, Qt::ControlModifier);
    test::Type(w.Text14, "5000");
    Press(w.Text13, Qt::Key_A, Qt::ControlModifier);
    test::Type(w.Text13, "2000");
    QObject::connect(w.menuBar(), &QMenuBar::triggered, [this](QAction* a) { menusRun << a->objectName(); });
    Activate(&w);
    return w;
  }
  static void Activate(QWidget* window) {
    QApplication::setActiveWindow(window);
    window->activateWindow();
    QCoreApplication::processEvents();
  }
  void ChooseLanguage(SEV& w, const char* language) {
    const int index = w.Combo6->findText(QString::fromUtf8(language));
    ASSERT_GE(index, 0) << language;
    w.Combo6->setCurrentIndex(index);
    emit w.Combo6->activated(index);
  }
  static model* ModelWindow() {
    for (QWidget* t : QApplication::topLevelWidgets())
      if (auto* m = qobject_cast<model*>(t); m && m->isVisible()) return m;
    return nullptr;
  }

  // The shown controls of `window` by underlined letter. A caption that
  // underlines a letter on anything but a button would be an access key
  // nothing presses.
  std::map<QChar, std::vector<QAbstractButton*>> Holders(QWidget* window) {
    std::map<QChar, std::vector<QAbstractButton*>> byLetter;
    for (QWidget* w : window->findChildren<QWidget*>()) {
      if (w->window() != window || !w->isVisible()) continue;
      const QChar letter = Letter(Caption(w));
      if (letter.isNull()) continue;
      auto* button = qobject_cast<QAbstractButton*>(w);
      EXPECT_NE(button, nullptr) << S(w->objectName()) << " underlines " << S(QString(letter));
      if (!button) continue;
      byLetter[letter].push_back(button);
      Watch(button);
    }
    return byLetter;
  }
  // The table checks which control a key presses; what each command does is
  // tested with the command. The command is cut from the control, which
  // counts its presses instead.
  void Watch(QAbstractButton* b) {
    if (watched.count(b)) return;
    watched.insert(b);
    QObject::disconnect(b, nullptr, nullptr, nullptr);
    QObject::connect(b, &QAbstractButton::clicked, [this, b] { ++presses[b]; });
  }
  int TotalPresses() const {
    int n = 0;
    for (const auto& p : presses) n += p.second;
    return n;
  }
  // No menu opened, no command of a menu run, the keys not on the bar.
  void ExpectNoMenu(SEV& w) {
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_FALSE(w.menuBar()->hasFocus());
    EXPECT_TRUE(menusRun.isEmpty()) << S(menusRun.join(' '));
    EXPECT_TRUE(boxes.boxes.empty()) << (boxes.boxes.empty() ? std::string() : S(boxes.boxes.front().text));
  }
  void CloseMenus(SEV& w) {
    for (int i = 0; i < 4 && (QApplication::activePopupWidget() || w.menuBar()->hasFocus()); ++i) Key(Qt::Key_Escape);
  }

  // One letter of one window: the control pressed, or the focus moved among
  // the controls that share it. A row of the table of access keys.
  std::string PressLetter(SEV& w, QWidget* window, QChar letter, const std::vector<QAbstractButton*>& controls) {
    presses.clear();
    std::map<QAbstractButton*, bool> checked;
    for (QAbstractButton* b : controls) checked[b] = b->isChecked();
    std::string row = S(QString(letter)) + ":";
    if (controls.size() == 1) {
      Key(LetterKey(letter), Qt::AltModifier);
      QAbstractButton* b = controls.front();
      EXPECT_EQ(presses[b], 1) << S(b->objectName());
      EXPECT_EQ(TotalPresses(), 1);
      if (b->isCheckable()) EXPECT_NE(b->isChecked(), checked[b]) << S(b->objectName()) << " not toggled";
      row += " " + S(b->objectName()) + (b->isCheckable() ? " toggled" : " pressed");
    } else {
      std::set<QWidget*> visited;
      for (size_t i = 0; i < controls.size(); ++i) {
        Key(LetterKey(letter), Qt::AltModifier);
        visited.insert(QApplication::focusWidget());
      }
      for (QAbstractButton* b : controls) {
        EXPECT_TRUE(visited.count(b)) << S(b->objectName()) << " never took the focus";
        row += " " + S(b->objectName());
      }
      EXPECT_EQ(TotalPresses(), 0);
      row += " take the focus in turn";
    }
    EXPECT_EQ(QApplication::activeWindow(), window);
    ExpectNoMenu(w);
    return row;
  }

  QTemporaryDir data;
  std::set<QAbstractButton*> watched;
  std::map<QAbstractButton*, int> presses;
  QStringList menusRun;
};

// The table of access keys: every tab and window, every underlined letter,
// the three languages.
TEST_F(AccessKeysTest, EveryUnderlinedLetterPressesItsControlOnEveryTabInEveryLanguage) {
  SEV& w = StartWithProfile();
  std::vector<std::string> table;
  std::map<std::string, int> lettersPerPlace;

  for (const char* language : kLanguages) {
    ChooseLanguage(w, language);
    const QString tabs = QString::fromUtf8(language);
    // Every tab's letters first, to try each on the tabs that lack it.
    std::map<int, std::map<QChar, std::vector<QAbstractButton*>>> perTab;
    for (int tab = 0; tab < w.SSTab1->count(); ++tab) {
      w.setTab(tab);
      Activate(&w);
      ASSERT_EQ(w.Tab(), tab);
      perTab[tab] = Holders(&w);
    }
    for (int tab = 0; tab < w.SSTab1->count(); ++tab) {
      w.setTab(tab);
      Activate(&w);
      const std::string place = S(tabs) + " / " + S(w.SSTab1->tabText(tab));
      for (const auto& [letter, controls] : perTab[tab]) {
        SCOPED_TRACE(place + " Alt+" + S(QString(letter)));
        table.push_back(place + " / Alt+" + PressLetter(w, &w, letter, controls));
        ++lettersPerPlace[place];
      }
      // A letter of another tab's control presses nothing here (it may
      // open the menu of that letter, when the tab has no control of it).
      for (const auto& [other, holders] : perTab) {
        for (const auto& [letter, controls] : holders) {
          if (perTab[tab].count(letter)) continue;
          SCOPED_TRACE(place + " foreign Alt+" + S(QString(letter)));
          presses.clear();
          boxes.expectAny();
          Key(LetterKey(letter), Qt::AltModifier);
          EXPECT_EQ(TotalPresses(), 0);
          CloseMenus(w);
          boxes.boxes.clear();
          menusRun.clear();
        }
      }
    }

    // The model window, shown with "Bilog" and active.
    w.setTab(0);
    model* m = ModelWindow();
    ASSERT_NE(m, nullptr);
    Activate(m);
    m->Grid1->setFocus();
    const std::string place = S(tabs) + " / model window";
    for (const auto& [letter, controls] : Holders(m)) {
      SCOPED_TRACE(place + " Alt+" + S(QString(letter)));
      table.push_back(place + " / Alt+" + PressLetter(w, m, letter, controls));
      ++lettersPerPlace[place];
    }
    Activate(&w);
  }

  // Where the walk must find letters, it found them: the data tab's six
  // buttons, the report's seven controls, the profile's two boxes and four
  // buttons, the model window's three buttons.
  const std::pair<const char*, int> found[] = {
      {"English / SEV model", 6},     {"Français / SEV model", 6}, {"Español / SEV model", 5},
      {"English / Print Bilog", 7},   {"English / Profile data", 2}, {"English / SEV Profile", 4},
      {"Español / model window", 3},  {"English / Bilog", 0},
  };
  for (const auto& [place, letters] : found) EXPECT_EQ(lettersPerPlace[place], letters) << place;
  const char* const rows[] = {
      "English / SEV model / Alt+S: SaveButton pressed",
      "English / SEV model / Alt+C: Computation pressed",
      "Français / SEV model / Alt+S: CorrectButton pressed",
      "Français / SEV model / Alt+C: Computation pressed",
      "Español / SEV model / Alt+S: SaveButton ExitButton take the focus in turn",
      "English / Print Bilog / Alt+S: chkShowGuides toggled",
      "English / Print Bilog / Alt+F: First_page toggled",
      "English / Print Bilog / Alt+C: Command21 pressed",
      "English / Profile data / Alt+S: Check6 toggled",
      "English / Profile data / Alt+C: Check1 toggled",
      "English / SEV Profile / Alt+C: Command15 pressed",
      "Français / model window / Alt+E: Record_Button pressed",
  };
  for (const char* r : rows) EXPECT_NE(std::find(table.begin(), table.end(), r), table.end()) << r;
  std::string all;
  for (const std::string& r : table) all += r + "\n";
  RecordProperty("AccessKeys", all);
}

// A menu whose letter a control of the tab shown underlines is reached by
// its own road: F10, or Alt pressed and released alone, then the letter.
// The command on the bar itself runs; a menu opens. The hidden menu's
// letter reaches nothing.
TEST_F(AccessKeysTest, MenusAreReachedByF10OrAltAloneThenTheirLetter) {
  SEV& w = StartWithProfile();
  w.setTab(1);
  Activate(&w);
  w.BuildGrid->setFocus();
  for (const char* language : kLanguages) {
    ChooseLanguage(w, language);
    for (int road = 0; road < 2; ++road) {
      for (QAction* a : w.menuBar()->actions()) {
        const QChar letter = Letter(a->text());
        if (!a->isVisible() || letter.isNull()) continue;
        SCOPED_TRACE(std::string(language) + (road == 0 ? " F10 " : " Alt ") + S(a->objectName()));
        if (road == 0)
          Key(Qt::Key_F10);
        else
          Key(Qt::Key_Alt, Qt::AltModifier);
        ASSERT_TRUE(w.menuBar()->hasFocus());
        if (!a->menu()) boxes.answer(MsgAnswer::OK);
        Key(LetterKey(letter));
        if (QMenu* menu = a->menu()) {
          EXPECT_EQ(QApplication::activePopupWidget(), menu);
        } else {
          // "SEV Info" shows its box at once, the keys back in the grid.
          ASSERT_EQ(boxes.boxes.size(), 1u);
          EXPECT_EQ(menusRun, QStringList{a->objectName()});
          EXPECT_EQ(QApplication::focusWidget(), w.BuildGrid);
        }
        boxes.boxes.clear();
        menusRun.clear();
        CloseMenus(w);
        EXPECT_EQ(QApplication::focusWidget(), w.BuildGrid);
      }
      // F10 again, like Esc, gives the keys back.
      Key(Qt::Key_F10);
      EXPECT_TRUE(w.menuBar()->hasFocus());
      Key(Qt::Key_F10);
      EXPECT_EQ(QApplication::focusWidget(), w.BuildGrid);
    }
  }

  // From the model window, F10 takes the keys to the main window's menus.
  w.setTab(0);
  model* m = ModelWindow();
  ASSERT_NE(m, nullptr);
  Activate(m);
  m->Grid1->setFocus();
  Key(Qt::Key_F10);
  QCoreApplication::processEvents();
  Key(Qt::Key_H);
  EXPECT_EQ(QApplication::activePopupWidget(), w.HelpMenu);
  CloseMenus(w);

  // "&Calcul" is built hidden: on a tab without a C, Alt+C reaches nothing.
  Activate(&w);
  w.SSTab1->tabBar()->setFocus();
  Key(Qt::Key_C, Qt::AltModifier);
  ExpectNoMenu(w);
  EXPECT_EQ(QApplication::focusWidget(), w.SSTab1->tabBar());
}

// Enter presses the button that holds the focus, as after a letter two
// buttons share; elsewhere it presses the tab's default button.
TEST_F(AccessKeysTest, EnterPressesTheFocusedButtonElseTheDefault) {
  SEV& w = StartWithProfile();
  ChooseLanguage(w, "Español");
  w.setTab(1);
  Activate(&w);
  w.BuildGrid->setFocus();
  for (QAbstractButton* b : {static_cast<QAbstractButton*>(w.SaveButton), static_cast<QAbstractButton*>(w.ExitButton),
                             static_cast<QAbstractButton*>(w.Computation)})
    Watch(b);
  Key(Qt::Key_S, Qt::AltModifier);
  ASSERT_EQ(QApplication::focusWidget(), w.SaveButton);
  Key(Qt::Key_Return);
  EXPECT_EQ(presses[w.SaveButton], 1);
  EXPECT_EQ(presses[w.Computation], 0);
  w.BuildGrid->setFocus();
  Key(Qt::Key_Return);
  EXPECT_EQ(presses[w.Computation], 1);
  EXPECT_EQ(presses[w.ExitButton], 0);
}

}  // namespace
}  // namespace tellumo
