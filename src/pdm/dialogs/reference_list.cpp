// List of References.

#include "model/dialogs/object_choice.h"
#include "model/dialogs/object_list_dialog.h"
#include "model/dialogs/sub_model_dialogs.h"
#include "model/journal.h"
#include "pdm/dialogs/code_fields.h"
#include "pdm/dialogs/dialogs.h"
#include "pdm/dialogs/reference_dialogs.h"
#include "pdm/rules/migration.h"
#include "pdm/symbols/symbols.h"
#include "res/pdm/dialogs/references.h"
#include "ui/message_box.h"

namespace {

namespace ids = id::reference_list;

namespace cols = col::mpdlist_refr;

// The parent and child columns are hidden ones tied to the edit fields kParent and kChild, so a
// row's tables are seen and edited in those fields and not in the grid. The setter of the sort
// order does nothing, so no choice of order is kept from one opening to the next.
ListDialogSpec Spec() {
  return {
      .grid = ids::kGrid,
      .help_context = help::kReferenceList,
      .columns = DataTblColumnsAt(
          cols::kColumnCount,
          {{cols::kPosition, {.type = DataTblType::kPosition}},
           {cols::kName, DictNameColumn()},
           {cols::kCode, DictNameColumn()},
           {cols::kParent, DictHiddenColumn(DataTblType::kString, kMaxNameLength, ids::kParent)},
           {cols::kChild, DictHiddenColumn(DataTblType::kString, kMaxNameLength, ids::kChild)}}),
      // This list always opens in the order of its codes.
      .sort = {.name_column = cols::kName,
               .other_column = cols::kCode,
               .get_by_name = [] { return false; },
               .set_by_name = [](bool) {}},
      .row_buttons = {ids::kDefine, ids::kIntegrity, id::kDescribe, id::kAnnotate,
                      id::kFindSymbol}};
}

// Rows can exist before their references do. While a row has no object, its two tables are just
// codes typed in the fields; CheckRow resolves them, CreateObject binds them, and from then on the
// fields are read-only.
class ReferenceList : public ObjListDialog<DictReference> {
 public:
  explicit ReferenceList(ModelRecord& model)
      : ObjListDialog(model, {{cols::kName, cols::kCode}}, Spec()) {}

 private:
  void OnOpen() override { SubModelAppendTitle(window, model); }

  // The codes are read from the tables on each call, so calling this again is enough to bring a
  // row up to date after a table's code has changed.
  void FillRow(DataTblRow& row, const DictReference& reference) override {
    DataTblSetCellText(row, cols::kParent, reference.Parent().Code());
    DataTblSetCellText(row, cols::kChild, reference.Child().Code());
  }

  // A reference stays between its tables.
  void UpdateButtons(const DataTblRow* current) override {
    ObjListDialog::UpdateButtons(current);
    // Open only for a current row that has no reference yet. With no current row, or with one
    // whose reference exists, the fields are read-only and the choose buttons disabled.
    const bool open = current && !ObjectOf(current);
    EditSetReadOnly(Item(ids::kParent), !open);
    EditSetReadOnly(Item(ids::kChild), !open);
    DlgEnableItems(window, {ids::kChooseParent, ids::kChooseChild}, open);
  }

  void OnOtherButton(int control) override {
    // The chosen table is put in the field as its code, just as if typed, so chosen and typed
    // tables pass the same check later. Closing the choice without a table leaves the field as it
    // was.
    if (control != ids::kChooseParent && control != ids::kChooseChild) return;
    const int field = control == ids::kChooseParent ? ids::kParent : ids::kChild;
    const DictTable* table = DictListDialogSimple<DictTable>(window, model);
    if (table) DlgSetText(window, field, table->Code());
  }

  // Null when no table matches the text in the field. The lookup is repeated on each call, so
  // nothing has to be kept in step with the field.
  DictTable* TableOf(int field) const {
    return PdmTableOfTypedCode(model, DlgGetText(window, field));
  }

