// The drawing options panel: what OK applies (ranges, switches, decimals,
// array type with the grid headings and the spacing template) and how it
// redraws the stored models with the current one; the array buttons; the
// colour buttons and their dialog.
#include "mainwindow/options_panel.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "mainwindow/data_tab.h"
#include "mainwindow/main_controls_state.h"
#include "mainwindow/options_state.h"
#include "mainwindow/program_state.h"
#include "mainwindow/ui_hooks.h"
#include "modelling/bilog_frame.h"
#include "modelling/engine_hooks.h"
#include "modelling/modelling_state.h"
#include "modelling/layer_table.h"
#include "modelling/superposition_store.h"
#include "platform/common_dialog.h"
#include "sounding/manuals.h"
#include "sounding/settings_file.h"
#include "sounding/sounding_record.h"
#include "support/fixtures.h"

namespace tellumo {
namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// A curve drawn, as the drawing hooks see it: in the stored models' pass or
// the current one's, and for which model (its first resistivity).
struct DrawnCurve {
  bool currentPass;
  double rho1;
  friend bool operator==(const DrawnCurve&, const DrawnCurve&) = default;
};

class CurveRecorder : public RecordingEngineHooks {
 public:
  void DrawCurveSegment(int16_t& j, double rho) override {
    const DrawnCurve c{CurrentSoundingPass != 0, LayerModel[1][kLayerRho].value()};
    // A new curve starts at its first point.
    if (j == 1 || curves.empty() || !(curves.back() == c)) curves.push_back(c);
    RecordingEngineHooks::DrawCurveSegment(j, rho);
  }
  std::vector<DrawnCurve> curves;
};

class OptionsPanelTest : public test::StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    CmDialog1() = CommonDialog{};
    dialogScope = std::make_unique<ScopedDialogService>(&dialogs);
    OptionsPanelUi().controlsChanged = [this] { ++panelShown; };
    Ui().plotBoxesChanged = [this] { ++plotBoxesShown; };

    // A typed sounding with three points, Schlumberger, the default axes,
    // and the panel as start-up fills it.
    FileTitle = QStringLiteral("NEW");
    Option1 = kTrue;
    ArrayCode = QStringLiteral("0");
    const double points[][2] = {{1, 100}, {10, 50}, {100, 20}};
    for (int i = 1; i <= 3; ++i) {
      FieldData[i][kSpacing1] = points[i - 1][0];
      FieldData[i][kRhoApparent] = points[i - 1][1];
    }
    PointCount = 3;
    MaxSpacing = 100;
    ShowModelGraphic = 1;
    ShowErrorCurve = 0;
    test::DefaultPlotAxes();
    LayOutDataGrid();
    Load_parameter();
    panelShown = 0;
  }
  void TearDown() override {
    OptionsPanelUi() = OptionsPanelHooks{};
    Ui().plotBoxesChanged = nullptr;
    SetProgramFolder({});
    dialogScope.reset();
    EXPECT_EQ(dialogs.unexpected, 0);
    StateTest::TearDown();
  }

  static void SetModel(int slot, double rho1, double rho2, double h1) {
    for (int j = 1; j <= kMaxLayers; ++j) {
      SuperposedModels[slot][1][j].clear();
      SuperposedModels[slot][2][j].clear();
    }
    SuperposedModels[slot][1][1] = rho1;
    SuperposedModels[slot][2][1] = h1;
    SuperposedModels[slot][1][2] = rho2;
    SuperposedLayerCounts[slot] = 2;
  }
  static void SetCurrentModel(double rho1, double rho2, double h1) {
    EmptyLayerModel();
    LayerModel[1][kLayerRho] = rho1;
    LayerModel[1][kLayerThickness] = h1;
    LayerModel[2][kLayerRho] = rho2;
    LayerCount = 2;
  }
  // Three stored models with superposition on, the current one being the
  // fourth, none shown by browsing.
  static void ThreeStoredModels() {
    SetModel(1, 10, 100, 2);
    SetModel(2, 20, 100, 2);
    SetModel(3, 30, 100, 2);
    SuperposedCount = 3;
    SuperposedShown = 3;
    SuperposeExtra = 0;
    SuperposeSwitch = 1;
    SetCurrentModel(40, 100, 2);
  }

  ScriptedDialogService dialogs;
  std::unique_ptr<ScopedDialogService> dialogScope;
  int panelShown = 0;
  int plotBoxesShown = 0;
};

