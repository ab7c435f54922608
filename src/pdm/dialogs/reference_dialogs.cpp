// Reference Definition and Referential Integrity.

#include "pdm/dialogs/reference_dialogs.h"

#include <algorithm>
#include <span>

#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "model/dialogs/object_choice.h"
#include "model/dialogs/object_dialog.h"
#include "model/dialogs/object_rows.h"
#include "model/journal.h"
#include "model/message_vars.h"
#include "model/object_symbols.h"
#include "pdm/dialogs/code_fields.h"
#include "pdm/dialogs/dialogs.h"
#include "pdm/rules/migration.h"
#include "pdm/symbols/symbols.h"
#include "res/model/dialogs/objects.h"
#include "res/pdm/dialogs/references.h"
#include "ui/lists/list_controls.h"
#include "ui/message_box.h"

namespace {

namespace ids = id::reference_definition;
namespace integrity_ids = id::integrity;

// Both dialogs begin with a button for each of the two tables.
class ReferenceDialogBase : public ObjDialog {
 public:
  ReferenceDialogBase(DictReference& reference, ObjDialogSpec spec, int parent_button,
                      int child_button)
      : ObjDialog(reference, spec),
        reference(reference),
        name_field_(spec.name_field),
        parent_button_(parent_button),
        child_button_(child_button) {}

 protected:
  // Selects the whole name, so that typing replaces it.
  void ShowHead() {
    ShowTables();
    ShowNameAndCode();
    DlgFocusItem(window, name_field_);
    EditSelectAll(Item(name_field_));
  }

  void ShowTables() {
    // A button takes a single & as the mark of its access key. R&D is therefore passed as R&&D and
    // appears as R&D.
    DlgSetText(window, parent_button_, StrReplaceAll(reference.Parent().Code(), "&", "&&"));
    DlgSetText(window, child_button_, StrReplaceAll(reference.Child().Code(), "&", "&&"));
  }

  // False for any other button.
  bool RunTableButton(int control) {
    if (control != parent_button_ && control != child_button_) return false;
    PdmDlgTable(window, control == parent_button_ ? reference.Parent() : reference.Child());
    // The table's own dialog may have changed its code, which is the text of the button.
    ShowTables();
    return true;
  }

  void Publish() {
    ObjSetModified(reference);
    // The child table is redrawn as well, since a join can turn one of its columns into a foreign
    // key column.
    ObjRedrawSymbols(reference.Child());
    PdmRefRefreshObjectSymbols(reference);
  }

  DictReference& reference;

 private:
  int name_field_;
  int parent_button_;
  int child_button_;
};

// ---- Reference Definition ----

// Each row stands for the column pair of a join.
namespace join_cols = col::reference_joins;
constexpr int kEqualsWidth = 14;

// Joins are made in the model as soon as they are created, and their rows are flagged as new.
// Deleted ones stay in the model, in deleted_rows, until OK. Cancel therefore has to free just the
// new joins to undo both.
class DefinitionDialog : public ReferenceDialogBase {
 public:
  explicit DefinitionDialog(DictReference& reference)
      : ReferenceDialogBase(reference,
                            {help::kReferenceDefinition, ids::kName, ids::kCode, ObjText::kName},
                            ids::kParent, ids::kChild) {}

 private:
  void OnInit() override {
    ShowHead();
    DlgSetLimit(window, ids::kParentColumn, kMaxNameLength);
    DlgSetLimit(window, ids::kChildColumn, kMaxNameLength);
    DataTblDlgAttach(joins_, window);
    FollowModel();
    // Moves the focus on from the name, where ShowHead has put it, to the entry of a join.
    DlgFocusItem(window, ids::kParentColumn);
  }

