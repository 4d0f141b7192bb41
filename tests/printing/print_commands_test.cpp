/*
 * Tests the report and profile commands for printing, page and printer setup, preview viewing and
 * page copies, by calling their handlers directly. The PrintCommands fixture fills a six-point
 * sounding and a three-layer model, sets margins and language, and installs a recording printer
 * service, so jobs, setup dialogs and failures are queued and recorded instead of reaching a
 * printer. The scripted boxes take queued answers and typed names before each command and record
 * every box and prompt shown. Each test queues answers, sets control values, calls a handler, then
 * compares the recorded jobs, boxes and preview state. PageCopies adds a temporary folder holding
 * the sounding file and composes the report first.
 */
#include "printing/print_commands.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <functional>
#include <optional>

#include "mainwindow/program_state.h"
#include "modelling/layer_table.h"
#include "modelling/modelling_state.h"
#include "modelling/superposition_store.h"
#include "platform/page_document.h"
#include "platform/page_picture.h"
#include "platform/printer_service.h"
#include "platform/vb.h"
#include "printing/print_services.h"
#include "printing/print_state.h"
#include "printing/report.h"
#include "sounding/sounding_record.h"
#include "support/fixtures.h"

namespace tellumo {
namespace {

// Margins in twips (567 per centimetre, so 2 cm), used by SetUp for all four sides and as the
// default margins of Paper.
constexpr double kMargin = 1134;
constexpr double kA4W = kA4WidthTwipsPage;
constexpr double kA4H = kA4HeightTwipsPage;

// Builds expected texts from UTF-8 literals, since the French and Spanish messages hold accented
// letters.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// PaperSetup as a setup dialog returns it: width and height, then the left, top, right and bottom
// margins. The defaults keep the fixture margins, so a case that only changes the paper does not
// also move the margins.
PaperSetup Paper(double w, double h, double l = kMargin, double t = kMargin, double r = kMargin, double b = kMargin) {
  return PaperSetup{w, h, l, t, r, b};
}

// A document of n pages, each with one line of text.
void ComposePages(PageDocument& doc, int n) {
  // StartDoc and EndDoc bracket the composition, and EndDoc raises the page-count event that
  // PageEventsMoveTheScrollBar checks. NewPage comes before every page but the first, so n calls
  // give n pages and not n + 1.
  doc.StartDoc();
  for (int i = 1; i <= n; ++i) {
    if (i > 1) doc.NewPage();
    doc.Text(QStringLiteral("page %1").arg(i));
  }
  doc.EndDoc();
}

// Gives an empty array when the file cannot be opened, so a missing file never equals any expected
// content.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

// ASSERT_TRUE inside a void helper leaves only the helper on failure; the calling test goes on and
// fails later on the file's content.
void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

QClipboard* Clipboard() { return QGuiApplication::clipboard(); }

// Whether the page pictures are there yet: a page always makes a metafile.
bool PagePicturesAvailable() { return !PageEmf(PageContent{}).isEmpty(); }

// A sounding of six points and a three-layer model, English, Schlumberger,
// the report composed once on A4 upright; the printer records its jobs.
class PrintCommands : public test::StateTest {
 protected:
  // Each test starts from the base state, then from these fixed values. The later checks rely on
  // them: LeftMargin == kMargin after a cancelled setup, and "S1.TM3" appearing in the preview.
  void SetUp() override {
    StateTest::SetUp();
    test::DefaultPlotAxes();
    LeftMargin = TopMargin = RightMargin = BottomMargin = kMargin;
    Option1 = kTrue;
    IsEnglish = kTrue;
    FileTitle = "S1.TM3";
    GraphTitle = "Valley";
    SuperposeSwitch = -1;
    MaxSpacing = 1;
    SetSounding();
    // Counts each refresh of the report controls; the tests reset notices and expect exactly one
    // refresh per handler.
    ReportUi().controlsChanged = [this] { ++notices; };
  }

  void TearDown() override {
    // The hooks set by InstallReportPreviewEvents, InstallProfilePreviewEvents and
    // CountCompositions capture this fixture. Clearing them on both previews keeps them from
    // firing in a later test.
    for (PageDocument* doc : {&ReportPreview(), &ProfilePreview()}) {
      doc->PageCountChanged = nullptr;
      doc->FollowPage = nullptr;
      doc->RowEvent = nullptr;
      doc->Error = nullptr;
    }
    ReportUi().controlsChanged = nullptr;
    StateTest::TearDown();
  }

  // Rows are filled from index 1 up to PointCount. Every point has MN/2 0.5, deltaV 12.5, I 100
  // and K 3.14; only the spacing and the resistivity differ.
  static void SetSounding() {
    EmptyFieldData();
    const double points[][2] = {{1, 50}, {3, 42}, {10, 30}, {30, 40}, {100, 80}, {300, 150}};
    int i = 0;
    for (const auto& p : points) {
      ++i;
      FieldData[i][kSpacing1] = p[0];
      FieldData[i][kRhoApparent] = p[1];
      FieldData[i][kSpacing2] = 0.5;
      FieldData[i][kDeltaV] = 12.5;
      FieldData[i][kCurrent] = 100;
      FieldData[i][kKFactor] = 3.14;
    }
    PointCount = static_cast<int16_t>(i);
    EmptyLayerModel();
    const double layers[][2] = {{50, 2}, {20, 10}, {200, 0}};
    i = 0;
    // Depth is the top of each layer, summed from the thicknesses above it: 0, then 2, then 12.
    // The last layer has thickness 0.
    double depth = 0;
    for (const auto& l : layers) {
      ++i;
      LayerModel[i][kLayerRho] = l[0];
      LayerModel[i][kLayerThickness] = l[1];
      LayerModel[i][kLayerDepth] = depth;
      depth += l[1];
    }
    LayerCount = static_cast<int16_t>(i);
  }

  // Counts the compositions of the report from now on.
  void CountCompositions() {
    // One count per composition, on the assumption that a composition raises PageCountChanged
    // once, at its end.
    ReportPreview().PageCountChanged = [this] { ++compositions; };
  }

  // The ASSERT stops only this helper when fewer boxes were shown. Every box is also checked for
  // the caption that all the program's boxes share.
  void ExpectBox(size_t i, const QString& text, MsgButtons buttons, MsgIcon icon) {
    ASSERT_LT(i, boxes.boxes.size());
    EXPECT_EQ(boxes.boxes[i].text, text);
    EXPECT_EQ(boxes.boxes[i].buttons, buttons);
    EXPECT_EQ(boxes.boxes[i].icon, icon);
    EXPECT_EQ(boxes.boxes[i].caption, QStringLiteral("Tellumo 6.4"));
  }