struct Axes {
  int32_t ab2MinDecade, ab2MinValue, ab2MaxDecade, ab2MaxValue;
  int32_t rhoMinDecade, rhoMinValue, rhoMaxDecade, rhoMaxValue;
  friend bool operator==(const Axes&, const Axes&) = default;
};
std::ostream& operator<<(std::ostream& o, const Axes& a) {
  return o << "AB/2 " << a.ab2MinDecade << "/" << a.ab2MinValue << " to " << a.ab2MaxDecade << "/" << a.ab2MaxValue
           << ", rho " << a.rhoMinDecade << "/" << a.rhoMinValue << " to " << a.rhoMaxDecade << "/" << a.rhoMaxValue;
}
Axes CurrentAxes() {
  return {AB2MinDecade, AB2MinValue, AB2MaxDecade, AB2MaxValue, RhoMinDecade, RhoMinValue, RhoMaxDecade, RhoMaxValue};
}

// ---------------------------------------------------------------------------
// Ranges.

TEST_F(OptionsPanelTest, RangeListsGiveValuesAndDecades) {
  // Every case starts from AB/2 1 m to 10 km and 1 to 10000 ohm.m, the lists
  // showing those; a null text leaves its list as it shows. A limit the plot
  // cannot hold (its frame runs between powers of ten, and every point inside
  // it is drawn) is refused by a message naming its box, the range staying
  // as it was.
  const Axes start{0, 1, 4, 10000, 0, 1, 4, 10000};
  const struct {
    const char* what;
    const char *combo1, *combo2, *combo3, *combo4;
    Axes expected;
    std::vector<const char*> messages;  // what each message starts with, in order
  } cases[] = {
      {"the items as they are", nullptr, nullptr, nullptr, nullptr, start, {}},
      {"0.1 item: its value rounds to 0", "       0.1", nullptr, nullptr, nullptr, {-1, 0, 4, 10000, 0, 1, 4, 10000}, {}},
      {"0.01 item", nullptr, nullptr, "      0.01", nullptr, {0, 1, 4, 10000, -2, 0, 4, 10000}, {}},
      {"decimal commas", "0,1", nullptr, nullptr, " 1000,0 ", {-1, 0, 4, 10000, 0, 1, 3, 1000}, {}},
      {"typed 50 would hide the points from 50 to 100 m", nullptr, "50", nullptr, nullptr, start,
       {"AB/2 maximum: the plot cannot take 50 as a limit."}},
      {"AB/2 maximum 100000 is beyond its 16-bit value", nullptr, "100000", nullptr, nullptr, start,
       {"AB/2 maximum: the plot cannot take 100000 as a limit. Its frame runs from one power of ten to another; "
        "here from 1 to 10000."}},
      {"resistivity minimum 1.5 would become 2 under a frame from 1", nullptr, nullptr, "1.5", nullptr, start,
       {"Resistivity minimum: the plot cannot take 1.5 as a limit."}},
      {"empty minimum changes nothing", "", nullptr, "", nullptr, start, {}},
      {"empty maximum changes nothing", nullptr, "", nullptr, "  ", start, {}},
      {"maximum 0 or below", nullptr, "0", nullptr, "-100", start,
       {"AB/2 maximum: the plot cannot take 0", "Resistivity maximum: the plot cannot take -100"}},
      {"AB/2 minimum below 10^-7", "0.00000001", nullptr, nullptr, nullptr, start,
       {"AB/2 minimum: the plot cannot take 0.00000001 as a limit. Its frame runs from one power of ten to "
        "another; here from 1E-07 to 10000."}},
      {"AB/2 minimum of 10^-7", "0.0000001", nullptr, nullptr, nullptr, {-7, 0, 4, 10000, 0, 1, 4, 10000}, {}},
      // A minimum not below its maximum leaves the axis's range as it was,
      // the maximum typed with it included.
      {"minimum above the maximum", "100", "10", "10000", "1000", start,
       {"AB/2 minimum: 100 is not below AB/2 maximum (10). The plot's range stays as it was.",
        "Resistivity minimum: 10000 is not below Resistivity maximum (1000). The plot's range stays as it was."}},
      {"maximum below the minimum", "10000", "1000", "1000", "10", start,
       {"AB/2 minimum: 10000 is not below AB/2 maximum (1000).",
        "Resistivity minimum: 1000 is not below Resistivity maximum (10)."}},
      {"equal limits", "10", "10", "100", "100", start,
       {"AB/2 minimum: 10 is not below AB/2 maximum (10).", "Resistivity minimum: 100 is not below Resistivity "
                                                            "maximum (100)."}},
      {"equal once read", "1,0", "1.000", " 10,00 ", "1E1", start,
       {"AB/2 minimum: 1,0 is not below AB/2 maximum (1.000).",
        "Resistivity minimum: 10,00 is not below Resistivity maximum (1E1)."}},
      {"a maximum refused leaves the minimum to the maximum in force", "10000", "50", nullptr, nullptr, start,
       {"AB/2 maximum: the plot cannot take 50", "AB/2 minimum: 10000 is not below AB/2 maximum (10000)."}},
      {"both ends moved together", "1000", "10000", "10", "1000", {3, 1000, 4, 10000, 1, 10, 3, 1000}, {}},
      {"32-bit resistivity maximum", nullptr, nullptr, nullptr, "1000000", {0, 1, 4, 10000, 0, 1, 6, 1000000}, {}},
      {"no number at all, nor its leading digits", "abc", "100x", nullptr, "1,000.5", start,
       {"AB/2 minimum: \"abc\" is not a number.", "AB/2 maximum: \"100x\" is not a number.",
        "Resistivity maximum: \"1,000.5\" is not a number."}},
      {"a range beyond what the settings keep", nullptr, nullptr, "1e-12", "1e300", start,
       {"Resistivity minimum: the plot cannot take 1e-12", "Resistivity maximum: the plot cannot take 1e300"}},
      {"nine decades are kept", nullptr, nullptr, nullptr, "1e9", {0, 1, 4, 10000, 0, 1, 9, 1000000000}, {}},
  };
  boxes.expectAny();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AB2MinDecade = 0;
    AB2MinValue = 1;
    AB2MaxDecade = 4;
    AB2MaxValue = 10000;
    RhoMinDecade = 0;
    RhoMinValue = 1;
    RhoMaxDecade = 4;
    RhoMaxValue = 10000;
    Load_parameter();
    ASSERT_EQ(Combo1.Text, "          1");
    if (c.combo1) Combo1.Text = U(c.combo1);
    if (c.combo2) Combo2.Text = U(c.combo2);
    if (c.combo3) Combo3.Text = U(c.combo3);
    if (c.combo4) Combo4.Text = U(c.combo4);
    boxes.boxes.clear();
    Command11_Click();
    EXPECT_EQ(CurrentAxes(), c.expected);
    ASSERT_EQ(boxes.boxes.size(), c.messages.size());
    for (size_t i = 0; i < c.messages.size(); ++i) {
      EXPECT_TRUE(boxes.boxes[i].text.startsWith(U(c.messages[i]))) << boxes.boxes[i].text.toStdString();
      EXPECT_EQ(boxes.boxes[i].icon, MsgIcon::Exclamation);
    }
  }
}