  // The definition of a table may have renamed columns, and made or destroyed joins.
  void FollowModel() {
    const int current = std::max(DataTblDlgCurrentIndex(joins_), 0);
    DataTbl& table = joins_.table;
    // A row whose column pair no longer exists has lost its user data. It has to go before
    // ShowRows, which dereferences the pair of every row.
    std::erase_if(table.rows, [](const auto& row) { return !row->user_data; });
    ObjList known = DictObjectsOfRows<DictColumnPair>(table.rows);
    // Joins deleted in this dialog are still in the model. Counting them as known keeps them from
    // coming back as new rows.
    for (DictObject* pair : DictObjectsOfRows<DictObject>(table.deleted_rows)) known.Add(*pair);
    for (DictJoin* join : JoinsOf(reference)) {
      // Add succeeds just for a pair that is not yet known, so existing rows keep their order and
      // new joins follow at the end.
      if (known.Add(join->Pair())) DataTblAppendRow(table).user_data = &join->Pair();
    }
    // If the fourth row was current and two are left, index 3 becomes 1. With no rows the result
    // is -1, which selects nothing.
    ShowRows(std::min(current, DataTblRowCount(table) - 1));
  }

  void ShowRows(int current) {
    for (const auto& row : joins_.table.rows) {
      DictColumnPair& pair = *row->user_data.As<DictColumnPair>();
      DataTblSetCellText(*row, join_cols::kParentCode, pair.ParentColumn().Code());
      DataTblSetCellText(*row, join_cols::kEquals, "=");
      DataTblSetCellText(*row, join_cols::kChildCode, pair.ChildColumn().Code());
    }
    DataTblDlgFillList(joins_);
    DlgLbSetCurSel(window, ids::kJoins, current);
    ShowCurrent();
  }

  void ShowCurrent() {
    if (!DataTblDlgLoadCurrent(joins_)) ClearFields();
    DlgEnableItem(window, id::kDeleteRow, DataTblDlgCurrentRow(joins_) != nullptr);
    DlgNavButtonsUpdate(window, ids::kJoins);
  }

  void ClearFields() {
    DlgSetText(window, ids::kParentColumn, "");
    DlgSetText(window, ids::kChildColumn, "");
    // Makes the empty fields the state to compare with, so that clearing them does not count as a
    // value the user has typed.
    DataTblDlgSnapshot(joins_);
  }

  void OnSelected(int) override { ShowCurrent(); }

  void OnOtherButton(int control) override {
    // The table's dialog can rename columns or destroy joins, so the rows are matched with the
    // model again.
    if (RunTableButton(control)) return FollowModel();
    switch (control) {
      case ids::kCreate:
        CreateJoin();
        return;
      case ids::kClear:
        ClearFields();
        return DlgFocusItem(window, ids::kChildColumn);
      case ids::kChooseParentColumn:
        return ChooseColumn(reference.Parent(), ids::kParentColumn);
      case ids::kChooseChildColumn:
        return ChooseColumn(reference.Child(), ids::kChildColumn);
      case ids::kIntegrity:
        return EditIntegrity();
      case id::kDeleteRow:
        DataTblDlgDeleteCurrent(joins_);
        break;
      case id::kRowUp:
        DataTblDlgMoveUp(joins_);
        break;
      case id::kRowDown:
        DataTblDlgMoveDown(joins_);
        break;
      default:
        // What remains is taken as a button that moves through the list. Like the row buttons
        // above, it goes on to show the current row.
        DlgNavButtonsMove(window, ids::kJoins, control);
    }
    ShowCurrent();
  }

  void ChooseColumn(const DictTable& table, int field) {
    const DictColumn* column = DictListDialogOfParent<DictColumn>(window, table);
    if (column) DlgSetText(window, field, column->Code());
  }

  void EditIntegrity() {
    // Passes the name and code as typed, though not yet stored here, and shows them again if the
    // other dialog was accepted.
    if (PdmRunReferenceDialog(PdmDlgIntegrity, window, reference, DlgGetText(window, ids::kName),
                              DlgGetText(window, ids::kCode))) {
      ShowNameAndCode();
    }
    // Needed after Cancel too, because the tables can be edited from inside the integrity dialog
    // whatever its outcome.
    ShowTables();
    FollowModel();
  }

  // The column that the field names, unless a join has it already.
  DictColumn* UnjoinedColumn(const DictTable& table, int field, int list_column) {
    DictColumn* column = PdmColumnOfField(window, field, table);
    // A null column is handed on as it is, and the caller stops there.
    if (!column || !DictListCodeExists(joins_, list_column, nullptr, column->Code())) return column;
    DictReportCodeExists(window, ObjClass::kColumn, column->Code(), field);
    return nullptr;
  }

