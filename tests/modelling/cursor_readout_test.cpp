/*
 * Checks the one-line readout that the Bilog box writes into Text1 as the cursor moves or a button
 * is pressed. The plot coordinates are base-10 logarithms, so x 2.0 and y 3.0 read as a spacing of
 * 100 and a resistivity of 1000. CursorReadoutText builds the line from both coordinates,
 * ReadoutValue rounds each value, and Bilog_MouseMove and Bilog_MouseDown write the line and set
 * the crosshair pointer.
 */
#include "modelling/cursor_readout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "mainwindow/program_state.h"
#include "modelling/bilog_frame.h"
#include "sounding/sounding_record.h"
#include "support/fixtures.h"

namespace tellumo {
namespace {

class CursorReadout : public test::StateTest {
 protected:
  // Option1 set gives the "AB/2=" label that every expected text in the first test starts with;
  // the label test sets its own flags.
  void SetUp() override {
    StateTest::SetUp();
    Option1 = kTrue;
  }
};

TEST_F(CursorReadout, ReadsSpacingAndResistivityUnderTheCursor) {
  struct Case {
    float x, y;
    const char* text;
  } cases[] = {
      {1.0f, 1.0f, "AB/2= 10  R= 10"},             // exactly 1: the one-decimal form
      {1.5f, 0.5f, "AB/2= 32  R= 3.1"},            // above 1 whole numbers, below cut to a decimal
      {std::nextafter(1.0f, 2.0f), 2.0f, "AB/2= 10  R= 100"},
      {-0.4685211f, 0.0f, "AB/2= .3  R= 1"},       // 0.34 m
      {-1.5f, -2.0f, "AB/2= .031  R= .01"},        // below 0.1 two digits, not 0
      {-7.0f, -1.3f, "AB/2= 1E-07  R= .05"},
      {2.1760913f, 3.0f, "AB/2= 150  R= 1000"},
      // Large values whole, never cut to their first digits; from 10^7 the
      // exponent form.
      {5.5f, 6.0f, "AB/2= 316228  R= 1000000"},
      {5.0f, 6.5f, "AB/2= 100000  R= 3162278"},
      {5.0f, 6.3f, "AB/2= 100000  R= 1995263"},  // 6.3f is 6.3000002
      {6.0f, 7.0f, "AB/2= 1000000  R= 1E+07"},
      {4.0f, 7.3f, "AB/2= 10000  R= 1.995E+07"},
      {9.3f, 9.5f, "AB/2= 1.995E+09  R= 3.162E+09"},  // the top of a frame to 10^9
  };
  // The coordinates are streamed so that a failing row names its own case.
  for (const Case& c : cases) EXPECT_EQ(CursorReadoutText(c.x, c.y).toStdString(), c.text) << c.x << " " << c.y;
}

TEST_F(CursorReadout, WholeNumbersGoHalvesToEvenDecimalsAreCut) {
  struct Case {
    double v;
    bool oneDecimal;
    double shown;
  } cases[] = {{22.5, false, 22}, {23.5, false, 24}, {22.51, false, 23}, {10.0000001, false, 10},
               {2.25, true, 2.2}, {9.99, true, 9.9}, {0.09, true, 0.09},
               {0.0316, true, 0.031}, {0.03, true, 0.03}, {0.0099, true, 0.0099}, {4e9, false, 4e9}};
  // Whole values round halves to even (22.5 gives 22, 23.5 gives 24), while the decimal form cuts
  // rather than rounds (9.99 gives 9.9) and keeps two significant digits below 0.1 (0.0316 gives
  // 0.031).
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ReadoutValue(c.v, c.oneDecimal), c.shown) << c.v;
}

TEST_F(CursorReadout, LabelFollowsTheArrayButtonsAtTheTimeOfTheEvent) {
  struct Case {
    int16_t option1, option2;
    const char* text;
  } cases[] = {{kTrue, kFalse, "AB/2= 10  R= 100"}, {kFalse, kTrue, "AM= 10  R= 100"}, {kFalse, kFalse, "A= 10  R= 100"}};
  ArrayCode = "0";  // the file's array type does not matter
  for (const Case& c : cases) {
    Option1 = c.option1;
    Option2 = c.option2;
    // x 1.0 and y 2.0 read as 10 and 100, so only the label differs from case to case.
    Bilog_MouseMove(0, 0, 1.0f, 2.0f);
    EXPECT_EQ(Text1, c.text);
  }
}

TEST_F(CursorReadout, MoveAndPressShowTheReadoutWithTheCrosshair) {
  // The pointer starts as Hourglass, so the check after the press shows that the press itself set
  // Cross.
  Bilog().MousePointer().set(Pointer::Hourglass);
  Bilog_MouseDown(PlotBox::kLeftButton, 0, 2.0f, 3.0f);
  EXPECT_EQ(Text1, "AB/2= 100  R= 1000");
  EXPECT_EQ(Bilog().MousePointer().get(), Pointer::Cross);

  // The program's box hands its events to the readout.
  Bilog().MouseMove(0, PlotBox::kShiftMask, 0.0f, 1.0f);
  EXPECT_EQ(Text1, "AB/2= 1  R= 10");
  // The right button updates the readout too: x 3.0 reads as 1000 and y 0.0 as 1.
  Bilog().MouseDown(PlotBox::kRightButton, 0, 3.0f, 0.0f);
  EXPECT_EQ(Text1, "AB/2= 1000  R= 1");
}

TEST_F(CursorReadout, PositionWithoutAValueLeavesTheTextAsItWas) {
  Bilog_MouseMove(0, 0, 1.0f, 1.0f);
  const QString before = Text1;
  // 10^400 lies beyond the range of a double, and NaN gives no value at all; in each case the text
  // stays as it was but the pointer still becomes Cross.
  for (auto [x, y] : {std::pair{400.0f, 1.0f}, std::pair{1.0f, NAN}, std::pair{NAN, 1.0f}}) {
    Bilog().MousePointer().set(Pointer::Hourglass);
    Bilog_MouseMove(0, 0, x, y);
    EXPECT_EQ(Text1, before);
    EXPECT_EQ(Bilog().MousePointer().get(), Pointer::Cross);
  }
}

}  // namespace
}  // namespace tellumo
