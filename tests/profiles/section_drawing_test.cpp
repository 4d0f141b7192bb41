#include "profiles/section_drawing.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <vector>

#include "mainwindow/options_state.h"
#include "mainwindow/program_state.h"
#include "platform/page_document.h"
#include "platform/page_renderer.h"
#include "profiles/colour_scale.h"
#include "profiles/profile_list.h"
#include "profiles/profile_state.h"
#include "profiles/profile_test_files.h"
#include "profiles/section_options.h"
#include "sounding/settings_file.h"
#include "sounding/sounding_record.h"
#include "support/fixtures.h"

namespace tellumo {
namespace {

using Kind = PageOp::Kind;

// The page of A4 with 1440-twip margins, at 1:2000 along the profile and
// 1:1000 in altitude: 28.35 twips per metre across, 56.7 down.
constexpr double kMargin = 1440;
constexpr double kHorz = 28.35;
constexpr double kVert = 56.7;
constexpr double kLogWidth = 2 * 56.7;
constexpr int32_t kCorrelationColour = 0x0000FF;

int32_t ClassColourOf(int k) { return 0x0A0000 * k + 0x000B00 * (17 - k) + 0x40; }

struct Row {
  QString name;
  double z;
  double distance;
  QString fixture;  // under tests/data; empty: a file that is not there
  bool marked = false;  // the loading could not read it: no Z, no distance
};

// Every field of an operation, so that two pages compare op by op with a
// readable difference.
std::string Describe(const PageOp& op) {
  QString s = QStringLiteral("%1 (%2,%3)-(%4,%5) pen %6/%7/%8 brush %9/%10 font %11 %12 b%13 i%14 a%15 c%16 [%17]")
                  .arg(static_cast<int>(op.kind))
                  .arg(op.x1, 0, 'g', 12)
                  .arg(op.y1, 0, 'g', 12)
                  .arg(op.x2, 0, 'g', 12)
                  .arg(op.y2, 0, 'g', 12)
                  .arg(op.penColour)
                  .arg(op.penWidth)
                  .arg(op.penStyle)
                  .arg(op.brushColour)
                  .arg(op.brushStyle)
                  .arg(op.fontName)
                  .arg(op.fontSize)
                  .arg(op.bold)
                  .arg(op.italic)
                  .arg(op.textAngle)
                  .arg(op.textColour)
                  .arg(op.text);
  for (double p : op.points) s += QStringLiteral(" %1").arg(p, 0, 'g', 12);
  return s.toStdString();
}

std::vector<std::string> Describe(const std::vector<PageOp>& ops) {
  std::vector<std::string> out;
  for (const PageOp& op : ops) out.push_back(Describe(op));
  return out;
}

class SectionDrawingTest : public test::StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    SettingsHandlers = {};
    Option1 = -1;  // Schlumberger: investigation depth two thirds of AB/2
    Option2 = Option3 = 0;
    Text13.Text = "1000";
    Text14.Text = "2000";
    HorzTwipsPerMetre = kHorz;
    VertTwipsPerMetre = kVert;
    PlotTopAltitude = 120;
    LowestAltitude = 55;
    Text5.Text = "50";
    Text6.Text = "45";
    Text8.Text = "2";
    Text11.Text = "10";
    Text12.Text = "2000";
    affiche_resistivity();
    for (int k = 1; k <= 16; ++k) ColourBox(100 + k).BackColor = ClassColourOf(k);
    Text15.BackColor = kCorrelationColour;
  }

  static void List(const std::vector<Row>& rows) {
    GridModel& g = SEV_Grid();
    g.reset(static_cast<int>(rows.size()) + 1, 8, 1, 1);
    ProfilePaths = QStringList{QString()};
    for (size_t i = 0; i < rows.size(); ++i) {
      const int r = static_cast<int>(i) + 1;
      g.setTextMatrix(r, 0, QString::number(r));
      g.setTextMatrix(r, 1, rows[i].name);
      g.setTextMatrix(r, 4, rows[i].marked ? QString() : QString::number(rows[i].z));
      g.setTextMatrix(r, 6, rows[i].marked ? QString() : QString::number(rows[i].distance));
      ProfilePaths << (rows[i].fixture.isEmpty() ? QDir::temp().filePath("tellumo-no-such-sounding.TM3")
                                                 : test::FixturePath(rows[i].fixture));
    }
  }

  // Five layers at distance 0, altitude 100; three layers 100 m further at 95.
  static void ListTwo() {
    List({{"section_five_layers.TM3", 100, 0, "section_five_layers.TM3"},
          {"section_three_layers.TM3", 95, 100, "section_three_layers.TM3"}});
  }

  static const std::vector<PageOp>& Ops() { return ProfilePreview().Page(1).ops; }

  static std::vector<PageOp> Select(const std::function<bool(const PageOp&)>& keep) {
    std::vector<PageOp> out;
    for (const PageOp& op : Ops())
      if (keep(op)) out.push_back(op);
    return out;
  }
  static std::vector<PageOp> Boxes() {
    return Select([](const PageOp& op) { return op.kind == Kind::Rectangle && op.x1 < 6000; });
  }
  static std::vector<PageOp> LegendBoxes() {
    return Select([](const PageOp& op) { return op.kind == Kind::Rectangle && op.x1 > 6000; });
  }
  static std::vector<PageOp> Texts() {
    return Select([](const PageOp& op) { return op.kind == Kind::Text; });
  }
  static const PageOp* FindText(const QString& text) {
    for (const PageOp& op : Ops())
      if (op.kind == Kind::Text && op.text == text) return &op;
    return nullptr;
  }
  static std::vector<PageOp> LinesOf(int32_t colour) {
    return Select([colour](const PageOp& op) { return op.kind == Kind::Line && op.penColour == colour; });
  }
};

// y of a depth in metres below the top of the section.
double Y(double metres) { return kMargin + kVert * metres; }

