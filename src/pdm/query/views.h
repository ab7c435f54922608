// The commands and dialogs of views. Those that return bool return true after OK.
#pragma once

#include "model/physical.h"

// From the tables and references that are selected in the model's diagram, or else chosen by the
// user. Null when that choice is cancelled.
DictView* QryNewViewFromSelection(Window owner, ModelRecord& model);

bool PdmDlgView(Window owner, DictView& view);
bool PdmDlgViews(Window owner, ModelRecord& model);

// These two change the view at once, and redraw it.
bool PdmViewChooseObjects(Window owner, DictView& view);
bool PdmViewEditSql(Window owner, DictView& view);

// What the query window does too, to its copies of a view's query and objects.

// Drops a reference that was chosen without its tables.
bool QryChooseObjects(Window owner, const ModelRecord& model, StringId caption, ObjList& objects);
// The objects follow the from clause of the edited text.
bool QryEditSql(Window owner, ModelRecord& model, QryBuf& query, ObjList& objects);
// The SQL editor with all that a query or a piece of one may hold.
bool PdmSqlEditText(Window owner, ModelRecord& model, std::string& text);
// Redraws the view and marks it modified.
void PdmViewChanged(DictView& view);
