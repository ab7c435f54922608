// List of Tables.

#include "model/journal.h"
#include "model/message_vars.h"
#include "pdm/dialogs/dialogs.h"
#include "pdm/dialogs/listed_symbols.h"
#include "pdm/dialogs/table_parts.h"
#include "res/pdm/dialogs/tables.h"

namespace {

namespace ids = id::table_list;

namespace cols = col::mpdlist_tabl;

constexpr TablePartButtons kParts{.options = ids::kOptions,
                                  .columns = ids::kColumns,
                                  .indexes = ids::kIndexes,
                                  .triggers = ids::kTriggers,
                                  .alt_keys = ids::kAltKeys,
                                  .rules = ids::kRules};

// The number of records has no column of its own on display; it is edited in the field kNumber,
// limited to kRowCountDigits. A count of 0 leaves that field blank, as in the table definition.
ListDialogSpec Spec() {
  return {
      .grid = ids::kGrid,
      .help_context = help::kTableList,
      .columns = DataTblColumnsAt(
          cols::kColumnCount,
          {{cols::kPosition, {.type = DataTblType::kPosition}},
           {cols::kName, DictNameColumn()},
           {cols::kCode, DictNameColumn()},
           {cols::kLabel, DictLabelColumn(ids::kLabel)},
           {cols::kNumber, DictHiddenColumn(DataTblType::kLong, kRowCountDigits, ids::kNumber)},
           {cols::kDisplayed, DictFlagColumn(ids::kDisplay)},
           {cols::kAnnotated, DictFlagColumn()}}),
      .sort = {cols::kName, cols::kCode},
      .row_buttons = {ids::kOptions, ids::kColumns, ids::kIndexes, ids::kTriggers, ids::kAltKeys,
                      ids::kRules, id::kDescribe, id::kAnnotate, id::kExtended, id::kFindSymbol},
      .blank_when_zero = {ids::kNumber}};
}

class TableList : public SymbolListDialog<DictTable> {
 public:
  explicit TableList(ModelRecord& model)
      : SymbolListDialog(model, {{cols::kName, cols::kCode}, cols::kAnnotated}, cols::kDisplayed,
                         Spec()) {}

 private:
  // Whether a table is displayed is not a property of the table: it depends on a visible symbol in
  // the model being listed, so the same table can be marked in one sub-model and not in another.
  void FillRow(DataTblRow& row, const DictTable& table) override {
    DataTblSetCellText(row, cols::kLabel, table.label);
    DataTblSetCellLong(row, cols::kNumber, table.row_count);
    DataTblSetCellBool(row, cols::kDisplayed, ObjHasVisibleSymbol(table, model));
  }

  // New tables are to get a symbol unless the user clears the mark before the row is stored.
  void OnRowCreated(DataTblRow& row) override { DataTblSetCellBool(row, cols::kDisplayed, true); }

  void UpdateButtons(const DataTblRow* current) override {
    // The base class sets the buttons for the current row first. PdmTablePartsRestrict only
    // disables, so it must come last or the base class could enable a button that the DBMS rules
    // out.
    ObjListDialog::UpdateButtons(current);
    PdmTablePartsRestrict(window, kParts, model);
  }

  // The count is checked in its field, but the fault is reported for the column that the field
  // edits. AttachSameCode waits until both checks have passed, so a refused row attaches nothing.
  RowCheck CheckRow(DataTblRow& row) override {
    if (const RowCheck fault = CheckUniqueNameAndCode()) return fault;
    if (!PdmCheckRowCountField(window, ids::kNumber)) return FaultInColumn(cols::kNumber);
    AttachSameCode(row);
    return kRowValid;
  }

  DictTable& CreateObject(DataTblRow&) override { return DictNewTable(model); }

  void OnOtherButton(int control) override {
    if (control == id::kAddObjects) AddObjects();
  }

  void OnObjectButton(int control, DataTblRow&, DictTable& table) override {
    // The dialogs of the parts name the table in their captions through a message variable, which
    // must be set before they open. The current code is used, as it may have been edited and not
    // yet stored.
    DictSetVarClassName(ObjClass::kTable, CurrentCode());
    PdmTablePartsOpen(window, kParts, control, table);
  }

  void StoreRow(const DataTblRow& row, DictTable& table) override {
    table.label = DataTblGetCellText(row, cols::kLabel);
    table.row_count = DataTblGetCellLong(row, cols::kNumber);
    // Carries the mark over to the table's symbol; the label and count belong to the table itself.
    StoreDisplayed(row, table);
  }

  void OnDeleting(DictTable& table) override {
    // Removing a table from a sub-model is logged as a detachment, and from a full model as a
    // deletion.
    ModelIsSubModel(model) ? RedoLogDetachTabl(model, table) : RedoLogDeleteTabl(table);
  }
};

}  // namespace

bool PdmDlgTables(Window owner, ModelRecord& model) {
  return DlgRunModal(owner, dlg::kTableList, TableList(model)) == kDlgAccepted;
}