TEST_F(SectionDrawingTest, TwoSoundingSection) {
  ListTwo();
  Trace_Profil();
  ASSERT_EQ(ProfilePreview().PageCount(), 1);
  EXPECT_FALSE(ProfilePreview().Composing());

  // Title.
  const PageOp& title = Ops().front();
  EXPECT_EQ(title.kind, Kind::Text);
  EXPECT_EQ(title.text, "Geoelectrical profile");
  EXPECT_DOUBLE_EQ(title.x1, kMargin);
  EXPECT_DOUBLE_EQ(title.y1, kMargin);
  EXPECT_TRUE(title.bold);
  EXPECT_EQ(title.fontSize, 13);

  // Topography: the top corners of each log, in the topography colour.
  const auto polylines = Select([](const PageOp& op) { return op.kind == Kind::Polyline; });
  ASSERT_EQ(polylines.size(), 1u);
  EXPECT_EQ(polylines[0].penColour, kTopographyLineColour);
  EXPECT_EQ(polylines[0].penWidth, 10);
  const std::vector<double> corners = {1440, 2574, 1440 + kLogWidth, 2574, 4275, 2858, 4275 + kLogWidth, 2858};
  ASSERT_EQ(polylines[0].points.size(), corners.size());
  for (size_t i = 0; i < corners.size(); ++i) EXPECT_NEAR(polylines[0].points[i], corners[i], 1e-9) << i;

  // The half-spaces lowered the profile to 35 m (95 m less 60 m) before the
  // elevation lines were placed: lines from 110 m down to 30 m.
  EXPECT_DOUBLE_EQ(LowestAltitude, 35);
  const double sectionEnd = kMargin + 56.7 * 50 + kLogWidth + 1000;
  const auto elevation = LinesOf(0xE0E0E0);
  ASSERT_EQ(elevation.size(), 9u);
  for (size_t i = 0; i < elevation.size(); ++i) {
    const int a = 110 - 10 * static_cast<int>(i);
    EXPECT_DOUBLE_EQ(elevation[i].x1, kMargin - 300);
    EXPECT_NEAR(elevation[i].x2, sectionEnd, 1e-9);
    EXPECT_NEAR(elevation[i].y1, Y(120 - a), 1e-9);
    EXPECT_EQ(elevation[i].penWidth, 0);
    const PageOp* label = FindText(QStringLiteral(" %1 m").arg(a));
    // The name of the second sounding reaches over the altitude of 100 m:
    // the altitude is left out rather than printed over the name.
    if (a == 100) {
      EXPECT_EQ(label, nullptr);
      continue;
    }
    ASSERT_NE(label, nullptr) << a;
    EXPECT_NEAR(label->x1, sectionEnd + 200, 1e-9);
    EXPECT_NEAR(label->y1, Y(120 - a) - 100, 1e-9);
    EXPECT_EQ(label->fontSize, 8);
    EXPECT_FALSE(label->bold);
  }
  EXPECT_EQ(FindText(" 20 m"), nullptr);

  // Scale caption, centred under the section end's half.
  const PageOp* xScale = FindText("X_scale = 1/ 2000");
  const PageOp* zScale = FindText("  Z_scale = 1/ 1000");
  ASSERT_NE(xScale, nullptr);
  ASSERT_NE(zScale, nullptr);
  EXPECT_NEAR(xScale->x1, sectionEnd / 2 - 1000, 1e-9);
  EXPECT_NEAR(xScale->y1, ProfilePreview().PageHeight() - 1999, 1e-9);
  EXPECT_TRUE(xScale->bold);
  EXPECT_EQ(xScale->fontSize, 13);
  EXPECT_NEAR(zScale->y1, xScale->y1, 1e-9);
  EXPECT_GT(zScale->x1, xScale->x1);

  // Labels 7 m above the ground point of each log.
  const PageOp* labelA = FindText("section_five_layers");
  const PageOp* labelB = FindText("section_three_layers");
  ASSERT_NE(labelA, nullptr);
  ASSERT_NE(labelB, nullptr);
  EXPECT_NEAR(labelA->x1, 1440, 1e-9);
  EXPECT_NEAR(labelA->y1, Y(13), 1e-9);
  EXPECT_NEAR(labelB->x1, 4275, 1e-9);
  EXPECT_NEAR(labelB->y1, Y(18), 1e-9);
  EXPECT_TRUE(labelA->bold);
  EXPECT_EQ(labelA->fontSize, 10);

  // Layer boxes in their class colours; the half-spaces end at 40 m and
  // 60 m below the ground.
  const struct {
    double x, top, bottom;
    int cls;
    const char* label;
  } boxes[] = {
      {1440, 20, 25, 1, "   50"},  {1440, 25, 30, 4, "  500"},  {1440, 30, 35, 1, "  120"},
      {1440, 35, 40, 1, "   30"},  {1440, 40, 60, 16, " 2000"}, {4275, 25, 28, 1, "   80"},
      {4275, 28, 60, 12, " 1500"}, {4275, 60, 85, 1, "   10"},
  };
  const auto drawn = Boxes();
  ASSERT_EQ(drawn.size(), std::size(boxes));
  for (size_t i = 0; i < drawn.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(drawn[i].x1, boxes[i].x, 1e-9);
    EXPECT_NEAR(drawn[i].x2, boxes[i].x + kLogWidth, 1e-9);
    EXPECT_NEAR(drawn[i].y1, Y(boxes[i].top), 1e-9);
    EXPECT_NEAR(drawn[i].y2, Y(boxes[i].bottom), 1e-9);
    EXPECT_EQ(drawn[i].brushStyle, 0);
    EXPECT_EQ(drawn[i].brushColour, ClassColourOf(boxes[i].cls));
    EXPECT_EQ(drawn[i].penColour, 0);
    const PageOp* label = FindText(boxes[i].label);
    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(label->x1, boxes[i].x + kLogWidth + 10, 1e-9);
    EXPECT_EQ(label->fontSize, 8);
  }

  // No correlation lines while "SEV correl." is off.
  EXPECT_TRUE(LinesOf(kCorrelationColour).empty());

  // Legend: 16 boxes beside the section with the class bounds.
  const auto legend = LegendBoxes();
  ASSERT_EQ(legend.size(), 16u);
  for (int c = 1; c <= 16; ++c) {
    const PageOp& box = legend[c - 1];
    EXPECT_NEAR(box.x1, sectionEnd + 1500, 1e-9);
    EXPECT_NEAR(box.x2, sectionEnd + 2100, 1e-9);
    EXPECT_DOUBLE_EQ(box.y1, kMargin + 200 * c);
    EXPECT_DOUBLE_EQ(box.y2, kMargin + 200 * c + 200);
    EXPECT_EQ(box.brushColour, ClassColourOf(c));
  }
  for (const char* bound : {"  134", "  880", " 1005", " 1751"}) {
    const PageOp* t = FindText(bound);
    ASSERT_NE(t, nullptr) << bound;
    EXPECT_NEAR(t->x1, sectionEnd + 2200, 1e-9);
  }
  const auto units = Select([](const PageOp& op) { return op.kind == Kind::Text && op.text == "Ohm . m"; });
  ASSERT_EQ(units.size(), 1u);
  EXPECT_NEAR(units[0].x1, sectionEnd + 1500, 1e-9);
  EXPECT_DOUBLE_EQ(units[0].y1, kMargin);
  EXPECT_TRUE(units[0].bold);
  EXPECT_EQ(units[0].fontSize, 8);
}