  // An empty field and an unknown code get different messages, but both put the fault in the field
  // itself. A code that is found is replaced by the table's own code, so the field then shows the
  // spelling that the model has.
  RowCheck CheckTable(int field, StringId missing) const {
    const std::string code = DlgGetText(window, field);
    if (code.empty()) {
      MsgError(window, missing);
    } else if (const DictTable* table = TableOf(field)) {
      DlgSetText(window, field, table->Code());
      return kRowValid;
    } else {
      DictReportCodeUnknown(window, ObjClass::kTable, code, field);
    }
    return FaultInControl(field);
  }

  // A RowCheck converts to true when it holds a fault. Existing references skip the table checks
  // because their tables can't be edited here. The child is checked only once the parent is valid,
  // so the user gets one message at a time.
  RowCheck CheckRow(DataTblRow& row) override {
    if (const RowCheck fault = CheckUniqueCode()) return fault;
    if (ObjectOf(&row)) return kRowValid;
    const RowCheck fault = CheckTable(ids::kParent, str::kParentMustBeEntered);
    return fault ? fault : CheckTable(ids::kChild, str::kChildMustBeEntered);
  }

  // Both lookups are dereferenced untested, so this relies on CheckRow having accepted the same
  // two fields for a row without an object.
  DictReference& CreateObject(DataTblRow&) override {
    DictReference& reference = DictNewReference(*TableOf(ids::kParent), *TableOf(ids::kChild));
    ObjSetModified(reference.Child());
    return reference;
  }

  void OnRowValid(DataTblRow&, DictReference& reference) override {
    // Keys migrate before the redraw, so that the child's symbol is drawn with the columns it ends
    // up with.
    PdmRefMigrateKeys(reference, PdmAutoMigrColumns());
    ObjRedrawSymbols(reference.Child());
    PdmRefRefreshObjectSymbols(reference);
  }

  // The current name and code are passed along because the row may hold edits that the reference
  // doesn't have yet. The row is shown anew only after OK, but the tables' codes are refreshed
  // after Cancel too.
  void OnObjectButton(int control, DataTblRow& row, DictReference& reference) override {
    const ReferenceDialog dialog = control == ids::kDefine ? PdmDlgReference : PdmDlgIntegrity;
    if (PdmRunReferenceDialog(dialog, window, reference, CurrentName(), CurrentCode())) {
      ShowObject(row, reference);
    }
    ShowTablesAgain();
  }

  // They may have been given other codes.
  void ShowTablesAgain() {
    // Rows without a reference are skipped, so codes typed for a new row survive. The controls are
    // reloaded last, since they show the hidden cells of the current row.
    for (const auto& row : grid.table.rows) {
      if (const DictReference* reference = ObjectOf(row.get())) FillRow(*row, *reference);
    }
    DataTblGridRowToControls(grid);
  }

  void StoreRow(const DataTblRow&, DictReference& reference) override {
    // A line needs both ends: with only the parent visible in this model, no symbol is added. With
    // both visible, an existing symbol is redrawn and a second one is not created.
    if (ObjHasVisibleSymbol(reference.Parent(), model) &&
        ObjHasVisibleSymbol(reference.Child(), model)) {
      if (!ObjFindSymbol(reference, model)) PdmAddReferenceSymbol(model, reference);
      ObjRedrawSymbolIn(reference, model);
    }
    PdmRefRefreshObjectSymbols(reference);
  }

  void OnDeleting(DictReference& reference) override {
    // In a sub-model the journal records a detachment from that model; elsewhere it records the
    // deletion of the reference.
    ModelIsSubModel(model) ? RedoLogDetachRefr(model, reference) : RedoLogDeleteRefr(reference);
  }
};

}  // namespace

bool PdmDlgReferences(Window owner, ModelRecord& model) {
  return DlgRunModal(owner, dlg::kReferenceList, ReferenceList(model)) == kDlgAccepted;
}
