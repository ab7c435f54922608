// List of Columns.

#include <unordered_set>

#include "dbms/def/dbms_choice.h"
#include "model/dialogs/object_choice.h"
#include "model/dialogs/object_list_dialog.h"
#include "model/journal.h"
#include "model/message_vars.h"
#include "pdm/dialogs/dialogs.h"
#include "pdm/dialogs/domain_dialogs.h"
#include "pdm/dialogs/domain_fields.h"
#include "pdm/rules/column_rules.h"
#include "pdm/rules/domain_rules.h"
#include "pdm/rules/migration.h"
#include "pdm/symbols/symbols.h"
#include "pdm/types/type_fields.h"
#include "res/pdm/dialogs/columns.h"
#include "ui/dialog_fields.h"
#include "ui/message_box.h"

namespace {

namespace ids = id::column_list;

namespace cols = col::mpdlist_coln;

// One table serves both ways: FillRow shows these members and StoreRow writes them back, so a flag
// listed here needs its cell in Spec too.
constexpr DictFlagCell<DictColumn> kFlags[] = {{cols::kPrimary, &DictColumn::primary},
                                               {cols::kForeign, &DictColumn::foreign},
                                               {cols::kMandatory, &DictColumn::mandatory},
                                               {cols::kDisplayed, &DictColumn::displayed}};

constexpr DataTypeFields kTypeFields{ids::kType, ids::kLength, ids::kPrecision};
constexpr DomainFields kDomainFields{ids::kDomain, kTypeFields};

// The control ids must match those in kTypeFields: CheckRow reads the type from the controls,
// while StoreRow reads it from the cells bound to them.
ListDialogSpec Spec() {
  return {.grid = ids::kGrid,
          .help_context = help::kColumnList,
          .columns = DataTblColumnsAt(
              cols::kColumnCount,
              {{cols::kPosition, {.type = DataTblType::kPosition}},
               {cols::kName, DictNameColumn()},
               {cols::kCode, DictNameColumn()},
               {cols::kLabel, DictLabelColumn(ids::kLabel)},
               {cols::kType, DictNameColumn(ids::kType)},
               {cols::kLength, DictHiddenColumn(DataTblType::kLong, kLengthDigits, ids::kLength)},
               {cols::kPrecision,
                DictHiddenColumn(DataTblType::kShort, kPrecisionDigits, ids::kPrecision)},
               {cols::kPrimary, DictFlagColumn(ids::kPrimary)},
               {cols::kForeign, DictFlagColumn(ids::kForeign)},
               {cols::kMandatory, DictFlagColumn(ids::kMandatory)},
               {cols::kDisplayed, DictFlagColumn(ids::kDisplay)},
               {cols::kAnnotated, DictFlagColumn()}}),
          .row_buttons = {ids::kCheck, ids::kAltKeys, id::kDescribe, id::kAnnotate, id::kExtended},
          .row_controls = {ids::kDomain, ids::kChooseDomain},
          .blank_when_zero = {ids::kLength, ids::kPrecision}};
}

// Needs the columns already stored and ordered, since the references work from the columns and not
// from the grid.
void CarryKeysThroughReferences(const DictTable& table) {
  for (DictReference* reference : ReferencesOf(table)) {
    PdmRefUpdateMandatory(*reference);
    // Keys go from parent to child, so a reference in which this table is only the child has
    // nothing to migrate from here.
    if (PdmAutoMigrGet() && &reference->Parent() == &table) {
      PdmRefMigrateKeys(*reference, MissingColumns::kCreate);
    }
    ObjRedrawSymbols(reference->Child());
    PdmRefRefreshObjectSymbols(*reference);
  }
}

// Edits stay in the grid's cells until ApplyRows, with two exceptions that go straight into the
// column: its domain and its checks. The lists at the end carry facts between calls: replacements_
// from MayDeleteRow to OnDeleting, former_domains_ from OnRowValid to DiscardRows, and defaulted_
// from CheckRow to Untyped.
class ColumnList : public ObjListDialog<DictColumn> {
 public:
  explicit ColumnList(DictTable& table)
      : ObjListDialog(table.Model(), {{cols::kName, cols::kCode}, cols::kAnnotated}, Spec()),
        table_(table) {}

 private:
  struct Replacement {
    Handle<DictColumn> replaced;
    Handle<DictColumn> replacing;
  };

