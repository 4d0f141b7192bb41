#include "mainwindow/startup_exit.h"

#include <QFileInfo>

#include "mainwindow/field_data.h"
#include "mainwindow/menu_commands.h"
#include "mainwindow/new_sounding.h"
#include "mainwindow/program_state.h"
#include "mainwindow/ui_hooks.h"
#include "modelling/modelling_state.h"
#include "modelling/model_window_state.h"
#include "modelling/superposition_store.h"
#include "platform/language.h"
#include "platform/message_service.h"
#include "platform/system_services.h"
#include "sounding/file_helpers.h"
#include "sounding/manuals.h"
#include "sounding/open_save.h"
#include "sounding/settings_file.h"
#include "sounding/sounding_record.h"

namespace tellumo {

bool CheckDecimalSeparator() {
  QString sep = TrimAtNul(Locale().decimalSeparator());
  if (sep == QStringLiteral(".")) return false;
  QString text = QStringLiteral(" Decimal separator is a comma, Tellumo can modify the decimal separator") + LineBreak +
                 QStringLiteral("a point is required to run correctly all modules! ");
  if (MsgBox(text, MsgButtons::YesNo, MsgIcon::None) == MsgAnswer::Yes)
    Locale().setDecimalSeparator(QStringLiteral("."));
  return true;
}

bool CheckSingleInstance(InstanceLock& lock) {
  if (lock.acquire()) return true;
  MsgBox(QStringLiteral("Cannot load program again."), MsgButtons::OK, MsgIcon::Exclamation,
         QStringLiteral("The requested ") + QStringLiteral("application is already open"));
  return false;
}

void ApplyStartupValues() {
  StartingUp = kTrue;
  CurrentSoundingPass = kTrue;
  if (AB2MaxDecade < 2) AB2MaxDecade = 4;
  if (RhoMaxDecade < 2) RhoMaxDecade = 4;
  SetSuperposeSwitch(-1);
}

QString ArrayTypeText() {
  if (Option1) return QStringLiteral("Schlumberger");
  if (Option2) return QStringLiteral("Dipole");
  return QStringLiteral("Wenner");
}

SplashCaptions BuiltInSplashCaptions() {
  return {QStringLiteral("Start a new VES"), QStringLiteral("Open an Tellumo file"),
          QStringLiteral("Load the last Tellumo file"), QStringLiteral("Read Tellumo Help"), QStringLiteral("English")};
}

std::optional<SplashCaptions> SplashCaptionsFor(const QString& code) {
  SplashCaptions english{QStringLiteral("Start a new VES"), QStringLiteral("Open a Tellumo file"),
                         QStringLiteral("Load last Tellumo file"), QStringLiteral("Read Tellumo help"),
                         QStringLiteral("English")};
  if (code == QStringLiteral("E")) return english;
  if (code == QStringLiteral("A")) {
    english.combo6 = QStringLiteral("Deutsch");
    return english;
  }
  if (code == QStringLiteral("S"))
    return SplashCaptions{QStringLiteral("Empezar nuevo SEV"), QStringLiteral("Cargar un fichero"),
                          QStringLiteral("Cargar el ultimo fichero"), QStringLiteral("Leer la ajuda Tellumo"),
                          QStringLiteral("Español")};
  if (code == QStringLiteral("F"))
    return SplashCaptions{QStringLiteral("Nouveau sondage"), QStringLiteral("Ouvrir un fichier"),
                          QStringLiteral("Ouvrir le dernier fichier"), QStringLiteral("Lire l'aide Tellumo"),
                          QStringLiteral("Français")};
  return std::nullopt;
}

QString SplashVersionText() { return QStringLiteral("Version 6.4.1"); }

// The start-up form's buttons are the main window's own commands: a new
// sounding as the New command starts one, the last file as recent item 1,
// another file through the open dialog (Cancel ends it). The data tab is laid
// out by the start-up once the form has closed.
namespace splash {

void Command2_Click() { NewFile_Click(); }

void Command3_Click() { OpenRecentFile(1); }

void Command4_Click() { OpenSoundingFileFromDialog(true); }

void Command5_Click() { OpenPdfManual(); }

}  // namespace splash

ExitHooks& Exit() {
  static ExitHooks hooks;
  return hooks;
}

namespace {

// The settings file could not be written (its old contents are kept). Said
// once the user has chosen to leave, and in words that leave no doubt that
// the program's settings, not the sounding, were not saved: the file
// errors of a save ("Recording File Error...") read as the sounding's.
void TellSettingsNotSaved(int number) {
  if (number == 0) return;
  const QString path = SettingsFilePath();
  const QString reason = SettingsWriteReason(number, path);
  MsgBox(Lang(QStringLiteral("Les réglages du programme n'ont pas pu être enregistrés dans le fichier") + LineBreak +
                  path + LineBreak + QStringLiteral("(") + reason + QStringLiteral(").") + LineBreak +
                  QStringLiteral("Vos sondages ne sont pas concernés ; seuls les réglages de cette session (fichiers "
                                 "récents, marges, couleurs, profil) ne seront pas repris au prochain démarrage."),
              QStringLiteral("No se pudieron guardar los ajustes del programa en el fichero") + LineBreak + path +
                  LineBreak + QStringLiteral("(") + reason + QStringLiteral(").") + LineBreak +
                  QStringLiteral("Sus sondeos no están afectados; solo los ajustes de esta sesión (ficheros "
                                 "recientes, márgenes, colores, perfil) no se recuperarán en el próximo inicio."),
              QStringLiteral("The program's settings could not be saved in the file") + LineBreak + path + LineBreak +
                  QStringLiteral("(") + reason + QStringLiteral(").") + LineBreak +
                  QStringLiteral("Your soundings are not affected; only the settings of this session (recent files, "
                                 "margins, colours, profile) will not come back at the next start.")),
         MsgButtons::OK, MsgIcon::Exclamation);
}

}  // namespace

bool ConfirmExit() {
  // The settings are written before the question and again once the user
  // has chosen to leave; only the last write's failure is told, then.
  int failed = 0;
  auto write = [&failed] {
    failed = 0;
    vb::Step([&] {
      if (Exit().writeSettings) Exit().writeSettings();
      else failed = WriteSettings();
    });
  };
  write();
  if (SoundingModified) {
    // Leaving now would lose the changes: the question is the one New and
    // Open ask, and the program ends only once the sounding is saved or
    // given up.
    bool mayLeave = false;
    vb::Step([&] { mayLeave = MayGiveUpSounding(SoundingReplacedBy::LeavingProgram); });
    if (!mayLeave) return false;
    // Written after the save, so that the recent files name the file saved.
    write();
    TellSettingsNotSaved(failed);
    CallHook(Exit().quit);
    return true;
  }
  QString text = Lang(QStringLiteral("     Vous allez quitter le programme") + LineBreak +
                          QStringLiteral("  (Avez-vous pensé à sauver vos données ?)....  ") + LineBreak,
                      QStringLiteral("     Va a salir del programa") + LineBreak +
                          QStringLiteral("  (¿A salvado sus datos?)....  ") + LineBreak,
                      QStringLiteral("     You are leaving Tellumo") + LineBreak +
                          QStringLiteral("  (Have you saved your data ?)....  ") + LineBreak);
  MsgAnswer a = MsgBox(text, MsgButtons::YesNoCancel, MsgIcon::Question);
  if (a == MsgAnswer::Cancel) return false;
  if (a == MsgAnswer::No) {
    // Readings typed since the last computation belong to what is saved; a
    // refused computation or rows the user keeps after an empty row stay, and
    // ending after a save that did not happen would lose the sounding.
    if (!SaveSoundingBy(SaveRoad::Command)) return false;
  }
  // Written after the save, so that the recent files name the file saved.
  write();
  TellSettingsNotSaved(failed);
  CallHook(Exit().quit);
  return true;
}

}  // namespace tellumo
