// The Sybase family declares keys and types through system procedures, and binds defaults and rules
// that are objects of their own.
#include "dbms/rev/script/readers.h"
#include "dbms/rev/sql_fragments.h"
#include "foundation/text.h"

namespace {

// The names that follow, each after a comma.
SqlColumnList ReadArguments(SqlScanner& in) {
  SqlColumnList names;
  while (SqlMatchKeyword(in, ",")) names.push_back({SqlReadName(in)});
  return names;
}

void SqlSpPrimaryKey(ScriptModel& out, SqlScanner& in) {
  // An unknown table is passed over, and its column names stay unread.
  if (DictTable* table = out.FindTable(SqlReadName(in))) {
    out.SetPrimaryKey(*table, ReadArguments(in));
  }
}

void SqlSpForeignKey(ScriptModel& out, SqlScanner& in) {
  DictTable* child = out.FindTable(SqlReadName(in));
  if (!child || !SqlMatchKeyword(in, ",")) return;
  std::string parent = SqlReadName(in);
  // The statement names child, parent and then columns, so the parent is read before this call. It
  // goes on as a name only, whereas the child must already be a table of the model.
  out.AddForeignKey({*child, ReadArguments(in), std::move(parent)});
}

void SqlSpAddType(ScriptModel& out, SqlScanner& in) {
  const std::string name = SqlReadName(in);
  // The first declaration of a type wins.
  if (name.empty() || out.FindUserType(name)) return;
  SqlMatchKeyword(in, ",");
  // The domain loses a leading "T_", so "T_Money" becomes "Money".
  ScriptSetType(out.AddDomain(SqlDomainName(name)), SqlReadValue(in));
}

// Keeps the statement under its lower-case name for a later Bind. The head is rebuilt because
// SqlRuleParse and SqlDefaultParse expect it and yield nothing without it.
void Define(SqlScanner& in, std::string_view keywords, SqlBindables::Sources& sources) {
  const std::string name = SqlReadName(in);
  if (!SqlMatchKeyword(in, "as")) return;
  std::string source = std::string(keywords) + ' ' + StrQuote(name, '"') + " as ";
  // A second definition of the same name is ignored, as try_emplace keeps the first.
  sources.try_emplace(StrLower(name), source.append(SqlReadRest(in)));
}

// Of the column or the type that is named, in quotes or not.
DictChecks* FindBound(const ScriptModel& out, SqlScanner& in) {
  // Joining and splitting again makes 'orders.amount', one quoted name, equal to orders.amount:
  // two parts either way.
  const std::vector<std::string> parts = StrTokens(StrJoin(SqlReadQualifiedName(in), "."), ".");
  DictTypeFields* typed = nullptr;
  if (parts.size() == 1) {
    typed = out.FindUserType(parts[0]);
  } else if (parts.size() > 1) {
    // Only the last two parts count, so "dbo.orders.amount" finds amount in orders.
    const DictTable* table = out.FindTable(parts[parts.size() - 2]);
    if (table) typed = out.FindColumn(*table, parts.back());
  }
  return typed ? &typed->checks : nullptr;
}

void Bind(const ScriptModel& out, SqlScanner& in, const SqlBindables::Sources& sources,
          void (*apply)(DictChecks&, std::string_view source)) {
  // A binding that precedes its definition finds nothing here and is dropped.
  const auto found = sources.find(StrLower(SqlReadName(in)));
  if (found == sources.end() || !SqlMatchKeyword(in, ",")) return;
  if (DictChecks* checks = FindBound(out, in)) apply(*checks, found->second);
}

void ApplyDefault(DictChecks& checks, std::string_view source) {
  checks.default_value = SqlDefaultParse(source);
}

}  // namespace

bool SqlSybaseStatement(ScriptModel& out, SqlScanner& in, SqlBindables& bindables) {
  // The word is optional, so a bare procedure call is read too.
  if (!SqlMatchStatement(in, "exec")) SqlMatchStatement(in, "execute");
  if (SqlMatchStatement(in, "sp_primarykey")) {
    SqlSpPrimaryKey(out, in);
  } else if (SqlMatchStatement(in, "sp_foreignkey")) {
    SqlSpForeignKey(out, in);
  } else if (SqlMatchStatement(in, "sp_addtype")) {
    SqlSpAddType(out, in);
  } else if (SqlMatchStatement(in, "create rule")) {
    Define(in, "create rule", bindables.rules);
  } else if (SqlMatchStatement(in, "create default")) {
    Define(in, "create default", bindables.defaults);
  } else if (SqlMatchStatement(in, "sp_bindrule")) {
    // SqlRuleParse clears the minimum, maximum and values first, so a later rule replaces an
    // earlier one.
    Bind(out, in, bindables.rules, SqlRuleParse);
  } else if (SqlMatchStatement(in, "sp_bindefault")) {
    Bind(out, in, bindables.defaults, ApplyDefault);
  } else {
    return false;
  }
  // True means that the statement was recognised, even where its reader dropped it.
  return true;
}
