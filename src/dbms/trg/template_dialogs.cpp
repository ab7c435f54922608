// The dialogs of the templates and of their items, which differ in their rows and little else.
#include "dbms/def/def_file.h"
#include "dbms/def/model_dbms.h"
#include "dbms/trg/trigger_dialogs.h"
#include "dbms/trg/trigger_editor.h"
#include "dbms/trg/trigger_needs.h"
#include "foundation/text_vars.h"
#include "res/dbms/trg/dialogs.h"
#include "ui/dialog.h"
#include "ui/dialog_fields.h"
#include "ui/lists/data_list.h"
#include "ui/lists/list_controls.h"
#include "ui/text_editor.h"

namespace {

// The dialog of the items has the same ids for what it has of these.
namespace ids = id::trigger_templates;

constexpr int kMaxDescriptionLength = 100;

// The templates and the items have these columns.
namespace cols = col::trigger_template_rows;
namespace item_cols = col::trigger_item_rows;
static_assert(cols::kPosition == item_cols::kPosition && cols::kItemName == item_cols::kItemName &&
              cols::kDetail == item_cols::kDetail && cols::kModified == item_cols::kModified &&
              cols::kColumnCount == item_cols::kColumnCount);

// In the order of Apply To.
constexpr std::pair<TrgLevel, StringId> kLevels[] = {{TrgLevel::kCustom, str::kTrgAllModels},
                                                     {TrgLevel::kModel, str::kTrgCurrentModel}};

std::vector<DataTblColumn> Columns(int name_width, int detail_width) {
  return DataTblColumnsAt(
      cols::kColumnCount,
      {{cols::kPosition, {.type = DataTblType::kPosition, .display_width = 22}},
       {cols::kItemName, {.display_length = kMaxTriggerNameLength, .display_width = name_width}},
       {cols::kDetail, {.display_length = kMaxDescriptionLength, .display_width = detail_width}},
       {cols::kModified, {.type = DataTblType::kYesNo, .display_width = 44}}});
}

// Each row stands for an item, whose text is shown and stored at the level of Apply To.
class ItemTextsDialog : public DlgProc {
 protected:
  ItemTextsDialog(int help_context, ModelRecord& model, std::vector<DataTblColumn> columns)
      : DlgProc(help_context), model_(model), list_(ids::kRows, std::move(columns)) {}

  virtual void FillRows() = 0;
  // For the editor and the preview, whose captions' variables it also sets.
  virtual TrgEditorParams EditorParams() const = 0;

  virtual void ShowTexts(TrgLevel level) {
    DlgSetText(window, ids::kDefinition, TrgItemLevelText(ShownItem(), level));
  }

  // False when the controls have to be corrected first.
  virtual bool StoreRow() {
    TrgStoreItemText(model_, ShownItem(), DlgGetText(window, ids::kDefinition), ShownLevel());
    DataTblSetCellBool(ShownRow(), cols::kModified, TrgItemIsOverridden(ShownItem()));
    DataTblDlgRefreshRange(list_, shown_row_, shown_row_);
    return true;
  }

  // For the menu of the Default button.
  virtual void GoBackTo(TrgLevel level) { ShowTexts(level); }

  void OnInit() override {
    for (const auto& [level, title] : kLevels)
      DlgCbAddString(window, ids::kApplyTo, StrLoadRes(title));
    TextEdSetScriptFont(window, ids::kDefinition);
    FillRows();
    DataTblRenumber(list_.table, 0);
    DataTblDlgAttach(list_, window);
    ShowRow();
  }

  void OnClicked(int control) override {
    if (control == ids::kZoom) TrgZoomControl(window, ids::kDefinition, model_, EditorParams());
    if (control == ids::kPreview) {
      TrgEdPreview(window, model_, EditorParams(), DlgGetText(window, ids::kDefinition));
    }
    if (control == ids::kDefault) TrgEdPopup(window, control);
    if (control == cmd::kTrgSetDefault) GoBackTo(TrgLevel::kDefinition);
    if (control == cmd::kTrgRestoreOriginal) GoBackTo(ShownLevel());
  }

  void AddRow(TrgItem& item, std::string_view detail) {
    DataTblRow& row = DataTblAppendRow(list_.table);
    row.user_data = &item;
    DataTblSetCellText(row, cols::kItemName, item.name);
    DataTblSetCellText(row, cols::kDetail, detail);
    DataTblSetCellBool(row, cols::kModified, TrgItemIsOverridden(item));
  }

  DataTblRow& ShownRow() const { return *list_.table.rows[shown_row_]; }
  TrgItem& ShownItem() const { return *ShownRow().user_data.As<TrgItem>(); }
  TrgLevel ShownLevel() const { return kLevels[shown_level_].first; }

  ModelRecord& model_;

