/*
 * Provides the modal dialog for R2DI parameters and the service that runs it. InstallR2diDialog
 * creates a holder parented to the window, and the holder installs a QtR2diDialogService for that
 * window. The service's show() builds an R2DI_par, fills it from an R2diForm, runs it, and copies
 * the five texts back only when OK accepts it.
 */
#include "importers/r2di_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tellumo {

namespace {

// Owns the installed service; the window it hangs from ends it.
class R2diDialogHolder : public QObject {
 public:
  // service_ is constructed with the window before the body installs its address. Qt deletes the
  // holder together with its parent window.
  explicit R2diDialogHolder(QWidget* window) : QObject(window), service_(window) {
    SetR2diDialogService(&service_);
  }
  // The service is uninstalled only if it is still the one installed, so a service installed later
  // is left in place.
  ~R2diDialogHolder() override {
    if (&R2diDialogs() == &service_) SetR2diDialogService(nullptr);
  }

 private:
  QtR2diDialogService service_;
};

QLineEdit* Box(const char* name, QWidget* parent) {
  auto* b = new QLineEdit(parent);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}

QLabel* Caption(const char* name, QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

}  // namespace

R2DI_par::R2DI_par(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("R2DI_par"));
  setModal(true);
  Label1 = Caption("Label1", this);
  Label2 = Caption("Label2", this);
  Label3 = Caption("Label3", this);
  Label4 = Caption("Label4", this);
  Text1 = Box("Text1", this);
  Text2 = Box("Text2", this);
  Text3 = Box("Text3", this);
  Text4 = Box("Text4", this);
  Text5 = Box("Text5", this);
  Command1 = new QPushButton(QStringLiteral("OK"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setDefault(true);

  // Text2 and Text3 share row 1 as a pair under a single label.
  auto* grid = new QGridLayout(this);
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(Text1, 0, 1);
  grid->addWidget(Label2, 1, 0);
  grid->addWidget(Text2, 1, 1);
  grid->addWidget(Text3, 1, 2);
  grid->addWidget(Label3, 2, 0);
  grid->addWidget(Text4, 2, 1);
  grid->addWidget(Label4, 3, 0);
  grid->addWidget(Text5, 3, 1);
  grid->addWidget(Command1, 4, 1);
  // Only OK accepts. Any other way of closing makes exec() return Rejected.
  connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

void R2DI_par::ShowForm(const R2diForm& form) {
  setWindowTitle(form.Caption);
  Label1->setText(form.Label1);
  Label2->setText(form.Label2);
  Label3->setText(form.Label3);
  Label4->setText(form.Label4);
  Text1->setText(form.Text1);
  Text2->setText(form.Text2);
  Text3->setText(form.Text3);
  Text4->setText(form.Text4);
  Text5->setText(form.Text5);
  // Given back after a refusal: the box to correct has the focus, its text
  // selected.
  QLineEdit* const boxes[] = {Text1, Text2, Text3, Text4, Text5};
  // Refused is a 1-based box number: 3 puts the focus on Text3. A value of 0 or outside 1..5 moves
  // no focus.
  if (form.Refused >= 1 && form.Refused <= 5) {
    QLineEdit* refused = boxes[form.Refused - 1];
    refused->setFocus(Qt::OtherFocusReason);
    refused->selectAll();
  }
}

// Only the five texts are read back; the caption and labels in the form stay as they were.
void R2DI_par::ReadForm(R2diForm& form) const {
  form.Text1 = Text1->text();
  form.Text2 = Text2->text();
  form.Text3 = Text3->text();
  form.Text4 = Text4->text();
  form.Text5 = Text5->text();
}

bool QtR2diDialogService::show(R2diForm& form) {
  R2DI_par dialog(parent_);
  dialog.ShowForm(form);
  // On cancel the form is left unchanged and false is returned.
  if (dialog.exec() != QDialog::Accepted) return false;
  dialog.ReadForm(form);
  return true;
}

// The holder is not stored anywhere; its parent window owns it and ends it.
void InstallR2diDialog(QWidget* window) { new R2diDialogHolder(window); }

}  // namespace tellumo
