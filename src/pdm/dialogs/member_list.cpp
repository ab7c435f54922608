#include "pdm/dialogs/member_list.h"

#include "model/dialogs/object_choice.h"
#include "model/dialogs/object_rows.h"
#include "model/message_vars.h"
#include "model/name_fields.h"
#include "model/object_symbols.h"
#include "pdm/dialogs/code_fields.h"
#include "res/model/dialogs/objects.h"
#include "ui/dialog.h"
#include "ui/lists/list_controls.h"
#include "ui/message_box.h"

namespace {

constexpr int kPositionWidth = 16;

DictColumn* ColumnOf(const DataTblRow& row) {
  DictLink* member = row.user_data.As<DictLink>();
  return member ? ObjCast<DictColumn>(member->Second()) : nullptr;
}

}  // namespace

MemberList::MemberList(DictTable& table, ObjClass member_class, const MemberControls& controls)
    : list(controls.list, {{.type = DataTblType::kPosition, .display_width = kPositionWidth},
                           DictNameColumn(controls.name),
                           DictNameColumn(controls.code)}),
      table_(table),
      member_class_(member_class),
      controls_(controls) {}

void MemberList::Attach(Window dialog) {
  DlgSetLimit(dialog, controls_.name, kMaxNameLength);
  DlgSetLimit(dialog, controls_.code, kMaxNameLength);
  DataTblDlgAttach(list, dialog);
}

void MemberList::Load(DictLink* owner) {
  owner_ = owner;
  DataTblDlgClear(list);
  if (owner) {
    for (DictLink* link : owner->referrers) {
      if (link->Class() == member_class_ && !link->IsDeleted()) AppendRow(*link);
    }
  }
  DataTblDlgFillList(list);
  DlgLbSetCurSel(list.dialog, list.control, 0);
  ShowCurrent();
}

DataTblRow& MemberList::AppendRow(DictLink& member) {
  DataTblRow& row = DataTblAppendRow(list.table);
  row.user_data = &member;
  DataTblSetCellLong(row, kPosition, DataTblRowCount(list.table));
  DataTblSetCellText(row, kName, member.Second()->Name());
  DataTblSetCellText(row, kCode, member.Second()->Code());
  FillRow(row, member);
  return row;
}

void MemberList::ShowCurrent() {
  if (!DataTblDlgLoadCurrent(list)) {
    DlgSetText(list.dialog, controls_.name, "");
    DlgSetText(list.dialog, controls_.code, "");
    DataTblDlgSnapshot(list);
  }
  OnRowShown();
  UpdateButtons();
}

void MemberList::UpdateButtons() {
  DlgEnableItems(list.dialog, {controls_.modify, controls_.remove},
                 DataTblDlgCurrentRow(list) != nullptr);
  DlgNavButtonsUpdate(list.dialog, list.control);
}

void MemberList::EnableControls(bool has_owner_row) {
  DlgEnableItems(list.dialog, {controls_.name, controls_.code, controls_.create, controls_.choose},
                 has_owner_row);
  UpdateButtons();
}

bool MemberList::NeedsOwner(int control) const {
  return control == controls_.create || control == controls_.choose;
}

void MemberList::OnClicked(int control) {
  if (control == controls_.create) {
    Create();
  } else if (control == controls_.choose) {
    Choose();
  } else if (control == controls_.modify) {
    Modify();
  } else if (control == controls_.remove) {
    DataTblDlgDeleteCurrent(list);
    ShowCurrent();
  } else if (control == id::kRowUp || control == id::kRowDown) {
    control == id::kRowUp ? DataTblDlgMoveUp(list) : DataTblDlgMoveDown(list);
    DataTblDlgCurrentRow(list)->flags.Set(RowFlag::kChanged);
    ShowCurrent();
  }
}

void MemberList::OnSelected(int control) {
  if (control == list.control) ShowCurrent();
}

// Null after a message. No row but `own` may have the column.
DictColumn* MemberList::ColumnOfFields(const DataTblRow* own) {
  NameChkFillEmptyItems(list.dialog, controls_.name, controls_.code);
  DictColumn* column =
      CheckFields() ? PdmColumnOfField(list.dialog, controls_.code, table_) : nullptr;
  if (!column || !DictListCodeExists(list, kCode, own, column->Code())) return column;
  DictReportCodeExists(list.dialog, member_class_, column->Code(), controls_.code);
  return nullptr;
}

bool MemberList::Create() {
  DictColumn* column = ColumnOfFields(nullptr);
  if (column) Add(*column);
  return column != nullptr;
}

bool MemberList::Modify() {
  DictColumn* column = ColumnOfFields(DataTblDlgCurrentRow(list));
  if (!column) return false;
  DataTblDlgDeleteCurrent(list);
  Add(*column);
  return true;
}

void MemberList::Choose() {
  ObjList offered = ColumnsOf(table_);
  for (const auto& row : list.table.rows) {
    if (const DictColumn* column = ColumnOf(*row)) offered.Remove(*column);
  }
  for (DictColumn* column :
       DictListChooseSeveral<DictColumn>(list.dialog, offered.Of<DictColumn>())) {
    OnChoosing();
    Add(*column);
  }
}

void MemberList::Add(DictColumn& column) {
  AppendRow(NewMember(*owner_.Get(), column)).flags = RowFlag::kNew;
  DataTblDlgFillList(list);
  DlgLbSetCurSel(list.dialog, list.control, DataTblRowCount(list.table) - 1);
  ShowCurrent();
}

bool MemberList::SettleTypedValues() {
  if (!DataTblDlgChanged(list)) return true;
  const bool has_row = DataTblDlgCurrentRow(list) != nullptr;
  DictSetVarClass(member_class_);
  const StringId question = has_row ? str::kModifyFromValues : str::kCreateFromValues;
  const BoxAnswer answer = MsgConfirm(list.dialog, question, BoxButtons::kYesNoCancel);
  if (answer == BoxAnswer::kYes) return has_row ? Modify() : Create();
  if (answer == BoxAnswer::kNo) ShowCurrent();
  return answer == BoxAnswer::kNo;
}

bool MemberList::Apply() {
  if (!owner_) return true;
  if (!SettleTypedValues()) return false;
  if (!IsChanged()) return true;

  for (DictLink* member : DictObjectsOfRows<DictLink>(list.table.deleted_rows)) OnDeleting(*member);
  DictListFreeDeleted(list);
  for (const auto& row : list.table.rows) {
    if (!std::exchange(row->flags, {}).Empty()) ObjSetModified(*row->user_data.As<DictLink>());
  }
  ObjOrderLinks(*owner_.Get(), DictObjectsOfRows<DictLink>(list.table.rows));
  ObjRedrawSymbols(table_);
  return true;
}

void MemberList::Discard() { DictListFreeNew(list); }
