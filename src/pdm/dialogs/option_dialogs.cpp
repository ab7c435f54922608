/*
 * Runs the modal dialogs that edit physical options, each built round a PhysOptPanel that holds
 * the option rows and turns them back into text. A dialog attaches the panel to its window, loads
 * it with the DBMS's definitions and the text to edit, and offers it every command before its own
 * base class. The plain options dialog writes the text back on OK, the table dialog also when the
 * tab changes, and the tablespace and storage lists when a row is stored. The panel's browse
 * button opens those two lists in turn, so they can run on top of another of these dialogs.
 */
#include "pdm/dialogs/option_dialogs.h"

#include "dbms/def/model_dbms.h"
#include "model/dialogs/object_list_dialog.h"
#include "model/naming.h"
#include "pdm/dialogs/option_panel.h"
#include "res/pdm/dialogs/physical_options.h"
#include "ui/controls/tab_control.h"

namespace {

// What the dialogs that hold little but the panel have in common.
class PanelDialog : public DlgProc {
 public:
  PanelDialog(StringId caption, ModelRecord& model)
      : DlgProc(help::kPhysicalOptions), panel(model), caption_(caption) {}

 protected:
  // Called by OnInit once the panel is attached. An override may therefore use the window's
  // controls, which a constructor could not.
  virtual void Load() = 0;

  void OnInit() override {
    DlgSetTitle(window, caption_);
    // Load writes to the panel's controls, so the panel must know the window by then.
    panel.Attach(window);
    Load();
    DlgFocusItem(window, id::physical_options::kList);
  }

  bool OnCommand(const Command& command) override {
    // The panel returns false for what is not its own, and the usual handling, such as that of OK,
    // then follows.
    return panel.OnCommand(command) || DlgProc::OnCommand(command);
  }

  PhysOptPanel panel;

 private:
  StringId caption_;
};

class OptionsDialog : public PanelDialog {
 public:
  OptionsDialog(StringId caption, ModelRecord& model, std::string_view definitions,
                std::string& options)
      : PanelDialog(caption, model), definitions_(definitions), options_(options) {}

 private:
  void Load() override { panel.Load(definitions_, options_); }

  bool OnOk() override {
    // Assigned whether or not the user changed it, and not touched on Cancel, so the caller's text
    // stays as it was.
    options_ = panel.BuildText();
    return true;
  }

  // A view, not a copy: the caller's definitions have to outlive the dialog.
  std::string_view definitions_;
  std::string& options_;
};

// Pairs the options that the DBMS offers with the table's text that holds the chosen ones.
struct TablePage {
  DbmsOptionTexts DbmsDef::*offered;
  std::string DictTable::*options;
};

// In the order of the tabs, because Load uses the index of the selected tab to pick the page.
constexpr TablePage kTablePages[] = {
    {&DbmsDef::table_options, &DictTable::options},
    {&DbmsDef::primary_key_options, &DictTable::primary_key_options},
};

class TableOptionsDialog : public PanelDialog {
 public:
  TableOptionsDialog(StringId caption, DictTable& table)
      : PanelDialog(caption, table.Model()), table_(table) {}

 private:
  void Load() override {
    page_ = kTablePages[TabCtlGetCurSel(Item(id::table_options::kTabs))];
    panel.Load((ModelDbmsDef(table_.Model()).*page_.offered).definitions, table_.*page_.options);
  }

  // Uses page_ rather than the selected tab. When OnSelected runs, the tab control already shows
  // the new page while the panel still holds the old one. Going from the first tab to the second,
  // this stores into DictTable::options, and Load then switches page_ to the primary key.
  void Store() { panel.StoreChanges(table_, table_.*page_.options); }

  void OnSelected(int /*tabs*/) override {
    Store();
    Load();
  }

  bool OnOk() override {
    Store();
    return true;
  }

