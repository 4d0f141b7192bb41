#include "printing/report.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QRectF>
#include <cmath>
#include <optional>

#include "mainwindow/data_tab.h"
#include "mainwindow/field_data.h"
#include "mainwindow/program_state.h"
#include "modelling/forward_computation.h"
#include "modelling/layer_table.h"
#include "modelling/modelling_state.h"
#include "modelling/page_drawing.h"
#include "modelling/screen_drawing_hooks.h"
#include "modelling/superposition.h"
#include "modelling/superposition_store.h"
#include "platform/page_document.h"
#include "platform/page_picture.h"
#include "platform/page_renderer.h"
#include "printing/print_services.h"
#include "printing/print_state.h"
#include "sounding/sounding_record.h"
#include "printing/point_listing_cases.h"
#include "support/fixtures.h"

namespace tellumo {
namespace {

using Kind = PageOp::Kind;

constexpr double mm = 56.7;
constexpr double kMargin = 1134;
constexpr int32_t kGrid = 0xC0C0C0;
constexpr int32_t kPoints = 0x0000C0;
constexpr int32_t kCurve = 0x0000FF;
constexpr int32_t kModel = 0x00FF00;
constexpr int32_t kError = 0xFF0000;
constexpr int32_t kStored = 0x808000;

double L(double v) { return 0.4343 * std::log(v); }

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

std::vector<const PageOp*> TextOps(const PageContent& page) {
  std::vector<const PageOp*> out;
  for (const PageOp& op : page.ops)
    if (op.kind == Kind::Text) out.push_back(&op);
  return out;
}

const PageOp* FindText(const PageContent& page, const QString& text) {
  for (const PageOp& op : page.ops)
    if (op.kind == Kind::Text && op.text == text) return &op;
  return nullptr;
}

int CountText(const PageContent& page, const QString& text) {
  int n = 0;
  for (const PageOp& op : page.ops) n += op.kind == Kind::Text && op.text == text;
  return n;
}

std::vector<const PageOp*> Lines(const PageContent& page, int32_t colour, int width) {
  std::vector<const PageOp*> out;
  for (const PageOp& op : page.ops)
    if (op.kind == Kind::Line && op.penColour == colour && op.penWidth == width) out.push_back(&op);
  return out;
}

std::vector<const PageOp*> Rectangles(const PageContent& page, int32_t colour, int width) {
  std::vector<const PageOp*> out;
  for (const PageOp& op : page.ops)
    if (op.kind == Kind::Rectangle && op.penColour == colour && op.penWidth == width) out.push_back(&op);
  return out;
}

// The texts of the table row whose cells lie at the row top y (a table's
// cells of one row share their top), left to right.
QStringList RowAt(const PageContent& page, double y) {
  std::vector<const PageOp*> cells;
  for (const PageOp* op : TextOps(page))
    if (op->clipped && std::abs(op->y1 - y) < 1e-6) cells.push_back(op);
  std::sort(cells.begin(), cells.end(), [](const PageOp* a, const PageOp* b) { return a->x1 < b->x1; });
  QStringList out;
  for (const PageOp* c : cells) out << c->text;
  return out;
}

// The rows of the table cells below y on a page, each as its cell texts.
std::vector<QStringList> TableRows(const PageContent& page, double fromY) {
  std::vector<double> tops;
  for (const PageOp* op : TextOps(page))
    if (op->clipped && op->y1 >= fromY &&
        std::find_if(tops.begin(), tops.end(), [&](double t) { return std::abs(t - op->y1) < 1e-6; }) == tops.end())
      tops.push_back(op->y1);
  std::sort(tops.begin(), tops.end());
  std::vector<QStringList> rows;
  for (double t : tops) rows.push_back(RowAt(page, t));
  return rows;
}

// The cells of the table row whose top lies at y, by column: the columns
// start at x and are as wide as given; a cell without text is "".
QStringList CellsAt(const PageContent& page, double y, double x, std::initializer_list<double> widths) {
  QStringList out;
  for (size_t c = 0; c < widths.size(); ++c) out << QString();
  for (const PageOp* op : TextOps(page)) {
    if (!op->clipped || std::abs(op->y1 - y) > 1e-6) continue;
    double left = x;
    int c = 0;
    for (double w : widths) {
      if (op->x1 >= left && op->x2 <= left + w) out[c] = op->text;
      left += w;
      ++c;
    }
  }
  return out;
}

class Report : public test::StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    SetEngineHooks(&drawing);
    Prepare();
  }
  void TearDown() override {
    SetEngineHooks(nullptr);
    StateTest::TearDown();
  }

  // The engine draws through the plot routines, as in the program.
  ScreenDrawingHooks drawing;

  // A fresh program with a three-layer sounding of six points, English,
  // Schlumberger, A4 portrait with 1134-twip margins.
  void Prepare() {
    test::ResetAllState();
    ResetPreviews();
    test::DefaultPlotAxes();
    GridColour = kGrid;
    PointsColour = kPoints;
    CurveColour = kCurve;
    ModelColour = kModel;
    ErrorCurveColour = kError;
    SuperposedCurveColour = kStored;
    LeftMargin = TopMargin = RightMargin = BottomMargin = kMargin;
    Option1 = kTrue;
    IsEnglish = kTrue;
    FileTitle = "S1.TM3";
    GraphTitle = "Valley";
    ShowErrorCurve = 1;
    ShowModelGraphic = 1;
    SuperposeSwitch = -1;
    MaxSpacing = 1;
    SetPoints({{1, 50}, {3, 42}, {10, 30}, {30, 40}, {100, 80}, {300, 150}});
    SetLayers({{50, 2}, {20, 10}, {200, 0}});
  }

  static void SetPoints(std::initializer_list<std::pair<double, double>> points) {
    EmptyFieldData();
    int i = 0;
    for (auto [a, rho] : points) {
      ++i;
      FieldData[i][kSpacing1] = a;
      FieldData[i][kRhoApparent] = rho;
      FieldData[i][kSpacing2] = 0.5;
      FieldData[i][kDeltaV] = 12.5;
      FieldData[i][kCurrent] = 100;
      FieldData[i][kKFactor] = 3.14;
    }
    PointCount = static_cast<int16_t>(i);
  }

  static void SetLayers(std::initializer_list<std::pair<double, double>> layers) {
    EmptyLayerModel();
    int i = 0;
    double depth = 0;
    for (auto [rho, h] : layers) {
      ++i;
      LayerModel[i][kLayerRho] = rho;
      LayerModel[i][kLayerThickness] = h;
      LayerModel[i][kLayerDepth] = depth;
      depth += h;
    }
    LayerCount = static_cast<int16_t>(i);
  }

  // The current model's curve computed as the program does before the tab
  // is chosen (without drawing).
  static void ComputeCurve() {
    ModeWord = "FICHIER";
    ComputeModelCurve();
    ModeWord.clear();
  }

  static void StoreModel(int slot, std::initializer_list<std::pair<double, double>> layers) {
    int i = 0;
    for (auto [rho, h] : layers) {
      ++i;
      SuperposedModels[slot][1][i] = rho;
      SuperposedModels[slot][2][i] = h;
    }
    SuperposedLayerCounts[slot] = static_cast<int16_t>(i);
  }

  static const PageDocument& Doc() { return ReportPreview(); }
  static const PageContent& Page(int n) { return ReportPreview().Page(n); }
  static double Unit() { return PlotScale * mm; }
  static double TopY() { return kMargin + 20 * mm; }
  static double RightX() { return PlotOriginX + Unit() * (AB2MaxDecade - AB2MinDecade); }
};

// --- Captions --------------------------------------------------------------

TEST_F(Report, CaptionsInEveryLanguage) {
  struct Case {
    int n;
    const char* english;
    const char* french;
    const char* spanish;
    const char* german;
  };
  const Case cases[] = {
      {1, "Electrical sounding Schlumberger - F.TM3", "Sondage électrique Schlumberger - F.TM3",
       "Sondeo eléctrico Schlumberger - F.TM3", "Elektrische Tiefensondierung Schlumberger - F.TM3"},
      {2, "Dipole electrical sounding - F.TM3", "Sondage électrique dipôle - F.TM3", "Sondeo eléctrico dipolar - F.TM3",
       "Elektrische Tiefensondierung Dipole  - F.TM3"},
      {3, "Location   ", "Situation du SE ", "Ubicación del SEV  ", "Situation der ETS  "},
      {4, "Model ", "Modèle ", "Modelo ", "Modell "},
      {5, "Shift on new MN ", "Débrayages lissés ", "Empalmes compensados", "Anpassung bei neuen MN"},
      {6, "Resistivity     Thickness      Depth        Altitude", "Résistivité     Epaisseur    Profondeur    Altitude",
       "Resistividad    Espesor    Profundidad     Altitud", "Resistivität    Mächtigkeit    Tiefe        Höhe"},
      {7, "Resistivity     Thickness      Depth", "Résistivité     Epaisseur    Profondeur",
       "Resistividad     Espesor     Profundidad", "Resistivität    Mächtigkeit    Tiefe"},
      {8, "Field data and calculated values", "Mesures de terrain et valeurs calculées",
       "Datos de campo y valores calculados", "Felddaten und ausgerechnete Werte"},
      {9, "Electrical sounding Wenner - F.TM3", "Sondage électrique Wenner - F.TM3", "Sondeo eléctrico Wenner - F.TM3",
       "Elektrische Tiefensondierung Wenner  - F.TM3"},
      {10, " ", " ", " ", " "},
      {19, " ", " ", " ", " "},
  };
  FileTitle = "F.TM3";
  for (const Case& c : cases) {
    const char* const texts[] = {c.english, c.french, c.spanish, c.german};
    int16_t* const flags[] = {&IsEnglish, &IsFrench, &IsSpanish, &IsGerman};
    for (int lang = 0; lang < 4; ++lang) {
      SCOPED_TRACE(testing::Message() << "caption " << c.n << ", language " << lang);
      IsEnglish = IsFrench = IsSpanish = IsGerman = kFalse;
      *flags[lang] = kTrue;
      int16_t n = static_cast<int16_t>(c.n);
      QString text = "before";
      ReportCaption(n, text);
      EXPECT_EQ(text, U(texts[lang]));
    }
  }
}

