// Editing the field-data grid through its handlers: the key filter, fresh
// cells, the K column, pasting, and inserting and deleting rows.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "mainwindow/data_tab.h"
#include "mainwindow/field_data.h"
#include "mainwindow/grid_editing.h"
#include "mainwindow/new_sounding.h"
#include "mainwindow/program_state.h"
#include "sounding/sounding_record.h"
#include "support/fixtures.h"

namespace tellumo {
namespace {

// Fixture over the shared program state. Each test starts from a laid-out data grid. The
// clipboard, clearing it and focusing the grid are routed to members of the test, so paste and
// focus side effects can be read and counted.
class GridEditingTest : public test::StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    Option1 = kTrue;
    FileTitle = QStringLiteral("typed.TM3");
    LayOutDataGrid();
    // Each hook captures this, so it is valid only while the test object lives. clipboardText
    // hands back the member, so a test sets the text to paste by assigning `clipboard` before it
    // triggers a paste.
    DataTabUi().clipboardText = [this] { return clipboard; };
    // Clearing empties the member and counts the call. Tests compare clipboardClears with 0 or 1
    // to tell whether a paste used up the whole clipboard text.
    DataTabUi().clearClipboard = [this] {
      clipboard.clear();
      ++clipboardClears;
    };
    // Each call that gives focus back to the grid is counted. Tests check the count after clicks,
    // inserts and deletes.
    DataTabUi().focusGrid = [this] { ++focus; };
  }

  // Every helper below acts on the grid BuildGrid returns.
  static GridModel& G() { return BuildGrid(); }
  // The handlers under test act on the selected cell, so a test selects before it types, pastes,
  // inserts or deletes.
  static void Select(int r, int c) {
    G().setRow(r);
    G().setCol(c);
  }
  // fireKeyDown can rewrite the key it is given (see OnlyAnAcceptedKeyUsesUpTheFreshCell), so each
  // code goes through a local int16_t. The shift state is always 0 here.
  static void Keys(const std::vector<int>& codes) {
    for (int code : codes) {
      int16_t k = static_cast<int16_t>(code);
      G().fireKeyDown(k, 0);
    }
  }
  // A sounding of n points without readings: spacing 10·r, resistivity r,
  // computed, so that column 7 holds each point's unshifted resistivity.
  static void TypedSounding(int n) {
    // Row r gets spacing 10·r in column 2 and resistivity r in column 6. For example, n = 3 gives
    // spacings 10, 20, 30 and resistivities 1, 2, 3. An ASSERT in a void helper only returns from
    // the helper, so a wrong count fails the test but does not stop its caller.
    for (int r = 1; r <= n; ++r) {
      G().setTextMatrix(r, 2, vb::Str(10 * r));
      G().setTextMatrix(r, 6, QString::number(r));
    }
    ComputeFieldData();
    ASSERT_EQ(PointCount, n);
  }
  // Checks that an edit kept the grid's shape: 52 rows, which is the heading row plus
  // kGridDataRows data rows. Column 0 must still number each row as vb::Str writes it, and the
  // AB/2 heading must be intact.
  static void ExpectRowNumbers() {
    ASSERT_EQ(G().Rows(), 52);
    for (int r = 1; r <= kGridDataRows; ++r) EXPECT_EQ(G().TextMatrix(r, 0), vb::Str(r)) << r;
    EXPECT_EQ(G().TextMatrix(0, 2), "AB/2");
  }

  // Text the clipboardText hook returns.
  QString clipboard;
  // Number of clearClipboard calls since a test last reset it.
  int clipboardClears = 0;
  // Number of focusGrid calls; it is never reset within a test.
  int focus = 0;
};

