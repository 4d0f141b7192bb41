#include "modelling/superposition.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "mainwindow/main_controls_state.h"
#include "mainwindow/program_state.h"
#include "mainwindow/ui_hooks.h"
#include "modelling/bilog_frame.h"
#include "modelling/engine_hooks.h"
#include "modelling/forward_computation.h"
#include "modelling/layer_table.h"
#include "modelling/model_window_state.h"
#include "modelling/modelling_state.h"
#include "modelling/round_parameter.h"
#include "modelling/superposition_store.h"
#include "platform/language.h"
#include "platform/message_service.h"
#include "platform/vb.h"
#include "platform/vb_error.h"
#include "sounding/sounding_file.h"
#include "sounding/sounding_record.h"

namespace tellumo {
namespace {

void ControlsChanged() { CallHook(ModelWindowUi().controlsChanged); }
void FocusGrid() { CallHook(ModelWindowUi().focusGrid); }
void SetMainPointer(Pointer p) { CallHook(Ui().setMainPointer, static_cast<int>(p)); }

// The slot that holds the current model while stored ones are browsed.
int ParkedSlot() { return std::clamp<int>(SuperposedCount + 1, 1, kSuperposedSlots - 1); }
// The stored slot the browse buttons show.
int BrowsedSlot() { return std::clamp<int>(SuperposedShown + 1, 1, kSuperposedSlots - 1); }
// Whether a press stores a model: not right after a file read stored the one
// it replaced, unless the model parked while browsing still needs its slot.
bool PressTakesSlot() { return SuperposedSlotTaken == 0 || SuperposeExtra == 1; }

// Shows the number of the slot in the model window and lets the user browse.
void ShowSlotNumber() {
  Grid2.Text = vb::Str(SuperposedShown + 1);
  lastone.Enabled = true;
  nextone.Enabled = true;
  ControlsChanged();
}

// The stored slot whose model a pass is drawing (0: none), so that the
// legend names the sounding the model was stored for.
int g_drawingSlot = 0;
struct DrawingSlot {
  int before = g_drawingSlot;
  explicit DrawingSlot(int slot) { g_drawingSlot = slot; }
  ~DrawingSlot() { g_drawingSlot = before; }
  DrawingSlot(const DrawingSlot&) = delete;
  DrawingSlot& operator=(const DrawingSlot&) = delete;
};

// A slot drawn as a stored curve; an empty one is left out, as the engine
// would draw it as a flat line at 1 ohm.m.
void DrawStoredSlot(int slot) {
  if (!SlotHoldsModel(slot)) return;
  CopySlotToModel(slot);
  const DrawingSlot drawing(slot);
  ComputeModelCurve();
}

// The model curves the plot shows now, each with its sounding's title.
using ModelValues = std::array<double, 2 * kMaxLayers>;
struct LegendEntry {
  ModelValues model;
  QString title;
};
std::vector<LegendEntry> g_legend;

ModelValues LayerModelValues() {
  ModelValues v{};
  for (int j = 1; j <= kMaxLayers; ++j) {
    v[2 * (j - 1)] = LayerModel[j][kLayerRho].value();
    v[2 * (j - 1) + 1] = LayerModel[j][kLayerThickness].value();
  }
  return v;
}

bool SlotHolds(int slot, const ModelValues& v) {
  for (int j = 1; j <= kMaxLayers; ++j)
    if (SuperposedModels[slot][1][j].value() != v[2 * (j - 1)] ||
        SuperposedModels[slot][2][j].value() != v[2 * (j - 1) + 1])
      return false;
  return true;
}

// The first stored slot (1 to SuperposedCount) that holds this model; 0 for
// none.
int StoredSlotOf(const ModelValues& v) {
  const int stored = std::clamp<int>(SuperposedCount, 0, kMaxSuperposed);
  for (int s = 1; s <= stored; ++s)
    if (SlotHoldsModel(s) && SlotHolds(s, v)) return s;
  return 0;
}

void ShowLegend() {
  // The stored models in the order of the store, then the others as drawn.
  std::vector<std::pair<int, const LegendEntry*>> ranked;
  for (size_t i = 0; i < g_legend.size(); ++i) {
    const int slot = StoredSlotOf(g_legend[i].model);
    ranked.emplace_back(slot > 0 ? slot : kSuperposedSlots + static_cast<int>(i), &g_legend[i]);
  }
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  QStringList titles;
  for (const auto& r : ranked) {
    const QString t = LegendTitle(r.second->title);
    if (!t.isEmpty()) titles << t;
  }
  const QString text = titles.join(QStringLiteral(", "));
  if (Text2.Text == text) return;
  Text2.Text = text;
  ShowPlotBoxes();
}

// The table keeps the user's place across a handler.
struct GridPlace {
  int row = Grid1.Row();
  int col = Grid1.Col();
  void restore() const {
    vb::Step([&] { Grid1.setRow(row); });
    vb::Step([&] { Grid1.setCol(col); });
  }
};

// A model held in LayerModel, kept aside while the stored ones pass through it.
struct HeldModel {
  vb::Cell layers[kLayerRows][kLayerCols];
  int16_t count = 0;
  // Whether it is the opened file's model as the file holds it.
  bool asRead = false;

