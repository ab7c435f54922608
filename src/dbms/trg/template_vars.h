// The text variables by which trigger templates refer to model objects. Codes are cut to what the
// DBMS allows, and names are fit to stand in a literal.
#pragma once

#include <string_view>

#include "model/physical.h"

struct DbmsDef;

void TrgSetTableVars(const DbmsDef& def, const DictTable& table);
void TrgSetColumnVars(const DbmsDef& def, const DictColumn& column);
// `number` is the reference's place in its loop, from 1.
void TrgSetReferenceVars(const DbmsDef& def, const DictReference& reference, int number);
void TrgSetJoinVars(const DbmsDef& def, const DictJoin& join);
void TrgSetErrorVars(const DbmsDef& def, std::string_view number, std::string_view message);
