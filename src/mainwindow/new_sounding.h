#pragma once
// Ending or restarting field-data entry: a new sounding, the save
// of a typed sounding with its confirmation, and leaving data entry with the
// plot redrawn.
namespace tellumo {

// Asked before the sounding is given up for a new one, an opened file or the
// end of the program, when what a save writes changed since it was last
// saved or opened: Yes saves it (the model window's table included) as the
// menu's Save does, No gives it up, Cancel keeps it. True when it may be
// given up; a save that fails or is cancelled keeps it. Leaving the program,
// the question also names what is unsaved.
enum class SoundingReplacedBy { NewSounding, OpenedFile, LeavingProgram };
bool MayGiveUpSounding(SoundingReplacedBy by);


// Starts a new sounding, without the texts, the instrument name or the
// marine-floor correction of the sounding before (the user is told when the
// marine box is taken off). When readings were typed or changed since the
// last save, asks first: Yes saves as the menu's Save does, No discards them,
// Cancel (or a save that does not happen) keeps everything. Returns true
// when the new sounding was started.
bool New_SEV();
void Command1_Click();

// Every road that saves the sounding: what was typed and not yet computed is
// computed first (a refused computation writes nothing), the model table is
// taken, and rows typed after an empty row, which the file cannot hold, are
// announced by the point-count question: No writes nothing and keeps them,
// Yes writes the rows before the empty one and clears the rest from the
// grid. The data tab's Save always asks the question; every other road (the
// menu's and the toolbar's Save, the model window's, and the save that New,
// Open and the exit offer) asks it only for such rows, and otherwise goes
// straight to the file. Every road stores the location and comment boxes.
// True when the file was written.
enum class SaveRoad { DataTab, Command, ModelWindow };
bool SaveSoundingBy(SaveRoad road);

// Stores the location and comment boxes, confirms and saves. Rows below the
// data are cleared from the grid once the sounding is saved; a sounding not
// saved keeps its rows.
void SaveButton_Click();
// The same, returning true when the file was written.
bool SaveTypedSounding();

// The Yes/No confirmation with the point count, then the save; true when
// the file was written.
bool ConfirmAndSaveSounding();
// The confirmation alone: true on Yes.
bool AskPointCount();

// Whether grid rows after the data (from row PointCount + 1) hold a reading,
// a resistivity or a first spacing the user typed (not the template's): a
// save writes only the rows before the first empty row, so such rows would
// be left out of the file.
bool TypedRowsBeyondData();

void ExitButton_Click();

}  // namespace tellumo
