#include "sounding/open_save.h"

#include <QFile>
#include <QFileInfo>

#include "mainwindow/data_tab.h"
#include "mainwindow/field_data.h"
#include "mainwindow/main_controls_state.h"
#include "mainwindow/program_state.h"
#include "mainwindow/ui_hooks.h"
#include "modelling/bilog_frame.h"
#include "modelling/engine_hooks.h"
#include "modelling/forward_computation.h"
#include "modelling/layer_table.h"
#include "modelling/modelling_state.h"
#include "modelling/superposition.h"
#include "modelling/superposition_store.h"
#include "platform/common_dialog.h"
#include "platform/language.h"
#include "platform/message_service.h"
#include "platform/pointer_state.h"
#include "platform/text_file.h"
#include "platform/vb.h"
#include "sounding/file_helpers.h"
#include "sounding/older_formats.h"
#include "sounding/sounding_file.h"
#include "sounding/sounding_record.h"
#include "sounding/sounding_snapshot.h"

namespace tellumo {

int16_t ConvertedFromOlderFormat = 0;

namespace {

QString Caption(const QString& path) { return QStringLiteral("Tellumo [") + path + QChar(']'); }

// The names held in memory take the TM3 extension; the file on disk keeps
// its own, and the next save writes a new TM3 file beside it.
void UseTm3Names() {
  FilePath = FilePath.left(FilePath.size() - 3) + QStringLiteral("TM3");
  FileTitle = FileTitle.left(FileTitle.size() - 3) + QStringLiteral("TM3");
  ConvertedFromOlderFormat = kTrue;
}


// The file to be written is a TM3 file that was already there beside the
// older-format file the sounding came from: ask before replacing it.
bool MayReplaceConvertedTarget(const QString& name) {
  if (!ConvertedFromOlderFormat || FindFileIgnoringCase(name).isEmpty()) return true;
  return MsgBox(ReplaceQuestion(name), MsgButtons::YesNo, MsgIcon::Question) == MsgAnswer::Yes;
}

// The seven texts by the names the user knows them by.
struct NamedText {
  QString* text;
  const char* fr;
  const char* es;
  const char* en;
};
const NamedText kNamedTexts[] = {
    {&SoundingComment, "Commentaire", "Comentario", "Comment"},
    {&InstrumentName, "Appareil", "Aparato", "Instrument"},
    {&GraphTitle, "Titre", "Título", "Title"},
    {&SoundingX, "X", "X", "X"},
    {&SoundingY, "Y", "Y", "Y"},
    {&SoundingZ, "Z", "Z", "Z"},
    {&SoundingAzimuth, "Azimut", "Azimut", "Azimuth"},
};

// The file holds each text on one line, between double quotes, in the
// Windows code page: a text with a line break, a double quote or a
// character the code page lacks is written otherwise than typed. The user is
// told which texts, how each changes, and may go back to them.
bool MayStoreTexts() {
  QString list;
  for (const NamedText& t : kNamedTexts) {
    const int kinds = TextChanges(*t.text);
    if (kinds == 0) continue;
    QStringList fr, es, en;
    if (kinds & kTextUnencodable) {
      fr << QStringLiteral("caractères que le fichier ne peut pas contenir remplacés par « ? »");
      es << QStringLiteral("caracteres que el fichero no puede contener sustituidos por «?»");
      en << QStringLiteral("characters the file cannot hold become \"?\"");
    }
    if (kinds & kTextQuotes) {
      fr << QStringLiteral("guillemets (\") remplacés par des apostrophes");
      es << QStringLiteral("comillas (\") sustituidas por apóstrofos");
      en << QStringLiteral("double quotes become apostrophes");
    }
    if (kinds & kTextLineBreaks) {
      fr << QStringLiteral("retours à la ligne remplacés par des espaces");
      es << QStringLiteral("saltos de línea sustituidos por espacios");
      en << QStringLiteral("line breaks become spaces");
    }
    const QString sep = QStringLiteral(", ");
    const QString written = ShortQuote(TextAsWritten(*t.text));
    list += LineBreak + Lang(QString::fromUtf8(t.fr) + QStringLiteral(" : ") + written + QStringLiteral(" (") +
                                 fr.join(sep) + QStringLiteral(")"),
                             QString::fromUtf8(t.es) + QStringLiteral(": ") + written + QStringLiteral(" (") +
                                 es.join(sep) + QStringLiteral(")"),
                             QString::fromUtf8(t.en) + QStringLiteral(": ") + written + QStringLiteral(" (") +
                                 en.join(sep) + QStringLiteral(")"));
  }
  if (list.isEmpty()) return true;
  const QString text =
      Lang(QStringLiteral("Ces textes ne seront pas enregistrés tels qu'ils ont été tapés :"),
           QStringLiteral("Estos textos no se guardarán tal como se escribieron:"),
           QStringLiteral("These texts will not be saved as typed:")) +
      list + LineBreak + LineBreak +
      Lang(QStringLiteral("Enregistrer quand même ?"), QStringLiteral("¿Guardar de todos modos?"),
           QStringLiteral("Save anyway?"));
  return MsgBox(text, MsgButtons::YesNo, MsgIcon::Exclamation) == MsgAnswer::Yes;
}

// Once written, the sounding holds its texts as the file does, and the
// boxes show them: the next save has nothing more to say about them.
void TakeTextsAsWritten() {
  bool changed = false;
  for (const NamedText& t : kNamedTexts) {
    const QString written = TextAsWritten(*t.text);
    if (written == *t.text) continue;
    *t.text = written;
    changed = true;
  }
  if (changed) ShowSoundingTexts();
}

void ShowUnwritableValue(const UnwritableValue& e) {
  const QString n = QString::number(e.index());
  const QString what = e.column() + QStringLiteral(" =") + vb::Str(e.value());
  const QString where =
      e.layer() ? Lang(QStringLiteral("couche ") + n, QStringLiteral("capa ") + n, QStringLiteral("layer ") + n)
                : Lang(QStringLiteral("point ") + n, QStringLiteral("punto ") + n, QStringLiteral("point ") + n);
  const QString text = Lang(QStringLiteral("Erreur lors de l'enregistrement du fichier..."),
                            QStringLiteral("Error al salvar fichero..."), QStringLiteral("Recording File Error...")) +
                       LineBreak +
                       Lang(QStringLiteral("Valeur que le fichier ne peut pas contenir, ") + where + QStringLiteral(" : "),
                            QStringLiteral("Valor que el fichero no puede contener, ") + where + QStringLiteral(": "),
                            QStringLiteral("Value the file cannot hold, ") + where + QStringLiteral(": ")) +
                       what;
  MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation);
}

// The save dialog, proposing `proposed`, until the user has a name;
// nothing on Cancel.
std::optional<SaveName> ChooseSaveName(const QString& proposed) {
  return ChooseSaveNameWithExtension(QStringLiteral("File Tellumo (*.TM3)|*.TM3"), QStringLiteral("Record TELLUMO File"),
                                     proposed, QStringLiteral("TM3"));
}

}  // namespace