TEST_F(SectionDrawingTest, CorrelationLinesJoinTheInterfacesBothLogsHave) {
  ListTwo();
  Check5.Value = 1;
  Trace_Profil();
  // Five layers then three: interfaces 2 and 3 only, from the right edge of
  // the first log to the left edge of the second.
  const auto lines = LinesOf(kCorrelationColour);
  ASSERT_EQ(lines.size(), 2u);
  const double expected[2][4] = {{1440 + kLogWidth, Y(25), 4275, Y(28)}, {1440 + kLogWidth, Y(30), 4275, Y(60)}};
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(lines[i].x1, expected[i][0], 1e-9);
    EXPECT_NEAR(lines[i].y1, expected[i][1], 1e-9);
    EXPECT_NEAR(lines[i].x2, expected[i][2], 1e-9);
    EXPECT_NEAR(lines[i].y2, expected[i][3], 1e-9);
    EXPECT_EQ(lines[i].penWidth, 5);
  }
  // The legend boxes are outlined with the pen the lines left.
  EXPECT_EQ(LegendBoxes().front().penWidth, 5);
  EXPECT_EQ(LegendBoxes().front().penColour, 0);
}

TEST_F(SectionDrawingTest, ASecondDrawingEqualsTheFirst) {
  ListTwo();
  Check5.Value = 1;
  Trace_Profil();
  const std::vector<std::string> first = Describe(Ops());
  const double lowest = LowestAltitude;
  Trace_Profil();
  EXPECT_EQ(Describe(Ops()), first);
  EXPECT_DOUBLE_EQ(LowestAltitude, lowest);
}

TEST_F(SectionDrawingTest, NothingListedLeavesThePreviewAlone) {
  ListTwo();
  Trace_Profil();
  const std::vector<std::string> before = Describe(Ops());
  SEV_Grid().reset(2, 8, 1, 1);
  Trace_Profil();
  EXPECT_EQ(Describe(Ops()), before);
  EXPECT_FALSE(ProfilePreview().Composing());
}

TEST_F(SectionDrawingTest, SizeMessagesOnlyInform) {
  const struct {
    const char* length;
    const char* height;
    int16_t legend;
    double margin;
    std::vector<QString> messages;
  } cases[] = {
      {"200", "45", 0, 20 * 56.7, {"Plot width too big !"}},
      {"120", "45", 1, 20 * 56.7, {"Plot width too big !"}},
      {"109", "45", 1, 20 * 56.7, {}},
      {"50", "300", 1, kMargin, {"Plot height too big !"}},
      {"200", "300", 1, kMargin, {"Plot width too big !", "Plot height too big !"}},
  };
  ListTwo();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.length) + " x " + c.height);
    boxes.boxes.clear();
    Text5.Text = c.length;
    Text6.Text = c.height;
    Check1.Value = c.legend;
    ProfilePreview().MarginLeft = ProfilePreview().MarginRight = c.margin;
    for (size_t i = 0; i < c.messages.size(); ++i) boxes.answer(MsgAnswer::OK);
    Trace_Profil();
    ASSERT_EQ(boxes.boxes.size(), c.messages.size());
    for (size_t i = 0; i < c.messages.size(); ++i) {
      // The fixed words first, then what decides it.
      EXPECT_EQ(boxes.boxes[i].text.split(LineBreak).front(), c.messages[i]);
      EXPECT_EQ(boxes.boxes[i].icon, MsgIcon::Critical);
      EXPECT_EQ(boxes.boxes[i].caption, ProgramTitle);
    }
    // Drawn all the same.
    EXPECT_EQ(Boxes().size(), 8u);
    EXPECT_NE(FindText("section_three_layers"), nullptr);
  }
}