  // A domain is applied as soon as the row is valid. This is what Cancel puts back.
  struct FormerDomain {
    Handle<DictColumn> column;
    Handle<DictDomain> domain;
    DictTypeFields type;
  };

  // The old name and code are copies, because storing the rows overwrites those of the column.
  struct FormerNames {
    Handle<DictColumn> column;
    std::string name;
    std::string code;
  };

  // ---- Showing ----

  void OnOpen() override {
    DlgSetTitle(window, str::kColumnsOfTable);
    DlgSetLimit(window, ids::kDomain, kMaxNameLength);
    DbmsFillTypeList(window, ids::kType, model);
  }

  PtrList<DictColumn> Objects() const override { return ColumnsOf(table_); }

  void FillRow(DataTblRow& row, const DictColumn& column) override {
    DataTblSetCellText(row, cols::kLabel, column.label);
    DataTblSetCellText(row, cols::kType, column.data_type);
    DataTblSetCellLong(row, cols::kLength, column.length);
    DataTblSetCellLong(row, cols::kPrecision, column.precision);
    DictRowShowFlags(row, kFlags, column);
  }

  // AddCopies sets the same flag on the column itself, so that new and copied columns start alike.
  void OnRowCreated(DataTblRow& row) override { DataTblSetCellBool(row, cols::kDisplayed, true); }

  // Gives the domain bound to the column, not the text in the domain field. Null for a row that
  // has no column yet.
  static DictDomain* DomainOf(const DataTblRow& row) {
    const DictColumn* column = ObjectOf(&row);
    return column ? column->domain.Get() : nullptr;
  }

  // The domain has no cell in the grid, so its field must be filled from the column each time a
  // row is shown.
  void OnRowShown(DataTblRow& row) override {
    ObjListDialog::OnRowShown(row);
    const DictDomain* domain = DomainOf(row);
    DlgSetText(window, ids::kDomain, domain ? domain->Code() : "");
  }

  // Otherwise the domain of the row shown last would stay in the field.
  void OnNoRowShown() override { DlgSetText(window, ids::kDomain, ""); }

  // ---- Editing ----

  bool OnCommand(const Command& command) override {
    PdmTypeFieldsFollow(grid, kTypeFields, command);
    return ObjListDialog::OnCommand(command);
  }

  // Leaving the domain field with a domain's code types an untyped column as choosing it does.
  void OnFocusLost(int control) override {
    ObjListDialog::OnFocusLost(control);
    const DataTblRow* row = DataTblDlgCurrentRow(grid);
    // While the row is being validated CheckRow deals with the domain itself, so nothing is filled
    // here then.
    if (control != ids::kDomain || grid.validating || !row) return;
    PdmDomainFillUntypedFields(grid, kDomainFields, model, Untyped(*row));
  }

  // Covers typing in the grid's own cell; OnCommand covers typing in the controls.
  void OnCellEdited(DataTblRow&, int column) override {
    if (column == cols::kType) {
      PdmTypeCellsFollowText(grid, {cols::kType, cols::kLength, cols::kPrecision});
    }
  }

  // A primary column is mandatory. Ticking primary ticks mandatory, and clearing mandatory on a
  // primary column sets it again at once. Clearing primary leaves mandatory as it was.
  void OnCellToggled(DataTblRow& row, int column) override {
    if ((column == cols::kPrimary || column == cols::kMandatory) &&
        DataTblGetCellBool(row, cols::kPrimary)) {
      DataTblGridSetCellBool(grid, cols::kMandatory, true);
    }
  }

  void OnOtherButton(int control) override {
    if (control == ids::kChooseDomain) ChooseDomain();
    if (control == id::kAddObjects && DataTblGridValidateCurRow(grid)) AddCopies();
  }

  void OnObjectButton(int control, DataTblRow& row, DictColumn& column) override {
    // Whatever other button arrives here opens the alternate keys, whose caption needs the table's
    // name set first.
    if (control == ids::kCheck) return EditChecks(row, column);
    ObjSetVarName(table_);
    PdmDlgAltKeys(window, table_);
  }

  void ChooseDomain() {
    const DictDomain* domain = DictListDialogSimple<DictDomain>(window, model);
    if (!domain) return;
    PdmDomainFillFields(window, kDomainFields, *domain);
    // The fields were set by the program, so the row has to be told to take them. The column
    // itself gets the domain only in OnRowValid.
    DataTblGridControlsToRow(grid);
  }

