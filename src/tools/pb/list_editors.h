// The editors of a model's PowerBuilder display formats and validation rules, each the whole list
// in one grid, and the list of the columns and domains that use an entry.
#pragma once

#include <string_view>

#include "platform/ids.h"
#include "platform/types.h"

struct DictObject;
struct ModelRecord;

// True on OK. `object`, a column or a domain, offers its code to the rule.
bool PbFormatEditor(Window owner, ModelRecord& model);
bool PbValidationEditor(Window owner, ModelRecord& model, const DictObject* object);

// The domains and columns whose attribute names the entry.
void PbWhereUsedDialog(Window owner, const ModelRecord& model, std::string_view attribute,
                       std::string_view entry, int help_context);

// Fills a list box or a combo box with the lines of a long string, a tab shown as "-"; a combo box
// selects its first item.
void DlgFillFromLongRes(Window dialog, int control, LongStringId text);
// "Any", "lower", "UPPER", with "Any" chosen.
void PbFillCaseCombo(Window dialog, int control);
