#include "importers/import_frame.h"

#include "importers/reading_problems.h"
#include "mainwindow/new_sounding.h"
#include "mainwindow/program_state.h"

#include <algorithm>

#include "mainwindow/data_tab.h"
#include "mainwindow/field_data.h"
#include "mainwindow/main_controls_state.h"
#include "mainwindow/options_panel.h"
#include "mainwindow/templates.h"
#include "mainwindow/ui_hooks.h"
#include "modelling/bilog_frame.h"
#include "modelling/engine_hooks.h"
#include "modelling/layer_table.h"
#include "modelling/modelling_state.h"
#include "modelling/superposition.h"
#include "platform/common_dialog.h"
#include "platform/language.h"
#include "platform/message_service.h"
#include "platform/pointer_state.h"
#include "platform/text_file.h"
#include "platform/vb.h"
#include "platform/vb_error.h"
#include "sounding/open_save.h"
#include "sounding/settings_file.h"
#include "sounding/sounding_file.h"
#include "sounding/sounding_record.h"
#include "sounding/sounding_snapshot.h"

namespace tellumo {

TemplateKeptOnArray::TemplateKeptOnArray() : file_(DataTemplateFile), button_(SelectedArrayButton()) {}

TemplateKeptOnArray::~TemplateKeptOnArray() {
  const int button = SelectedArrayButton();
  if (button == button_ && DataTemplateFile != file_ && DataTemplateFile == ArrayTemplateFile(button))
    DataTemplateFile = file_;
}

namespace {

// The spacing headings of the data grid, columns 1 and 2.
void TakeHeadings(QString (&headings)[2]) {
  for (int c = 1; c <= 2; ++c) headings[c - 1] = BuildGrid().TextMatrix(0, c);
}

// The data grid's cells, rows 1 to 50, columns 1 to 6, row by row.
std::vector<QString> GridTexts() {
  const GridModel& g = BuildGrid();
  std::vector<QString> texts;
  texts.reserve(static_cast<size_t>(kGridDataRows) * (kGridCols - 1));
  for (int r = 1; r <= kGridDataRows; ++r)
    for (int c = 1; c < kGridCols; ++c) texts.push_back(g.TextMatrix(r, c));
  return texts;
}

void PutGridTexts(const std::vector<QString>& texts) {
  GridModel& g = BuildGrid();
  size_t k = 0;
  for (int r = 1; r <= kGridDataRows; ++r)
    for (int c = 1; c < kGridCols && k < texts.size(); ++c, ++k) vb::Step([&] { g.setTextMatrix(r, c, texts[k]); });
}

}  // namespace

ConversionEnd::ConversionEnd()
    : kept_(SoundingSnapshot::Take()),
      grid_(GridTexts()),
      gridPending_(FieldDataPending()),
      arrayCode_(ArrayCode),
      button_(SelectedArrayButton()),
      text4_(Text4.Text),
      startButton_(SelectedArrayButton()),
      modified_(SoundingModified),
      parts_(UnsavedParts) {
  TakeHeadings(headings_);
}

ConversionEnd::~ConversionEnd() { Finish(); }

void ConversionEnd::Written(const QString& path) {
  FilePath = path;
  FileTitle = TitleOfPath(path);
  kept_ = SoundingSnapshot::Take();
  grid_ = GridTexts();
  gridPending_ = FieldDataPending();
  arrayCode_ = ArrayCode;
  button_ = SelectedArrayButton();
  // The sounding written is kept with the array its conversion selected:
  // the boxes name that array, also when an earlier one is put back.
  if (button_ != startButton_) ShowArrayInForce();
  text4_ = Text4.Text;
  TakeHeadings(headings_);
  modified_ = SoundingModified;
  parts_ = UnsavedParts;
  replaced_ = false;
  ++written_;
}

void ConversionEnd::Finish() {
  if (finished_) return;
  finished_ = true;
  // A written sounding made current by nothing after it is already the one
  // to keep, as its file's save left it. Otherwise the values are put back
  // (names, mode and flags a conversion may have changed on its way), and
  // the screen shows them again when another sounding was shown meanwhile.
  if (written_ > 0 && !replaced_) {
    // Its shift and half array, and the plot with its labels: a batch makes
    // its soundings current without showing them, and the plot would keep
    // the sounding before, with its labels.
    vb::Step([] { ShowSoundingSwitches(); });
    vb::Step([] { RedrawBilog(); });
    // The marine correction ticked for the sounding before is not this one's.
    UntickMarineFloorForAnotherSounding();
    return;
  }
  kept_.Restore();
  // Its changes too: the exit's question names those of the sounding kept.
  SoundingModified = modified_;
  UnsavedParts = parts_;
  // The buttons too: a file may name an array for the buttons alone.
  if (ArrayCode != arrayCode_ || SelectedArrayButton() != button_) {
    const QString code = arrayCode_;
    // Button 1 is array code "0", 2 is "1", 3 is "2".
    const QString buttonCode = button_ >= 1 && button_ <= 3 ? QString::number(button_ - 1) : code;
    vb::Step([&] { SelectArrayOption(buttonCode); });
    ArrayCode = code;
  }
  // And every box naming the array, as it named it then: a conversion may
  // have named the array of a file it did not write.
  if (Text4.Text != text4_) {
    Text4.Text = text4_;
    vb::Step([] { ShowPlotBoxes(); });
  }
  for (int c = 1; c <= 2; ++c)
    if (BuildGrid().TextMatrix(0, c) != headings_[c - 1])
      vb::Step([&] { BuildGrid().setTextMatrix(0, c, headings_[c - 1]); });
  // The shifting and half-array boxes show the flags put back.
  vb::Step([] { ShowSoundingSwitches(); });
  if (written_ > 0) UntickMarineFloorForAnotherSounding();
  if (!replaced_) return;
  // The screen shows the sounding kept, not the last one converted.
  vb::Step([] { ShowSoundingTexts(); });
  vb::Step([] { FillDataGrid(); });
  // The grid as it was, rows below the points included; edits not yet
  // computed are still to be computed.
  PutGridTexts(grid_);
  if (gridPending_) MarkGridAhead();
  // The model window held the layers of the sounding converted last: it
  // goes, and comes back with the kept sounding's model where the plot is
  // in view (as after opening a file), so that its Save cannot store
  // another sounding's model.
  vb::Step([] { CallHook(Ui().unloadModelWindow); });
  vb::Step([] {
    const int tab = DataTabUi().shownTab ? DataTabUi().shownTab() : -1;
    if (tab == 0 && HasModel()) CallHook(Ui().showModelWindow);
  });
  vb::Step([] { RedrawBilog(); });
  // Drawing derives the depths and the curve again; the sounding kept is
  // the one before, to the bit.
  kept_.Restore();
}

BusyPointer::BusyPointer() { BilogPointer().set(Pointer::Hourglass); }
BusyPointer::~BusyPointer() { BilogPointer().set(Pointer::Cross); }

bool ChooseForeignFile(const ImportDialog& d, QString& path, QString& title) {
  CommonDialog& dlg = CmDialog1();
  dlg.CancelError = true;
  dlg.Flags = kDlgExplorer;
  dlg.Filter = d.filter;
  dlg.DialogTitle = d.title;
  dlg.FileName = d.fileName;
  try {
    dlg.ShowOpen();
  } catch (const vb::VbError&) {
    return false;
  }
  if (dlg.FileTitle.isEmpty() || dlg.FileName.isEmpty()) {
    ShowSelectFileFirst();
    return false;
  }
  path = dlg.FileName;
  title = dlg.FileTitle;
  return true;
}

void ShowSelectFileFirst() {
  MsgBox(Lang(QStringLiteral("Sélectionnez d'abord un fichier "), QStringLiteral("Primero, seleccione un fichero "),
              QStringLiteral("First select a File ")),
         MsgButtons::OK, MsgIcon::Exclamation);
}

void ShowImportReadingError(ReadingErrorText text, const ImportResult& result) {
  const QString es = text == ReadingErrorText::Pasi ? QStringLiteral("Error de lecture fichero ...")
                                                    : QStringLiteral("Error de lectura fichero ...");
  QString box = Lang(QStringLiteral("Erreur lors de la lecture du fichier..."), es, QStringLiteral("Reading File Error ..."));
  // The line named, and what is converted: the readings before it.
  if (!result.problem.isEmpty())
    box += LineBreak + result.problem + LineBreak +
           (!result.kept.isEmpty()
                ? result.kept
                : ReadingsKeptText(static_cast<int>(std::min<size_t>(result.sounding.points.size(), kMaxFilePoints))));
  MsgBox(box, MsgButtons::OK, MsgIcon::Exclamation);
}

void ShowFileTooLarge(const QString& path, const FileTooLarge& large) {
  MsgBox(FileTooLargeText(path, large.limit()), MsgButtons::OK, MsgIcon::Exclamation);
}

void ShowImportMessages(const ImportResult& result) {
  for (const QString& m : result.messages) MsgBox(m, MsgButtons::OK, MsgIcon::Exclamation);
}

QString NoReadingsText() {
  return Lang(QStringLiteral("Le fichier ne contient aucune mesure : rien n'a été converti."),
              QStringLiteral("El fichero no contiene ninguna medida: no se ha convertido nada."),
              QStringLiteral("The file holds no readings: nothing was converted."));
}

void ShowNoReadings() { MsgBox(NoReadingsText(), MsgButtons::OK, MsgIcon::Exclamation); }

bool HoldsNothing(const QByteArray& bytes) {
  return std::all_of(bytes.begin(), bytes.end(),
                     [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\x1a'; });
}

QString FirstPointsOnlyText() {
  return Lang(QStringLiteral("Le fichier contient plus de 51 points : seuls les 51 premiers sont gardés."),
              QStringLiteral("El fichero contiene más de 51 puntos: sólo se guardan los 51 primeros."),
              QStringLiteral("The file holds more than 51 points: only the first 51 are kept."));
}

QString FirstLayersOnlyText() {
  return Lang(QStringLiteral("Le fichier contient plus de 20 couches : seules les 20 premières sont gardées."),
              QStringLiteral("El fichero contiene más de 20 capas: sólo se guardan las 20 primeras."),
              QStringLiteral("The file holds more than 20 layers: only the first 20 are kept."));
}

namespace {

// The largest first spacing of the points, rounded, within the 16-bit range
// and at least 1, so that the next computation has a range.
int16_t MaxSpacingOfPoints() {
  double largest = 1.0;
  for (int i = 1; i <= PointCount; ++i) largest = std::max(largest, FieldData[i][kSpacing1].value());
  if (!(largest < 32767.0)) return 32767;
  return vb::CInt(largest);
}

bool KnownArrayCode(const ImportedSounding& s) {
  return s.arrayCode && (*s.arrayCode == QLatin1String("0") || *s.arrayCode == QLatin1String("1") ||
                         *s.arrayCode == QLatin1String("2"));
}

// The shift and the half array of the converted points, decided as the
// reader of the file written from them decides them (with its steps for
// resistivities and deltaV), under the array button selected.
void DecideSwitchesOfPoints() { DecideSoundingSwitches(1.0 / 100.0, 1.0 / 10.0); }

}  // namespace

void PutImportedSounding(const ImportedSounding& s) {
  // The model the user browsed to and the one parked are the sounding
  // before's, not this one's.
  EndBrowsingForAnotherSounding();
  EmptyFieldData();
  EmptyLayerModel();
  EmptySoundingTexts();

  const size_t points = std::min<size_t>(s.points.size(), kMaxFilePoints);
  for (size_t i = 0; i < points; ++i)
    for (int c = 0; c < 6; ++c) FieldData[i + 1][c + 1] = s.points[i][static_cast<size_t>(c)];
  PointCount = static_cast<int16_t>(points);

  // The file's resistivities and thicknesses as it gives them, unrounded;
  // each depth is the sum of the thicknesses above it (a depth the file
  // gives that is not that sum would not add up with them).
  const size_t layers = std::min<size_t>(s.layers.size(), kMaxLayers);
  double depth = 0.0;
  for (size_t j = 0; j < layers; ++j) {
    LayerModel[j + 1][kLayerRho] = s.layers[j][kLayerRho - 1];
    LayerModel[j + 1][kLayerThickness] = s.layers[j][kLayerThickness - 1];
    LayerModel[j + 1][kLayerDepth] = depth;
    depth += s.layers[j][kLayerThickness - 1].value();
  }
  LayerCount = static_cast<int16_t>(layers);
  // No redraw or save rounds them until the user edits, computes or fits
  // (as for an opened file), whatever the sounding before was.
  LayerModelAsRead = layers > 0;

  SoundingComment = s.comment;
  InstrumentName = s.instrument;
  GraphTitle = s.title;
  SoundingX = s.x;
  SoundingY = s.y;
  SoundingZ = s.z;
  SoundingAzimuth = s.azimuth;

  MaxSpacing = s.maxSpacing != 0 ? s.maxSpacing : MaxSpacingOfPoints();
  if (KnownArrayCode(s)) ArrayCode = *s.arrayCode;

  SoundingReadFailed = kFalse;
  ConvertedFromOlderFormat = kFalse;
  // Nothing of the sounding before stays in the shift and the half array,
  // and no curve of these points is computed yet.
  DecideSwitchesOfPoints();
  CurveComputed = 0;
  // Not saved yet: starting another sounding asks first.
  const bool texts = !(s.comment + s.title + s.x + s.y + s.z + s.azimuth).isEmpty();
  MarkSoundingModified(
      static_cast<int16_t>(kUnsavedReadings | (layers > 0 ? kUnsavedModel : 0) | (texts ? kUnsavedTexts : 0)));
}

void ApplyImportedSounding(const ImportedSounding& s) {
  PutImportedSounding(s);
  // The buttons follow, and the array's handler lays out its labels; the
  // half array is that of the array selected.
  if (KnownArrayCode(s)) {
    vb::Step([&] { SelectArrayOption(*s.arrayCode); });
    DecideSwitchesOfPoints();
  }

  // The boxes show the new texts (the save stores what they show) and the
  // shift and half array of the new points.
  vb::Step([] { ShowSoundingTexts(); });
  vb::Step([] { ShowSoundingSwitches(); });
  vb::Step([] { FillDataGrid(); });
  // A model window left open would bring the sounding before back.
  vb::Step([] { CallHook(Ui().unloadModelWindow); });
  vb::Step([] { RedrawBilog(); });

  if (s.points.size() > static_cast<size_t>(kMaxFilePoints))
    MsgBox(FirstPointsOnlyText(), MsgButtons::OK, MsgIcon::Exclamation);
  if (s.layers.size() > static_cast<size_t>(kMaxLayers))
    MsgBox(FirstLayersOnlyText(), MsgButtons::OK, MsgIcon::Exclamation);
}

QString TargetTm3Name(const QString& path, int cut) {
  if (path.isEmpty()) return path;
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  const qsizetype nameLength = path.size() - (slash + 1);
  if (cut < 0 || cut > 4 || nameLength <= cut) return path + QStringLiteral(".TM3");
  return path.left(path.size() - cut) + QStringLiteral(".TM3").right(cut);
}

bool RunSingleSoundingImport(const SingleSoundingImport& import) {
  // A converted file replaces the sounding: readings or a model changed
  // since the last save are not given up unasked.
  if (!MayGiveUpSounding(SoundingReplacedBy::OpenedFile)) return false;
  BusyPointer busy;
  // Whatever happens from here, the sounding kept is the one before or the
  // one written (declared after the pointer: the pointer is the last back).
  ConversionEnd end;
  ModeWord = QStringLiteral("NORMAL");
  if (import.prepare && !import.prepare()) return false;

  QString path, title;
  if (!ChooseForeignFile(import.dialog, path, title)) return false;
  FileTitle = title;
  FilePath = path;

  ImportResult result;
  try {
    const QByteArray bytes = ReadFileBytes(path);
    // An empty file is told as such, whatever the format would make of it.
    if (HoldsNothing(bytes)) {
      ShowNoReadings();
      return false;
    }
    result = import.parse(bytes);
  } catch (const FileTooLarge& large) {
    ShowFileTooLarge(path, large);
    return false;
  } catch (const vb::VbError&) {
    result = ImportResult();
    result.outcome = ImportResult::Outcome::ReadingError;
  }

  if (result.outcome == ImportResult::Outcome::Refused) {
    ShowImportMessages(result);
    return false;
  }
  if (import.review && !import.review(result)) return false;

  const bool failed = result.outcome == ImportResult::Outcome::ReadingError;
  if (failed) ShowImportReadingError(import.errorText, result);
  ShowImportMessages(result);
  if (result.sounding.points.empty()) {
    if (!failed) ShowNoReadings();
    return false;
  }

  end.Replacing();
  ApplyImportedSounding(result.sounding);
  FilePath = TargetTm3Name(FilePath, import.cut);
  const bool wrote = import.save ? import.save(FilePath) : SaveConvertedSounding(FilePath);
  if (wrote) end.Written(FilePath);
  return wrote;
}

}  // namespace tellumo
