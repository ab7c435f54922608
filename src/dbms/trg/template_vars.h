// The text variables by which trigger templates refer to model objects. Codes are cut to what the
// DBMS allows, and names are fit to stand in a literal. They are set in the given record.
#pragma once

#include <string_view>

#include "model/physical.h"

struct DbmsDef;
class TextVars;

void TrgSetTableVars(TextVars& vars, const DbmsDef& def, const DictTable& table);
// Once the names of the table's triggers are made, the table as their statements name it.
void TrgSetTableSqlName(TextVars& vars, const DbmsDef& def, const DictTable& table);
void TrgSetColumnVars(TextVars& vars, const DbmsDef& def, const DictColumn& column);
// `number` is the reference's place in its loop, from 1.
void TrgSetReferenceVars(TextVars& vars, const DbmsDef& def, const DictReference& reference,
                         int number);
void TrgSetJoinVars(TextVars& vars, const DbmsDef& def, const DictJoin& join);
void TrgSetErrorVars(TextVars& vars, const DbmsDef& def, std::string_view number,
                     std::string_view message);