// The size messages name the boxes whose values decide them and the length
// that would fit, from the page's own margins: a 100 mm section with the
// legend on A4 upright with 25.4 mm margins needs 160 mm of 159.2.
TEST_F(SectionDrawingTest, SizeMessagesNameTheBoxesAndWhatFits) {
  ListTwo();  // 100 m along the profile
  SectionHeight = 65;
  ProfilePreview().MarginLeft = ProfilePreview().MarginRight = kMargin;
  ProfilePreview().MarginTop = ProfilePreview().MarginBottom = kMargin;
  const QString fr = QString::fromUtf8("« "), frEnd = QString::fromUtf8(" »");
  const struct {
    const char* length;
    const char* height;
    int16_t legend;
    int16_t french, spanish;
    QStringList lines;
  } cases[] = {
      {"100", "45", 1, 0, 0,
       {"Plot width too big !",
        "\"Profile length (mm)\" 100 + \"Color scale\" 60 mm = 160 mm; the page has 159.2 mm between its margins "
        "(25.4 mm and 25.4 mm).",
        "Up to 99 mm fits: set \"Horizontal scale\" to 1/ 1006 or more, untick \"Color scale\", or narrow the margins "
        "with \"Page Setup\"."}},
      {"100", "45", 1, kTrue, 0,
       {"Plot width too big !",
        fr + "Profile length (mm)" + frEnd + " 100 + " + fr + "Color scale" + frEnd +
            QString::fromUtf8(" 60 mm = 160 mm ; la page a 159.2 mm entre ses marges (25.4 mm et 25.4 mm)."),
        QString::fromUtf8("Jusqu'à 99 mm tient : ") + fr + "Horizontal scale" + frEnd +
            QString::fromUtf8(" à 1/ 1006 ou plus, ") + fr + "Color scale" + frEnd +
            QString::fromUtf8(" décochée, ou des marges plus étroites par « Page Setup ».")}},
      {"100", "45", 1, 0, kTrue,
       {"Plot width too big !",
        QString::fromUtf8("«Profile length (mm)» 100 + «Color scale» 60 mm = 160 mm; la página tiene 159.2 mm entre "
                          "sus márgenes (25.4 mm y 25.4 mm)."),
        QString::fromUtf8("Cabe hasta 99 mm: «Horizontal scale» a 1/ 1006 o más, «Color scale» desmarcada, o "
                          "márgenes más estrechos con «Page Setup».")}},
      {"50", "300", 0, 0, 0,
       {"Plot height too big !",
        "\"Profil height (mm)\" 300 mm; the page has 246.2 mm between its margins (25.4 mm and 25.4 mm).",
        "Up to 246 mm fits: set \"Vertical scale\" to 1/ 264 or more, or narrow the margins with \"Page Setup\"."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines.join(" | ").toStdString());
    IsFrench = c.french;
    IsSpanish = c.spanish;
    Text5.Text = c.length;
    Text6.Text = c.height;
    Check1.Value = c.legend;
    boxes.boxes.clear();
    boxes.answer(MsgAnswer::OK);
    Trace_Profil();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text.split(LineBreak).join(" | ").toStdString(), c.lines.join(" | ").toStdString());
  }
  // 99 mm fit: no message.
  IsFrench = IsSpanish = 0;
  Text5.Text = "99";
  Text6.Text = "45";
  Check1.Value = 1;
  boxes.boxes.clear();
  Trace_Profil();
  EXPECT_TRUE(boxes.boxes.empty());
}

// No two texts of the section overprint, at any vertical scale and label
// angle: a name rises clear of its log and of another name, the title rises
// into the top margin above the names, a resistivity moves beside its own
// layer or is left out, an altitude that meets a name is left out. Of two
// thin top layers (0.5 m of 50 ohm.m, 1 m of 200) the first keeps its label.
TEST_F(SectionDrawingTest, NoTwoTextsOverprint) {
  List({{"section_thin_top_layers.TM3", 100, 0, "section_thin_top_layers.TM3"},
        {"section_five_layers.TM3", 100, 30, "section_five_layers.TM3"},
        {"section_three_layers.TM3", 95, 100, "section_three_layers.TM3"}});
  for (const double scale : {1000.0, 3000.0, 10000.0}) {
    for (const char* angle : {"0", "45"}) {
      SCOPED_TRACE(testing::Message() << "1/" << scale << ", angle " << angle);
      Text13.Text = QString::number(scale);
      VertTwipsPerMetre = 56.7 * 1000 / scale;
      Text17.Text = angle;
      LowestAltitude = 55;
      Trace_Profil();
      const auto texts = Texts();
      for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
          EXPECT_FALSE(TextsOverlap(CornersOfText(texts[i]), CornersOfText(texts[j])))
              << texts[i].text.toStdString() << " / " << texts[j].text.toStdString();
      // The title and the scale caption are always there.
      const PageOp* title = FindText("Geoelectrical profile");
      ASSERT_NE(title, nullptr);
      EXPECT_GE(title->y1, 0);
      EXPECT_NE(FindText("X_scale = 1/ 2000"), nullptr);
      std::string names;
      for (const char* name : {"section_thin_top_layers", "section_five_layers", "section_three_layers"})
        names += FindText(name) ? "+" : "-";
      const PageOp* first = FindText("section_thin_top_layers");
      if (QString(angle) == "0") {
        // Every name. The first stands 7 m above its ground where that
        // leaves it clear of its log and of its first layer's label;
        // closer, it rises above them, and the title above it into the
        // margin. The thin first layer keeps its label.
        EXPECT_EQ(names, "+++");
        ASSERT_NE(first, nullptr);
        const double ground = kMargin + VertTwipsPerMetre * 20;
        const PageOp* fifty = FindText("   50");
        ASSERT_NE(fifty, nullptr);
        EXPECT_LE(first->y2, std::min(ground, fifty->y1) + 1e-9);
        if (scale == 1000) EXPECT_NEAR(first->y1, kMargin + VertTwipsPerMetre * 13, 1e-9);
        else EXPECT_LT(first->y1, kMargin + VertTwipsPerMetre * 13);
        EXPECT_EQ(title->y1 < kMargin, scale >= 3000);
      } else {
        // Turned up, the names rise towards the title: at 1/1000 it rises
        // above them; closer under the top of the section the names of the
        // two soundings at the left run over it to the paper's edge, and
        // the title stays where it stands while they are left out.
        EXPECT_EQ(names, scale == 1000 ? "+++" : "--+");
        if (scale == 1000) EXPECT_LT(title->y1, kMargin);
        else EXPECT_EQ(title->y1, kMargin);
      }
    }
  }
}

