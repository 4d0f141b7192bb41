#include "modelling/round_parameter.h"

#include <cmath>

#include "mainwindow/options_state.h"
#include "modelling/modelling_state.h"
#include "platform/vb.h"
#include "sounding/sounding_record.h"

namespace tellumo {
namespace {

// The factor the value is scaled by before it is rounded to a whole number.
float RoundingFactor(int column, double value) {
  if (column == kLayerRho) {
    if (value >= 10.0) return 1.0f;
    if (value >= 1.0) return 10.0f;
    if (value >= 0.1) return 100.0f;
    return 1000.0f;
  }
  switch (ThicknessDecimals) {
    case 0:
      if (value >= 10.0) return 1.0f;
      if (value >= 1.0) return 10.0f;
      return 100.0f;
    case 1: return 10.0f;
    case 2: return 100.0f;
    default: return 1.0f;
  }
}

}  // namespace

void RoundParameter(int16_t& column, int16_t& layer) {
  vb::Index(column, kLayerRho, kLayerDepth);
  vb::Index(layer, 0, kLayerRows - 1);
  Cell& cell = LayerModel[layer][column];
  const double value = cell.value();
  const float factor = RoundingFactor(column, value);
  // To the nearest step, halves to the even neighbour, as a 32-bit integer
  // would take it but without its limit: a thickness of 30,000,000 m with two
  // decimals, or a resistivity of 2.2E+09 ohm.m, is rounded as any other and
  // its depths follow. A value whose scaled form no double holds has no
  // fraction left to round and stays as it is.
  const double scaled = value * factor;
  double rounded = std::isfinite(scaled) ? vb::RoundHalfEven(scaled) / factor : value;
  // A thin layer stays a layer: rounding its thickness to 0 would turn it into
  // the half-space and the next depth update would wipe every layer below; a
  // resistivity of 0 marks a row without a layer, with the same end. A depth
  // may become 0: the first layer's top is the surface.
  if (column != kLayerDepth && value > 0.0 && rounded <= 0.0) rounded = 1.0 / factor;
  cell = rounded;
}

bool FixedParameter(int column, int layer) {
  if (layer < 0 || layer >= kLayerRows) return false;
  const int16_t code = LayerFixCode[layer];
  if (column == kLayerRho) return code == 1 || code == 3;
  if (column == kLayerThickness) return code == 2 || code == 3;
  return false;
}

void RoundFreeParameter(int column, int layer) {
  if (FixedParameter(column, layer)) return;
  int16_t c = static_cast<int16_t>(column);
  int16_t l = static_cast<int16_t>(layer);
  RoundParameter(c, l);
}

}  // namespace tellumo
