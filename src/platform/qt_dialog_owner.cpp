#include "platform/qt_dialog_owner.h"

#include <QApplication>
#include <QTimer>

namespace tellumo {

namespace {

// The window a box has just given the keys back to. The window system
// activates it a moment later: a box or dialog that follows at once (the
// save dialog after "Recording File", say) belongs to it too, until the
// program next waits for the user.
QPointer<QWidget> givenBack;

}  // namespace

QWidget* DialogOwner(QWidget* fallback) {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (givenBack && givenBack->isVisible()) return givenBack;
  QWidget* active = QApplication::activeWindow();
  if (active && active->isVisible() && active->windowType() != Qt::Popup) return active;
  return fallback;
}

DialogOwnerScope::DialogOwnerScope(QWidget* fallback) : owner_(DialogOwner(fallback)) {
  if (owner_) focus_ = owner_->focusWidget();
}

DialogOwnerScope::~DialogOwnerScope() {
  // The box is gone: the window manager may have given the keys to another
  // window of the program (the main window, under the model window's box).
  if (!owner_ || !owner_->isVisible()) return;
  owner_->activateWindow();
  if (focus_ && focus_->window() == owner_ && focus_->isVisible() && focus_->isEnabled())
    focus_->setFocus(Qt::ActiveWindowFocusReason);
  givenBack = owner_;
  QTimer::singleShot(0, qApp, [] { givenBack = nullptr; });
}

}  // namespace tellumo
