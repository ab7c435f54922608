/*
 * Checks the number of records and maps the part buttons of a dialog to the dialogs they open.
 * Callers pass their own control ids in TablePartButtons, so one set of rules serves different
 * layouts. Restrict has to run before the user can press a button, because Open doesn't repeat its
 * tests.
 */
#include "pdm/dialogs/table_parts.h"

#include "dbms/def/model_dbms.h"
#include "model/physical.h"
#include "pdm/dialogs/dialogs.h"
#include "pdm/dialogs/option_dialogs.h"
#include "pdm/dialogs/rule_dialogs.h"
#include "pdm/window/commands.h"
#include "res/pdm/dialogs/tables.h"
#include "ui/dialog.h"
#include "ui/dialog_fields.h"

namespace {

// The largest number that fits in the eight digits of kRowCountDigits; the two must change
// together.
constexpr int kMaxRowCount = 99'999'999;

bool g_triggers_locked = false;

}  // namespace

ScopedValue<bool> PdmTblDlgLockTriggers() { return {g_triggers_locked, true}; }

bool PdmCheckRowCountField(Window dialog, int control) {
  return DlgCheckLong(dialog, control, {.min = 0, .max = kMaxRowCount});
}

void PdmTablePartsRestrict(Window dialog, const TablePartButtons& buttons,
                           const ModelRecord& model) {
  const DbmsDef& def = ModelDbmsDef(model);
  if (!def.enable_option) DlgDisableItem(dialog, buttons.options);
  // The trigger dialog is reached through a pointer that may be null. Disabling the button here is
  // what keeps PdmTablePartsOpen from calling it then.
  if (!def.enable_trigger || g_triggers_locked || !g_pdm_dialogs.triggers) {
    DlgDisableItem(dialog, buttons.triggers);
  }
}

void PdmTablePartsOpen(Window dialog, const TablePartButtons& buttons, int pressed,
                       DictTable& table) {
  if (pressed == buttons.columns) {
    PdmDlgColumns(dialog, table);
  } else if (pressed == buttons.indexes) {
    PdmDlgIndex(dialog, table);
  } else if (pressed == buttons.alt_keys) {
    PdmDlgAltKeys(dialog, table);
  } else if (pressed == buttons.triggers) {
    g_pdm_dialogs.triggers(dialog, table);
  } else if (pressed == buttons.rules) {
    PdmDlgObjectRules(dialog, table);
  } else if (pressed == buttons.options) {
    // Options are the one part for which the table is marked as modified here, and only when the
    // dialog reports a change.
    if (PhysOptDlgOptionsTab(dialog, str::kOptionsOfTable, table)) ObjSetModified(table);
  }
}