  // The dialog is given the values on screen, because the column still holds those from before the
  // edits.
  void EditChecks(DataTblRow& row, DictColumn& column) {
    const PdmCheckParams shown{CurrentName(), CurrentCode(), DataTblGetCellText(row, cols::kType),
                               DataTblGetCellLong(row, cols::kLength),
                               DataTblGetCellLong(row, cols::kPrecision)};
    // The checks go directly into the column and no cell shows them, so the row must be marked by
    // hand.
    if (PdmDlgCheckParams(window, column, shown)) row.flags.Set(RowFlag::kChanged);
  }

  void AddCopies() {
    for (const DictColumn* source : DictListChooseSeveral<DictColumn>(window, ColumnsToCopy())) {
      DataTblRow* row = DataTblGridInsertRow(grid);
      // No column has been created for this source yet, so stopping here leaves no column without
      // a row. Copies made before it stay.
      if (!row) return;
      DictColumn& column = DictNewColumn(table_);
      NoteCreated(column);
      PdmColumnCopy(column, *source);
      // The copy takes no part in the source's keys or references, so it starts outside those of
      // this table.
      column.primary = column.foreign = column.mandatory = false;
      column.displayed = true;
      ShowObject(*row, column);
      DataTblGridRowToControls(grid);
    }
  }

  // One for each code that the model has and this list has not.
  PtrList<DictColumn> ColumnsToCopy() const {
    // Filled from the cells, not the columns, so codes typed but not yet stored count as taken.
    std::unordered_set<std::string> codes;
    for (const auto& row : grid.table.rows) codes.insert(DataTblGetCellText(*row, cols::kCode));
    PtrList<DictColumn> columns;
    for (DictColumn* column : ModelListOfClass<DictColumn>(model)) {
      // The insertion both tests and records the code. With A and B in the grid and A, C and C in
      // the model, only the first C is offered.
      if (codes.insert(column->Code()).second) columns.push_back(column);
    }
    return columns;
  }

  // Only a foreign column needs a question, since another foreign column can take its place in the
  // joins. The flags are read from the columns, so a tick not yet stored does not count.
  bool MayDeleteRow(DataTblRow& row) override {
    DictColumn* column = ObjectOf(&row);
    if (!column || !column->foreign) return true;
    PtrList<DictColumn> others = RowObjects();
    std::erase_if(others,
                  [&](const DictColumn* other) { return other == column || !other->foreign; });
    // Nothing could replace it, so the row goes without a question.
    if (others.empty()) return true;

    ObjSetVarCode(*column);
    const BoxAnswer answer = MsgConfirm(window, str::kAskReplaceColumn, BoxButtons::kYesNoCancel);
    // No deletes the column without a replacement; Cancel keeps the row.
    if (answer != BoxAnswer::kYes) return answer == BoxAnswer::kNo;
    DictColumn* replacing = DictListChooseOne<DictColumn>(window, others, str::kChooseReplacement);
    // The choice is only noted here and OnDeleting carries it out. Leaving the list without a
    // choice keeps the row.
    if (replacing) replacements_.push_back({column, replacing});
    return replacing != nullptr;
  }

  // ---- Validating ----

  RowCheck CheckRow(DataTblRow& row) override {
    // The order matters. The domain comes first so that it can fill an empty type; the default is
    // used only if the type is still empty after that; and a new domain is created last, from
    // fields that are complete by then.
    if (const RowCheck fault = CheckUniqueCode()) return fault;
    if (!PdmDomainCheckColumnType(grid, kDomainFields, model, DomainOf(row), Untyped(row))) {
      return FaultInControl(ids::kDomain);
    }
    if (!DlgHasText(window, ids::kType)) {
      PdmShowTypeFields(window, kTypeFields, PdmDefaultDataType(model));
      // The mark is not taken back when the user types another type, which is why Untyped compares
      // the fields as well.
      defaulted_.insert(&row);
    }
    PdmDomainCreateFromColumn(grid, kDomainFields, model);
    return kRowValid;
  }

  // The row's type is still the default that CheckRow gave it, which is no choice of the user's.
  bool Untyped(const DataTblRow& row) const {
    return defaulted_.contains(&row) &&
           PdmSameType(PdmReadTypeFields(window, kTypeFields), PdmDefaultDataType(model));
  }

  DictColumn& CreateObject(DataTblRow&) override { return DictNewColumn(table_); }

