/*
 * Builds a document in memory as pages of drawing operations, which a preview shows and a printer
 * service prints. A call that adds content opens a first page when none is being composed;
 * StartDoc restarts, and EndDoc finishes the document and writes footers on every page. Each
 * operation takes the pen, brush and font in force through base(). Text is measured by an
 * installed TextMeasurer or by font metrics, then wrapped, elided or shrunk into table cells.
 * Tables gather rows between StartTable and EndTable and are laid out over pages with their leads
 * and header repeated; changes reach Changed and the listeners through announce while Redraw is
 * on.
 */
#include "platform/page_document.h"

#include "platform/printer_service.h"

#include <QFont>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace tellumo {
namespace {

// A size of 10 points is 200 twips, so at the 1000-pixel reference size scale() gives 0.2 twips
// per pixel.
constexpr double kTwipsPerPoint = 20.0;
// Table cell lines: black, half a point.
constexpr int kTableLineWidth = 10;
// A column whose format gives no width.
constexpr double kDefaultColumnWidth = 1440;

// The fonts' own metrics. Measured unhinted at a large reference size and
// scaled, so that a text measures the same whatever device draws it later.
class FontMetricsMeasurer : public TextMeasurer {
 public:
  double width(const PageFont& font, const QString& text) const override {
    // A text 5000 pixels wide at the reference size, in a 10-point font, measures 5000 × 0.2 =
    // 1000 twips.
    return QFontMetricsF(reference(font)).horizontalAdvance(text) * scale(font);
  }
  double height(const PageFont& font) const override {
    return QFontMetricsF(reference(font)).lineSpacing() * scale(font);
  }

 private:
  static constexpr int kReferencePixels = 1000;
  static QFont reference(const PageFont& font) {
    QFont q(font.name);
    // Pixel size rather than point size keeps the screen's resolution out of the measure.
    q.setPixelSize(kReferencePixels);
    q.setBold(font.bold);
    q.setItalic(font.italic);
    q.setHintingPreference(QFont::PreferNoHinting);
    return q;
  }
  static double scale(const PageFont& font) { return font.size * kTwipsPerPoint / kReferencePixels; }
};

// Null while none is installed, so Measurer falls back to font metrics; the pointer is only kept,
// not owned, and serves every PageDocument.
const TextMeasurer* installedMeasurer = nullptr;

// False for an empty text as for one of blanks only.
bool HasInk(const QString& s) {
  return std::any_of(s.begin(), s.end(), [](QChar c) { return !c.isSpace(); });
}

// A paragraph cut into pieces of leading blanks and one word; blanks at the
// end form a piece of their own.
QStringList Pieces(const QString& paragraph) {
  // Only space and tab count as blanks here. "  ab  cd  " gives "  ab", "  cd" and "  ": each
  // blank after a word closes the piece before it.
  QStringList pieces;
  QString piece;
  bool inWord = false;
  for (QChar c : paragraph) {
    const bool blank = c == QLatin1Char(' ') || c == QLatin1Char('\t');
    if (blank && inWord) {
      pieces.push_back(piece);
      piece.clear();
      inWord = false;
    }
    if (!blank) inWord = true;
    piece += c;
  }
  if (!piece.isEmpty()) pieces.push_back(piece);
  return pieces;
}

std::vector<QString> SplitRows(const QString& text) {
  std::vector<QString> rows;
  // An empty text has no rows, while ";" has one empty row.
  if (text.isEmpty()) return rows;
  QStringList parts = text.split(QLatin1Char(';'));
  // A final ";" adds no empty row: "a;b;" gives "a" and "b".
  if (parts.size() > 1 && parts.back().isEmpty()) parts.removeLast();
  for (const QString& p : parts) rows.push_back(p);
  return rows;
}

}  // namespace

PageDocument::PageDocument()
    : Redraw(true,
             [this](bool& on) {
               // Turning Redraw off announces nothing; turning it back on announces once, so a
               // view catches up with all that changed meanwhile.
               if (on) announce();
             }),
      Zoom(100,
           [this](int& z) {
             z = std::clamp(z, 10, 1000);
             announce();
           }),
      ZoomMode(0,
               [this](int& m) {
                 m = std::clamp(m, 0, 5);
                 announce();
               }),
      PreviewPage(1,
                  [this](int& p) {
                    // The upper bound is at least 1, so a document with no pages still shows page
                    // 1.
                    p = std::clamp(p, 1, std::max(1, PageCount()));
                    announce();
                  }),
      PhysicalPage(true, [this](bool&) { announce(); }),
      ShowGuides(true, [this](bool&) { announce(); }) {}

