// The passes of an alter script, in the order that keeps every row.
#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "dbms/gen/gen_vars.h"
#include "dbms/gen/script_template.h"
#include "dbms/gen/statements.h"
#include "dbms/gen/table_order.h"
#include "dbms/moddb/alter_statements.h"
#include "dbms/moddb/modify_database.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "pdm/query/sql/query_names.h"
#include "pdm/query/sql/query_text.h"
#include "res/dbms/moddb/modify_database.h"
#include "ui/message_box.h"
#include "ui/messages_window.h"

namespace {

// Whether the view's tables or query name any of the names, which are in capitals.
bool ViewUses(const DictView& view, const std::unordered_set<std::string>& names) {
  const auto named = [&](std::string_view name) { return names.contains(StrUpper(name)); };
  if (std::ranges::any_of(view.objects.Of<DictTable>(),
                          [&](const DictTable* table) { return named(table->Code()); })) {
    return true;
  }
  bool uses = false;
  QryRenameText(QryBuildSql(view.query, QrySqlText::kStatement),
                [&](const QryWrittenName& name) -> std::optional<std::string> {
                  uses |= std::ranges::any_of(
                      name, [&](const QryNamePiece& piece) { return named(piece.text); });
                  return std::nullopt;
                });
  return uses;
}

class AlterScript {
 public:
  AlterScript(GenRun& run, const ModelRecord& archived, const ModDbComparison& comparison)
      : run_(run),
        archived_(archived),
        comparison_(comparison),
        tables_(GenOrderTables(run.model, run.options.table_selection)),
        names_(run, run.def.max_table_length) {
    for (const DictTable* table : tables_) selected_.insert(table->Code());
    for (const DictTable* table : TablesOf(archived)) names_.AddArchived(NameOf(*table));
    for (const DictTable* table : TablesOf(run.model)) names_.AddCurrent(NameOf(*table));
    for (const DictView* view : ViewsOf(archived))
      names_.AddArchived(GenFormatViewName(run, *view));
  }

  void Write() {
    if (run_.options.table_modification) DropViews();
    if (run_.options.index_modification) ModDbDropIndexes();
    if (run_.options.table_modification) {
      ModDbDropTables();
      const std::vector<Alteration> alterations = MakeWay();
      ModDbCreateTables();
      for (const Alteration& alteration : alterations) ModifyTable(alteration);
    }
    ModDbCreateIndexes();
    ModDbForeignKeys();
    CreateViews();
  }

 private:
  struct Alteration {
    const ModDbTableChange& change;
    std::string old_name;
    bool moved_aside = false;
  };

  std::string NameOf(const DictTable& table) const { return GenFormatTableName(run_, table); }

  // Of either model.
  bool ModDbTableSelected(const DictTable& table) const {
    const DictTable* current = &table.Model() == &archived_ ? comparison_.Partner(table) : &table;
    return !run_.options.table_selection || selected_.contains((current ? *current : table).Code());
  }

  // Has `write` add to the table's own file, where tables have such.
  template <typename Write>
  void InFileOf(const DictTable& table, Write write) {
    std::optional<GenFileScope> scope;
    if (!run_.options.one_file_only && run_.def.enable_multi_file) {
      std::string& file = files_[table.Code()];
      if (file.empty()) {
        file = GenRunAddTableFile(run_, table.Code(), run_.def.table_ext, MakeUnique::kYes);
      }
      scope.emplace(run_, file);
    }
    const SqlTable named = GenSqlTable(run_, table);
    GenSetTableVars(run_, named);
    write(named);
  }

  void ModDbDropIndexes() {
    for (const DictIndex* index : ModelListOfClass<DictIndex>(archived_)) {
      const DictTable& table = index->Table();
      if (!comparison_.Partner(table) || !ModDbTableSelected(table)) continue;
      const SqlIndex named = GenSqlIndex(run_, *index);
      if (comparison_.IndexIsKept(*index) || !GenIndexIsChosen(run_.options, named)) continue;
      InFileOf(table, [&](const SqlTable&) { GenDropIndex(run_, named); });
    }
  }

