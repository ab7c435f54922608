// What the system tables of the Sybase family hold beyond the driver's catalogue.
#include <algorithm>

#include "dbms/rev/odbc_readers.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"

namespace {

// Caps the width to which a chunk is padded: a larger count in a row adds no blanks beyond 255.
constexpr int kMaxChunkLength = 255;
constexpr RevErrors kTypeErrors{
    .select = str::kRevSelectUserTypes, .fetch = str::kRevFetchUserTypes, .fetch_ends_read = true};

// Positions count from 1. The queries for system and for user types must both return the name and
// the type code at these places, as ReadUserTypes reads the rows of both with the same constants.
enum TypeColumn { kName = 1, kTypeCode, kLength, kPrecision, kScale, kRuleId, kDefaultId };
enum BindingColumn { kTableName = 1, kColumnName, kBoundId };

struct Source {
  OdbcRow first_row;
  std::string text;
};

// The server keeps a source in chunks. The columns before `text_column` tell the object, and the
// one after it, if any, the length of the chunk, whose blanks at the end the driver has dropped.
std::vector<Source> JoinChunks(const RevRows& rows, int text_column) {
  std::vector<Source> sources;
  for (const OdbcRow& row : rows) {
    const auto key = row.values.begin();
    // A row is compared only with the last source, so the rows of one object must follow each
    // other. With a `text_column` of 3 the first two values are the key, with 2 only the first.
    if (sources.empty() ||
        !std::equal(key, key + text_column - 1, sources.back().first_row.values.begin())) {
      sources.push_back({row});
    }
    // Without the padding, words that meet at the edge of two chunks would run together: "select "
    // of length 7 arrives as "select" and gets its blank back here.
    const int length = std::min(row.Long(text_column + 1), kMaxChunkLength);
    sources.back().text += StrPad(row.Text(text_column), ' ', length);
  }
  // A read that broke off may have cut the last object short, so it is dropped. Those before it
  // were each followed by a row with another key.
  if (!rows.complete && !sources.empty()) sources.pop_back();
  return sources;
}

RevRows QueryOfOwner(RevRun& run, LongStringId query, const RevErrors& errors) {
  return RevQuery(run, query, {run.conn.owner}, errors);
}

SqlDefinitions ReadDefinitions(RevRun& run, LongStringId query, const RevErrors& errors) {
  SqlDefinitions definitions;
  for (const auto& [row, text] : JoinChunks(QueryOfOwner(run, query, errors), /*text_column=*/3)) {
    definitions.push_back({.name = row.Text(1), .id = row.Long(2), .source = StrTrim(text)});
  }
  return definitions;
}

// RevSybDefaults must have filled `run.defaults` before. An id that is not in the list leaves the
// default as it is.
void BindDefault(const RevRun& run, DictChecks& checks, int id) {
  if (const SqlDefinition* found = SqlDefinitionFind(run.defaults, id)) {
    checks.default_value = SqlDefaultParse(found->source);
  }
}

// Needs `run.rules` from RevSybRules in the same way. An id without a rule leaves the bounds and
// the list of values alone.
void BindRule(const RevRun& run, DictChecks& checks, int id) {
  if (const SqlDefinition* found = SqlDefinitionFind(run.rules, id)) {
    SqlRuleParse(checks, found->source);
  }
}

// `bind` is BindDefault or BindRule, so both queries return the table, the column and the bound id
// in this order. A row whose column is not found in the model is passed over.
void BindToColumns(RevRun& run, LongStringId query, const RevErrors& errors,
                   void (*bind)(const RevRun&, DictChecks&, int)) {
  for (const OdbcRow& row : QueryOfOwner(run, query, errors)) {
    if (DictColumn* column = RevFindColumn(run, row.Name(kTableName), row.Name(kColumnName))) {
      bind(run, column->checks, row.Long(kBoundId));
    }
  }
}

std::string UserTypeText(const std::string& base, const OdbcRow& row) {
  // A precision other than 0 decides before the name does: a numeric with 10 and 2 takes both
  // numbers, a varchar of length 30 takes the length, and an int stays bare whatever length its
  // row gives.
  if (row.Long(kPrecision) != 0)
    return DataTypeText({base, row.Long(kPrecision), row.Long(kScale)});
  for (const char* sized : {"char", "varchar", "binary", "varbinary"}) {
    if (StrIEqual(base, sized)) return DataTypeText({base, row.Long(kLength)});
  }
  return base;
}

void MakeDomain(RevRun& run, const OdbcRow& row, const std::string& base) {
  DictDomain& domain = DictNewDomain(run.model);
  domain.SetName(SqlDomainName(row.Text(kName)));
  domain.SetCode(domain.Name());
  // Comes after both names are set, since dropping the T_ can make two types meet: T_CODE and CODE
  // would both be CODE.
  ModelMakeUnique(domain, Unique::kCodeAndName);
  domain.data_type = StrTruncate(UserTypeText(base, row), kMaxDataTypeLength);
  // For a type with a precision, the domain's length holds the digits in all and its precision the
  // scale: 10 and 2 in the row give length 10 and precision 2.
  domain.length = row.Long(row.Long(kPrecision) != 0 ? kPrecision : kLength);
  domain.precision = row.Long(kScale);
  BindDefault(run, domain.checks, row.Long(kDefaultId));
  BindRule(run, domain.checks, row.Long(kRuleId));
  RevLogObject(run, str::kRevReadDomain, "DOMAIN", domain.Name());
}

void ReadUserTypes(RevRun& run, LongStringId system_query, LongStringId user_query) {
  const RevRows system_types = RevQuery(run, system_query, {}, kTypeErrors);
  // With a part of the system types, user types would be lost below as if they had no base, so
  // none is made.
  if (!system_types.complete) return;
  for (const OdbcRow& row : RevQuery(run, user_query, {}, kTypeErrors)) {
    // A user type carries the code of the system type that it is built on. One whose code is not
    // among them makes no domain.
    const auto base = std::ranges::find(system_types, row.Long(kTypeCode),
                                        [](const OdbcRow& type) { return type.Long(kTypeCode); });
    if (base != system_types.end()) MakeDomain(run, row, base->Text(kName));
  }
}

// `slot` is the column of sysobjects that holds a table's trigger for the event.
void RevSybTriggersOfKind(RevRun& run, std::string_view slot, std::string_view event) {
  TextVars vars;
  // A column's name cannot be a parameter of a query, so the statement is put together as text
  // before it is prepared, with the owner as a quoted literal.
  vars.Set("SLOT", slot);
  vars.Set("OWNER", StrQuote(run.conn.owner, '\''));
  const std::string sql = StrExpandVars(StrLoadLongRes(long_str::kSybTriggers), vars);
  const RevRows rows = RevReadRows(run, OdbcPrepareExecute(run.conn, sql), kTriggerErrors);
  for (const auto& [row, text] : JoinChunks(rows, /*text_column=*/3)) {
    RevMakeTrigger(run, row.Text(2), row.Name(1), event, text);
  }
}

}  // namespace

