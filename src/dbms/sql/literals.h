// The values of a model as they are written in SQL.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct DbmsDef;

// A number as it is, anything else in the DBMS's quotes.
std::string ScriptQuoteLiteral(const DbmsDef& def, std::string_view value);
std::string ScriptDoubleQuotes(const DbmsDef& def, std::string_view text);

// Whether the value is a word of the DBMS, such as CURRENT_DATE, and so no literal.
bool GenIsReservedDefault(const DbmsDef& def, std::string_view value);
// A reserved word or a call of a function as it is, any other value as a literal.
std::string GenDefaultText(const DbmsDef& def, std::string_view value);

// The values of a column's or domain's list of values, without their labels.
std::vector<std::string> GenListedValues(std::string_view list);
