/*
 * Defines the process-wide sounding values declared in the header, with their start-up values, and
 * the helpers that empty the tables and texts or reset everything at once. MarkSoundingModified
 * and ClearSoundingModified keep SoundingModified, UnsavedParts and SoundingMarkCount in step, and
 * each call advances the count, so code that puts a mark back can compare counts to see whether
 * anything was marked in between. PointHoldsValue decides whether a cell counts as a value, and
 * PointValueText relies on it to give an empty text instead of a meaningless 0.
 */
#include "sounding/sounding_record.h"

namespace tellumo {

Cell FieldData[kFieldRows][kFieldCols];
int16_t PointCount = 0;
QString ArrayCode;
QString StartupArrayCode;
Cell LayerModel[kLayerRows][kLayerCols];
int16_t LayerCount = 0;
QString SoundingComment;
QString InstrumentName;
QString GraphTitle;
QString SoundingX;
QString SoundingY;
QString SoundingZ;
QString SoundingAzimuth;
QString FilePath;
QString FileTitle;
QString CurrentFolder;
int16_t FileVersion = 0;
// ResistivityDivisor starts at 100, the value ResetSoundingRecord also restores; every other
// number here starts at 0.
int16_t ResistivityDivisor = 100;
QString RecentFiles[6];
QString DataTemplateFile;
int16_t SoundingModified = 0;
int16_t UnsavedParts = 0;
int16_t AB2MinDecade = 0;
int16_t AB2MaxDecade = 0;
int16_t RhoMinDecade = 0;
int32_t RhoMaxDecade = 0;
int16_t AB2MinValue = 0;
int16_t AB2MaxValue = 0;
int16_t RhoMinValue = 0;
int32_t RhoMaxValue = 0;
int16_t ShowModelGraphic = 0;
int16_t ShowErrorCurve = 0;
int32_t CurveColour = 0;
int32_t ModelColour = 0;
int32_t PointsColour = 0;
int32_t ErrorCurveColour = 0;
int32_t SuperposedCurveColour = 0;
int32_t GridColour = 0;
QString LanguageCode;
int16_t IsEnglish = 0;
int16_t IsSpanish = 0;
int16_t IsFrench = 0;
int16_t IsGerman = 0;

void EmptyFieldData() {
  for (auto& row : FieldData)
    for (auto& c : row) c.clear();
}

void EmptyLayerModel() {
  for (auto& row : LayerModel)
    for (auto& c : row) c.clear();
}

void EmptySoundingTexts() {
  SoundingComment.clear();
  InstrumentName.clear();
  GraphTitle.clear();
  SoundingX.clear();
  SoundingY.clear();
  SoundingZ.clear();
  SoundingAzimuth.clear();
}

// Both marking and clearing increment it, and ResetSoundingRecord leaves it alone, so it only
// grows (wrapping past 2^32).
uint32_t SoundingMarkCount = 0;

void MarkSoundingModified(int16_t parts) {
  ++SoundingMarkCount;
  // Parts noted before the last save are no longer unsaved.
  if (!SoundingModified) UnsavedParts = 0;
  SoundingModified = kTrue;
  // Parts accumulate by OR: marking readings (1) and then texts (4) leaves UnsavedParts at 5 until
  // a clear, or a mark after a save.
  UnsavedParts = static_cast<int16_t>(UnsavedParts | parts);
}

void ClearSoundingModified() {
  ++SoundingMarkCount;
  SoundingModified = kFalse;
  UnsavedParts = 0;
}

// Sets SoundingModified and UnsavedParts directly rather than through ClearSoundingModified, so
// SoundingMarkCount does not advance.
void ResetSoundingRecord() {
  EmptyFieldData();
  EmptyLayerModel();
  EmptySoundingTexts();
  PointCount = 0;
  ArrayCode.clear();
  StartupArrayCode.clear();
  LayerCount = 0;
  FilePath.clear();
  FileTitle.clear();
  CurrentFolder.clear();
  FileVersion = 0;
  ResistivityDivisor = 100;
  for (auto& f : RecentFiles) f.clear();
  DataTemplateFile.clear();
  SoundingModified = 0;
  UnsavedParts = 0;
  AB2MinDecade = AB2MaxDecade = RhoMinDecade = 0;
  RhoMaxDecade = 0;
  AB2MinValue = AB2MaxValue = RhoMinValue = 0;
  RhoMaxValue = 0;
  ShowModelGraphic = ShowErrorCurve = 0;
  CurveColour = ModelColour = PointsColour = ErrorCurveColour = SuperposedCurveColour = GridColour = 0;
  LanguageCode.clear();
  IsEnglish = IsSpanish = IsFrench = IsGerman = 0;
}

bool PointHoldsValue(int point, int column) {
  // An out-of-range point or column gives false instead of indexing past the table; row 0 and
  // column 0 are in range and are judged by their cell.
  if (point < 0 || point >= kFieldRows || column < 0 || column >= kFieldCols) return false;
  const vb::Cell& cell = FieldData[point][column];
  if (cell.empty()) return false;
  // Only these four measured or computed columns treat 0 as no value; spacings and the unshifted
  // resistivity hold a value whenever the cell is set.
  switch (column) {
    case kRhoApparent:
    case kDeltaV:
    case kKFactor:
    case kCurrent:
      return cell.value() != 0.0;
    default:
      return true;
  }
}

QString PointValueText(int point, int column) {
  return PointHoldsValue(point, column) ? FieldData[point][column].str() : QString();
}

}  // namespace tellumo
