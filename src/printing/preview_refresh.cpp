#include "printing/preview_refresh.h"

#include <QCryptographicHash>
#include <QFile>

#include "platform/page_document.h"
#include "platform/vb.h"
#include "printing/report.h"
#include "profiles/profile_list.h"
#include "profiles/profile_services.h"
#include "profiles/profile_state.h"

namespace tellumo {

namespace {

// The listed files as the section was last drawn from them; empty before.
QString g_drawnProfileFiles;

// A digest of a file's bytes; "-" when it cannot be read.
QString FileDigest(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("-");
  QCryptographicHash hash(QCryptographicHash::Sha1);
  if (!hash.addData(&file)) return QStringLiteral("-");
  return QString::fromLatin1(hash.result().toHex());
}

}  // namespace

void RecomposeReport() {
  PageDocument& doc = ReportPreview();
  vb::Step([] { SetReportTitle(); });
  vb::Step([&] { doc.StartDoc(); });
  vb::Step([] { ComposeBilogReport(); });
  vb::Step([&] { doc.EndDoc(); });
}

void ComposeReportForCurrentSounding() {
  if (ReportPreview().PageCount() > 0 && !ComposedSoundingKey.isEmpty() &&
      ReportedSoundingKey() != ComposedSoundingKey)
    RecomposeReport();
}

QString ListedProfileFilesKey() {
  QString key;
  for (const QString& path : ProfilePaths) {
    if (path.isEmpty()) continue;
    key += path + QChar(0) + FileDigest(path) + QChar(0);
  }
  return key;
}

void NoteProfileFilesDrawn() { g_drawnProfileFiles = ListedProfileFilesKey(); }

bool RedrawProfileForRewrittenFiles() {
  // The tab shows a section only when a profile is listed.
  if (SEV_Grid().TextMatrix(1, 1).isEmpty()) return false;
  const QString now = ListedProfileFilesKey();
  if (now == g_drawnProfileFiles) return false;
  // As choosing the tab draws it.
  vb::Step([] { affiche_resistivity(); });
  vb::Step([] { Trace_Profil(); });
  g_drawnProfileFiles = now;
  return true;
}

void ResetPreviewRefreshState() { g_drawnProfileFiles.clear(); }

}  // namespace tellumo
