#include "platform/qt_message_service.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStringList>
#include <QTimer>
#include <optional>

#include "profiles/horizontal_slices.h"
#include "profiles/slice_dialog.h"

namespace tellumo {
namespace {

// The report of a batch, one line per sounding concerned: however many
// lines, the box stays within the screen, its text scrolls and its OK
// button is in view; a short report needs no scrolling.
TEST(QtMessageService, AScrollingBoxFitsTheScreenWhateverTheLines) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  for (const int count : {3, 100, 1000}) {
    SCOPED_TRACE(count);
    QStringList lines;
    for (int i = 1; i <= count; ++i) lines << QStringLiteral("S%1.TM3: Automatic model impossible...").arg(i);
    bool seen = false, fits = false, scrolls = false, okInView = false;
    QString shown;
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
      auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!box || box->objectName() != QStringLiteral("ScrollingMessage")) return;
      timer->stop();
      timer->deleteLater();
      seen = true;
      auto* text = box->findChild<QPlainTextEdit*>(QStringLiteral("MessageLines"));
      auto* buttons = box->findChild<QDialogButtonBox*>();
      fits = box->frameGeometry().height() <= screen.height() && box->height() <= screen.height();
      if (text) {
        shown = text->toPlainText();
        scrolls = text->verticalScrollBar()->maximum() > 0;
      }
      if (buttons) {
        QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
        okInView = ok && ok->isVisible() && ok->mapTo(box, QPoint(0, ok->height())).y() <= box->height();
      }
      box->accept();
    });
    timer->start();
    QtMessageService service;
    EXPECT_EQ(service.showScrolling(lines.join(QChar('\n')), MsgIcon::Information, QStringLiteral("Tellumo 6.4")),
              MsgAnswer::OK);
    ASSERT_TRUE(seen);
    EXPECT_TRUE(fits);
    EXPECT_TRUE(okInView);
    EXPECT_EQ(scrolls, count > 3);
    EXPECT_EQ(shown, lines.join(QChar('\n')));
  }
}

// A box sizes itself to its text, but its title is shown whole: the second
// start's box, whose text is short and whose title is long, the box that
// scrolls, the input box that asks a picture's name ("WMF… option") and the
// slice form ("Extract… URFER") are at least as wide as their title needs.
TEST(QtMessageService, ABoxIsWideEnoughForItsWholeTitle) {
  enum class Kind { Message, Scrolling, Input, SliceForm };
  const struct {
    Kind kind;
    const char* name;
    QString title;
  } cases[] = {
      {Kind::Message, "message", QStringLiteral("The requested application is already open")},
      {Kind::Scrolling, "scrolling", QStringLiteral("The requested application is already open")},
      {Kind::Input, "input", QStringLiteral("WMF file option")},
      {Kind::SliceForm, "slice form", MakeExtractionForm().Caption},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString& title = c.title;
    int width = 0, needed = 0, boldTitle = 0;
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
      QWidget* box = QApplication::activeModalWidget();
      if (!box) return;
      timer->stop();
      timer->deleteLater();
      width = box->width();
      needed = WholeTitleWidth(*box, title);
      QFont bold = box->font();
      bold.setBold(true);
      boldTitle = QFontMetrics(bold).horizontalAdvance(title);
      if (auto* dialog = qobject_cast<QDialog*>(box)) dialog->accept();
    });
    timer->start();
    QtMessageService service;
    switch (c.kind) {
      case Kind::Message:
        service.show(QStringLiteral("Cannot load program again."), MsgButtons::OK, MsgIcon::Exclamation, title);
        break;
      case Kind::Scrolling:
        service.showScrolling(QStringLiteral("1"), MsgIcon::Information, title);
        break;
      case Kind::Input:
        EXPECT_EQ(service.input(QStringLiteral("Enter the file name"), title, QStringLiteral("a.emf")),
                  std::optional<QString>(QStringLiteral("a.emf")));
        break;
      case Kind::SliceForm: {
        ExtractionForm form = MakeExtractionForm();
        QtSliceDialogService(nullptr).show(form);
        break;
      }
    }
    ASSERT_GT(needed, 0);
    // The title in bold, a fifth more for a window manager's larger font,
    // and room for the window's icon and buttons.
    EXPECT_GE(needed, boldTitle * 6 / 5 + 3 * QFontMetrics(QApplication::font()).height());
    EXPECT_GE(width, needed);
  }
}

}  // namespace
}  // namespace tellumo
