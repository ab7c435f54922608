// The common generators of all but keys and constraints. They write from the templates of the
// definition file, and call the run's generator table for the parts that a DBMS may do otherwise.
//
// Those that a walk calls expect TABLE, INDEX or VIEW to be set; see gen_vars.h.
#pragma once

#include <string_view>

#include "dbms/gen/gen_run.h"
#include "platform/ids.h"

// ---- The frame of a script, and what surrounds the tables ----

// These two write nothing unless titles are chosen and the DBMS has comments.
void GenScriptTitle(GenRun& run);
void GenTitle(GenRun& run, StringId title);

void GenScriptBegin(GenRun& run);
void GenScriptEnd(GenRun& run);
// A template of the user's, in which a percent sign that marks no variable is SQL's own.
void GenUserTemplate(GenRun& run, std::string_view text, ScriptLineBuffer& line);
void GenPhysicalOptions(GenRun& run, std::string_view options, ScriptLineBuffer& line);
// COMMENT is the label or, without one, the object's name.
void GenComment(GenRun& run, std::string_view comment_template, const DictObject& object,
                std::string_view label);

void GenTablespaces(GenRun& run);
void GenStorages(GenRun& run);
void GenDatabase(GenRun& run);
void GenOpenDatabase(GenRun& run);
void GenCloseDatabase(GenRun& run);

void GenCreateView(GenRun& run, const DictView& view);

// ---- Tables ----

// The table and its indexes.
void GenTableBlock(GenRun& run, const SqlTable& table);
// The table, its primary key and its comments, as far as they are chosen.
void GenTable(GenRun& run, const SqlTable& table);
void GenDropTable(GenRun& run, const SqlTable& table);

void GenCreateTable(GenRun& run, ScriptLineBuffer& line, const SqlTable& table);
void GenCreateTableHead(GenRun& run, ScriptLineBuffer& line, const SqlTable& table);
// A column with its default and its check.
void GenTableColumn(GenRun& run, ScriptLineBuffer& line, const SqlTable& table,
                    const DictColumn& column, int number);
void GenColumn(GenRun& run, ScriptLineBuffer& line, const SqlTable& table, const SqlColumn& column);
void GenTableOptions(GenRun& run, ScriptLineBuffer& line, const SqlTable& table);

// Begins an ALTER TABLE statement and returns its pending line. GenAlterTableEnd ends it.
ScriptLineBuffer GenAlterTable(GenRun& run);
void GenAlterTableEnd(GenRun& run, ScriptLineBuffer& line);

// ---- Indexes ----

bool GenIndexIsChosen(const GenOptions& options, const SqlIndex& index);
// These two set the index's variables themselves.
void GenIndex(GenRun& run, const SqlTable& table, const SqlIndex& index);
void GenDropIndex(GenRun& run, const SqlIndex& index);

void GenCreateIndex(GenRun& run, ScriptLineBuffer& line, const SqlTable& table,
                    const SqlIndex& index);
void GenCreateIndexHead(GenRun& run, ScriptLineBuffer& line, const SqlTable& table,
                        const SqlIndex& index);
void GenIndexColumn(GenRun& run, ScriptLineBuffer& line, const SqlIndexColumn& column);
void GenIndexOptions(GenRun& run, ScriptLineBuffer& line, const SqlTable& table,
                     const SqlIndex& index);

// Ends a CREATE TABLE or CREATE INDEX, if for this DBMS they are statements.
void GenEndCreation(GenRun& run, ScriptLineBuffer& line);
