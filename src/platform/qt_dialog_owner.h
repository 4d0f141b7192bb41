#pragma once
// Whose a message box or dialog is: the window the user works in when it
// opens (the model window's questions are the model window's), so that it
// stands over that window and the keys go back to it when it closes.
#include <QPointer>
#include <QWidget>

namespace tellumo {

// The modal dialog being answered, else the active window, else `fallback`.
QWidget* DialogOwner(QWidget* fallback);

// For the lifetime of a box or dialog: its owner, and, once it closes, the
// owner active again with the focus on the control that held it.
class DialogOwnerScope {
 public:
  explicit DialogOwnerScope(QWidget* fallback);
  ~DialogOwnerScope();
  DialogOwnerScope(const DialogOwnerScope&) = delete;
  DialogOwnerScope& operator=(const DialogOwnerScope&) = delete;

  QWidget* owner() const { return owner_; }

 private:
  QPointer<QWidget> owner_;
  QPointer<QWidget> focus_;
};

}  // namespace tellumo
