// List of Views.

#include "model/message_vars.h"
#include "pdm/dialogs/listed_symbols.h"
#include "pdm/query/query_window.h"
#include "pdm/query/views.h"
#include "pdm/rules/view_query.h"
#include "res/pdm/query/views.h"

namespace {

namespace ids = id::view_list;

namespace cols = col::mpdlist_view;

// FillRow and StoreRow both go through this table, so cells and flags are paired the same way in
// each direction.
constexpr DictFlagCell<DictView> kFlags[] = {{cols::kUpdatable, &DictView::updatable},
                                             {cols::kGenerate, &DictView::generate},
                                             {cols::kCheckOption, &DictView::with_check_option}};

ListDialogSpec Spec() {
  return {.grid = ids::kGrid,
          .help_context = help::kViewList,
          .columns = DataTblColumnsAt(
              cols::kColumnCount,
              {{cols::kPosition, {.type = DataTblType::kPosition}},
               {cols::kName, DictNameColumn()},
               {cols::kCode, DictNameColumn()},
               {cols::kLabel, DictLabelColumn(ids::kLabel)},
               {cols::kDisplayed, DictFlagColumn(ids::kDisplay)},
               {cols::kUpdatable, DictHiddenColumn(DataTblType::kYesNo, 1, ids::kUpdatable)},
               {cols::kGenerate, DictFlagColumn(ids::kGenerate)},
               {cols::kCheckOption, DictHiddenColumn(DataTblType::kYesNo, 1, ids::kCheckOption)},
               {cols::kAnnotated, DictFlagColumn()}}),
          .sort = {cols::kName, cols::kCode},
          .row_buttons = {ids::kTables, ids::kQuery, ids::kSql, id::kDescribe, id::kAnnotate,
                          id::kFindSymbol},
          .row_controls = {ids::kQueryOnly}};
}

// The check option needs a view that is both updatable and generated. This reads the row's cells,
// not the view, so it also holds for edits that are not stored yet.
bool AllowsCheckOption(const DataTblRow& row) {
  return DataTblGetCellBool(row, cols::kUpdatable) && DataTblGetCellBool(row, cols::kGenerate);
}

class ViewList : public SymbolListDialog<DictView> {
 public:
  explicit ViewList(ModelRecord& model)
      : SymbolListDialog(model, {{cols::kName, cols::kCode}, cols::kAnnotated}, cols::kDisplayed,
                         Spec()) {}

  // Null unless a query was asked for and the rows could be applied.
  DictView* view_to_open = nullptr;

 private:
  void FillRow(DataTblRow& row, const DictView& view) override {
    DataTblSetCellText(row, cols::kLabel, view.label);
    DataTblSetCellBool(row, cols::kDisplayed, ObjHasVisibleSymbol(view, model));
    DictRowShowFlags(row, kFlags, view);
    // A view that has the option without both of the flags it needs is shown without it, and
    // StoreRow then writes the cleared value back.
    if (!AllowsCheckOption(row)) DataTblSetCellBool(row, cols::kCheckOption, false);
  }

  void OnRowCreated(DataTblRow& row) override {
    // Updatable and generate start on together with the check option, so a new row already
    // satisfies AllowsCheckOption.
    for (int column : {cols::kDisplayed, cols::kUpdatable, cols::kGenerate, cols::kCheckOption}) {
      DataTblSetCellBool(row, column, true);
    }
  }

  void OnRowShown(DataTblRow& row) override {
    ObjListDialog::OnRowShown(row);
    // This box has no column of its own; it is derived from the updatable cell whenever a row is
    // shown.
    DlgSetChecked(window, ids::kQueryOnly, !DataTblGetCellBool(row, cols::kUpdatable));
  }

  void UpdateButtons(const DataTblRow* current) override {
    ObjListDialog::UpdateButtons(current);
    DlgEnableItem(window, ids::kCheckOption, current && AllowsCheckOption(*current));
  }

  void OnCellToggled(DataTblRow& row, int) override {
    // Which cell was toggled does not matter: clearing updatable or generate drops the option, and
    // so does ticking the option on a row that does not allow it.
    if (!AllowsCheckOption(row)) DataTblGridSetCellBool(grid, cols::kCheckOption, false);
  }

  RowCheck CheckRow(DataTblRow& row) override {
    if (const RowCheck fault = CheckUniqueNameAndCode()) return fault;
    AttachSameCode(row);
    // Noted here because a new row has no view yet; by the time OnRowValid runs it has one and the
    // difference is gone. A later check of the same row sets this back to false.
    just_created_ = !ObjectOf(&row);
    return kRowValid;
  }

  DictView& CreateObject(DataTblRow&) override { return DictNewView(model); }

  void OnRowValid(DataTblRow&, DictView& view) override {
    // The default query is built from the tables just chosen, so cancelling that choice skips it.
    if (just_created_ && ChooseObjects(view)) QryBuildDefaultQuery(view);
  }

  bool ChooseObjects(DictView& view) {
    DictSetVarClassName(ObjClass::kView, CurrentName());
    return PdmViewChooseObjects(window, view);
  }

  void OnOtherButton(int control) override {
    if (control == ids::kQueryOnly) {
      DataTblGridSetCellBool(grid, cols::kUpdatable, false);
      // A view that is not updatable cannot have the check option, so both cells go off together.
      DataTblGridSetCellBool(grid, cols::kCheckOption, false);
    } else if (control == id::kAddObjects) {
      AddObjects();
    }
  }

  void OnObjectButton(int control, DataTblRow&, DictView& view) override {
    if (control == ids::kTables) {
      // For a row that was new at its latest check, OnRowValid has already asked for the tables;
      // without this test the same dialog could appear twice in a row.
      if (!just_created_) ChooseObjects(view);
    } else if (control == ids::kSql) {
      PdmViewEditSql(window, view);
    } else if (ApplyRows()) {
      // Remembered only once the rows are applied; if that fails, the list stays open. The query
      // window has to wait until the modal dialog has ended.
      view_to_open = &view;
      End(kDlgAccepted);
    }
  }

  void StoreRow(const DataTblRow& row, DictView& view) override {
    view.label = DataTblGetCellText(row, cols::kLabel);
    DictRowStoreFlags(row, kFlags, view);
    StoreDisplayed(row, view);
  }

  bool just_created_ = false;  // by the latest check of a row, which also asks for its tables
};

}  // namespace

bool PdmDlgViews(Window owner, ModelRecord& model) {
  // A named object, because view_to_open is read from it after the dialog has closed.
  ViewList list(model);
  if (DlgRunModal(owner, dlg::kViewList, list) != kDlgAccepted) return false;
  if (list.view_to_open) PdmViewOpenQuery(*list.view_to_open);
  return true;
}
