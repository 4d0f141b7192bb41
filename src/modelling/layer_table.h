#pragma once
// The layered model, its derived values and the model window's layer table
// kept in step: depths and the half-space from the thicknesses, altitudes
// from the ground altitude, and the transfer between LayerModel and Grid1.
#include <QString>
#include <optional>

#include "platform/vb.h"

namespace tellumo {

// Altitude of the top of layer i (entries 1 to 21): SoundingZ read as a number
// minus the depth of the layer top. Written only while SoundingZ holds a
// number.
extern double LayerAltitudes[22];

// The ground altitude SoundingZ as typed, a decimal comma read as the point
// ("125,5" is 125.5); nothing when the text is empty or not a number, which
// counts as no altitude, and nothing for a number of 10^12 m or more either
// way, which the program cannot use as an altitude: the layer table, the
// report and every road that derives altitudes then treat it as no altitude
// ("abc"). The text itself stays as typed.
std::optional<double> GroundAltitude();

// The message naming the box Z when it holds a number the program cannot use
// as an altitude (GroundAltitude gives nothing for it); nothing otherwise,
// for a usable altitude as for a text that is no number.
std::optional<QString> UnusableGroundAltitudeText();

// The altitude of a layer top at this depth, as the layer table and the
// report show it: the ground altitude less the depth, to the step of the
// depths' decimals (tenths, hundredths with two decimals), halves to the
// even neighbour, as the decimals of the two values make it, whatever the
// size of the depth. Nothing without a ground altitude; error 6 for a depth
// beyond any double.
std::optional<double> AltitudeAtDepth(double depth);

// True while LayerModel holds the values of the sounding file last opened as
// the file holds them, or a stored model browsed to as the store holds it:
// the layer table has not been edited, and neither Compute nor the fit has
// run since. The depth update then rounds nothing, and
// GridToModel keeps the model (the table shows it and nobody changed it), so
// that no redraw, tab change or save of an opened file changes its model.
// What the user edits, and what Compute and the fit produce, is rounded.
extern bool LayerModelAsRead;

// Depth of every layer top: the exact sum of the thicknesses above it (a
// file's stated depths are kept while LayerModelAsRead); the first layer of
// thickness 0 is the half-space and fixes LayerCount (20 when no thickness
// is 0), the layers below it are cleared; a resistivity or thickness of 0
// becomes 0.001 and the free resistivities and thicknesses are rounded
// (RoundParameter), except while LayerModelAsRead; a depth is never rounded.
// Altitudes when SoundingZ is a ground altitude: Z less the depth, to the
// step of the depths' decimals. A depth beyond any double raises error 6 to
// the caller.
void UpdateLayerDepths();

// Colours a resistivity or thickness cell of Grid1: yellow with red text
// when the value is fixed, white with black text when it is free.
void PaintLayerCell(int row, int col, bool fixed);

// UpdateLayerDepths, then the model into Grid1 (fixed values yellow with red
// text) and the location, comment and title strings into their text boxes.
// Continues past errors: a cell that cannot be written is skipped.
void ModelToGrid();

// Resistivities and thicknesses from Grid1 (not while LayerModelAsRead: the
// table then shows the model itself) and the six strings from their text
// boxes, then ModelToGrid. A failure shows "Model impossible..." and
// keeps what was read so far.
void GridToModel();

// Before Compute, Fitting or the model window's Save reads Grid1: no layer
// the user typed is removed, and no resistivity invented, without the user's
// word. A layer above the last one (or the half-space under a layer given a
// thickness) whose resistivity is empty or 0 is refused, naming the layer; a
// thickness empty or 0 above other layers asks first whether that layer
// becomes the half-space and the layers below it go. False when refused or
// answered No: the table stays as it is and nothing is read.
bool LayerTableMayBeRead();

// A thickness, depth or altitude as the layer table and the report show it:
// the shortest decimal text, padded to the decimals of ThicknessDecimals.
QString FormatGridNumber(const vb::Cell& value);

void ResetLayerTableState();

}  // namespace tellumo
