/*
 * Sends each dialog a CommonDialog opens to the current DialogService and copies the answer back
 * into the dialog's fields; a cancel either raises kErrDialogCancel or returns quietly, depending
 * on CancelError. Until a service is set, every request is answered as cancelled.
 * ScriptedDialogService replays queued answers and records each request it gets.
 * ScopedDialogService swaps in a service for its lifetime. Path helpers and a filter converter
 * build the names and Qt filters the dialogs use.
 */
#include "platform/common_dialog.h"

#include "platform/vb_error.h"

namespace tellumo {
namespace {

class CancellingService : public DialogService {
 public:
  std::optional<DialogChoice> show(const DialogRequest&) override { return std::nullopt; }
};

CancellingService g_cancelling;
DialogService* g_dialogs = &g_cancelling;

}  // namespace

CommonDialog& CmDialog1() {
  static CommonDialog dialog;
  return dialog;
}

// CancelError makes a cancel raise kErrDialogCancel, which becomes false with colour untouched;
// any other error propagates. CancelError is cleared on both paths.
bool ChooseColourFor(int32_t& colour, const QString& title) {
  CommonDialog& d = CmDialog1();
  d.CancelError = true;
  d.DialogTitle = title;
  d.Color = colour;
  try {
    d.ShowColor();
  } catch (const vb::VbError& e) {
    if (e.number() != kErrDialogCancel) throw;
    d.CancelError = false;
    return false;
  }
  d.CancelError = false;
  colour = d.Color;
  return true;
}

DialogService& Dialogs() { return *g_dialogs; }
// A null service falls back to the cancelling one.
void SetDialogService(DialogService* service) { g_dialogs = service ? service : &g_cancelling; }

QString TitleOfPath(const QString& path) {
  // With no '/', lastIndexOf gives -1, so the whole path is the title; "a/b.dat" gives "b.dat".
  return path.mid(path.lastIndexOf(QChar('/')) + 1);
}

QString FolderOfPath(const QString& path) { return path.left(path.lastIndexOf(QChar('/')) + 1); }

void CommonDialog::setAction(int action) {
  // Only actions 1 to 3 map to a DialogKind.
  if (action < 1 || action > 3) vb::Raise(vb::kErrInvalidCall, "invalid dialog action");
  DialogRequest r{static_cast<DialogKind>(action), Filter, DialogTitle, FileName, InitDir, Flags, Color};
  std::optional<DialogChoice> choice = Dialogs().show(r);
  if (!choice) {
    if (CancelError) vb::Raise(kErrDialogCancel, "cancelled");
    return;
  }
  if (r.kind == DialogKind::Color) {
    Color = choice->color;
    return;
  }
  FileName = choice->fileName;
  if (Flags & kDlgAllowMultiSelect && FileName.contains(QChar(u'\0'))) {
    // Several names: the title is that of the first one chosen.
    QStringList parts = FileName.split(QChar(u'\0'));
    FileTitle = parts.size() > 1 ? parts[1] : TitleOfPath(parts[0]);
  } else {
    FileTitle = TitleOfPath(FileName);
  }
}

QStringList QtNameFilters(const QString& filter, const QString& initialName) {
  // Adds each ';'-separated pattern in its given, lower and upper case without duplicates: "*.Tm3"
  // gives "*.Tm3 *.tm3 *.TM3".
  auto bothCases = [](const QString& patterns) {
    QStringList out;
    for (const QString& p : patterns.split(QChar(';'), Qt::SkipEmptyParts)) {
      QString t = p.trimmed();
      if (!out.contains(t)) out << t;
      if (!out.contains(t.toLower())) out << t.toLower();
      if (!out.contains(t.toUpper())) out << t.toUpper();
    }
    return out.join(QChar(' '));
  };
  QStringList parts = filter.split(QChar('|'));
  QStringList out;
  if (parts.size() < 2) {
    // With no '|', the whole filter is the description; for example, "Data" with the initial name
    // "x.txt" gives "Data (*)".
    QString pattern = initialName.contains(QChar('*')) ? initialName : QStringLiteral("*");
    out << QStringLiteral("%1 (%2)").arg(filter.trimmed(), bothCases(pattern));
  } else {
    // Parts are read as description and pattern pairs; an odd last part is ignored.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
      // Qt reads the patterns from the last parentheses of a filter; the
      // description's own "(*.TM3)" is dropped so the list stays readable.
      QString desc = parts[i].trimmed();
      int paren = desc.lastIndexOf(QChar('('));
      if (paren > 0 && desc.endsWith(QChar(')'))) desc = desc.left(paren).trimmed();
      out << QStringLiteral("%1 (%2)").arg(desc, bothCases(parts[i + 1]));
    }
  }
  return out;
}

std::optional<DialogChoice> ScriptedDialogService::show(const DialogRequest& request) {
  requests.push_back(request);
  // An empty queue counts the request as unexpected and answers it as a cancel.
  if (answers.empty()) {
    ++unexpected;
    return std::nullopt;
  }
  auto a = answers.front();
  answers.pop_front();
  return a;
}

// The previous service is captured before the swap, so nested scopes must end in reverse order.
ScopedDialogService::ScopedDialogService(DialogService* s) : previous_(&Dialogs()) { SetDialogService(s); }
ScopedDialogService::~ScopedDialogService() { SetDialogService(previous_); }

}  // namespace tellumo