TEST_F(Report, CaptionLanguageRule) {
  struct Case {
    int16_t french, english, spanish, german;
    int16_t n;
    const char* want;
  };
  const Case cases[] = {
      {kTrue, kFalse, kTrue, kFalse, 4, "Modelo "},         // French and Spanish: Spanish
      {kTrue, kTrue, kFalse, kFalse, 4, "Model "},          // English after French
      {kTrue, kTrue, kTrue, kTrue, 4, "Modell "},           // German last
      {kFalse, kFalse, kFalse, kFalse, 4, "Model "},        // none: English, as the rest of the program
      {1, 1, 1, 1, 4, "Model "},                            // only True (-1) counts as set
      {kFalse, kFalse, kFalse, kTrue, 0, "unchanged"},      // no caption 0
      {kFalse, kFalse, kFalse, kTrue, 20, "unchanged"},     // nor 20
      {kFalse, kFalse, kFalse, kTrue, 12, " "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.french << c.english << c.spanish << c.german << " n " << c.n);
    IsFrench = c.french;
    IsEnglish = c.english;
    IsSpanish = c.spanish;
    IsGerman = c.german;
    int16_t n = c.n;
    QString text = "unchanged";
    ReportCaption(n, text);
    EXPECT_EQ(text, U(c.want));
  }
}

// --- Preparation -------------------------------------------------------------

TEST_F(Report, PreparationSetsListsTitleAndMargins) {
  LeftMargin = 1000;
  TopMargin = 1100;
  RightMargin = 1200;
  BottomMargin = 1300;
  FileTitle = "NEW";
  ReportPreview().Zoom = 50;
  ReportPreview().ZoomMode = 3;
  int hooks = 0;
  ReportUi().controlsChanged = [&] { ++hooks; };
  display_print();
  ReportUi().controlsChanged = nullptr;

  EXPECT_EQ(ReportTitle, "Electrical sounding Schlumberger - NEW");
  EXPECT_EQ(cmbPercent.ListIndex, 3);
  EXPECT_EQ(cmbPercent.Text, "100%");
  EXPECT_EQ(cmbZoomMode.ListIndex, 0);
  EXPECT_EQ(cmbZoomMode.Text, "Percentage");
  EXPECT_EQ(Doc().Zoom.value(), 100);
  EXPECT_EQ(Doc().ZoomMode.value(), 0);
  EXPECT_EQ(VSPrintLeft, 2000);
  EXPECT_EQ(NoPrinterFonts, kTrue);
  EXPECT_EQ(Doc().MarginLeft, 1000);
  EXPECT_EQ(Doc().MarginTop, 1100);
  EXPECT_EQ(Doc().MarginRight, 1200);
  EXPECT_EQ(Doc().MarginBottom, 1300);
  EXPECT_EQ(VSPrintMargins.Left, 1000);
  EXPECT_EQ(VSPrintMargins.Bottom, 1300);
  EXPECT_TRUE(Doc().Redraw.value());
  EXPECT_FALSE(Doc().Composing());
  EXPECT_EQ(Doc().PageCount(), 2);
  EXPECT_EQ(hooks, 1);
  // The stored margins are only read.
  EXPECT_EQ(LeftMargin, 1000);
}

TEST_F(Report, FontListIsRefilledNotAppended) {
  display_print();
  const QStringList first = ListePolices.List;
  EXPECT_FALSE(first.isEmpty());
  EXPECT_EQ(ListePolices.Text, "Arial");
  display_print();
  EXPECT_EQ(ListePolices.List, first);
  QStringList unique = first;
  EXPECT_EQ(unique.removeDuplicates(), 0);
}

TEST_F(Report, TitleAndAxisTitleAndDataColumnsByArray) {
  struct Case {
    int option;
    const char* title;
    const char* axisTitle;
    QStringList names;
    QStringList units;
    QStringList firstRow;
  };
  const Case cases[] = {
      {1, "Electrical sounding Schlumberger - S1.TM3", "   AB/2 [m]",
       {"MN/2", "AB/2", "DeltaV", "I", "K", "Resistivity"},
       {"[m]", "[m]", "[mV]", "[mA]", "[-]", U("[ohm·m]")},
       {" .5", " 1", " 12.5", " 100", " 3.14", " 50"}},
      {2, "Dipole electrical sounding - S1.TM3", "   AM [m]",
       {"BN", "AM", "DeltaV", "I", "K", "Resistivity"},
       {"[m]", "[m]", "[mV]", "[mA]", "[-]", U("[ohm·m]")},
       {" .5", " 1", " 12.5", " 100", " 3.14", " 50"}},
      {3, "Electrical sounding Wenner - S1.TM3", "   a [m]",
       {"a", "DeltaV", "I", "K", "Resistivity"},
       {"[m]", "[mV]", "[mA]", "[-]", U("[ohm·m]")},
       {" 1", " 12.5", " 100", " 3.14", " 50"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    Option1 = c.option == 1 ? kTrue : kFalse;
    Option2 = c.option == 2 ? kTrue : kFalse;
    Option3 = c.option == 3 ? kTrue : kFalse;
    display_print();
    EXPECT_EQ(ReportTitle, c.title);
    EXPECT_EQ(ArrayCode, QString::number(c.option - 1));
    const PageOp* axis = FindText(Page(1), c.axisTitle);
    ASSERT_NE(axis, nullptr);
    // Below the spacing labels, ending at the frame's right edge, clear of
    // every other text of the page.
    EXPECT_NEAR(axis->x2, RightX(), 1e-6);
    EXPECT_EQ(axis->fontSize, 11);
    for (const PageOp& op : Page(1).ops) {
      if (op.kind != Kind::Text || &op == axis) continue;
      const bool apart = op.x2 <= axis->x1 || op.x1 >= axis->x2 || op.y2 <= axis->y1 || op.y1 >= axis->y2;
      EXPECT_TRUE(apart) << op.text.toStdString() << " meets the axis title";
    }
    const PageOp* lastLabel = FindText(Page(1), " 10000");
    ASSERT_NE(lastLabel, nullptr);
    EXPECT_GE(axis->y1, lastLabel->y2 - 1e-6);
    // Both pages start with the title.
    for (int p = 1; p <= 2; ++p) EXPECT_EQ(CountText(Page(p), c.title), 1);

    const auto rows = TableRows(Page(2), TopY() + 9 * mm);
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0], c.names);
    EXPECT_EQ(rows[1], c.units);
    EXPECT_EQ(rows[2], c.firstRow);
    EXPECT_EQ(rows.size(), 2u + 6u);  // names, units, six points
  }
}

// --- Plot geometry, grid and labels ---------------------------------------------

TEST_F(Report, A4PortraitGeometry) {
  display_print();
  const double width = Doc().PageWidth();
  EXPECT_DOUBLE_EQ(width, 11907);
  EXPECT_DOUBLE_EQ(PlotScale, (width - 2 * kMargin - 20 * mm) / (mm * 5));
  EXPECT_DOUBLE_EQ(PlotScale, 30.0);  // (11907 - 2268 - 1134) / 283.5
  EXPECT_DOUBLE_EQ(PlotOriginX, kMargin);
  EXPECT_DOUBLE_EQ(PlotOriginY, kMargin + 20 * mm + 4 * mm * PlotScale);

  // The frame over the curves: last rectangle of the plot, black and 18 wide.
  const auto frames = Rectangles(Page(1), 0, 18);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_DOUBLE_EQ(frames[0]->x1, PlotOriginX);
  EXPECT_DOUBLE_EQ(frames[0]->y1, PlotOriginY);
  EXPECT_DOUBLE_EQ(frames[0]->x2, RightX());
  EXPECT_DOUBLE_EQ(frames[0]->y2, TopY());
  EXPECT_EQ(frames[0]->brushStyle, 1);
  EXPECT_EQ(ModeWord, "");
}

TEST_F(Report, LandscapeAndSquarePagesScaleByHeightAndGiveThreePages) {
  struct Case {
    double w, h;
  };
  for (const Case c : {Case{kA4HeightTwipsPage, kA4WidthTwipsPage}, Case{12000, 12000}}) {
    SCOPED_TRACE(c.w);
    ReportPreview().setPaperSize(c.w, c.h);
    SoundingX = "10";
    SoundingY = "20";
    SoundingComment = "Near the well";
    display_print();
    EXPECT_DOUBLE_EQ(PlotScale, (c.h - 2 * kMargin - 30 * mm) / (mm * 5));
    ASSERT_EQ(Doc().PageCount(), 3);
    // Page 2 carries the text after the repeated headings; page 3 the data.
    const PageOp* title = FindText(Page(2), ReportTitle);
    ASSERT_NE(title, nullptr);
    EXPECT_DOUBLE_EQ(title->y1, kMargin + 3 * mm);
    EXPECT_TRUE(title->bold);
    EXPECT_EQ(title->fontSize, 13);
    const PageOp* graph = FindText(Page(2), "Valley");
    ASSERT_NE(graph, nullptr);
    EXPECT_DOUBLE_EQ(graph->y1, TopY() - 8 * mm);
    const double textTop = TopY() - 13 * mm;
    const PageOp* location = FindText(Page(2), "Location   X = 10    Y = 20");
    ASSERT_NE(location, nullptr);
    EXPECT_DOUBLE_EQ(location->y1, textTop + 15 * mm);
    const PageOp* model = FindText(Page(2), "Model ");
    ASSERT_NE(model, nullptr);
    EXPECT_DOUBLE_EQ(model->y1, textTop + 22.5 * mm);
    EXPECT_EQ(FindText(Page(1), "Model "), nullptr);
    EXPECT_NE(FindText(Page(3), "Field data and calculated values"), nullptr);
  }
}