  void ModDbDropTables() {
    PtrList<DictTable> tables = GenOrderTables(archived_);
    std::ranges::reverse(tables);
    for (const DictTable* table : tables) {
      if (comparison_.Partner(*table) || !ModDbTableSelected(*table)) continue;
      InFileOf(*table, [&](const SqlTable& named) {
        TellOfLostData(str::kDropsTableWithRows, named.name, "");
        GenDropTable(run_, named);
      });
    }
  }

  // The Messages window names what the database loses, which the user may not have meant.
  void TellOfLostData(StringId message, const std::string& table, const std::string& column) {
    TextVars vars;
    vars.Set("TABLE", table);
    vars.Set("COLUMN", column);
    MsgWndAppendText(run_.owner, StrLoadResExpanded(message, vars));
    run_.drops_data = true;
  }

  // The tables that change in any way, or are dropped, by their archived codes and names.
  std::unordered_set<std::string> ChangedTables() const {
    std::unordered_set<std::string> changed;
    for (const DictTable* table : TablesOf(archived_)) {
      const DictTable* current = comparison_.Partner(*table);
      if (!ModDbTableSelected(*table) || (current && !comparison_.CompareTable(*current).Any())) {
        continue;
      }
      changed.insert(StrUpper(table->Code()));
      changed.insert(StrUpper(GenBareName(run_.def, NameOf(*table))));
    }
    return changed;
  }

  // Some DBMSs change no column that a view uses, and others drop the views of a table that is
  // made anew along with its old self. So every view over a table that changes, or over such a
  // view, goes first, and the model's view of its code is made again at the end.
  void DropViews() {
    if (run_.def.drop_view.empty()) return;
    std::unordered_set<std::string> changed = ChangedTables();
    if (changed.empty()) return;
    PtrList<DictView> left = ViewsOf(archived_);
    std::erase_if(left, [](const DictView* view) { return !IsMade(*view); });
    for (bool found = true; found;) {
      found = false;
      for (auto each = left.begin(); each != left.end();) {
        if (!ViewUses(**each, changed)) {
          ++each;
          continue;
        }
        changed.insert(StrUpper((*each)->Code()));
        dropped_views_.push_back(*each);
        each = left.erase(each);
        found = true;
      }
    }
    // A view over another goes before it.
    for (auto view = dropped_views_.rbegin(); view != dropped_views_.rend(); ++view) {
      run_.script.vars.Set("VIEW", GenFormatViewName(run_, **view));
      ScriptExpandTemplateEnd(run_.script, run_.def.drop_view);
    }
  }

  // The model's own view of each that was dropped is made again: the same view though it has been
  // renamed since, or else the view of its code.
  void CreateViews() {
    if (dropped_views_.empty()) return;
    std::unordered_map<int32_t, std::string> codes_of;
    std::unordered_set<std::string> codes;
    for (const DictView* view : dropped_views_) {
      if (view->persistent_id != 0) codes_of.emplace(view->persistent_id, view->Code());
      codes.insert(view->Code());
    }
    const PtrList<DictView> views = ViewsOf(run_.model);
    std::unordered_set<const DictView*> remade;
    for (const DictView* view : views) {
      const auto same = codes_of.find(view->persistent_id);
      if (same == codes_of.end()) continue;
      codes.erase(same->second);
      codes_of.erase(same);
      remade.insert(view);
    }
    for (const DictView* view : views) {
      if (!remade.contains(view) && codes.erase(view->Code())) remade.insert(view);
    }
    for (const DictView* view : views) {
      if (!IsMade(*view) || !remade.contains(view)) continue;
      run_.script.vars.Set("VIEW", GenFormatViewName(run_, *view));
      run_.slots.create_view(run_, *view);
      if (!run_.def.view_comment.empty()) {
        GenComment(run_, run_.def.view_comment, *view, view->label);
      }
    }
  }

