// Table Definition.

#include "model/dialogs/exa_dialogs.h"
#include "model/dialogs/object_dialog.h"
#include "model/object_symbols.h"
#include "model/physical.h"
#include "pdm/dialogs/dialogs.h"
#include "pdm/dialogs/table_parts.h"
#include "res/pdm/dialogs/tables.h"
#include "ui/dialog_fields.h"

namespace {

namespace ids = id::table_definition;

constexpr TablePartButtons kParts{.options = ids::kOptions,
                                  .columns = ids::kColumns,
                                  .indexes = ids::kIndexes,
                                  .triggers = ids::kTriggers,
                                  .alt_keys = ids::kAltKeys,
                                  .rules = ids::kRules};

// Read once by each TableDialog as it is constructed, so the lock has to be in place before
// PdmDlgTable is called.
bool g_names_locked = false;

class TableDialog : public ObjDialog {
 public:
  explicit TableDialog(DictTable& table)
      : ObjDialog(table, {help::kTableDefinition, ids::kName, ids::kCode}), table_(table) {}

 private:
  void OnInit() override {
    DlgSetText(window, ids::kModel, table_.Model().Name());
    ShowNameAndCode();
    DlgSetLimit(window, ids::kLabel, kMaxLabelLength);
    DlgSetText(window, ids::kLabel, table_.label);
    DlgSetLimit(window, ids::kNumber, kRowCountDigits);
    // Zero stands for an unknown count and is shown as a blank field. OnOk turns a blank back into
    // 0, so a table with no count passes through the dialog unchanged.
    if (table_.row_count > 0) DlgSetLong(window, ids::kNumber, table_.row_count);
    DlgEnableItems(window, {ids::kName, ids::kCode, id::kNameFromCode, id::kCodeFromName},
                   !names_locked_);
    PdmTablePartsRestrict(window, kParts, table_.Model());
  }

  bool OnOk() override {
    // Both checks come before the first store, so a refused OK leaves the table untouched. Locked
    // names are not checked again.
    if (!names_locked_ && !CheckNameAndCode(UniqueTexts::kNameAndCode)) return false;
    if (!PdmCheckRowCountField(window, ids::kNumber)) return false;
    StoreNameAndCode();
    table_.label = DlgGetText(window, ids::kLabel);
    table_.row_count = DlgGetLong(window, ids::kNumber).value_or(0);
    ObjRedrawSymbols(table_);
    ObjSetModified(table_);
    return true;
  }

  void OnOtherButton(int control) override {
    // The extended attributes are not one of kParts, so the call below then matches no button and
    // does nothing.
    if (control == id::kExtended) ExaEditObjectAttributes(window, table_);
    PdmTablePartsOpen(window, kParts, control, table_);
  }

  DictTable& table_;
  // A copy, so that OnInit and OnOk agree even if the global flag changes while the dialog is
  // open.
  const bool names_locked_ = g_names_locked;
};

}  // namespace

bool PdmDlgTable(Window owner, DictTable& table) {
  return DlgRunModal(owner, dlg::kTableDefinition, TableDialog(table)) == kDlgAccepted;
}

// The lock lasts as long as the returned value does, so the caller must keep it in a variable
// while the dialog runs.
ScopedValue<bool> PdmTblDlgLockNames() { return {g_names_locked, true}; }