TEST_F(Report, GridLinesAndDecadeLabels) {
  display_print();
  const PageContent& p = Page(1);
  const double unit = Unit();

  // Eight minor lines a decade: five spacing decades, four resistivity ones.
  const auto minor = Lines(p, kGrid, 1);
  ASSERT_EQ(minor.size(), 5u * 8 + 4u * 8);
  const double x20 = PlotOriginX + unit * (L(20) - 1);
  EXPECT_NEAR(minor[0]->x1, x20, 1e-9);
  EXPECT_NEAR(minor[0]->x2, x20, 1e-9);
  EXPECT_DOUBLE_EQ(minor[0]->y1, TopY());
  EXPECT_DOUBLE_EQ(minor[0]->y2, PlotOriginY);
  const double y90000 = PlotOriginY - unit * (L(9 * 1e4) - 1);
  EXPECT_NEAR(minor.back()->y1, y90000, 1e-9);
  EXPECT_DOUBLE_EQ(minor.back()->x1, PlotOriginX);
  EXPECT_NEAR(minor.back()->x2, RightX(), 1e-9);

  // Decade lines, black and 10 wide: six vertical, five horizontal.
  const auto decades = Lines(p, 0, 10);
  ASSERT_EQ(decades.size(), 6u + 5u);
  for (int d = 0; d <= 5; ++d) EXPECT_NEAR(decades[d]->x1, PlotOriginX + unit * d, 1e-9);
  for (int d = 0; d <= 4; ++d) EXPECT_NEAR(decades[6 + d]->y1, TopY() + unit * d, 1e-9);

  // Spacing labels 2 mm below the plot, 100 twips left of their line.
  const char* spacing[] = {" .1", " 1", " 10", " 100", " 1000", " 10000"};
  for (int d = 0; d <= 5; ++d) {
    SCOPED_TRACE(spacing[d]);
    const PageOp* label = nullptr;
    for (const PageOp* op : TextOps(p))
      if (op->text == spacing[d] && std::abs(op->y1 - (PlotOriginY + 2 * mm)) < 1e-9) label = op;
    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(label->x1, PlotOriginX + unit * d - 100, 1e-9);
    EXPECT_EQ(label->fontSize, 10);  // the font size in force at the start
  }
  // Resistivity labels 1 mm right of the plot, 3.5 mm above their line.
  const char* rho[] = {" 1", " 10", " 100", " 1000", " 10000"};
  for (int d = 0; d <= 4; ++d) {
    SCOPED_TRACE(rho[d]);
    const PageOp* label = nullptr;
    for (const PageOp* op : TextOps(p))
      if (op->text == rho[d] && std::abs(op->x1 - (RightX() + mm)) < 1e-9) label = op;
    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(label->y1, PlotOriginY - unit * d - 3.5 * mm, 1e-9);
    EXPECT_EQ(label->fontSize, 12);
  }
  const PageOp* rhoTitle = FindText(p, U("[ohm·m]"));
  ASSERT_NE(rhoTitle, nullptr);
  EXPECT_NEAR(rhoTitle->y1, TopY() + 0.2 * unit, 1e-9);
  EXPECT_EQ(rhoTitle->fontSize, 11);
}

TEST_F(Report, HeadingsAndShiftNote) {
  ShiftedFlag = 1;
  display_print();
  for (int page = 1; page <= 2; ++page) {
    SCOPED_TRACE(page);
    const PageOp* note = FindText(Page(page), "Shift on new MN ");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->italic);
    EXPECT_EQ(note->fontSize, 10);
    EXPECT_NEAR(note->x1, RightX() - 30 * mm, 1e-9);
    EXPECT_DOUBLE_EQ(note->y1, TopY() - 7 * mm);
    const PageOp* graph = FindText(Page(page), "Valley");
    ASSERT_NE(graph, nullptr);
    EXPECT_FALSE(graph->bold);
    EXPECT_EQ(graph->fontSize, 12);
    EXPECT_DOUBLE_EQ(graph->x1, kMargin);
  }
}

TEST_F(Report, ZeroDecadeSpanKeepsTheScale) {
  display_print();
  const double scale = PlotScale;
  AB2MaxDecade = AB2MinDecade;
  RhoMaxDecade = RhoMinDecade;
  display_print();
  EXPECT_DOUBLE_EQ(PlotScale, scale);
  EXPECT_TRUE(std::isfinite(PlotOriginY));
  EXPECT_EQ(Doc().PageCount(), 2);
}

// --- Field points ---------------------------------------------------------------

TEST_F(Report, FieldPointsOnTheWindowBoundsAreDrawnThoseOutsideAreNot) {
  struct Case {
    double a, rho;
    bool drawn;
  };
  const Case cases[] = {
      {10000, 100, true},    // on the spacing bound
      {10001, 100, false},   // just past it
      {10, 1, true},         // on the resistivity bound
      {10, 0.999, false},    // just below it
      {10, 10000, true},
      {10, 10000.5, false},
      {0.1, 100, true},      // on the frame's left edge
      {0.05, 100, false},    // inside the rounded window (0), outside the frame
      {0, 100, false},       // no logarithm
  };
  EmptyFieldData();
  int i = 0;
  for (const Case& c : cases) {
    ++i;
    FieldData[i][kSpacing1] = c.a;
    FieldData[i][kRhoApparent] = c.rho;
  }
  PointCount = static_cast<int16_t>(i);
  display_print();
  const auto squares = Rectangles(Page(1), kPoints, 12);
  std::vector<const Case*> drawn;
  for (const Case& c : cases)
    if (c.drawn) drawn.push_back(&c);
  ASSERT_EQ(squares.size(), drawn.size());
  for (size_t k = 0; k < drawn.size(); ++k) {
    SCOPED_TRACE(drawn[k]->a);
    const double x = PlotOriginX + Unit() * (L(drawn[k]->a) + 1);
    const double y = PlotOriginY - Unit() * L(drawn[k]->rho);
    EXPECT_NEAR(squares[k]->x1, x - 35, 1e-9);
    EXPECT_NEAR(squares[k]->y1, y - 35, 1e-9);
    EXPECT_NEAR(squares[k]->x2, x + 35, 1e-9);
    EXPECT_NEAR(squares[k]->y2, y + 35, 1e-9);
  }
}

// --- Curves ---------------------------------------------------------------------

// The lines of the curves on page 1: everything drawn in a curve colour.
std::vector<RecordingPage::Segment> CurveLines(const PageContent& page) {
  std::vector<RecordingPage::Segment> out;
  for (const PageOp& op : page.ops) {
    if (op.kind != Kind::Line) continue;
    if (op.penColour != kCurve && op.penColour != kModel && op.penColour != kError && op.penColour != kStored) continue;
    out.push_back({op.x1, op.y1, op.x2, op.y2, op.penColour, op.penWidth, false});
  }
  return out;
}

TEST_F(Report, StoredAndCurrentCurvesInTheirColoursDrawnOnce) {
  SuperposeSwitch = 1;
  StoreModel(1, {{80, 5}, {10, 0}});
  // Slot 2 left empty: never drawn.
  StoreModel(3, {{30, 1}, {300, 20}, {5, 0}});
  SuperposedCount = 3;
  SuperposedShown = 3;
  ComputeCurve();

  display_print();
  const auto got = CurveLines(Page(1));

  // The same passes recorded on their own, with the geometry just composed.
  RecordingPage want;
  SetReportPage(&want);
  ModeWord = "FRMPRINT";
  want.PenWidth(18);
  CurrentMisfit = 0;
  CurrentSoundingPass = kFalse;
  DrawAllStoredModels();
  CurrentSoundingPass = kTrue;
  ComputeModelCurve();
  ModeWord.clear();
  SetReportPage(nullptr);

  ASSERT_EQ(got.size(), want.segments.size());
  int stored = 0, curve = 0, model = 0, error = 0;
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(got[i].x1, want.segments[i].x1);
    EXPECT_DOUBLE_EQ(got[i].y1, want.segments[i].y1);
    EXPECT_DOUBLE_EQ(got[i].x2, want.segments[i].x2);
    EXPECT_DOUBLE_EQ(got[i].y2, want.segments[i].y2);
    EXPECT_EQ(got[i].colour, want.segments[i].colour);
    EXPECT_EQ(got[i].width, want.segments[i].width);
    stored += got[i].colour == kStored;
    curve += got[i].colour == kCurve;
    model += got[i].colour == kModel;
    error += got[i].colour == kError;
  }
  EXPECT_GT(stored, 0);
  EXPECT_GT(curve, 0);
  EXPECT_GT(model, 0);
  EXPECT_GT(error, 0);
  // The current model's staircase: three layers give out, down, out, down,
  // out to the edge, from the first point (a dot).
  EXPECT_EQ(model, 6);
  // The first current curve segment starts at the left edge of the frame.
  EXPECT_EQ(CurrentSoundingPass, kTrue);
  EXPECT_EQ(CurrentMisfit, 0.0);
  // The current model is parked.
  EXPECT_EQ(SuperposedModels[4][1][1].value(), 50.0);
}

