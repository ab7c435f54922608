// Index Definition and List of Indexes.

#include "dbms/def/model_dbms.h"
#include "model/dialogs/object_choice.h"
#include "model/journal.h"
#include "model/message_vars.h"
#include "model/name_fields.h"
#include "pdm/dialogs/column_set_dialog.h"
#include "pdm/dialogs/dialogs.h"
#include "pdm/dialogs/option_dialogs.h"
#include "res/pdm/dialogs/indexes.h"

namespace {

namespace ids = id::index_definition;
namespace list_ids = id::index_list;

// Both grids have these columns. Only the list of indexes shows the table.
namespace cols = col::mpdlist_lidx;
namespace own_cols = col::mpdlist_indx;
namespace member_cols = col::index_members;
static_assert(member_cols::kPosition == MemberList::kPosition &&
              member_cols::kName == MemberList::kName && member_cols::kCode == MemberList::kCode &&
              member_cols::kSort == MemberList::kFirstExtra &&
              member_cols::kColumnCount == MemberList::kFirstExtra + 1);
static_assert(own_cols::kCode == cols::kCode && own_cols::kTable == cols::kTable &&
              own_cols::kPrimary == cols::kPrimary && own_cols::kForeign == cols::kForeign &&
              own_cols::kUnique == cols::kUnique && own_cols::kCluster == cols::kCluster &&
              own_cols::kColumnCount == cols::kColumnCount);

constexpr DictFlagCell<DictIndex> kFlags[] = {{cols::kPrimary, &DictIndex::primary},
                                              {cols::kForeign, &DictIndex::foreign},
                                              {cols::kUnique, &DictIndex::unique},
                                              {cols::kCluster, &DictIndex::cluster}};

void KeepPrimaryKeyUnique(DataTblGrid& grid, const DataTblRow& row, int toggled) {
  if ((toggled == cols::kPrimary || toggled == cols::kUnique) &&
      DataTblGetCellBool(row, cols::kPrimary)) {
    DataTblGridSetCellBool(grid, cols::kUnique, true);
  }
}

RowCheck RefuseCode(Window dialog, std::string_view code) {
  DictReportCodeExists(dialog, ObjClass::kIndex, code);
  return FaultInColumn(cols::kCode);
}

void EditOptions(Window dialog, DictIndex& index, std::string_view code) {
  DictSetVarClassName(ObjClass::kIndex, code);
  const std::string& definitions = ModelDbmsDef(index.Model()).index_options.definitions;
  if (PhysOptDlgOptions(dialog, str::kOptionsOfIndex, index.Model(), definitions, index.options)) {
    ObjSetModified(index);
  }
}

// ---- Index Definition ----

class IndexColumns : public MemberList {
 public:
  explicit IndexColumns(DictTable& table)
      : MemberList(table, ObjClass::kIndexColumn,
                   {.list = ids::kColumns,
                    .name = ids::kColumnName,
                    .code = ids::kColumnCode,
                    .create = ids::kCreate,
                    .modify = ids::kModify,
                    .remove = ids::kRemove,
                    .choose = ids::kChoose}) {
    DataTblAddColumn(list.table, {.display_length = kSortLength, .display_width = kSortWidth});
    list.table.columns[kName].display_width = 0;
  }

  void Attach(Window dialog) override {
    DlgSetChecked(dialog, ids::kShowCodes);
    MemberList::Attach(dialog);
  }

  void OnClicked(int control) override {
    if (control == ids::kAscending || control == ids::kDescending) {
      // While another column is being typed, the choice is meant for that one.
      if (!DataTblDlgChanged(list)) ApplySort();
    } else if (control == ids::kModify) {
      DataTblDlgLoadCurrent(list);
      ApplySort();
    } else if (control == ids::kShowNames || control == ids::kShowCodes) {
      Display(control == ids::kShowNames ? kName : kCode);
    } else {
      MemberList::OnClicked(control);
    }
  }

 private:
  static constexpr int kSort = member_cols::kSort;
  static constexpr int kSortLength = 5;
  static constexpr int kSortWidth = 28;

  DictIndexColumn* Current() const { return DataTblDlgCurrentData(list).As<DictIndexColumn>(); }

  DictLink& NewMember(DictLink& index, DictColumn& column) override {
    DictIndexColumn& member = DictNewIndexColumn(*ObjCast<DictIndex>(&index), column);
    member.ascending = DlgIsChecked(list.dialog, ids::kAscending);
    return member;
  }

  void FillRow(DataTblRow& row, const DictLink& member) override {
    DataTblSetCellText(row, kSort, ObjCast<DictIndexColumn>(&member)->ascending ? "ASC" : "DESC");
  }

