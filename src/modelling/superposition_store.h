#pragma once
// Store of up to 20 layered models drawn together with the current one.
#include <QString>
#include <QStringList>
#include <cstdint>

#include "platform/vb.h"

namespace tellumo {

inline constexpr int kSuperposedSlots = 22;  // slots 0..21
inline constexpr int kMaxSuperposed = 20;

// [slot][column 1 resistivity, 2 thickness][layer 1..20]
extern vb::Cell SuperposedModels[kSuperposedSlots][3][22];
extern int16_t SuperposedLayerCounts[kSuperposedSlots];
// The file title of the sounding each slot's model belongs to ("NEW" or
// empty for a sounding never saved): the legend names it, and so does a
// message about a model the store could not take.
extern QString SuperposedTitles[kSuperposedSlots];
extern int16_t SuperposedCount;
extern int16_t SuperposedShown;
extern int16_t SuperposedSlotTaken;
extern int16_t SuperposeExtra;
// 1 superposition on, -1 off.
extern int16_t SuperposeSwitch;
extern int16_t FreshSoundingFlag;
extern int16_t CurrentSoundingPass;

// The file title of the sounding whose model LayerModel holds, for the slot
// a file read stores it in: the opener sets it before the read, which has
// already taken the new file's names.
extern QString HeldModelTitle;
// The titles of the models a file read could not store (the store was full)
// and that nobody was told about yet: with superposition off no opening
// says so; the next time the user switches it on, it is said once.
extern QStringList NotStoredTitles;

// Keeps the model held before a sounding file replaces it, whether
// superposition is on or off. An empty model (what start-up and New leave)
// takes no place. A full store (20 models) keeps the models it holds and
// stores nothing: no stored model is replaced behind the user's back; the
// model not stored is noted in NotStoredTitles, to be named to the user
// (SayModelsNotStored).
void StoreHeldModel();

// 20 models are stored: no road stores another.
bool SuperpositionStoreFull();

// Copies LayerModel (resistivity, thickness of layers 1..20, LayerCount) into
// a slot, and a slot back into LayerModel.
void CopyModelToSlot(int slot);
void CopySlotToModel(int slot);
// Empties a slot: no model, no layer count, no title.
void EmptySlot(int slot);

// Empty store; switch off; current pass True: the start-up state.
void ResetSuperpositionStore();

}  // namespace tellumo
