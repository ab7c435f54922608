/*
 * Installs the rules as callbacks for the dictionary, some directly and some through small local
 * adapters that supply a fixed argument or look up the model's DBMS or trigger store. PdmRulesInit
 * assigns the whole hook table at once, so it replaces hooks set earlier.
 */
#include "pdm/rules/rules.h"

#include "dbms/def/model_dbms.h"
#include "model/physical_hooks.h"
#include "pdm/rules/migration.h"

namespace {

const DbmsOptionTexts& OptionTexts(const DbmsDef& def, OptionsFor kind) {
  switch (kind) {
    case OptionsFor::kTable:
      return def.table_options;
    case OptionsFor::kPrimaryKey:
      return def.primary_key_options;
    case OptionsFor::kIndex:
      return def.index_options;
    case OptionsFor::kAltKey:
      return def.alt_key_options;
    case OptionsFor::kTablespace:
      return def.tablespace_options;
    case OptionsFor::kStorage:
      break;
  }
  // Reached by kStorage, whose case breaks out of the switch.
  return def.storage_options;
}

std::string DefaultOptions(const ModelRecord& model, OptionsFor kind) {
  // The DBMS is looked up on each call, so the defaults follow the model's present one.
  return OptionTexts(ModelDbmsDef(model), kind).defaults;
}

void DeleteTriggers(DictTable& table) {
  TrgTableTriggersDelete(ModelTrgStore(table.Model()), table);
}

// The hook passes just a reference, so the treatment of missing columns is fixed here.
void JoinExistingColumns(DictReference& reference) {
  PdmRefMigrateKeys(reference, MissingColumns::kLeave);
}

}  // namespace

void PdmRulesInit() {
  g_physical_hooks = {.default_options = DefaultOptions,
                      .delete_triggers = DeleteTriggers,
                      .release_foreign_columns = PdmRefCheckFkColumns,
                      .hide_foreign_columns = PdmRefHideFkColumns,
                      .join_existing_columns = JoinExistingColumns,
                      .replace_in_joins = PdmColumnReplaceInJoins};
}

void PdmRefAddSymbol(DictReference& reference) {
  if (reference.Parent().main_symbol && reference.Child().main_symbol) {
    g_pdm_symbol_hooks.add_reference_symbol(reference);
  }
}
