// The list of the tables' triggers, in which a default trigger becomes a user-defined one and back.
#include "dbms/def/model_dbms.h"
#include "dbms/trg/template_vars.h"
#include "dbms/trg/trigger_dialogs.h"
#include "dbms/trg/trigger_editor.h"
#include "dbms/trg/trigger_names.h"
#include "dbms/trg/trigger_needs.h"
#include "foundation/text_vars.h"
#include "pdm/dialogs/dialogs.h"
#include "res/dbms/trg/dialogs.h"
#include "ui/dialog.h"
#include "ui/lists/data_list.h"
#include "ui/lists/list_controls.h"
#include "ui/text_editor.h"

namespace {

namespace ids = id::trigger_list;

// A row stands for its table. The default name is empty when the table does not need the trigger.
namespace cols = col::trigger_rows;

constexpr DlgRadio<int> kSorts[] = {{ids::kSortByTable, cols::kTable},
                                    {ids::kSortByType, cols::kType},
                                    {ids::kSortByTrigger, cols::kName}};

std::vector<DataTblColumn> Columns() {
  return DataTblColumnsAt(
      cols::kColumnCount,
      // The rows keep the numbers of their filling when they are sorted.
      {{cols::kPosition, {.type = DataTblType::kLong, .display_width = 22}},
       {cols::kTable, {.display_length = kMaxNameLength, .display_width = 100}},
       {cols::kType, {.display_length = kMaxNameLength, .display_width = 80}},
       {cols::kDefaultName, {.display_length = kMaxTriggerNameLength}},
       {cols::kName, {.display_length = kMaxTriggerNameLength, .display_width = 100}},
       {cols::kUserDefined, {.type = DataTblType::kYesNo, .display_width = 52}}});
}

DictTable& TableOf(const DataTblRow& row) { return *row.user_data.As<DictTable>(); }

class TriggerListDialog : public DlgProc {
 public:
  TriggerListDialog(ModelRecord& model, DictTable* table)
      : DlgProc(help::kTriggerList),
        model_(model),
        store_(ModelTrgStore(model)),
        is_for_one_table_(table != nullptr),
        tables_(table ? PtrList<DictTable>{table} : TablesOf(model)) {}

 private:
  void OnInit() override {
    TextEdSetScriptFont(window, ids::kDefinition);
    for (const int control : {ids::kOneTable, ids::kAllTriggers, ids::kSortByTrigger}) {
      DlgSetChecked(window, control);
    }
    DlgEnableItems(window, {ids::kOneTable, ids::kAllTables}, !is_for_one_table_);
    FillTables();
    DataTblDlgAttach(list_, window);
    FillRows();
    DlgFocusItem(window, ids::kRows);
  }

  bool OnOk() override {
    StoreRow();
    return true;
  }

  void OnSelected(int control) override {
    if (control == ids::kTables) Refill();
    if (control == ids::kRows) MoveTo(DataTblDlgCurrentIndex(list_));
  }

  void OnDoubleClicked(int) override {
    if (WinIsEnabled(Item(ids::kZoom))) Zoom();
  }

  void OnClicked(int control) override {
    switch (control) {
      case ids::kOneTable:
      case ids::kAllTables:
        FillTables();
        return Refill();
      case ids::kUserTriggers:
      case ids::kDefaultTriggers:
      case ids::kAllTriggers:
        return Refill();
      case ids::kSortByTable:
      case ids::kSortByType:
      case ids::kSortByTrigger:
        StoreRow();
        DataTblDlgSortBy(list_, DlgGetRadio(window, kSorts));
        return ShowCurrentRow();
      case ids::kTemplates:
        StoreRow();
        TrgTemplatesDialog(window, model_);
        return FillRowsKeepingPlace();
      default:
        if (shown_) OnRowButton(control);
    }
  }

  void OnRowButton(int control) {
    switch (control) {
      case ids::kReplace:
        StoreRow();
        return ShowCurrentRow();
      case ids::kRestore:
        DropOwnTrigger();
        return ShowCurrentRow();
      case ids::kZoom:
        return Zoom();
      case ids::kPreview:
        return Preview();
      case ids::kDefault:
        return TrgEdPopup(window, control);
      case cmd::kTrgSetDefault:
        return DlgSetText(window, ids::kDefinition, DefaultText());
      case cmd::kTrgRestoreOriginal:
        return DlgSetText(window, ids::kDefinition, TrgItemCurrentText(Template()));
      case ids::kTable:
        return EditTable();
      default:
        if (const auto target = DlgNavButtonTarget(window, ids::kRows, control)) MoveTo(*target);
    }
  }

