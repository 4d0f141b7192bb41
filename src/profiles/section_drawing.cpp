#include "profiles/section_drawing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

#include "mainwindow/options_state.h"
#include "mainwindow/program_state.h"
#include "platform/common_dialog.h"
#include "platform/language.h"
#include "platform/message_service.h"
#include "platform/page_document.h"
#include "platform/vb.h"
#include "profiles/colour_scale.h"
#include "profiles/profile_list.h"
#include "profiles/profile_loading.h"
#include "profiles/profile_reader.h"
#include "profiles/profile_state.h"
#include "profiles/section_options.h"
#include "sounding/file_helpers.h"

namespace tellumo {

namespace {

constexpr double kTwipsPerMm = 56.7;
constexpr int32_t kElevationLineColour = 0xE0E0E0;

// One layer box of a log, in metres below PlotTopAltitude.
struct LayerBox {
  double top = 0;
  double bottom = 0;
  float resistivity = 0;
};

// A listed sounding as the drawing uses it. Every file is read once, before
// anything is drawn, so that the half-spaces have lowered LowestAltitude
// before the elevation lines are placed: a drawing then looks the same the
// first time as the second.
struct SectionRow {
  QString name;
  double z = 0;
  double distance = 0;
  bool readable = false;
  ProfileSounding file;
  std::vector<LayerBox> boxes;
};

bool IsOn(const CheckBoxState& box) { return box.Value == 1; }

// The left edge of the colour legend, beside the section's right end.
double LegendLeft(double sectionEnd) { return sectionEnd + 1500; }

// Where the texts at the top of the page (the title, the soundings' names)
// must end: short of the legend, which stands from the top margin down,
// when it is drawn, and at the right margin.
double TopTextsRight(const PageDocument& page, double sectionEnd) {
  const double margin = page.PageWidth() - page.MarginRight;
  return IsOn(Check1) ? std::min(margin, LegendLeft(sectionEnd) - 2 * kTwipsPerMm) : margin;
}

// The widest line of text that, written at the current position in the
// current font and turned by TextAngle, keeps its box between `right` and
// the left margin, above the bottom margin and below the paper's top edge
// (the top margin is open to the names and the title, which rise into it).
double RoomOnThePage(const PageDocument& page, double right) {
  const double angle = page.TextAngle / 10.0 * std::numbers::pi / 180.0;
  const double c = std::cos(angle), s = std::sin(angle), h = page.TextHeight();
  const double left = page.MarginLeft, top = 0, bottom = page.PageHeight() - page.MarginBottom;
  constexpr double kFlat = 1e-9;
  double room = std::numeric_limits<double>::infinity();
  // The text's far end moves by (c, -s) a twip of its width, from the
  // corners of its start, (x, y) and its foot below.
  for (const double v : {0.0, h}) {
    const double x = page.CurrentX + v * s, y = page.CurrentY + v * c;
    if (c > kFlat) room = std::min(room, (right - x) / c);
    if (c < -kFlat) room = std::min(room, (x - left) / -c);
    if (s > kFlat) room = std::min(room, (y - top) / s);
    if (s < -kFlat) room = std::min(room, (bottom - y) / -s);
  }
  return std::max(room, 0.0);
}

// The texts of the section, kept from overprinting one another. Each text
// is drawn where its step puts it and noted with how far it may move; once
// everything is drawn the texts are placed in the order of what they tell
// (sounding names first, then the title, the legend, the scale caption, the
// altitudes of the elevation lines, and last the layers' resistivities): a
// text that would overprint one placed before it (a resistivity also: a log)
// moves as far as it may to the nearest free place, or is left out. The title alone is never left
// out: a title of several lines with no free place keeps fewer lines, and
// with no free place for one line above (names turned up to the paper's
// edge) it stays where it stands, and what it meets is left out.
enum class TextKind { Name, Title, Legend, Scale, Elevation, Resistivity };
struct NotedText {
  TextKind kind;
  size_t first = 0, end = 0;  // its operations on the page
  double up = 0, down = 0;    // how far (twips) it may move up or down
  // The page y its bottom would rather stand above, as far as it may rise
  // (a name above its log and the label of the log's first layer).
  double clearAbove = std::numeric_limits<double>::infinity();
  // A title of several lines, for each of its lines, that line as the last
  // one, ended with a "…": where the title of all its lines finds no free
  // place, it goes on with one line fewer, its last line on the top margin.
  std::vector<QString> cutLines;
};
// The texts of the drawing in progress; none outside one.
std::vector<NotedText>* g_texts = nullptr;

// Draws a text (one or more Text calls) and notes it.
template <class Draw>
void Noted(PageDocument& page, TextKind kind, double up, double down, Draw&& draw,
           double clearAbove = std::numeric_limits<double>::infinity()) {
  const size_t first = g_texts ? page.ComposingOps().size() : 0;
  draw();
  if (g_texts)
    g_texts->push_back(
        {kind, first, page.ComposingOps().size(), std::max(up, 0.0), std::max(down, 0.0), clearAbove, {}});
}

struct Placed {
  TextCorners corners;
  double left, right, top, bottom;  // its upright bounding box
  size_t op;                        // its operation on the page
};

Placed PlacedOf(const std::vector<PageOp>& ops, size_t i, double shift) {
  Placed p{CornersOfText(ops[i]), 0, 0, 0, 0, i};
  for (double& y : p.corners.y) y += shift;
  p.left = *std::min_element(p.corners.x, p.corners.x + 4);
  p.right = *std::max_element(p.corners.x, p.corners.x + 4);
  p.top = *std::min_element(p.corners.y, p.corners.y + 4);
  p.bottom = *std::max_element(p.corners.y, p.corners.y + 4);
  return p;
}

bool Collide(const Placed& a, const Placed& b) {
  if (a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top) return false;
  return TextsOverlap(a.corners, b.corners);
}

// The shifts a text may take, nearest to where it would rather stand first:
// where it would rather stand (where it was drawn, or risen clear of what it
// should stand above), or just above or just below a text placed before it
// (or a log, for a text that keeps clear of the logs) that it would meet on
// its way.
std::vector<double> Shifts(const std::vector<Placed>& here, const NotedText& t, const std::vector<Placed>& kept,
                           const std::vector<Placed>& logs, bool clearOfLogs) {
  double bottom = -std::numeric_limits<double>::infinity();
  for (const Placed& a : here) bottom = std::max(bottom, a.bottom);
  const double prefer = std::isfinite(t.clearAbove) ? std::clamp(t.clearAbove - bottom, -t.up, 0.0) : 0.0;
  std::vector<double> shifts{prefer, 0};
  for (const Placed& a : here) {
    for (const std::vector<Placed>* in : {&kept, &logs}) {
      if (in == &logs && !clearOfLogs) continue;
      for (const Placed& k : *in) {
        if (a.right <= k.left || k.right <= a.left) continue;
        for (double shift : {k.top - a.bottom, k.bottom - a.top})
          if (shift >= -t.up && shift <= t.down) shifts.push_back(shift);
      }
    }
  }
  std::stable_sort(shifts.begin(), shifts.end(),
                   [prefer](double a, double b) { return std::abs(a - prefer) < std::abs(b - prefer); });
  return shifts;
}

// A free place for a text's lines `mine`: the shift nearest to where it
// would rather stand at which none of them meets a text placed before it
// (nor a log, for a text that keeps clear of the logs), with their boxes
// there; none when it finds no free place.
struct FreePlace {
  double shift;
  std::vector<Placed> boxes;
};
std::optional<FreePlace> FindFreePlace(const std::vector<PageOp>& ops, const std::vector<size_t>& mine,
                                       const NotedText& t, const std::vector<Placed>& kept,
                                       const std::vector<Placed>& logs, bool clearOfLogs) {
  std::vector<Placed> here;
  for (size_t i : mine) here.push_back(PlacedOf(ops, i, 0));
  for (double shift : Shifts(here, t, kept, logs, clearOfLogs)) {
    std::vector<Placed> moved;
    for (size_t i : mine) moved.push_back(PlacedOf(ops, i, shift));
    const bool free = std::none_of(moved.begin(), moved.end(), [&](const Placed& m) {
      auto meets = [&](const Placed& k) { return Collide(m, k); };
      return std::any_of(kept.begin(), kept.end(), meets) ||
             (clearOfLogs && std::any_of(logs.begin(), logs.end(), meets));
    });
    if (free) return FreePlace{shift, std::move(moved)};
  }
  return std::nullopt;
}

void PlaceTexts(PageDocument& page, std::vector<NotedText>& texts) {
  std::vector<PageOp>& ops = page.ComposingOps();
  std::stable_sort(texts.begin(), texts.end(),
                   [](const NotedText& a, const NotedText& b) { return a.kind < b.kind; });
  std::vector<Placed> kept;
  // The logs' boxes. A resistivity stands right of its own log; where the
  // soundings stand closer than it is wide, the next log, drawn after it,
  // would cover it: it stands clear of every log as of the texts.
  std::vector<Placed> logs;
  for (size_t i = 0; i < ops.size(); ++i) {
    const PageOp& op = ops[i];
    if (op.kind != PageOp::Kind::Rectangle || op.brushStyle != 0) continue;
    const double left = std::min(op.x1, op.x2), right = std::max(op.x1, op.x2);
    const double top = std::min(op.y1, op.y2), bottom = std::max(op.y1, op.y2);
    logs.push_back({{{left, right, right, left}, {top, top, bottom, bottom}}, left, right, top, bottom, i});
  }
  std::vector<bool> leftOut(ops.size(), false);
  for (NotedText& t : texts) {
    const bool clearOfLogs = t.kind == TextKind::Resistivity;
    std::vector<size_t> mine;
    for (size_t i = t.first; i < t.end && i < ops.size(); ++i)
      if (ops[i].kind == PageOp::Kind::Text && !ops[i].text.isEmpty()) mine.push_back(i);
    if (mine.empty()) continue;
    // A title that finds no free place with all its lines tries again with
    // one line fewer (names count more than the end of a long title).
    while (t.kind == TextKind::Title && mine.size() > 1 && mine.size() == t.cutLines.size() &&
           !FindFreePlace(ops, mine, t, kept, logs, clearOfLogs)) {
      PageOp& gone = ops[mine.back()];
      const double line = gone.y2 - gone.y1;
      leftOut[mine.back()] = true;
      mine.pop_back();
      PageOp& last = ops[mine.back()];
      last.text = t.cutLines[mine.size() - 1];
      last.x2 = last.x1 + PageDocument::Measurer().width(PageFont{last.fontName, last.fontSize, last.bold, last.italic},
                                                          last.text);
      for (size_t i : mine) {
        ops[i].y1 += line;
        ops[i].y2 += line;
      }
      t.up += line;
      t.cutLines.resize(mine.size());
    }
    if (const std::optional<FreePlace> free = FindFreePlace(ops, mine, t, kept, logs, clearOfLogs)) {
      for (size_t i : mine) {
        ops[i].y1 += free->shift;
        ops[i].y2 += free->shift;
      }
      kept.insert(kept.end(), free->boxes.begin(), free->boxes.end());
    } else if (t.kind == TextKind::Title) {
      // It stays where it stands; what it meets goes.
      std::vector<Placed> here;
      for (size_t i : mine) here.push_back(PlacedOf(ops, i, 0));
      std::erase_if(kept, [&](const Placed& k) {
        const bool met = std::any_of(here.begin(), here.end(), [&](const Placed& h) { return Collide(h, k); });
        if (met) leftOut[k.op] = true;
        return met;
      });
      kept.insert(kept.end(), here.begin(), here.end());
    } else {
      for (size_t i : mine) leftOut[i] = true;
    }
  }
  size_t n = 0;
  for (size_t i = 0; i < ops.size(); ++i) {
    if (leftOut[i]) continue;
    if (n != i) ops[n] = std::move(ops[i]);
    ++n;
  }
  ops.resize(n);
}

// A row's file read again from disk; false when the loading could not read
// it or it cannot be read now, and then the row shows its label only.
bool ReadRow(int row, ProfileSounding& out) {
  if (!ProfileRowReadable(row)) return false;
  const QString path = ProfilePaths.value(row);
  if (path.isEmpty()) return false;
  return ReadProfileSounding(path, out);
}

void PlanLayers(SectionRow& row) {
  const ProfileSounding& s = row.file;
  const float f = static_cast<float>(s.lastSpacingField);
  const float r = InvestigationDepth(s);
  const double ground = PlotTopAltitude - row.z;
  double d = 0;
  double top = ground;
  for (int k = 1; k <= kSectionLayers; ++k) {
    const float resistivity = static_cast<float>(s.layers[k - 1][0]) / 100.0f;
    const float thickness = static_cast<float>(s.layers[k - 1][1]) / 100.0f;
    if (resistivity == 0) break;
    d += thickness;
    if (thickness == 0) {
      d = HalfSpaceBottom(d, r, f);
      if (row.z - d < LowestAltitude) LowestAltitude = row.z - d;
    }
    const double bottom = ground + d;
    row.boxes.push_back({top, bottom, resistivity});
    top = bottom;
  }
}

std::vector<SectionRow> ReadRows() {
  std::vector<SectionRow> rows;
  const GridModel& grid = SEV_Grid();
  for (int i = 1; i <= grid.Rows() - 1; ++i) {
    SectionRow row;
    vb::Step([&] {
      row.name = grid.TextMatrix(i, 1);
      row.z = TypedValue(grid.TextMatrix(i, 4));
      row.distance = TypedValue(grid.TextMatrix(i, 6));
    });
    row.readable = ReadRow(i, row.file);
    if (row.readable) PlanLayers(row);
    rows.push_back(std::move(row));
  }
  return rows;
}

bool ProfileListed() {
  const GridModel& grid = SEV_Grid();
  return grid.Rows() >= 2 && grid.Cols() >= 2 && !grid.TextMatrix(1, 1).isEmpty();
}

// A length in millimetres as the size messages give it: to a tenth, without
// a tenth of 0.
QString Mm(double mm) {
  QString t = QString::number(std::round(mm * 10) / 10, 'f', 1);
  if (t.endsWith(QLatin1String(".0"))) t.chop(2);
  return t;
}

// The smallest scale denominator N at which `metres` take at most `mm`
// millimetres on paper, as the profile's scales round them; 0 when none
// does.
double ScaleThatFits(double metres, double mm) {
  if (!(metres > 0) || mm < 1) return 0;
  double n = std::max(1.0, std::floor(metres * 1000 / (mm + 0.5)));
  while (vb::RoundHalfEven(metres * 1000 / n) > mm) ++n;
  return n;
}

// One of the two size checks: a plot length or height and what stands
// beside it, against the room between two margins.
struct SizeCheck {
  QString caption;    // "Plot width too big !"
  QString box;        // the box of the length, by its label
  double length = 0;  // mm, as the box holds it
  double legend = 0;  // mm beside it (the colour legend), 0 without
  double room = 0;    // mm between the margins
  double marginA = 0, marginB = 0;  // mm
  QString scaleBox;   // the scale the length follows, by its label
  double metres = 0;  // what the length shows of the profile
};

// The message: its fixed first line, then the boxes whose values decide it and
// the length that would fit, in the user's words.
QString SizeMessage(const SizeCheck& c) {
  const QString legendBox = QStringLiteral("Color scale");
  const double fits = std::floor(c.room - c.legend + 1e-9);
  const double need = c.length + c.legend;
  const QString q1 = QStringLiteral("\""), q2 = q1;
  const QString fr1 = QString::fromUtf8("« "), fr2 = QString::fromUtf8(" »");
  const QString es1 = QString::fromUtf8("«"), es2 = QString::fromUtf8("»");
  // "Profile length (mm)" 100 + "Color scale" 60 mm = 160 mm, quoted in the
  // language's marks.
  auto what = [&](const QString& open, const QString& close) {
    QString t = open + c.box + close + QLatin1Char(' ') + Mm(c.length);
    if (c.legend > 0)
      t += QStringLiteral(" + ") + open + legendBox + close + QLatin1Char(' ') + Mm(c.legend) +
           QStringLiteral(" mm = ") + Mm(need);
    return t + QStringLiteral(" mm");
  };
  const QString room = Mm(c.room) + QStringLiteral(" mm");
  const QString marginA = Mm(c.marginA) + QStringLiteral(" mm");
  const QString marginB = Mm(c.marginB) + QStringLiteral(" mm");
  const double scale = ScaleThatFits(c.metres, fits);
  QString text = c.caption + LineBreak;
  text += Lang(what(fr1, fr2) + QString::fromUtf8(" ; la page a ") + room + QString::fromUtf8(" entre ses marges (") +
                   marginA + QStringLiteral(" et ") + marginB + QStringLiteral(")."),
               what(es1, es2) + QString::fromUtf8("; la página tiene ") + room +
                   QString::fromUtf8(" entre sus márgenes (") + marginA + QStringLiteral(" y ") + marginB +
                   QStringLiteral(")."),
               what(q1, q2) + QStringLiteral("; the page has ") + room + QStringLiteral(" between its margins (") +
                   marginA + QStringLiteral(" and ") + marginB + QStringLiteral(")."));
  text += LineBreak;
  if (fits < 1) {
    text += Lang(QString::fromUtf8("Rien n'y tient : des marges plus étroites par « Page Setup »") +
                     (c.legend > 0 ? QString::fromUtf8(" ou « Color scale » décochée.") : QStringLiteral(".")),
                 QString::fromUtf8("No cabe nada: márgenes más estrechos con «Page Setup»") +
                     (c.legend > 0 ? QString::fromUtf8(" o «Color scale» desmarcada.") : QStringLiteral(".")),
                 QStringLiteral("Nothing fits: narrow the margins with \"Page Setup\"") +
                     (c.legend > 0 ? QStringLiteral(" or untick \"Color scale\".") : QStringLiteral(".")));
    return text;
  }
  const QString up = Mm(fits) + QStringLiteral(" mm");
  const QString n = scale > 0 ? QStringLiteral("1/ ") + QString::number(scale, 'f', 0) : QString();
  QString fr = QString::fromUtf8("Jusqu'à ") + up + QString::fromUtf8(" tient : ");
  QString es = QString::fromUtf8("Cabe hasta ") + up + QStringLiteral(": ");
  QString en = QStringLiteral("Up to ") + up + QStringLiteral(" fits: ");
  if (scale > 0) {
    fr += fr1 + c.scaleBox + fr2 + QString::fromUtf8(" à ") + n + QStringLiteral(" ou plus, ");
    es += es1 + c.scaleBox + es2 + QStringLiteral(" a ") + n + QString::fromUtf8(" o más, ");
    en += QStringLiteral("set ") + q1 + c.scaleBox + q2 + QStringLiteral(" to ") + n + QStringLiteral(" or more, ");
  }
  if (c.legend > 0) {
    fr += fr1 + legendBox + fr2 + QString::fromUtf8(" décochée, ");
    es += es1 + legendBox + es2 + QStringLiteral(" desmarcada, ");
    en += QStringLiteral("untick ") + q1 + legendBox + q2 + QStringLiteral(", ");
  }
  fr += QString::fromUtf8("ou des marges plus étroites par « Page Setup ».");
  es += QString::fromUtf8("o márgenes más estrechos con «Page Setup».");
  en += QStringLiteral("or narrow the margins with \"Page Setup\".");
  return text + Lang(fr, es, en);
}

// The section against the page it is drawn on, with that page's margins:
// the plot length and the legend beside it across, the plot height down.
void CheckPageSize(const PageDocument& page) {
  const double pageWidthMm = vb::RoundHalfEven(page.PageWidth() / kTwipsPerMm);
  const double pageHeightMm = vb::RoundHalfEven(page.PageHeight() / kTwipsPerMm);
  SizeCheck across;
  across.caption = QStringLiteral("Plot width too big !");
  across.box = QStringLiteral("Profile length (mm)");
  across.length = TypedValue(Text5.Text);
  // The legend needs 60 mm beside the plot; nothing below it.
  across.legend = IsOn(Check1) ? 60 : 0;
  across.marginA = page.MarginLeft / kTwipsPerMm;
  across.marginB = page.MarginRight / kTwipsPerMm;
  across.room = pageWidthMm - across.marginA - across.marginB;
  across.scaleBox = QStringLiteral("Horizontal scale");
  across.metres = ProfileLength();
  SizeCheck down;
  down.caption = QStringLiteral("Plot height too big !");
  down.box = QStringLiteral("Profil height (mm)");
  down.length = TypedValue(Text6.Text);
  down.marginA = page.MarginTop / kTwipsPerMm;
  down.marginB = page.MarginBottom / kTwipsPerMm;
  down.room = pageHeightMm - down.marginA - down.marginB;
  down.scaleBox = QStringLiteral("Vertical scale");
  down.metres = SectionHeight;
  for (const SizeCheck* c : {&across, &down})
    if (c->length > c->room - c->legend) MsgBox(SizeMessage(*c), MsgButtons::OK, MsgIcon::Critical, ProgramTitle);
}

void DrawTopography(PageDocument& page, const std::vector<SectionRow>& rows) {
  page.PenStyle = 0;
  page.PenWidth(10);
  page.PenColor(Text9.BackColor);
  QString points;
  for (const SectionRow& row : rows) {
    if (!row.readable) continue;
    const double x = vb::RoundHalfEven(page.MarginLeft + HorzTwipsPerMetre * row.distance);
    const double z = vb::RoundHalfEven(page.MarginTop + VertTwipsPerMetre * (PlotTopAltitude - row.z));
    points += vb::Str(x) + vb::Str(z) + vb::Str(x + SevLogWidth) + vb::Str(z);
  }
  vb::Step([&] { page.Polyline(points); });
  page.PenColor(0);
}

void DrawElevationLines(PageDocument& page, double sectionEnd) {
  const double x1 = page.MarginLeft - 300;
  const double x2 = sectionEnd;
  const int16_t first = vb::CInt(PlotTopAltitude - 10);
  const int16_t last = vb::CInt(LowestAltitude - 10);
  for (int a = first; a >= last; a -= 10) {
    page.PenColor(kElevationLineColour);
    page.PenStyle = 0;
    page.PenWidth(0);
    const double y = page.MarginTop + VertTwipsPerMetre * (PlotTopAltitude - a);
    page.DrawLine(x1, y, x2, y);
    page.CurrentX = x2 + 200;
    page.CurrentY = y - 100;
    page.FontBold = false;
    page.FontSize = 8;
    page.PenColor(0);
    Noted(page, TextKind::Elevation, 0, 0, [&] { page.Text(vb::Str(a) + QStringLiteral(" m")); });
  }
}

void DrawScaleCaption(PageDocument& page, double sectionEnd) {
  page.CurrentX = sectionEnd / 2 - 1000;
  page.CurrentY = page.PageHeight() - 1999;
  page.FontBold = true;
  page.FontSize = 13;
  Noted(page, TextKind::Scale, 0, 0, [&] {
    page.Text(QStringLiteral("X_scale = 1/ ") + Text14.Text);
    page.Text(QStringLiteral("  Z_scale = 1/ ") + Text13.Text);
  });
}

// Where the labels of the rows without a place along the profile stand
// (files the loading could not read: no Z, no distance, last in the list):
// at the top of the section, one text line above the highest label of the
// soundings, starting just right of the last sounding's log (they have no
// log of their own) and following one another in the order of the list. Placed from their empty Z and distance they
// would fall at distance 0 and altitude 0, often below the paper's edge.
struct UnplacedLabels {
  double x = 0;
  double y = 0;
};

UnplacedLabels PlaceUnplacedLabels(PageDocument& page) {
  const GridModel& grid = SEV_Grid();
  bool any = false;
  double highestZ = 0;
  double lastDistance = 0;
  for (int i = 1; i <= grid.Rows() - 1; ++i) {
    if (!ProfileRowReadable(i)) continue;
    const double z = TypedValue(grid.TextMatrix(i, 4));
    const double distance = TypedValue(grid.TextMatrix(i, 6));
    highestZ = any ? std::max(highestZ, z) : z;
    lastDistance = any ? std::max(lastDistance, distance) : distance;
    any = true;
  }
  // Without a placed sounding the section's top stands 20 m above the
  // ground, as the scales put it for a ground at 0.
  if (!any) highestZ = PlotTopAltitude - 20;
  page.FontBold = true;
  page.FontSize = 10;
  UnplacedLabels at;
  at.x = any ? page.MarginLeft + HorzTwipsPerMetre * lastDistance + SevLogWidth + 100 : page.MarginLeft;
  at.y = page.MarginTop + VertTwipsPerMetre * ((PlotTopAltitude - highestZ) - 7) - page.TextHeight();
  at.y = std::max(at.y, 0.0);
  page.FontBold = false;
  return at;
}

void DrawLabel(PageDocument& page, const SectionRow& row, int i, UnplacedLabels& unplaced, double right) {
  const bool placed = ProfileRowReadable(i);
  page.CurrentX = placed ? page.MarginLeft + HorzTwipsPerMetre * row.distance : unplaced.x;
  page.CurrentY = placed ? page.MarginTop + VertTwipsPerMetre * ((PlotTopAltitude - row.z) - 7) : unplaced.y;
  page.FontBold = true;
  page.FontSize = 10;
  vb::Step([&] { page.TextAngle = vb::CInt(TypedValue(Text17.Text) * 10); });
  // A name stands above its log and above the label of the log's first
  // layer: where 7 m on the page are less than its height it rises clear of
  // them; one that meets another name rises above it. By two lines at most:
  // it still stands over its log.
  double clearAbove = std::numeric_limits<double>::infinity();
  if (placed && row.readable && !row.boxes.empty()) {
    const LayerBox& first = row.boxes.front();
    clearAbove = page.MarginTop + VertTwipsPerMetre * first.top;
    if (IsOn(Check3))
      clearAbove = std::min(clearAbove, page.MarginTop + VertTwipsPerMetre * (first.top + first.bottom) / 2 - 50);
  }
  Noted(
      page, TextKind::Name, 2 * page.TextHeight(), 0,
      [&] {
        // A name too long for the page, or running into the legend, is cut
        // with a "…" where its room ends.
        if (IsOn(Check7)) page.Text(page.FitText(SoundingLabel(row.name), RoomOnThePage(page, right)));
        // Only every tenth log is numbered.
        if (IsOn(Check9) && i % 10 == 0) page.Text(vb::Str(i));
      },
      clearAbove);
  // The next unplaced label follows this one after two blanks.
  if (!placed && page.CurrentX > unplaced.x) unplaced.x = page.CurrentX + page.TextWidth(QStringLiteral("  "));
  page.TextAngle = 0;
  page.FontBold = false;
}

void DrawLog(const SectionRow& row) {
  for (int k = 1; k <= kSectionLayers; ++k) {
    for (float& v : ProfileLayerTable[k]) v = 0;
  }
  if (!row.readable) return;
  for (int k = 1; k <= kSectionLayers; ++k) {
    ProfileLayerTable[k][0] = static_cast<float>(row.file.layers[k - 1][0]) / 100.0f;
    ProfileLayerTable[k][1] = static_cast<float>(row.file.layers[k - 1][1]) / 100.0f;
    ProfileLayerTable[k][2] = static_cast<float>(row.file.layers[k - 1][2]) / 100.0f;
  }
  int k = 0;
  for (const LayerBox& box : row.boxes) {
    ++k;
    double x = row.distance;
    double top = box.top;
    double bottom = box.bottom;
    double resistivity = box.resistivity;
    vb::Step([&] { Trace_Rectangle(x, top, bottom, resistivity); });
    LogInterfacePoints[k][0] = x;
    LogInterfacePoints[k][1] = top;
  }
}

// Joins the top of each layer below the first on the right edge of the log
// before to the same layer's top on the left edge of this log, as far as both
// logs have that layer.
void DrawCorrelationLines(PageDocument& page) {
  for (int j = 2; j <= kSectionLayers; ++j) {
    const double xp = PrevLogInterfacePoints[j][0], yp = PrevLogInterfacePoints[j][1];
    const double xc = LogInterfacePoints[j][0], yc = LogInterfacePoints[j][1];
    if (xp == 0 || xc == 0 || yp == 0 || yc == 0) break;
    page.PenColor(Text15.BackColor);
    page.PenWidth(5);
    page.DrawLine(xp + SevLogWidth, yp, xc, yc);
    page.PenColor(0);
  }
}

void DrawSoundings(PageDocument& page, const std::vector<SectionRow>& rows, double right) {
  UnplacedLabels unplaced;
  vb::Step([&] { unplaced = PlaceUnplacedLabels(page); });
  for (size_t n = 0; n < rows.size(); ++n) {
    const int i = static_cast<int>(n) + 1;
    const SectionRow& row = rows[n];
    vb::Step([&] { DrawLabel(page, row, i, unplaced, right); });
    for (int k = 1; k <= kSectionLayers; ++k) {
      PrevLogInterfacePoints[k][0] = LogInterfacePoints[k][0];
      PrevLogInterfacePoints[k][1] = LogInterfacePoints[k][1];
      LogInterfacePoints[k][0] = LogInterfacePoints[k][1] = 0;
    }
    DrawLog(row);
    if (IsOn(Check5) && i > 1) vb::Step([&] { DrawCorrelationLines(page); });
  }
}

void DrawLegend(PageDocument& page, double sectionEnd) {
  const double lx = LegendLeft(sectionEnd);
  const double rx = lx + 600;
  for (int c = 1; c <= kColourClasses; ++c) {
    vb::Step([&] {
      const double y = vb::RoundHalfEven(page.MarginTop + 200 * c);
      const TextBoxState& box = ColourBox(100 + c);
      QString text = box.Text;
      ReplaceAll(text, QStringLiteral(" "), QString());
      ReplaceAll(text, QStringLiteral("  "), QString());
      page.BrushStyle = 0;
      page.BrushColor = box.BackColor;
      page.DrawRectangle(lx, y, rx, y + 200);
      page.CurrentX = rx + 100;
      page.CurrentY = y + 100;
      page.FontBold = false;
      page.FontSize = 8;
      Noted(page, TextKind::Legend, 0, 0, [&] { page.Text(AlignedFive(text)); });
    });
  }
  // The unit above the first box, once: printed again on itself it would
  // thicken and blur where the page is drawn smoothed.
  page.FontBold = true;
  page.CurrentX = lx;
  page.CurrentY = page.MarginTop;
  Noted(page, TextKind::Legend, 0, 0, [&] { page.Text(QStringLiteral("Ohm . m")); });
  page.FontBold = false;
}

}  // namespace

double HalfSpaceBottom(double top, float investigationDepth, float lastSpacingField) {
  const double bottom = top < investigationDepth - 10 ? investigationDepth : lastSpacingField / 10.0f;
  // A half-space starting at or below the deepest reach of the sounding is
  // still drawn as a box, 10 m high, rather than upside down.
  return std::max(bottom, top + 10);
}

QString SoundingLabel(const QString& fileName) {
  const QString name = TitleOfPath(fileName);
  return name.size() < 4 ? name : name.left(name.size() - 4);
}

QString ResistivityLabel(double rho) {
  // The value as a single prints, seven digits: the last bits of a float
  // would otherwise tip a half such as 1.15 down to 1.1.
  const double v = QString::number(rho, 'g', 7).toDouble();
  const double a = std::abs(v);
  const QString sign = v < 0 ? QStringLiteral("-") : QString();
  if (a == 0) return QStringLiteral("0");
  if (a < 10) {
    // Two significant digits: 0.3, 0.85, 4.2 (seawater or clay at 0.3 ohm.m
    // is not 0). What is left of the seven digits decides a half first.
    const int decimals = 1 - static_cast<int>(std::floor(std::log10(a)));
    const double scale = std::pow(10.0, decimals);
    const double digits = std::round(std::round(a * scale * 1e5) / 1e5);
    if (digits < 100) {
      QString text = QString::number(digits / scale, 'f', decimals);
      while (text.endsWith(u'0')) text.chop(1);
      if (text.endsWith(u'.')) text.chop(1);
      return sign + text;
    }
    // 9.96 and up round to 10, whose label is the whole number.
  }
  return sign + QString::number(std::round(a), 'f', 0);
}

QString AlignedFive(const QString& text) {
  const int blanks = std::max<int>(0, 5 - static_cast<int>(text.size()));
  return QString(text.isEmpty() ? 0 : blanks, QLatin1Char(' ')) + text;
}

void ApplyLogWidthRule() {
  vb::Step([] {
    if (Check8.Value == 0) {
      NoteLogWidthText();
      SevLogWidth = TypedValue(Text8.Text) * kTwipsPerMm;
    } else {
      SevLogWidth = vb::Divide(TypedValue(Text5.Text), SEV_Grid().Rows() - 2) * kTwipsPerMm;
    }
  });
}

void Trace_Rectangle(double& x, double& top, double& bottom, double& resistivity) {
  PageDocument& page = ProfilePreview();
  int32_t fill = 0;
  vb::Step([&] { fill = ClassColour(resistivity); });
  ApplyLogWidthRule();
  x = HorzTwipsPerMetre * x + page.MarginLeft;
  top = VertTwipsPerMetre * top + page.MarginTop;
  bottom = VertTwipsPerMetre * bottom + page.MarginTop;
  const double right = x + SevLogWidth;
  page.BrushStyle = 0;
  page.BrushColor = fill;
  page.DrawRectangle(x, top, right, bottom);
  page.CurrentX = right + 10;
  page.CurrentY = (top + bottom) / 2 - 50;
  page.FontBold = false;
  page.FontSize = 8;
  if (!IsOn(Check3)) return;
  // It may move as long as its middle stays beside its layer.
  const double half = page.TextHeight() / 2;
  const double y = page.CurrentY;
  Noted(page, TextKind::Resistivity, y - (top - half), (bottom - half) - y,
        [&] { page.Text(AlignedFive(ResistivityLabel(resistivity))); });
}

void Trace_Profil() {
  if (!ProfileListed()) return;
  PageDocument& page = ProfilePreview();
  vb::Step([&] { CheckPageSize(page); });

  page.StartDoc();
  page.PenStyle = 0;
  page.PenWidth(10);
  page.PenColor(0);
  page.BrushStyle = 1;
  page.BrushColor = 0;

  ApplyLogWidthRule();
  const std::vector<SectionRow> rows = ReadRows();
  const double sectionEnd = page.MarginLeft + kTwipsPerMm * TypedValue(Text5.Text) + SevLogWidth + 1000;

  std::vector<NotedText> texts;
  g_texts = &texts;
  struct Done {
    ~Done() { g_texts = nullptr; }
  } done;

  vb::Step([&] {
    page.CurrentX = page.MarginLeft;
    page.CurrentY = page.MarginTop;
    page.FontBold = true;
    page.FontSize = 13;
    // The title may rise into the top margin, as far as the paper's edge.
    // It is wrapped to the width left of the legend; its last line stands on
    // the top margin, where a title of one line stands, and the lines before
    // it above, in the top margin, as many as it holds: so a long title
    // reaches no further down into the section than a short one. A title
    // longer still ends its last line with a "…".
    const double room = TopTextsRight(page, sectionEnd) - page.CurrentX;
    std::vector<QString> lines = page.WrapText(Text10.Text, room, true);
    const size_t most = 1 + static_cast<size_t>(std::max(0.0, std::floor(page.MarginTop / page.TextHeight())));
    // Each line as the last one: with the start of the next, cut.
    std::vector<QString> cutLines;
    for (size_t j = 0; j + 1 < lines.size() && j < most; ++j) {
      const QString last = lines[j] + QLatin1Char(' ') + lines[j + 1];
      const QString fitted = page.FitText(last, room);
      cutLines.push_back(fitted != last ? fitted : page.FitText(last + QChar(0x2026), room));
    }
    if (lines.size() > most) {
      lines[most - 1] = cutLines[most - 1];
      lines.resize(most);
    }
    cutLines.resize(lines.size());
    QStringList title;
    for (const QString& line : lines) title << line;
    page.CurrentY = page.MarginTop - page.TextHeight() * static_cast<double>(lines.size() - 1);
    Noted(page, TextKind::Title, page.CurrentY, 0, [&] { page.Text(title.join(QLatin1Char('\n'))); });
    if (lines.size() > 1) texts.back().cutLines = std::move(cutLines);
  });
  if (IsOn(Check2)) vb::Step([&] { DrawTopography(page, rows); });
  if (IsOn(Check4)) vb::Step([&] { DrawElevationLines(page, sectionEnd); });
  DrawSoundings(page, rows, TopTextsRight(page, sectionEnd));
  // After the logs, which would cover it where they reach down to it.
  if (IsOn(Check6)) vb::Step([&] { DrawScaleCaption(page, sectionEnd); });
  if (IsOn(Check1)) DrawLegend(page, sectionEnd);
  PlaceTexts(page, texts);
  page.EndDoc();
}

}  // namespace tellumo