TEST_F(OptionsPanelTest, RangeRefusalsNameTheBoxInEachLanguage) {
  boxes.expectAny();
  Option2 = kTrue;
  Option1 = kFalse;
  Option2_Click();  // the spacing range is captioned "AM"
  const struct {
    const char* code;
    const char* expected;
  } languages[] = {
      {"F", "AM maximum : le graphique ne peut pas prendre 100000 comme limite. Son cadre va d'une puissance de dix à "
            "une autre ; ici de 1 à 10000. L'échelle du graphique reste telle qu'elle était."},
      {"S", "AM máximo: el gráfico no puede tomar 100000 como límite. Su marco va de una potencia de diez a otra; "
            "aquí de 1 a 10000. La escala del gráfico queda como estaba."},
      {"E", "AM maximum: the plot cannot take 100000 as a limit. Its frame runs from one power of ten to another; "
            "here from 1 to 10000. The plot's range stays as it was."},
  };
  for (const auto& l : languages) {
    IsFrench = l.code[0] == 'F' ? kTrue : kFalse;
    IsSpanish = l.code[0] == 'S' ? kTrue : kFalse;
    Combo2.Text = QStringLiteral("100000");
    Combo3.Text = QStringLiteral("abc");
    boxes.boxes.clear();
    Command11_Click();
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].text, U(l.expected));
    EXPECT_TRUE(boxes.boxes[1].text.contains(QStringLiteral("abc")));
    EXPECT_EQ(AB2MaxDecade, 4);
    EXPECT_EQ(AB2MaxValue, 10000);
    // The refused boxes show the limits in force again.
    EXPECT_EQ(Combo2.Text, QStringLiteral("10000"));
    EXPECT_EQ(Combo3.Text, QStringLiteral("1"));
  }
}

