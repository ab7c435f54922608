// The list of a model's domains, and the list of the columns that use one.
#include <unordered_map>

#include "dbms/def/dbms_choice.h"
#include "model/dialogs/object_list_dialog.h"
#include "model/journal.h"
#include "pdm/dialogs/domain_dialogs.h"
#include "pdm/dialogs/domain_fields.h"
#include "pdm/rules/column_rules.h"
#include "pdm/rules/domain_rules.h"
#include "res/pdm/dialogs/domains.h"
#include "ui/dialog_fields.h"

namespace {

namespace ids = id::domains;

namespace cols = col::domains;
namespace column_cols = col::domain_columns;

constexpr DataTypeFields kTypeFields{ids::kType, ids::kLength, ids::kPrecision};
constexpr NumberRule kLengthRule{.min = 0, .max = 99'999'999};
constexpr NumberRule kPrecisionRule{.min = 0, .max = 99};

// For a domain that is left without a type, which its DBMS does not supply either.
constexpr char kFallbackType[] = "A";
constexpr int kFallbackLength = 10;

ListDialogSpec Spec() {
  return {.grid = ids::kGrid,
          .help_context = help::kDomains,
          .columns = DataTblColumnsAt(
              cols::kColumnCount,
              {{cols::kPosition, DictPositionColumn()},
               {cols::kName, DictNameColumn()},
               {cols::kCode, DictNameColumn()},
               {cols::kType, DictNameColumn(ids::kType)},
               {cols::kLength, DictHiddenColumn(DataTblType::kLong, kLengthDigits, ids::kLength)},
               {cols::kPrecision,
                DictHiddenColumn(DataTblType::kShort, kPrecisionDigits, ids::kPrecision)},
               {cols::kUsed, DictFlagColumn()}}),
          .sort = {cols::kName, cols::kCode},
          .row_buttons = {ids::kCheck, ids::kReference, id::kExtended},
          .blank_when_zero = {ids::kLength, ids::kPrecision}};
}

void SetTypeCells(DataTblRow& row, const DictTypeFields& type) {
  DataTblSetCellText(row, cols::kType, type.data_type);
  DataTblSetCellLong(row, cols::kLength, std::max(type.length, 0));
  DataTblSetCellLong(row, cols::kPrecision, std::max(type.precision, 0));
}

class DomainList : public ObjListDialog<DictDomain> {
 public:
  explicit DomainList(ModelRecord& root)
      : ObjListDialog(root, {{cols::kName, cols::kCode}}, Spec()) {
    for (DictColumn* column : ModelListOfClass<DictColumn>(root)) {
      if (column->domain) users_[column->domain.Get()].push_back(column);
    }
  }

 private:
  void OnOpen() override { DbmsFillTypeList(window, ids::kType, model); }

  void FillRow(DataTblRow& row, const DictDomain& domain) override {
    SetTypeCells(row, domain);
    DataTblSetCellBool(row, cols::kUsed, !users_[&domain].empty());
  }

  void OnRowCreated(DataTblRow& row) override {
    SetTypeCells(row, PdmReadTypeFields(window, kTypeFields));
  }

  void UpdateButtons(const DataTblRow* current) override {
    DlgEnableItem(window, ids::kReference, current && DataTblGetCellBool(*current, cols::kUsed));
  }

  bool OnCommand(const Command& command) override {
    PdmTypeFieldsFollow(grid, kTypeFields, command);
    return ObjListDialog::OnCommand(command);
  }

  void OnCellEdited(DataTblRow&, int column) override {
    if (column == cols::kType) {
      PdmTypeCellsFollowText(grid, {cols::kType, cols::kLength, cols::kPrecision});
    }
  }