// However long the title and the files' names, every text stays on the
// paper, clear of the legend and of every other text, and the names stay:
// the title is wrapped to the width left of the legend (or of the right
// margin), its last line on the top margin and the lines before it above,
// in the margin, as many as it holds, the last ended with a "…" (a word
// longer than the width is broken); a name too long for the page, or
// running into the legend, turned or not, is cut with a "…" where its room
// ends. A title that finds no free place above the names with all its lines
// keeps fewer.
TEST_F(SectionDrawingTest, LongTitlesAndNamesStayOnThePaperClearOfTheLegendAndTheNames) {
  const QString sentence =
      QString("Geoelectrical section along the northern valley road from the quarry to the old mill ").repeated(4).left(300);
  const QString longName = "a_very_long_sounding_file_name_from_the_northern_valley_survey_of_spring.TM3";
  const QString ellipsis(QChar(0x2026));
  struct Case {
    const char* name;
    QString title;
    bool legend;
    const char* angle;
    double scale;
    bool namesStay;
  };
  const Case cases[] = {
      {"a title of 300 characters in words", sentence, true, "0", 1000, true},
      {"a title of one word of 300 characters", QString(300, 'W'), true, "0", 1000, true},
      {"a title of 300 characters, no legend", sentence, false, "0", 1000, true},
      {"a title of 300 characters, close under the top", sentence, true, "0", 3000, true},
      {"a title of two lines", "Geoelectrical section along the northern valley road, spring survey", true, "0", 1000,
       true},
      {"names turned, a short title", "Profile 3", true, "45", 1000, true},
      {"a title of 300 characters, names turned", sentence, true, "45", 1000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    List({{"section_five_layers.TM3", 100, 0, "section_five_layers.TM3"},
          {longName, 95, 100, "section_three_layers.TM3"}});
    Text10.Text = c.title;
    Check1.Value = c.legend ? 1 : 0;
    Text17.Text = c.angle;
    Text13.Text = QString::number(c.scale);
    VertTwipsPerMetre = 56.7 * 1000 / c.scale;
    LowestAltitude = 55;
    Trace_Profil();
    const PageDocument& page = ProfilePreview();
    const double sectionEnd = kMargin + 56.7 * 50 + kLogWidth + 1000;
    const double right = c.legend ? sectionEnd + 1500 : page.PageWidth() - page.MarginRight;
    const auto texts = Texts();
    for (size_t i = 0; i < texts.size(); ++i) {
      const TextCorners box = CornersOfText(texts[i]);
      const std::string t = texts[i].text.left(30).toStdString();
      for (int k = 0; k < 4; ++k) {
        EXPECT_GE(box.y[k], -1e-6) << t;
        EXPECT_LE(box.x[k], page.PageWidth() - page.MarginRight + 1e-6) << t;
      }
      for (size_t j = i + 1; j < texts.size(); ++j)
        EXPECT_FALSE(TextsOverlap(box, CornersOfText(texts[j]))) << t << " / " << texts[j].text.left(30).toStdString();
      for (const PageOp& legend : LegendBoxes())
        EXPECT_FALSE(TextsOverlap(box, CornersOfText(legend))) << t << " over the legend";
    }
    // Both names, the second cut where its room ends: at the legend, or,
    // turned up, at the paper's edge. Turned up under a long title, the
    // names that run into it are left out, the title staying, as under any
    // title that has no free place to rise to.
    const PageOp* cut = nullptr;
    for (const PageOp& op : texts)
      if (op.text.startsWith("a_very_long")) cut = &op;
    if (c.namesStay) {
      EXPECT_NE(FindText("section_five_layers"), nullptr);
      ASSERT_NE(cut, nullptr);
      const TextCorners box = CornersOfText(*cut);
      const double far = QString(c.angle) == "0" ? box.x[1] - right : -box.y[1];
      EXPECT_LE(far, 1e-6);
      EXPECT_GT(far, -3 * 56.7) << "cut where its room ends";
    }
    if (cut) {
      EXPECT_TRUE(cut->text.endsWith(ellipsis));
      EXPECT_TRUE(SoundingLabel(longName).startsWith(cut->text.chopped(1)));
    }
    // The title's lines, bold at 13 points, from the left margin: the start
    // of the title, its last line on the top margin's line.
    std::vector<const PageOp*> lines;
    for (const PageOp& op : Ops())
      if (op.kind == Kind::Text && op.bold && op.fontSize == 13 && op.x1 == kMargin) lines.push_back(&op);
    ASSERT_FALSE(lines.empty());
    QString shown;
    for (const PageOp* line : lines) {
      EXPECT_LE(line->x2, right + 1e-6) << line->text.toStdString();
      shown += line->text;
    }
    const double height = lines.front()->y2 - lines.front()->y1;
    EXPECT_LE(lines.back()->y2, kMargin + height + 1e-6);
    if (QString(shown).remove(' ') == QString(c.title).remove(' ')) continue;  // whole
    ASSERT_TRUE(shown.endsWith(ellipsis)) << shown.toStdString();
    EXPECT_TRUE(QString(c.title).remove(' ').startsWith(shown.chopped(1).remove(' ')));
    EXPECT_GE(lines.size(), c.scale == 1000 && QString(c.angle) == "0" ? 4u : 1u);
  }
}

// Soundings closer along the profile than a resistivity label is wide: the
// next log, drawn after the labels of the one before, would cover them. A
// label stands clear of every log or is left out; those of the last log,
// which nothing follows, are all there.
TEST_F(SectionDrawingTest, NoLogCoversAResistivityLabel) {
  List({{"section_five_layers.TM3", 100, 0, "section_five_layers.TM3"},
        {"section_five_layers.TM3", 100, 8, "section_five_layers.TM3"}});
  Trace_Profil();
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 10u);
  int besideLast = 0;
  for (const PageOp& text : Texts()) {
    for (const PageOp& box : boxes) {
      const TextCorners corners{{box.x1, box.x2, box.x2, box.x1}, {box.y1, box.y1, box.y2, box.y2}};
      EXPECT_FALSE(TextsOverlap(CornersOfText(text), corners)) << text.text.toStdString() << " under the log at "
                                                              << box.x1;
    }
    if (text.fontSize == 8 && text.x1 > boxes.back().x2 && text.x1 < boxes.back().x2 + 100) ++besideLast;
  }
  EXPECT_EQ(besideLast, 5);
}