// Each case types its keys into cell (4,3) from a given text and fresh flag. In a fresh cell (flag
// 1) the first accepted key replaces the text; with flag 0 keys append. For example, "7" fresh
// with keys for 1, 2, point, 5 gives "12.5", because the 1 replaces the 7.
TEST_F(GridEditingTest, KeyFilter) {
  struct Case {
    const char* name;
    const char* before;
    int16_t fresh;
    std::vector<int> keys;
    const char* after;
  } cases[] = {
      {"digits and the full stop replace a fresh cell", "7", 1, {49, 50, 190, 53}, "12.5"},
      {"keypad digits and decimal key", "7", 1, {97, 98, 110, 101}, "12.5"},
      {"the comma is the decimal point", "", 1, {49, 188, 53}, "1.5"},
      {"Backspace removes the last character", "123", 0, {8}, "12"},
      {"Backspace in a fresh cell empties it", "123", 1, {8}, ""},
      {"Backspace in an empty cell", "", 0, {8}, ""},
      {"keys append to a cell already typed into", "4", 0, {48}, "40"},
      {"letters are ignored", "7", 1, {65, 90}, "7"},
      {"minus keys are ignored", "7", 0, {189, 109}, "7"},
      {"arrows, Enter, space are ignored", "7", 1, {37, 38, 39, 40, 13, 32}, "7"},
      {"the Delete key leaves the cell", "3", 0, {46}, "3"},
      {"Delete does not use up a fresh cell", "3", 1, {46, 49}, "1"},
      {"a second decimal point is not typed", "7", 1, {49, 190, 53, 188, 53, 110}, "1.55"},
      {"nor one into a cell that holds one", "2.5", 0, {190, 48}, "2.50"},
      {"a fresh cell takes a point again", "2.5", 1, {190, 53}, ".5"},
  };
  // Every case re-selects the cell and sets its text and flag, so no case depends on what the one
  // before left.
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    Select(4, 3);
    G().setText(QString::fromUtf8(tc.before));
    FreshCellFlag = tc.fresh;
    Keys(tc.keys);
    EXPECT_EQ(G().TextMatrix(4, 3), QString::fromUtf8(tc.after));
  }
}

// A refused key, here a letter, leaves both the fresh flag and the pending state as they were.
// Trace: "9" is fresh, the letter is ignored, the digit 1 replaces the text with "1", and keypad 4
// then appends to give "14".
TEST_F(GridEditingTest, OnlyAnAcceptedKeyUsesUpTheFreshCell) {
  Select(2, 2);
  G().setText(QStringLiteral("9"));
  FreshCellFlag = 1;
  Keys({65});
  EXPECT_EQ(FreshCellFlag, 1);
  EXPECT_FALSE(FieldDataPending());
  Keys({49});
  EXPECT_EQ(FreshCellFlag, 0);
  EXPECT_TRUE(FieldDataPending());
  int16_t k = 100;  // keypad 4: the handler hands back the code it used
  G().fireKeyDown(k, 0);
  EXPECT_EQ(k, 52);
  EXPECT_EQ(G().Text(), "14");
}

// BuildGrid_Click arms the fresh cell, so "7" is replaced and the two keys give "12".
// BuildGrid_ArmFreshCell arms it without a click, so "8" becomes "3". Across both calls focusGrid
// runs exactly once.
TEST_F(GridEditingTest, AClickMakesTheNextCellStartEmpty) {
  Select(1, 2);
  G().setText(QStringLiteral("7"));
  BuildGrid_Click();
  Keys({49, 50});
  EXPECT_EQ(G().TextMatrix(1, 2), "12");
  Select(2, 2);
  G().setText(QStringLiteral("8"));
  BuildGrid_ArmFreshCell();
  Keys({51});
  EXPECT_EQ(G().TextMatrix(2, 2), "3");
  EXPECT_EQ(focus, 1);
}

// A click on a column 5 cell shows one message. IsFrench and IsSpanish choose its language; it has
// a question icon, an OK button and the program title as caption. The grid is not focused, yet a
// key typed afterwards still lands in the cell as "7".
TEST_F(GridEditingTest, TheKColumnCannotBeTypedIntoButKeysStillPass) {
  struct Case {
    int16_t french, spanish;
    const char* text;
  } cases[] = {
      {kTrue, kFalse, "Le facteur K est calculé, il n'est pas à introduire"},
      {kFalse, kTrue, "El factor K está calculado por el programa, no se debe introducir"},
      {kFalse, kFalse, "You cannot enter a value, K is calculated"},
  };
  for (const Case& tc : cases) {
    IsFrench = tc.french;
    IsSpanish = tc.spanish;
    // Cleared on each case, so the size check counts only this click's message.
    boxes.boxes.clear();
    Select(3, 5);
    // The answer is queued before the click because the box is shown during BuildGrid_Click.
    boxes.answer(MsgAnswer::OK);
    BuildGrid_Click();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QString::fromUtf8(tc.text));
    EXPECT_EQ(boxes.boxes[0].icon, MsgIcon::Question);
    EXPECT_EQ(boxes.boxes[0].buttons, MsgButtons::OK);
    EXPECT_EQ(boxes.boxes[0].caption, ProgramTitle);
  }
  EXPECT_EQ(focus, 0);
  Keys({55});
  EXPECT_EQ(G().TextMatrix(3, 5), "7");
}

