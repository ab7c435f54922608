// Checks, defaults, rules and views that a DBMS keeps as SQL text, read into the fields of their
// objects. What cannot be read is passed over without a message.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct DbmsDef;
struct DictChecks;
struct DictTypeFields;
enum class DbmsDriverDialect;
struct DictColumn;
struct DictView;

// Replaces the bounds and the list of values by those of a condition such as
// "check (qty between 1 and 99)". It stops at the first comparison of another kind.
void SqlCheckParse(DictChecks& checks, std::string_view text);
// The same for "create rule R as ...".
void SqlRuleParse(DictChecks& checks, std::string_view text);
// The value of "create default D as ...", without its quotes.
std::string SqlDefaultParse(std::string_view text);
// Gives a view its query, and the "with check option" that may end the text.
void SqlViewParse(DictView& view, std::string_view text);
// A column's default as a script or a catalogue writes it: "'open'::character varying", "0",
// "now()", "nextval('t_id_seq'::regclass)". A literal loses its quotes and its cast, as a user
// types it; any other value stays as it is written.
struct SqlColumnDefault {
  std::string value;          // empty for none, as for "null"
  bool numbers_rows = false;  // the value comes from a sequence
  bool literal = false;       // it was written in quotes
};
SqlColumnDefault SqlDefaultOf(std::string_view text);
// Whether a script for `def` would write the default as a literal that it was not, as
// "now() + interval '1 day'" or the expression of a generated column: the model keeps a default
// only as a value, a reserved word or a call.
bool SqlDefaultIsExpression(const DbmsDef& def, const SqlColumnDefault& read);
// The name of the unique index that keeps a key in another order than its table's columns:
// PostgreSQL's
// "<table>_pkey" is taken by the key that the script creates first.
std::string SqlKeyOrderIndexName(std::string_view table, DbmsDriverDialect dialect);

// The sequence of a default that numbers the rows, without its schema and quotes, when it is not
// the column's own, as PostgreSQL names that of a serial: one that other columns may share, which
// the model does not keep. Empty otherwise.
std::string SqlSharedSequence(std::string_view default_text, std::string_view table,
                              std::string_view column);
// The type of a column of that integer type that the DBMS numbers itself, as its definition writes
// it: "serial", "bigserial", "int auto_increment". The type as it is when it is no integer.
std::string SqlSerialType(const DbmsDef& def, std::string_view type);

// A type of MariaDB's that is too long for the model, "decimal(10,2) unsigned zerofill", without
// the last word, which only pads the values that a client shows: the type that it may keep. Empty
// for another type.
std::string SqlTypeWithoutZerofill(std::string_view type);

// The text with each word that is the name, in any case, made the code.
std::string SqlRenamed(std::string_view text, std::string_view name, std::string_view code);

// Without the casts to the types named, such as "'lost'::public.loan_status": the model makes
// an enumeration a domain of a text type, which no generated script creates as a type.
std::string SqlWithoutCasts(std::string_view text, const std::vector<std::string>& types);

// A check's condition as a designer writes it, from what a server gives back: "((qty >=
// (0)::numeric))" is "qty >= (0)", and "kind = ANY (ARRAY['a'::text, 'b'::text])" is "kind IN ('a',
// 'b')". The casts go, as a comparison gives a literal the type of the other side.
std::string SqlCheckCondition(std::string_view text);

// The condition with each name that `find` takes for a column written as that column's code, and
// the columns that it names, each once. A name that `def` is given for keeps its quotes where the
// code needs them, as "order" does.
struct SqlCondition {
  std::string text;
  std::vector<DictColumn*> columns;
};
SqlCondition SqlConditionOfColumns(std::string_view condition,
                                   const std::function<DictColumn*(std::string_view)>& find,
                                   const DbmsDef* def = nullptr);
// A column's or a domain's own condition, beside any that it has: the generation writes it in the
// check of the column, or of each column of the domain.
void SqlAddCheck(DictTypeFields& column_or_domain, const std::string& condition);
// A domain's condition, "VALUE >= 0", as the model's rules write it: "%COLUMN% >= 0", which each
// column of the domain reads as its own name.
std::string SqlDomainCondition(std::string_view condition);
// Whether the server names a check so of itself: PostgreSQL "t_c_check" (or "t_check" for one about
// no single column, and a domain's "d_check"), with a number where the name was taken, and MariaDB
// a column's check by the column and one of the table "CONSTRAINT_1". A check made again without a
// name gets that name back. `column` is empty for a check that is about no single column.
bool SqlIsOwnCheckName(DbmsDriverDialect dialect, std::string_view table, std::string_view column,
                       std::string_view name);

// The name of a user-defined type without a leading T_, which marks the type of a domain.
std::string_view SqlDomainName(std::string_view type_name);

// A default or a rule of a catalogue, which a run keeps until something is bound to it.
struct SqlDefinition {
  std::string name;
  int32_t id = 0;
  std::string source;  // its creation statement, for SqlDefaultParse or SqlRuleParse
};

using SqlDefinitions = std::vector<SqlDefinition>;

const SqlDefinition* SqlDefinitionFind(const SqlDefinitions& list, int32_t id);