TEST_F(SectionDrawingTest, UnreadableFilesShowTheirLabelOnly) {
  List({{"section_five_layers.TM3", 100, 0, "section_five_layers.TM3"},
        {"section_truncated.TM3", 60, 40, "section_truncated.TM3"},
        {"gone.TM3", 60, 70, ""},
        {"section_three_layers.TM3", 95, 100, "section_three_layers.TM3"},
        // Unreadable when the profile was loaded, readable since.
        {"later.TM3", 0, 0, "section_deep_halfspace.TM3", true}});
  Check5.Value = 1;
  Trace_Profil();
  EXPECT_NE(FindText("section_truncated"), nullptr);
  EXPECT_NE(FindText("gone"), nullptr);
  // A file the loading could not read has no place along the profile: its
  // label stands at the top of the section, one line above the highest
  // label (that of the ground at 100 m, 13 m below the top), beginning just
  // right of the last log.
  const PageOp* later = FindText("later");
  ASSERT_NE(later, nullptr);
  EXPECT_NEAR(later->x1, 4275 + kLogWidth + 100, 1e-9);
  EXPECT_NEAR(later->y2, Y(13), 1e-9);
  EXPECT_TRUE(later->bold);
  EXPECT_EQ(later->fontSize, 10);
  // Logs of the readable files only.
  for (const PageOp& box : Boxes()) EXPECT_TRUE(box.x1 == 1440 || box.x1 == 4275) << box.x1;
  EXPECT_EQ(Boxes().size(), 8u);
  // The topography runs over the two readable soundings only.
  const auto polylines = Select([](const PageOp& op) { return op.kind == Kind::Polyline; });
  ASSERT_EQ(polylines.size(), 1u);
  EXPECT_EQ(polylines[0].points.size(), 8u);
  EXPECT_DOUBLE_EQ(LowestAltitude, 35);
  // No correlation line reaches across a missing log.
  EXPECT_TRUE(LinesOf(kCorrelationColour).empty());
}

// Several files without a place follow one another in the order of the
// list, on the page whatever the altitudes; with no placed sounding at all
// they start at the left margin.
TEST_F(SectionDrawingTest, LabelsWithoutAPlaceFollowOneAnotherAtTheTop) {
  PlotTopAltitude = 300;
  LowestAltitude = 240;
  List({{"section_three_layers.TM3", 275, 100, "section_three_layers.TM3"},
        {"first_lost.TM3", 0, 0, "", true},
        {"second_lost.TM3", 0, 0, "", true}});
  Trace_Profil();
  const PageOp* first = FindText("first_lost");
  const PageOp* second = FindText("second_lost");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NEAR(first->x1, 4275 + kLogWidth + 100, 1e-9);
  EXPECT_NEAR(first->y2, Y(18), 1e-9);
  EXPECT_NEAR(second->y1, first->y1, 1e-9);
  EXPECT_GT(second->x1, first->x2);
  for (const PageOp* op : {first, second}) EXPECT_LT(op->y2, ProfilePreview().PageHeight() - kMargin);

  List({{"first_lost.TM3", 0, 0, "", true}, {"second_lost.TM3", 0, 0, "", true}});
  Trace_Profil();
  ASSERT_NE(FindText("first_lost"), nullptr);
  EXPECT_NEAR(FindText("first_lost")->x1, kMargin, 1e-9);
  EXPECT_NEAR(FindText("first_lost")->y2, Y(13), 1e-9);
}

// The scale caption is drawn after the logs, so that a log reaching down to
// it does not cover it.
TEST_F(SectionDrawingTest, TheScaleCaptionComesAfterTheLogs) {
  ListTwo();
  Trace_Profil();
  const auto& ops = Ops();
  size_t caption = ops.size(), lastBox = 0;
  for (size_t i = 0; i < ops.size(); ++i) {
    if (ops[i].kind == Kind::Text && ops[i].text == "X_scale = 1/ 2000") caption = i;
    if (ops[i].kind == Kind::Rectangle && ops[i].x1 < 6000) lastBox = i;
  }
  ASSERT_LT(caption, ops.size());
  EXPECT_GT(caption, lastBox);
}

TEST_F(SectionDrawingTest, HalfSpaceBottoms) {
  const struct {
    double top;
    float r;
    float f;
    double bottom;
  } cases[] = {
      {25, 40, 600, 40},  // more than 10 m above R: down to R
      {35, 40, 600, 60},  // else down to the largest spacing
      {0, 40, 600, 40},   // a one-layer model
      {25, 30, 300, 35},  // Wenner, R = a: the largest spacing would leave 5 m
      {35, 20, 300, 45},  // below the largest spacing: still 10 m high
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(HalfSpaceBottom(c.top, c.r, c.f), c.bottom) << c.top;
}

TEST_F(SectionDrawingTest, AHalfSpaceBelowTheSpacingIsDrawnBelowItsTop) {
  List({{"section_deep_halfspace.TM3", 90, 0, "section_deep_halfspace.TM3"},
        {"section_three_layers.TM3", 95, 100, "section_three_layers.TM3"}});
  Trace_Profil();
  const auto drawn = Boxes();
  ASSERT_GE(drawn.size(), 2u);
  // Ground at 30 m below the top; the half-space starts 35 m deeper.
  EXPECT_NEAR(drawn[1].y1, Y(65), 1e-9);
  EXPECT_NEAR(drawn[1].y2, Y(75), 1e-9);
  EXPECT_DOUBLE_EQ(LowestAltitude, 35);
}

TEST_F(SectionDrawingTest, EveryTenthLogIsNumbered) {
  std::vector<Row> rows;
  for (int i = 1; i <= 10; ++i)
    rows.push_back({QStringLiteral("S%1.TM3").arg(i), 95, 10.0 * i, "section_three_layers.TM3"});
  List(rows);
  Check7.Value = 0;
  Check9.Value = 1;
  Text5.Text = "55";
  Trace_Profil();
  const auto labels = Select([](const PageOp& op) { return op.kind == Kind::Text && op.fontSize == 10; });
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].text, " 10");
  EXPECT_NEAR(labels[0].x1, kMargin + kHorz * 100, 1e-9);
}

