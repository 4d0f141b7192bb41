#include "mainwindow/options_panel.h"

#include <cmath>
#include <optional>
#include <utility>

#include "mainwindow/data_tab.h"
#include "mainwindow/main_controls_state.h"
#include "mainwindow/options_state.h"
#include "mainwindow/program_state.h"
#include "mainwindow/templates.h"
#include "mainwindow/ui_hooks.h"
#include "modelling/bilog_frame.h"
#include "modelling/forward_computation.h"
#include "modelling/modelling_state.h"
#include "modelling/model_window_state.h"
#include "modelling/superposition.h"
#include "modelling/superposition_store.h"
#include "platform/common_dialog.h"
#include "platform/language.h"
#include "platform/message_service.h"
#include "platform/vb.h"
#include "sounding/manuals.h"
#include "sounding/settings_file.h"
#include "sounding/sounding_record.h"

namespace tellumo {

OptionsPanelHooks& OptionsPanelUi() {
  static OptionsPanelHooks hooks;
  return hooks;
}

namespace {

void ShowPanel() { CallHook(OptionsPanelUi().controlsChanged); }

// ---------------------------------------------------------------------------
// Plot ranges.

// The curve starts at 10^AB2MinDecade with eight points a decade and has room
// for 101; from 10^-8 a sounding reaching tens of kilometres needs more.
constexpr int32_t kLowestAB2Decade = -7;

// What one range list gives at OK: the value (the window inside which field
// points are drawn) and the decade (the frame's edge), taken together or not
// at all.
struct RangeReading {
  bool taken = false;
  int32_t value = 0;
  int32_t decade = 0;
};

// One range list: which limit it is, for the reading and for the message
// that names it.
struct RangeBox {
  const QString& text;
  bool isMaximum;
  bool isAB2;
  bool wide;  // a 32-bit value (the resistivity maximum), else 16 bits
};

QString BoxName(const RangeBox& box) {
  // The spacing range is captioned by the array button, as the grid's
  // heading shows it.
  const QString spacing = SpacingHeading(kGridSpacing1);
  const QString axis = box.isAB2 ? spacing
                                 : Lang(QStringLiteral("Résistivité"), QStringLiteral("Resistividad"),
                                        QStringLiteral("Resistivity"));
  const QString end = box.isMaximum
                          ? Lang(QStringLiteral("maximum"), QStringLiteral("máximo"), QStringLiteral("maximum"))
                          : Lang(QStringLiteral("minimum"), QStringLiteral("mínimo"), QStringLiteral("minimum"));
  return axis + QChar(' ') + end;
}

// 10^decade as the lists write their items ("0.01", "10000"); from 10^-5
// down in the exponent form ("1E-09").
QString PowerOfTen(int32_t decade) {
  if (decade >= 0) return QChar('1') + QString(decade, QChar('0'));
  if (decade >= -4) return QStringLiteral("0.") + QString(-decade - 1, QChar('0')) + QChar('1');
  return QStringLiteral("1E-%1").arg(-decade, 2, 10, QChar('0'));
}

// The decades a limit of this box can have: its value must be held by its
// integer (up to 10^4 in 16 bits), a maximum must be at least 1 (a value 0
// would hide every point), the curve starts no lower than kLowestAB2Decade,
// and the settings keep no decade beyond kMaxStoredDecade.
std::pair<int32_t, int32_t> HeldDecades(const RangeBox& box) {
  const int32_t lowest = box.isMaximum ? 0 : box.isAB2 ? kLowestAB2Decade : -kMaxStoredDecade;
  const int32_t highest = box.wide ? kMaxStoredDecade : 4;
  return {lowest, highest};
}

void TellNotANumber(const RangeBox& box) {
  const QString name = BoxName(box), typed = ShortQuote(box.text.trimmed());
  MsgBox(Lang(name + QStringLiteral(" : « ") + typed +
                  QStringLiteral(" » n'est pas un nombre. L'échelle du graphique reste telle qu'elle était."),
              name + QStringLiteral(": «") + typed +
                  QStringLiteral("» no es un número. La escala del gráfico queda como estaba."),
              name + QStringLiteral(": \"") + typed +
                  QStringLiteral("\" is not a number. The plot's range stays as it was.")),
         MsgButtons::OK, MsgIcon::Exclamation);
}

void TellNotHeld(const RangeBox& box) {
  const QString name = BoxName(box), typed = ShortQuote(box.text.trimmed());
  const auto [lowest, highest] = HeldDecades(box);
  const QString from = PowerOfTen(lowest), to = PowerOfTen(highest);
  MsgBox(Lang(name + QStringLiteral(" : le graphique ne peut pas prendre ") + typed +
                  QStringLiteral(" comme limite. Son cadre va d'une puissance de dix à une autre ; ici de ") + from +
                  QStringLiteral(" à ") + to + QStringLiteral(". L'échelle du graphique reste telle qu'elle était."),
              name + QStringLiteral(": el gráfico no puede tomar ") + typed +
                  QStringLiteral(" como límite. Su marco va de una potencia de diez a otra; aquí de ") + from +
                  QStringLiteral(" a ") + to + QStringLiteral(". La escala del gráfico queda como estaba."),
              name + QStringLiteral(": the plot cannot take ") + typed +
                  QStringLiteral(" as a limit. Its frame runs from one power of ten to another; here from ") + from +
                  QStringLiteral(" to ") + to + QStringLiteral(". The plot's range stays as it was.")),
         MsgButtons::OK, MsgIcon::Exclamation);
}

// The list's text read whole (a decimal comma as the point, never its
// leading digits alone). An empty text changes nothing. The frame of the
// plot runs between powers of ten, and every point inside it must be drawn:
// a limit is taken only when it is a power of ten its value holds exactly
// (below 1, a minimum's value is 0, which hides nothing); any other number is
// refused with a message naming the box.
RangeReading ReadRange(const RangeBox& box) {
  if (box.text.trimmed().isEmpty()) return {};
  const std::optional<double> v = vb::TypedNumber(box.text);
  if (!v) {
    TellNotANumber(box);
    return {};
  }
  const auto [lowest, highest] = HeldDecades(box);
  const double exponent = *v > 0.0 ? std::log10(*v) : -1e9;
  const double decade = std::round(exponent);
  if (!(std::abs(exponent - decade) < 1e-9) || decade < lowest || decade > highest) {
    TellNotHeld(box);
    return {};
  }
  RangeReading r;
  r.taken = true;
  r.decade = static_cast<int32_t>(decade);
  r.value = r.decade < 0 ? 0 : static_cast<int32_t>(std::lround(std::pow(10.0, r.decade)));
  return r;
}

// The minimum the boxes would give is not below their maximum: each named,
// with the value it stands for (as typed when its text was taken).
void TellNotBelow(const RangeBox& minBox, const QString& minimum, const RangeBox& maxBox, const QString& maximum) {
  const QString lo = BoxName(minBox), hi = BoxName(maxBox);
  MsgBox(Lang(lo + QStringLiteral(" : ") + minimum + QStringLiteral(" n'est pas inférieur à ") + hi +
                  QStringLiteral(" (") + maximum +
                  QStringLiteral("). L'échelle du graphique reste telle qu'elle était."),
              lo + QStringLiteral(": ") + minimum + QStringLiteral(" no es menor que ") + hi + QStringLiteral(" (") +
                  maximum + QStringLiteral("). La escala del gráfico queda como estaba."),
              lo + QStringLiteral(": ") + minimum + QStringLiteral(" is not below ") + hi + QStringLiteral(" (") +
                  maximum + QStringLiteral("). The plot's range stays as it was.")),
         MsgButtons::OK, MsgIcon::Exclamation);
}

// One axis: its minimum and maximum lists applied together, or not at all
// when the minimum they give is not below the maximum (an equal one would
// leave a frame without width, a greater one a frame running backwards): the
// range stays as it was and a message names the boxes.
template <class MaxDecade, class MaxValue>
void ApplyAxis(ComboBoxState& minBox, ComboBoxState& maxBox, int16_t& minDecade, int16_t& minValue,
               MaxDecade& maxDecade, MaxValue& maxValue, bool isAB2) {
  constexpr bool wideMax = sizeof(MaxValue) > sizeof(int16_t);
  const RangeBox lowBox{minBox.Text, false, isAB2, false}, highBox{maxBox.Text, true, isAB2, wideMax};
  const RangeReading lo = ReadRange(lowBox);
  const RangeReading hi = ReadRange(highBox);

  const int32_t newMinDecade = lo.taken ? lo.decade : int32_t{minDecade};
  const int32_t newMaxDecade = hi.taken ? hi.decade : int32_t{maxDecade};
  const bool backwards = (lo.taken || hi.taken) && newMinDecade >= newMaxDecade;
  if (backwards) {
    TellNotBelow(lowBox, lo.taken ? ShortQuote(minBox.Text.trimmed()) : PowerOfTen(minDecade), highBox,
                 hi.taken ? ShortQuote(maxBox.Text.trimmed()) : PowerOfTen(maxDecade));
  } else {
    if (lo.taken) {
      minValue = static_cast<int16_t>(lo.value);
      minDecade = static_cast<int16_t>(lo.decade);
    }
    if (hi.taken) {
      maxValue = static_cast<MaxValue>(hi.value);
      maxDecade = static_cast<MaxDecade>(hi.decade);
    }
  }
  // A box whose text was not taken shows the limit in force again, so the
  // panel never shows a range the plot does not have; after a refused pair,
  // both do.
  if (backwards || (!lo.taken && !minBox.Text.trimmed().isEmpty())) minBox.Text = PowerOfTen(minDecade);
  if (backwards || (!hi.taken && !maxBox.Text.trimmed().isEmpty())) maxBox.Text = PowerOfTen(maxDecade);
}

void ApplyRanges() {
  ApplyAxis(Combo1, Combo2, AB2MinDecade, AB2MinValue, AB2MaxDecade, AB2MaxValue, true);
  ApplyAxis(Combo3, Combo4, RhoMinDecade, RhoMinValue, RhoMaxDecade, RhoMaxValue, false);
}

// ---------------------------------------------------------------------------
// The redraw.

// Frame, every stored model when superposition is on, then the current
// model when a curve had been computed before.
void RedrawWithStoredModels() {
  vb::Step([] { DrawBilogFrame(); });
  ModeWord = QStringLiteral("NORMAL");
  CurrentMisfit = 0.0;
  CurrentSoundingPass = kFalse;

  // Whether the current sounding had a curve is asked before the stored
  // models' curves overwrite it.
  const bool curveComputedBefore = ComputedCurve[1][1] > 0.0;
  vb::Step([] { ParkCurrentModel(); });
  // The pass gives the model the user works on back, whether or not it is
  // drawn below.
  if (SuperposeSwitch == 1) vb::Step([] { DrawAllStoredModels(); });

  CurrentSoundingPass = kTrue;
  if (curveComputedBefore && HasModel()) vb::Step([] { ComputeModelCurve(); });
  ModeWord.clear();
}

void ShowArrayType() {
  if (Option1) {
    Text4.Text = QStringLiteral("Schlumberger");
    ArrayCode = QStringLiteral("0");
  } else if (Option2) {
    Text4.Text = QStringLiteral("Dipole");
    ArrayCode = QStringLiteral("1");
  } else {
    Text4.Text = QStringLiteral("Wenner");
    ArrayCode = QStringLiteral("2");
  }
  ShowPlotBoxes();
}

// The spacing headings of the data grid for the selected array button.
void SetSpacingHeadings() {
  GridModel& g = BuildGrid();
  vb::Step([&] { g.setRow(0); });
  for (int c = 1; c <= 2; ++c)
    vb::Step([&] {
      g.setCol(c);
      g.setCellAlignment(kAlignCenterTop);
      g.setText(SpacingHeading(c));
    });
}

// ---------------------------------------------------------------------------
// Array and colour buttons.

void ChooseArray(const QString& rangeCaption, int button) {
  Label8.Caption = rangeCaption;
  DataTemplateFile = ArrayTemplateFile(button);
  ShowPanel();
}

// The shared colour dialog opened on the colour as it is; Cancel leaves the
// dialog's colour, and so the value, unchanged.
void ChooseColour(int32_t& colour, const QString& title) {
  ChooseColourFor(colour, title);
  ShowPanel();
}

}  // namespace

void CaptionOptionsPanel() {
  Frame10.Caption = Lang(QStringLiteral("Options du dessin"), QStringLiteral("Optiones de trazado"),
                         QStringLiteral("Drawing options"));
  Frame7.Caption = Lang(QStringLiteral("Paramètres de dessin"), QStringLiteral("Parámetros de trazado"),
                        QStringLiteral("Drawing parameters"));
  Frame8.Caption = Lang(QStringLiteral("Choix des couleurs de résisitivité"), QStringLiteral("Colores de resistividades"),
                        QStringLiteral("Resistivity colors"));
  Label5.Caption = Lang(QStringLiteral("Décimales épaisseurs"), QStringLiteral("Decimalas espessores"),
                        QStringLiteral("Decimals thickness"));
  represent_modele.Caption =
      Lang(QStringLiteral("Représentation graphique du modèle"), QStringLiteral("Representación gráfica del modelo"),
           QStringLiteral("Graphic representation of model"));
  garder_config.Caption = Lang(QStringLiteral("Garder la configuration en sortant"), QStringLiteral("Salvar opciones"),
                               QStringLiteral("Save options"));
  RMSB.Caption = Lang(QStringLiteral("Représentation graphique de l'erreur d'ajustement"),
                      QStringLiteral("Representación gráfica de los errores de ajuste"),
                      QStringLiteral("Graphic representation of adjustment error"));
}

void Load_parameter() {
  // The half-array factor is left as the sounding opened from the start-up
  // form has it: the file gave it.
  RMSB.Value = ShowErrorCurve == 1 ? 1 : 0;
  represent_modele.Value = ShowModelGraphic == 1 ? 1 : 0;

  // A decade outside its list leaves that list without a selection.
  auto select = [](ComboBoxState& combo, int64_t index) {
    if (index >= 0 && index < combo.List.size()) combo.SelectIndex(static_cast<int>(index));
  };
  Combo1.Fill({QStringLiteral("       0.1"), QStringLiteral("          1"), QStringLiteral("        10")});
  select(Combo1, int64_t{AB2MinDecade} + 1);
  Combo2.Fill({QStringLiteral("        10"), QStringLiteral("      100"), QStringLiteral("    1000"),
               QStringLiteral("  10000")});
  select(Combo2, int64_t{AB2MaxDecade} - 1);
  Combo3.Fill({QStringLiteral("      0.01"), QStringLiteral("       0.1"), QStringLiteral("          1"),
               QStringLiteral("        10"), QStringLiteral("      100")});
  select(Combo3, int64_t{RhoMinDecade} + 2);
  Combo4.Fill({QStringLiteral("        10"), QStringLiteral("      100"), QStringLiteral("    1000"),
               QStringLiteral("  10000"), QStringLiteral("100000"), QStringLiteral("1000000")});
  select(Combo4, int64_t{RhoMaxDecade} - 1);
  Combo5.Fill({QStringLiteral("     Auto"), QStringLiteral("         1"), QStringLiteral("         2")});
  Combo5.SelectIndex(0);
  ThicknessDecimals = static_cast<int16_t>(Combo5.ListIndex);

  CaptionOptionsPanel();

  SelectArrayOption(ArrayCode);
}

void Command11_Click() {
  vb::Step([] { SetSpacingHeadings(); });
  // A new, empty sounding shows the template of the array chosen.
  vb::Step([] { LoadFieldDataTemplate(); });
  vb::Step([] {
    BuildGrid().setRow(1);
    BuildGrid().setCol(1);
  });
  vb::Step([] {
    CaptionOptionsPanel();
    ShowPanel();
  });
  // An index the list does not have (text typed into it) keeps the decimals.
  vb::Step([] {
    if (Combo5.ListIndex >= 0 && Combo5.ListIndex < Combo5.List.size())
      ThicknessDecimals = static_cast<int16_t>(Combo5.ListIndex);
  });
  vb::Step([] {
    ApplyRanges();
    ShowPanel();
  });
  ShowErrorCurve = RMSB.Value == 1 ? 1 : 0;
  // A sounding just created or read is drawn alone.
  if (FreshSoundingFlag) SetSuperposeSwitch(-1);
  ShowModelGraphic = represent_modele.Value == 1 ? 1 : -1;
  KeepConfigOnExit = garder_config.Value == 1 ? 1 : 0;
  RedrawWithStoredModels();
  vb::Step([] { ShowArrayType(); });
  // The model window's compute reads its table, draws and shows the plot.
  vb::Step([] { ComputeFromOptionsPanel(); });
}

QString ArrayTemplateFile(int button) {
  switch (button) {
    case 1: return ProgramFile(QStringLiteral("DATAVES.TXT"));
    case 2: return ProgramFile(QStringLiteral("DATADIP.TXT"));
    case 3: return ProgramFile(QStringLiteral("DATAWEN.TXT"));
    default: return {};
  }
}

int SelectedArrayButton() { return Option1 ? 1 : Option2 ? 2 : Option3 ? 3 : 0; }

void Option1_Click() { ChooseArray(QStringLiteral("AB/2"), 1); }
void Option2_Click() { ChooseArray(QStringLiteral("AM"), 2); }
void Option3_Click() { ChooseArray(QStringLiteral("a"), 3); }

void OptionClick(int button) {
  switch (button) {
    case 1: Option1_Click(); break;
    case 2: Option2_Click(); break;
    case 3: Option3_Click(); break;
    default: break;
  }
}

void Command12_Click() { ChooseColour(CurveColour, QStringLiteral("Tellumo Curve color selection")); }
void SEV_Command4_Click() { ChooseColour(PointsColour, QStringLiteral("Tellumo Points color selection")); }
void SEV_Command5_Click() { ChooseColour(GridColour, QStringLiteral("Tellumo Grid color selection")); }
void Command6_Click() { ChooseColour(ModelColour, QStringLiteral("Tellumo Model color selection")); }
void Command7_Click() { ChooseColour(ErrorCurveColour, QStringLiteral("Tellumo Error curve color selection")); }
void Command8_Click() { ChooseColour(SuperposedCurveColour, QStringLiteral("Tellumo superposed curve color")); }

}  // namespace tellumo
