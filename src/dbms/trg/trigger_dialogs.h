// The dialogs of triggers, their templates and user-defined procedures. All work on the root model.
#pragma once

#include "dbms/def/trigger_store.h"
#include "platform/ids.h"
#include "platform/types.h"

struct ModelRecord;

// True when the user accepted. The choices are then in the model's generation options.
bool TrgParamsDialog(Window owner, ModelRecord& model);

void TrgTemplatesDialog(Window owner, ModelRecord& model);
// A filter limits the list to the items that may be used there.
void TrgItemsDialog(Window owner, ModelRecord& model, StringId caption = {},
                    Flags<TrgScope> filter = {});
// Of one table, or of all. A DBMS without triggers gets no dialog.
void TrgListDialog(Window owner, ModelRecord& model, DictTable* table = nullptr);
void TrgProceduresDialog(Window owner, ModelRecord& model);