// Drops every page, the pending table and the table settings. The view properties are set quietly
// so that listeners hear one announce at the end, not six.
void PageDocument::Reset() {
  pageWidth_ = kA4WidthTwipsPage;
  pageHeight_ = kA4HeightTwipsPage;
  MarginLeft = MarginTop = MarginRight = MarginBottom = 1440;
  pages_.clear();
  composing_ = false;
  table_ = PendingTable{};
  tableSettings_.clear();
  FontName = QStringLiteral("Arial");
  FontSize = 10;
  FontBold = false;
  FontItalic = false;
  TextColor = 0;
  TextAngle = 0;
  CurrentX = CurrentY = 0;
  penColour_ = 0;
  penWidth_ = 1;
  PenStyle = 0;
  BrushColor = 0xFFFFFF;
  BrushStyle = 1;
  lastX_ = lastY_ = 0;
  TableBorder = 1;
  Footer.clear();
  FooterFontSize = 8;
  Redraw.setQuietly(true);
  Zoom.setQuietly(100);
  ZoomMode.setQuietly(0);
  PreviewPage.setQuietly(1);
  PhysicalPage.setQuietly(true);
  ShowGuides.setQuietly(true);
  announce();
}

void PageDocument::setPaperSize(double w, double h) {
  pageWidth_ = w;
  pageHeight_ = h;
}

// ---------------------------------------------------------------------------
// Document and pages

void PageDocument::openFirstPage() {
  // Any table still pending is discarded unwritten; every page takes the paper size in force when
  // it is created.
  pages_.clear();
  table_ = PendingTable{};
  composing_ = true;
  pages_.push_back(PageContent{{}, pageWidth_, pageHeight_});
}

void PageDocument::openIfClosed() {
  if (!composing_) openFirstPage();
}

void PageDocument::StartDoc() {
  // Restarts even while a document is being composed, discarding its pages.
  openFirstPage();
  CurrentX = MarginLeft;
  CurrentY = MarginTop;
  lastX_ = lastY_ = 0;
}

void PageDocument::NewPage() {
  // On a closed document this first opens a new one, so the result is two pages and the pages
  // finished before are gone.
  openIfClosed();
  pages_.push_back(PageContent{{}, pageWidth_, pageHeight_});
  CurrentX = MarginLeft;
  CurrentY = MarginTop;
}

PageContent& PageDocument::current() {
  openIfClosed();
  return pages_.back();
}

void PageDocument::EndDoc() {
  if (!composing_) {
    // Closed already (or never opened): an empty document still has a page.
    if (!pages_.empty()) {
      announce();
      return;
    }
    openFirstPage();
  }
  // A table still open is written before the footers, so that its pages get them too.
  if (table_.open) EndTable();
  composing_ = false;

  if (!Footer.isEmpty()) {
    // "left|centre|right": parts after the third are ignored and an empty part leaves its place
    // blank.
    const QStringList parts = Footer.split(QLatin1Char('|'));
    const PageFont font{FontName, FooterFontSize, false, false};
    const double h = Measurer().height(font);
    for (PageContent& page : pages_) {
      const double y = FooterTop(page.height);
      const double left = MarginLeft;
      const double right = page.width - MarginRight;
      for (int i = 0; i < std::min<int>(3, static_cast<int>(parts.size())); ++i) {
        const QString& t = parts[i];
        if (t.isEmpty()) continue;
        const double w = Measurer().width(font, t);
        // With page width 12000, side margins 1440 and a centre part 1000 wide, x = (1440 + 10560
        // − 1000) / 2 = 5500.
        const double x = i == 0 ? left : i == 1 ? (left + right - w) / 2 : right - w;
        PageOp op = base(PageOp::Kind::Text);
        op.fontSize = FooterFontSize;
        op.bold = false;
        op.italic = false;
        op.textAngle = 0;
        op.text = t;
        op.x1 = x;
        op.y1 = y;
        op.x2 = x + w;
        op.y2 = y + h;
        page.ops.push_back(op);
      }
    }
  }

  // The page count may have shrunk, so the shown page is brought back into range before
  // PageCountChanged and the one announce.
  PreviewPage.setQuietly(std::clamp(PreviewPage.value(), 1, std::max(1, PageCount())));
  if (PageCountChanged) PageCountChanged();
  announce();
}

