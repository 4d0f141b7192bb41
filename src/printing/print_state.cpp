/*
 * Holds the print-side state the handlers read and write, with the start values the window lays
 * down: plot scale and origin, margins, and the list, box, check, scroll and caption states. It
 * also merges change notices to the window. NotifyReportControls calls the window's hook at once
 * unless a ReportControlsBatch is alive; then a single notice waits until the outermost batch
 * ends. ResetPrintState puts every value back to its start and also clears the report and
 * preview-refresh state.
 */
#include "printing/print_state.h"

#include "platform/page_document.h"

#include "printing/preview_refresh.h"
#include "printing/report.h"

namespace tellumo {

double PlotScale = 0.0;
double PlotOriginX = 0.0;
double PlotOriginY = 0.0;
double LeftMargin = 0.0;
double TopMargin = 0.0;
double RightMargin = 0.0;
double BottomMargin = 0.0;
// Starts as the report preview's own margins, read when the program's statics are set up.
PreviewMargins VSPrintMargins{ReportPreview().MarginLeft, ReportPreview().MarginTop, ReportPreview().MarginRight,
                              ReportPreview().MarginBottom};

namespace {

// The lists as the window lays them down: the font list shows "Arial", the
// zoom lists hold their entries with none chosen.
ComboBoxState FontListAtStart() {
  ComboBoxState s;
  s.Text = QStringLiteral("Arial");
  return s;
}
ComboBoxState ZoomPercentsAtStart() {
  ComboBoxState s;
  s.List = {QStringLiteral("25%"),  QStringLiteral("50%"),  QStringLiteral("75%"), QStringLiteral("100%"),
            QStringLiteral("150%"), QStringLiteral("200%"), QStringLiteral("400%")};
  return s;
}
ComboBoxState ZoomModesAtStart() {
  ComboBoxState s;
  s.List = {QStringLiteral("Percentage"), QStringLiteral("Thumbnail"), QStringLiteral("TwoPages"),
            QStringLiteral("WholePage"),  QStringLiteral("PageWidth"), QStringLiteral("Stretch")};
  return s;
}

}  // namespace

ComboBoxState ListePolices = FontListAtStart();
ComboBoxState cmbPercent = ZoomPercentsAtStart();
ComboBoxState cmbZoomMode = ZoomModesAtStart();
int VSPrintLeft = 2000;
bool cmbPercentEnabled = true;
bool cmbPercent2Enabled = true;
ComboBoxState cmbPercent2 = ZoomPercentsAtStart();
ComboBoxState cmbZoomMode2 = ZoomModesAtStart();
TextBoxState Text23{QStringLiteral("1"), 0xFFFFFF};
CheckBoxState First_page{0, QStringLiteral("Print &first page only")};
CheckBoxState chkPhysicalPage{1, QStringLiteral("Ph&ysical Page")};
CheckBoxState chkShowGuides{1, QStringLiteral("&Show Guides")};
ScrollBarState scrlpage;
CaptionState lblpage{QStringLiteral("Page count")};
CaptionState Label18;

// A function-local static, so the hooks exist on first use whatever order the other statics are
// set up in.
ReportHooks& ReportUi() {
  static ReportHooks hooks;
  return hooks;
}

namespace {
int batchDepth = 0;
bool noticeWaiting = false;

void GiveNotice() {
  // The hook is copied: the window may replace it while it runs.
  const std::function<void()> hook = ReportUi().controlsChanged;
  if (hook) hook();
}
}  // namespace

void NotifyReportControls() {
  if (batchDepth > 0) {
    // Inside a batch the notice is only marked as waiting, so several notices in one batch give a
    // single call.
    noticeWaiting = true;
    return;
  }
  GiveNotice();
}

ReportControlsBatch::ReportControlsBatch() { ++batchDepth; }

ReportControlsBatch::~ReportControlsBatch() {
  // Only the outermost batch's end gives the waiting notice: a nested batch going from depth 2 to
  // 1 returns here and leaves it waiting.
  if (--batchDepth > 0 || !noticeWaiting) return;
  noticeWaiting = false;
  GiveNotice();
}

void ResetPrintState() {
  PlotScale = PlotOriginX = PlotOriginY = 0.0;
  LeftMargin = TopMargin = RightMargin = BottomMargin = 0.0;
  VSPrintMargins = PageMargins{};
  ListePolices = FontListAtStart();
  cmbPercent = ZoomPercentsAtStart();
  cmbZoomMode = ZoomModesAtStart();
  VSPrintLeft = 2000;
  cmbPercentEnabled = cmbPercent2Enabled = true;
  cmbPercent2 = ZoomPercentsAtStart();
  cmbZoomMode2 = ZoomModesAtStart();
  Text23 = TextBoxState{QStringLiteral("1"), 0xFFFFFF};
  First_page.Value = 0;
  chkPhysicalPage.Value = 1;
  chkShowGuides.Value = 1;
  scrlpage = ScrollBarState{};
  lblpage.Caption = QStringLiteral("Page count");
  Label18.Caption.clear();
  // With the drawn-files key cleared, the next check redraws the section whenever a listed profile
  // file can be read.
  ResetReportState();
  ResetPreviewRefreshState();
}

}  // namespace tellumo