TEST_F(OptionsPanelTest, EveryPointInsideTheFrameIsMarked) {
  // Points near the limits: 20,000 and 50,000 m with the AB/2 maximum typed
  // as 100000, 1.7 ohm.m with the resistivity minimum typed as 1.5. Each
  // limit is refused, so the frame stays 1 m to 10 km and 1 to 10000 ohm.m,
  // and every point inside it is marked.
  boxes.expectAny();
  PointsColour = 0x0000FF;
  const double points[][2] = {{1, 1.7}, {20000, 50}, {50000, 20}, {5, 9000}, {9000, 1.2}};
  const int count = 5;
  for (int i = 1; i <= count; ++i) {
    FieldData[i][kSpacing1] = points[i - 1][0];
    FieldData[i][kRhoApparent] = points[i - 1][1];
  }
  PointCount = count;
  Combo1.Text = QStringLiteral("1");
  Combo2.Text = QStringLiteral("100000");
  Combo3.Text = QStringLiteral("1.5");
  Command11_Click();
  EXPECT_EQ(boxes.boxes.size(), 2u);

  std::vector<std::pair<double, double>> marked;
  for (const auto& op : Bilog().Ops())
    if (op.kind == PlotOp::Kind::Box && op.colour == PointsColour)
      marked.emplace_back((op.x1 + op.x2) / 2, (op.y1 + op.y2) / 2);
  int inside = 0;
  for (int i = 0; i < count; ++i) {
    const double x = 0.4343 * std::log(points[i][0]), y = 0.4343 * std::log(points[i][1]);
    if (x < AB2MinDecade || x > AB2MaxDecade || y < RhoMinDecade || y > RhoMaxDecade) continue;
    ++inside;
    const bool found = std::any_of(marked.begin(), marked.end(), [&](const auto& m) {
      return std::abs(m.first - x) < 1e-9 && std::abs(m.second - y) < 1e-9;
    });
    EXPECT_TRUE(found) << "the point at " << points[i][0] << " m, " << points[i][1] << " ohm.m is not marked";
  }
  EXPECT_EQ(inside, 3);  // 20 and 50 km lie beyond the frame kept
}

