#include "dbms/def/odbc_def.h"

#include <algorithm>
#include <utility>

#include "dbms/def/def_file.h"
#include "dbms/def/def_list.h"
#include "dbms/def/gen_options.h"

namespace {

constexpr char kOdbcDefFile[] = "ODBC.DEF";

// The shorter of the two limits holds.
constexpr int DbmsDef::*kLimits[] = {
    &DbmsDef::max_table_length,      &DbmsDef::max_index_length,   &DbmsDef::max_column_length,
    &DbmsDef::max_constraint_length, &DbmsDef::max_default_length, &DbmsDef::max_user_type_length,
    &DbmsDef::max_rule_length,
};

// A feature is used only when both have it.
constexpr bool DbmsDef::*kFeatures[] = {
    &DbmsDef::enable_option,
    &DbmsDef::enable_integrity,
    &DbmsDef::enable_primary_key,
    &DbmsDef::enable_foreign_key,
    &DbmsDef::enable_user_type,
    &DbmsDef::enable_default,
    &DbmsDef::enable_unique_constraint,
    &DbmsDef::enable_check,
    &DbmsDef::enable_constraint_name,
    &DbmsDef::enable_index,
    &DbmsDef::enable_unique,
    &DbmsDef::enable_cluster,
    &DbmsDef::enable_asc_desc,
    &DbmsDef::alter_add_constraint,
};

// The model's own DBMS decides these.
constexpr bool DbmsDef::*kOwnSwitches[] = {
    &DbmsDef::pk_auto_index,   &DbmsDef::fk_auto_index,   &DbmsDef::pk_in_table,
    &DbmsDef::fk_in_table,     &DbmsDef::convert_text,    &DbmsDef::use_table_code,
    &DbmsDef::use_column_code, &DbmsDef::uppercase_only,  &DbmsDef::lowercase_only,
    &DbmsDef::enable_null,     &DbmsDef::enable_not_null, &DbmsDef::enable_foreign_key_name,
};
constexpr std::string DbmsDef::*kOwnTexts[] = {
    &DbmsDef::reserved_defaults, &DbmsDef::group_functions, &DbmsDef::number_functions,
    &DbmsDef::char_functions,    &DbmsDef::date_functions,  &DbmsDef::convert_functions,
    &DbmsDef::other_functions,   &DbmsDef::operators,
};

std::optional<DbmsDef> g_odbc_def;

}  // namespace

const DbmsDef* DbmsDefLoadOdbc(Window owner) {
  if (!g_odbc_def) g_odbc_def = DbmsDefRead(owner, DbmsDefPathOf(kOdbcDefFile));
  return g_odbc_def ? &*g_odbc_def : nullptr;
}

bool DbmsDefSwapOdbc(Window owner, DbmsDef& def) {
  const DbmsDef* odbc = DbmsDefLoadOdbc(owner);
  if (!odbc) return false;

  const DbmsDef own = std::exchange(def, *odbc);
  for (auto limit : kLimits) def.*limit = std::min(def.*limit, own.*limit);
  for (auto feature : kFeatures) def.*feature = def.*feature && own.*feature;
  for (auto field : kOwnSwitches) def.*field = own.*field;
  for (auto field : kOwnTexts) def.*field = own.*field;
  if (!own.sql_support) def.enable_primary_key = def.enable_foreign_key = false;
  return true;
}

void GenOptionsForOdbc(DbmsDef& def, GenOptions& options) {
  if (options.execute) options.one_file_only = true;
  if (!def.use_table_code || !def.use_column_code || options.use_names) def.add_quote = true;
}