  static bool IsMade(const DictView& view) { return view.generate && !QryIsEmpty(view.query); }

  // A renamed table leaves its name at once when that name is needed: by a new table, in a chain or
  // a swap of names, or by itself in another case.
  std::vector<Alteration> MakeWay() {
    std::vector<Alteration> alterations;
    for (const DictTable* table : tables_) {
      const DictTable* archived = comparison_.Partner(*table);
      if (!archived) continue;
      Alteration& each =
          alterations.emplace_back(comparison_.CompareTable(*table), NameOf(*archived));
      if (each.change.renamed && names_.IsWanted(each.old_name)) MoveAside(each, Aside::kMakeWay);
    }
    return alterations;
  }

  void MoveAside(Alteration& alteration, Aside why) {
    const std::string temporary = names_.TakeTemporary(NameOf(alteration.change.archived));
    ModDbMoveAside(run_, alteration.change, alteration.old_name, temporary, why);
    run_.temporary_tables.emplace_back(NameOf(alteration.change.current), temporary);
    alteration.old_name = temporary;
    alteration.moved_aside = true;
  }

  // Where a renaming takes the foreign keys of the children along, the table first takes its new
  // name, so that they name that and not the table whose rows wait.
  void MoveAsideToRecreate(Alteration& alteration, const std::string& name) {
    if (run_.def.rename_table.empty()) {
      if (!alteration.moved_aside) MoveAside(alteration, Aside::kRecreate);
      return;
    }
    if (alteration.change.renamed) {
      ModDbRenameTable(run_, alteration.change, alteration.old_name, name);
      alteration.old_name = name;
    }
    MoveAside(alteration, Aside::kRecreate);
  }

  void ModDbCreateTables() {
    for (const DictTable* table : tables_) {
      if (comparison_.Partner(*table)) continue;
      created_.insert(table);
      InFileOf(*table, [&](const SqlTable& named) { ModDbCreateTable(run_, named); });
    }
  }

  void ModifyTable(Alteration alteration) {
    const ModDbTableChange& change = alteration.change;
    if (!change.Any()) return;
    if (ModDbIsCopied(run_.def, change)) created_.insert(&change.current);
    InFileOf(change.current, [&](const SqlTable& named) {
      for (const DictColumn* column : change.dropped_columns) {
        TellOfLostData(str::kDropsColumnWithValues, named.name, GenFormatColumnName(run_, *column));
      }
      // Its triggers go with the old table, and the model has no place for those of the database.
      if (ModDbIsCopied(run_.def, change) && run_.def.enable_trigger) {
        TextVars vars;
        vars.Set("TABLE", named.name);
        MsgWndAppendText(run_.owner, StrLoadResExpanded(str::kDropsTriggersOfTable, vars));
      }
      if (change.recreate) MoveAsideToRecreate(alteration, named.name);
      ModDbAlterTable(run_, change, alteration.old_name);
    });
  }

  // A table that was made anew gets back the indexes that it had, whatever the options say.
  bool IsToCreate(const DictIndex& index) const {
    if (created_.contains(&index.Table()) && comparison_.Partner(index)) return true;
    return run_.options.index_modification && ModDbTableSelected(index.Table()) &&
           !comparison_.IndexIsKept(index);
  }

  void ModDbCreateIndex(const DictTable& table, const SqlIndex& index) {
    InFileOf(table, [&](const SqlTable& named) { GenIndex(run_, named, index); });
  }

  void ModDbCreateIndexes() {
    if (!run_.def.enable_index) return;
    for (const DictIndex* index : ModelListOfClass<DictIndex>(run_.model)) {
      if (IsToCreate(*index)) ModDbCreateIndex(index->Table(), GenSqlIndex(run_, *index));
    }
    for (const DictTable* table : tables_) {
      if (!created_.contains(table)) continue;
      for (const SqlIndex& index : GenIndexesOf(run_, *table)) {
        if (index.for_alt_key) ModDbCreateIndex(*table, index);
      }
    }
  }