// A file leaves the unshifted resistivity in FieldData. Typing over the resistivity cell resets it
// to 0, so the next computation gives an apparent resistivity of 8, the typed value, and not 55.
TEST_F(GridEditingTest, RetypingAResistivityClearsTheUnshiftedValue) {
  // The leading blank matches how vb::Str writes positive numbers, as in the " 4" row number
  // below.
  G().setTextMatrix(1, 2, QStringLiteral(" 10"));
  G().setTextMatrix(1, 6, QStringLiteral(" 55"));
  FieldData[1][kRhoUnshifted] = 55.0;  // as a file leaves it
  Select(1, 6);
  FreshCellFlag = 1;
  Keys({56});
  EXPECT_EQ(FieldData[1][kRhoUnshifted].value(), 0.0);
  ComputeFieldData();
  EXPECT_DOUBLE_EQ(FieldData[1][kRhoApparent], 8);
}

// Row 0 holds the headings and column 0 the row numbers. Keys there change nothing, not even
// Backspace on a fresh heading cell, and no field data is marked pending.
TEST_F(GridEditingTest, HeadingsAndRowNumbersAreNotTyped) {
  Select(0, 2);
  FreshCellFlag = 1;
  Keys({49, 8});
  EXPECT_EQ(G().TextMatrix(0, 2), "AB/2");
  Select(4, 0);
  Keys({49});
  EXPECT_EQ(G().TextMatrix(4, 0), " 4");
  EXPECT_FALSE(FieldDataPending());
}

// A double click pastes the clipboard down column 2 from the selected row, one line per row. CR
// LF, LF and CR all end a line, an empty line empties its cell, blanks are trimmed and a comma
// becomes the point. Column 2 is first filled with "x" so that rows left unwritten show. In each
// case the clipboard is cleared once, the fresh flag stays 0 and the selection stays on the start
// row.
TEST_F(GridEditingTest, Paste) {
  struct Case {
    const char* name;
    int row;
    QString text;
    std::map<int, const char*> expected;  // row -> text of column 2; others stay "x"
    bool cleared;
  } cases[] = {
      {"CR LF after each value", 3, QStringLiteral("10\r\n20\r\n"), {{3, "10"}, {4, "20"}}, true},
      {"a last value without a line end is written", 3, QStringLiteral("10\r\n20"), {{3, "10"}, {4, "20"}}, true},
      {"a single value without a line end", 3, QStringLiteral(" 7 "), {{3, "7"}}, true},
      {"blanks after the last line end write nothing", 3, QStringLiteral("10\r\n  "), {{3, "10"}}, true},
      {"LF line ends", 3, QStringLiteral("10\n20\n"), {{3, "10"}, {4, "20"}}, true},
      {"CR line ends", 3, QStringLiteral("10\r20\r"), {{3, "10"}, {4, "20"}}, true},
      {"an empty line empties its cell", 3, QStringLiteral("10\r\n\r\n30\r\n"), {{3, "10"}, {4, ""}, {5, "30"}}, true},
      {"comma and blanks", 3, QStringLiteral(" 12,5 \r\n"), {{3, "12.5"}}, true},
      {"down to the last row", 50, QStringLiteral("1\r\n2\r\n"), {{50, "1"}, {51, "2"}}, true},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    for (int r = 1; r <= kGridDataRows; ++r) G().setTextMatrix(r, 2, QStringLiteral("x"));
    Select(tc.row, 2);
    clipboard = tc.text;
    clipboardClears = 0;
    // The flag is set to 0 so the check below shows pasting leaves it as it was; the Ctrl+V test
    // shows the same with 1.
    FreshCellFlag = 0;
    BuildGrid_DblClick();
    for (int r = 1; r <= kGridDataRows; ++r) {
      auto it = tc.expected.find(r);
      EXPECT_EQ(G().TextMatrix(r, 2), it == tc.expected.end() ? "x" : it->second) << r;
    }
    EXPECT_EQ(clipboardClears, tc.cleared ? 1 : 0);
    EXPECT_EQ(FreshCellFlag, 0);
    EXPECT_EQ(G().Row(), tc.row);
  }
}