  // ---- The rows ----

  void FillTables() {
    const bool one = DlgIsChecked(window, ids::kOneTable);
    DlgEnableItem(window, ids::kTables, one && !is_for_one_table_);
    ItemsClear(Item(ids::kTables));
    if (!one) return;
    for (const DictTable* table : tables_) DlgCbAddString(window, ids::kTables, table->Code());
    DlgCbSetCurSel(window, ids::kTables, 0);
  }

  PtrList<DictTable> ChosenTables() const {
    const int chosen = DlgCbGetCurSel(window, ids::kTables);
    return chosen == kNoIndex ? tables_ : PtrList<DictTable>{tables_[chosen]};
  }

  void AddRow(DictTable& table, const TrgKind& kind) {
    const TrgContext context = TrgContextOf(table);
    const TrgTableTrigger* own = TrgTableTriggerFind(store_, kind.item, table);
    const bool needed = kind.needed(context, table);
    if (DlgIsChecked(window, ids::kUserTriggers) && !own) return;
    if (DlgIsChecked(window, ids::kDefaultTriggers) && (own || !needed)) return;

    const std::string name = needed ? DefaultName(context.def, table, kind, own) : "";
    DataTblRow& row = DataTblAppendRow(list_.table);
    row.user_data = &table;
    DataTblSetCellLong(row, cols::kPosition, DataTblRowCount(list_.table));
    DataTblSetCellText(row, cols::kTable, table.Code());
    DataTblSetCellText(row, cols::kType, kind.item);
    DataTblSetCellText(row, cols::kDefaultName, name);
    DataTblSetCellText(row, cols::kName, own ? own->name : name);
    DataTblSetCellBool(row, cols::kUserDefined, own != nullptr);
  }

  // As the script names the trigger, or would if the table had none of its own.
  std::string DefaultName(const DbmsDef& def, const DictTable& table, const TrgKind& kind,
                          const TrgTableTrigger* own) const {
    if (!own) return TrgNameOf(*names_, def, table, kind);
    TextVars vars;
    return TrgExpandName(vars, def, table, kind, TrgItemCurrentTextByName(store_, kind.name_item));
  }

  void FillRows() {
    const WaitCursor wait;
    names_.emplace(ModelDbmsDef(model_), model_);
    DataTblDlgClear(list_);
    for (DictTable* table : ChosenTables()) {
      for (const TrgKind& kind : kTrgKinds) {
        if (TrgKindIsOffered(ModelDbmsDef(model_), kind)) AddRow(*table, kind);
      }
    }
    list_.table.sort_column = DlgGetRadio(window, kSorts);
    DataTblSortRows(list_.table);
    DataTblDlgFillList(list_);
    ShowRow(0);
  }

  void Refill() {
    StoreRow();
    FillRows();
  }

  // After another dialog, which may have changed the templates or what the table needs.
  void FillRowsKeepingPlace() {
    const DataTblRow before = shown_ ? *shown_ : DataTblRow{};
    FillRows();
    for (int index = 0; const auto& row : list_.table.rows) {
      if (row->user_data == before.user_data &&
          row->cells[cols::kType] == before.cells[cols::kType]) {
        return ShowRow(index);
      }
      ++index;
    }
  }

  // ---- The row in the controls ----

  std::string Cell(int column) const { return DataTblGetCellText(*shown_, column); }
  const TrgItem& Template() const { return *TrgItemFind(store_, Cell(cols::kType)); }
  std::string DefaultText() const { return TrgItemLevelText(Template(), TrgLevel::kDefinition); }

  const TrgTableTrigger* OwnTrigger() const {
    return shown_ ? TrgTableTriggerFind(store_, Cell(cols::kType), TableOf(*shown_)) : nullptr;
  }

  void MoveTo(int index) {
    const DataTblRow* target = DataTblRowAt(list_.table, index);
    if (!target || target == shown_) return;
    StoreRow();
    ShowRow(index);
  }

  void ShowCurrentRow() { ShowRow(DataTblDlgCurrentIndex(list_)); }

  void ShowRow(int index) {
    shown_ = DataTblRowAt(list_.table, index);
    DlgLbSetCurSel(window, ids::kRows, index);
    if (shown_) {
      const std::string name = Cell(cols::kDefaultName);
      const TrgTableTrigger* own = OwnTrigger();
      ShowTexts(name.empty() ? StrLoadRes(str::kTrgNotGenerated) : name, Cell(cols::kName),
                own ? own->text : TrgItemCurrentText(Template()));
    } else {
      ShowTexts(StrLoadRes(str::kTrgNoTemplate), "", "");
    }
    UpdateControls();
  }