  void OnRowShown() override {
    const bool ascending = !Current() || Current()->ascending;
    DlgSetChecked(list.dialog, ascending ? ids::kAscending : ids::kDescending);
  }

  void OnChoosing() override { DlgSetChecked(list.dialog, ids::kAscending); }
  bool CheckFields() override {
    return DictGetValidName(list.dialog, ids::kColumnName).has_value();
  }
  void OnDeleting(DictLink& member) override {
    RedoLogDeleteCidx(*ObjCast<DictIndexColumn>(&member));
  }

  // The new column takes the place of the old one.
  bool Modify() override {
    const int place = DataTblDlgCurrentIndex(list);
    if (!MemberList::Modify()) return false;
    while (DataTblDlgCurrentIndex(list) > place) DataTblDlgMoveUp(list);
    return true;
  }

  void ApplySort() {
    DictIndexColumn* member = Current();
    const bool ascending = DlgIsChecked(list.dialog, ids::kAscending);
    if (!member || std::exchange(member->ascending, ascending) == ascending) return;
    ObjSetModified(*member);
    FillRow(*DataTblDlgCurrentRow(list), *member);
    DataTblDlgRefreshCurrent(list);
  }

  void Display(MemberList::Column shown) {
    std::vector<DataTblColumn>& columns = list.table.columns;
    if (columns[shown].display_width != 0) return;
    std::swap(columns[kName].display_width, columns[kCode].display_width);
    DataTblDlgRefreshColumns(list);
  }
};

class IndexDialog : public ColumnSetDialog<DictIndex, IndexColumns> {
 public:
  IndexDialog(DictTable& table, const DictIndex* first)
      : ColumnSetDialog(
            table, {.code = cols::kCode},
            {.grid = ids::kGrid,
             .help_context = help::kIndexDefinition,
             .columns = DataTblColumnsAt(own_cols::kColumnCount,
                                         {{own_cols::kCode, DictNameColumn()},
                                          {own_cols::kTable, {}},
                                          {own_cols::kPrimary, DictFlagColumn(ids::kPrimary)},
                                          {own_cols::kForeign, DictFlagColumn(ids::kForeign)},
                                          {own_cols::kUnique, DictFlagColumn(ids::kUnique)},
                                          {own_cols::kCluster, DictFlagColumn(ids::kCluster)}}),
             .row_buttons = {ids::kOptions},
             .row_controls = {ids::kAscending, ids::kDescending}}),
        first_(first) {}

 private:
  void OnOpen() override {
    DictSetVarClassName(ObjClass::kTable, table.Code());
    DlgSetTitle(window, str::kIndexesOfTable);
    ColumnSetDialog::OnOpen();
  }

  void FillRows() override {
    ColumnSetDialog::FillRows();
    grid.table.current_row = PtrListIndexOf(RowObjects(), first_);
  }

  void FillRow(DataTblRow& row, const DictIndex& index) override {
    DictRowShowFlags(row, kFlags, index);
  }

  void UpdateButtons(const DataTblRow* current) override {
    ColumnSetDialog::UpdateButtons(current);
    if (!ModelDbmsDef(model).enable_option) DlgDisableItem(window, ids::kOptions);
  }

  void OnCellToggled(DataTblRow& row, int column) override {
    KeepPrimaryKeyUnique(grid, row, column);
  }

  RowCheck CheckRow(DataTblRow&) override {
    const bool taken = !ModelDbmsDef(model).non_unique_index_name && CodeUsedElsewhere();
    return taken ? RefuseCode(window, CurrentCode()) : CheckUniqueCode();
  }

  DictIndex& CreateObject(DataTblRow&) override { return DictNewIndex(table); }

  void OnObjectButton(int, DataTblRow&, DictIndex& index) override {
    EditOptions(window, index, CurrentCode());
  }

  void StoreRow(const DataTblRow& row, DictIndex& index) override {
    DictRowStoreFlags(row, kFlags, index);
  }

  void OnDeleting(DictIndex& index) override { RedoLogDeleteIndx(index); }

  const DictIndex* first_;
};

// ---- List of Indexes ----

ListDialogSpec ListSpec() {
  return {.grid = list_ids::kGrid,
          .help_context = help::kIndexList,
          .columns = DataTblColumnsAt(cols::kColumnCount,
                                      {{cols::kCode, DictNameColumn()},
                                       {cols::kTable, DictNameColumn()},
                                       {cols::kPrimary, DictFlagColumn(list_ids::kPrimary)},
                                       {cols::kForeign, DictFlagColumn(list_ids::kForeign)},
                                       {cols::kUnique, DictFlagColumn(list_ids::kUnique)},
                                       {cols::kCluster, DictFlagColumn(list_ids::kCluster)}}),
          .sort = {cols::kCode, cols::kTable, list_ids::kSortByIndex, list_ids::kSortByTable},
          .row_buttons = {list_ids::kDefine, list_ids::kOptions}};
}

class IndexList : public ObjListDialog<DictIndex> {
 public:
  explicit IndexList(ModelRecord& model)
      : ObjListDialog(ModelGetRoot(model), {{.code = cols::kCode}}, ListSpec()) {}

