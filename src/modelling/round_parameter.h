#pragma once
#include <cstdint>

namespace tellumo {

// Rounds LayerModel(column, layer) in place (column 1 resistivity, 2 thickness,
// 3 depth): resistivities to three significant digits or whole ohm.m, lengths
// to the decimals chosen in the drawing options (ThicknessDecimals). A
// positive thickness never rounds to 0, which would make the layer the
// half-space, nor a positive resistivity, which would mark a row without a
// layer: each keeps at least one rounding step. Halves go to the even
// neighbour at any size, without an integer's limit, so that every value the
// layer table holds is rounded; a value too large to scale stays as it is.
void RoundParameter(int16_t& column, int16_t& layer);

// Whether LayerFixCode fixes LayerModel(column, layer): the resistivity under
// codes 1 and 3, the thickness under 2 and 3; a depth never.
bool FixedParameter(int column, int layer);

// RoundParameter for a value the user left free; a fixed one stays exactly
// as typed.
void RoundFreeParameter(int column, int layer);

}  // namespace tellumo
