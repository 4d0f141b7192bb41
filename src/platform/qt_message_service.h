#pragma once
#include "platform/message_service.h"

class QWidget;

namespace tellumo {

// Real message and input boxes. Each belongs to the window the user works
// in when it opens (see DialogOwner), `parent` when there is none.
class QtMessageService : public MessageService {
 public:
  explicit QtMessageService(QWidget* parent = nullptr) : parent_(parent) {}
  void setParent(QWidget* parent) { parent_ = parent; }
  MsgAnswer show(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& caption) override;
  std::optional<QString> input(const QString& prompt, const QString& caption, const QString& initial) override;
  void beep() override;
  MsgAnswer showScrolling(const QString& text, MsgIcon icon, const QString& caption) override;

 private:
  QWidget* parent_;
};

// A message text uses line feed then carriage return between its lines; the
// box shows each pair as one line break.
QString BoxText(const QString& text);

// The width a box needs for its title bar to show `caption` whole, within
// the screen.
int WholeTitleWidth(const QWidget& box, const QString& caption);

}  // namespace tellumo