// A minimum not below its maximum, in either order and equal on each axis:
// the range stays as it was, the message names the boxes, both boxes show
// the range in force, and the plot's frame is drawn for it after each.
TEST_F(OptionsPanelTest, ARangeNeverRunsBackwardsNorShrinksToNothing) {
  const struct {
    const char* what;
    bool ab2;
    const char *min, *max;
  } cases[] = {
      {"resistivity 10000 to 1000", false, "10000", "1000"}, {"resistivity 1000 to 10000", false, "1000", "10000"},
      {"resistivity 10 to 10", false, "10", "10"},           {"AB/2 10000 to 1000", true, "10000", "1000"},
      {"AB/2 1000 to 10000", true, "1000", "10000"},         {"AB/2 10 to 10", true, "10", "10"},
  };
  const struct {
    const char* code;
    const char* expected;  // for the AB/2 boxes holding 10 and 10
  } languages[] = {
      {"E", "AB/2 minimum: 10 is not below AB/2 maximum (10). The plot's range stays as it was."},
      {"F", "AB/2 minimum : 10 n'est pas inférieur à AB/2 maximum (10). L'échelle du graphique reste telle qu'elle "
            "était."},
      {"S", "AB/2 mínimo: 10 no es menor que AB/2 máximo (10). La escala del gráfico queda como estaba."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The range in force: AB/2 from 10 m to 100 m, resistivity from 100 to
    // 1000 ohm.m; the other axis's boxes show theirs.
    AB2MinDecade = 1, AB2MinValue = 10, AB2MaxDecade = 2, AB2MaxValue = 100;
    RhoMinDecade = 2, RhoMinValue = 100, RhoMaxDecade = 3, RhoMaxValue = 1000;
    Load_parameter();
    const Axes before = CurrentAxes();
    ComboBoxState& minBox = c.ab2 ? Combo1 : Combo3;
    ComboBoxState& maxBox = c.ab2 ? Combo2 : Combo4;
    minBox.Text = QString::fromLatin1(c.min);
    maxBox.Text = QString::fromLatin1(c.max);
    const bool refused = std::stod(c.min) >= std::stod(c.max);
    boxes.boxes.clear();
    if (refused) boxes.answer(MsgAnswer::OK);
    Bilog().Cls();
    Command11_Click();

    if (refused) {
      EXPECT_EQ(CurrentAxes(), before);
      ASSERT_EQ(boxes.boxes.size(), 1u);
      const QString name = c.ab2 ? QStringLiteral("AB/2") : QStringLiteral("Resistivity");
      EXPECT_EQ(boxes.boxes[0].text, name + " minimum: " + c.min + " is not below " + name + " maximum (" + c.max +
                                         "). The plot's range stays as it was.");
      EXPECT_EQ(minBox.Text, c.ab2 ? "10" : "100");
      EXPECT_EQ(maxBox.Text, c.ab2 ? "100" : "1000");
    } else {
      EXPECT_TRUE(boxes.boxes.empty());
      EXPECT_EQ(c.ab2 ? AB2MinValue : RhoMinValue, 1000);
      EXPECT_EQ(c.ab2 ? AB2MaxValue : RhoMaxValue, 10000);
    }
    // The frame of the range in force, drawn around it.
    const PlotBox& plot = Bilog();
    EXPECT_LT(plot.ScaleLeft(), AB2MinDecade);
    EXPECT_GT(plot.ScaleLeft() + plot.ScaleWidth(), AB2MaxDecade);
    EXPECT_GT(plot.ScaleTop(), RhoMaxDecade);
    EXPECT_LT(plot.ScaleTop() + plot.ScaleHeight(), RhoMinDecade);
    EXPECT_GT(std::count_if(plot.Ops().begin(), plot.Ops().end(),
                            [](const PlotOp& op) { return op.kind == PlotOp::Kind::Line; }),
              4);
  }
  for (const auto& l : languages) {
    IsFrench = l.code[0] == 'F' ? kTrue : kFalse;
    IsSpanish = l.code[0] == 'S' ? kTrue : kFalse;
    Combo1.Text = QStringLiteral("10");
    Combo2.Text = QStringLiteral("10");
    boxes.boxes.clear();
    boxes.answer(MsgAnswer::OK);
    Command11_Click();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, U(l.expected));
  }
}

// ---------------------------------------------------------------------------
// Switches, decimals, captions.

TEST_F(OptionsPanelTest, CheckBoxesGiveTheDisplaySwitchesAndTheKeepFlag) {
  const struct {
    int16_t rmsb, model, keep;
    int16_t showError, showModel, keepOnExit;
  } cases[] = {{1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, -1, 0}, {1, 0, 1, 1, -1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rmsb << c.model << c.keep);
    RMSB.Value = c.rmsb;
    represent_modele.Value = c.model;
    garder_config.Value = c.keep;
    Command11_Click();
    EXPECT_EQ(ShowErrorCurve, c.showError);
    EXPECT_EQ(ShowModelGraphic, c.showModel);
    EXPECT_EQ(KeepConfigOnExit, c.keepOnExit);
  }
}