// A block of several columns pastes its first column; the values of the
// others are not pasted, and the message says how many, in the user's
// language. A column alone, or with empty cells beside it, says nothing.
TEST_F(GridEditingTest, PastedBlocksNameTheValuesOfOtherColumns) {
  struct Case {
    const char* name;
    QString text;
    std::map<int, const char*> expected;  // row -> text of column 3 (ΔV)
    int16_t french, spanish;
    const char* message;  // nullptr: no message
  } cases[] = {
      {"two columns", QStringLiteral("15,5\t10\r\n9,75\t10\r\n"), {{5, "15.5"}, {6, "9.75"}}, kFalse, kFalse,
       "2 values of other columns were not pasted: only the first column of the copied text goes into the grid."},
      {"three columns, the last line without its end", QStringLiteral("15,5\t10\t1\r\n9,75\t10\t2"),
       {{5, "15.5"}, {6, "9.75"}}, kFalse, kFalse,
       "4 values of other columns were not pasted: only the first column of the copied text goes into the grid."},
      {"one value beside", QStringLiteral("15,5\t10\r\n9,75\r\n"), {{5, "15.5"}, {6, "9.75"}}, kFalse, kFalse,
       "1 value of another column was not pasted: only the first column of the copied text goes into the grid."},
      {"French", QStringLiteral("1\t2\t3\r\n"), {{5, "1"}}, kTrue, kFalse,
       "2 valeurs d'autres colonnes n'ont pas été collées : seule la première colonne du texte copié entre dans la "
       "grille."},
      {"Spanish", QStringLiteral("1\t2\r\n"), {{5, "1"}}, kFalse, kTrue,
       "1 valor de otra columna no se ha pegado: solo la primera columna del texto copiado entra en la tabla."},
      {"one column", QStringLiteral("15,5\r\n9,75\r\n"), {{5, "15.5"}, {6, "9.75"}}, kFalse, kFalse, nullptr},
      {"empty cells beside", QStringLiteral("15,5\t\t \r\n9,75\t\r\n"), {{5, "15.5"}, {6, "9.75"}}, kFalse, kFalse,
       nullptr},
  };
  // How the counts follow from the cases: "three columns" has two extra values on each of its two
  // lines, so 4. "one value beside" has one extra value on its first line only, so 1. Tabs and
  // blanks with nothing in them are not counted, so no message is shown.
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    IsFrench = tc.french;
    IsSpanish = tc.spanish;
    for (int r = 1; r <= kGridDataRows; ++r) G().setTextMatrix(r, 3, QStringLiteral("x"));
    boxes.boxes.clear();
    // An OK answer is queued only when a box is expected.
    if (tc.message) boxes.answer(MsgAnswer::OK);
    Select(5, 3);
    PasteIntoGrid(tc.text);
    for (int r = 1; r <= kGridDataRows; ++r) {
      auto it = tc.expected.find(r);
      EXPECT_EQ(G().TextMatrix(r, 3), it == tc.expected.end() ? "x" : it->second) << r;
    }
    ASSERT_EQ(boxes.boxes.size(), tc.message ? 1u : 0u);
    if (tc.message) {
      EXPECT_EQ(boxes.boxes[0].text, QString::fromUtf8(tc.message));
      EXPECT_EQ(boxes.boxes[0].icon, MsgIcon::Exclamation);
    }
  }
  // The language flags go back to English after the cases.
  IsFrench = IsSpanish = kFalse;
}

TEST_F(GridEditingTest, PastingSixtyLinesStopsAtTheLastRow) {
  // Rows beyond the grid are not pasted, and the message says how many; the
  // clipboard keeps the text for the rest.
  struct Case {
    const char* name;
    int from, lines;
    bool lastLineEnd;
    QString message;
  } cases[] = {
      {"sixty lines", 1, 60, true,
       QStringLiteral("The grid has 51 rows: 9 values beyond row 51 were not pasted. The clipboard still holds the "
                      "text.")},
      {"sixty lines, the last without its end", 1, 60, false,
       QStringLiteral("The grid has 51 rows: 9 values beyond row 51 were not pasted. The clipboard still holds the "
                      "text.")},
      {"three lines from row 50", 50, 3, true,
       QStringLiteral("The grid has 51 rows: 1 value beyond row 51 was not pasted. The clipboard still holds the "
                      "text.")},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    QString text;
    // Builds "1\r\n2\r\n…". Without lastLineEnd the final CR LF is dropped, and the same number of
    // values is expected.
    for (int i = 1; i <= tc.lines; ++i) {
      text += QString::number(i);
      if (i < tc.lines || tc.lastLineEnd) text += QStringLiteral("\r\n");
    }
    clipboardClears = 0;
    boxes.boxes.clear();
    boxes.answer(MsgAnswer::OK);
    Select(tc.from, 3);
    PasteIntoGrid(text);
    // Row r holds r − from + 1. From row 50, rows 50 and 51 get "1" and "2", and the line "3" is
    // the 1 value left out. From row 1, 60 − 51 = 9 values are left out.
    for (int r = tc.from; r <= kGridDataRows; ++r) EXPECT_EQ(G().TextMatrix(r, 3), QString::number(r - tc.from + 1));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, tc.message);
    EXPECT_EQ(boxes.boxes[0].icon, MsgIcon::Exclamation);
    // The clipboard is not cleared while some of its text was not pasted.
    EXPECT_EQ(clipboardClears, 0);
    ExpectRowNumbers();
  }
  // Blank lines beyond the grid hold nothing to leave out.
  Select(kGridDataRows, 3);
  // The blank lines past row 51 are not counted. The box list, not cleared since the last case,
  // stays at one, and the clipboard is cleared (clipboardClears was last reset to 0).
  PasteIntoGrid(QStringLiteral("5\r\n\r\n  \r\n"));
  EXPECT_EQ(G().TextMatrix(kGridDataRows, 3), "5");
  EXPECT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(clipboardClears, 1);
}

