#include "printing/page_metafile.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

#include "mainwindow/program_state.h"
#include "platform/language.h"
#include "platform/message_service.h"
#include "platform/page_document.h"
#include "platform/page_picture.h"
#include "platform/text_file.h"
#include "platform/vb.h"
#include "platform/vb_error.h"
#include "sounding/file_helpers.h"
#include "sounding/sounding_record.h"

namespace tellumo {
namespace {

// Error numbers the platform layer has no name for: a name with wildcards,
// and a page that gave no picture.
constexpr int kErrBadFileName = 52;
constexpr int kErrDiskFull = 61;
constexpr int kErrInvalidPicture = 481;

// The classic runtime's descriptions of the errors the command can meet;
// others are described by what raised them.
QString ErrorDescription(const vb::VbError& e) {
  switch (e.number()) {
    case vb::kErrInvalidCall: return QStringLiteral("Invalid procedure call or argument");
    case vb::kErrOverflow: return QStringLiteral("Overflow");
    case kErrBadFileName: return QStringLiteral("Bad file name or number");
    case vb::kErrFileNotFound: return QStringLiteral("File not found");
    case kErrDiskFull: return QStringLiteral("Disk full");
    case vb::kErrDeviceUnavailable: return QStringLiteral("Device unavailable");
    case vb::kErrPermissionDenied: return QStringLiteral("Permission denied");
    case vb::kErrPathAccess: return QStringLiteral("Path/File access error");
    case vb::kErrPathNotFound: return QStringLiteral("Path not found");
    case kErrInvalidPicture: return QStringLiteral("Invalid picture");
    default: return QString::fromStdString(e.what());
  }
}

// The typed name as it stands: no pattern is looked up and no other letter
// case tried; a relative name lies in the working folder.
QString MetafilePath(const QString& typed) {
  if (typed.contains(QLatin1Char('*')) || typed.contains(QLatin1Char('?')))
    vb::Raise(kErrBadFileName, "wildcards in the file name");
  // A '\' typed or proposed is a letter of the name, as in any path here.
  const QString& name = typed;
  if (QDir::isAbsolutePath(name) || CurrentFolder.isEmpty()) return name;
  return QDir(CurrentFolder).filePath(name);
}

void Save(PageDocument& preview, const std::function<QString()>& proposal, QString& writing) {
  const QString proposed = proposal();
  QString prompt = QStringLiteral("Enter the file name");
  if (proposed.isEmpty())
    prompt += LineBreak + Lang(QString::fromUtf8("Aucun fichier de sondage n'est ouvert pour nommer l'image : "
                                                 "tapez le nom de son fichier."),
                               QString::fromUtf8("No hay ningún fichero de sondeo abierto que dé nombre a la imagen: "
                                                 "escriba el nombre de su fichero."),
                               QStringLiteral("No sounding file is open to name the picture after: type the name of "
                                              "its file."));
  const std::optional<QString> typed = Messages().input(prompt, QStringLiteral("WMF file option"), proposed);
  if (!typed || typed->trimmed().isEmpty()) return;
  const QString& name = *typed;
  const QString path = MetafilePath(name);

  const QFileInfo existing(path);
  if (existing.exists() || existing.isSymLink()) {
    if (MsgBox(name + QStringLiteral(" alreday exists, replace this file ?"), MsgButtons::YesNo, MsgIcon::Question,
               ProgramTitle) != MsgAnswer::Yes)
      return;
  }

  const PageContent& page = preview.Page(preview.PreviewPage);
  PutPageOnClipboard(page);
  const QByteArray picture = PageEmf(page);
  if (picture.isEmpty()) vb::Raise(kErrInvalidPicture, "the page gave no picture");
  // The old file goes only once the new one is complete.
  writing = path;
  WriteFileBytes(path, picture);
  writing.clear();

  MsgBox(name + vb::Str(MetafileKb(QFileInfo(path).size())) + QStringLiteral(" Kb has been recorded"),
         MsgButtons::OK, MsgIcon::Information, ProgramTitle);
}

}  // namespace

void SavePageMetafile(PageDocument& preview, const std::function<QString()>& proposal) {
  // The file being written when the error came, if it came then.
  QString writing;
  try {
    Save(preview, proposal, writing);
  } catch (const vb::VbError& e) {
    QString text = QStringLiteral("Error nb ") + vb::Str(e.number()) + QStringLiteral("  ") + ErrorDescription(e) +
                   QStringLiteral(" happens");
    if (!writing.isEmpty()) text += LineBreak + FileNotWrittenText(e.number(), writing);
    MsgBox(text, MsgButtons::OK, MsgIcon::Critical, ProgramTitle);
  }
}

QString MetafileNameOfTitle(const QString& title) {
  // A name a file system of any kind holds: the user may keep the picture
  // on a shared disk.
  constexpr int kLongestStem = 60;
  QString stem;
  for (const QChar c : title.trimmed()) {
    const bool refused = c.unicode() < 0x20 || c.unicode() == 0x7F || QStringLiteral("/\\:*?\"<>|").contains(c);
    stem += refused ? QChar(u'_') : c;
  }
  while (stem.startsWith(QLatin1Char('.'))) stem.remove(0, 1);
  stem = stem.left(kLongestStem).trimmed();
  bool letters = false;
  for (const QChar c : stem) letters = letters || c.isLetterOrNumber();
  if (!letters) return {};
  const QString name = stem + QStringLiteral(".emf");
  return CurrentFolder.isEmpty() ? name : QDir(CurrentFolder).filePath(name);
}

double MetafileKb(int64_t length) { return vb::RoundHalfEven(static_cast<double>(length) / 1000.0); }

}  // namespace tellumo