double PageDocument::FooterTop(double pageHeight) const {
  // Without a footer the footer starts at the bottom of the page and takes no room.
  if (Footer.isEmpty()) return pageHeight;
  const double h = Measurer().height(PageFont{FontName, FooterFontSize, false, false});
  // Centred in the bottom margin.
  return pageHeight - MarginBottom + (MarginBottom - h) / 2;
}

const PageContent& PageDocument::Page(int number) const {
  static const PageContent empty;
  // A number outside 1..PageCount gives a shared empty page instead of failing.
  if (number < 1 || number > PageCount()) return empty;
  return pages_[static_cast<size_t>(number - 1)];
}

PageOp PageDocument::base(PageOp::Kind kind) const {
  PageOp op;
  op.kind = kind;
  op.penColour = penColour_;
  op.penWidth = penWidth_;
  op.penStyle = PenStyle;
  op.brushColour = BrushColor;
  op.brushStyle = BrushStyle;
  op.fontName = FontName;
  op.fontSize = FontSize;
  op.bold = FontBold;
  op.italic = FontItalic;
  op.textAngle = TextAngle;
  op.textColour = TextColor;
  return op;
}

// ---------------------------------------------------------------------------
// Changes

void PageDocument::announce() {
  // While Redraw is off nothing is called at all. Changed is called before any listener.
  if (!Redraw) return;
  if (Changed) Changed();
  // Iterating a copy lets a listener add or remove listeners without disturbing this loop.
  auto listeners = listeners_;  // a listener may come or go meanwhile
  for (auto& l : listeners) l.second();
}

int PageDocument::AddChangeListener(std::function<void()> f) {
  // Ids come from a counter that only grows, so an id removed is not handed out again for another
  // listener.
  const int id = nextListener_++;
  listeners_.emplace_back(id, std::move(f));
  return id;
}