  void OnRowValid(DataTblRow& row, DictColumn& column) override {
    // Taken before the binding, which may change the column. The last initializer copies just the
    // type fields out of the column.
    FormerDomain former{&column, column.domain, column};
    PdmColumnBindDomain(column, DlgGetText(window, ids::kDomain));
    if (column.domain != former.domain) {
      former_domains_.push_back(std::move(former));
      // No cell holds the domain, so the row would not count as changed by itself.
      row.flags.Set(RowFlag::kChanged);
    }
    // Values that differ from the domain's are not asked about twice.
    DataTblDlgSnapshot(grid);
  }

  // ---- OK and Cancel ----

  bool ApplyRows() override {
    // Must come before the rows are stored, while the columns still have their old names.
    const std::vector<FormerNames> renamed = RenamedColumns();
    ObjListDialog::ApplyRows();
    for (const auto& [column, name, code] : renamed) {
      if (column) PdmRefKeyRenamed(*column.Get(), name, code);
    }
    // Read after storing, when new rows have their columns too. The links then take the order of
    // the grid.
    const PtrList<DictColumn> columns = RowObjects();
    ObjOrderLinks(table_, columns);
    for (DictColumn* column : columns) ObjSetModified(*column);
    ObjRedrawSymbols(table_);
    CarryKeysThroughReferences(table_);
    return true;
  }

  std::vector<FormerNames> RenamedColumns() const {
    std::vector<FormerNames> renamed;
    for (const auto& row : grid.table.rows) {
      DictColumn* column = ObjectOf(row.get());
      // A row without a column has no former name. A column with code ID whose cell now says
      // CUST_ID is listed with ID, even if its name is unchanged.
      if (column && (column->Name() != DataTblGetCellText(*row, cols::kName) ||
                     column->Code() != DataTblGetCellText(*row, cols::kCode))) {
        renamed.push_back({column, column->Name(), column->Code()});
      }
    }
    return renamed;
  }

  // The domain is absent because OnRowValid has bound it already.
  void StoreRow(const DataTblRow& row, DictColumn& column) override {
    column.label = DataTblGetCellText(row, cols::kLabel);
    column.data_type = DataTblGetCellText(row, cols::kType);
    column.length = DataTblGetCellLong(row, cols::kLength);
    column.precision = DataTblGetCellLong(row, cols::kPrecision);
    DictRowStoreFlags(row, kFlags, column);
  }

  // The log gets a replacement only if one was chosen and the joins accepted it; in every other
  // case it gets a plain deletion.
  void OnDeleting(DictColumn& column) override {
    DictColumn* replacing = ReplacementOf(column);
    if (replacing && PdmColumnReplaceInJoins(*replacing, column)) {
      RedoLogReplaceFkey(*replacing, column);
    } else {
      RedoLogDeleteColn(column);
    }
    // Done with or without a replacement, and judged by the stored flag, not by the cell.
    if (column.primary) PdmColumnDropForeignColumns(column);
  }

  // Null when no replacement was noted, or when its handle no longer leads to a column. The first
  // entry for a column counts.
  DictColumn* ReplacementOf(const DictColumn& column) const {
    for (const auto& [replaced, replacing] : replacements_) {
      if (replaced.Get() == &column) return replacing.Get();
    }
    return nullptr;
  }

  void DiscardRows() override {
    ObjListDialog::DiscardRows();
    // Undone from the newest back, since a column can be listed more than once. After changes from
    // A to B and then to C the entries hold A and B; restoring B and then A ends at A.
    for (; !former_domains_.empty(); former_domains_.pop_back()) {
      const FormerDomain& former = former_domains_.back();
      DictColumn* column = former.column.Get();
      // The base class has discarded its rows by now, so a handle may have come empty.
      if (!column) continue;
      // Assigns only the type fields; the rest of the column is untouched.
      static_cast<DictTypeFields&>(*column) = former.type;
      column->domain = former.domain;
    }
    ObjRedrawSymbols(table_);
  }

  DictTable& table_;
  std::vector<Replacement> replacements_;
  std::vector<FormerDomain> former_domains_;
  // Keyed by row because a new row can get the default type before it has a column.
  std::unordered_set<const DataTblRow*> defaulted_;
};

}  // namespace

bool PdmDlgColumns(Window owner, DictTable& table) {
  return DlgRunModal(owner, dlg::kColumnList, ColumnList(table)) == kDlgAccepted;
}