  void ShowTexts(std::string_view default_name, std::string_view name, std::string_view text) {
    DlgSetText(window, ids::kDefaultName, default_name);
    DlgSetText(window, ids::kName, name);
    DlgSetText(window, ids::kDefinition, text);
  }

  void UpdateControls() {
    const TrgTableTrigger* own = OwnTrigger();
    DlgSetChecked(window, own && own->always ? ids::kAlways : ids::kWhenNeeded);
    DlgEnableItems(window, {ids::kAlways, ids::kWhenNeeded, ids::kRestore}, own != nullptr);
    DlgEnableItems(window, {ids::kName, ids::kReplace, ids::kTable}, shown_ != nullptr);
    DlgEnableItems(window, {ids::kDefinition, ids::kZoom, ids::kPreview, ids::kDefault},
                   own || (shown_ && !Cell(cols::kDefaultName).empty()));
    DlgNavButtonsUpdate(window, ids::kRows);
  }

  void StoreRow() {
    if (!shown_) return;
    const std::string name = DlgGetText(window, ids::kName);
    const std::string text = DlgGetText(window, ids::kDefinition);
    const bool always = DlgIsChecked(window, ids::kAlways);
    const bool is_default =
        name == Cell(cols::kDefaultName) && TrgTextsEqual(text, TrgItemCurrentText(Template()));
    if (name.empty() || is_default) return DropOwnTrigger();

    const TrgTableTrigger* own = OwnTrigger();
    if (own && own->name == name && own->text == text && own->always == always) return;
    TrgAddTableTrigger(store_, Cell(cols::kType), name, text, TableOf(*shown_), always);
    NoteChange(name);
  }

  void DropOwnTrigger() {
    if (!OwnTrigger()) return;
    TrgTableTriggerDelete(store_, Cell(cols::kType), TableOf(*shown_));
    NoteChange(Cell(cols::kDefaultName));
  }

  void NoteChange(std::string_view name) {
    ModelSetModified(model_);
    DataTblSetCellText(*shown_, cols::kName, name);
    DataTblSetCellBool(*shown_, cols::kUserDefined, OwnTrigger() != nullptr);
    const auto& rows = list_.table.rows;
    const int index = static_cast<int>(
        std::ranges::find(rows, shown_, &std::unique_ptr<DataTblRow>::get) - rows.begin());
    DataTblDlgRefreshRange(list_, index, index);
  }

  // ---- Other dialogs ----

  // Zoom names the default trigger in its caption, Preview the trigger that it shows.
  TrgEditorParams EditorParams(bool is_preview) const {
    const std::string typed = DlgGetText(window, ids::kName);
    const std::string name = typed.empty() ? Cell(cols::kDefaultName) : typed;
    TrgEditorParams params{.subject = TrgEdSubject::kTableTrigger,
                           .title = str::kTrgTableDefinition,
                           .default_text = DefaultText(),
                           .scope = Template().scope,
                           .table = &TableOf(*shown_),
                           .trigger_name = name};
    params.caption.Set("TABLE", Cell(cols::kTable));
    params.caption.Set("TYPE", Cell(cols::kType));
    params.caption.Set("TRIGGER", is_preview ? name : Cell(cols::kDefaultName));
    return params;
  }

  void Zoom() { TrgZoomControl(window, ids::kDefinition, model_, EditorParams(false)); }

  void Preview() {
    StoreRow();
    ShowCurrentRow();
    TrgEdPreview(window, model_, EditorParams(true), DlgGetText(window, ids::kDefinition));
  }

  void EditTable() {
    StoreRow();
    const auto locked = PdmTblDlgLockNames();
    PdmDlgTable(window, TableOf(*shown_));
    FillRowsKeepingPlace();
  }

  ModelRecord& model_;
  TrgTemplateStore& store_;
  const bool is_for_one_table_;
  const PtrList<DictTable> tables_;
  std::optional<TrgNames> names_;  // of the templates and tables of the last filling
  DataTblList list_{ids::kRows, Columns()};
  DataTblRow* shown_ = nullptr;
};

}  // namespace

void TrgListDialog(Window owner, ModelRecord& model, DictTable* table) {
  if (!ModelDbmsDef(model).enable_trigger) return;
  TrgSwitchAllOn(ModelGenOptions(model));
  const auto locked = PdmTblDlgLockTriggers();
  DlgRunModal(owner, dlg::kTriggerList, TriggerListDialog(ModelGetRoot(model), table));
}
