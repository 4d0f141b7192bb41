/*
 * Tells whether a point's FieldData cell holds a value, and gives its text only through that test,
 * so the report and the export agree on blanks.
 */
#include "printing/point_values.h"

#include "platform/vb.h"
#include "sounding/sounding_record.h"

namespace tellumo {

bool PointHoldsValue(int point, int column) {
  // A point or column outside FieldData holds no value; it is never indexed.
  if (point < 0 || point >= kFieldRows || column < 0 || column >= kFieldCols) return false;
  const vb::Cell& cell = FieldData[point][column];
  if (cell.empty()) return false;
  switch (column) {
    case kRhoApparent:
    case kDeltaV:
    case kKFactor:
    case kCurrent:
      return cell.value() != 0.0;
    default:
      return true;
  }
}

QString PointValueText(int point, int column) {
  return PointHoldsValue(point, column) ? FieldData[point][column].str() : QString();
}

}  // namespace tellumo
