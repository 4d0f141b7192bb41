#pragma once
// The spacing and the apparent resistivity under the mouse on the bilog plot,
// shown in the main window's status text box.
#include <QString>
#include <cstdint>

namespace tellumo {

// Text of the main window's status box Text1, mirrored by the window.
extern QString Text1;

// The number shown for a spacing or resistivity v: up to 10 m or ohm.m (a
// decade exponent of at most 1) cut down to one decimal, below 0.1 to two
// significant digits; above 10 the nearest whole number with halves to the
// even one. Fails (VbError) on a value that is not finite.
double ReadoutValue(double v, bool oneDecimal);

// The text of a value ReadoutValue gave, whole: the program's number form
// (" 150", " .3", " .031", " 1000000"), from 10^7 the exponent form with four
// significant digits (" 1E+07", " 1.995E+07").
QString ReadoutNumberText(double v);

// The readout text at plot position (x, y) in decades, by the array option
// buttons: "AB/2= 10  R= 100". Every position of the frame, whatever its
// decades, reads its values whole. Fails (VbError) where a value is not
// finite.
QString CursorReadoutText(float x, float y);

// The plot box's mouse-button and mouse-move events; both show the readout.
// A position the readout cannot express leaves Text1 as it was.
void Bilog_MouseDown(int16_t button, int16_t shift, float x, float y);
void Bilog_MouseMove(int16_t button, int16_t shift, float x, float y);

void ResetCursorReadout();

}  // namespace tellumo