 private:
  bool OnOk() override {
    return StoreRow() && DbmsDefWriteCdf(window, ModelDbmsDef(model_), ModelGenOptions(model_));
  }
  void OnDoubleClicked(int) override { OnClicked(ids::kZoom); }

  // What the controls hold belongs to the row and the level that it was shown for.
  void OnSelected(int) override {
    const int row = DataTblDlgCurrentIndex(list_);
    const int level = DlgCbGetCurSel(window, ids::kApplyTo);
    if (row == kNoIndex || (row == shown_row_ && level == shown_level_)) return;
    if (!StoreRow()) return SelectShown();
    shown_row_ = row;
    shown_level_ = level;
    ShowRow();
  }

  void SelectShown() {
    DlgLbSetCurSel(window, ids::kRows, shown_row_);
    DlgCbSetCurSel(window, ids::kApplyTo, shown_level_);
  }

  void ShowRow() {
    SelectShown();
    ShowTexts(ShownLevel());
  }

  DataTblList list_;  // is never empty: some items fit every scope
  int shown_row_ = 0;
  int shown_level_ = 0;
};

class TemplatesDialog : public ItemTextsDialog {
 public:
  explicit TemplatesDialog(ModelRecord& model)
      : ItemTextsDialog(help::kTriggerTemplates, model, Columns(120, 124)) {}

 private:
  void FillRows() override {
    for (const TrgKind& kind : kTrgKinds) {
      if (!TrgKindIsOffered(ModelDbmsDef(model_), kind)) continue;
      const std::string name = TrgItemLevelText(ItemNamed(kind.name_item), TrgLevel::kCustom);
      AddRow(ItemNamed(kind.item), name.empty() ? kind.name_item : name);
    }
  }

  TrgEditorParams EditorParams() const override {
    TrgEditorParams params{.title = str::kTrgTemplateDefinition,
                           .default_text = TrgItemLevelText(ShownItem(), TrgLevel::kDefinition),
                           .scope = ShownItem().scope};
    params.caption.Set("TEMP", ShownItem().name);
    return params;
  }

  void ShowTexts(TrgLevel level) override {
    ItemTextsDialog::ShowTexts(level);
    DlgSetText(window, ids::kName, TrgItemLevelText(NameItem(), level));
  }

  bool StoreRow() override {
    if (!DlgHasText(window, ids::kName, Required::kYes)) return false;
    const std::string name = DlgGetText(window, ids::kName);
    TrgStoreItemText(model_, NameItem(), name, ShownLevel());
    DataTblSetCellText(ShownRow(), cols::kDetail, name);
    return ItemTextsDialog::StoreRow();
  }

  void GoBackTo(TrgLevel level) override {
    ShowTexts(level);
    if (StoreRow()) DlgFocusItem(window, ids::kDefinition);
  }

  void OnClicked(int control) override {
    if (control == ids::kModify) {
      StoreRow();
    } else if (control == ids::kItems) {
      TextVarSet("TEMP", ShownItem().name);
      TrgItemsDialog(window, model_, str::kTrgItemsOfTemplate, ShownItem().scope);
    } else {
      ItemTextsDialog::OnClicked(control);
    }
  }

  TrgItem& ItemNamed(std::string_view name) const {
    return *TrgItemFind(ModelTrgStore(model_), name);
  }
  TrgItem& NameItem() const { return ItemNamed(TrgKindOf(ShownItem().name).name_item); }
};

class ItemsDialog : public ItemTextsDialog {
 public:
  ItemsDialog(ModelRecord& model, StringId caption, Flags<TrgScope> filter)
      : ItemTextsDialog(help::kTriggerItems, model, Columns(124, 210)),
        caption_(caption),
        filter_(filter) {}

 private:
  void OnInit() override {
    DlgSetTitle(window, caption_);
    ItemTextsDialog::OnInit();
  }

  void FillRows() override {
    for (TrgItem& item : ModelTrgStore(model_).items) {
      if (TrgItemFitsScope(model_, item, filter_)) AddRow(item, StrLoadRes(item.description));
    }
  }

  TrgEditorParams EditorParams() const override {
    TrgEditorParams params{.title = str::kTrgItemDefinition,
                           .default_text = TrgItemLevelText(ShownItem(), TrgLevel::kDefinition)};
    params.caption.Set("ITEM", ShownItem().name);
    return params;
  }

  StringId caption_;
  Flags<TrgScope> filter_;
};

}  // namespace

void TrgTemplatesDialog(Window owner, ModelRecord& model) {
  DlgRunModal(owner, dlg::kTriggerTemplates, TemplatesDialog(model));
}

void TrgItemsDialog(Window owner, ModelRecord& model, StringId caption, Flags<TrgScope> filter) {
  DlgRunModal(owner, dlg::kTriggerItems, ItemsDialog(model, caption, filter));
}