TEST_F(OptionsPanelTest, DecimalsFollowTheSelectedItem) {
  for (int16_t index : {1, 2, 0}) {
    Combo5.SelectIndex(index);
    Command11_Click();
    EXPECT_EQ(ThicknessDecimals, index);
  }
  // Text typed into the list selects no item: the decimals stay.
  ThicknessDecimals = 2;
  Combo5.ListIndex = -1;
  Combo5.Text = QStringLiteral("3");
  Command11_Click();
  EXPECT_EQ(ThicknessDecimals, 2);
}

TEST_F(OptionsPanelTest, OkCaptionsThePanelInTheCurrentLanguage) {
  const struct {
    int16_t french, spanish;
    const char *frame10, *label5, *keep;
  } cases[] = {
      {kFalse, kFalse, "Drawing options", "Decimals thickness", "Save options"},
      {kFalse, kTrue, "Optiones de trazado", "Decimalas espessores", "Salvar opciones"},
      {kTrue, kTrue, "Options du dessin", "Décimales épaisseurs", "Garder la configuration en sortant"},
  };
  for (const auto& c : cases) {
    IsFrench = c.french;
    IsSpanish = c.spanish;
    panelShown = 0;
    Command11_Click();
    EXPECT_EQ(Frame10.Caption, U(c.frame10));
    EXPECT_EQ(Label5.Caption, U(c.label5));
    EXPECT_EQ(garder_config.Caption, U(c.keep));
    EXPECT_GE(panelShown, 1);
  }
  EXPECT_EQ(Frame8.Caption, U("Choix des couleurs de résisitivité"));
  EXPECT_EQ(RMSB.Caption, U("Représentation graphique de l'erreur d'ajustement"));
}

// ---------------------------------------------------------------------------
// The redraw.

TEST_F(OptionsPanelTest, StoredModelsAreDrawnBeforeTheCurrentOne) {
  CurveRecorder hooks;
  ScopedEngineHooks scope(&hooks);
  ThreeStoredModels();
  ComputedCurve[1][1] = 55.0;  // a curve was computed before
  represent_modele.Value = 1;
  RMSB.Value = 0;

  Command11_Click();

  const std::vector<DrawnCurve> expected{{false, 10}, {false, 20}, {false, 30}, {true, 40}};
  EXPECT_EQ(hooks.curves, expected);
  // Each curve with its staircase, once; no error curve.
  EXPECT_EQ(hooks.count(RecordingEngineHooks::Call::ModelStaircase), 4);
  EXPECT_EQ(hooks.count(RecordingEngineHooks::Call::ErrorCurve), 0);
  // The current model was parked behind the stored ones and is still the
  // one worked on.
  EXPECT_EQ(SuperposedModels[4][1][1].value(), 40.0);
  EXPECT_EQ(SuperposedLayerCounts[4], 2);
  EXPECT_EQ(LayerModel[1][kLayerRho].value(), 40.0);
  EXPECT_EQ(LayerCount, 2);
  EXPECT_EQ(CurrentSoundingPass, kTrue);
  EXPECT_EQ(SuperposeSwitch, 1);
  EXPECT_EQ(ModeWord, "");
}

