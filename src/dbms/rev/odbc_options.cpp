/*
 * Lets the user narrow a catalogue of tables by qualifier, owner and type, then pick rows and the
 * kinds of objects to read. The filters, the table list and the OK button depend on one another: a
 * changed filter rebuilds the list from the catalogue, and each rebuild or change of selection
 * recounts the rows and decides whether OK is available. The run supplies the initial choices, and
 * its entries, options and owner are written only on OK, so a cancelled dialog leaves them as they
 * were.
 */
#include "dbms/rev/odbc_options.h"

#include <algorithm>
#include <set>

#include "dbms/rev/odbc_readers.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "ui/dialog.h"
#include "ui/lists/data_list.h"
#include "ui/lists/list_controls.h"

namespace {

namespace ids = id::rev_odbc_options;

constexpr int kMaxShownName = 128;

namespace cols = col::rev_tables;

// Types are compared with these names without regard to case; an entry of another type is never
// listed.
constexpr std::pair<int, std::string_view> kTableTypes[] = {{ids::kTypeTable, "TABLE"},
                                                            {ids::kTypeSystem, "SYSTEM TABLE"},
                                                            {ids::kTypeView, "VIEW"},
                                                            {ids::kTypeSynonym, "SYNONYM"}};

// One table serves to enable the boxes, to set their defaults and to read them back, so a new
// switch needs its line only here.
constexpr DlgCheck<RevOdbcOptions> kSwitches[] = {
    {ids::kIndexes, &RevOdbcOptions::indexes},
    {ids::kPrimaryKeys, &RevOdbcOptions::primary_keys},
    {ids::kForeignKeys, &RevOdbcOptions::foreign_keys},
    {ids::kOptions, &RevOdbcOptions::physical_options},
    {ids::kChecks, &RevOdbcOptions::checks},
    {ids::kTriggers, &RevOdbcOptions::triggers},
    {ids::kProcedures, &RevOdbcOptions::procedures},
    {ids::kViews, &RevOdbcOptions::views}};

class OptionsDialog : public DlgProc {
 public:
  OptionsDialog(RevRun& run, RevCatalogue catalogue)
      : DlgProc(help::kRevOdbcOptions), run_(run), catalogue_(std::move(catalogue)) {}

 private:
  void OnInit() override {
    const bool is_postgres = OdbcTraitsOf(run_.conn).driver == DbmsDriverDialect::kPostgres;
    FillChoices(ids::kQualifier, &RevCatEntry::qualifier, {run_.conn.database_name});
    // An empty name matches no choice, so a PostgreSQL connection without an owner falls through
    // to "public".
    FillChoices(ids::kOwner, &RevCatEntry::owner, {run_.conn.owner, is_postgres ? "public" : ""});
    DlgSetChecked(window, ids::kTypeTable);
    const RevOdbcOptions available = RevOptAvailable(run_);
    for (const auto& [control, flag] : kSwitches) DlgEnableItem(window, control, available.*flag);
    // Set before the list is filled, because the count at its end looks at the procedure and view
    // boxes to enable OK.
    DlgSetChecks(window, kSwitches, RevOptDefaults(run_));
    DataTblDlgAttach(list_, window);
    FillList();
  }

  void OnSelected(int control) override {
    if (control == ids::kQualifier || control == ids::kOwner) FillList();
    ShowCount();
  }

  void OnClicked(int control) override {
    // The range test relies on the type boxes having consecutive identifiers, from table to
    // synonym.
    if (control >= ids::kTypeTable && control <= ids::kTypeSynonym) FillList();
    if (control == ids::kSelectAll || control == ids::kUnselectAll) {
      ItemsSelectAll(Item(ids::kTables), control == ids::kSelectAll);
    }
    ShowCount();
  }

  bool OnOk() override {
    for (int index : DlgLbGetSelItems(window, ids::kTables)) {
      // A position in the list box serves as an index into the sorted rows, so both must keep the
      // same order. The entry is copied, as the catalogue goes with the dialog.
      run_.entries.push_back(*list_.table.rows[index]->user_data.As<RevCatEntry>());
    }
    // With "any" chosen, the connection keeps the owner it had.
    if (!Chosen(ids::kOwner).empty()) run_.conn.owner = Chosen(ids::kOwner);
    DlgGetChecks(window, kSwitches, run_.options);
    return true;
  }