TEST_F(SectionDrawingTest, LabelNames) {
  const struct {
    const char* file;
    const char* label;
  } cases[] = {{"SITE3.TM3", "SITE3"}, {"AB", "AB"}, {"/data/P1.TM3", "P1"}, {"/data/we\\ird.TM3", "we\\ird"}, {"dir/line.tm3", "line"},
               {"ABCD", ""}};
  for (const auto& c : cases) EXPECT_EQ(SoundingLabel(c.file), c.label) << c.file;
}

TEST_F(SectionDrawingTest, LabelAngleAppliesToTheLabelsOnly) {
  ListTwo();
  Text17.Text = "45";
  Trace_Profil();
  for (const PageOp& op : Texts()) {
    const bool label = op.text.startsWith("section_");
    EXPECT_EQ(op.textAngle, label ? 450 : 0) << op.text.toStdString();
  }
}

TEST_F(SectionDrawingTest, LegendTextsAreAlignedOverFiveCharacters) {
  ListTwo();
  const struct {
    const char* bound;
    const char* shown;
  } cases[] = {{"12", "   12"}, {"1250", " 1250"}, {"12500", "12500"}, {"123456", "123456"}, {" 1 2", "   12"}};
  for (size_t i = 0; i < std::size(cases); ++i) ColourBox(101 + static_cast<int>(i)).Text = cases[i].bound;
  Trace_Profil();
  for (const auto& c : cases) {
    const PageOp* t = FindText(c.shown);
    ASSERT_NE(t, nullptr) << c.bound;
    EXPECT_GT(t->x1, 6000) << c.bound;
  }
}

TEST_F(SectionDrawingTest, SwitchingPartsOffMovesNothingElse) {
  ListTwo();
  Trace_Profil();
  const std::vector<PageOp> all = Ops();
  const auto legendOp = [](const PageOp& op) { return op.x1 > 6000; };

  Check1.Value = 0;
  Trace_Profil();
  std::vector<PageOp> withoutLegend;
  for (const PageOp& op : all)
    if (!legendOp(op)) withoutLegend.push_back(op);
  EXPECT_EQ(Describe(Ops()), Describe(withoutLegend));

  Check1.Value = 1;
  Check4.Value = 0;
  Trace_Profil();
  const PageOp* caption = FindText("X_scale = 1/ 2000");
  ASSERT_NE(caption, nullptr);
  bool found = false;
  for (const PageOp& op : all)
    if (op.text == caption->text) {
      found = true;
      EXPECT_DOUBLE_EQ(op.x1, caption->x1);
      EXPECT_DOUBLE_EQ(op.y1, caption->y1);
    }
  EXPECT_TRUE(found);
  EXPECT_TRUE(LinesOf(0xE0E0E0).empty());

  // Without topography, scale, names and resistivity labels.
  Check2.Value = Check3.Value = Check6.Value = Check7.Value = 0;
  Trace_Profil();
  EXPECT_TRUE(Select([](const PageOp& op) { return op.kind == Kind::Polyline; }).empty());
  EXPECT_EQ(FindText("X_scale = 1/ 2000"), nullptr);
  EXPECT_EQ(FindText("section_five_layers"), nullptr);
  EXPECT_EQ(FindText("  500"), nullptr);
  EXPECT_EQ(Boxes().size(), 8u);
}

TEST_F(SectionDrawingTest, LayerBoxLabels) {
  const struct {
    double rho;
    const char* label;
  } cases[] = {{85.7, "   86"}, {12345.6, "12346"}, {0.4, "  0.4"}, {123456, "123456"}, {-3.5, " -3.5"}};
  for (const auto& c : cases) {
    ProfilePreview().StartDoc();
    double x = 100, top = 10, bottom = 20, rho = c.rho;
    Trace_Rectangle(x, top, bottom, rho);
    EXPECT_NEAR(x, kMargin + 2835, 1e-9);
    EXPECT_NEAR(top, Y(10), 1e-9);
    EXPECT_NEAR(bottom, Y(20), 1e-9);
    EXPECT_EQ(rho, c.rho);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, c.label);
    EXPECT_NEAR(texts[0].x1, x + kLogWidth + 10, 1e-9);
    EXPECT_NEAR(texts[0].y1, (top + bottom) / 2 - 50, 1e-9);
    ProfilePreview().EndDoc();
  }

  Check3.Value = 0;
  ProfilePreview().StartDoc();
  ProfilePreview().FontBold = true;
  ProfilePreview().FontSize = 13;
  double x = 0, top = 0, bottom = 5, rho = 85.7;
  Trace_Rectangle(x, top, bottom, rho);
  EXPECT_TRUE(Texts().empty());
  EXPECT_EQ(ProfilePreview().FontSize, 8);
  EXPECT_FALSE(ProfilePreview().FontBold);
  EXPECT_EQ(ProfilePreview().BrushStyle, 0);
  ProfilePreview().EndDoc();
}

// A layer's label is its resistivity to the nearest whole number from 10 up,
// with two significant digits below: seawater at 0.3 ohm.m is not "0", and
// 133.99 is not "133". Read from the page the section was drawn on, from a
// file holding the resistivities as the program stores them (x100); the
// box keeps the colour of the resistivity's class.
TEST_F(SectionDrawingTest, LayerLabelsRoundTheResistivity) {
  const struct {
    long long stored;  // x100
    const char* label;
    int cls;  // of the scale from 10 to 2000
  } cases[] = {{30, "  0.3", 1},     {85, " 0.85", 1},    {420, "  4.2", 1},      {996, "   10", 1},
               {13349, "  133", 1}, {13350, "  134", 1}, {199999, " 2000", 15}};
  QTemporaryDir dir;
  const QString path = dir.filePath("labels.TM3");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const auto layer = [&](size_t i) {
      const bool last = i + 1 == std::size(cases);
      return test::LayerLine{cases[i].stored, last ? 0 : 500, static_cast<long long>(i) * 500};
    };
    f.write(test::SoundingBytes("0", "0", "100", {300},
                                {layer(0), layer(1), layer(2), layer(3), layer(4), layer(5), layer(6)}));
  }
  List({{"labels.TM3", 100, 0, "section_three_layers.TM3"}});
  ProfilePaths[1] = path;
  Trace_Profil();

  const auto drawn = Boxes();
  ASSERT_EQ(drawn.size(), std::size(cases));
  const auto labels = Select([](const PageOp& op) {
    return op.kind == Kind::Text && std::abs(op.x1 - (kMargin + kLogWidth + 10)) < 1e-9;
  });
  ASSERT_EQ(labels.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].label);
    EXPECT_EQ(labels[i].text, cases[i].label);
    EXPECT_NEAR(labels[i].y1, (drawn[i].y1 + drawn[i].y2) / 2 - 50, 1e-9);
    EXPECT_EQ(drawn[i].brushColour, ClassColourOf(cases[i].cls));
  }
}