QString ReplaceQuestion(const QString& name) {
  return Lang(QStringLiteral("Le fichier ") + name + QStringLiteral(" existe déjà. Le remplacer ?"),
              QStringLiteral("El fichero ") + name + QStringLiteral(" ya existe. ¿Desea reemplazarlo?"),
              QStringLiteral("The file ") + name + QStringLiteral(" already exists. Replace it?"));
}

bool MayReplaceExisting(QString& path) {
  const QString existing = FindFileIgnoringCase(path);
  if (existing.isEmpty()) return true;
  if (MsgBox(ReplaceQuestion(existing), MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes) return false;
  path = existing;
  return true;
}

std::optional<SaveName> ChooseSaveNameWithExtension(const QString& filter, const QString& title,
                                                    const QString& proposed, const QString& extension) {
  CommonDialog& d = CmDialog1();
  QString initial = proposed;
  for (;;) {
    d.Filter = filter;
    d.DialogTitle = title;
    d.FileName = initial;
    d.Flags = kDlgOverwritePrompt;
    // Without it a cancel would come back as the proposed name, and the
    // caller would write the very file the user declined.
    d.CancelError = true;
    try {
      d.ShowSave();
    } catch (const vb::VbError&) {
      return std::nullopt;
    }
    if (d.FileTitle.isEmpty()) return std::nullopt;
    const QString chosen = d.FileName;
    QString name = d.FileTitle;
    const QString folder = chosen.left(chosen.size() - name.size());
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    name = dot >= 0 ? name.left(dot + 1) + extension : name + QLatin1Char('.') + extension;
    QString target = folder + name;
    // The dialog asked about the name the user typed; a file under the name
    // the extension made of it has not been asked about yet. One whose name
    // differs only in letter case is that file, written under its own name,
    // as it was where these files come from.
    const QString existing = FindFileIgnoringCase(target);
    if (!existing.isEmpty()) {
      const bool alreadyAsked = existing == chosen;
      if (!alreadyAsked && MsgBox(ReplaceQuestion(existing), MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes) {
        initial = target;
        continue;
      }
      target = existing;
      name = TitleOfPath(existing);
    }
    return SaveName{target, name, folder};
  }
}

bool SoundingFileOpen() { return !FileTitle.isEmpty() && FileTitle != QStringLiteral("NEW"); }

void ResetOpenSaveState() {
  ConvertedFromOlderFormat = 0;
  SoundingReadFailed = 0;
}

void ShowFileWriteError(int number, const QString& path) {
  QString text;
  if (number == vb::kErrPathNotFound || number == vb::kErrDeviceUnavailable)
    text = Lang(QStringLiteral("Disque ou répertoire inexistant..."), QStringLiteral("Fichero o directorio no existe..."),
                QStringLiteral("No such disk or directory..."));
  else if (number == vb::kErrPermissionDenied)
    text = Lang(QStringLiteral("Disquette protégée en écriture..."),
                QStringLiteral("Disquete protegido contra escritura..."), QStringLiteral("Write protected disk..."));
  else
    text = Lang(QStringLiteral("Erreur lors de l'enregistrement du fichier..."), QStringLiteral("Error al salvar fichero..."),
                QStringLiteral("Recording File Error..."));
  MsgBox(text + LineBreak + FileNotWrittenText(number, path), MsgButtons::OK, MsgIcon::Exclamation);
}

void UpdateRecentFiles(const QString& path) {
  if (path == RecentFiles[1]) return;
  for (int i = 5; i > 1; --i) RecentFiles[i] = RecentFiles[i - 1];
  RecentFiles[1] = path;
  CallHook(Ui().recentFilesChanged);
}

bool OpenSoundingFile() {
  // Everything the opening changes is put back when the file is refused: the
  // sounding, its model and names, the store, the caption and the recent list.
  const SoundingSnapshot before = SoundingSnapshot::Take();
  const QString opened = FilePath;
  // The model shown until now goes to the store under its sounding's title.
  HeldModelTitle = FileTitle;
  vb::Step([] {
    FileTitle = TitleOfPath(FilePath);
    CurrentFolder = FilePath.left(FilePath.size() - FileTitle.size());
  });
  EmptyFieldData();
  StartingUp = kFalse;
  CurveValid = kFalse;
  SoundingComment.clear();
  GraphTitle.clear();

  SoundingReadFailed = kFalse;
  ConvertedFromOlderFormat = kFalse;
  bool read = false;
  vb::Step([&] {
    // Old files come from systems that did not care about letter case.
    if (HasExtension(FileTitle, QStringLiteral("SEV"))) {
      read = ReadDosSevFile(FilePath);
      if (read) UseTm3Names();
    } else if (HasExtension(FileTitle, QStringLiteral("TLQ"))) {
      read = ReadSoundingFileV1(FilePath);
      if (read) UseTm3Names();
    } else {
      const bool elq = HasExtension(FileTitle, QStringLiteral("ELQ"));
      FileVersion = elq ? 2 : 3;
      read = ReadSoundingFile(FilePath);
      if (read && elq) UseTm3Names();
    }
  });
  if (!read) {
    before.Restore();
    return false;
  }
  // Until the user edits, computes or fits it, the model is the file's own.
  LayerModelAsRead = true;
  // A file without a model leaves none: no count of the model before stays
  // to compute, draw or export a curve of empty layers.
  if (!HasModel()) LayerCount = 0;

  vb::Step([&] { UpdateRecentFiles(opened); });
  vb::Step([&] { CallHook(Ui().setMainCaption, Caption(opened)); });
  BilogPointer().set(Pointer::Arrow);
  vb::Step([] { CallHook(Ui().setMainPointer, static_cast<int>(Pointer::Arrow)); });
  vb::Step([] { ExtendSpacingRange(MaxSpacing); });
  ModeWord = QStringLiteral("NORMAL");
  vb::Step([] {
    CallHook(Ui().unloadModelWindow);
    ScreenPointer().set(Pointer::Default);
  });
  // The data tab's boxes show the file's texts, which its next save stores.
  vb::Step([] { ShowSoundingTexts(); });
  // The half-array and shifting boxes show what the file gave, whichever
  // road opened it (not all of them lay the data tab out).
  vb::Step([] { ShowSoundingSwitches(); });
  vb::Step([] {
    if (HasModel()) {
      CallHook(Ui().showTab, 0);
      CallHook(Ui().showModelWindow);
    }
  });
  vb::Step([] { CallHook(Ui().fillDataGrid); });
  ClearSoundingModified();
  // The plot shows the sounding just opened, not the one before it.
  RedrawBilog();
  // A full store keeps its own models: with superposition on, the user is
  // told at once which one was not stored (with it off, when it is next
  // switched on).
  if (SuperposeSwitch == 1) SayModelsNotStored();
  // The marine correction was ticked for the sounding before; the file does
  // not record one.
  UntickMarineFloorForAnotherSounding();
  return true;
}

bool OpenSoundingFileAt(const QString& path) {
  const SoundingSnapshot before = SoundingSnapshot::Take();
  FilePath = path;
  if (OpenSoundingFile()) return true;
  before.Restore();
  return false;
}

namespace {

// What SaveSoundingFile does with a file already under the name the user
// said Yes to.
enum class ExistingFile { Replace, Ask };

bool SaveSounding(QString& name, ExistingFile existing);

}  // namespace

bool SaveSoundingFile(QString& name) { return SaveSounding(name, ExistingFile::Replace); }
bool SaveConvertedSounding(QString& name) { return SaveSounding(name, ExistingFile::Ask); }

namespace {

bool SaveSounding(QString& name, ExistingFile existing) {
  if (ModeWord != QStringLiteral("FICHIER")) {
    // What the boxes show is what the file gets, whichever road saves.
    StoreTextBoxes();
    if (!MayStoreTexts()) {
      ModeWord.clear();
      return false;
    }
  }
  // A save that ends without writing leaves the sounding named as it was:
  // the name chosen in the dialog belongs to the file only once written.
  const QString oldName = name, oldTitle = FileTitle, oldFolder = CurrentFolder;
  const int16_t oldReadFailed = SoundingReadFailed, oldConverted = ConvertedFromOlderFormat;
  auto notWritten = [&] {
    name = oldName;
    FileTitle = oldTitle;
    CurrentFolder = oldFolder;
    SoundingReadFailed = oldReadFailed;
    ConvertedFromOlderFormat = oldConverted;
    ModeWord.clear();
    return false;
  };
  // The folder of the name chosen in the dialog: the working folder once a
  // file is written there, and not before.
  std::optional<QString> chosenFolder;
  // Whether the last write failed: the dialog after it proposes the file's
  // name alone, so that it does not open in the folder that failed.
  bool failed = false;
  for (;;) {
    // Step 1: the question, for a sounding that has a file of its own.
    bool dialog = true;
    if (SoundingFileOpen() && !SoundingReadFailed) {
      bool yes = ModeWord == QStringLiteral("FICHIER");
      if (!yes) {
        const QString text = Lang(QStringLiteral("Sauvegarde du fichier "), QStringLiteral("Salvar fichero "),
                                  QStringLiteral("Recording File ")) +
                             name;
        yes = MsgBox(text, MsgButtons::YesNo, MsgIcon::Question) == MsgAnswer::Yes;
      }
      // A converted sounding's file is kept when the user does not want
      // it replaced: nothing is written.
      if (yes && existing == ExistingFile::Ask && !MayReplaceExisting(name)) return notWritten();
      dialog = !(yes && MayReplaceConvertedTarget(name));
    }

    // Step 2: the save dialog. Cancel ends the save with nothing written.
    const bool chosenNow = dialog;
    if (dialog) {
      const std::optional<SaveName> chosen = ChooseSaveName(failed ? TitleOfPath(name) : name);
      if (!chosen) return notWritten();
      FileTitle = chosen->title;
      name = chosen->folder + chosen->title;
      chosenFolder = chosen->folder;
      // A name the user chose is the sounding's own from now on.
      SoundingReadFailed = kFalse;
      ConvertedFromOlderFormat = kFalse;
    }

    // Step 3: the write. The old file is replaced only by a complete new one.
    // A name chosen for a file that was not written is forgotten by the
    // dialogs: the next ones open where they would have without it.
    try {
      WriteSoundingFileV5(name);
    } catch (const UnwritableValue& e) {
      // The same value would fail at every try: say which, and end.
      ShowUnwritableValue(e);
      if (chosenNow) Dialogs().choiceFailed();
      return notWritten();
    } catch (const vb::VbError& e) {
      ShowFileWriteError(e.number(), name);
      if (chosenNow) Dialogs().choiceFailed();
      failed = true;
      // Asking nothing, a second attempt would fail the same way.
      if (ModeWord == QStringLiteral("FICHIER")) return notWritten();
      continue;
    }

    // Steps 4 and 5.
    if (chosenFolder) CurrentFolder = *chosenFolder;
    TakeTextsAsWritten();
    CallHook(Ui().setMainCaption, Caption(name));
    BilogPointer().set(Pointer::Cross);
    ModeWord.clear();
    SoundingReadFailed = kFalse;
    ConvertedFromOlderFormat = kFalse;
    ClearSoundingModified();
    UpdateRecentFiles(name);
    return true;
  }
}

}  // namespace

void Bak_M_Click() {
  // The backup dialog's choice stays with this command: FilePath and
  // FileTitle keep naming the current sounding.
  CommonDialog& d = CmDialog1();
  d.Flags = kDlgExplorer;
  d.Filter = QStringLiteral("Tellumo 6(*.BAK)|*.BAK");
  d.DialogTitle = QStringLiteral("TELLUMO Backup File selection");
  d.FileName = QStringLiteral("*.BAK");
  d.CancelError = true;
  try {
    d.ShowOpen();
  } catch (const vb::VbError&) {
    return;
  }
  const QString b = d.FileName;
  if (b.isEmpty() || b.contains(QChar('*'))) return;
  const QString t = b.left(b.size() - 3) + QStringLiteral("TM3");
  if (MsgBox(QStringLiteral("Rename ") + b + QStringLiteral(" as ") + t, MsgButtons::OKCancel, MsgIcon::Question,
             QStringLiteral("Backup to TM3")) != MsgAnswer::OK)
    return;
  // Never over an existing file; when nothing is renamed the user is told why.
  // The dialog's path is used as it stands: a '\' in it is a letter.
  const QString& from = b;
  const QString& to = t;
  const QString existing = FindFileIgnoringCase(to);
  if (!existing.isEmpty()) {
    MsgBox(Lang(QStringLiteral("Le fichier ") + existing + QStringLiteral(" existe déjà : rien n'a été renommé."),
                QStringLiteral("El fichero ") + existing + QStringLiteral(" ya existe: no se ha renombrado nada."),
                QStringLiteral("The file ") + existing + QStringLiteral(" already exists: nothing was renamed.")),
           MsgButtons::OK, MsgIcon::Exclamation);
    return;
  }
  if (!QFile::rename(from, to))
    MsgBox(Lang(QStringLiteral("Impossible de renommer ") + b + QStringLiteral(" : rien n'a été renommé."),
                QStringLiteral("No se puede renombrar ") + b + QStringLiteral(": no se ha renombrado nada."),
                QStringLiteral("Cannot rename ") + b + QStringLiteral(": nothing was renamed.")),
           MsgButtons::OK, MsgIcon::Exclamation);
}

}  // namespace tellumo