TEST_F(Report, SuperpositionOffDrawsNoStoredModelButParksTheCurrentOne) {
  SuperposeSwitch = -1;
  StoreModel(1, {{80, 5}, {10, 0}});
  SuperposedCount = 1;
  ComputeCurve();
  display_print();
  int stored = 0, curve = 0;
  for (const auto& s : CurveLines(Page(1))) {
    stored += s.colour == kStored;
    curve += s.colour == kCurve;
  }
  EXPECT_EQ(stored, 0);
  EXPECT_GT(curve, 0);
  EXPECT_EQ(SuperposedModels[2][1][1].value(), 50.0);
  EXPECT_EQ(SuperposedLayerCounts[2], 3);
}

TEST_F(Report, CompositionLeavesTheCurrentSoundingAsItWas) {
  struct Case {
    const char* name;
    bool computed;
    bool superpose;
    bool emptyModel;
  };
  const Case cases[] = {
      {"no curve computed", false, false, false},
      {"no curve computed, stored models", false, true, false},
      {"curve computed, stored models", true, true, false},
      {"curve of an earlier sounding, no model", true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare();
    if (c.computed) ComputeCurve();
    if (c.emptyModel) {
      EmptyLayerModel();
      LayerCount = 0;
    }
    if (c.superpose) {
      SuperposeSwitch = 1;
      StoreModel(1, {{80, 5}, {10, 0}});
      StoreModel(2, {{30, 1}, {300, 20}, {5, 0}});
      SuperposedCount = 2;
      SuperposedShown = 2;
    }
    Cell before[kLayerRows][kLayerCols];
    std::copy(&LayerModel[0][0], &LayerModel[0][0] + kLayerRows * kLayerCols, &before[0][0]);
    const int16_t count = LayerCount;
    const double curve11 = ComputedCurve[1][1];
    const int16_t points = CurvePointCount;

    display_print();

    for (int i = 0; i < kLayerRows; ++i)
      for (int j = 0; j < kLayerCols; ++j) EXPECT_TRUE(LayerModel[i][j].identical(before[i][j])) << i << "," << j;
    EXPECT_EQ(LayerCount, count);
    EXPECT_EQ(ComputedCurve[1][1], curve11);
    EXPECT_EQ(CurvePointCount, points);
    int current = 0;
    for (const auto& s : CurveLines(Page(1))) current += s.colour != kStored;
    if (!c.computed || c.emptyModel) EXPECT_EQ(current, 0);
    EXPECT_EQ(Rectangles(Page(1), 0, 18).size(), 1u);  // the frame all the same
  }
}

// --- Location, model table, comment, footer -----------------------------------------

TEST_F(Report, LocationLine) {
  struct Case {
    const char *x, *y, *z, *azimuth;
    const char* want;  // nullptr: no line
  };
  const Case cases[] = {
      {"10", "20", "", "", "Location   X = 10    Y = 20"},
      {"10", "20", "312", "", "Location   X = 10    Y = 20    Z = 312"},
      {"10", "20", "312", "45", "Location   X = 10    Y = 20    Z = 312    Azim = 45"},
      {"10", "20", "", "45", "Location   X = 10    Y = 20    Z =     Azim = 45"},
      {"", "20", "312", "45", nullptr},
      {"10", "", "312", "45", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.x + QString("/") + c.y + "/" + c.z + "/" + c.azimuth).toStdString());
    SoundingX = c.x;
    SoundingY = c.y;
    SoundingZ = c.z;
    SoundingAzimuth = c.azimuth;
    display_print();
    int found = 0;
    for (const PageOp* op : TextOps(Page(1))) {
      if (!op->text.startsWith("Location")) continue;
      ++found;
      EXPECT_EQ(op->text, c.want);
      EXPECT_DOUBLE_EQ(op->y1, PlotOriginY + 15 * mm);
      EXPECT_DOUBLE_EQ(op->x1, kMargin);
      EXPECT_TRUE(op->bold);
    }
    EXPECT_EQ(found, c.want ? 1 : 0);
  }
}

TEST_F(Report, ModelTableWithAndWithoutAltitude) {
  struct Case {
    const char* z;
    bool altitude;
  };
  const Case cases[] = {{"", false}, {"0", false}, {"abc", false}, {"12.5", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.z);
    SoundingZ = c.z;
    if (c.altitude) UpdateLayerDepths();
    display_print();
    const PageContent& p = Page(1);
    const PageOp* model = FindText(p, "Model ");
    ASSERT_NE(model, nullptr);
    EXPECT_DOUBLE_EQ(model->y1, PlotOriginY + 22.5 * mm);
    EXPECT_TRUE(model->bold);
    const char* captions = c.altitude ? "Resistivity     Thickness      Depth        Altitude"
                                      : "Resistivity     Thickness      Depth";
    const PageOp* columns = FindText(p, captions);
    ASSERT_NE(columns, nullptr);
    EXPECT_DOUBLE_EQ(columns->y1, PlotOriginY + 27 * mm);
    EXPECT_TRUE(columns->bold);

    const double tableTop = PlotOriginY + 33 * mm;
    const auto rows = TableRows(p, tableTop);
    ASSERT_EQ(rows.size(), 4u);  // units, layers 1 and 2, half-space
    EXPECT_DOUBLE_EQ(RowAt(p, tableTop + PageDocument::kCellPaddingY).size(), rows[0].size());
    auto g = [](double v) { return FormatGridNumber(Cell(v)); };
    if (c.altitude) {
      EXPECT_EQ(rows[0], QStringList({U("[ohm·m]"), "[m]", "[m]", "[m]"}));
      EXPECT_EQ(rows[1], QStringList({" 50", g(2), g(12.5)}));  // no depth for layer 1
      EXPECT_EQ(rows[2], QStringList({" 20", g(10), g(2), g(10.5)}));
      EXPECT_EQ(rows[3], QStringList({" 200", g(12), g(0.5)}));  // no thickness for the half-space
    } else {
      EXPECT_EQ(rows[0], QStringList({U("[ohm·m]"), "[m]", "[m]"}));
      EXPECT_EQ(rows[1], QStringList({" 50", g(2)}));
      EXPECT_EQ(rows[2], QStringList({" 20", g(10), g(2)}));
      EXPECT_EQ(rows[3], QStringList({" 200", g(12)}));
    }
    for (const PageOp* op : TextOps(p))
      if (op->clipped) EXPECT_FALSE(op->bold);
  }
}

// A new sounding has no points: its field-data table is the units row alone,
// and the next report labels its axes as the first did, not in bold.
TEST_F(Report, ASoundingWithoutPointsListsNoneAndLeavesTheFontAsItWas) {
  ReportPreview().RowEvent = [](int row) { VSPrint_SwitchBySign(row, 0, 0); };
  EmptyFieldData();
  PointCount = 0;
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    display_print();
    const auto rows = TableRows(Page(Doc().PageCount()), TopY() + 14 * mm);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "[m]");
    const PageOp* label = FindText(Page(1), " 1000");
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->bold);
  }
}

TEST_F(Report, NoModelBlockWithoutASecondPoint) {
  SetPoints({{1, 50}});
  display_print();
  EXPECT_EQ(FindText(Page(1), "Model "), nullptr);
  EXPECT_TRUE(TableRows(Page(1), 0).empty());
  const auto rows = TableRows(Page(2), TopY() + 14 * mm);
  ASSERT_EQ(rows.size(), 2u);  // units and point 1
  EXPECT_EQ(rows[1][1], " 1");
}

TEST_F(Report, NoModelBlockForASoundingWithoutAModel) {
  // Converted readings not interpreted yet: points, no layer at all.
  EmptyLayerModel();
  LayerCount = 0;
  display_print();
  EXPECT_EQ(FindText(Page(1), "Model "), nullptr);
  EXPECT_TRUE(TableRows(Page(1), PlotOriginY + 33 * mm).empty());
  // The field data are printed all the same.
  const auto rows = TableRows(Page(2), TopY() + 14 * mm);
  EXPECT_GT(rows.size(), 2u);
}

TEST_F(Report, ModelOfOneLayerPrintsTheHalfSpaceBelowIt) {
  SetLayers({{50, 0}});
  LayerModel[2][kLayerRho] = 70;
  display_print();
  const auto rows = TableRows(Page(1), PlotOriginY + 33 * mm);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1], QStringList({" 50", FormatGridNumber(Cell(0.0))}));
  EXPECT_EQ(rows[2][0], " 70");
}

TEST_F(Report, CommentStandsAboveTheBottomOrOnAPageOfItsOwn) {
  SoundingComment = "Near the well";
  display_print();
  const double commentY = Doc().PageHeight() - kMargin - 10 * mm;
  const PageOp* comment = FindText(Page(1), "Near the well");
  ASSERT_NE(comment, nullptr);
  EXPECT_DOUBLE_EQ(comment->y1, commentY);
  EXPECT_DOUBLE_EQ(comment->x1, kMargin);

  // A model whose table ends between the comment's line and the bottom
  // margin: the comment goes on a page of its own, before the field data.
  ReportPreview().FontSize = 12;
  const double rowHeight = ReportPreview().TableRowHeight();
  const double tableTop = PlotOriginY + 33 * mm;
  const double bottom = Doc().PageHeight() - kMargin;
  int layers = 0;
  for (int n = 1; n <= 19; ++n) {
    const double end = tableTop + (n + 2) * rowHeight;  // units, n layers, half-space
    if (end > commentY && end <= bottom) layers = n;
  }
  ASSERT_GT(layers, 0);
  EmptyLayerModel();
  for (int i = 1; i <= layers; ++i) {
    LayerModel[i][kLayerRho] = 10.0 * i;
    LayerModel[i][kLayerThickness] = 1.0;
  }
  LayerModel[layers + 1][kLayerRho] = 500.0;
  LayerCount = static_cast<int16_t>(layers + 1);
  display_print();
  ASSERT_EQ(Doc().PageCount(), 3);
  EXPECT_EQ(TableRows(Page(1), tableTop).size(), static_cast<size_t>(layers + 2));
  EXPECT_EQ(FindText(Page(1), "Near the well"), nullptr);
  EXPECT_NE(FindText(Page(2), "Near the well"), nullptr);
}