  void take() {
    std::copy(&LayerModel[0][0], &LayerModel[0][0] + kLayerRows * kLayerCols, &layers[0][0]);
    count = LayerCount;
    asRead = LayerModelAsRead;
  }
  void giveBack() const {
    std::copy(&layers[0][0], &layers[0][0] + kLayerRows * kLayerCols, &LayerModel[0][0]);
    LayerCount = count;
    LayerModelAsRead = asRead;
  }
  // The model a slot holds: the same resistivities, thicknesses and count.
  bool isInSlot(int slot) const {
    if (SuperposedLayerCounts[slot] != count) return false;
    for (int j = 1; j <= kMaxLayers; ++j)
      if (SuperposedModels[slot][1][j].value() != layers[j][kLayerRho].value() ||
          SuperposedModels[slot][2][j].value() != layers[j][kLayerThickness].value())
        return false;
    return true;
  }
};

// The model current when it was last parked, whole: its depths, the kind of
// its cells and whether it is the file's own, none of which a slot keeps.
// Browsing back to it gives it back as it was.
HeldModel g_parked;
bool g_parkedKept = false;

// What the user typed into the layer table when Compute or Fitting was
// refused at the store's limit, by the slot the table showed: browsing away
// and back puts it into the table again, until a compute or a fit reads it.
struct TypedTable {
  QString rho[kLayerRows], thickness[kLayerRows];
  int16_t fix[kLayerRows] = {};
};
std::optional<TypedTable> g_typed[kSuperposedSlots];

void ForgetTypedTables() {
  for (auto& t : g_typed) t.reset();
}

// The slot whose model the table shows.
int ShownSlot() {
  return SuperposeExtra == 1 ? BrowsedSlot() : ParkedSlot();
}

void KeepTypedTable() {
  TypedTable t;
  for (int r = 1; r <= kMaxLayers; ++r) {
    vb::Step([&] { t.rho[r] = Grid1.TextMatrix(r, 0); });
    vb::Step([&] { t.thickness[r] = Grid1.TextMatrix(r, 1); });
    t.fix[r] = LayerFixCode[r];
  }
  g_typed[ShownSlot()] = t;
}

void GiveBackTypedTable(int slot) {
  if (!g_typed[slot]) return;
  const TypedTable& t = *g_typed[slot];
  for (int r = 1; r <= kMaxLayers; ++r) {
    vb::Step([&] { Grid1.setTextMatrix(r, 0, t.rho[r]); });
    vb::Step([&] { Grid1.setTextMatrix(r, 1, t.thickness[r]); });
    LayerFixCode[r] = t.fix[r];
    PaintLayerCell(r, 0, FixedParameter(kLayerRho, r));
    PaintLayerCell(r, 1, FixedParameter(kLayerThickness, r));
  }
}

}  // namespace

void ResetSuperpositionMemos() {
  ForgetTypedTables();
  g_parkedKept = false;
}

void ResetSuperposition() {
  // Plain state only: New resets the store right after unloading the model
  // window, which must not come back for it.
  SuperposedCount = 0;
  SuperposedShown = 0;
  Grid2.Text.clear();
  lastone.Enabled = false;
  nextone.Enabled = false;
  for (int s = 0; s < kSuperposedSlots; ++s) EmptySlot(s);
  // The store starts afresh: what it could not take is no longer missing
  // from it.
  NotStoredTitles.clear();
  ResetSuperpositionMemos();
  ControlsChanged();
}

void SuperposeHeldModel() {
  // A file read has just stored the model it replaced: that is this press's
  // slot. While browsing, the parked model still needs its own.
  if (!PressTakesSlot()) return;
  // A full store takes nothing (the press was refused before it came here):
  // no stored model is replaced.
  if (SuperpositionStoreFull()) return;
  // An empty model (a new sounding's) takes no place: while browsing, the
  // slot to take is the parked current model's.
  if (SuperposeExtra == 1 ? !SlotHoldsModel(ParkedSlot()) : !HasModel()) return;

  ++SuperposedCount;
  SuperposedShown = SuperposedCount;
  // A sounding just opened or started has nothing the user has browsed yet.
  if (FreshSoundingFlag == kFalse) ShowSlotNumber();

  if (SuperposeExtra == 1) {
    // The held model is a stored one the user browsed to: it is already in
    // its slot, and the slot just counted is the parked current model. It
    // goes back to the stored colour; the compute runs this before it sets
    // its drawing mode, so the mode is lent for the curve.
    if (!HasModel()) return;
    CurrentSoundingPass = kFalse;
    const QString mode = ModeWord;
    if (mode.isEmpty()) ModeWord = QStringLiteral("NORMAL");
    ComputeModelCurve();
    ModeWord = mode;
  } else {
    CopyModelToSlot(SuperposedCount);
    SuperposedTitles[SuperposedCount] = FileTitle;
  }
}

void DrawLastStoredModel() {
  if (!SlotHoldsModel(SuperposedCount)) return;
  CurrentSoundingPass = kFalse;
  DrawStoredSlot(SuperposedCount);
}

QString LegendTitle(const QString& fileTitle) {
  if (fileTitle == QLatin1String("NEW")) return {};
  const qsizetype dot = fileTitle.lastIndexOf(QLatin1Char('.'));
  return dot >= 0 ? fileTitle.left(dot) : fileTitle;
}

void LegendPlotCleared() {
  g_legend.clear();
  ShowLegend();
}

void LegendModelCurveDrawn() {
  // A model without a first layer draws a flat line that is nobody's.
  if (!HasModel()) return;
  const ModelValues model = LayerModelValues();
  for (const LegendEntry& e : g_legend)
    if (e.model == model) return;
  QString title = FileTitle;
  if (g_drawingSlot > 0) {
    title = SuperposedTitles[g_drawingSlot];
  } else if (SuperposeExtra == 1) {
    // While the user browses, the model held is a stored one.
    if (const int slot = StoredSlotOf(model)) title = SuperposedTitles[slot];
  }
  g_legend.push_back({model, title});
  ShowLegend();
}

bool SlotHoldsModel(int slot) {
  if (slot < 0 || slot >= kSuperposedSlots) return false;
  return SuperposedModels[slot][1][1].value() != 0.0;
}

void ParkCurrentModel() {
  // While the user browses, LayerModel holds a stored model: the parked slot
  // keeps the one that was current before browsing began.
  if (SuperposeExtra != 0) return;
  CopyModelToSlot(ParkedSlot());
  SuperposedTitles[ParkedSlot()] = FileTitle;
  g_parked.take();
  g_parkedKept = true;
}

void EndBrowsingForAnotherSounding() {
  if (SuperposeExtra != 1) return;
  // Browsing on would park nothing new (the slot is taken) and bring the
  // sounding before's model back into this one at the last position.
  EmptySlot(ParkedSlot());
  g_typed[ParkedSlot()].reset();
  SuperposeExtra = 0;
  SuperposedShown = SuperposedCount;
}

void ShowStoredModel(int slot) {
  // The model that was current, the opened file's own included, comes back
  // whole: the file's values and depths as the file holds them.
  if (g_parkedKept && g_parked.isInSlot(slot)) {
    g_parked.giveBack();
    return;
  }
  // Any other model is shown as the store holds it: a file's model stored
  // when the next file was read keeps the file's values, and the program's
  // own were rounded when they were made. Browsing is no edit, so nothing is
  // rounded; the depths are the sums of the thicknesses shown (the slot has
  // none, and those left in the table are another model's).
  CopySlotToModel(slot);
  for (auto& layer : LayerModel) layer[kLayerDepth] = 0.0;
  LayerModelAsRead = true;
}

namespace {

QString MaximumStoredText() {
  return Lang(QStringLiteral("Maximum 20 sondages superposés"), QStringLiteral("Maximo 20 sondeos superpuestos"),
              QStringLiteral("Maximum 20 soundings superposed"));
}

}  // namespace

bool StoreLimitRefuses(bool stores) {
  // After a read took its turn, only the model parked while browsing would
  // take a slot.
  if (!stores || SuperposeSwitch != 1 || !PressTakesSlot() || !SuperpositionStoreFull()) return false;
  // The table stays as typed, also after browsing away and back.
  KeepTypedTable();
  MsgBox(MaximumStoredText() + LineBreak +
             Lang(QStringLiteral("Rien n'a été conservé ni calculé ; les valeurs tapées restent dans le tableau."),
                  QStringLiteral("No se ha guardado ni calculado nada; los valores escritos quedan en la tabla."),
                  QStringLiteral("Nothing was stored or computed; the values typed stay in the table.")),
         MsgButtons::OK, MsgIcon::Exclamation, ProgramTitle);
  return true;
}

void SayModelsNotStored() {
  if (NotStoredTitles.isEmpty()) return;
  // Said once: the list is emptied first, so that nothing the message box
  // lets run says it again.
  const QStringList titles = std::exchange(NotStoredTitles, {});
  auto neverSaved = [](const QString& title) { return title.isEmpty() || title == QLatin1String("NEW"); };
  QString text;
  if (titles.size() == 1 && neverSaved(titles[0])) {
    text = Lang(QStringLiteral("Le modèle affiché avant n'a pas été conservé ; les 20 modèles superposés restent."),
                QStringLiteral("El modelo mostrado antes no se ha guardado; quedan los 20 modelos superpuestos."),
                QStringLiteral("The model shown before was not stored; the 20 stored models are kept."));
  } else {
    QStringList names;
    for (const QString& t : titles)
      names << (neverSaved(t) ? Lang(QStringLiteral("un sondage jamais enregistré"),
                                     QStringLiteral("un sondeo nunca guardado"),
                                     QStringLiteral("a sounding never saved"))
                              : ShortQuote(t));
    const QString list = names.join(QStringLiteral(", "));
    text = titles.size() == 1
               ? Lang(QStringLiteral("Le modèle de %1 n'a pas été conservé ; les 20 modèles superposés restent."),
                      QStringLiteral("El modelo de %1 no se ha guardado; quedan los 20 modelos superpuestos."),
                      QStringLiteral("The model of %1 was not stored; the 20 stored models are kept."))
                     .arg(list)
               : Lang(QStringLiteral("Les modèles de %1 n'ont pas été conservés ; les 20 modèles superposés restent."),
                      QStringLiteral("Los modelos de %1 no se han guardado; quedan los 20 modelos superpuestos."),
                      QStringLiteral("The models of %1 were not stored; the 20 stored models are kept."))
                     .arg(list);
  }
  MsgBox(MaximumStoredText() + LineBreak + text, MsgButtons::OK, MsgIcon::Exclamation, ProgramTitle);
}

void DrawAllStoredModels() {
  // Each stored model passes through LayerModel to be drawn; the model the
  // user works on (depths included) comes back at the end, so that no pass
  // leaves a stored model as the current one.
  HeldModel held;
  held.take();
  CurrentSoundingPass = kFalse;
  const int last = std::min<int>(SuperposedCount + SuperposeExtra, kSuperposedSlots - 1);
  for (int s = 1; s <= last; ++s) vb::Step([s] { DrawStoredSlot(s); });
  held.giveBack();
}

namespace {

// What the compute does with the model held before it reads the table.
enum class HeldModelUse {
  Store,         // superposition on: stored (or, browsed, drawn as stored)
  AlreadyDrawn,  // the options panel's redraw drew it with the stored ones
};

void ComputeTable(HeldModelUse held) {
  vb::Step([] { TouchModelWindow(); });
  Grid1.setRedraw(false);
  const GridPlace place;
  ModelEdited = 1;
  const double t1 = vb::Val(Grid1.TextMatrix(1, 1));

  // The panel has just drawn every stored model and the current one: unless
  // the user was browsing, the current model is no new sounding to store
  // (each OK would store it again) nor a new title for the legend.
  const bool redrawOnly = held == HeldModelUse::AlreadyDrawn && SuperposeExtra != 1;
  // At the store's limit nothing is stored, said once with the limit's
  // message; a new sounding not yet saved ends silently where a value is
  // missing.
  bool refused = StoreLimitRefuses(!redrawOnly);
  if (!refused && t1 == 0.0) {
    if (FileTitle != QLatin1String("NEW"))
      MsgBox(Lang(QStringLiteral("Il manque une valeur"), QStringLiteral("Faltan datos..."),
                  QStringLiteral("Value missing...")),
             MsgButtons::OK, MsgIcon::Exclamation, ProgramTitle);
    refused = true;
  }
  // No typed layer is removed, nor a resistivity invented, unasked.
  if (!refused) refused = !LayerTableMayBeRead();
  if (refused) {
    BilogPointer().set(Pointer::Cross);
    SetMainPointer(Pointer::Arrow);
    place.restore();
    FocusGrid();
    Grid1.setRedraw(true);
    return;
  }

  // Compute rounds the table it reads; the options panel's redraw keeps a
  // file's model as the file holds it.
  if (held == HeldModelUse::Store) LayerModelAsRead = false;

  // A held model of fewer than two layers is nothing to compare with: the
  // store starts afresh.
  const bool superposing = SuperposeSwitch == 1 && LayerCount >= 2;
  // The table is read: what was kept of it at the limit is in the model now.
  ForgetTypedTables();
  // The legend follows the curves drawn below.
  if (superposing) {
    if (!redrawOnly) SuperposeHeldModel();
  } else {
    ResetSuperposition();
  }
  SuperposedSlotTaken = 0;

  ShowShiftLabel(ShiftedWording());

  SetMainPointer(Pointer::Hourglass);
  BilogPointer().set(Pointer::Hourglass);
  ModeWord = QStringLiteral("NORMAL");

  if (SuperposeSwitch == -1) {
    GridToModel();
    DrawBilogFrame();
  } else if (SuperposeExtra == 1) {
    // The browsed model was drawn as a stored curve by SuperposeHeldModel.
    GridToModel();
    CurrentSoundingPass = kTrue;
  } else {
    // The store was just reset when nothing could be superposed: there is no
    // stored model to draw.
    if (superposing && !redrawOnly) DrawLastStoredModel();
    GridToModel();
    CurrentSoundingPass = kTrue;
  }

  ComputeModelCurve();

  ModeWord.clear();
  SuperposeExtra = 0;

  BilogPointer().set(Pointer::Cross);
  SetMainPointer(Pointer::Arrow);
  place.restore();
  Grid1.setRedraw(true);
  FocusGrid();
  CallHook(Ui().showTab, 0);
}

}  // namespace

void ComputeFromModelWindow() { ComputeTable(HeldModelUse::Store); }

void ComputeFromOptionsPanel() { ComputeTable(HeldModelUse::AlreadyDrawn); }

void RecomputeOnSoundingChange() {
  SetMainPointer(Pointer::Hourglass);
  BilogPointer().set(Pointer::Hourglass);
  ModeWord = QStringLiteral("NORMAL");
  CurrentMisfit = 0.0;
  CurrentSoundingPass = kFalse;

  ParkCurrentModel();
  HeldModel held;
  held.take();

  // Drawn over what the plot shows: the frame stays.
  const int parked = ParkedSlot();
  for (int s = 1; s <= parked; ++s) DrawStoredSlot(s);

  CurrentSoundingPass = kTrue;
  const int shown = BrowsedSlot();
  // An empty slot (the model before the first file read) never becomes the
  // current model: the table keeps the one it showed.
  if (SlotHoldsModel(shown))
    ShowStoredModel(shown);
  else
    held.giveBack();
  ModelToGrid();
  GiveBackTypedTable(shown);
  ComputeModelCurve();

  ModeWord.clear();
  SuperposeExtra = 1;
  BilogPointer().set(Pointer::Cross);
  SetMainPointer(Pointer::Arrow);
}

namespace {

// The model browsed to is what a save would write: when it is not the one
// the sounding had, the sounding has changed.
void BrowseTo() { MarkIfSaveChanges(kUnsavedModel, [] { RecomputeOnSoundingChange(); }); }

}  // namespace

void lastone_Click() {
  if (SuperposedShown <= 0 || FreshSoundingFlag != kFalse) {
    Messages().beep();
    FocusGrid();
    return;
  }
  const GridPlace place;
  --SuperposedShown;
  Grid2.Text = vb::Str(SuperposedShown + 1);
  ControlsChanged();
  BrowseTo();
  place.restore();
  FocusGrid();
}

void nextone_Click() {
  if (SuperposedShown >= SuperposedCount || FreshSoundingFlag != kFalse) {
    Messages().beep();
    FocusGrid();
    return;
  }
  const GridPlace place;
  ++SuperposedShown;
  Grid2.Text = vb::Str(SuperposedShown + 1);
  ControlsChanged();
  BrowseTo();
  place.restore();
  FocusGrid();
}

}  // namespace tellumo