  // A child that is not selected loses its key to a re-created parent all the same.
  PtrList<DictTable> Children() const {
    PtrList<DictTable> children = tables_;
    for (DictTable* table : TablesOf(run_.model)) {
      if (!ModDbTableSelected(*table) && comparison_.Partner(*table) &&
          !comparison_.CompareTable(*table).AnyButForeignKeys()) {
        children.push_back(table);
      }
    }
    return children;
  }

  // The keys of the tables made in the run and of their children, and those that the model has
  // gained between tables that stay.
  void ModDbForeignKeys() {
    if (!run_.def.enable_foreign_key || run_.def.fk_in_table) return;
    for (const DictTable* child : Children()) {
      const bool altered = run_.options.table_modification && ModDbTableSelected(*child);
      for (const SqlForeignKey& key : GenForeignKeysOf(run_, *child)) {
        const bool gained = altered && !comparison_.Partner(key.reference);
        if (!gained && !created_.contains(child) && !created_.contains(&key.reference.Parent())) {
          continue;
        }
        InFileOf(*child,
                 [&](const SqlTable& named) { run_.slots.foreign_key_alter(run_, named, key); });
      }
    }
  }

  GenRun& run_;
  const ModelRecord& archived_;
  const ModDbComparison& comparison_;
  PtrList<DictTable> tables_;                 // the selected ones, parents first
  std::unordered_set<std::string> selected_;  // their codes
  ModDbNames names_;
  std::unordered_set<const DictTable*> created_;  // new, re-created or copied
  std::unordered_map<std::string, std::string> files_;
  PtrList<DictView> dropped_views_;  // of the archive, each before those over it
};

// A column that the rows in the database would leave empty.
bool NeedsDefault(const ModDbComparison& comparison, const DictColumn& column) {
  return column.mandatory && column.checks.default_value.empty() && !comparison.Partner(column);
}

// Whether a table of the model, selected or not, has such a column. Few have, and looking costs
// less than putting the tables in order.
bool AnyNeedsDefault(const ModelRecord& model, const ModDbComparison& comparison) {
  const PtrList<DictObject> tables = ModelListOfClass(ModelGetRoot(model), DictTable::kClass);
  return std::ranges::any_of(tables, [&](const DictObject* table) {
    return std::ranges::any_of(table->referrers, [&](const DictLink* link) {
      const DictColumn* column = ObjCast<DictColumn>(link);
      return column && NeedsDefault(comparison, *column);
    });
  });
}

}  // namespace

bool ModDbCheckNewColumns(const GenRun& run, const ModDbComparison& comparison) {
  if (!AnyNeedsDefault(run.model, comparison)) return true;
  std::vector<std::string> faults;
  for (const DictTable* table : GenOrderTables(run.model, run.options.table_selection)) {
    if (!comparison.Partner(*table)) continue;
    for (const DictColumn* column : ColumnsOf(*table)) {
      if (!NeedsDefault(comparison, *column)) continue;
      TextVars vars;
      vars.Set("TABLE", GenFormatTableName(run, *table));
      vars.Set("COLUMN", GenFormatColumnName(run, *column));
      faults.push_back(StrLoadResExpanded(str::kNewColumnNeedsDefault, vars));
    }
  }
  for (const std::string& fault : faults) MsgWndAppendText(run.owner, fault);
  if (!faults.empty()) MsgErrorText(run.owner, faults.front());
  return faults.empty();
}

void ModDbWriteScript(GenRun& run, const ModelRecord& archived, const ModDbComparison& comparison) {
  GenScriptBegin(run);
  run.options.add_titles = false;
  AlterScript(run, archived, comparison).Write();
  ScriptExpandTemplateEnd(run.script, run.def.commit);
}