TEST_F(OptionsPanelTest, RepeatedOksStoreNothingUnlessBrowsing) {
  CurveRecorder hooks;
  ScopedEngineHooks scope(&hooks);
  ThreeStoredModels();
  FileTitle = QStringLiteral("site.TM3");
  const char* titles[] = {"a.TM3", "b.TM3", "c.TM3"};
  for (int s = 1; s <= 3; ++s) SuperposedTitles[s] = QString::fromLatin1(titles[s - 1]);
  ComputedCurve[1][1] = 55.0;
  ModelToGrid();  // the current model in the model window's table

  for (int ok = 1; ok <= 3; ++ok) {
    SCOPED_TRACE(ok);
    hooks.curves.clear();
    Command11_Click();
    EXPECT_EQ(SuperposedCount, 3);
    // The legend names the four curves the plot shows, the current one
    // once, however often an OK draws them.
    EXPECT_EQ(Text2.Text, QStringLiteral("a, b, c, site"));
    // The redraw drew the three stored models and the current one; the
    // model window's compute then drew the current one once more.
    ASSERT_EQ(hooks.curves.size(), 5u);
    EXPECT_EQ(hooks.curves.back(), (DrawnCurve{true, 40}));
  }
  EXPECT_TRUE(boxes.boxes.empty());

  // Browsing, the compute takes the slot the parked model waits in, as the
  // model window's compute button does.
  SuperposedShown = 1;
  SuperposeExtra = 1;
  CopySlotToModel(2);
  ModelToGrid();
  Command11_Click();
  EXPECT_EQ(SuperposedCount, 4);
  EXPECT_EQ(SuperposeExtra, 0);
  EXPECT_EQ(Text2.Text, QStringLiteral("a, b, c, site"));
}

TEST_F(OptionsPanelTest, WithoutAComputedCurveOnlyTheStoredModelsAreDrawn) {
  CurveRecorder hooks;
  ScopedEngineHooks scope(&hooks);
  ThreeStoredModels();
  ComputedCurve[1][1] = 0.0;

  Command11_Click();

  for (const DrawnCurve& c : hooks.curves) EXPECT_FALSE(c.currentPass) << c.rho1;
  // The pass never leaves a stored model as the current one.
  EXPECT_EQ(LayerModel[1][kLayerRho].value(), 40.0);
  EXPECT_EQ(LayerModel[1][kLayerThickness].value(), 2.0);
  EXPECT_EQ(LayerCount, 2);
  EXPECT_EQ(CurrentSoundingPass, kTrue);
}

TEST_F(OptionsPanelTest, AFreshSoundingIsDrawnAlone) {
  CurveRecorder hooks;
  ScopedEngineHooks scope(&hooks);
  ThreeStoredModels();
  FreshSoundingFlag = kTrue;
  ComputedCurve[1][1] = 55.0;

  Command11_Click();

  EXPECT_EQ(SuperposeSwitch, -1);
  EXPECT_EQ(hooks.curves, (std::vector<DrawnCurve>{{true, 40}}));
}

// ---------------------------------------------------------------------------
// Array type.

class ArrayTypeTest : public OptionsPanelTest {
 protected:
  void SetUp() override {
    OptionsPanelTest::SetUp();
    // The program folder holds the three templates.
    ASSERT_TRUE(folder.isValid());
    for (const char* name : {"DATAVES.TXT", "DATADIP.TXT", "DATAWEN.TXT"})
      ASSERT_TRUE(QFile::copy(test::FixturePath(QStringLiteral("templates_") + QLatin1String(name)),
                              folder.filePath(QLatin1String(name))));
    SetProgramFolder(folder.path());
    // A new sounding without readings: OK shows the template.
    EmptyFieldData();
    PointCount = 0;
  }
  static void Select(int button) {
    Option1 = button == 1 ? kTrue : kFalse;
    Option2 = button == 2 ? kTrue : kFalse;
    Option3 = button == 3 ? kTrue : kFalse;
    OptionClick(button);
  }
  static QString Cell(int r, int c) { return BuildGrid().TextMatrix(r, c); }

  QTemporaryDir folder;
};

