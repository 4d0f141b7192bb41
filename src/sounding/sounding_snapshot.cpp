/*
 * Copies every value that a sounding read may change between a SoundingSnapshot and the live
 * globals, in either direction. The copy goes through one templated list, so Take and Restore
 * always move the same set of values. Take fills a fresh snapshot from the live values, and
 * Restore writes a snapshot back over them. A member added to SoundingSnapshot is carried only
 * once it is also listed in Exchange.
 */
#include "sounding/sounding_snapshot.h"

#include <algorithm>

#include "mainwindow/program_state.h"
#include "modelling/layer_table.h"
#include "modelling/modelling_state.h"
#include "sounding/open_save.h"
#include "sounding/sounding_file.h"

namespace tellumo {

namespace {

// One direction of the copy; Take and Restore differ only in which side is
// the source, so both run through this one list.
template <bool kToSnapshot, class Record>
void Exchange(Record& snapshot) {
  // Assigns one value. kToSnapshot fixes at compile time which side receives it, so each line
  // below serves both directions.
  auto move = [](auto& kept, auto& live) {
    if constexpr (kToSnapshot) kept = live;
    else live = kept;
  };
  // Arrays cannot be assigned, so the source's whole extent is copied element by element into the
  // destination, starting at its first element.
  auto moveArray = [](auto& kept, auto& live) {
    if constexpr (kToSnapshot) std::copy(std::begin(live), std::end(live), std::begin(kept));
    else std::copy(std::begin(kept), std::end(kept), std::begin(live));
  };
  // Every row is copied, row 0 and column 0 included, so the unused cells come back exactly as
  // they were too.
  for (int r = 0; r < kFieldRows; ++r) moveArray(snapshot.FieldData[r], tellumo::FieldData[r]);
  move(snapshot.PointCount, tellumo::PointCount);
  for (int r = 0; r < kLayerRows; ++r) moveArray(snapshot.LayerModel[r], tellumo::LayerModel[r]);
  move(snapshot.LayerCount, tellumo::LayerCount);
  move(snapshot.LayerModelAsRead, tellumo::LayerModelAsRead);
  move(snapshot.SoundingComment, tellumo::SoundingComment);
  move(snapshot.InstrumentName, tellumo::InstrumentName);
  move(snapshot.GraphTitle, tellumo::GraphTitle);
  move(snapshot.SoundingX, tellumo::SoundingX);
  move(snapshot.SoundingY, tellumo::SoundingY);
  move(snapshot.SoundingZ, tellumo::SoundingZ);
  move(snapshot.SoundingAzimuth, tellumo::SoundingAzimuth);
  move(snapshot.FilePath, tellumo::FilePath);
  move(snapshot.FileTitle, tellumo::FileTitle);
  move(snapshot.CurrentFolder, tellumo::CurrentFolder);
  move(snapshot.FileVersion, tellumo::FileVersion);
  move(snapshot.ResistivityDivisor, tellumo::ResistivityDivisor);
  moveArray(snapshot.RecentFiles, tellumo::RecentFiles);
  // Restoring the read-failed flag matters because it decides whether a later save must ask for a
  // name.
  move(snapshot.SoundingReadFailed, tellumo::SoundingReadFailed);
  move(snapshot.ConvertedFromOlderFormat, tellumo::ConvertedFromOlderFormat);
  move(snapshot.MaxSpacing, tellumo::MaxSpacing);
  move(snapshot.HalfArrayFactor, tellumo::HalfArrayFactor);
  move(snapshot.ShiftedFlag, tellumo::ShiftedFlag);
  move(snapshot.CurveComputed, tellumo::CurveComputed);
  move(snapshot.CurveValid, tellumo::CurveValid);
  move(snapshot.StartingUp, tellumo::StartingUp);
  move(snapshot.AutoModelThreshold, tellumo::AutoModelThreshold);
  move(snapshot.ModeWord, tellumo::ModeWord);
  // The superposition store is copied slot by slot, three columns per slot, since a reading pushes
  // the previously held model into it.
  for (int s = 0; s < kSuperposedSlots; ++s)
    for (int c = 0; c < 3; ++c) moveArray(snapshot.SuperposedModels[s][c], tellumo::SuperposedModels[s][c]);
  moveArray(snapshot.SuperposedLayerCounts, tellumo::SuperposedLayerCounts);
  moveArray(snapshot.SuperposedTitles, tellumo::SuperposedTitles);
  move(snapshot.NotStoredTitles, tellumo::NotStoredTitles);
  move(snapshot.SuperposedCount, tellumo::SuperposedCount);
  move(snapshot.SuperposedShown, tellumo::SuperposedShown);
  move(snapshot.SuperposedSlotTaken, tellumo::SuperposedSlotTaken);
  move(snapshot.SuperposeExtra, tellumo::SuperposeExtra);
  move(snapshot.FreshSoundingFlag, tellumo::FreshSoundingFlag);
}

}  // namespace

// The member initialisers of the default-constructed snapshot are all overwritten by the copy.
SoundingSnapshot SoundingSnapshot::Take() {
  SoundingSnapshot s;
  Exchange<true>(s);
  return s;
}

// With kToSnapshot false, the lambdas only read kept, so Record deduces as const SoundingSnapshot.
// The same snapshot can therefore be restored more than once.
void SoundingSnapshot::Restore() const {
  Exchange<false>(*this);
}

}  // namespace tellumo
