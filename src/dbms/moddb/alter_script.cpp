// The passes of an alter script, in the order that keeps every row.
#include <algorithm>
#include <optional>

#include "dbms/gen/gen_vars.h"
#include "dbms/gen/script_template.h"
#include "dbms/gen/statements.h"
#include "dbms/gen/table_order.h"
#include "dbms/moddb/alter_statements.h"
#include "dbms/moddb/modify_database.h"

namespace {

class AlterScript {
 public:
  AlterScript(GenRun& run, const ModelRecord& archived)
      : run_(run),
        archived_(archived),
        comparison_(run, run.model, archived),
        tables_(GenOrderTables(run.model, run.options.table_selection)),
        names_(run, run.def.max_table_length) {
    for (const DictTable* table : tables_) selected_.insert(table->Code());
    for (const DictTable* table : TablesOf(archived)) names_.AddArchived(NameOf(*table));
    for (const DictTable* table : TablesOf(run.model)) names_.AddCurrent(NameOf(*table));
    for (const DictView* view : ViewsOf(archived))
      names_.AddArchived(GenFormatViewName(run, *view));
  }

  void Write() {
    if (run_.options.index_modification) ModDbDropIndexes();
    if (run_.options.table_modification) {
      ModDbDropTables();
      const std::vector<Alteration> alterations = MakeWay();
      ModDbCreateTables();
      for (const Alteration& alteration : alterations) ModDbModifyTable(alteration);
    }
    ModDbCreateIndexes();
    ModDbForeignKeys();
  }

 private:
  struct Alteration {
    ModDbTableChange change;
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
      InFileOf(*table, [&](const SqlTable& named) { GenDropTable(run_, named); });
    }
  }

  // A renamed table leaves its name at once when that name is needed: by a new table, in a chain or
  // a swap of names, or by itself in another case.
  std::vector<Alteration> MakeWay() {
    std::vector<Alteration> alterations;
    for (const DictTable* table : tables_) {
      const DictTable* archived = comparison_.Partner(*table);
      if (!archived) continue;
      Alteration& each =
          alterations.emplace_back(comparison_.CompareTable(*table), NameOf(*archived));
      if (each.change.renamed && names_.IsWanted(each.old_name)) MoveAside(each);
    }
    return alterations;
  }

  void MoveAside(Alteration& alteration) {
    alteration.old_name = names_.TakeTemporary(alteration.old_name);
    alteration.moved_aside = true;
    ModDbMoveAside(run_, alteration.change, alteration.old_name);
  }

  void ModDbCreateTables() {
    for (const DictTable* table : tables_) {
      if (comparison_.Partner(*table)) continue;
      created_.insert(table);
      InFileOf(*table, [&](const SqlTable& named) { ModDbCreateTable(run_, named); });
    }
  }

  void ModDbModifyTable(Alteration alteration) {
    const ModDbTableChange& change = alteration.change;
    if (!change.Any()) return;
    if (ModDbIsCopied(run_.def, change)) created_.insert(&change.current);
    InFileOf(change.current, [&](const SqlTable&) {
      if (change.recreate && !alteration.moved_aside) MoveAside(alteration);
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
          !comparison_.CompareTable(*table).Any()) {
        children.push_back(table);
      }
    }
    return children;
  }

  void ModDbForeignKeys() {
    if (!run_.def.enable_foreign_key || run_.def.fk_in_table) return;
    for (const DictTable* child : Children()) {
      for (const SqlForeignKey& key : GenForeignKeysOf(run_, *child)) {
        if (!created_.contains(child) && !created_.contains(&key.reference.Parent())) continue;
        InFileOf(*child,
                 [&](const SqlTable& named) { run_.slots.foreign_key_alter(run_, named, key); });
      }
    }
  }

  GenRun& run_;
  const ModelRecord& archived_;
  ModDbComparison comparison_;
  PtrList<DictTable> tables_;                 // the selected ones, parents first
  std::unordered_set<std::string> selected_;  // their codes
  ModDbNames names_;
  std::unordered_set<const DictTable*> created_;  // new, re-created or copied
  std::unordered_map<std::string, std::string> files_;
};

}  // namespace

void ModDbWriteScript(GenRun& run, const ModelRecord& archived) {
  GenScriptBegin(run);
  run.options.add_titles = false;
  AlterScript(run, archived).Write();
  ScriptExpandTemplateEnd(run.script, run.def.commit);
}
