// The common generators of defaults, checks and keys, as clauses of CREATE TABLE and as ALTER TABLE
// statements of their own.
#pragma once

#include <string>
#include <string_view>

#include "dbms/gen/gen_run.h"

// PREFIX_name or, with a number, PREFIXn_name: in lower case, and cut to what the DBMS allows.
std::string GenConstraintName(const DbmsDef& def, std::string_view prefix, int number,
                              std::string_view sql_name);
// Appends an expression to the pending line. Its further lines are indented.
void GenCheckLines(GenRun& run, ScriptLineBuffer& line, std::string_view expression);

void GenColumnDefault(GenRun& run, ScriptLineBuffer& line, const SqlTable& table,
                      const SqlColumn& column);
void GenColumnCheck(GenRun& run, ScriptLineBuffer& line, const SqlTable& table,
                    const SqlColumn& column);

void GenPrimaryKeyClause(GenRun& run, ScriptLineBuffer& line, const SqlTable& table,
                         KeyPlace place);
void GenPrimaryKeyAlter(GenRun& run, const SqlTable& table);
void GenPrimaryKeyAfterTable(GenRun& run, const SqlTable& table);

// A clause is only asked for when the reference has joins.
void GenForeignKeyClause(GenRun& run, ScriptLineBuffer& line, const SqlTable& table,
                         const SqlForeignKey& key, KeyPlace place);
void GenForeignKeysInTable(GenRun& run, ScriptLineBuffer& line, const SqlTable& table);
void GenForeignKeyAlter(GenRun& run, const SqlTable& table, const SqlForeignKey& key);
void GenForeignKeysAfterTables(GenRun& run, const SqlTable& table);

void GenAlternateKeysInTable(GenRun& run, ScriptLineBuffer& line, const SqlTable& table);