  DictColumn* UnjoinedKeyColumn() {
    DictColumn* column =
        UnjoinedColumn(reference.Parent(), ids::kParentColumn, join_cols::kParentCode);
    // The parent side of a join has to be a column of the parent's primary key; any other is
    // reported at its field.
    if (!column || column->primary) return column;
    DictSetVarClassName(ObjClass::kColumn, column->Code());
    TextVarSet("@TABLNAME", reference.Parent().Code());
    MsgFieldError(window, ids::kParentColumn, str::kNotInPrimaryKey);
    return nullptr;
  }

  // Looks up both columns before it makes anything, so a failure leaves no half-made join. The
  // result tells OnOk, through SettleTypedValues, whether it may go on.
  bool CreateJoin() {
    DictColumn* key = UnjoinedKeyColumn();
    if (!key) return false;
    DictColumn* column =
        UnjoinedColumn(reference.Child(), ids::kChildColumn, join_cols::kChildCode);
    if (!column) return false;

    DataTblRow& row = DataTblAppendRow(joins_.table);
    row.user_data = &DictNewJoin(reference, *key, *column).Pair();
    // The flag marks the join as one to free on Cancel, and makes ApplyJoins set the child column
    // as foreign.
    row.flags = RowFlag::kNew;
    // A child column that must have a value leaves no room for a child without a parent, so the
    // reference becomes mandatory too.
    if (column->mandatory) {
      reference.mandatory = true;
      reference.change_parent_allowed = false;
    }
    ShowRows(DataTblRowCount(joins_.table) - 1);
    return true;
  }

  // Deals with columns typed but not made into a join. Yes goes on only if the join can be
  // created, No goes on without it, and Cancel returns to the dialog.
  bool SettleTypedValues() {
    if (!DataTblDlgChanged(joins_)) return true;
    DictSetVarClass(ObjClass::kJoin);
    const BoxAnswer answer = MsgConfirm(window, str::kCreateFromValues, BoxButtons::kYesNoCancel);
    return answer == BoxAnswer::kYes ? CreateJoin() : answer == BoxAnswer::kNo;
  }

  void ApplyJoins() {
    PtrList<DictJoin> order;
    for (const auto& row : joins_.table.rows) {
      DictColumnPair& pair = *row->user_data.As<DictColumnPair>();
      // Rows without a flag are as they were when loaded, and their columns are left alone.
      if (!row->flags.Empty()) pair.ChildColumn().foreign = true;
      for (DictJoin* join : LinksOf<DictJoin>(pair)) order.push_back(join);
    }
    // The joins take the order of the rows, which the user can change with the up and down
    // buttons.
    ObjOrderLinks(reference, order);
    for (const auto* pair : DictObjectsOfRows<DictColumnPair>(joins_.table.deleted_rows)) {
      // The deletion is logged while the pairs still exist; the call after the loop frees them.
      RedoLogDeleteCcol(reference, *pair);
    }
    DictListFreeDeleted(joins_);
  }

  bool OnOk() override {
    // Both tests can keep the dialog open, so name, code and joins are stored after them.
    if (!CheckNameAndCode(UniqueTexts::kCode) || !SettleTypedValues()) return false;
    StoreNameAndCode();
    ApplyJoins();
    Publish();
    return true;
  }

  bool OnCancel() override {
    if (!DictListConfirmCancel(joins_)) return false;
    DictListFreeNew(joins_);
    // The new joins were part of the model while the dialog was open, so the symbols are refreshed
    // once they are gone.
    PdmRefRefreshObjectSymbols(reference);
    return true;
  }