// A comment of `length` characters whose words ("k1ee", "k2eeeeeee", ...) no
// other text of the report begins with; a word of more than the line's width
// when `oneWord`.
QString CommentOf(int length, bool oneWord = false) {
  if (oneWord) return QStringLiteral("k0") + QString(length - 2, QLatin1Char('w'));
  QString s;
  for (int i = 1; s.size() < length; ++i) s += QStringLiteral("k%1%2 ").arg(i).arg(QString((i * 7) % 9, 'e'));
  s.truncate(length);
  if (s.endsWith(' ')) s[s.size() - 1] = 'x';
  return s;
}

bool IsCommentLine(const PageOp& op) {
  if (op.kind != Kind::Text || op.text.size() < 2) return false;
  return (op.text[0] == 'k' && op.text[1].isDigit()) || op.text.count('w') == op.text.size();
}

// The texts of an enhanced metafile, with their reference points, in twips
// as on the page.
struct EmfText {
  int x = 0, y = 0;
  QString text;
};
std::vector<EmfText> EmfTexts(const QByteArray& emf) {
  constexpr uint32_t kExtTextOutW = 84;
  auto u32 = [&emf](qsizetype at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(emf[at + i]);
    return v;
  };
  std::vector<EmfText> texts;
  for (qsizetype at = 0; at + 8 <= emf.size();) {
    const uint32_t type = u32(at), size = u32(at + 4);
    if (size < 8) break;
    if (type == kExtTextOutW && at + 52 <= emf.size()) {
      EmfText t;
      t.x = static_cast<int32_t>(u32(at + 36));
      t.y = static_cast<int32_t>(u32(at + 40));
      const uint32_t chars = u32(at + 44), offset = u32(at + 48);
      for (uint32_t i = 0; i < chars && at + offset + 2 * i + 1 < emf.size(); ++i)
        t.text += QChar(static_cast<char16_t>(static_cast<uint8_t>(emf[at + offset + 2 * i]) |
                                              static_cast<uint8_t>(emf[at + offset + 2 * i + 1]) << 8));
      texts.push_back(t);
    }
    at += size;
  }
  return texts;
}

// The y of every text of an enhanced metafile (the top of the text: the
// page draws texts from their top-left corner), in twips as on the page.
std::vector<int> EmfTextTops(const QByteArray& emf) {
  std::vector<int> tops;
  for (const EmfText& t : EmfTexts(emf)) tops.push_back(t.y);
  return tops;
}

// Every word of a comment of any length is on the paper: wrapped to the
// width between the margins, above the bottom margin and the footer, clear
// of the plot and of every other text; it stays on its line 10 mm above the
// bottom margin when it fits there, moves up when it does not, and is
// carried to a page of its own before the field-data page when the drawing
// above leaves it no room. The page's metafile copy places no text below
// the margin but the footer's.
TEST_F(Report, AnyCommentIsPrintedWholeOnThePaperClearOfTheFooterAndThePlot) {
  struct Case {
    int length;
    bool oneWord;
  };
  const Case cases[] = {{100, false}, {330, false}, {927, false}, {2000, false}, {300, true}};
  for (const bool landscape : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.length << (c.oneWord ? " in one word" : "")
                                      << (landscape ? ", landscape" : ", portrait"));
      Prepare();
      if (landscape) ReportPreview().setPaperSize(kA4HeightTwipsPage, kA4WidthTwipsPage);
      SoundingX = "10";
      SoundingY = "20";
      SoundingComment = CommentOf(c.length, c.oneWord);
      display_print();

      QString printed;
      int commentPage = 0;
      for (int n = 1; n <= Doc().PageCount(); ++n) {
        const PageContent& page = Page(n);
        const double bottom = page.height - kMargin;
        const PageOp* footer = FindText(page, "Verdanta / Tellumo 6.4");
        ASSERT_NE(footer, nullptr) << n;
        for (const PageOp& op : page.ops) {
          if (op.kind != Kind::Text || &op == footer) continue;
          EXPECT_LE(op.y2, bottom + 1e-6) << n << " " << op.text.toStdString();
          EXPECT_FALSE(TextsOverlap(CornersOfText(op), CornersOfText(*footer))) << op.text.toStdString();
          if (!IsCommentLine(op)) continue;
          if (commentPage == 0) commentPage = n;
          EXPECT_EQ(n, commentPage) << "the comment is one block";
          printed += op.text;
          EXPECT_DOUBLE_EQ(op.x1, PlotOriginX);
          EXPECT_LE(op.x2, page.width - kMargin) << op.text.toStdString();
          for (const PageOp& other : page.ops) {
            if (&other == &op || other.kind != Kind::Text || IsCommentLine(other)) continue;
            EXPECT_FALSE(TextsOverlap(CornersOfText(op), CornersOfText(other)))
                << op.text.toStdString() << " / " << other.text.toStdString();
          }
          // Below the plot and the model table, whatever the page holds.
          if (n == 1 && !landscape) EXPECT_GE(op.y1, PlotOriginY);
        }
      }
      EXPECT_EQ(printed.remove(' '), QString(SoundingComment).remove(' '));
      // The field-data page stays the last.
      EXPECT_NE(FindText(Page(Doc().PageCount()), "Field data and calculated values"), nullptr);
      EXPECT_LT(commentPage, Doc().PageCount());
      if (c.length == 100 && !c.oneWord) {
        // Where the comment has always stood.
        const PageOp* line = nullptr;
        for (const PageOp& op : Page(commentPage).ops)
          if (IsCommentLine(op)) line = line ? line : &op;
        ASSERT_NE(line, nullptr);
        EXPECT_DOUBLE_EQ(line->y1, Page(commentPage).height - kMargin - 10 * mm);
      }
      if (c.length == 2000 && !landscape) EXPECT_EQ(commentPage, 2);
      if (const QByteArray emf = PageEmf(Page(commentPage)); !emf.isEmpty()) {
        int belowMargin = 0;
        for (int top : EmfTextTops(emf))
          belowMargin += top > Page(commentPage).height - kMargin;
        EXPECT_EQ(belowMargin, 1) << "the footer only";
      }
    }
  }
}

// Location texts of any length, typed or from a file, are printed whole on
// the paper: the location line wrapped to the width between the margins (a
// text longer than the width cut where it ends), below the plot, above the
// bottom margin and the footer, carried to the next pages as long as it
// needs, and the model table under its last line, its caption with it. No
// two texts of a page overprint; the field-data page stays the last.
TEST_F(Report, AnyLocationIsPrintedWholeOnThePaperClearOfThePlotTheTableAndTheFooter) {
  // Words no other text of the report holds.
  auto words = [](int length) {
    QString s;
    for (int i = 1; s.size() < length; ++i) s += QStringLiteral("q%1 ").arg(i);
    return s.left(length).trimmed();
  };
  struct Case {
    const char* name;
    QString x, y, z, azimuth;
  };
  const Case cases[] = {
      {"1,500 digits of X", QString(1500, QLatin1Char('5')), "4478120", "312", ""},
      {"an azimuth of 800 digits", "512340", "4478120", "312", "N" + QString(800, QLatin1Char('4'))},
      {"four texts of 1,000 characters in words", words(1000), words(1000), words(1000), words(1000)},
      {"12,000 digits of Y", "512340", QString(12000, QLatin1Char('6')), "", ""},
  };
  for (const bool landscape : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << (landscape ? ", landscape" : ", portrait"));
      Prepare();
      if (landscape) ReportPreview().setPaperSize(kA4HeightTwipsPage, kA4WidthTwipsPage);
      SoundingX = c.x;
      SoundingY = c.y;
      SoundingZ = c.z;
      SoundingAzimuth = c.azimuth;
      SoundingComment = "Near the well";
      display_print();
      QString location = "Location   X = " + c.x + "    Y = " + c.y;
      if (!c.azimuth.isEmpty())
        location += "    Z = " + c.z + "    Azim = " + c.azimuth;
      else if (!c.z.isEmpty())
        location += "    Z = " + c.z;

      // The location's lines, in order: bold, at the plot's left edge, from
      // the first on, until the model's caption; each on the paper and clear
      // of every other text of its page, the footer's included.
      QString printed;
      int lastPage = 0;
      double lastBottom = 0;
      bool inLocation = false, modelSeen = false;
      for (int n = 1; n <= Doc().PageCount(); ++n) {
        const PageContent& page = Page(n);
        const PageOp* footer = FindText(page, "Verdanta / Tellumo 6.4");
        ASSERT_NE(footer, nullptr) << n;
        const std::vector<const PageOp*> texts = TextOps(page);
        for (const PageOp* op : texts) {
          if (op == footer) continue;
          EXPECT_LE(op->x2, page.width - kMargin + 1e-6) << n << " " << op->text.left(40).toStdString();
          EXPECT_LE(op->y2, page.height - kMargin + 1e-6) << n << " " << op->text.left(40).toStdString();
          if (op->text.startsWith("Location")) inLocation = true;
          if (op->text == "Model ") {
            inLocation = false;
            modelSeen = true;
            EXPECT_TRUE(n > lastPage || op->y1 >= lastBottom) << "the model's caption under the location";
          }
          if (!inLocation || op->text == ReportTitle || op->text == GraphTitle) continue;
          EXPECT_TRUE(op->bold);
          EXPECT_DOUBLE_EQ(op->x1, PlotOriginX);
          if (n == 1 && !landscape) EXPECT_GE(op->y1, PlotOriginY) << "below the plot";
          for (const PageOp* other : texts)
            if (other != op)
              EXPECT_FALSE(TextsOverlap(CornersOfText(*op), CornersOfText(*other)))
                  << n << ": " << op->text.left(40).toStdString() << " / " << other->text.left(40).toStdString();
          printed += op->text;
          lastPage = n;
          lastBottom = op->y2;
        }
      }
      EXPECT_EQ(printed.remove(' '), QString(location).remove(' '));
      EXPECT_TRUE(modelSeen);
      EXPECT_LT(lastPage, Doc().PageCount());
      EXPECT_NE(FindText(Page(Doc().PageCount()), "Field data and calculated values"), nullptr);
      // The metafile copy of each page places no text below the margin but
      // the footer.
      for (int n = 1; n <= Doc().PageCount(); ++n)
        if (const QByteArray emf = PageEmf(Page(n)); !emf.isEmpty()) {
          int belowMargin = 0;
          for (int top : EmfTextTops(emf)) belowMargin += top > Page(n).height - kMargin;
          EXPECT_EQ(belowMargin, 1) << "page " << n << ": the footer only";
        }
    }
  }
}

