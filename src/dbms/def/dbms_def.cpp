/*
 * Settles the dependent fields of a definition after its file has been read, and answers questions
 * of identity and reserved words.
 */
#include "dbms/def/dbms_def.h"

#include <algorithm>

#include "foundation/text.h"

void DbmsDefFixup(DbmsDef& def) {
  // Only lowers a limit: 64 becomes 30, while 18 stays.
  for (int* length : {&def.max_table_length, &def.max_index_length, &def.max_column_length,
                      &def.max_constraint_length, &def.max_trigger_length, &def.max_proc_length,
                      &def.max_user_type_length, &def.max_default_length, &def.max_rule_length}) {
    *length = std::min(*length, kMaxSqlNameLength);
  }
  // A space stands for no delimiter of its own; the general one, a comma by default, then applies.
  if (def.index_delimiter == ' ') def.index_delimiter = def.delimiter;
  if (def.key_delimiter == ' ') def.key_delimiter = def.delimiter;
  // This switch overrules the single ones, whatever the file says of them.
  if (!def.enable_integrity) {
    def.enable_primary_key = def.enable_foreign_key = def.enable_unique_constraint = false;
    def.enable_check = def.enable_default = def.enable_user_type = false;
  }
  if (def.alter_table.empty()) def.alter_table = "alter table %TABLE%";
  if (def.name_quote == 0) def.name_quote = '"';
}

bool DbmsDefIsSameDbms(const DbmsDef& a, const DbmsDef& b) {
  return a.dbms_name == b.dbms_name && a.dbms_alias == b.dbms_alias;
}

bool DbmsIsReservedWord(const DbmsDef& def, std::string_view name) {
  return !def.reserved_words.empty() && def.reserved_words.contains(StrUpper(name));
}