 private:
  void FillRow(DataTblRow& row, const DictIndex& index) override {
    DataTblSetCellText(row, cols::kTable, index.Table().Code());
    DictRowShowFlags(row, kFlags, index);
  }

  void UpdateButtons(const DataTblRow*) override {
    if (!ModelDbmsDef(model).enable_option) DlgDisableItem(window, list_ids::kOptions);
  }

  // An index stays with its table.
  bool IsCellLocked(const DataTblRow& row, int column) const override {
    return column == cols::kTable && ObjectOf(&row);
  }

  void OnChoose(DataTblRow&, int) override {
    const DictTable* table = DictListDialogSimple<DictTable>(window, model);
    if (table) DataTblGridSetCell(grid, cols::kTable, table->Code());
  }

  // Here an index is not given both keys.
  void OnCellToggled(DataTblRow& row, int column) override {
    const bool both =
        DataTblGetCellBool(row, cols::kPrimary) && DataTblGetCellBool(row, cols::kForeign);
    if (both && (column == cols::kPrimary || column == cols::kForeign)) {
      DataTblGridSetCellBool(grid, column, false);
    } else {
      KeepPrimaryKeyUnique(grid, row, column);
    }
  }

  RowCheck CheckRow(DataTblRow& row) override {
    if (!ObjectOf(&row)) {
      if (const RowCheck fault = CheckTable(row)) return fault;
    }
    return CodeIsTaken(row) ? RefuseCode(window, CurrentCode()) : kRowValid;
  }

  RowCheck CheckTable(const DataTblRow& row) {
    if (TableOf(row)) return kRowValid;
    if (const RowCheck fault = DataTblGridValidateNameCode(grid, {.code = cols::kTable})) {
      return fault;
    }
    if (TableOf(row)) return kRowValid;
    DictReportCodeUnknown(window, ObjClass::kTable, DataTblGetCellText(row, cols::kTable));
    return FaultInColumn(cols::kTable);
  }

  DictTable* TableOf(const DataTblRow& row) const {
    if (DictIndex* index = ObjectOf(&row)) return &index->Table();
    return ModelFindByCode<DictTable>(model, DataTblGetCellText(row, cols::kTable));
  }

  bool CodeIsTaken(const DataTblRow& own) const {
    const bool per_table = ModelDbmsDef(model).non_unique_index_name;
    const std::string code = CurrentCode();
    for (const auto& row : grid.table.rows) {
      if (row.get() == &own || DataTblGetCellText(*row, cols::kCode) != code) continue;
      if (!per_table || TableOf(*row) == TableOf(own)) return true;
    }
    return false;
  }

  DictIndex& CreateObject(DataTblRow& row) override { return DictNewIndex(*TableOf(row)); }

  void OnObjectButton(int control, DataTblRow&, DictIndex& index) override {
    control == list_ids::kDefine ? Define(index) : EditOptions(window, index, CurrentCode());
  }

  // The list is sorted anew, and stays on the index unless that was deleted.
  void Define(DictIndex& index) {
    const Handle<DictIndex> defined = &index;
    const int former = DataTblDlgCurrentIndex(grid);
    ApplyRows();
    PdmDlgIndex(window, index.Table(), &index);
    ReloadRows();
    DataTblDlgLoadRow(grid, defined ? PtrListIndexOf(RowObjects(), defined.Get())
                                    : std::min(former, DataTblRowCount(grid.table) - 1));
  }

  void StoreRow(const DataTblRow& row, DictIndex& index) override {
    DictRowStoreFlags(row, kFlags, index);
  }

  void OnDeleting(DictIndex& index) override { RedoLogDeleteIndx(index); }
};

}  // namespace

bool PdmDlgIndex(Window owner, DictTable& table, const DictIndex* first) {
  return DlgRunModal(owner, dlg::kIndexDefinition, IndexDialog(table, first)) == kDlgAccepted;
}

bool PdmDlgIndexes(Window owner, ModelRecord& model) {
  return DlgRunModal(owner, dlg::kIndexList, IndexList(model)) == kDlgAccepted;
}