// What a text inks on the page: its glyphs' tight box, where the renderer
// draws it (upright, as the report draws all of its own). Two texts whose
// boxes of a whole line height meet by a sliver (a caption 4.5 mm above the
// next line of 12 points) do not overprint; two whose glyphs meet do.
QRectF InkOf(const PageOp& op) {
  const QFontMetricsF metrics(PageQFont(op));
  qsizetype lead = 0;
  while (lead < op.text.size() && op.text[lead] == ' ') ++lead;
  const double blanks = metrics.horizontalAdvance(op.text.left(lead));
  return metrics.tightBoundingRect(op.text.mid(lead).trimmed()).translated(op.x1 + blanks, op.y1 + metrics.ascent());
}

// Every text of the report's pages stays on the paper, inside the right and
// bottom margins, clear of the plot, of the footer and of every other text,
// however long the file's name and the graph title: the two heading lines,
// which have one line each between the top margin and the plot, are cut
// with a "…" where their room ends (the file's name in its middle, so that
// the caption and the name's end stay; the graph title at its end, short of
// the resistivity labels and the shift note beside it), on every page that
// repeats them, and in the page's metafile copy as on the page. A title that
// fits is printed whole.
TEST_F(Report, EveryTextStaysOnThePaperClearOfThePlotAndTheOtherTexts) {
  const QString sentence =
      "The resistivity sounding taken near the old well at the northern end of the valley, after the spring "
      "rains, with the long lines laid along the road to the quarry and back";
  const QString longName = QString("survey_of_the_northern_valley_").repeated(5) + "S12.TM3";
  enum Language { English, French, Spanish, German };
  struct Case {
    const char* name;
    QString file, graph;
    Language language;
    bool shifted;
  };
  const Case cases[] = {
      {"a graph title of one word of 150 characters", "S1.TM3", QString(150, 'W'), English, false},
      {"a graph title in a long sentence", "S1.TM3", sentence, English, false},
      {"a file name of 150 characters", longName, "Valley", English, false},
      {"a long file name with blanks, a long graph title and the shift note", "survey of the valley " + longName,
       sentence, English, true},
      {"French, long texts, shift note", longName, sentence, French, true},
      {"Spanish, long texts", longName, QString(150, 'W'), Spanish, false},
      {"German, long texts, shift note", longName, sentence, German, true},
      {"ordinary texts and the shift note, English", "S1.TM3", "Valley", English, true},
      {"ordinary texts and the shift note, French", "S1.TM3", "Valley", French, true},
      {"ordinary texts and the shift note, Spanish", "S1.TM3", "Valley", Spanish, true},
      {"ordinary texts and the shift note, German", "S1.TM3", "Valley", German, true},
  };
  for (const bool landscape : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << (landscape ? ", landscape" : ", portrait"));
      Prepare();
      if (landscape) ReportPreview().setPaperSize(kA4HeightTwipsPage, kA4WidthTwipsPage);
      IsEnglish = c.language == English ? kTrue : kFalse;
      IsFrench = c.language == French ? kTrue : kFalse;
      IsSpanish = c.language == Spanish ? kTrue : kFalse;
      IsGerman = c.language == German ? kTrue : kFalse;
      FileTitle = c.file;
      GraphTitle = c.graph;
      ShiftedFlag = c.shifted ? 1 : 0;
      SoundingX = "512340";
      SoundingY = "4478120";
      SoundingZ = "312";
      SoundingComment = "Near the well";
      ComputeCurve();
      display_print();
      const double frameRight = RightX();
      const double frameBottom = PlotOriginY;
      const QString caption = ReportTitle.left(ReportTitle.size() - FileTitle.size());
      ASSERT_TRUE(ReportTitle.endsWith(FileTitle));

      for (int n = 1; n <= Doc().PageCount(); ++n) {
        SCOPED_TRACE(testing::Message() << "page " << n);
        const PageContent& page = Page(n);
        const PageOp* footer = FindText(page, "Verdanta / Tellumo 6.4");
        ASSERT_NE(footer, nullptr);
        const std::vector<const PageOp*> texts = TextOps(page);
        for (const PageOp* op : texts) {
          const std::string t = op->text.left(40).toStdString();
          EXPECT_GE(op->x1, 0) << t;
          EXPECT_LE(op->x2, page.width - kMargin + 1e-6) << t;
          if (op != footer) EXPECT_LE(op->y2, page.height - kMargin + 1e-6) << t;
          ASSERT_EQ(op->textAngle, 0);
          const QRectF ink = InkOf(*op);
          for (const PageOp* other : texts)
            if (other < op)
              EXPECT_FALSE(ink.intersects(InkOf(*other))) << t << " / " << other->text.left(40).toStdString();
          // What shows of a cell's text lies inside its cell (a glyph's
          // own overhang of a twip aside, as a "V" ending a word has).
          if (op->clipped)
            EXPECT_TRUE(QRectF(QPointF(op->clipX1, op->clipY1), QPointF(op->clipX2, op->clipY2))
                            .adjusted(-2, -2, 2, 2)
                            .contains(ink))
                << t;
          if (n == 1)
            EXPECT_FALSE(ink.intersects(QRectF(QPointF(PlotOriginX, TopY()), QPointF(frameRight, frameBottom)))) << t;
        }

        // The heading lines, whole or cut, on every page that has them.
        const PageOp* title = nullptr;
        const PageOp* graph = nullptr;
        for (const PageOp* op : texts) {
          if (std::abs(op->y1 - (kMargin + 3 * mm)) < 1e-6 && op->x1 == PlotOriginX) title = op;
          if (std::abs(op->y1 - (TopY() - 8 * mm)) < 1e-6 && op->x1 == PlotOriginX && !op->clipped) graph = op;
        }
        if (!title) continue;  // a page the field-data table goes on to
        const QString ellipsis(QChar(0x2026));
        if (title->text != ReportTitle) {
          ASSERT_TRUE(title->text.startsWith(caption)) << title->text.toStdString();
          const QString name = title->text.mid(caption.size());
          const qsizetype dots = name.indexOf(ellipsis);
          ASSERT_GT(dots, 0) << title->text.toStdString();
          EXPECT_TRUE(FileTitle.startsWith(name.left(dots)));
          EXPECT_TRUE(FileTitle.endsWith(name.mid(dots + 1)));
          EXPECT_TRUE(FileTitle.endsWith("S12.TM3")) << "the name's end stays";
          EXPECT_GT(title->x2, page.width - kMargin - 10 * mm) << "cut where the room ends";
        } else {
          EXPECT_TRUE(c.file == "S1.TM3");
        }
        ASSERT_NE(graph, nullptr);
        if (graph->text != GraphTitle) {
          ASSERT_TRUE(graph->text.endsWith(ellipsis)) << graph->text.toStdString();
          EXPECT_TRUE(GraphTitle.startsWith(graph->text.chopped(1)));
          EXPECT_GT(graph->text.size(), 20);
        } else {
          EXPECT_EQ(GraphTitle, "Valley");
        }
        // The metafile copy writes the heading lines as the page does.
        if (const QByteArray emf = PageEmf(page); !emf.isEmpty()) {
          int found = 0;
          for (const EmfText& t : EmfTexts(emf)) found += t.text == title->text || t.text == graph->text;
          EXPECT_EQ(found, 2);
        }
      }
    }
  }
}