void RevSybDefaults(RevRun& run) {
  run.defaults = ReadDefinitions(run, long_str::kSybDefaults, kDefaultErrors);
}

void RevSybRules(RevRun& run) {
  run.rules = ReadDefinitions(run, long_str::kSybRules, kRuleErrors);
}

// Runs after RevSybDefaults and RevSybRules, as MakeDomain binds from both lists.
void RevSybUserTypes(RevRun& run) {
  ReadUserTypes(run, long_str::kSybSystemTypes, long_str::kSybUserTypes);
}

void RevSyb10UserTypes(RevRun& run) {
  ReadUserTypes(run, long_str::kSyb10SystemTypes, long_str::kSyb10UserTypes);
}

void RevSybColumnDefaults(RevRun& run) {
  BindToColumns(run, long_str::kSybColumnDefaults, kDefaultErrors, BindDefault);
}

void RevSybColumnRules(RevRun& run) {
  BindToColumns(run, long_str::kSybColumnRules, kRuleErrors, BindRule);
}

// One pass for each event, so a trigger that a table holds in two of these columns is handed on
// once for each.
void RevSybTriggers(RevRun& run) {
  RevSybTriggersOfKind(run, "instrig", "INSERT");
  RevSybTriggersOfKind(run, "updtrig", "UPDATE");
  RevSybTriggersOfKind(run, "deltrig", "DELETE");
}

void RevSybProcedures(RevRun& run) {
  const RevRows rows = QueryOfOwner(run, long_str::kSybProcedures, kProcedureErrors);
  for (const auto& [row, text] : JoinChunks(rows, /*text_column=*/2)) {
    RevMakeProcedure(run, row.Text(1), RevRoutine::kProcedure, text);
  }
}

void RevSybViews(RevRun& run) {
  const RevRows rows = QueryOfOwner(run, long_str::kSybViews, kViewErrors);
  for (const auto& [row, text] : JoinChunks(rows, /*text_column=*/2)) {
    RevMakeView(run, row.Text(1), text);
  }
}
