#include "modelling/superposition_store.h"

#include "sounding/sounding_record.h"

namespace tellumo {

vb::Cell SuperposedModels[kSuperposedSlots][3][22];
int16_t SuperposedLayerCounts[kSuperposedSlots] = {};
QString SuperposedTitles[kSuperposedSlots];
QString HeldModelTitle;
QStringList NotStoredTitles;
int16_t SuperposedCount = 0;
int16_t SuperposedShown = 0;
int16_t SuperposedSlotTaken = 0;
int16_t SuperposeExtra = 0;
int16_t SuperposeSwitch = -1;
int16_t FreshSoundingFlag = 0;
int16_t CurrentSoundingPass = kTrue;

void CopyModelToSlot(int slot) {
  for (int j = 1; j <= kMaxLayers; ++j) {
    // Stored as doubles whatever the layer cell held.
    SuperposedModels[slot][1][j] = LayerModel[j][kLayerRho].value();
    SuperposedModels[slot][2][j] = LayerModel[j][kLayerThickness].value();
  }
  SuperposedLayerCounts[slot] = LayerCount;
}

void CopySlotToModel(int slot) {
  for (int j = 1; j <= kMaxLayers; ++j) {
    LayerModel[j][kLayerRho] = SuperposedModels[slot][1][j];
    LayerModel[j][kLayerThickness] = SuperposedModels[slot][2][j];
  }
  LayerCount = SuperposedLayerCounts[slot];
}

void EmptySlot(int slot) {
  for (auto& column : SuperposedModels[slot])
    for (auto& c : column) c.clear();
  SuperposedLayerCounts[slot] = 0;
  SuperposedTitles[slot].clear();
}

bool SuperpositionStoreFull() { return SuperposedCount >= kMaxSuperposed; }

void StoreHeldModel() {
  // The read has its turn either way: the next compute or fit stores nothing.
  SuperposedSlotTaken = 1;
  // While the user browses, LayerModel holds a stored model; the sounding's
  // own model is parked in the slot after the stored ones. The read ends
  // the browsing.
  const bool browsing = SuperposeExtra == 1;
  SuperposeExtra = 0;
  const int parked = SuperposedCount + 1;
  const bool held = browsing ? SuperposedModels[parked][1][1].value() != 0.0 : LayerModel[1][kLayerRho].value() != 0.0;
  // Nothing to compare with: no place is taken, no model is lost.
  if (!held) return;
  if (SuperpositionStoreFull()) {
    NotStoredTitles.append(browsing ? SuperposedTitles[parked] : HeldModelTitle);
    return;
  }
  ++SuperposedCount;
  SuperposedShown = SuperposedCount;
  // The parked model is already in the slot just counted, with its title.
  if (browsing) return;
  CopyModelToSlot(SuperposedCount);
  SuperposedTitles[SuperposedCount] = HeldModelTitle;
}

void ResetSuperpositionStore() {
  for (int s = 0; s < kSuperposedSlots; ++s) EmptySlot(s);
  HeldModelTitle.clear();
  NotStoredTitles.clear();
  SuperposedCount = SuperposedShown = SuperposedSlotTaken = SuperposeExtra = 0;
  SuperposeSwitch = -1;
  FreshSoundingFlag = 0;
  CurrentSoundingPass = kTrue;
}

}  // namespace tellumo