void PageDocument::RemoveChangeListener(int id) {
  // An unknown id removes nothing.
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

// ---------------------------------------------------------------------------
// Text

void PageDocument::SetTextMeasurer(const TextMeasurer* measurer) { installedMeasurer = measurer; }

const TextMeasurer& PageDocument::Measurer() {
  static const FontMetricsMeasurer fonts;
  // Recreated never: the default measurer is built on first use and kept.
  return installedMeasurer ? *installedMeasurer : fonts;
}

double PageDocument::TextWidth(const QString& text) const { return Measurer().width(CurrentFont(), text); }

double PageDocument::TextHeight() const { return Measurer().height(CurrentFont()); }

void PageDocument::writeTextLine(double x, double y, const QString& line) {
  // An empty line writes no operation, but Text still gives it its height.
  if (line.isEmpty()) return;
  PageOp op = base(PageOp::Kind::Text);
  op.text = line;
  op.x1 = x;
  op.y1 = y;
  op.x2 = x + TextWidth(line);
  op.y2 = y + TextHeight();
  current().ops.push_back(std::move(op));
}

namespace {

// One paragraph (no "\n" in it) cut into lines of at most `room` twips as
// measured by `width`.
std::vector<QString> WrapParagraph(const QString& paragraph, double room, bool breakWords,
                                   const std::function<double(const QString&)>& width) {
  // An empty paragraph still yields one empty line, as the final push is unconditional.
  std::vector<QString> lines;
  QString line;
  // A word wider than the room alone, cut into lines that each fit: on each,
  // the most characters that fit (one at least). Only the line being filled
  // is measured, never the rest of the word, and the search starts from the
  // length of the line before, which the next one mostly shares: a word of a
  // hundred thousand characters is cut in time linear in its length.
  auto cut = [&](const QString& word) {
    qsizetype from = 0;
    qsizetype guess = 1;
    // Each test measures only the part of the word from `from`, n units long.
    const auto fits = [&](qsizetype n) { return width(word.mid(from, n)) <= room; };
    while (word.size() - from > 1) {
      const qsizetype left = word.size() - from;
      qsizetype n = std::clamp<qsizetype>(guess, 1, left);
      // Grows n while one more unit still fits, or shrinks it until it fits or reaches one unit.
      if (fits(n)) {
        while (n < left && fits(n + 1)) ++n;
      } else {
        while (n > 1 && !fits(--n)) {
        }
      }
      if (word[from + n - 1].isHighSurrogate() && n < left) ++n;  // a character is not split
      // The rest of the word fits on one line: it stays in `line`, where the pieces after it can
      // join it.
      if (n >= left) break;
      lines.push_back(word.mid(from, n));
      from += n;
      guess = n;
    }
    line = word.mid(from);
  };
  for (const QString& piece : Pieces(paragraph)) {
    const QString candidate = line + piece;
    // Blanks at the end never break a line; a word that does not fit goes
    // to the next line unless it is the line's first.
    if (!HasInk(piece) || width(candidate) <= room) {
      line = candidate;
      continue;
    }
    const bool lineHasInk = HasInk(line);
    if (lineHasInk) lines.push_back(line);
    // After a line with ink, the new line drops the word's leading blanks; a line of blanks only
    // keeps them before the word.
    const QString word = lineHasInk ? piece.trimmed() : candidate;
    if (breakWords && width(word) > room) cut(word);
    else line = word;
  }
  // The line being filled is pushed even when it holds only blanks.
  lines.push_back(line);
  return lines;
}

// The first `n` characters of a text, or its last `n`, one fewer where the
// cut would split a character of two code units.
QString HeadOf(const QString& s, qsizetype n) {
  // With a two-unit character at positions 1 and 2, HeadOf(s, 2) keeps only position 0.
  if (n > 0 && n < s.size() && s[n - 1].isHighSurrogate()) --n;
  return s.left(n);
}
QString TailOf(const QString& s, qsizetype n) {
  // The kept part would start on the second unit of a pair: one unit less is kept.
  if (n > 0 && n < s.size() && s[s.size() - n].isLowSurrogate()) --n;
  return s.right(n);
}

// A text cut to one line of at most `room` as measured by `width` (see
// FitText). The kept length is found by halving, so that a text of any
// length is measured a few dozen times at most.
QString Elide(QString text, double room, qsizetype middleFrom, const std::function<double(const QString&)>& width) {
  // "\r\n" is replaced first so that it becomes one blank, not two.
  text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  text.replace(QLatin1Char('\r'), QLatin1Char(' '));
  if (width(text) <= room) return text;
  const QString dots(QChar(0x2026));
  // When even "…" alone does not fit, nothing is shown.
  if (width(dots) > room) return {};
  QString head;
  QString cut = text;
  bool middle = false;
  // With middleFrom, the text before it is kept whole and the dots go inside the rest, keeping its
  // start and end; when that head and "…" do not fit, the dots go at the end as without it.
  if (middleFrom >= 0 && middleFrom < text.size()) {
    head = text.left(middleFrom);
    if (width(head + dots) <= room) {
      cut = text.mid(middleFrom);
      middle = true;
    } else {
      head.clear();
    }
  }
  const auto candidate = [&](qsizetype kept) {
    if (!middle) return HeadOf(cut, kept) + dots;
    // Kept units are shared, the extra one going to the start: 5 keeps 3 before "…" and 2 after.
    return head + HeadOf(cut, (kept + 1) / 2) + dots + TailOf(cut, kept / 2);
  };
  // Keeping none fits; keeping all does not.
  qsizetype fits = 0, failsAt = cut.size();
  while (failsAt - fits > 1) {
    const qsizetype mid = fits + (failsAt - fits) / 2;
    if (width(candidate(mid)) <= room) fits = mid;
    else failsAt = mid;
  }
  return candidate(fits);
}

// The paragraphs of a text: its parts between "\n", each without the "\r"
// of a "\r\n".
std::vector<QString> Paragraphs(const QString& text) {
  std::vector<QString> paragraphs;
  // A text without "\n" is one paragraph, and an empty text one empty paragraph.
  for (QString paragraph : text.split(QLatin1Char('\n'))) {
    if (paragraph.endsWith(QLatin1Char('\r'))) paragraph.chop(1);
    paragraphs.push_back(std::move(paragraph));
  }
  return paragraphs;
}

}  // namespace

QString PageDocument::FitText(const QString& text, double room, qsizetype middleFrom) const {
  return Elide(text, room, middleFrom, [this](const QString& t) { return TextWidth(t); });
}

std::vector<QString> PageDocument::WrapText(const QString& text, double room, bool breakWords) const {
  std::vector<QString> lines;
  const auto width = [this](const QString& t) { return TextWidth(t); };
  // Every paragraph yields at least one line, so the lines are at least as many as the paragraphs.
  for (const QString& paragraph : Paragraphs(text))
    for (QString& line : WrapParagraph(paragraph, room, breakWords, width)) lines.push_back(std::move(line));
  return lines;
}

void PageDocument::Text(const QString& text) {
  PageContent& page = current();
  const double x = CurrentX;
  double y = CurrentY;
  const double right = page.width - MarginRight;
  // Rotated text, or text starting at or past the right margin, is not wrapped: it breaks only at
  // "\n".
  const bool wrap = TextAngle == 0 && x < right;
  const double lineHeight = TextHeight();

  // `lines` is never empty, which lines.back() below relies on.
  const std::vector<QString> lines = wrap ? WrapText(text, right - x) : Paragraphs(text);
  for (size_t j = 0; j < lines.size(); ++j) {
    if (j > 0) y += lineHeight;
    writeTextLine(x, y, lines[j]);
  }
  // The cursor stays on the last line's top, just after its text, so the next Text call goes on on
  // the same line.
  CurrentX = x + TextWidth(lines.back());
  CurrentY = y;
}

TextCorners CornersOfText(const PageOp& op) {
  const double w = op.x2 - op.x1;
  const double h = op.y2 - op.y1;
  // The angle is in tenths of a degree: 900 turns the box by 90°, putting its second corner w
  // above the first, so the text reads upward.
  const double a = op.textAngle / 10.0 * std::numbers::pi / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  // Corners in order: start of the top edge, its end, then the bottom edge from end back to start.
  const double u[4] = {0, w, w, 0};
  const double v[4] = {0, 0, h, h};
  TextCorners t{};
  for (int i = 0; i < 4; ++i) {
    t.x[i] = op.x1 + u[i] * c + v[i] * s;
    t.y[i] = op.y1 - u[i] * s + v[i] * c;
  }
  return t;
}

bool TextsOverlap(const TextCorners& a, const TextCorners& b) {
  // Two convex boxes are apart when the shadows of both on the normal of
  // one of their edges do not overlap.
  constexpr double kTouch = 1e-6;
  for (const TextCorners* box : {&a, &b}) {
    // Edges 0 and 1 suffice for each box: the other two are parallel to them.
    for (int e = 0; e < 2; ++e) {
      const double nx = -(box->y[e + 1] - box->y[e]);
      const double ny = box->x[e + 1] - box->x[e];
      if (nx == 0 && ny == 0) continue;
      double aMin = 1e300, aMax = -1e300, bMin = 1e300, bMax = -1e300;
      for (int i = 0; i < 4; ++i) {
        const double pa = a.x[i] * nx + a.y[i] * ny;
        const double pb = b.x[i] * nx + b.y[i] * ny;
        aMin = std::min(aMin, pa), aMax = std::max(aMax, pa);
        bMin = std::min(bMin, pb), bMax = std::max(bMax, pb);
      }
      const double scale = std::hypot(nx, ny);
      // Projections grow with the normal's length, so the tolerance does too; boxes that only
      // touch count as apart.
      if (aMax - bMin <= kTouch * scale || bMax - aMin <= kTouch * scale) return false;
    }
  }
  return true;
}

// ---------------------------------------------------------------------------
// Lines, rectangles, polylines

void PageDocument::DrawLine(double x1, double y1, double x2, double y2) {
  AddShape(PageOp::Kind::Line, x1, y1, x2, y2);
  // The end is kept for the two-argument DrawLine; rectangles and polylines do not move it.
  lastX_ = x2;
  lastY_ = y2;
}

// After StartDoc or Reset this draws from (0, 0).
void PageDocument::DrawLine(double x, double y) { DrawLine(lastX_, lastY_, x, y); }

void PageDocument::DrawRectangle(double x1, double y1, double x2, double y2) {
  AddShape(PageOp::Kind::Rectangle, x1, y1, x2, y2);
}

void PageDocument::AddShape(PageOp::Kind kind, double x1, double y1, double x2, double y2) {
  PageOp op = base(kind);
  op.x1 = x1;
  op.y1 = y1;
  op.x2 = x2;
  op.y2 = y2;
  current().ops.push_back(std::move(op));
}

void PageDocument::Polyline(const QString& points) {
  std::vector<double> values;
  // Numbers separated by any white space; "0 0 100 100 x 5" stops at "x" and gives one segment
  // from (0, 0) to (100, 100).
  const QStringList items = points.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  for (const QString& item : items) {
    bool ok = false;
    const double v = item.toDouble(&ok);
    if (!ok || !std::isfinite(v)) break;
    values.push_back(v);
  }
  // An odd number of values loses the last, and fewer than two points add nothing.
  if (values.size() % 2 != 0) values.pop_back();
  if (values.size() < 4) return;
  PageOp op = base(PageOp::Kind::Polyline);
  op.points = std::move(values);
  // The first and last points fill the box fields.
  op.x1 = op.points[0];
  op.y1 = op.points[1];
  op.x2 = op.points[op.points.size() - 2];
  op.y2 = op.points.back();
  current().ops.push_back(std::move(op));
}

// ---------------------------------------------------------------------------
// Tables

void PageDocument::SetTableSetting(int index, int value) {
  // Setting an index again replaces its value; an index never set reads 0.
  for (auto& s : tableSettings_) {
    if (s.first == index) {
      s.second = value;
      return;
    }
  }
  tableSettings_.emplace_back(index, value);
}

int PageDocument::TableSetting(int index) const {
  for (const auto& s : tableSettings_)
    if (s.first == index) return s.second;
  return 0;
}

double PageDocument::TableRowHeight() const { return TextHeight() + 2 * kCellPaddingY; }

void PageDocument::StartTable() {
  // Rows of a table started and not ended are discarded unwritten.
  openIfClosed();
  table_ = PendingTable{};
  table_.open = true;
}

std::vector<PageDocument::TableColumn> PageDocument::parseColumns(const QString& format) {
  std::vector<TableColumn> columns;
  QString f = format;
  // Only the part before the first ";" is read.
  const int semicolon = static_cast<int>(f.indexOf(QLatin1Char(';')));
  if (semicolon >= 0) f.truncate(semicolon);
  for (QString entry : f.split(QLatin1Char('|'))) {
    entry = entry.trimmed();
    if (entry.isEmpty()) continue;
    TableColumn c;
    int i = 0;
    if (entry[0] == QLatin1Char('<')) c.align = 0, ++i;
    else if (entry[0] == QLatin1Char('^')) c.align = 1, ++i;
    else if (entry[0] == QLatin1Char('>')) c.align = 2, ++i;
    while (i < entry.size() && !entry[i].isDigit() && entry[i] != QLatin1Char('.')) ++i;  // "+" and the like
    bool ok = false;
    const double w = entry.mid(i).toDouble(&ok);
    c.width = ok && w > 0 ? w : kDefaultColumnWidth;
    columns.push_back(c);
  }
  return columns;
}

void PageDocument::AddTable(const QString& format, const QString& header, const QString& body) {
  // Outside StartTable the table is written at once. Inside, the first call fixes columns and
  // header and later calls only add body rows.
  const bool standalone = !table_.open;
  if (standalone) StartTable();
  if (!table_.hasFormat) {
    table_.hasFormat = true;
    table_.columns = parseColumns(format);
    for (const QString& row : SplitRows(header)) table_.header.push_back(row.split(QLatin1Char('|')));
  }
  for (const QString& row : SplitRows(body)) table_.body.push_back(row.split(QLatin1Char('|')));
  if (standalone) EndTable();
}

void PageDocument::AddTableLead(const QString& format, const QString& rows) {
  // A lead needs an open table, and a lead without columns is dropped.
  if (!table_.open) return;
  TableLead lead;
  lead.columns = parseColumns(format);
  for (const QString& row : SplitRows(rows)) lead.rows.push_back(row.split(QLatin1Char('|')));
  if (!lead.columns.empty()) table_.leads.push_back(std::move(lead));
}

void PageDocument::EndTable() {
  if (!table_.open) return;
  // The table is taken out and closed before writing, so that anything called back during writing
  // sees no open table.
  PendingTable table = std::move(table_);
  table_ = PendingTable{};
  writeTable(table);
}

double PageDocument::writeRow(const std::vector<TableColumn>& columns, const QStringList& fields, double x,
                              double y) {
  const double h = TableRowHeight();
  const double textHeight = TextHeight();
  double left = x;
  for (size_t c = 0; c < columns.size(); ++c) {
    const double cellRight = left + columns[c].width;
    // A row with fewer fields leaves the last cells empty; fields past the last column are
    // ignored.
    const QString field = c < static_cast<size_t>(fields.size()) ? fields[static_cast<int>(c)] : QString();
    if (!field.isEmpty()) {
      const double innerLeft = left + kCellPaddingX;
      const double innerRight = cellRight - kCellPaddingX;
      const double room = innerRight - innerLeft;
      // A text too wide for its cell is written smaller, its box standing on
      // the row's line as the others, down to half the size; then cut. The
      // blanks at its ends may pass the cell's edge (a number's blank for
      // its sign, before it in a right-aligned column): only what shows
      // must fit.
      PageFont font = CurrentFont();
      QString text = field;
      const auto width = [&font](const QString& t) { return Measurer().width(font, t); };
      const auto blank = [](QChar ch) { return ch.isSpace(); };
      const qsizetype leading = std::find_if_not(text.begin(), text.end(), blank) - text.begin();
      const qsizetype trailing = std::find_if_not(text.rbegin(), text.rend(), blank) - text.rbegin();
      // Left-aligned text may let trailing blanks pass the edge, right-aligned leading ones;
      // centred text counts the wider of the two trims. A field of blanks only needs no room.
      const auto shown = [&] {
        if (leading == text.size()) return 0.0;
        const double all = width(text);
        const double lead = width(text.left(leading));
        const double trail = width(text.right(trailing));
        switch (columns[c].align) {
          case 0: return all - trail;
          case 1: return std::max(all - 2 * lead, all - 2 * trail);
          default: return all - lead;
        }
      };
      double need = shown();
      const double smallest = FontSize / 2;
      for (int tries = 0; need > room && font.size > smallest && tries < 8; ++tries) {
        // Scales by room over need, rounded down to a tenth, never below half: size 10, room 900
        // and need 1200 give 7.5. At most eight tries.
        font.size = std::max(smallest, std::floor(font.size * std::max(room, 0.0) / need * 10) / 10);
        need = shown();
      }
      // Still too wide at its smallest: it is cut with "…", its end blanks dropped.
      if (need > room) text = Elide(text.trimmed(), room, -1, width);
      const double w = width(text);
      const double lineHeight = font.size == FontSize ? textHeight : Measurer().height(font);
      const double tx = columns[c].align == 0   ? innerLeft
                        : columns[c].align == 1 ? (innerLeft + innerRight - w) / 2
                                                : innerRight - w;
      PageOp op = base(PageOp::Kind::Text);
      op.textAngle = 0;
      op.text = text;
      op.fontSize = font.size;
      op.x1 = tx;
      // A smaller font sits lower by the difference in line height, so its bottom stays on the
      // row's line.
      op.y1 = y + kCellPaddingY + (textHeight - lineHeight);
      op.x2 = tx + w;
      op.y2 = op.y1 + lineHeight;
      // Drawing is held to the cell inside its padding.
      op.clipped = true;
      op.clipX1 = innerLeft;
      op.clipY1 = y + kCellPaddingY;
      op.clipX2 = innerRight;
      op.clipY2 = y + h - kCellPaddingY;
      // A text elided to nothing adds no operation.
      if (!text.isEmpty()) current().ops.push_back(std::move(op));
    }
    left = cellRight;
  }
  return h;
}

void PageDocument::writeTable(const PendingTable& table) {
  const double x = CurrentX;
  double y = CurrentY;
  // Without columns nothing is written and the cursor stays where it was.
  if (table.columns.empty()) return;

  // Row tops and the bottom of the part of the table on the present page.
  std::vector<double> rowLines;
  auto drawBordersOf = [&](const std::vector<TableColumn>& columns, const std::vector<double>& lines) {
    // TableBorder 0 draws no lines; fewer than two row lines mean no row on this page.
    if (TableBorder == 0 || lines.size() < 2) return;
    double width = 0;
    for (const TableColumn& c : columns) width += c.width;
    PageContent& page = current();
    auto line = [&](double x1, double y1, double x2, double y2) {
      PageOp op = base(PageOp::Kind::Line);
      op.penColour = 0;
      op.penWidth = kTableLineWidth;
      op.penStyle = 0;
      op.x1 = x1;
      op.y1 = y1;
      op.x2 = x2;
      op.y2 = y2;
      page.ops.push_back(std::move(op));
    };
    // A line at each row top and the last bottom, then one at each column edge from first to last
    // row line.
    for (double ly : lines) line(x, ly, x + width, ly);
    double cx = x;
    line(cx, lines.front(), cx, lines.back());
    for (const TableColumn& c : columns) {
      cx += c.width;
      line(cx, lines.front(), cx, lines.back());
    }
  };
  auto drawBorders = [&] { drawBordersOf(table.columns, rowLines); };
  // The leads on a page the table has gone on to, each with its own columns.
  auto writeLeads = [&] {
    for (const TableLead& lead : table.leads) {
      std::vector<double> lines{y};
      for (const QStringList& row : lead.rows) {
        // Lead and header rows report 0 to RowEvent; body rows report their number from 1.
        if (RowEvent) RowEvent(0);
        y += writeRow(lead.columns, row, x, y);
        lines.push_back(y);
      }
      drawBordersOf(lead.columns, lines);
    }
  };
  auto writeHeader = [&] {
    for (const QStringList& row : table.header) {
      if (RowEvent) RowEvent(0);
      if (rowLines.empty()) rowLines.push_back(y);
      y += writeRow(table.columns, row, x, y);
      rowLines.push_back(y);
    }
  };
  // The bottom of the page the table starts on, taken once.
  const double bottom = [&] { return current().height - MarginBottom; }();

  // A table whose header and first row do not fit starts on a new page.
  const double firstRows =
      TableRowHeight() * (static_cast<double>(table.header.size()) + (table.body.empty() ? 0 : 1));
  // A table already at the top margin is not moved, so one taller than a page does not start on a
  // new page again and again.
  if (y + firstRows > bottom && y > MarginTop) {
    NewPage();
    y = MarginTop;
    writeLeads();
  }

  writeHeader();
  bool bodyOnPage = false;
  for (size_t i = 0; i < table.body.size(); ++i) {
    // Each page takes at least one body row before breaking, so a row taller than the page cannot
    // loop.
    if (bodyOnPage && y + TableRowHeight() > current().height - MarginBottom) {
      drawBorders();
      rowLines.clear();
      NewPage();
      y = MarginTop;
      writeLeads();
      writeHeader();
      bodyOnPage = false;
    }
    if (RowEvent) RowEvent(static_cast<int>(i) + 1);
    if (rowLines.empty()) rowLines.push_back(y);
    y += writeRow(table.columns, table.body[i], x, y);
    rowLines.push_back(y);
    bodyOnPage = true;
  }
  drawBorders();
  // The cursor ends below the table at its left edge.
  CurrentX = x;
  CurrentY = y;
}

// ---------------------------------------------------------------------------

PageDocument& ReportPreview() {
  // Created on first call and kept; each preview has its own properties and pages.
  static PageDocument d;
  return d;
}

PageDocument& ProfilePreview() {
  static PageDocument d;
  return d;
}

void ResetPreviews() {
  ReportPreview().Reset();
  ProfilePreview().Reset();
}

}  // namespace tellumo