  DictTable& table_;
  TablePage page_{};
};

namespace cols = col::option_sets;

ListDialogSpec OptionSetSpec(int help_context) {
  return {.grid = id::tablespaces::kGrid,
          .help_context = help_context,
          .columns = DataTblColumnsAt(cols::kColumnCount,
                                      {{cols::kPosition, DictPositionColumn()},
                                       {cols::kCode, DictNameColumn()},
                                       {cols::kLabel, DictTextColumn(kMaxLabelLength, 122)},
                                       {cols::kAnnotated, DictFlagColumn()}}),
          .row_buttons = {id::kDescribe, id::kAnnotate}};
}

// Of tablespaces or storages, whose one text is both their name and their code.
template <typename T>
class OptionSetList : public ObjListDialog<T> {
  using Base = ObjListDialog<T>;

 public:
  OptionSetList(ModelRecord& root, int help_context, const DbmsOptionTexts& offered,
                T& (*create)(ModelRecord&))
      : Base(root, {{.name = cols::kCode}, cols::kAnnotated}, OptionSetSpec(help_context)),
        panel_(root, T::kClass),
        offered_(offered),
        create_(create) {}

 private:
  void OnOpen() override { panel_.Attach(this->window); }

  bool OnCommand(const Command& command) override {
    return panel_.OnCommand(command) || Base::OnCommand(command);
  }

  void FillRow(DataTblRow& row, const T& set) override {
    DataTblSetCellText(row, cols::kLabel, set.label);
  }

  void StoreRow(const DataTblRow& row, T& set) override {
    set.label = DataTblGetCellText(row, cols::kLabel);
  }

  // The name is first turned into a valid code and written back to the grid if that altered it, so
  // that the uniqueness test sees the text that will be kept.
  RowCheck CheckRow(DataTblRow&) override {
    const std::string code = NameChkCopyCode(this->CurrentName());
    if (code != this->CurrentName()) DataTblGridSetCell(this->grid, cols::kCode, code);
    return this->CheckUniqueName();
  }

  T& CreateObject(DataTblRow&) override { return create_(this->model); }

  void OnRowShown(DataTblRow& row) override {
    const T* set = Base::ObjectOf(&row);
    // A row that has no object yet starts from the DBMS's default options.
    panel_.Load(offered_.definitions, set ? set->options : offered_.defaults);
  }

  void OnNoRowShown() override { panel_.Clear(); }

  bool OnRowStored(DataTblRow& row) override {
    // A row without an object has nowhere to keep options and is passed over.
    if (T* set = Base::ObjectOf(&row)) panel_.StoreChanges(*set, set->options);
    return false;
  }

  // Constructed with the class being listed, so an option that names an object of this same class
  // is not offered a browse button, which would open the same dialog on top of itself.
  PhysOptPanel panel_;
  const DbmsOptionTexts& offered_;
  T& (*create_)(ModelRecord&);
};

}  // namespace

bool PhysOptDlgOptions(Window owner, StringId caption, ModelRecord& model,
                       std::string_view definitions, std::string& options) {
  OptionsDialog dialog(caption, model, definitions, options);
  return DlgRunModal(owner, dlg::kPhysicalOptions, dialog) == kDlgAccepted;
}

bool PhysOptDlgOptionsTab(Window owner, StringId caption, DictTable& table) {
  return DlgRunModal(owner, dlg::kTableOptions, TableOptionsDialog(caption, table)) == kDlgAccepted;
}

bool PhysOptDlgTablespaces(Window owner, ModelRecord& model) {
  // The tablespaces listed and created are those of the root, whichever model the caller passes.
  OptionSetList<DictTablespace> dialog(ModelGetRoot(model), help::kTablespaces,
                                       ModelDbmsDef(model).tablespace_options, DictNewTablespace);
  return DlgRunModal(owner, dlg::kTablespaces, dialog) == kDlgAccepted;
}

// Has the same signature as the function for tablespaces, which lets the panel choose between the
// two through one pointer.
bool PhysOptDlgStorages(Window owner, ModelRecord& model) {
  OptionSetList<DictStorage> dialog(ModelGetRoot(model), help::kStorages,
                                    ModelDbmsDef(model).storage_options, DictNewStorage);
  return DlgRunModal(owner, dlg::kStorages, dialog) == kDlgAccepted;
}
