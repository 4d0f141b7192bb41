#include "platform/qt_access_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

namespace tellumo {

QList<QAbstractButton*> AccessKeyControls(const QWidget* window, const QKeyEvent& key) {
  QList<QAbstractButton*> found;
  const Qt::KeyboardModifiers mods =
      key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (!window || mods != Qt::AltModifier) return found;
  const QKeySequence pressed(QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(key.key())));
  // The focus chain holds each widget of the window once, in the order Tab
  // visits them; a control on a hidden tab page is not visible.
  for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
    auto* b = qobject_cast<QAbstractButton*>(w);
    if (b && b->window() == window && b->isVisible() && QKeySequence::mnemonic(b->text()) == pressed) found << b;
  }
  return found;
}

void PressAccessKey(const QList<QAbstractButton*>& controls) {
  QList<QAbstractButton*> live;
  for (QAbstractButton* b : controls)
    if (b->isEnabled()) live << b;
  if (live.isEmpty()) return;
  if (live.size() == 1) {
    QAbstractButton* b = live.first();
    if (b->isCheckable() && (b->focusPolicy() & Qt::ClickFocus)) b->setFocus(Qt::ShortcutFocusReason);
    b->click();
    return;
  }
  // From the control that holds the focus to the next of the letter; from
  // anywhere else to the first.
  const qsizetype at = live.indexOf(qobject_cast<QAbstractButton*>(QApplication::focusWidget()));
  live[(at + 1) % live.size()]->setFocus(Qt::ShortcutFocusReason);
}

AccessKeys::AccessKeys(QWidget* window) : QObject(window), window_(window) { qApp->installEventFilter(this); }

AccessKeys::~AccessKeys() { qApp->removeEventFilter(this); }

bool AccessKeys::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return false;
  if (!watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != window_) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  const QList<QAbstractButton*> controls = AccessKeyControls(window_, *key);
  if (controls.isEmpty()) return false;
  // Claimed at the override, no shortcut takes the key (neither a menu's nor
  // a control's on another tab): it comes back as a key press, which presses.
  event->accept();
  if (type == QEvent::KeyPress && !key->isAutoRepeat()) PressAccessKey(controls);
  return true;
}

}  // namespace tellumo