// The shift argument is a modifier mask; the case names give Shift 1, Ctrl 2 and Alt 4 (6 is
// Alt+Ctrl). Only the three named combinations paste. Pasting from row 2 fills rows 2 to 4 with
// 10, 20, 30 and leaves rows 1 and 5 at "x". No other case changes the cell, even though it is
// armed fresh.
TEST_F(GridEditingTest, CtrlVAndShiftInsertPasteAsTheDoubleClick) {
  struct Case {
    const char* name;
    int16_t key, shift;
    bool pastes;
  } cases[] = {
      {"Ctrl+V", 86, 2, true},
      {"Ctrl+Shift+V", 86, 3, true},
      {"Shift+Insert", 45, 1, true},
      {"V alone", 86, 0, false},
      {"Alt+Ctrl+V", 86, 6, false},
      {"Insert alone", 45, 0, false},
      {"Ctrl+Insert", 45, 2, false},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    for (int r = 1; r <= 5; ++r) G().setTextMatrix(r, 3, QStringLiteral("x"));
    clipboard = QStringLiteral("10\r\n20\r\n30");
    clipboardClears = 0;
    Select(2, 3);
    FreshCellFlag = 1;
    int16_t key = tc.key;
    G().fireKeyDown(key, tc.shift);
    const char* expected[] = {"x", "10", "20", "30", "x"};
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(G().TextMatrix(r, 3), tc.pastes ? expected[r - 1] : "x") << r;
    EXPECT_EQ(clipboardClears, tc.pastes ? 1 : 0);
    // As the double click, pasting leaves the fresh cell armed.
    EXPECT_EQ(FreshCellFlag, 1);
    EXPECT_EQ(G().Row(), 2);
  }
}

// A line that is not a number is skipped. Its row keeps "kept" while later lines still go to their
// own rows, and a sign or an exponent is taken as written. One message names the refused text,
// unquoted when there is only one.
TEST_F(GridEditingTest, PastingWhatIsNotANumber) {
  G().setTextMatrix(4, 2, QStringLiteral("kept"));
  Select(3, 2);
  boxes.answer(MsgAnswer::OK);
  PasteIntoGrid(QStringLiteral("10\r\nabc\r\n30\r\n-4.5\r\n1.5E-02\r\n"));
  EXPECT_EQ(G().TextMatrix(3, 2), "10");
  EXPECT_EQ(G().TextMatrix(4, 2), "kept");
  EXPECT_EQ(G().TextMatrix(5, 2), "30");
  EXPECT_EQ(G().TextMatrix(6, 2), "-4.5");
  EXPECT_EQ(G().TextMatrix(7, 2), "1.5E-02");  // the exponent form a spreadsheet copies
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "What is not a number was not pasted: abc");
}

// Several values left out: one message counts them and names them, the
// first ten, each quoted at most 40 characters long.
TEST_F(GridEditingTest, PastingSeveralThatAreNotNumbersNamesThemAll) {
  // Twelve values x1 to x12, each with its line end, all refused.
  QString twelve;
  for (int i = 1; i <= 12; ++i) twelve += QStringLiteral("x%1\r\n").arg(i);
  const struct {
    const char* name;
    QString text;
    int16_t french, spanish;
    QString message;
  } cases[] = {
      {"three", QStringLiteral("1,234.5\r\n7\r\nabc\r\n12,5mV\r\n"), kFalse, kFalse,
       QStringLiteral("What is not a number was not pasted (3 values): \"1,234.5\", \"abc\", \"12,5mV\"")},
      {"French", QStringLiteral("1,234.5\r\nabc\r\n"), kTrue, kFalse,
       QString::fromUtf8("Ce qui n'est pas un nombre n'a pas été collé (2 valeurs) : « 1,234.5 », « abc »")},
      {"Spanish", QStringLiteral("1,234.5\r\nabc\r\n"), kFalse, kTrue,
       QString::fromUtf8("Lo que no es un número no se ha pegado (2 valores): «1,234.5», «abc»")},
      {"twelve", twelve, kFalse, kFalse,
       QStringLiteral("What is not a number was not pasted (12 values): \"x1\", \"x2\", \"x3\", \"x4\", \"x5\", \"x6\", "
                      "\"x7\", \"x8\", \"x9\", \"x10\" and 2 more")},
      {"long ones", QString(300, QChar('1')) + QStringLiteral("\r\n1.") + QString(200, QChar('5')) + QStringLiteral("x"),
       kFalse, kFalse,
       QStringLiteral("What is not a number was not pasted (2 values): \"") + QString(40, QChar('1')) + QChar(0x2026) +
           QStringLiteral("\", \"1.") + QString(38, QChar('5')) + QChar(0x2026) + QStringLiteral("\"")},
  };
  // "three" counts "1,234.5" (a comma and a point), "abc" and "12,5mV", while "7" is pasted.
  // "twelve" names ten and adds "and 2 more". "long ones" cuts 300 ones to 40 plus "…", and "1."
  // with 200 fives and an x to "1." and 38 fives.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    IsFrench = c.french;
    IsSpanish = c.spanish;
    boxes.boxes.clear();
    boxes.answer(MsgAnswer::OK);
    Select(1, 3);
    PasteIntoGrid(c.text);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, c.message);
  }
  IsFrench = IsSpanish = kFalse;
}