// A number wider than its table cell is printed whole, in a smaller size
// that fits the cell, never cut at the cell's edge (where a right-aligned
// number lost its first digits and showed another value): a layer of 2.2E+09
// ohm.m under one 30,000,000 m thick with two decimals, and a deep
// sounding's K and MN/2. Numbers that fit keep the table's size.
TEST_F(Report, ANumberWiderThanItsCellIsPrintedWholeInASmallerSize) {
  ThicknessDecimals = 2;
  SoundingZ = "312";
  SetLayers({{50, 30000000}, {2.2e9, 5}, {200, 0}});
  FieldData[6][kSpacing1] = 3000.0f;
  FieldData[6][kSpacing2] = 100.5f;
  FieldData[6][kDeltaV] = 0.123f;
  FieldData[6][kCurrent] = 1000.0f;
  FieldData[6][kKFactor] = 14137165.0f;
  FieldData[6][kRhoApparent] = 1739.0f;
  display_print();

  struct Expected {
    int page;
    QString text;
    bool smaller;
  };
  const Expected cells[] = {
      {1, " 30000000.00", true},  {1, " 2200000000", true},   {1, "-29999688.00", true},
      {1, "-29999693.00", true},  {1, " 50", false},          {1, " 5.00", false},
      {2, PointValueText(6, kSpacing2), true}, {2, PointValueText(6, kKFactor), true},
      {2, PointValueText(6, kSpacing1), false}, {2, PointValueText(6, kRhoApparent), false},
  };
  for (const Expected& e : cells) {
    SCOPED_TRACE(e.text.toStdString());
    const PageOp* op = FindText(Page(e.page), e.text);
    ASSERT_NE(op, nullptr) << "printed whole";
    ASSERT_TRUE(op->clipped);
    EXPECT_TRUE(QRectF(QPointF(op->clipX1, op->clipY1), QPointF(op->clipX2, op->clipY2))
                    .adjusted(-2, -2, 2, 2)
                    .contains(InkOf(*op)));
    if (e.smaller) {
      EXPECT_LT(op->fontSize, 12);
      EXPECT_GE(op->fontSize, 6);
    } else {
      EXPECT_EQ(op->fontSize, 12);
    }
  }
}

