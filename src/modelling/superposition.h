#pragma once
// Filling, browsing and emptying the superposition store, the model window's
// compute and the redraw of every stored model with the current one.
#include <QString>

namespace tellumo {

// Store emptied, nothing shown: count and shown slot 0, Grid2 empty, the
// browse buttons off.
void ResetSuperposition();

// Compute and fit with superposition on: the model held before the table is
// read takes a slot (unless the last file read took one), or, when it came
// from browsing, is drawn as a stored curve.
void SuperposeHeldModel();

// The last stored model drawn as a stored curve (compute and fit when not
// browsing).
void DrawLastStoredModel();

// The legend Text2 names the soundings whose model curves the plot shows
// now: one title (the file title less its extension) per curve, the stored
// models' in the order of the store, the others in the order drawn, joined
// by ", ". A sounding never saved has no title to show. It follows the plot
// on every road: a plot drawn afresh (DrawBilogFrame) shows no curve, and
// each model curve the forward computation draws on it adds its sounding's,
// once however often the same model is drawn.
void LegendPlotCleared();
void LegendModelCurveDrawn();
// A file title as the legend shows it: without its extension; empty for a
// sounding never saved ("NEW", or no title).
QString LegendTitle(const QString& fileTitle);

// Whether a slot holds a model (a layer-1 resistivity other than 0): an empty
// slot is never drawn, printed or exported.
bool SlotHoldsModel(int slot);

// The current model parked in slot SuperposedCount + 1, unless the user is
// browsing (SuperposeExtra 1), when the slot keeps the model that was current
// before browsing began.
void ParkCurrentModel();

// Another sounding put in place of the one on screen other than by a file
// read (a conversion), while the user browses: the model parked in slot
// SuperposedCount + 1 was the sounding before's own, so it goes (a
// conversion stores no held model); the stored models stay, and the browsing
// ends on the new sounding, shown after the stored ones. Nothing happens
// when the user is not browsing.
void EndBrowsingForAnotherSounding();

// A stored slot made the current model (browsing, the data tab's redraw of
// the model shown). The model that was current when it was parked comes back
// whole, an opened file's own values and depths included; any other model's
// depths are derived from its thicknesses, as the program's own.
void ShowStoredModel(int slot);

// Compute and Fitting at the store's limit: when the press would store a
// model (stores) while superposition is on and 20 models are stored, the
// limit's message says that nothing was stored or computed, the table keeps
// what the user typed (browsing away and back gives it back), and true is
// returned.
bool StoreLimitRefuses(bool stores);

// Names the models a file read could not store (NotStoredTitles), once:
// the opening says so at once while superposition is on; with it off, the
// user hears it when switching superposition on.
void SayModelsNotStored();

// Forgets the parked model and the tables kept at the limit: the start-up
// state, and what holds once the table has gone into the model.
void ResetSuperpositionMemos();

// The redraw of every stored model as a stored curve: slots 1 to
// SuperposedCount + SuperposeExtra that hold a model, each copied into
// LayerModel and LayerCount and computed with its staircase and error curve by
// their switches, CurrentSoundingPass False meanwhile (and still False after:
// the caller draws the current model next). LayerModel and LayerCount are
// given back as they were.
void DrawAllStoredModels();

// The model window's compute button.
void ComputeFromModelWindow();
// The same compute as the options panel's OK ends with: its redraw has drawn
// every stored model already, so unless the user is browsing, the model held
// takes no slot and adds no title to the legend.
void ComputeFromOptionsPanel();
// The browse buttons' redraw: every stored model, then the one shown.
void RecomputeOnSoundingChange();
void lastone_Click();
void nextone_Click();

}  // namespace tellumo