// The line of 300 ones is refused, so row 1 stays empty. The 100000 lines of "5" fill rows 2 to
// 51, 50 rows, so 100000 − 50 = 99950 are left out. Two OK answers are queued for the two
// messages, the not-a-number one first. The row numbers must come through unchanged.
TEST_F(GridEditingTest, PastingAHugeText) {
  // One line far too long for a number, then more lines than the grid has.
  QString text = QString(300, QChar('1')) + QStringLiteral("\r\n");
  for (int i = 0; i < 100000; ++i) text += QStringLiteral("5\r\n");
  Select(1, 2);
  boxes.answer(MsgAnswer::OK);
  boxes.answer(MsgAnswer::OK);
  PasteIntoGrid(text);
  EXPECT_EQ(G().TextMatrix(1, 2), "");
  EXPECT_EQ(G().TextMatrix(2, 2), "5");
  EXPECT_EQ(G().TextMatrix(kGridDataRows, 2), "5");
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("What is not a number was not pasted: ") + QString(40, QChar('1')) +
                                     QChar(0x2026));
  EXPECT_TRUE(boxes.boxes[1].text.startsWith(QStringLiteral("The grid has 51 rows: 99950 values beyond row 51")));
  ExpectRowNumbers();
}

// Only the row pasted into loses its unshifted resistivity: row 2 goes to 0, while row 3, below
// the one pasted line, keeps 50.
TEST_F(GridEditingTest, PastingResistivitiesClearsTheirUnshiftedValues) {
  FieldData[2][kRhoUnshifted] = 40.0;
  FieldData[3][kRhoUnshifted] = 50.0;
  Select(2, 6);
  PasteIntoGrid(QStringLiteral("7\r\n"));
  EXPECT_EQ(FieldData[2][kRhoUnshifted].value(), 0.0);
  EXPECT_EQ(FieldData[3][kRhoUnshifted].value(), 50.0);
  EXPECT_TRUE(FieldDataPending());
}

// With the heading row selected, nothing is written, not even to row 1, and the clipboard is left
// as it was.
TEST_F(GridEditingTest, NothingIsPastedIntoTheHeadings) {
  Select(0, 2);
  PasteIntoGrid(QStringLiteral("10\r\n"));
  EXPECT_EQ(G().TextMatrix(0, 2), "AB/2");
  EXPECT_EQ(G().TextMatrix(1, 2), "");
  EXPECT_EQ(clipboardClears, 0);
}

// The insert puts an empty row above row 5. Row r from 6 to 11 then holds what row r − 1 held:
// spacing 10·(r − 1) and unshifted r − 1. The new row's unshifted value is −1. The selection moves
// to column 1 of the new row, the cell is armed fresh, the grid is focused and redrawing is on.
TEST_F(GridEditingTest, InsertAboveRowFive) {
  TypedSounding(10);
  Select(5, 4);
  FreshCellFlag = 0;
  RecordButton_Click();
  ExpectRowNumbers();
  for (int c = 1; c <= 6; ++c) EXPECT_EQ(G().TextMatrix(5, c), "") << c;
  EXPECT_EQ(FieldData[5][kRhoUnshifted].value(), -1.0);
  for (int r = 6; r <= 11; ++r) {
    EXPECT_EQ(G().TextMatrix(r, 2), vb::Str(10 * (r - 1))) << r;
    EXPECT_DOUBLE_EQ(FieldData[r][kRhoUnshifted], r - 1) << r;
  }
  EXPECT_EQ(G().Row(), 5);
  EXPECT_EQ(G().Col(), 1);
  EXPECT_EQ(FreshCellFlag, 1);
  EXPECT_EQ(focus, 1);
  EXPECT_TRUE(G().Redraw());

  // Left empty, the row is no point: the next computation takes it out, and
  // the ten points follow one another as before, none at a spacing of 1.
  ComputeFieldData();
  // The computation shows no message and closes the gap. Row r again holds spacing 10·r and
  // resistivity r, row 11 is empty and nothing is left typed beyond the data.
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(PointCount, 10);
  for (int r = 1; r <= 10; ++r) {
    EXPECT_DOUBLE_EQ(FieldData[r][kSpacing1], 10 * r) << r;
    EXPECT_DOUBLE_EQ(FieldData[r][kRhoApparent], r) << r;
    EXPECT_EQ(G().TextMatrix(r, 2), vb::Str(10 * r)) << r;
  }
  EXPECT_EQ(G().TextMatrix(11, 2), "");
  EXPECT_FALSE(TypedRowsBeyondData());
}