TEST_F(Report, LongTablesContinueOnTheNextPageWithTheirHeader) {
  // 20 layers and 51 points at 12 pt do not fit one A4 page each. Both
  // tables, continued, repeat their column names above their units: the
  // model table's captions (with the altitude column when Z is a number,
  // read with a decimal comma as typed) and the field-data names.
  struct Case {
    const char* z;
    const char* names;
    QStringList units;
  };
  const QString ohm = U("[ohm·m]");
  const Case cases[] = {
      {"", "Resistivity     Thickness      Depth", {ohm, "[m]", "[m]"}},
      {"125,5", "Resistivity     Thickness      Depth        Altitude", {ohm, "[m]", "[m]", "[m]"}},
      {"12 m", "Resistivity     Thickness      Depth", {ohm, "[m]", "[m]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.z);
    Prepare();
    ReportPreview().RowEvent = [](int row) { VSPrint_SwitchBySign(row, 0, 0); };
    SoundingZ = c.z;
    EmptyLayerModel();
    for (int i = 1; i <= 20; ++i) {
      LayerModel[i][kLayerRho] = 10.0 * i;
      LayerModel[i][kLayerThickness] = i < 20 ? 1.0 : 0.0;
    }
    LayerCount = 20;
    EmptyFieldData();
    for (int i = 1; i <= 51; ++i) {
      FieldData[i][kSpacing1] = 1.0 * i;
      FieldData[i][kRhoApparent] = 100.0 + i;
      FieldData[i][kSpacing2] = 0.5;
      FieldData[i][kDeltaV] = 10.0;
      FieldData[i][kKFactor] = 3.0;
      FieldData[i][kCurrent] = 100.0;
    }
    PointCount = 51;
    display_print();
    ASSERT_EQ(Doc().PageCount(), 4);
    int layerRows = 0, pointRows = 0, unitRows = 0;
    for (int p = 1; p <= 4; ++p) {
      for (const auto& row : TableRows(Page(p), 0)) {
        if (row.isEmpty()) continue;
        if (row[0] == ohm) ++unitRows;
        if (p <= 2 && row[0] != ohm && row[0] != c.names) ++layerRows;
        if (p >= 3 && row.size() == 6 && row[0] != "[m]" && row[0] != "MN/2") ++pointRows;
      }
    }
    EXPECT_EQ(layerRows, 20);
    EXPECT_EQ(pointRows, 51);
    EXPECT_EQ(unitRows, 2);  // the model table's header on both its pages

    // The model table's second page starts with the column names, bold as
    // on the first page and where the table stands, then the units.
    const auto layers = TableRows(Page(2), 0);
    ASSERT_GE(layers.size(), 3u);
    EXPECT_EQ(layers[0], QStringList({c.names}));
    EXPECT_EQ(layers[1], c.units);
    const PageOp* names = FindText(Page(2), c.names);
    const PageOp* firstNames = FindText(Page(1), c.names);
    ASSERT_TRUE(names && firstNames);
    EXPECT_TRUE(names->bold);
    EXPECT_EQ(names->fontSize, firstNames->fontSize);
    EXPECT_NEAR(names->x1, firstNames->x1, PageDocument::kCellPaddingX + 1e-6);
    EXPECT_DOUBLE_EQ(names->y1, kMargin + PageDocument::kCellPaddingY);
    // The whole text, not cut at a column.
    EXPECT_LE(names->x2, names->clipX2);

    // The field-data table's next page starts with the column names, in
    // their own columns, then the units.
    const auto continued = TableRows(Page(4), 0);
    ASSERT_GE(continued.size(), 3u);
    EXPECT_EQ(continued[0], QStringList({"MN/2", "AB/2", "DeltaV", "I", "K", "Resistivity"}));
    EXPECT_EQ(continued[1], QStringList({"[m]", "[m]", "[mV]", "[mA]", "[-]", ohm}));
    const PageOp* pointNames = FindText(Page(4), "MN/2");
    const PageOp* firstPointNames = FindText(Page(3), "MN/2");
    ASSERT_TRUE(pointNames && firstPointNames);
    EXPECT_DOUBLE_EQ(pointNames->x1, firstPointNames->x1);
    EXPECT_EQ(pointNames->bold, firstPointNames->bold);
  }
}

// The first report of a run, on the preview as it starts (cell lines on),
// for a sounding of one point: no model table sets the border off before the
// column names, which are written without cell lines all the same.
TEST_F(Report, TheColumnNamesOfAOnePointReportHaveNoCellLines) {
  ResetPreviews();
  ASSERT_NE(Doc().TableBorder, 0);
  EmptyFieldData();
  FieldData[1][kSpacing1] = 1.0;
  FieldData[1][kRhoApparent] = 50.0;
  PointCount = 1;
  display_print();
  const PageContent& data = Page(Doc().PageCount());
  ASSERT_NE(FindText(data, "MN/2"), nullptr);
  EXPECT_TRUE(Lines(data, 0, 10).empty());
}

TEST_F(Report, DataTableUnitsAndLength) {
  struct Case {
    const char* instrument;
    const char* volts;
    const char* amps;
  };
  const Case cases[] = {{"PASI", "[µV]", "[µA]"}, {"pasi", "[mV]", "[mA]"}, {"Syscal", "[mV]", "[mA]"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.instrument);
    InstrumentName = c.instrument;
    display_print();
    const PageContent& p = Page(2);
    const PageOp* caption = FindText(p, "Field data and calculated values");
    ASSERT_NE(caption, nullptr);
    EXPECT_DOUBLE_EQ(caption->y1, TopY() + 2 * mm);
    const auto rows = TableRows(p, TopY() + 14 * mm);
    ASSERT_EQ(rows.size(), 7u);  // units and the six points
    EXPECT_EQ(rows[0], QStringList({"[m]", "[m]", U(c.volts), U(c.amps), "[-]", U("[ohm·m]")}));
    EXPECT_EQ(rows[3][1], " 10");
  }
}

// Every stored point is listed, 1 to PointCount, whatever its resistivity;
// a value the point does not hold (no readings typed, a K never computed, a
// conversion not yet computed) is an empty cell, never a 0.
TEST_F(Report, FieldDataTableListsEveryPointAndLeavesEmptyWhatIsNotHeld) {
  for (const test::PointListingCase& c : test::PointListingCases()) {
    SCOPED_TRACE(c.name);
    Prepare();
    c.fill();
    Option1 = kTrue;
    Option2 = Option3 = kFalse;
    ASSERT_EQ(PointCount, static_cast<int16_t>(c.points.size()));
    display_print();
    const PageContent& p = Page(Doc().PageCount());
    ReportPreview().FontSize = 12;
    const double rowHeight = ReportPreview().TableRowHeight();
    const double unitsTop = TopY() + 14 * mm;
    EXPECT_EQ(CellsAt(p, unitsTop + PageDocument::kCellPaddingY, PlotOriginX, {630, 1220, 1220, 1220, 1220, 1220}),
              InstrumentName == "PASI" ? QStringList({"[m]", "[m]", U("[µV]"), U("[µA]"), "[-]", U("[ohm·m]")})
                                       : QStringList({"[m]", "[m]", "[mV]", "[mA]", "[-]", U("[ohm·m]")}));
    for (size_t i = 0; i < c.points.size(); ++i) {
      SCOPED_TRACE(i + 1);
      const QStringList& v = c.points[i];  // AB/2, rho, MN/2, deltaV, K, I
      const double top = unitsTop + rowHeight * static_cast<double>(i + 1) + PageDocument::kCellPaddingY;
      EXPECT_EQ(CellsAt(p, top, PlotOriginX, {630, 1220, 1220, 1220, 1220, 1220}),
                QStringList({v[2], v[0], v[3], v[5], v[4], v[1]}));
    }
    // Nothing below the last point.
    EXPECT_EQ(TableRows(p, unitsTop).size(), c.points.size() + 1);
  }
}

// The Wenner table too lists every point, with its five columns.
TEST_F(Report, WennerFieldDataTableListsEveryPoint) {
  test::TypePoints({{1, 50, -1, 12.5, 3.14, 100}, {2, 0, -1, 12.5, 3.14, 100}, {3, 40, -1, -1, -1, -1}});
  Option1 = kFalse;
  Option3 = kTrue;
  display_print();
  const PageContent& p = Page(Doc().PageCount());
  const auto rows = TableRows(p, TopY() + 14 * mm);
  ASSERT_EQ(rows.size(), 4u);
  const double rowHeight = ReportPreview().TableRowHeight();
  const double top = TopY() + 14 * mm + PageDocument::kCellPaddingY;
  const std::initializer_list<double> widths = {630, 1220, 1220, 1220, 1220};
  EXPECT_EQ(CellsAt(p, top + rowHeight, PlotOriginX, widths), QStringList({" 1", " 12.5", " 100", " 3.14", " 50"}));
  EXPECT_EQ(CellsAt(p, top + 2 * rowHeight, PlotOriginX, widths), QStringList({" 2", " 12.5", " 100", " 3.14", ""}));
  EXPECT_EQ(CellsAt(p, top + 3 * rowHeight, PlotOriginX, widths), QStringList({" 3", "", "", "", " 40"}));
}

// Below the field data, one note line for each correction the printed
// values carry, in the report's language, so that each value can be checked
// from the page: the half array (K doubled), the marine-floor correction
// with its water resistivity (as the computation read it), and, in the
// headings as before, the shifting. Values read from a file carry the half
// array the reader found and no marine correction, which no file records.
TEST_F(Report, TheFieldDataPageNamesTheCorrectionsItsValuesCarry) {
  const char* const kHalf = "Half array: K is twice the full array's";
  const char* const kMarine500 =
      "Marine floor correction, water resistivity 500 ohm·m: Resistivity = R · 500 / (500 - R), R = K · DeltaV / I";
  struct Case {
    const char* name;
    bool computed;        // through the data grid, or the points as a file gives them
    int16_t half, shifted;
    const char* water;    // the marine box ticked with this text; nullptr: unticked
    int16_t* language;
    std::vector<const char*> notes;
    const char *k1, *rho1;  // K and resistivity printed on row 1
  };
  const Case cases[] = {
      {"no correction", true, 1, 0, nullptr, &IsEnglish, {}, " 6.28", " 7.72"},
      {"half array", true, 2, 0, nullptr, &IsEnglish, {kHalf}, " 12.57", " 15.5"},
      {"marine", true, 1, 0, "500", &IsEnglish, {kMarine500}, " 6.28", " 7.85"},
      {"shifted: named in the headings only", true, 1, 1, nullptr, &IsEnglish, {}, " 6.28", " 7.72"},
      {"all three, in French", true, 2, 1, "500", &IsFrench,
       {"Demi-dispositif : K est le double de celui du dispositif complet",
        "Correction de fond marin, résistivité de l'eau 500 ohm·m : Résistivité = R · 500 / (500 - R), R = K · "
        "DeltaV / I"},
       " 12.57", " 16"},
      {"a decimal comma, in German", true, 1, 0, "500,5", &IsGerman,
       {"Meeresbodenkorrektur, spezifischer Widerstand des Wassers 500.5 ohm·m: Resistivität = R · 500.5 / (500.5 - "
        "R), R = K · DeltaV / I"},
       " 6.28", " 7.85"},
      {"Spanish half array", true, 2, 0, nullptr, &IsSpanish,
       {"Semi-dispositivo: K es el doble que en el dispositivo completo"}, " 12.57", " 15.5"},
      {"read from a file: the half array the reader found, no marine", false, 2, 0, "500", &IsEnglish, {kHalf},
       " 3.14", " 50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare();
    IsEnglish = kFalse;
    *c.language = kTrue;
    HalfArrayFactor = c.half;
    ShiftedFlag = c.shifted;
    Marine_floor.Value = c.water ? 1 : 0;
    Reau.Text = c.water ? QString::fromLatin1(c.water) : QString();
    if (c.computed) {
      FileTitle = "S1.TM3";
      LayOutDataGrid();
      // A junction at AB/2 3 (MN/2 0.5, then 1).
      const char* rows[][4] = {{"0.5", "1.5", "12.3", "10"}, {"0.5", "3", "3", "10"}, {"1", "3", "6", "10"},
                               {"1", "10", "0.5", "10"}};
      for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k) BuildGrid().setTextMatrix(r + 1, k + 1, QString::fromLatin1(rows[r][k]));
      ComputeFieldData();
      ASSERT_EQ(PointCount, 4);
    }
    display_print();
    const PageContent& page = Page(Doc().PageCount());
    EXPECT_EQ(FindText(page, "Shift on new MN ") != nullptr || FindText(page, U("Débrayages lissés ")) != nullptr,
              c.shifted == 1);
    const auto rows = TableRows(page, TopY() + 14 * mm);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[1][4], c.k1);
    EXPECT_EQ(rows[1][5], c.rho1);
    // The notes: italic text below the table's top, at the left margin (a
    // note too long for the line wraps at a blank).
    QStringList notes;
    for (const PageOp* op : TextOps(page))
      if (op->italic && op->y1 > TopY() + 14 * mm) {
        EXPECT_DOUBLE_EQ(op->x1, PlotOriginX);
        notes << op->text;
      }
    QStringList want;
    for (const char* n : c.notes) want << U(n);
    EXPECT_EQ(notes.join(' '), want.join(' '));
  }
}

// Wherever the field-data table ends, every line of its notes (the German
// marine correction's wraps onto a second line) stands above the bottom
// margin, clear of the footer, and the notes are printed whole, carried to a
// next page line by line as the table's rows are.
TEST_F(Report, TheCorrectionNotesStayAboveTheBottomMarginWhereverTheTableEnds) {
  const QString want =
      U("Halbe Anordnung: K ist doppelt so groß wie bei der vollen Anordnung Meeresbodenkorrektur, spezifischer "
        "Widerstand des Wassers 500.5 ohm·m: Resistivität = R · 500.5 / (500.5 - R), R = K · DeltaV / I");
  for (int points = 30; points <= 50; ++points) {
    SCOPED_TRACE(points);
    Prepare();
    IsEnglish = kFalse;
    IsGerman = kTrue;
    HalfArrayFactor = 2;
    Marine_floor.Value = 1;
    Reau.Text = "500,5";
    FileTitle = "S1.TM3";
    LayOutDataGrid();
    for (int r = 1; r <= points; ++r) {
      // Readings that keep every resistivity well below the water's.
      const double a = 1.0 + r;
      const QString row[4] = {"0.5", QString::number(a), QString::number(30 / (a * a), 'g', 6), "10"};
      for (int k = 0; k < 4; ++k) BuildGrid().setTextMatrix(r, k + 1, row[k]);
    }
    ComputeFieldData();
    ASSERT_EQ(PointCount, points);
    display_print();
    QStringList notes;
    for (int n = 2; n <= Doc().PageCount(); ++n) {
      const PageContent& page = Page(n);
      const PageOp* footer = FindText(page, "Verdanta / Tellumo 6.4");
      ASSERT_NE(footer, nullptr);
      for (const PageOp* op : TextOps(page)) {
        if (!op->italic || op->clipped) continue;
        notes << op->text.trimmed();
        EXPECT_LE(op->y2, page.height - kMargin + 1e-6) << n << " " << op->text.toStdString();
        EXPECT_LE(op->x2, page.width - kMargin + 1e-6) << n << " " << op->text.toStdString();
        EXPECT_FALSE(TextsOverlap(CornersOfText(*op), CornersOfText(*footer))) << op->text.toStdString();
      }
    }
    EXPECT_EQ(notes.join(' '), want);
  }
}

TEST_F(Report, ResistivityWordByLanguage) {
  struct Case {
    int16_t* flag;
    const char* word;
    const char* caption8;
  };
  const Case cases[] = {{&IsFrench, "Résistivité", "Mesures de terrain et valeurs calculées"},
                        {&IsSpanish, "Resistividad", "Datos de campo y valores calculados"},
                        {&IsGerman, "Resistivität", "Felddaten und ausgerechnete Werte"},
                        {&IsEnglish, "Resistivity", "Field data and calculated values"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    IsFrench = IsSpanish = IsGerman = IsEnglish = kFalse;
    *c.flag = kTrue;
    display_print();
    EXPECT_NE(FindText(Page(2), U(c.caption8)), nullptr);
    const auto names = RowAt(Page(2), TopY() + 9 * mm + PageDocument::kCellPaddingY);
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.back(), U(c.word));
  }
}

TEST_F(Report, FooterOnEveryPage) {
  for (double width : {kA4WidthTwipsPage, kA4HeightTwipsPage}) {
    SCOPED_TRACE(width);
    ReportPreview().setPaperSize(width, width == kA4WidthTwipsPage ? kA4HeightTwipsPage : kA4WidthTwipsPage);
    display_print();
    EXPECT_EQ(Doc().Footer, "||Verdanta / Tellumo 6.4");
    for (int p = 1; p <= Doc().PageCount(); ++p) {
      SCOPED_TRACE(p);
      const PageOp* footer = FindText(Page(p), "Verdanta / Tellumo 6.4");
      ASSERT_NE(footer, nullptr);
      EXPECT_EQ(footer->fontSize, 10);
      EXPECT_NEAR(footer->x2, Doc().PageWidth() - kMargin, 1e-6);
      EXPECT_GT(footer->y1, Doc().PageHeight() - kMargin);
    }
  }
}

}  // namespace
}  // namespace tellumo
