// Model objects as the generators see them, and the text variables by which the templates of a
// definition file refer to them. docs/definitions.md lists the variables; they are set in the
// variables of the run's script.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dbms/gen/gen_run.h"

inline constexpr int kDataTypeWidth = 21;

SqlTable GenSqlTable(SqlStyle style, const DictTable& table);
// Its name is one that no other index of the model has in the script (GenRun::index_names).
SqlIndex GenSqlIndex(GenRun& run, const DictIndex& index);
// Its indexes and, when that option is on, one more for each alternate key.
std::vector<SqlIndex> GenIndexesOf(GenRun& run, const DictTable& table);
// Its references to parents that lie in the run's scope.
std::vector<SqlForeignKey> GenForeignKeysOf(const GenRun& run, const DictTable& table);
PtrList<DictColumn> GenParentColumnsOf(const DictReference& reference);
PtrList<DictColumn> GenChildColumnsOf(const DictReference& reference);

// Their SQL names, with the DBMS's delimiter and a blank between them.
std::string GenColumnList(SqlStyle style, const PtrList<DictColumn>& columns);
std::string GenPkColumnList(SqlStyle style, const DictTable& table);
// The first letter of a data type in upper case, by which the desktop databases know it.
char GenTypeLetter(const DictTypeFields& typed);

// Columns line up in CREATE TABLE.
enum class ColumnForm { kPlain, kAligned };

std::string GenAlignedColumnName(const DbmsDef& def, std::string_view name);

void GenSetTableVars(GenRun& run, const SqlTable& table);
// `number` is the column's place in its table, from 1.
void GenSetColumnVars(GenRun& run, const DictColumn& column, int number, ColumnForm form);
void GenSetIndexVars(GenRun& run, const SqlIndex& index);
void GenSetOrderVars(GenRun& run, bool ascending);
