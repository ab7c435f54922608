// The list of the constants of extended attributes, and the choice of one.
#include "model/dialogs/exa_dialogs.h"
#include "model/dialogs/exa_fields.h"
#include "model/dialogs/object_rows.h"
#include "res/model/dialogs/exa_dialogs.h"

namespace {

namespace ids = id::exa_constants;
namespace choice = id::exa_choose_constant;

namespace cols = col::exalist_cnst;
namespace choice_cols = col::exa_constant_choice;
// The shared checks in exa_fields.cpp address cells by the kExa numbers, so the columns here must
// keep the same positions.
static_assert(cols::kPosition == kExaPosition && cols::kName == kExaName &&
              cols::kType == kExaType);

constexpr int kValueWidth = 120;
constexpr ExaReservedRule kReservedRule{cols::kReserved, str::kExaReservedConstantName,
                                        str::kExaReservedConstantType};

ExaFields FieldsOf(const DataTblRow& row) {
  return {.name = DataTblGetCellText(row, cols::kName),
          .type = DataTblGetCellText(row, cols::kType),
          .value = DataTblGetCellText(row, cols::kValue),
          .reserved = DataTblGetCellBool(row, cols::kReserved)};
}

DataTblColumn ValueColumn() { return DictTextColumn(kMaxExaValueLength, kValueWidth); }

// Edits the constants as grid rows. The store is changed by ApplyRows, which hands over all the
// rows together; until then edits live in the grid.
class ConstantList : public ListDialog {
 public:
  explicit ConstantList(ExaStore& store)
      : ListDialog({.grid = ids::kGrid,
                    .help_context = help::kExaConstants,
                    .columns = DataTblColumnsAt(cols::kColumnCount,
                                                {{cols::kPosition, DictPositionColumn()},
                                                 {cols::kName, DictNameColumn()},
                                                 {cols::kType, ExaTypeColumn(ids::kType)},
                                                 {cols::kValue, ValueColumn()},
                                                 {cols::kReserved, ExaReservedColumn()}}),
                    .sort = ExaListSort(ids::kByName, ids::kByType)}),
        store_(store) {}

 private:
  void OnOpen() override { ExaDlgFillTypes(window, ids::kType, store_); }

  void FillRows() override {
    for (ExaConst* constant : ExaConstants(store_)) {
      DataTblRow& row = DataTblAppendRow(grid.table);
      // Ties the row to its constant, so that validation can compare the row with what is stored.
      // A row without a constant counts as new.
      row.user_data = constant;
      DataTblSetCellText(row, cols::kName, constant->name);
      DataTblSetCellText(row, cols::kType, constant->list);
      DataTblSetCellText(row, cols::kValue, constant->value);
      DataTblSetCellBool(row, cols::kReserved, constant->reserved);
    }
  }

  RowCheck ValidateRow(DataTblRow& row) override {
    // Must come first: it also copies the controls into the row, and the checks below read the
    // cells.
    if (const RowCheck fault = ExaDlgCheckNameAndType(grid, ids::kType)) return fault;
    if (IsRepeated(row)) return ExaDlgRefuse(window, cols::kName, str::kExaConstantExists);
    std::optional<ExaFields> stored;
    if (const ExaConst* constant = row.user_data.As<ExaConst>()) {
      stored = {.name = constant->name, .type = constant->list};
    }
    return ExaDlgCheckReserved(window, row, kReservedRule, stored);
  }

  // A name may occur again under another type; only the pair of name and type must be unique. The
  // row is told from the others by address, so it does not clash with itself.
  bool IsRepeated(const DataTblRow& row) const {
    return std::any_of(grid.table.rows.begin(), grid.table.rows.end(), [&](const auto& other) {
      return other.get() != &row && other->cells[cols::kName] == row.cells[cols::kName] &&
             other->cells[cols::kType] == row.cells[cols::kType];
    });
  }

  void OnSelected(int control) override {
    // The type cell has to follow the combo box at once, because HasCellButton decides by that
    // cell.
    if (control == ids::kType) DataTblGridControlsToRow(grid);
  }