// An inserted row the user fills is a row like any other: with readings or
// a typed resistivity it becomes a point in the order of its spacing.
TEST_F(GridEditingTest, AnInsertedRowFilledIsAPoint) {
  // State is reset fully on each pass, so the pass with readings does not see the first pass's
  // point. Spacing 45 sorts between 40 and 50, so the row stays point 5, 50 is at row 6 and there
  // are 11 points.
  for (const bool readings : {false, true}) {
    SCOPED_TRACE(readings);
    ResetDataTabState();
    EmptyFieldData();
    LayOutDataGrid();
    TypedSounding(10);
    Select(5, 4);
    RecordButton_Click();
    G().setTextMatrix(5, 2, QStringLiteral("45"));
    if (readings) {
      G().setTextMatrix(5, 1, QStringLiteral("1"));
      G().setTextMatrix(5, 3, QStringLiteral("10"));
      G().setTextMatrix(5, 4, QStringLiteral("100"));
    } else {
      G().setTextMatrix(5, 6, QStringLiteral("7"));
    }
    ComputeFieldData();
    EXPECT_EQ(PointCount, 11);
    EXPECT_DOUBLE_EQ(FieldData[5][kSpacing1], 45);
    EXPECT_DOUBLE_EQ(FieldData[5][kRhoApparent], readings ? 318 : 7);
    EXPECT_DOUBLE_EQ(FieldData[6][kSpacing1], 50);
  }
}

// With 51 points, with no spacing on the selected row (row 12 of 10 points), or on the heading
// row, the insert only beeps. If row 51 holds data, a message is shown with no beep. In every case
// the rows stay put (row 5 still holds " 50"), the selected row is unchanged and the column
// becomes 1.
TEST_F(GridEditingTest, InsertRefusals) {
  TypedSounding(10);
  struct Case {
    const char* name;
    int row;
    int16_t points;
    bool lastRowHasData;
    int beeps;
    bool message;
  } cases[] = {
      {"fifty-one points", 5, 51, false, 1, false},
      {"no spacing on the row", 12, 10, false, 1, false},
      {"the heading row", 0, 10, false, 1, false},
      {"row 51 holds data", 5, 10, true, 0, true},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    boxes.beeps = 0;
    boxes.boxes.clear();
    // Overrides the ten points TypedSounding computed.
    PointCount = tc.points;
    // Set or cleared on every case so that the last case's data in row 51 does not carry over.
    G().setTextMatrix(kGridDataRows, 3, tc.lastRowHasData ? QStringLiteral("5") : QString());
    if (tc.message) boxes.answer(MsgAnswer::OK);
    Select(tc.row, 3);
    RecordButton_Click();
    EXPECT_EQ(boxes.beeps, tc.beeps);
    EXPECT_EQ(boxes.boxes.size(), tc.message ? 1u : 0u);
    if (tc.message) EXPECT_EQ(boxes.boxes[0].text, "Row 51 holds data: delete a line first.");
    ExpectRowNumbers();
    EXPECT_EQ(G().TextMatrix(5, 2), " 50");
    EXPECT_EQ(G().TextMatrix(kGridDataRows, 3), tc.lastRowHasData ? "5" : "");
    EXPECT_EQ(G().Row(), tc.row);
    EXPECT_EQ(G().Col(), 1);
  }
}

