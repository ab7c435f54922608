// DB2 and its kin name their foreign keys, give them rules and leave out the parent's columns.
#include <algorithm>

#include "dbms/gen/constraints.h"
#include "dbms/gen/dialects/dialects.h"
#include "dbms/gen/gen_table.h"
#include "dbms/gen/gen_vars.h"
#include "foundation/text.h"

namespace {

constexpr int kXdbKeyPrefixLength = 4;  // as in fk1_

// Leaves the references part in line, unflushed, so that the callers can append the rules to it.
// What line held on entry goes out first, as the item before this one.
void AddNamedKey(GenRun& run, ScriptLineBuffer& line, const DictReference& reference,
                 const std::string& name) {
  ScriptFlushItem(run.script, line);
  line = "    foreign key " + name + " (" + GenColumnList(run, GenChildColumnsOf(reference)) + ")";
  ScriptFlushLine(run.script, line);
  line = "       references " + GenFormatTableName(run, reference.Parent());
}

void GenForeignKeyClauseDb2(GenRun& run, ScriptLineBuffer& line, const SqlTable& table,
                            const SqlForeignKey& key, KeyPlace) {
  AddNamedKey(run, line, key.reference, GenConstraintName(run.def, "fk", key.number, table.name));
  line += GenForeignKeyRules(run.def, key.reference);
}

void GenForeignKeyClauseXdb(GenRun& run, ScriptLineBuffer& line, const SqlTable& table,
                            const SqlForeignKey& key, KeyPlace) {
  const DbmsDef& def = run.def;
  // The floor of zero keeps a limit under four from giving a negative length. With a limit of 8
  // there is room for 4, and key 1 of table ORDERS becomes fk1_orde.
  const int room = std::max(def.max_constraint_length - kXdbKeyPrefixLength, 0);
  const std::string stem = StrLower(StrTruncate(GenBareName(def, table.name), room));
  AddNamedKey(run, line, key.reference,
              GenQuotedName(def, "fk" + StrFromLong(key.number) + '_' + stem));
  line += GenForeignKeyRules(def, key.reference);
}

}  // namespace

void GenUseDb2(GenRun& run) {
  // Has to come first: it fills the key slots, and would put the common foreign key clause over
  // the one set below.
  GenUseStandardKeys(run);
  run.slots.foreign_key_clause = GenForeignKeyClauseDb2;
}

void GenUseXdb(GenRun& run) { run.slots.foreign_key_clause = GenForeignKeyClauseXdb; }
