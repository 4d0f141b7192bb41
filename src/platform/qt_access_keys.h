#pragma once
// Access keys, as the system's windows have them: Alt with the letter that a
// control's caption underlines ("&Save": Alt+S) presses that control.
#include <QList>
#include <QObject>

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace tellumo {

// The controls of `window` shown now whose access key `key` is, in the
// window's focus order: buttons, check boxes and option buttons. A control
// on a tab not shown, or in another window, is not among them.
QList<QAbstractButton*> AccessKeyControls(const QWidget* window, const QKeyEvent& key);

// What an access key does with its controls: the one enabled control is
// pressed (a check box toggled, an option chosen, both taking the focus as a
// click gives it); where several enabled controls share the letter, the
// focus moves from one to the next and none is pressed; a greyed control
// does nothing.
void PressAccessKey(const QList<QAbstractButton*>& controls);

// Gives a window's access keys to its shown controls before any shortcut
// is looked for, a menu of the same letter included (the menu keeps its own
// road: F10, or Alt alone, then the letter). Keys of other windows, and Alt
// with a letter no shown control underlines, go on as before.
class AccessKeys : public QObject {
 public:
  explicit AccessKeys(QWidget* window);
  ~AccessKeys() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
};

}  // namespace tellumo