namespace tellumo {

// The view's paging and the printer's work.
void PageDocument::ShowPageFromView(int page) {
  // The assignment clamps the page, so FollowPage is given a page that exists.
  PreviewPage = page;
  if (FollowPage) FollowPage(PreviewPage);
}

void PageDocument::PrintDoc() { PrintDoc(1, PageCount()); }

void PageDocument::PrintDoc(int fromPage, int toPage) {
  // Cut to the pages there are; a range with none of them sends nothing.
  fromPage = std::max(fromPage, 1);
  toPage = std::min(toPage, PageCount());
  if (fromPage > toPage) return;
  const int code = Printers().print(*this, fromPage, toPage);
  // A failure is only stored in ErrorCode and reported through Error.
  if (code != 0) {
    ErrorCode = code;
    if (Error) Error();
  }
}

void PageDocument::BeginPrintBatch() { Printers().beginBatch(); }

void PageDocument::EndPrintBatch() {
  const int code = Printers().endBatch();
  if (code != 0) {
    ErrorCode = code;
    if (Error) Error();
  }
}

bool PageDocument::PrintDialog(int kind) {
  PaperSetup setup{pageWidth_, pageHeight_, MarginLeft, MarginTop, MarginRight, MarginBottom};
  // Kind 1 shows page setup; any other kind shows printer setup.
  const bool accepted =
      kind == 1 ? Printers().pageSetup(*this, setup) : Printers().printerSetup(*this, setup);
  // A cancelled dialog leaves paper and margins unchanged.
  if (!accepted) return false;
  // Pages already made keep their size; only pages created later take the new paper.
  setPaperSize(setup.width, setup.height);
  MarginLeft = setup.marginLeft;
  MarginTop = setup.marginTop;
  MarginRight = setup.marginRight;
  MarginBottom = setup.marginBottom;
  return true;
}

}  // namespace tellumo
