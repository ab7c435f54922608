// The report of a physical model.
#pragma once

#include "platform/types.h"

struct ModelRecord;

// The "Edit Report" command: the dialog, and then the report if one is asked for.
bool PdmReportRun(Window owner, ModelRecord& model);
// Writes the items of report/pdm/settings.h to the output of report/options.h. It needs no window.
// Where there are sub-models, that of a sub-model's window shows the tables, references and views
// of the sub-model; otherwise it shows the whole model.
bool PdmReportWrite(Window owner, ModelRecord& model);