  DataTblList joins_{
      ids::kJoins,
      DataTblColumnsAt(join_cols::kColumnCount,
                       {{join_cols::kParentCode, DictNameColumn(ids::kParentColumn)},
                        {join_cols::kEquals, {.display_length = 1, .display_width = kEqualsWidth}},
                        {join_cols::kChildCode, DictNameColumn(ids::kChildColumn)}})};
};

// ---- Referential Integrity ----

constexpr DlgRadio<RefRule> kUpdateRules[] = {{integrity_ids::kUpdateRestrict, RefRule::kRestrict},
                                              {integrity_ids::kUpdateCascade, RefRule::kCascade}};
// Set Null exists for deletion only; the update rules above have no such choice.
constexpr DlgRadio<RefRule> kDeleteRules[] = {{integrity_ids::kDeleteRestrict, RefRule::kRestrict},
                                              {integrity_ids::kDeleteCascade, RefRule::kCascade},
                                              {integrity_ids::kDeleteSetNull, RefRule::kSetNull}};

class IntegrityDialog : public ReferenceDialogBase {
 public:
  explicit IntegrityDialog(DictReference& reference)
      : ReferenceDialogBase(reference,
                            {help::kIntegrity, integrity_ids::kName, integrity_ids::kCode},
                            integrity_ids::kParent, integrity_ids::kChild) {}

 private:
  void OnInit() override {
    ShowHead();
    DlgSetRadio(window, kUpdateRules, reference.update_rule);
    DlgSetRadio(window, kDeleteRules, reference.delete_rule);
    DlgSetChecked(window, integrity_ids::kMandatory, reference.mandatory);
    DlgSetChecked(window, integrity_ids::kChangeParent, reference.change_parent_allowed);
    // Set Null would empty the child's foreign key, which a mandatory reference does not allow.
    DlgEnableItem(window, integrity_ids::kDeleteSetNull, !reference.mandatory);
  }

  void OnOtherButton(int control) override {
    if (RunTableButton(control) || control != integrity_ids::kMandatory) return;
    const bool mandatory = DlgIsChecked(window, control);
    // Ticking Mandatory while Set Null is chosen falls back to Restrict, as the chosen button is
    // about to be disabled.
    if (mandatory && DlgIsChecked(window, integrity_ids::kDeleteSetNull)) {
      DlgSetChecked(window, integrity_ids::kDeleteRestrict);
    }
    DlgEnableItem(window, integrity_ids::kDeleteSetNull, !mandatory);
  }

  bool OnOk() override {
    if (!CheckNameAndCode(UniqueTexts::kCode)) return false;
    StoreNameAndCode();
    StoreRule(kUpdateRules, reference.update_rule);
    StoreRule(kDeleteRules, reference.delete_rule);
    reference.change_parent_allowed = DlgIsChecked(window, integrity_ids::kChangeParent);
    PdmRefSetMandatory(reference, DlgIsChecked(window, integrity_ids::kMandatory));
    Publish();
    return true;
  }

  // A rule from a file that no button stands for stays.
  void StoreRule(std::span<const DlgRadio<RefRule>> radios, RefRule& rule) const {
    for (const auto& radio : radios) {
      // With no button checked, the rule keeps its value.
      if (DlgIsChecked(window, radio.control)) rule = radio.value;
    }
  }
};

}  // namespace

bool PdmDlgReference(Window owner, DictReference& reference) {
  return DlgRunModal(owner, dlg::kReferenceDefinition, DefinitionDialog(reference)) == kDlgAccepted;
}

bool PdmDlgIntegrity(Window owner, DictReference& reference) {
  return DlgRunModal(owner, dlg::kIntegrity, IntegrityDialog(reference)) == kDlgAccepted;
}

// Lends the reference the given name and code while another dialog runs, so that it opens with
// texts the calling dialog has not stored. After OK, what that dialog stored stays; after Cancel,
// the old texts return.
bool PdmRunReferenceDialog(ReferenceDialog dialog, Window owner, DictReference& reference,
                           std::string_view name, std::string_view code) {
  // Real copies, since the setters below replace the texts.
  const std::string stored_name = reference.Name();
  const std::string stored_code = reference.Code();
  reference.SetName(name);
  reference.SetCode(code);
  if (dialog(owner, reference)) return true;
  reference.SetName(stored_name);
  reference.SetCode(stored_code);
  // Symbols may have been drawn with the borrowed texts in the meantime, so they are refreshed
  // after the old ones are back.
  PdmRefRefreshObjectSymbols(reference);
  return false;
}
