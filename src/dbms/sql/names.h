// The names that objects have in a script: their code or their name, cut to what the DBMS allows,
// in the chosen letter case, and in double quotes if the DBMS wants them.
#pragma once

#include <string>
#include <string_view>

#include "pdm/query/sql/query_buffer.h"

struct DbmsDef;
struct DictColumn;
struct DictDomain;
struct DictTable;
struct DictView;
struct GenOptions;

// What decides how a piece of SQL is written. A Script and a GenRun convert to it.
struct SqlStyle {
  const DbmsDef& def;
  const GenOptions& options;
};

std::string GenFormatTableName(SqlStyle style, const DictTable& table);
std::string GenFormatViewName(SqlStyle style, const DictView& view);
std::string GenFormatIndexName(SqlStyle style, std::string_view index_code);
// The same before it is quoted, and the most characters that it has.
std::string GenBareIndexName(SqlStyle style, std::string_view index_code);
int GenIndexNameLength(const DbmsDef& def);
std::string GenFormatTypeName(SqlStyle style, const DictDomain& domain);
std::string GenFormatColumnName(SqlStyle style, const DictColumn& column);

std::string GenInChosenCase(const GenOptions& options, std::string_view text);

// A name that is made from another, such as a constraint's, is made from its bare form and then
// quoted as a whole.
std::string GenBareName(const DbmsDef& def, std::string_view sql_name);
std::string GenQuotedName(const DbmsDef& def, std::string_view bare_name);
// An object's own name, which a DBMS that changes the case of unquoted names may also need quoted.
std::string GenQuotedObjectName(const DbmsDef& def, std::string_view bare_name);

// The query of a view with its tables and columns named as they are created, so that the two
// agree in a DBMS that quotes mixed case or reserved words. A name in brackets or backquotes that
// is none of theirs gets this DBMS's own quotes.
QryBuf GenViewQuery(SqlStyle style, const DictView& view);