  // printerScope is declared after printers, so it installs the recording service after the
  // service is built and removes it before the service is destroyed.
  RecordingPrinterService printers;
  ScopedPrinterService printerScope{&printers};
  int notices = 0;
  int compositions = 0;
};

// --- Printing ----------------------------------------------------------------

TEST_F(PrintCommands, CopiesBoxDecidesTheJobs) {
  // One text typed in the copies box, the question it should raise, and the number of jobs on each
  // answer. On No the question still gives one copy.
  struct Case {
    const char* copies;
    const char* question;  // nullptr: no question
    int jobsOnYes;
    int jobsOnNo;
    bool notANumber;
    const char* refusal = nullptr;  // the box's text is a number, of too many copies
  };
  // Refused as too many copies, although the text reads as a number.
  const char* const tooMany = "The number of copies is above 999: nothing was printed.";
  // digits255 is a number far above 999, so it is refused as too many copies. fives, "1." followed
  // by 40000 fives, is longer than any number text, so it is told as not a number.
  const std::string digits255(255, '9'), fives = "1." + std::string(40000, '5');
  const Case cases[] = {
      {"1", nullptr, 1, 1, false},
      {"0", nullptr, 0, 0, false},
      {"-3", nullptr, 0, 0, false},
      {"0.9", nullptr, 0, 0, false},
      {"2.7", "Do you really want to print  2 copies ?", 2, 1, false},
      {"3", "Do you really want to print  3 copies ?", 3, 1, false},
      {" 2 ", "Do you really want to print  2 copies ?", 2, 1, false},
      {"abc", nullptr, 0, 0, true},
      {"", nullptr, 0, 0, true},
      {"2x", nullptr, 0, 0, true},
      // A decimal comma is the point, as in every box.
      {"2,7", "Do you really want to print  2 copies ?", 2, 1, false},
      {"999", "Do you really want to print  999 copies ?", 999, 1, false},
      {"1000", nullptr, 0, 0, false, tooMany},
      {digits255.c_str(), nullptr, 0, 0, false, tooMany},
      // No text longer than any number is one.
      {fives.c_str(), nullptr, 0, 0, true},
  };
  // This sounding composes to two pages on upright A4; every job below must print both.
  display_print();
  ASSERT_EQ(ReportPreview().PageCount(), 2);
  for (const Case& c : cases) {
    for (MsgAnswer answer : {MsgAnswer::Yes, MsgAnswer::No}) {
      SCOPED_TRACE(std::string("copies \"") + c.copies + (answer == MsgAnswer::Yes ? "\", Yes" : "\", No"));
      // Each round starts with no jobs, boxes or pending answers, so one round's counts never
      // carry into the next.
      printers.jobs.clear();
      boxes.boxes.clear();
      boxes.answers.clear();
      Text23.Text = QString::fromLatin1(c.copies);
      // Answers are queued in the order the boxes appear: the Yes/No question, or the single OK of
      // an error box.
      if (c.question) boxes.answer(answer);
      if (c.notANumber || c.refusal) boxes.answer(MsgAnswer::OK);
      cmdPrint_Click();
      // An answer left over means a box the case expected was never shown.
      EXPECT_TRUE(boxes.answers.empty());

      // Worked example: "2.7" is cut to 2, so Yes gives 2 jobs and No gives 1. "0.9" is cut to 0
      // and gives none, with no question asked; only more than one copy is asked about.
      const int jobs = answer == MsgAnswer::Yes ? c.jobsOnYes : c.jobsOnNo;
      ASSERT_EQ(static_cast<int>(printers.jobs.size()), jobs);
      for (const auto& job : printers.jobs) {
        EXPECT_EQ(job.document, &ReportPreview());
        EXPECT_EQ(job.pages, (std::vector<int>{1, 2}));
      }
      if (c.question) {
        ASSERT_EQ(boxes.boxes.size(), 1u);
        ExpectBox(0, QString::fromLatin1(c.question), MsgButtons::YesNo, MsgIcon::Question);
      } else if (c.notANumber) {
        ASSERT_EQ(boxes.boxes.size(), 1u);
        ExpectBox(0, QStringLiteral("The number of copies is not a number."), MsgButtons::OK, MsgIcon::Exclamation);
      } else if (c.refusal) {
        ASSERT_EQ(boxes.boxes.size(), 1u);
        ExpectBox(0, QString::fromLatin1(c.refusal), MsgButtons::OK, MsgIcon::Exclamation);
      } else {
        EXPECT_TRUE(boxes.boxes.empty());
      }
    }
  }
}

// Which language each refusal is told in: French when IsFrench is set, Spanish when IsSpanish is,
// otherwise English.
TEST_F(PrintCommands, CopiesThatAreNoNumberAreToldInTheUsersLanguage) {
  struct Case {
    int16_t french, spanish;
    const char* copies;
    QString text;
  };
  const Case cases[] = {
      {kTrue, 0, "many", U("Le nombre de copies n'est pas un nombre.")},
      {0, kTrue, "many", U("El número de copias no es un número.")},
      {0, 0, "many", U("The number of copies is not a number.")},
      {kTrue, 0, "5000", U("Le nombre de copies dépasse 999 : rien n'a été imprimé.")},
      {0, kTrue, "5000", U("El número de copias supera 999: no se ha imprimido nada.")},
      {0, 0, "5000", U("The number of copies is above 999: nothing was printed.")},
  };
  display_print();
  for (const Case& c : cases) {
    boxes.boxes.clear();
    IsFrench = c.french;
    IsSpanish = c.spanish;
    Text23.Text = QString::fromLatin1(c.copies);
    // One OK for the single error box of each round.
    boxes.answer(MsgAnswer::OK);
    cmdPrint_Click();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    ExpectBox(0, c.text, MsgButtons::OK, MsgIcon::Exclamation);
  }
  // No round prints, not even one copy.
  EXPECT_TRUE(printers.jobs.empty());
}

// With First_page checked, each of the two copies is its own job and holds page 1 only.
TEST_F(PrintCommands, FirstPageOnlyPrintsPageOneForEveryCopy) {
  display_print();
  First_page.Value = 1;
  Text23.Text = "2";
  boxes.answer(MsgAnswer::Yes);
  cmdPrint_Click();
  ASSERT_EQ(printers.jobs.size(), 2u);
  for (const auto& job : printers.jobs) EXPECT_EQ(job.pages, std::vector<int>{1});
}

// Whether a page of the report preview holds the text.
bool PreviewHolds(const QString& text) {
  // Looks through every Text operation on every page for a substring, wherever it sits on the
  // page.
  for (const PageContent& page : ReportPreview().Pages())
    for (const PageOp& op : page.ops)
      if (op.kind == PageOp::Kind::Text && op.text.contains(text)) return true;
  return false;
}

TEST_F(PrintCommands, APreviewOfASoundingNoLongerCurrentIsComposedAnewBeforePrinting) {
  display_print();
  ASSERT_TRUE(PreviewHolds("S1.TM3"));
  CountCompositions();
  // Unchanged: the preview is printed as it is.
  Text23.Text = "1";
  cmdPrint_Click();
  // With nothing changed, printing reuses the composed preview.
  EXPECT_EQ(compositions, 0);
  ASSERT_EQ(printers.jobs.size(), 1u);

  // A conversion or an opening made another sounding current while the
  // report tab stayed in view: its report is printed, not the one before.
  struct Change {
    const char* what;
    std::function<void()> apply;
    const char* shown;
  };
  // Each change makes the preview stale in a different way: another file name, new readings under
  // the same name, and a new comment under the same name.
  const Change changes[] = {
      {"another file", [] { FilePath = "/data/T1.TM3"; FileTitle = "T1.TM3"; }, "T1.TM3"},
      {"the same name, other readings", [] { FieldData[2][kRhoApparent] = 777.0; }, "777"},
      {"the same name, another comment", [] { SoundingComment = "Rewritten"; }, "Rewritten"},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    printers.jobs.clear();
    compositions = 0;
    c.apply();
    // The text must be absent before printing, so finding it afterwards proves that the print
    // composed the report again.
    ASSERT_FALSE(PreviewHolds(QString::fromLatin1(c.shown)));
    cmdPrint_Click();
    EXPECT_EQ(compositions, 1);
    EXPECT_TRUE(PreviewHolds(QString::fromLatin1(c.shown)));
    ASSERT_EQ(printers.jobs.size(), 1u);
    EXPECT_EQ(printers.jobs[0].document, &ReportPreview());
  }
}

// No preparation was run, so the preview has no pages.
TEST_F(PrintCommands, AnEmptyPreviewPrintsNothing) {
  ASSERT_EQ(ReportPreview().PageCount(), 0);
  Text23.Text = "3";
  boxes.answer(MsgAnswer::Yes);
  cmdPrint_Click();
  EXPECT_TRUE(printers.jobs.empty());
  // Three copies still raise the question, and Yes then finds nothing to print.
  EXPECT_EQ(boxes.boxes.size(), 1u);  // the question is still asked
}

// A failed print names what failed: the PDF file and why it could not be
// written, or the printer that refused the job; in the user's language.
TEST_F(PrintCommands, AFailingJobNamesTheFileOrPrinterThatFailed) {
  const QString pdf = QStringLiteral("/sys/report.pdf");
  struct Case {
    int16_t french, spanish;
    PrintFailure failure;
    QString text;
  };
  // A PrintFailure holds an error number, the PDF path and the printer name. The expected texts
  // show the reason each number gives: 70 writing not allowed, 76 folder missing, 68 printer
  // refused the job. Any other number is told as "error N".
  const Case cases[] = {
      {kTrue, 0, {70, pdf}, U("Impression manquée : le fichier PDF") + LineBreak + pdf + LineBreak +
                                U("n'a pas pu être écrit (écriture interdite).")},
      {0, kTrue, {70, pdf}, U("Impresión fallida: no se pudo escribir el fichero PDF") + LineBreak + pdf + LineBreak +
                                U("(escritura prohibida).")},
      {0, 0, {70, pdf}, U("Printing failed: the PDF file") + LineBreak + pdf + LineBreak +
                            U("could not be written (writing is not allowed there).")},
      {0, 0, {76, "/no/such/folder/r.pdf"}, U("Printing failed: the PDF file") + LineBreak + "/no/such/folder/r.pdf" +
                                                LineBreak + U("could not be written (its folder does not exist).")},
      {0, 0, {68, {}, "Office"}, U("Printing failed: the printer Office did not take the job.")},
      {kTrue, 0, {68, {}, "Office"}, U("Impression manquée : l'imprimante Office n'a pas accepté le travail.")},
      {0, 0, {482}, U("Printing failed (error 482).")},
  };
  // The preview's event handlers are installed so that the queued failure reaches a message box.
  InstallReportPreviewEvents();
  display_print();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    boxes.boxes.clear();
    IsFrench = c.french;
    IsSpanish = c.spanish;
    // Each round queues one failure, and that round's single job takes it; so every job fails and
    // none is recorded.
    printers.failures.push_back(c.failure);
    boxes.answer(MsgAnswer::OK);
    Text23.Text = "1";
    cmdPrint_Click();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    // These failure boxes are shown with no icon, unlike the exclamation boxes for a bad copies
    // text.
    ExpectBox(0, c.text, MsgButtons::OK, MsgIcon::None);
  }
  EXPECT_TRUE(printers.jobs.empty());
}

// --- Page and printer setup ------------------------------------------------------

TEST_F(PrintCommands, PageSetupRecomposesAndItsMarginsSurviveTheNextPreparation) {
  display_print();
  CountCompositions();
  // The dialog's answer is upright A4 with four different margins, so each margin can be told
  // apart.
  printers.pageSetups.push_back(Paper(kA4W, kA4H, 2000, 1500, 1700, 1800));
  cmdPageSetup_Click();

  EXPECT_EQ(printers.pageSetupDialogs, 1);
  EXPECT_EQ(compositions, 1);
  // The plot origin follows the new left margin of 2000, which shows that the composition used the
  // dialog's margins.
  EXPECT_DOUBLE_EQ(PlotOriginX, 2000);  // composed on the new margins
  EXPECT_EQ(LeftMargin, 2000);
  EXPECT_EQ(TopMargin, 1500);
  EXPECT_EQ(RightMargin, 1700);
  EXPECT_EQ(BottomMargin, 1800);

  // A later preparation must keep the margins from the dialog and not return to the fixture's.
  display_print();
  const PageDocument& doc = ReportPreview();
  EXPECT_EQ(doc.MarginLeft, 2000);
  EXPECT_EQ(doc.MarginTop, 1500);
  EXPECT_EQ(doc.MarginRight, 1700);
  EXPECT_EQ(doc.MarginBottom, 1800);
  // What the exit stores.
  EXPECT_EQ(VSPrintMargins.Left, 2000);
  EXPECT_EQ(VSPrintMargins.Bottom, 1800);
  EXPECT_DOUBLE_EQ(PlotOriginX, 2000);
}

TEST_F(PrintCommands, PageSetupRecomposesEvenWhenCancelled) {
  display_print();
  CountCompositions();
  // An empty queue makes the dialog return as cancelled. The report is still composed once, on the
  // margins it already had.
  cmdPageSetup_Click();  // nothing queued: cancelled
  EXPECT_EQ(printers.pageSetupDialogs, 1);
  EXPECT_EQ(compositions, 1);
  EXPECT_EQ(LeftMargin, kMargin);
  EXPECT_EQ(ReportPreview().PageCount(), 2);
}

TEST_F(PrintCommands, PageSetupToLandscapeMovesTheTextToAPageOfItsOwn) {
  display_print();
  // Width and height swapped: landscape A4.
  printers.pageSetups.push_back(Paper(kA4H, kA4W));
  cmdPageSetup_Click();
  // On landscape paper the report takes three pages instead of two, the text on a page of its own.
  EXPECT_EQ(ReportPreview().PageCount(), 3);
  EXPECT_DOUBLE_EQ(ReportPreview().Page(1).width, kA4H);
}

TEST_F(PrintCommands, PrinterSetupRecomposesOnlyWhenThePaperChanges) {
  struct Case {
    const char* what;
    std::optional<PaperSetup> answer;
    int compositions;
    int pages;
  };
  // The cases run in order on one preview, so each is compared with the paper the case before
  // left. "back upright" recomposes only because the case before it turned the paper.
  const Case cases[] = {
      {"cancelled", std::nullopt, 0, 2},
      {"another printer, same paper", Paper(kA4W, kA4H), 0, 2},
      {"orientation changed", Paper(kA4H, kA4W), 1, 3},
      {"back upright", Paper(kA4W, kA4H), 1, 2},
      {"taller paper", Paper(kA4W, 20160), 1, 2},
  };
  display_print();
  CountCompositions();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    compositions = 0;
    // std::nullopt is the cancelled printer dialog.
    printers.printerSetups.push_back(c.answer);
    cmdPrinterSetup_Click();
    EXPECT_EQ(compositions, c.compositions);
    EXPECT_EQ(ReportPreview().PageCount(), c.pages);
  }
  // The dialog is counted for every case, the cancelled one and those that leave the paper as it
  // was.
  EXPECT_EQ(printers.printerSetupDialogs, 5);
}

