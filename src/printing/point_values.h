#pragma once
// The values of a field point as the printed report and the spreadsheet
// export give them: every stored point, each with the values it holds.
#include <QString>

namespace tellumo {

// Whether the sounding holds a value in this FieldData column of the point.
// A cell never set holds none. Nor does a 0 where a measured or computed
// value is never 0: the apparent resistivity, ΔV, K and I of a row typed
// without readings, of a conversion not yet computed (resistivity and K
// none) or of an instrument record whose geometry gives no K. A spacing of
// 0 is a spacing (an MN/2 of 0 explains a K of 0).
bool PointHoldsValue(int point, int column);

// The value by the general number-to-text conversion (a blank in place of
// the sign), or an empty text where the point holds none.
QString PointValueText(int point, int column);

}  // namespace tellumo