  // Only the types that have a dialog to choose their value from.
  bool HasCellButton(const DataTblRow& row, int column) const override {
    return column != cols::kValue || ExaTypeHasPicker(DataTblGetCellText(row, cols::kType));
  }

  void OnChoose(DataTblRow& row, int) override {
    // Validation brings the row up to date with the controls, so the fields are read only after
    // it. A faulty row opens no picker.
    if (!DataTblGridValidateCurRow(grid)) return;
    const ExaFields fields = FieldsOf(row);
    if (const auto picked = ExaDlgPickValue(window, fields.type, fields.value)) {
      DataTblGridSetCell(grid, cols::kValue, *picked);
    }
  }

  bool ApplyRows() override {
    ExaEditConstants(store_, ExaEditsOfRows<ExaConst>(grid.table, FieldsOf));
    return true;
  }

  ExaStore& store_;
};

// Offers the constants of one list. An empty `value_` means no filter; otherwise only constants
// with exactly that value are shown, so "100" leaves out one whose value is "10".
class ConstantChoice : public DlgProc {
 public:
  ConstantChoice(ExaStore& store, std::string_view list, std::string_view value)
      : DlgProc(help::kExaConstants), store_(store), list_name_(list), value_(value) {}

  // Stays empty when the dialog is cancelled, and also when OK is pressed with no current row.
  std::optional<std::string> chosen;

 private:
  void OnInit() override {
    DlgSetText(window, choice::kType, list_name_);
    // Set before Fill, which sorts by it.
    list_.table.sort_column = choice_cols::kName;
    Fill();
  }

  // Runs at the start and again after constants were edited, so it drops the old rows first.
  // Sorting comes before numbering, so that the positions follow the order of the names.
  void Fill() {
    DataTblFreeRows(list_.table);
    for (const ExaConst* constant : ExaConstantsInList(store_, list_name_)) {
      if (!value_.empty() && constant->value != value_) continue;
      DataTblRow& row = DataTblAppendRow(list_.table);
      DataTblSetCellText(row, choice_cols::kName, constant->name);
      DataTblSetCellText(row, choice_cols::kValue, constant->value);
    }
    DataTblSortRows(list_.table);
    DataTblRenumber(list_.table, 0);
    DataTblDlgAttach(list_, window);
    DlgLbSetCurSel(window, choice::kList, 0);
  }

  void OnClicked(int control) override {
    // Cancelling the nested dialog leaves the rows as they are.
    if (control == choice::kDefine && ExaConstDialog(window, store_)) Fill();
  }

  void OnDoubleClicked(int) override { DlgSendCommand(window, id::kOk); }

  bool OnOk() override {
    const DataTblRow* row = DataTblDlgCurrentRow(list_);
    // The name is handed back, not the value: the caller stores a reference to the constant.
    if (row) chosen = DataTblGetCellText(*row, choice_cols::kName);
    return true;
  }

  ExaStore& store_;
  // Copies, since the constructor receives only views of the caller's text.
  std::string list_name_;
  std::string value_;
  DataTblList list_{choice::kList, DataTblColumnsAt(choice_cols::kColumnCount,
                                                    {{choice_cols::kPosition, DictPositionColumn()},
                                                     {choice_cols::kName, DictNameColumn()},
                                                     {choice_cols::kValue, ValueColumn()}})};
};

}  // namespace

bool ExaConstDialog(Window owner, ExaStore& store) {
  return DlgRunModal(owner, dlg::kExaConstants, ConstantList(store)) == kDlgAccepted;
}

std::optional<std::string> ExaChooseConstant(Window owner, ExaStore& store, std::string_view list,
                                             std::string_view value) {
  // A named object, because the choice is read from it after the modal loop has ended. The
  // dialog's own result is not needed: without OK, `chosen` is still empty.
  ConstantChoice dialog(store, list, value);
  DlgRunModal(owner, dlg::kExaChooseConstant, dialog);
  return dialog.chosen;
}