TEST_F(ArrayTypeTest, TheButtonActsAtOnceTheGridAndArrayCodeAtOk) {
  const struct {
    int button;
    const char *label8, *file, *code, *text4, *heading1, *heading2;
    std::vector<const char*> col1, col2;
  } cases[] = {
      {3, "a", "DATAWEN.TXT", "2", "Wenner", "-", "a", {" 0", " 0", " 0"}, {" 1", " 2.5", " 10"}},
      {2, "AM", "DATADIP.TXT", "1", "Dipole", "BN", "AM", {" 10", " 20"}, {" 10", " 20"}},
      {1, "AB/2", "DATAVES.TXT", "0", "Schlumberger", "MN/2", "AB/2", {" .5", " .5", " 2"}, {" 1.5", " 2.5", " 10"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text4);
    const QString codeBefore = ArrayCode;
    const QString heading2Before = Cell(0, 2);
    panelShown = plotBoxesShown = 0;

    Select(c.button);
    EXPECT_EQ(Label8.Caption, c.label8);
    EXPECT_EQ(DataTemplateFile, folder.filePath(QLatin1String(c.file)));
    EXPECT_GE(panelShown, 1);
    // Neither the array code nor the grid follow before OK.
    EXPECT_EQ(ArrayCode, codeBefore);
    EXPECT_EQ(Cell(0, 2), heading2Before);

    Command11_Click();
    EXPECT_TRUE(boxes.boxes.empty()) << "the template was read in the array's layout";
    EXPECT_EQ(ArrayCode, c.code);
    EXPECT_EQ(Text4.Text, c.text4);
    EXPECT_GE(plotBoxesShown, 1);
    EXPECT_EQ(Cell(0, 1), c.heading1);
    EXPECT_EQ(Cell(0, 2), c.heading2);
    EXPECT_EQ(BuildGrid().CellAlignmentAt(0, 1), kAlignCenterTop);
    EXPECT_EQ(BuildGrid().Row(), 1);
    EXPECT_EQ(BuildGrid().Col(), 1);
    const int n = static_cast<int>(c.col1.size());
    for (int r = 1; r <= 4; ++r) {
      EXPECT_EQ(Cell(r, 1), r <= n ? c.col1[r - 1] : "") << r;
      EXPECT_EQ(Cell(r, 2), r <= n ? c.col2[r - 1] : "") << r;
    }
  }
}

TEST_F(ArrayTypeTest, OptionClickIgnoresAnyOtherButton) {
  Label8.Caption = QStringLiteral("keep");
  DataTemplateFile = QStringLiteral("/keep.TXT");
  OptionClick(0);
  OptionClick(4);
  EXPECT_EQ(Label8.Caption, "keep");
  EXPECT_EQ(DataTemplateFile, "/keep.TXT");
}

// ---------------------------------------------------------------------------
// Colours.

TEST_F(OptionsPanelTest, ColourButtonsOpenOnTheColourAndCancelKeepsIt) {
  const struct {
    void (*handler)();
    int32_t* value;
    const char* title;
  } cases[] = {
      {&Command12_Click, &CurveColour, "Tellumo Curve color selection"},
      {&SEV_Command4_Click, &PointsColour, "Tellumo Points color selection"},
      {&SEV_Command5_Click, &GridColour, "Tellumo Grid color selection"},
      {&Command6_Click, &ModelColour, "Tellumo Model color selection"},
      {&Command7_Click, &ErrorCurveColour, "Tellumo Error curve color selection"},
      {&Command8_Click, &SuperposedCurveColour, "Tellumo superposed curve color"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    dialogs.requests.clear();
    panelShown = 0;
    *c.value = 0x123456;
    CmDialog1().CancelError = true;  // left so by a file dialog

    dialogs.chooseColor(0x00FF80);
    c.handler();
    EXPECT_EQ(*c.value, 0x00FF80);
    EXPECT_EQ(panelShown, 1);

    // Cancel changes no colour: neither this one nor another.
    int32_t* all[] = {&CurveColour, &PointsColour, &GridColour, &ModelColour, &ErrorCurveColour,
                      &SuperposedCurveColour};
    std::vector<int32_t> before;
    for (int32_t* v : all) before.push_back(*v);
    dialogs.cancel();
    c.handler();  // raises nothing
    EXPECT_EQ(*c.value, 0x00FF80);
    for (size_t i = 0; i < std::size(all); ++i) EXPECT_EQ(*all[i], before[i]) << i;

    ASSERT_EQ(dialogs.requests.size(), 2u);
    EXPECT_EQ(dialogs.requests[0].kind, DialogKind::Color);
    EXPECT_EQ(dialogs.requests[0].title, c.title);
    EXPECT_EQ(dialogs.requests[0].color, 0x123456);
    EXPECT_EQ(dialogs.requests[1].color, 0x00FF80);
  }
}

}  // namespace
}  // namespace tellumo