  // Selects the first of `preferred` that is there, or else the first real choice.
  void FillChoices(int combo, std::string OdbcTableName::*part,
                   const std::vector<std::string>& preferred) {
    std::set<std::string> distinct;
    for (const RevCatEntry& entry : catalogue_) distinct.insert(entry.*part);
    distinct.erase("");
    DlgCbAddString(window, combo, StrLoadRes(str::kRevAnyName));
    for (const std::string& choice : distinct) DlgCbAddString(window, combo, choice);
    DlgCbSetCurSel(window, combo, distinct.empty() ? 0 : 1);
    // For each wanted name an exact match goes before one that differs only in case.
    for (const std::string& wanted : preferred) {
      auto found = distinct.find(wanted);
      if (found == distinct.end()) {
        found = std::ranges::find_if(distinct, [&](auto& one) { return StrIEqual(one, wanted); });
      }
      if (found == distinct.end()) continue;
      // Position 0 is the "any" entry, so with the choices "app" and "public", "public" is at 1 +
      // 1 = 2.
      DlgCbSetCurSel(window, combo, 1 + std::distance(distinct.begin(), found));
      return;
    }
  }

  // Empty for the "any" entry or no selection, which the filters take as no restriction.
  std::string Chosen(int combo) const {
    return DlgCbGetCurSel(window, combo) > 0 ? DlgCbGetCurText(window, combo) : "";
  }

  bool IsWantedType(std::string_view type) const {
    return std::ranges::any_of(kTableTypes, [&](const auto& box) {
      return StrIEqual(type, box.second) && DlgIsChecked(window, box.first);
    });
  }

  void FillList() {
    const std::string qualifier = Chosen(ids::kQualifier), owner = Chosen(ids::kOwner);
    DataTblDlgClear(list_);
    for (RevCatEntry& entry : catalogue_) {
      if ((qualifier.empty() || StrIEqual(entry.qualifier, qualifier)) &&
          (owner.empty() || StrIEqual(entry.owner, owner)) && IsWantedType(entry.type)) {
        AppendRow(entry);
      }
    }
    list_.table.sort_column = cols::kName;
    DataTblSortRows(list_.table);
    // Numbered after the sort, so that the numbers follow the order shown.
    DataTblRenumber(list_.table, 0);
    DataTblDlgFillList(list_);
    // A rebuilt list starts with all its rows selected; what the user had picked before a filter
    // changed is not kept.
    ItemsSelectAll(Item(ids::kTables), true);
    ShowCount();
  }

  void AppendRow(RevCatEntry& entry) {
    DataTblRow& row = DataTblAppendRow(list_.table);
    row.user_data = &entry;
    DataTblSetCellText(row, cols::kOwner, entry.owner);
    DataTblSetCellText(row, cols::kName, entry.name);
    DataTblSetCellText(row, cols::kType, entry.type);
  }

  // OK needs a selected table, unless procedures or views are to be read, which can be done
  // without one.
  void ShowCount() {
    const int count = DlgLbGetSelCount(window, ids::kTables);
    TextVarSet("COUNT", count);
    DlgSetTextRes(window, ids::kCount, str::kRevTableCount);
    DlgEnableItem(
        window, id::kOk,
        count > 0 || DlgIsChecked(window, ids::kProcedures) || DlgIsChecked(window, ids::kViews));
  }

  RevRun& run_;
  // The rows point into this vector, so it must not grow or be reordered while the list is in use.
  RevCatalogue catalogue_;
  DataTblList list_{
      ids::kTables,
      DataTblColumnsAt(
          cols::kColumnCount,
          {{cols::kNumber, {.name = "No.", .type = DataTblType::kPosition, .display_width = 24}},
           {cols::kOwner, {.name = "Owner", .display_length = kMaxShownName, .display_width = 56}},
           {cols::kName, {.name = "Name", .display_length = kMaxShownName, .display_width = 140}},
           {cols::kType, {.name = "Type", .display_length = kMaxShownName, .display_width = 64}}})};
};

}  // namespace

bool RevOdbcOptionsDialog(RevRun& run, RevCatalogue catalogue) {
  return DlgRunModal(run.owner, dlg::kRevOdbcOptions, OptionsDialog(run, std::move(catalogue))) ==
         kDlgAccepted;
}
