#include "printing/spreadsheet_export.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "mainwindow/program_state.h"
#include "mainwindow/ui_hooks.h"
#include "modelling/engine_hooks.h"
#include "modelling/forward_computation.h"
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
#include "sounding/open_save.h"
#include "sounding/sounding_record.h"

namespace tellumo {

QString ExportPath;
QString ExportTitle;

namespace {

// A spreadsheet column is 7 characters wide: the sign blank and six.
constexpr int kCutWidth = 7;
// Added to every spacing so that its text always shows decimals (10 gives
// " 10.000", not " 10").
constexpr double kSpacingOffset = 1.1E-05;

// Digits of a number's text from its first non-zero one, exponent aside.
int SignificantDigits(const QString& text) {
  int digits = 0;
  bool leading = true;
  for (QChar c : text) {
    if (c == QLatin1Char('E')) break;
    if (!c.isDigit()) continue;
    if (leading && c == QLatin1Char('0')) continue;
    leading = false;
    ++digits;
  }
  return digits;
}

// The general text of a value at the precision it was kept in, the shortest
// that gives it back. Field points and layers read from a sounding file are
// singles: shown with a double's 15 digits, the 12.34 the user typed would
// come out as 12.3400001525879, so a single cell prints its 7 digits. A
// double cell (typed in a grid or computed) keeps its own digits, as the
// grids show it. The superposition store holds every model as doubles,
// whatever precision the layer cell had: a double that a single holds
// exactly and that needs more than the 9 digits any single is given back by
// can only have come from a single, and is written as that single.
QString GeneralText(const vb::Cell& c) {
  if (c.kind() != vb::Cell::Kind::Double) return c.printText();
  const double v = c.value();
  const float f = static_cast<float>(v);
  const QString full = vb::Str(v);
  if (static_cast<double>(f) == v && SignificantDigits(full) > 9) return vb::StrSingle(f);
  return full;
}

// A number as the spreadsheet reads it: blank (or minus) before, blank
// after; a cell never set is nothing at all.
QString Written(const vb::Cell& c) {
  if (c.empty()) return {};
  return GeneralText(c) + QLatin1Char(' ');
}

// A model value: every model gives two numbers per layer line, so a layer
// the store never received counts as 0.
QString WrittenModelValue(const vb::Cell& c) { return c.empty() ? Written(vb::Cell(0.0)) : Written(c); }

// A curve value cut to its column. A text whose first seven characters
// would not keep all its integer digits or its exponent is written whole:
// cut, 1234567.8 would read as 123456 and 1.5E-05 as 1.5.
QString CutText(double v) {
  const QString t = vb::Str(v);
  if (t.size() <= kCutWidth || t.contains(QLatin1Char('E'))) return t;
  const qsizetype point = t.indexOf(QLatin1Char('.'));
  const qsizetype integerEnd = point < 0 ? t.size() : point;
  return integerEnd > kCutWidth ? t : t.left(kCutWidth);
}

// The export's own messages: their Spanish wording is not the sounding
// save's. The file is named, with why it could not be written.
void ShowExportWriteError(int number, const QString& path) {
  QString text;
  if (number == vb::kErrPermissionDenied)
    text = Lang(QStringLiteral("Disquette protégée en écriture..."),
                QStringLiteral("Disco protegido contra escritura..."), QStringLiteral("Write protected disk..."));
  else if (number == vb::kErrPathNotFound || number == vb::kErrDeviceUnavailable)
    text = Lang(QStringLiteral("Disque ou répertoire inexistant..."), QStringLiteral("Disco o directorio no existe..."),
                QStringLiteral("No such disk or directory..."));
  else
    text = Lang(QStringLiteral("Erreur lors de l'enregistrement du fichier..."),
                QStringLiteral("Error al salvar fichero..."), QStringLiteral("Recording File Error..."));
  MsgBox(text + LineBreak + FileNotWrittenText(number, path), MsgButtons::OK, MsgIcon::Exclamation);
}

// The save dialog, proposing `proposed`, and the name it gives with the
// TXL extension; nothing when the user cancels.
std::optional<SaveName> ChooseExportFile(const QString& proposed) {
  return ChooseSaveNameWithExtension(QStringLiteral("File Tellumo (*.TXL)|*.TXL"), QStringLiteral("Record File for XL"),
                                     proposed, QStringLiteral("TXL"));
}

// The current model as the user had it, kept aside while every model passes
// through LayerModel to be computed.
struct HeldModel {
  vb::Cell layers[kLayerRows][kLayerCols];
  int16_t count = LayerCount;
  HeldModel() { std::copy(&LayerModel[0][0], &LayerModel[0][0] + kLayerRows * kLayerCols, &layers[0][0]); }
  ~HeldModel() {
    std::copy(&layers[0][0], &layers[0][0] + kLayerRows * kLayerCols, &LayerModel[0][0]);
    LayerCount = count;
  }
  HeldModel(const HeldModel&) = delete;
  HeldModel& operator=(const HeldModel&) = delete;
};

// Slot 0 of the store, which holds no model, lent to the export and given
// back empty.
struct ScratchSlot {
  ScratchSlot() = default;
  ScratchSlot(const ScratchSlot&) = delete;
  ScratchSlot& operator=(const ScratchSlot&) = delete;
  ~ScratchSlot() {
    for (auto& column : SuperposedModels[0])
      for (auto& c : column) c.clear();
    SuperposedLayerCounts[0] = 0;
  }
};

// The whole file as bytes, composed before anything is written so that a
// failed write leaves no half file.
QByteArray ComposeExport() {
  ModeWord = QStringLiteral("FICHIER");
  TextWriter out;

  // Field points.
  const int points = std::clamp<int>(PointCount, 0, kFieldRows - 1);
  out.writeLine(Written(vb::Cell(static_cast<int>(PointCount))));
  for (int i = 1; i <= points; ++i) {
    QString line;
    // A value the point does not hold is written as nothing, as a value
    // never set is: no 0 stands for a K, ΔV or I that nobody gave.
    for (int k = kSpacing1; k <= kCurrent; ++k)
      if (PointHoldsValue(i, k)) line += Written(FieldData[i][k]);
    out.writeLine(line);
  }

  // The models the report draws, in column order: first the one it draws in
  // the current colours, LayerModel (while the user browses the store, the
  // stored model shown in the table, which a save would write); then, with
  // superposition on, the ones it draws in the stored colour, from the last
  // slot to the first: the stored models and, while the user browses, the
  // model current before browsing, parked in the slot after them. A slot
  // without a model is no sounding and gets no column. With superposition
  // off the file holds the current model and curve alone, as the report.
  // The current model is written from slot 0, which holds no stored model.
  ParkCurrentModel();
  const int last = std::clamp<int>(SuperposedCount + SuperposeExtra, 0, kSuperposedSlots - 1);
  const bool superposed = SuperposeSwitch == 1;
  const ScratchSlot scratch;
  CopyModelToSlot(0);
  // A sounding without a model (a file read without one) has no column, as
  // an empty slot has none: no curve of empty layers is computed or written.
  std::vector<int> columns;
  if (SlotHoldsModel(0)) columns.push_back(0);
  if (superposed)
    for (int j = last; j >= 1; --j)
      if (SlotHoldsModel(j)) columns.push_back(j);

  for (int r = 1; r <= kMaxLayers; ++r) {
    QString line;
    for (int s : columns)
      line += WrittenModelValue(SuperposedModels[s][1][r]) + WrittenModelValue(SuperposedModels[s][2][r]);
    out.writeLine(line);
  }

  // The curves: one row per curve point, the spacing then one resistivity
  // per model, each model's from its own computation. The rows are this
  // export's own: no curve computed now means no rows.
  std::vector<QString> rows;
  {
    const HeldModel held;
    for (int s : columns) {
      CopySlotToModel(s);
      const bool computes = MaxSpacing != 0;
      ComputeModelCurve();
      if (!computes) continue;
      const int last = std::clamp<int>(CurvePointCount, 0, 100);
      if (rows.empty())
        for (int p = 1; p <= last && ComputedCurve[p][2] > 0.0; ++p)
          rows.push_back(CutText(ComputedCurve[p][2] + kSpacingOffset));
      const int upto = std::min<int>(last, static_cast<int>(rows.size()));
      for (int p = 1; p <= upto; ++p) rows[p - 1] += CutText(ComputedCurve[p][1]);
    }
  }

  // The count line is one more than the curve lines that follow it.
  out.writeLine(Written(vb::Cell(static_cast<int>(rows.size()) + 1)));
  for (const QString& row : rows) out.writeLine(row);
  return out.bytes();
}

}  // namespace

void xlsave_Click() {
  // A name chosen in the dialog is the export's own, and its folder the
  // working folder, only once the file is written there: an export that ends
  // without writing leaves them as they were.
  const QString pathBefore = ExportPath, titleBefore = ExportTitle;
  std::optional<QString> chosenFolder;
  // Whether the last write failed: the dialog after it proposes the file's
  // name alone, so that it does not open in the folder that failed.
  bool failed = false;
  for (;;) {
    // A file chosen before in this run is offered first.
    bool dialog = true;
    if (!ExportTitle.isEmpty() && ExportTitle != QStringLiteral("NEW")) {
      const QString text = Lang(QStringLiteral("Sauvegarde du fichier "), QStringLiteral("Salvar fichero "),
                                QStringLiteral("Recording File ")) +
                           ExportPath;
      dialog = MsgBox(text, MsgButtons::YesNo, MsgIcon::Question) == MsgAnswer::No;
    }
    if (dialog) {
      const std::optional<SaveName> chosen = ChooseExportFile(failed ? TitleOfPath(ExportPath) : ExportPath);
      if (!chosen) {
        ExportPath = pathBefore;
        ExportTitle = titleBefore;
        ModeWord.clear();
        return;
      }
      ExportTitle = chosen->title;
      ExportPath = chosen->path;
      chosenFolder = chosen->folder;
    }

    const QByteArray bytes = ComposeExport();
    // The curve computations showed the hourglass over the plot.
    BilogPointer().set(Pointer::Cross);
    ModeWord.clear();
    try {
      WriteFileBytes(ExportPath, bytes);
    } catch (const vb::VbError& e) {
      // The user may choose another file; nothing of this one was written,
      // and the dialogs forget its folder.
      ShowExportWriteError(e.number(), ExportPath);
      if (dialog) Dialogs().choiceFailed();
      failed = true;
      continue;
    }
    if (chosenFolder) CurrentFolder = *chosenFolder;
    CallHook(Ui().setMainCaption, ProgramTitle + QStringLiteral(" [") + FilePath + QStringLiteral("]"));
    return;
  }
}

void ResetSpreadsheetExportState() {
  ExportPath.clear();
  ExportTitle.clear();
}

}  // namespace tellumo