TEST_F(SectionDrawingTest, LogWidthRule) {
  // Six soundings sharing 150 mm: five gaps of 30 mm.
  std::vector<Row> six(6, Row{"x.TM3", 95, 0, "section_three_layers.TM3"});
  List(six);
  Text5.Text = "150";
  Text8.Text = "2";
  ApplyLogWidthRule();
  EXPECT_NEAR(SevLogWidth, 2 * 56.7, 1e-9);
  Check8.Value = 1;
  Check8_Click();
  ApplyLogWidthRule();
  EXPECT_NEAR(SevLogWidth, 1701, 1e-9);
  Check8.Value = 0;
  Check8_Click();
  EXPECT_EQ(Text8.Text, " 30");

  // Fill with a single sounding cannot divide: the width stays.
  List({six[0]});
  Check8.Value = 1;
  ApplyLogWidthRule();
  EXPECT_NEAR(SevLogWidth, 1701, 1e-9);
}

TEST_F(SectionDrawingTest, FillOnAndOffBeforeADrawingShowsTheLastWidth) {
  ListTwo();
  Text8.Text = "2.5";
  Trace_Profil();
  Check8.Value = 1;
  Check8_Click();
  EXPECT_EQ(Text8.Text, "");
  EXPECT_FALSE(Text8Enabled);
  Check8.Value = 0;
  Check8_Click();
  EXPECT_TRUE(Text8Enabled);
  EXPECT_EQ(Text8.Text, " 2.5");
}

TEST_F(SectionDrawingTest, LabelSwitchesTurnEachOtherOff) {
  Check9.Value = 1;
  Check7.Value = 1;
  Check7_Click();
  EXPECT_EQ(Check9.Value, 0);
  Check9.Value = 1;
  Check9_Click();
  EXPECT_EQ(Check7.Value, 0);
  // Turning one off changes nothing else.
  Check9.Value = 0;
  Check9_Click();
  EXPECT_EQ(Check7.Value, 0);
}

TEST_F(SectionDrawingTest, FillSwitchSetsTheLabelOptions) {
  for (int16_t name : {0, 1}) {
    for (int16_t number : {0, 1}) {
      Check7.Value = name;
      Check9.Value = number;
      Check3.Value = Check5.Value = 1;
      Check8.Value = 1;
      Check8_Click();
      EXPECT_EQ(Check7.Value, 0);
      EXPECT_EQ(Check9.Value, 1);
      EXPECT_EQ(Check3.Value, 0);
      EXPECT_EQ(Check5.Value, 0);
      Check8.Value = 0;
      Check8_Click();
      EXPECT_EQ(Check7.Value, 1);
      EXPECT_EQ(Check9.Value, 0);
      EXPECT_EQ(Check3.Value, 1);
      EXPECT_EQ(Check5.Value, 1);
    }
  }
}

TEST_F(SectionDrawingTest, FillModeKeepsTheStoredLogWidth) {
  Text8.Text = "";
  EXPECT_EQ(LogWidthToStore(), "2");
  Text8.Text = "3.5";
  Check8.Value = 1;
  Check8_Click();
  ASSERT_EQ(Text8.Text, "");
  EXPECT_EQ(LogWidthToStore(), "3.5");
  bool written = false;
  for (const ProfileEntry& e : SettingsToWrite())
    if (e.key == "SEVlarge") {
      written = true;
      EXPECT_EQ(e.value, "3.5");
    }
  EXPECT_TRUE(written);
  // Leaving fill before any drawing gives the typed width back.
  Check8.Value = 0;
  Check8_Click();
  EXPECT_EQ(Text8.Text, "3.5");
  // A width typed later is the one kept.
  Text8.Text = "4";
  Text8_Change();
  Text8.Text = "";
  Text8_Change();
  EXPECT_EQ(LogWidthToStore(), "4");
}

// The composed page painted: each layer box shows its class colour. Set
// TELLUMO_RENDER_DIR to keep the picture as section.png for a look.
TEST_F(SectionDrawingTest, RenderedPageShowsTheClassColours) {
  ListTwo();
  Check5.Value = 1;
  Text8.Text = "6";
  Trace_Profil();
  const double pixelsPerTwip = 150.0 / 1440;
  QImage image(static_cast<int>(ProfilePreview().PageWidth() * pixelsPerTwip) + 1,
               static_cast<int>(ProfilePreview().PageHeight() * pixelsPerTwip) + 1, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    RenderPage(ProfilePreview(), 1, painter, pixelsPerTwip);
  }
  const QByteArray dir = qgetenv("TELLUMO_RENDER_DIR");
  if (!dir.isEmpty()) image.save(QDir(QString::fromLocal8Bit(dir)).filePath("section.png"));
  for (const PageOp& box : Boxes()) {
    const QPoint centre(static_cast<int>((box.x1 + box.x2) / 2 * pixelsPerTwip),
                        static_cast<int>((box.y1 + box.y2) / 2 * pixelsPerTwip));
    EXPECT_EQ(image.pixelColor(centre), PageColour(box.brushColour)) << box.y1;
  }
}

}  // namespace
}  // namespace tellumo
