// The generators that differ from one DBMS to another. The walk over a model calls them through
// this table, which is filled at the start of a run. An empty entry writes nothing.
//
// A generator that takes a line buffer adds to a statement, and leaves its last line pending.
#pragma once

#include <string>
#include <vector>

#include "dbms/gen/script.h"

struct DbmsDef;
struct DictColumn;
struct DictReference;
struct DictTable;
struct DictView;
struct GenRun;

// A table with the name that it has in the script, which need not be its own.
struct SqlTable {
  const DictTable& object;
  std::string name;
};

struct SqlColumn {
  const DictColumn& object;
  std::string name;
};

struct SqlIndexColumn {
  const DictColumn* column;
  bool ascending = true;
  int32_t prefix_length = 0;
};

// An index of the model, or one that stands in for an alternate key.
struct SqlIndex {
  std::string code;
  std::string name;
  std::vector<SqlIndexColumn> columns;
  std::string options;
  bool primary = false;
  bool foreign = false;
  bool for_alt_key = false;
  bool unique = false;
  bool cluster = false;
};

struct SqlForeignKey {
  const DictReference& reference;
  int number;  // among those of its child table, from 1
};

enum class KeyPlace { kCreateTable, kAlterTable };

struct GenCallbackTable {
  using ScriptPart = void (*)(GenRun&);
  using TableStatements = void (*)(GenRun&, const SqlTable&);
  using TablePart = void (*)(GenRun&, ScriptLineBuffer&, const SqlTable&);
  using ColumnPart = void (*)(GenRun&, ScriptLineBuffer&, const SqlTable&, const SqlColumn&);
  using IndexPart = void (*)(GenRun&, ScriptLineBuffer&, const SqlTable&, const SqlIndex&);

  // Never empty.
  ScriptPart script_begin{};
  ScriptPart script_end{};
  TablePart create_table{};
  TablePart create_table_head{};
  ColumnPart column{};
  TablePart table_options{};
  IndexPart create_index_head{};
  IndexPart index_options{};
  void (*create_view)(GenRun&, const DictView&){};

  // May be empty.
  ScriptPart model_objects{};  // what comes before all tables
  ColumnPart column_default{};
  ColumnPart column_check{};
  void (*primary_key_clause)(GenRun&, ScriptLineBuffer&, const SqlTable&, KeyPlace){};
  TableStatements primary_key_alter{};
  TableStatements primary_key_after_table{};
  void (*foreign_key_clause)(GenRun&, ScriptLineBuffer&, const SqlTable&, const SqlForeignKey&,
                             KeyPlace){};
  TablePart foreign_keys_in_table{};
  void (*foreign_key_alter)(GenRun&, const SqlTable&, const SqlForeignKey&){};
  TableStatements foreign_keys_after_tables{};
  TablePart alternate_keys_in_table{};
  IndexPart create_index{};
  void (*index_column)(GenRun&, ScriptLineBuffer&, const SqlIndexColumn&){};

  // Off for a DBMS whose tables and indexes are no statements, and so are not closed and ended.
  bool end_statements = true;
};

// Fills the run's table: the common generators, then those of the definition's alias. Some aliases
// and the option "Use Names" also change the run's definition and options.
void GenSelectCallbacks(GenRun& run);

// What the DBMS's foreign key clause says of the reference's rules, as " on delete cascade"; empty
// for a DBMS that writes none, whose rules the triggers keep. A change of it is a change of the
// key.
std::string GenForeignKeyRules(const DbmsDef& def, const DictReference& reference);
