// The RES2DINV form on the screen: given back after a refused box, it shows
// every value as typed and puts the focus on the box to correct, its text
// selected, so that typing replaces it.
#include "importers/r2di_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace tellumo {
namespace {

TEST(R2diDialog, GivenBackItShowsWhatWasTypedAndFocusesTheRefusedBox) {
  for (int refused = 1; refused <= 5; ++refused) {
    SCOPED_TRACE(refused);
    R2diForm form;
    form.Text1 = QStringLiteral("4");
    form.Text2 = QStringLiteral("1000");
    form.Text3 = QStringLiteral("2000");
    form.Text4 = QStringLiteral("30");
    form.Text5 = QStringLiteral("12.5");
    QString* const texts[] = {&form.Text1, &form.Text2, &form.Text3, &form.Text4, &form.Text5};
    *texts[refused - 1] = QStringLiteral("10 5");
    form.Refused = refused;

    QString focused, selected;
    QStringList shown;
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
      auto* dialog = qobject_cast<R2DI_par*>(QApplication::activeModalWidget());
      if (!dialog) return;
      timer->stop();
      timer->deleteLater();
      for (QLineEdit* box : {dialog->Text1, dialog->Text2, dialog->Text3, dialog->Text4, dialog->Text5})
        shown << box->text();
      if (auto* box = qobject_cast<QLineEdit*>(dialog->focusWidget())) {
        focused = box->objectName();
        selected = box->selectedText();
        box->setText(QStringLiteral("105"));  // the user types over the selection
      }
      dialog->Command1->click();
    });
    timer->start();
    QtR2diDialogService service(nullptr);
    ASSERT_TRUE(service.show(form));
    QStringList typed = {"4", "1000", "2000", "30", "12.5"};
    typed[refused - 1] = QStringLiteral("10 5");
    EXPECT_EQ(shown, typed);
    EXPECT_EQ(focused, QStringLiteral("Text%1").arg(refused));
    EXPECT_EQ(selected, QStringLiteral("10 5"));
    EXPECT_EQ(*texts[refused - 1], QStringLiteral("105"));
  }
}

}  // namespace
}  // namespace tellumo