  RowCheck CheckRow(DataTblRow&) override {
    if (const RowCheck fault = CheckUniqueCode()) return fault;
    if (!DlgHasText(window, ids::kType)) {
      PdmShowTypeFields(window, kTypeFields, PdmDefaultDataType(model));
      return kRowValid;
    }
    if (!DlgCheckLong(window, ids::kLength, kLengthRule)) return FaultInControl(ids::kLength);
    if (!DlgCheckInt(window, ids::kPrecision, kPrecisionRule)) {
      return FaultInControl(ids::kPrecision);
    }
    const DictTypeFields type = PdmReadTypeFields(window, kTypeFields);
    if (type.precision > 0 && type.precision >= type.length) return FaultInControl(ids::kPrecision);
    PdmShowTypeFields(window, kTypeFields, type);
    return kRowValid;
  }

  DictDomain& CreateObject(DataTblRow&) override { return DictNewDomain(model); }

  void OnObjectButton(int control, DataTblRow& row, DictDomain& domain) override {
    if (control == ids::kReference) return PdmDlgDomainColumns(window, domain);
    const PdmCheckParams shown{CurrentName(), CurrentCode(), DataTblGetCellText(row, cols::kType),
                               DataTblGetCellLong(row, cols::kLength),
                               DataTblGetCellLong(row, cols::kPrecision)};
    if (PdmDlgCheckParams(window, domain, shown)) row.flags.Set(RowFlag::kChanged);
  }

  void StoreRow(const DataTblRow& row, DictDomain& domain) override {
    const std::string type = DataTblGetCellText(row, cols::kType);
    domain.data_type = type.empty() ? kFallbackType : type;
    domain.length = type.empty() ? kFallbackLength : DataTblGetCellLong(row, cols::kLength);
    domain.precision = type.empty() ? 0 : DataTblGetCellLong(row, cols::kPrecision);

    const PtrList<DictColumn>& columns = users_[&domain];
    if (columns.empty() || !PdmDomainUpdateColumns(window, domain, columns)) return;
    for (DictColumn* column : columns) retyped_tables_.Add(column->Table());
  }

  void OnDeleting(DictDomain& domain) override {
    for (DictColumn* column : users_[&domain]) PdmColumnBindDomain(*column, "");
    RedoLogDeleteDomn(domain);
  }

  bool ApplyRows() override {
    const bool applied = ObjListDialog::ApplyRows();
    for (const DictObject* table : retyped_tables_.All()) ObjRedrawSymbols(*table);
    return applied;
  }

  std::unordered_map<const DictDomain*, PtrList<DictColumn>> users_;
  ObjList retyped_tables_;
};

class DomainColumnsDialog : public DlgProc {
 public:
  explicit DomainColumnsDialog(const DictDomain& domain)
      : DlgProc(help::kDomains), domain_(domain) {}

 private:
  void OnInit() override {
    DlgSetTitle(window, str::kColumnsOfDomain);
    for (const DictColumn* column : ColumnsOf(domain_)) {
      DataTblRow& row = DataTblAppendRow(list_.table);
      DataTblSetCellText(row, column_cols::kTableCode, column->Table().Code());
      DataTblSetCellText(row, column_cols::kColumnCode, column->Code());
    }
    list_.table.sort_column = column_cols::kTableCode;
    DataTblSortRows(list_.table);
    DataTblRenumber(list_.table, 0);
    DataTblDlgAttach(list_, window);
  }

  const DictDomain& domain_;
  DataTblList list_{
      id::domain_columns::kList,
      DataTblColumnsAt(column_cols::kColumnCount, {{column_cols::kNumber, DictPositionColumn()},
                                                   {column_cols::kTableCode, DictNameColumn()},
                                                   {column_cols::kColumnCode, DictNameColumn()}})};
};

}  // namespace

bool PdmDlgDomains(Window owner, ModelRecord& model) {
  return DlgRunModal(owner, dlg::kDomains, DomainList(ModelGetRoot(model))) == kDlgAccepted;
}

void PdmDlgDomainColumns(Window owner, const DictDomain& domain) {
  DlgRunModal(owner, dlg::kDomainColumns, DomainColumnsDialog(domain));
}
