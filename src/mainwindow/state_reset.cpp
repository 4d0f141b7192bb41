/*
 * Returns the program's shared state to its start-up values by calling, one after another, the
 * reset function of each module that holds such state.
 */
#include "mainwindow/state_reset.h"

#include "importers/import_state.h"
#include "mainwindow/data_tab.h"
#include "mainwindow/field_data.h"
#include "mainwindow/grid_editing.h"
#include "mainwindow/main_controls_state.h"
#include "mainwindow/menu_commands.h"
#include "mainwindow/options_state.h"
#include "mainwindow/program_state.h"
#include "modelling/auto_model.h"
#include "modelling/bilog_frame.h"
#include "modelling/cursor_readout.h"
#include "modelling/forward_computation.h"
#include "modelling/layer_table.h"
#include "modelling/model_window_state.h"
#include "modelling/modelling_state.h"
#include "modelling/page_drawing.h"
#include "modelling/superposition.h"
#include "modelling/superposition_store.h"
#include "platform/page_document.h"
#include "printing/print_state.h"
#include "printing/spreadsheet_export.h"
#include "profiles/profile_state.h"
#include "profiles/section_options.h"
#include "sounding/open_save.h"
#include "sounding/settings_file.h"
#include "sounding/sounding_record.h"

namespace tellumo {

void ResetAllState() {
  ResetSoundingRecord();
  ResetOpenSaveState();
  ResetModellingState();
  ResetSuperpositionStore();
  ResetSuperpositionMemos();
  ResetProgramState();
  ResetOptionsState();
  ResetPrintState();
  ResetSpreadsheetExportState();
  ResetPreviews();
  ResetProfileState();
  ResetSectionOptions();
  ResetImportState();
  ResetSettingsState();
  ResetAutoModelState();
  ResetLayerTableState();
  ResetModelWindowState();
  ResetMainControlsState();
  // Clears the filter window and marks the cached abscissae, layer transforms and curve range
  // invalid. It also drops any pending fit-trial curve, so the next curve is computed afresh.
  ResetForwardComputation();
  // Empties the plot box, restores its fixed font and colours, zeroes MarkerHalfSize and marks the
  // legend's plot as cleared.
  ResetBilog();
  // Empties the status text Text1 that the cursor readout fills.
  ResetCursorReadout();
  ResetPageDrawing();
  ResetDataTabState();
  ResetFieldDataState();
  ResetGridEditingState();
  ResetMenuCommandsState();
}

}  // namespace tellumo
