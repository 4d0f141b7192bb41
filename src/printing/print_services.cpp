/*
 * Copies the plot picture that the window's hook supplies to the system clipboard, then tells the
 * user, in the program's language, whether the copy happened.
 */
#include "printing/print_services.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include "mainwindow/program_state.h"
#include "mainwindow/ui_hooks.h"
#include "platform/language.h"
#include "platform/message_service.h"

namespace tellumo {

void CopyPlotToClipboard() {
  QImage picture;
  // With no hook set, the image stays null and ends in the no-data message.
  if (Ui().plotPicture) picture = Ui().plotPicture();
  // Without a GUI application instance there is no clipboard to use, so the copy gives the no-data
  // message instead.
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  QClipboard* clipboard = app ? QGuiApplication::clipboard() : nullptr;
  if (picture.isNull() || !clipboard) {
    MsgBox(QStringLiteral("No Data copy to ClipBoard"), MsgButtons::OK, MsgIcon::Information, ProgramTitle);
    return;
  }
  clipboard->clear();
  clipboard->setImage(picture);
  // Pasting is Ctrl+V (Ctrl+C is this very copy).
  MsgBox(Lang(QString::fromUtf8("Votre \u00E9cran est maintenant enregistr\u00E9 dans le presse-papiers, collez-le avec "
                                "Ctrl+V"),
              QString::fromUtf8("Su pantalla est\u00E1 ahora grabada en el portapapeles, p\u00E9guela con Ctrl+V"),
              QStringLiteral("Your screen is now recorded in the clipboard, paste in with Ctrl+V")),
         MsgButtons::OK, MsgIcon::Information, ProgramTitle);
}

}  // namespace tellumo
