// List of Tables.

#include "model/journal.h"
#include "model/message_vars.h"
#include "pdm/dialogs/dialogs.h"
#include "pdm/dialogs/listed_symbols.h"
#include "pdm/dialogs/table_parts.h"
#include "res/pdm/dialogs/tables.h"

namespace {

namespace ids = id::table_list;

enum Column { kPosition, kName, kCode, kLabel, kNumber, kDisplayed, kAnnotated };

constexpr TablePartButtons kParts{.options = ids::kOptions,
                                  .columns = ids::kColumns,
                                  .indexes = ids::kIndexes,
                                  .triggers = ids::kTriggers,
                                  .alt_keys = ids::kAltKeys,
                                  .rules = ids::kRules};

ListDlgSpec Spec() {
  return {
      .grid = ids::kGrid,
      .help_context = help::kTableList,
      .columns = {{.type = DataTblType::kPosition},
                  DictNameColumn(),
                  DictNameColumn(),
                  DictLabelColumn(ids::kLabel),
                  DictHiddenColumn(DataTblType::kLong, kRowCountDigits, ids::kNumber),
                  DictFlagColumn(ids::kDisplay),
                  DictFlagColumn()},
      .sort = {kName, kCode},
      .row_buttons = {ids::kOptions, ids::kColumns, ids::kIndexes, ids::kTriggers, ids::kAltKeys,
                      ids::kRules, id::kDescribe, id::kAnnotate, id::kExtended, id::kFindSymbol},
      .blank_when_zero = {ids::kNumber}};
}

class TableList : public SymbolListDlg<DictTable> {
 public:
  explicit TableList(ModelRecord& model)
      : SymbolListDlg(model, {{kName, kCode}, kAnnotated}, kDisplayed, Spec()) {}

 private:
  void FillRow(DataTblRow& row, const DictTable& table) override {
    DataTblSetCellText(row, kLabel, table.label);
    DataTblSetCellLong(row, kNumber, table.row_count);
    DataTblSetCellBool(row, kDisplayed, ObjHasVisibleSymbol(table, model));
  }

  void OnRowCreated(DataTblRow& row) override { DataTblSetCellBool(row, kDisplayed, true); }

  void UpdateButtons(const DataTblRow* current) override {
    ObjListDlg::UpdateButtons(current);
    PdmTablePartsRestrict(window, kParts, model);
  }

  RowCheck CheckRow(DataTblRow& row) override {
    if (const RowCheck fault = CheckUniqueNameAndCode()) return fault;
    if (!PdmCheckRowCountField(window, ids::kNumber)) return FaultInColumn(kNumber);
    AttachSameCode(row);
    return kRowValid;
  }

  DictTable& CreateObject(DataTblRow&) override { return DictNewTable(model); }

  void OnOtherButton(int control) override {
    if (control == id::kAddObjects) AddObjects();
  }

  void OnObjectButton(int control, DataTblRow&, DictTable& table) override {
    DictSetVarClassName(ObjClass::kTable, CurrentCode());
    PdmTablePartsOpen(window, kParts, control, table);
  }

  void StoreRow(const DataTblRow& row, DictTable& table) override {
    table.label = DataTblGetCellText(row, kLabel);
    table.row_count = DataTblGetCellLong(row, kNumber);
    StoreDisplayed(row, table);
  }

  void OnDeleting(DictTable& table) override {
    ModelIsSubModel(model) ? RedoLogDetachTabl(model, table) : RedoLogDeleteTabl(table);
  }
};

}  // namespace

bool PdmDlgTables(Window owner, ModelRecord& model) {
  return DlgRunModal(owner, dlg::kTableList, TableList(model)) == kDlgAccepted;
}
