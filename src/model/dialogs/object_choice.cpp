/*
 * Lets the user pick one model object or several from a sorted table. Each row keeps a pointer to
 * its object, and OK turns the selected positions back into those pointers. The caller reads them
 * from the dialog object after it has closed; they are collected only on OK, so a cancelled dialog
 * yields an empty list.
 */
#include "model/dialogs/object_choice.h"

#include "model/dialogs/object_rows.h"
#include "model/message_vars.h"
#include "res/model/dialogs/objects.h"
#include "ui/dialog.h"
#include "ui/lists/list_controls.h"

namespace {

constexpr int kList = id::choose_object::kList;
// One class runs both dialogs, so the list must have the same id in each.
static_assert(kList == id::choose_objects::kList);

namespace cols = col::object_choice;

class ChoiceDialog : public DlgProc {
 public:
  explicit ChoiceDialog(const ObjChoice& choice) : DlgProc(help::kChooseObjects), choice_(choice) {}

  PtrList<DictObject> chosen;

 private:
  void OnInit() override {
    ShowCaption();
    for (DictObject* object : choice_.objects) {
      DictRowSetObject(DataTblAppendRow(list_.table), {cols::kName, cols::kCode}, *object);
    }
    const bool by_name = DlgGetSortByName();
    DlgSetChecked(window, by_name ? id::kSortByName : id::kSortByCode);
    list_.table.sort_column = by_name ? cols::kName : cols::kCode;
    // Sorted and numbered before the list is attached, so that row 0, loaded below, is the first
    // in the order shown.
    DataTblSortRows(list_.table);
    DataTblRenumber(list_.table, 0);
    DataTblDlgAttach(list_, window);
    DataTblDlgLoadRow(list_, 0);
    DlgFocusItem(window, kList);
  }

  void ShowCaption() {
    // The variables are set before the title, whose text can use them.
    DictSetVarClass(choice_.class_id);
    DictSetVarPlural(choice_.class_id);
    if (choice_.parent) ObjSetVarName(*choice_.parent);
    const StringId usual = choice_.parent ? str::kListOfParts : str::kListOfClass;
    DlgSetTitle(window, choice_.caption == StringId{} ? usual : choice_.caption);
  }

  void OnClicked(int control) override {
    const bool by_name = control == id::kSortByName;
    DataTblDlgSortBy(list_, by_name ? cols::kName : cols::kCode);
    // Keeps the order for the next time, when OnInit reads it.
    DlgSetSortByName(by_name);
  }

  void OnDoubleClicked(int) override { DlgSendCommand(window, id::kOk); }

  bool OnOk() override {
    const std::vector<int> selected = choice_.multiple ? DlgLbGetSelItems(window, kList)
                                                       : std::vector{DlgLbGetCurSel(window, kList)};
    for (int index : selected) {
      const DataTblRow* row = DataTblRowAt(list_.table, index);
      // A position without a row is left out, so OK with nothing selected closes the dialog with
      // an empty result.
      if (row) chosen.push_back(row->user_data.As<DictObject>());
    }
    return true;
  }

  // A reference, so the choice must outlive the dialog.
  const ObjChoice& choice_;
  DataTblList list_{kList,
                    DataTblColumnsAt(cols::kColumnCount, {{cols::kPosition, DictPositionColumn()},
                                                          {cols::kName, DictNameColumn()},
                                                          {cols::kCode, DictNameColumn()}})};
};

}  // namespace

PtrList<DictObject> DictListDialog(Window owner, const ObjChoice& choice) {
  ChoiceDialog dialog(choice);
  DlgRunModal(owner, choice.multiple ? dlg::kChooseObjects : dlg::kChooseObject, dialog);
  return dialog.chosen;
}
