// What the index definition and the alternate keys have in common: a grid of one table's indexes
// or keys, and beside it the columns of the current one. Those are stored whenever its row is left.
#pragma once

#include "foundation/scope.h"
#include "model/dialogs/object_list_dialog.h"
#include "pdm/dialogs/member_list.h"
#include "res/ui/lists.h"
#include "ui/message_box.h"

template <typename T, typename Members>
class ColumnSetDialog : public ObjListDialog<T> {
 public:
  ColumnSetDialog(DictTable& table, NameCodeColumns columns, ListDialogSpec spec)
      : ObjListDialog<T>(table.Model(), {columns}, std::move(spec)),
        table(table),
        members_(table) {}

 protected:
  // Whether one of another table has the code of the current row.
  bool CodeUsedElsewhere() const {
    const std::string code = this->CurrentCode();
    for (const T* other : ModelListOfClass<T>(this->model)) {
      if (other->Code() == code && &other->Table() != &table) return true;
    }
    return false;
  }

  // Overrides of these two call them as well.
  void OnOpen() override { members_.Attach(this->window); }
  void UpdateButtons(const DataTblRow* current) override {
    members_.EnableControls(current != nullptr);
  }

  DictTable& table;

 private:
  PtrList<T> Objects() const override { return LinksOf<T>(table); }

  void OnRowShown(DataTblRow& row) override { members_.Load(this->ObjectOf(&row)); }
  void OnNoRowShown() override { members_.Load(nullptr); }
  void OnSelected(int control) override { members_.OnSelected(control); }

  RowCheck ValidateRow(DataTblRow& row) override {
    if (const RowCheck fault = ObjListDialog<T>::ValidateRow(row)) return fault;
    members_.SetOwner(*this->ObjectOf(&row));
    return adding_members_ || members_.Apply() ? kRowValid : RowFault{};
  }

  // The arrows belong to the columns here, not to the grid.
  bool OnCommand(const Command& command) override {
    const bool is_arrow = command.id == id::kRowUp || command.id == id::kRowDown;
    if (!is_arrow || command.code != Notify::kClicked) return ListDialog::OnCommand(command);
    members_.OnClicked(command.id);
    return true;
  }

  void OnOtherButton(int control) override {
    const ScopedValue adding(adding_members_, true);
    if (members_.NeedsOwner(control) && !DataTblGridValidateCurRow(this->grid)) return;
    members_.OnClicked(control);
  }

  bool MayDeleteRow(DataTblRow&) override {
    members_.Discard();
    return true;
  }

  bool ApplyRows() override {
    ObjListDialog<T>::ApplyRows();
    ObjRedrawSymbols(table);
    return true;
  }

  bool ConfirmCancel() override {
    if (!members_.IsChanged()) return ListDialog::ConfirmCancel();
    return MsgAskYes(this->window, str::kCancelAllChanges);
  }

  void DiscardRows() override {
    members_.Discard();
    ObjListDialog<T>::DiscardRows();
    ObjRedrawSymbols(table);
  }

  Members members_;
  bool adding_members_ = false;
};