// Deleting row 5 moves rows 6 to 10 up, so row r holds spacing 10·(r + 1), and row 10 empties. The
// "last" marker moves from row 51 to row 50. Row 51 comes back empty in columns 1 to 6 with height
// 200. The selection stays on row 5, column 1, armed fresh and focused, and field data is pending.
TEST_F(GridEditingTest, DeleteRowFive) {
  TypedSounding(10);
  G().setTextMatrix(kGridDataRows, 2, QStringLiteral("last"));
  Select(5, 2);
  CorrectButton_Click();
  ExpectRowNumbers();
  for (int r = 5; r <= 9; ++r) {
    EXPECT_EQ(G().TextMatrix(r, 2), vb::Str(10 * (r + 1))) << r;
    EXPECT_DOUBLE_EQ(FieldData[r][kRhoUnshifted], r + 1) << r;
  }
  EXPECT_EQ(G().TextMatrix(10, 2), "");
  EXPECT_EQ(G().TextMatrix(kGridDataRows - 1, 2), "last");
  for (int c = 1; c <= 6; ++c) EXPECT_EQ(G().TextMatrix(kGridDataRows, c), "") << c;
  EXPECT_EQ(G().RowHeight(kGridDataRows), 200);
  EXPECT_EQ(G().Row(), 5);
  EXPECT_EQ(G().Col(), 1);
  EXPECT_EQ(FreshCellFlag, 1);
  EXPECT_EQ(focus, 1);
  EXPECT_TRUE(FieldDataPending());
}

// The last row deleted: the row above keeps its unshifted resistivity, and
// the empty row that takes the last place has none.
TEST_F(GridEditingTest, DeleteTheLastRowKeepsTheRowAboveIt) {
  // Fifty-one points, so the selected row 51 holds a point for the delete to take.
  PointCount = 51;
  FieldData[50][kRhoUnshifted] = 50.0;
  FieldData[51][kRhoUnshifted] = 51.0;
  G().setTextMatrix(50, 2, QStringLiteral("500"));
  G().setTextMatrix(51, 2, QStringLiteral("510"));
  Select(51, 2);
  CorrectButton_Click();
  ExpectRowNumbers();
  EXPECT_EQ(G().TextMatrix(50, 2), "500");
  EXPECT_EQ(G().TextMatrix(51, 2), "");
  EXPECT_DOUBLE_EQ(FieldData[50][kRhoUnshifted], 50.0);
  EXPECT_DOUBLE_EQ(FieldData[51][kRhoUnshifted], 0.0);
  EXPECT_EQ(G().Row(), 51);
}

// Inserting above the 51st point of 50 moves it to the last row with its
// unshifted resistivity.
TEST_F(GridEditingTest, InsertingMovesAPointIntoTheLastRow) {
  // With 50 points, inserting at row 50 pushes point 50 into row 51 with " 500" and unshifted 50.
  // The new row gets −1, where the emptied last row in the delete test gets 0. Row 49 is
  // untouched.
  TypedSounding(50);
  Select(50, 2);
  RecordButton_Click();
  ExpectRowNumbers();
  EXPECT_EQ(G().TextMatrix(51, 2), " 500");
  EXPECT_DOUBLE_EQ(FieldData[51][kRhoUnshifted], 50.0);
  EXPECT_DOUBLE_EQ(FieldData[50][kRhoUnshifted], -1.0);
  EXPECT_DOUBLE_EQ(FieldData[49][kRhoUnshifted], 49.0);
}

// Two refused deletes: the heading row with 3 points, and a data row with 0 points. Data, the
// "Resist." heading and the unshifted values are unchanged, and in both cases the selected row
// reads 0 afterwards.
TEST_F(GridEditingTest, DeleteDoesNothingOnTheHeadingsOrWithoutPoints) {
  TypedSounding(3);
  for (int16_t points : {3, 0}) {
    SCOPED_TRACE(points);
    PointCount = points;
    Select(points ? 0 : 2, 2);
    CorrectButton_Click();
    ExpectRowNumbers();
    EXPECT_EQ(G().TextMatrix(1, 2), " 10");
    EXPECT_EQ(G().TextMatrix(2, 2), " 20");
    EXPECT_EQ(G().TextMatrix(0, 6), "Resist.");
    EXPECT_EQ(G().Row(), 0);
    EXPECT_DOUBLE_EQ(FieldData[2][kRhoUnshifted], 2);
  }
}

// A double click on column 4 shows nothing. On column 5 it shows "Impossible" with a critical
// icon, answered by the queued OK.
TEST_F(GridEditingTest, Text3DoubleClickOnTheKColumn) {
  Select(2, 4);
  Text3_DblClick();
  EXPECT_TRUE(boxes.boxes.empty());
  Select(2, 5);
  boxes.answer(MsgAnswer::OK);
  Text3_DblClick();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "Impossible");
  EXPECT_EQ(boxes.boxes[0].icon, MsgIcon::Critical);
}

// Row 51 is the last data row: advancing from 50 reaches it, and advancing again stays there.
TEST_F(GridEditingTest, AdvanceRowStopsAtTheLastRow) {
  Select(50, 2);
  BuildGrid_AdvanceRow();
  EXPECT_EQ(G().Row(), 51);
  BuildGrid_AdvanceRow();
  EXPECT_EQ(G().Row(), 51);
}

}  // namespace
}  // namespace tellumo