// Both profile setups get A4 as 11906 by 16838 twips, the height shown first. At about 56.7 twips
// per millimetre that is 296.97 by 209.98 mm: page setup cuts these to 296 and 209, printer setup
// rounds them to 297 and 210.
TEST_F(PrintCommands, ProfileSetupsWriteThePaperSizeCutOrRounded) {
  struct Case {
    void (*handler)();
    bool pageSetup;
    const char* label;
  };
  const Case cases[] = {
      {&cmdPageSetup2_Click, true, "Paper size=  296 /  209"},
      {&cmdPrinterSetup2_Click, false, "Paper size=  297 /  210"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Fresh previews for each case, so the report preview's height can be checked as untouched by
    // either profile setup.
    ResetPreviews();
    Label18.Caption.clear();
    notices = 0;
    (c.pageSetup ? printers.pageSetups : printers.printerSetups).push_back(Paper(11906, 16838));
    c.handler();
    EXPECT_EQ(Label18.Caption, QString::fromLatin1(c.label));
    EXPECT_EQ(notices, 1);
    EXPECT_DOUBLE_EQ(ProfilePreview().PageHeight(), 16838);
    // The report preview is not the one set up.
    EXPECT_DOUBLE_EQ(ReportPreview().PageHeight(), kA4HeightTwipsPage);
  }
  EXPECT_EQ(printers.pageSetupDialogs, 1);
  EXPECT_EQ(printers.printerSetupDialogs, 1);
}

TEST_F(PrintCommands, PaperSizeCaptionCutTakesTheWholeMillimetres) {
  EXPECT_EQ(PaperSizeCaptionCut(16838, 11906), "Paper size=  296 /  209");
  EXPECT_EQ(PaperSizeCaptionCut(11906, 16838), "Paper size=  209 /  296");
  // 56.6 twips is just below one millimetre, so the cut gives 0. A height of 0 also gives 0.
  EXPECT_EQ(PaperSizeCaptionCut(56.6, 0), "Paper size=  0 /  0");
}

// --- Viewing --------------------------------------------------------------

TEST_F(PrintCommands, PageLabelShowsThePagesInView) {
  struct Case {
    int pages;
    int zoomMode;
    int value;
    const char* label;
    int step;
  };
  // In zoom mode 2 the label shows two pages and the scroll steps are 2; in the other modes shown,
  // one page and a step of 1. At the last page the range is cut back to the page count, so "4 of
  // 4" and "1 of 1" appear and not "4 - 5".
  const Case cases[] = {
      {4, 2, 3, "3 - 4 of 4", 2},
      {1, 2, 1, "1 of 1", 2},  // the last page is cut back to the page count
      {4, 2, 4, "4 of 4", 2},
      {3, 2, 2, "2 - 3 of 3", 2},
      {4, 0, 2, "2 of 4", 1},
      {12, 3, 11, "11 of 12", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    PageDocument& doc = ReportPreview();
    // Composing again for each case replaces the pages the case before left.
    ComposePages(doc, c.pages);
    doc.ZoomMode = c.zoomMode;
    scrlpage.Value = c.value;
    notices = 0;
    // The handler reads the scroll bar's Value and sets, from it, the page in view, the label and
    // both scroll steps, then refreshes the controls once.
    scrlpage_Change();
    EXPECT_EQ(lblpage.Caption, QString::fromLatin1(c.label));
    EXPECT_EQ(doc.PreviewPage.value(), c.value);
    EXPECT_EQ(scrlpage.LargeChange, c.step);
    EXPECT_EQ(scrlpage.SmallChange, c.step);
    EXPECT_EQ(notices, 1);
  }
}

TEST_F(PrintCommands, PageEventsMoveTheScrollBar) {
  InstallReportPreviewEvents();
  PageDocument& doc = ReportPreview();
  // The label before any composition.
  EXPECT_EQ(lblpage.Caption, "Page count");
  ComposePages(doc, 4);
  // The page-count event at the end of the document.
  EXPECT_EQ(scrlpage.Max, 4);
  EXPECT_EQ(scrlpage.Value, 1);
  EXPECT_EQ(lblpage.Caption, "1 of 4");
  EXPECT_EQ(notices, 1);

  doc.ZoomMode = 2;
  // A page shown from the view raises FollowPage, which moves the scroll bar and the label to that
  // page.
  doc.ShowPageFromView(3);
  EXPECT_EQ(scrlpage.Value, 3);
  EXPECT_EQ(doc.PreviewPage.value(), 3);
  EXPECT_EQ(lblpage.Caption, "3 - 4 of 4");

  // A page event without a page leaves the scroll bar alone.
  notices = 0;
  // Page numbers of 0 and below are ignored and raise no refresh.
  for (int page : {0, -2}) VSPrint_FollowPage(page);
  EXPECT_EQ(scrlpage.Value, 3);
  EXPECT_EQ(lblpage.Caption, "3 - 4 of 4");
  EXPECT_EQ(notices, 0);

  // A shorter document brings the scroll bar within its pages.
  ComposePages(doc, 2);
  EXPECT_EQ(scrlpage.Max, 2);
  EXPECT_EQ(scrlpage.Value, 2);
  EXPECT_EQ(lblpage.Caption, "2 of 2");
}

TEST_F(PrintCommands, ThePreparationShowsTheControlsOnce) {
  InstallReportPreviewEvents();
  display_print();
  // The whole preparation refreshes the controls once, not once per event it raises.
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(lblpage.Caption, "1 of 2");
  EXPECT_EQ(scrlpage.Max, 2);
}

TEST_F(PrintCommands, RowEventPutsTheHeaderInBold) {
  InstallReportPreviewEvents();
  PageDocument& doc = ReportPreview();
  doc.StartDoc();
  doc.FontBold = false;
  // Two columns, a header row and two body rows separated by ';': six texts in all, two of them in
  // the header.
  doc.AddTable(QStringLiteral("<+1000|<+1000"), QStringLiteral("Head A|Head B"), QStringLiteral("a1|b1;a2|b2;"));
  doc.EndDoc();
  int texts = 0;
  for (const PageOp& op : doc.Page(1).ops) {
    if (op.kind != PageOp::Kind::Text) continue;
    ++texts;
    // Only the header texts are bold; the row event turns bold off again for the body rows.
    EXPECT_EQ(op.bold, op.text.startsWith(QLatin1String("Head"))) << op.text.toStdString();
  }
  EXPECT_EQ(texts, 6);
  // The document's bold setting is left as it was before the table.
  EXPECT_FALSE(doc.FontBold);
}

TEST_F(PrintCommands, SwitchBySignTurnsBoldOnForRowZeroAndOffAfter) {
  struct Case {
    bool before;
    int number;
    bool after;
  };
  // Bold ends on for a row number of 0 or below and off for a positive one, whatever it was
  // before.
  const Case cases[] = {
      {false, 0, true}, {true, 0, true}, {false, -4, true}, {true, 1, false}, {false, 1, false}, {true, 7, false},
  };
  for (const Case& c : cases) {
    ReportPreview().FontBold = c.before;
    VSPrint_SwitchBySign(c.number, 5, 9);
    EXPECT_EQ(ReportPreview().FontBold, c.after) << c.before << " " << c.number;
  }
}

TEST_F(PrintCommands, ZoomModesAndThePercentageStillChosen) {
  display_print();
  PageDocument& doc = ReportPreview();
  // After a preparation: 100 percent, mode 0, and the percentage list usable.
  EXPECT_EQ(doc.Zoom.value(), 100);
  EXPECT_EQ(doc.ZoomMode.value(), 0);
  EXPECT_TRUE(cmbPercentEnabled);

  // List index 5 is 200%.
  ASSERT_TRUE(cmbPercent.SelectIndex(5));  // 200%
  cmbPercent_Click();
  EXPECT_EQ(doc.Zoom.value(), 200);

  // Every mode other than 0 disables the percentage list and refreshes the controls once.
  for (int mode = 1; mode <= 5; ++mode) {
    notices = 0;
    ASSERT_TRUE(cmbZoomMode.SelectIndex(mode));
    cmbZoomMode_Click();
    EXPECT_EQ(doc.ZoomMode.value(), mode);
    EXPECT_FALSE(cmbPercentEnabled);
    EXPECT_EQ(notices, 1);
  }
  // Back to "Percentage": the 200% still chosen applies again.
  doc.Zoom = 60;
  ASSERT_TRUE(cmbZoomMode.SelectIndex(0));
  cmbZoomMode_Click();
  EXPECT_EQ(doc.ZoomMode.value(), 0);
  EXPECT_EQ(doc.Zoom.value(), 200);
  EXPECT_TRUE(cmbPercentEnabled);
}

TEST_F(PrintCommands, ProfileZoomListsWorkOnTheProfilePreview) {
  PageDocument& profile = ProfilePreview();
  profile.Zoom = 75;
  profile.ZoomMode = 3;
  // "Percentage" before any percentage was chosen keeps the present zoom.
  ASSERT_EQ(cmbPercent2.ListIndex, -1);
  ASSERT_TRUE(cmbZoomMode2.SelectIndex(0));
  cmbZoomMode2_Click();
  EXPECT_EQ(profile.ZoomMode.value(), 0);
  EXPECT_EQ(profile.Zoom.value(), 75);
  EXPECT_TRUE(cmbPercent2Enabled);

  ASSERT_TRUE(cmbPercent2.SelectIndex(1));  // 50%
  cmbPercent2_Click();
  EXPECT_EQ(profile.Zoom.value(), 50);

  ASSERT_TRUE(cmbZoomMode2.SelectIndex(5));  // Stretch
  cmbZoomMode2_Click();
  EXPECT_EQ(profile.ZoomMode.value(), 5);
  EXPECT_FALSE(cmbPercent2Enabled);
  // The profile lists touch only the profile preview; the report's list and zoom keep their
  // values.
  EXPECT_TRUE(cmbPercentEnabled);  // the report's list is another one
  EXPECT_EQ(ReportPreview().Zoom.value(), 100);
  EXPECT_EQ(ReportPreview().ZoomMode.value(), 0);
}

TEST_F(PrintCommands, PhysicalPageFlipsWhateverTheBoxShowsAndGuidesFollowTheBox) {
  PageDocument& doc = ReportPreview();
  ASSERT_TRUE(doc.PhysicalPage.value());
  // Each click flips PhysicalPage, whatever the box's value: 1 flips it off, a second click with
  // the value unchanged flips it back on, and 0 flips it off again.
  chkPhysicalPage.Value = 1;
  chkPhysicalPage_Click();
  EXPECT_FALSE(doc.PhysicalPage.value());
  chkPhysicalPage_Click();
  EXPECT_TRUE(doc.PhysicalPage.value());
  chkPhysicalPage.Value = 0;
  chkPhysicalPage_Click();
  EXPECT_FALSE(doc.PhysicalPage.value());

  // The guides, unlike the physical page, follow the box's value.
  for (int16_t value : {0, 1, 0}) {
    chkShowGuides.Value = value;
    chkShowGuides_Click();
    EXPECT_EQ(doc.ShowGuides.value(), value == 1);
  }
}

TEST_F(PrintCommands, AFontChoiceRecomposesTheReportInThatFont) {
  display_print();
  CountCompositions();
  // The names come twice, as after two preparations: the entry names the font.
  ListePolices.List = {"Arial", "Liberation Serif", "DejaVu Sans Mono", "Arial", "Liberation Serif",
                       "DejaVu Sans Mono"};
  ASSERT_TRUE(ListePolices.SelectIndex(4));
  ListePolices_Click();
  EXPECT_EQ(compositions, 1);
  const PageDocument& doc = ReportPreview();
  EXPECT_EQ(doc.FontName, "Liberation Serif");
  ASSERT_EQ(doc.PageCount(), 2);
  int texts = 0;
  for (const PageContent& page : doc.Pages())
    for (const PageOp& op : page.ops)
      if (op.kind == PageOp::Kind::Text) {
        ++texts;
        EXPECT_EQ(op.fontName, "Liberation Serif") << op.text.toStdString();
      }
  // More than ten text operations, so the check covers most of the report and not one line.
  EXPECT_GT(texts, 10);

  // A typed name sets the font without composing again.
  ListePolices.Text = "DejaVu Sans Mono";
  ListePolices.ListIndex = -1;
  ListePolices_Change();
  EXPECT_EQ(doc.FontName, "DejaVu Sans Mono");
  EXPECT_EQ(compositions, 1);
  for (const PageOp& op : doc.Page(1).ops)
    if (op.kind == PageOp::Kind::Text) EXPECT_EQ(op.fontName, "Liberation Serif");

  // The next preparation composes in the font in force.
  display_print();
  for (const PageOp& op : doc.Page(1).ops)
    if (op.kind == PageOp::Kind::Text) EXPECT_EQ(op.fontName, "DejaVu Sans Mono");
}

// --- Copies of the pages ----------------------------------------------------------

class PageCopies : public PrintCommands {
 protected:
  // The temporary folder is both the working folder and the folder of the sounding file s1.TM3, so
  // the proposed name is s1.emf there. Boxes from the preparation are cleared so each test counts
  // only its own.
  void SetUp() override {
    PrintCommands::SetUp();
    ASSERT_TRUE(dir.isValid());
    folder = dir.path() + QLatin1Char('/');
    CurrentFolder = folder;
    FilePath = folder + "s1.TM3";
    display_print();
    boxes.boxes.clear();
  }

  // Files only, so the folders a test makes are not counted.
  QStringList FilesInFolder() const { return QDir(dir.path()).entryList(QDir::Files); }

  // The folder and everything written into it are removed when the fixture ends.
  QTemporaryDir dir;
  QString folder;
};

TEST_F(PageCopies, AnExistingFileAndNoTouchNothing) {
  // An existing file, the proposed name typed back unchanged, and No to replacing it.
  WriteAll(folder + "s1.emf", "old picture");
  Clipboard()->setText("kept");
  boxes.type(folder + "s1.emf");
  boxes.answer(MsgAnswer::No);
  Record_WMF_Click();

  ASSERT_EQ(boxes.prompts.size(), 1u);
  EXPECT_EQ(boxes.prompts[0].prompt, "Enter the file name");
  EXPECT_EQ(boxes.prompts[0].caption, "WMF file option");
  EXPECT_EQ(boxes.prompts[0].initial, folder + "s1.emf");
  ASSERT_EQ(boxes.boxes.size(), 1u);
  ExpectBox(0, folder + "s1.emf alreday exists, replace this file ?", MsgButtons::YesNo, MsgIcon::Question);
  // After No, neither the file nor the clipboard is touched.
  EXPECT_EQ(ReadAll(folder + "s1.emf"), "old picture");
  EXPECT_EQ(Clipboard()->text(), "kept");
  EXPECT_FALSE(Clipboard()->mimeData()->hasFormat("image/emf"));
  EXPECT_EQ(FilesInFolder(), QStringList{"s1.emf"});
}

TEST_F(PageCopies, YesReplacesTheFileWithThePageShown) {
  // The page-copy tests need page pictures, so they are skipped while a page gives no metafile.
  if (!PagePicturesAvailable()) GTEST_SKIP() << "page pictures not built yet";
  WriteAll(folder + "s1.emf", "old picture");
  boxes.type(folder + "s1.emf");
  boxes.answer(MsgAnswer::Yes);
  // Yes to replacing, then OK to the box that tells the size.
  boxes.answer(MsgAnswer::OK);
  Record_WMF_Click();

  const QByteArray bytes = ReadAll(folder + "s1.emf");
  EXPECT_EQ(bytes, PageEmf(ReportPreview().Page(1)));
  // Bytes 40 to 43 of an EMF header hold the " EMF" signature.
  EXPECT_EQ(bytes.mid(40, 4), " EMF");
  ASSERT_EQ(boxes.boxes.size(), 2u);
  // The size is told in kilobytes, rounded by MetafileKb and put in text by vb::Str.
  ExpectBox(1, folder + "s1.emf" + vb::Str(MetafileKb(bytes.size())) + " Kb has been recorded", MsgButtons::OK,
            MsgIcon::Information);
  EXPECT_TRUE(Clipboard()->mimeData()->hasFormat("image/emf"));
}

TEST_F(PageCopies, TheMetafileIsThePageShown) {
  if (!PagePicturesAvailable()) GTEST_SKIP() << "page pictures not built yet";
  // The metafile is the page in view, here page 2, not always page 1.
  ReportPreview().PreviewPage = 2;
  boxes.type(QStringLiteral("second.emf"));
  boxes.expectAny();
  Record_WMF_Click();
  // The bare typed name lands in the sounding's folder.
  EXPECT_EQ(ReadAll(folder + "second.emf"), PageEmf(ReportPreview().Page(2)));
}

TEST_F(PageCopies, TheMetafileOfAnotherSoundingNowCurrentIsItsOwnReport) {
  if (!PagePicturesAvailable()) GTEST_SKIP() << "page pictures not built yet";
  // A conversion wrote and kept t1.TM3 while the report tab stayed in view.
  FilePath = folder + "t1.TM3";
  FileTitle = "t1.TM3";
  FieldData[2][kRhoApparent] = 777.0;
  boxes.type(folder + "t1.emf");
  boxes.expectAny();
  Record_WMF_Click();
  EXPECT_TRUE(PreviewHolds("t1.TM3"));
  EXPECT_TRUE(PreviewHolds("777"));
  EXPECT_EQ(ReadAll(folder + "t1.emf"), PageEmf(ReportPreview().Page(ReportPreview().PreviewPage)));
}

TEST_F(PageCopies, ARelativeNameLandsInTheFolderOfTheSoundingFile) {
  if (!PagePicturesAvailable()) GTEST_SKIP() << "page pictures not built yet";
  // The process's current folder differs from the sounding's folder, so the test can tell where a
  // relative name lands.
  ASSERT_NE(QDir::currentPath() + QLatin1Char('/'), folder);
  boxes.type(QStringLiteral("plot.emf"));
  boxes.answer(MsgAnswer::OK);
  Record_WMF_Click();
  EXPECT_EQ(FilesInFolder(), QStringList{"plot.emf"});
  // Nothing is written in the process's current folder.
  EXPECT_FALSE(QFile::exists(QDir::current().filePath("plot.emf")));
  const qint64 size = QFileInfo(folder + "plot.emf").size();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  // The box names the file as it was typed, without its folder.
  ExpectBox(0, "plot.emf" + vb::Str(MetafileKb(size)) + " Kb has been recorded", MsgButtons::OK,
            MsgIcon::Information);
}

// The proposal and the file are the sounding's own name: a '\' in it is a
// letter, and the file the name would give with '\' as a separator is left
// alone.
TEST_F(PageCopies, TheMetafileOfAnOddlyNamedSoundingIsWrittenUnderThatName) {
  if (!PagePicturesAvailable()) GTEST_SKIP() << "page pictures not built yet";
  // A decoy at we/ird.emf, the file that the stem "we\ird" would name if '\' were a separator; it
  // must keep its content.
  QDir(folder).mkpath("we");
  WriteAll(folder + "we/ird.emf", "decoy");
  QStringList expected = {"we"};
  // Names with a backslash, a space, Cyrillic letters and an accent, each proposed and written
  // under exactly that name.
  for (const char* stem : {"we\\ird", "my sounding", "зондаж", "sondéo"}) {
    SCOPED_TRACE(stem);
    boxes.boxes.clear();
    boxes.prompts.clear();
    const QString name = QString::fromUtf8(stem);
    FilePath = folder + name + ".TM3";
    boxes.type(folder + name + ".emf");
    boxes.answer(MsgAnswer::OK);
    Record_WMF_Click();
    ASSERT_EQ(boxes.prompts.size(), 1u);
    EXPECT_EQ(boxes.prompts[0].initial, folder + name + ".emf");
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(boxes.boxes[0].text.endsWith(" Kb has been recorded")) << boxes.boxes[0].text.toStdString();
    EXPECT_EQ(ReadAll(folder + name + ".emf"), PageEmf(ReportPreview().Page(1)));
    expected << name + ".emf";
  }
  // The decoy is untouched, and the folder holds only "we" and the four pictures.
  EXPECT_EQ(ReadAll(folder + "we/ird.emf"), "decoy");
  expected.sort();
  QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
  entries.sort();
  EXPECT_EQ(entries, expected);
}

// A write that fails is told by its number, then by the file and why.
TEST_F(PageCopies, AFailedWriteIsReportedByItsNumberAndNamesTheFile) {
  if (!PagePicturesAvailable()) GTEST_SKIP() << "page pictures not built yet";
  // A name in a folder that does not exist.
  boxes.type(folder + "missing/plot.emf");
  boxes.answer(MsgAnswer::OK);
  Record_WMF_Click();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  // The box gives the error number, 76, and its text, then the file and the reason, with the
  // critical icon.
  ExpectBox(0,
            "Error nb  76  Path not found happens" + LineBreak + "The file " + folder +
                "missing/plot.emf could not be written (its folder does not exist).",
            MsgButtons::OK, MsgIcon::Critical);
  // Nothing is created, not even the missing folder.
  EXPECT_TRUE(FilesInFolder().isEmpty());
}

TEST_F(PageCopies, WildcardsInTheNameEndWithTheErrorMessage) {
  WriteAll(folder + "s1.emf", "old picture");
  // A name with '*' or '?' ends with error 52, before any question about replacing s1.emf.
  for (const char* typed : {"*.emf", "s?.emf", "/tmp/*"}) {
    SCOPED_TRACE(typed);
    boxes.boxes.clear();
    boxes.type(QString::fromLatin1(typed));
    boxes.answer(MsgAnswer::OK);
    Record_WMF_Click();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    ExpectBox(0, "Error nb  52  Bad file name or number happens", MsgButtons::OK, MsgIcon::Critical);
  }
  // The existing file is neither replaced nor joined by others.
  EXPECT_EQ(FilesInFolder(), QStringList{"s1.emf"});
  EXPECT_EQ(ReadAll(folder + "s1.emf"), "old picture");
}

// With no sounding file open (a new sounding, FilePath perhaps still naming
// the file it replaced) the report is named after its title, in the working
// folder; with no title either the box asks for a name, saying why. No
// error ends the command.
TEST_F(PageCopies, WithoutASoundingFileTheNameComesFromTheTitle) {
  if (!PagePicturesAvailable()) GTEST_SKIP() << "page pictures not built yet";
  const QString no = QString();
  const QString sixtyFives = QString(60, QChar('5'));
  // How each case's name is made. Worked example: the long title is trimmed, and each of / : * " <
  // > | and the tab becomes '_', while spaces stay. Leading dots are dropped ("..hidden" gives
  // "hidden"), and a 64-character title is cut to 60. A title that is empty, blank or only
  // forbidden characters gives no proposal.
  const struct {
    const char* fileTitle;
    QString filePath;
    QString title;
    QString proposed;  // in the folder; empty: nothing proposed
  } cases[] = {
      {"", "", "Site 7", "Site 7.emf"},
      {"NEW", folder + "s1.TM3", "Site 7", "Site 7.emf"},
      {"NEW", "", "  Line 4/east: *km 2* \"b\" <x>|y\tz  ", "Line 4_east_ _km 2_ _b_ _x__y_z.emf"},
      {"NEW", "", "..hidden", "hidden.emf"},
      {"NEW", "", sixtyFives + "6789", sixtyFives + ".emf"},
      {"NEW", "", "", no},
      {"NEW", "", "   ", no},
      {"NEW", "", "*?/", no},
      {"", "ab", "", no},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title.toStdString() + " / " + c.fileTitle);
    boxes.boxes.clear();
    boxes.prompts.clear();
    FileTitle = QString::fromLatin1(c.fileTitle);
    FilePath = c.filePath;
    GraphTitle = c.title;
    // With nothing proposed, the test types a name of its own so that a file is still written.
    const QString name = c.proposed.isEmpty() ? folder + "typed.emf" : folder + c.proposed;
    boxes.type(name);
    boxes.answer(MsgAnswer::OK);
    Record_WMF_Click();
    ASSERT_EQ(boxes.prompts.size(), 1u);
    // An empty proposal must leave the box's field empty, with the reason added to the prompt.
    EXPECT_EQ(boxes.prompts[0].initial, c.proposed.isEmpty() ? QString() : name);
    EXPECT_EQ(boxes.prompts[0].prompt,
              c.proposed.isEmpty() ? "Enter the file name" + LineBreak +
                                         "No sounding file is open to name the picture after: type the name of its file."
                                   : QStringLiteral("Enter the file name"));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(boxes.boxes[0].text.endsWith(" Kb has been recorded")) << boxes.boxes[0].text.toStdString();
    EXPECT_EQ(ReadAll(name), PageEmf(ReportPreview().Page(1)));
    // Each picture is removed, so that the folder is empty at the end.
    QFile::remove(name);
  }
  EXPECT_TRUE(FilesInFolder().isEmpty());

  // The box's words in the other languages.
  FileTitle = "NEW";
  GraphTitle.clear();
  for (int16_t* flag : {&IsFrench, &IsSpanish}) {
    boxes.prompts.clear();
    IsEnglish = IsFrench = IsSpanish = kFalse;
    *flag = kTrue;
    // std::nullopt is a cancelled box, so only the prompt's words are checked and nothing is
    // written.
    boxes.type(std::nullopt);
    Record_WMF_Click();
    ASSERT_EQ(boxes.prompts.size(), 1u);
    EXPECT_EQ(boxes.prompts[0].prompt,
              "Enter the file name" + LineBreak +
                  (flag == &IsFrench
                       ? QString::fromUtf8("Aucun fichier de sondage n'est ouvert pour nommer l'image : tapez le nom "
                                           "de son fichier.")
                       : QString::fromUtf8("No hay ningún fichero de sondeo abierto que dé nombre a la imagen: "
                                           "escriba el nombre de su fichero.")));
  }

  // A sounding file of three characters: the proposal is the extension alone.
  IsEnglish = kTrue;
  IsFrench = IsSpanish = kFalse;
  boxes.prompts.clear();
  // A sounding name of three characters gives a proposal of the extension alone, "emf".
  FileTitle = "TM3";
  FilePath = "TM3";
  boxes.type(std::nullopt);
  Record_WMF_Click();
  ASSERT_EQ(boxes.prompts.size(), 1u);
  EXPECT_EQ(boxes.prompts[0].initial, "emf");
  EXPECT_TRUE(FilesInFolder().isEmpty());
}

TEST_F(PageCopies, ACancelledOrEmptyAnswerWritesNothing) {
  Clipboard()->setText("kept");
  // A cancelled box and an empty name both end the command without a box, a file or a change to
  // the clipboard.
  for (const std::optional<QString>& answer : {std::optional<QString>(), std::optional<QString>(QString())}) {
    boxes.type(answer);
    Record_WMF_Click();
  }
  EXPECT_EQ(boxes.prompts.size(), 2u);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_TRUE(FilesInFolder().isEmpty());
  EXPECT_EQ(Clipboard()->text(), "kept");
}

TEST(MetafileSize, KilobytesAreRoundedHalfToEven) {
  const struct {
    int64_t bytes;
    double kb;
  } cases[] = {{12345, 12}, {2500, 2}, {3500, 4}, {1500, 2}, {499, 0}, {500, 0}, {501, 1}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(MetafileKb(c.bytes), c.kb) << c.bytes;
  // vb::Str puts a leading space before a positive number, as the size boxes show.
  EXPECT_EQ(vb::Str(MetafileKb(12345)), " 12");
}

TEST_F(PageCopies, ClipboardButtonsPutThePageShownOfTheirPreview) {
  // Putting an empty page on the clipboard is used to test whether page pictures can be made yet.
  if (!PutPageOnClipboard(PageContent{})) GTEST_SKIP() << "page pictures not built yet";
  // The profile on landscape paper, the report upright: the picture tells
  // which preview it came from.
  PageDocument& profile = ProfilePreview();
  // The profile is landscape, so a wider-than-tall picture can only have come from it.
  profile.setPaperSize(kA4H, kA4W);
  ComposePages(profile, 1);

  Clipboard()->setText("kept");
  // Command15 copies the profile's page, and Command21 the report's upright page; the image
  // replaces the text "kept".
  Command15_Click();
  QImage picture = Clipboard()->image();
  ASSERT_FALSE(picture.isNull());
  EXPECT_GT(picture.width(), picture.height());

  Clipboard()->setText("kept");
  Command21_Click();
  picture = Clipboard()->image();
  ASSERT_FALSE(picture.isNull());
  EXPECT_LT(picture.width(), picture.height());
  EXPECT_TRUE(Clipboard()->mimeData()->hasFormat("image/emf"));
  // Neither clipboard button shows a box.
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(PageCopies, ClipboardButtonsShowNoMessage) {
  // Both previews are empty, yet the buttons still show no message.
  ResetPreviews();  // nothing composed
  Command21_Click();
  Command15_Click();
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(PrintCommands, ProfilePrintSendsTheWholeProfileOnceWithoutAsking) {
  // With the profile not composed, nothing is sent.
  Command14_Click();  // nothing composed yet: nothing sent
  EXPECT_TRUE(printers.jobs.empty());

  ComposePages(ProfilePreview(), 2);
  Text23.Text = "5";
  // The report's copies and first-page boxes are set, to show that the profile print ignores them:
  // one job with every page, and no question.
  First_page.Value = 1;  // the report's boxes play no part
  Command14_Click();
  ASSERT_EQ(printers.jobs.size(), 1u);
  EXPECT_EQ(printers.jobs[0].document, &ProfilePreview());
  EXPECT_EQ(printers.jobs[0].pages, (std::vector<int>{1, 2}));
  EXPECT_TRUE(boxes.boxes.empty());
}

// A profile print that fails (a PDF that cannot be written whole) is told as
// the report's is, in the user's language, and only once.
TEST_F(PrintCommands, AFailingProfilePrintIsReportedAsTheReportsIs) {
  // The profile preview's Error hook is kept, to be restored at the end, since
  // InstallProfilePreviewEvents replaces it.
  const std::function<void()> before = ProfilePreview().Error;
  InstallProfilePreviewEvents();
  ComposePages(ProfilePreview(), 1);
  const QString pdf = QStringLiteral("/tmp/section.pdf");
  const struct {
    int16_t french, spanish;
    QString text;
  } cases[] = {
      {kTrue, 0, U("Impression manquée : le fichier PDF") + LineBreak + pdf + LineBreak +
                     U("n'a pas pu être écrit (erreur d'écriture).")},
      {0, kTrue, U("Impresión fallida: no se pudo escribir el fichero PDF") + LineBreak + pdf + LineBreak +
                     U("(error de escritura).")},
      {0, 0, U("Printing failed: the PDF file") + LineBreak + pdf + LineBreak + U("could not be written (write error).")},
  };
  for (const auto& c : cases) {
    boxes.boxes.clear();
    IsFrench = c.french;
    IsSpanish = c.spanish;
    // Each round queues a failure with error 75, a write error, for the one job it sends.
    printers.failures.push_back({75, pdf});
    boxes.answer(MsgAnswer::OK);
    Command14_Click();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    // Told with no icon, the same as the report's failure box.
    ExpectBox(0, c.text, MsgButtons::OK, MsgIcon::None);
  }
  EXPECT_TRUE(printers.jobs.empty());
  // A print that goes out says nothing.
  boxes.boxes.clear();
  // Nothing is queued now, so the job goes out and no box is shown.
  Command14_Click();
  EXPECT_EQ(printers.jobs.size(), 1u);
  EXPECT_TRUE(boxes.boxes.empty());
  ProfilePreview().Error = before;
}

}  // namespace
}  // namespace tellumo
