// Sybase and SQL Server declare types and keys through system procedures. Their checks and defaults
// are objects of their own, which are bound to a type or a column.
#include "dbms/gen/constraints.h"
#include "dbms/gen/dialects/dialects.h"
#include "dbms/gen/gen_vars.h"
#include "dbms/gen/statements.h"
#include "dbms/sql/check_expr.h"
#include "foundation/text.h"

namespace {

// The names of a type, a rule or a default, which the definition's template makes or, when that
// gives nothing, a prefix and the owner's name, cut to the kind's length. Rules are apart from
// defaults, and types from both.
struct MadeKind {
  // Tells apart the names that one object can have, such as a domain's type, rule and default,
  // when a distinct name is looked up. No two kinds may share it.
  int id;
  // A pointer to a member, as is max_length, so that the kinds can be constants while the texts
  // and limits come from the definition of the run.
  std::string DbmsDef::*name_template;
  const char* prefix;
  int DbmsDef::*max_length;
  // Names must differ within a space. Domain rules and column rules share 1 and both defaults
  // share 2, so a column's R_PRICE gives way to a domain's, while a D_PRICE is no concern of
  // either.
  int space;
};

constexpr MadeKind kUserType{0, &DbmsDef::user_type_name, "T_", &DbmsDef::max_user_type_length, 0};
constexpr MadeKind kDomainRule{1, &DbmsDef::user_type_rule_name, "R_", &DbmsDef::max_rule_length,
                               1};
constexpr MadeKind kDomainDefault{2, &DbmsDef::user_type_default_name, "D_",
                                  &DbmsDef::max_default_length, 2};
constexpr MadeKind kColumnRule{3, &DbmsDef::column_rule_name, "R_", &DbmsDef::max_rule_length, 1};
constexpr MadeKind kColumnDefault{4, &DbmsDef::column_default_name, "D_",
                                  &DbmsDef::max_default_length, 2};

GenMadeName MadeName(const DbmsDef& def, const TextVars& vars, const DictObject& object,
                     const MadeKind& kind, const std::string& owner) {
  // The template sees the variables that the caller has just set. If it expands to nothing, a rule
  // for PRICE is called R_PRICE. The cut applies to both ways of making the name.
  const std::string name = StrExpandVars(def.*kind.name_template, vars);
  const int max_length = def.*kind.max_length;
  return {&object, kind.id, kind.space,
          StrTruncate(name.empty() ? kind.prefix + owner : name, max_length), max_length};
}

// Sets DOMAIN.
GenMadeName MadeDomainName(const GenRun& run, TextVars& vars, const DictDomain& domain,
                           const MadeKind& kind) {
  const std::string owner = GenBareName(run.def, GenFormatTypeName(run, domain));
  vars.Set("DOMAIN", owner);
  return MadeName(run.def, vars, domain, kind, owner);
}

// Sets COLUMN. There the table goes by its code.
GenMadeName MadeColumnName(const GenRun& run, TextVars& vars, const DictColumn& column,
                           const MadeKind& kind) {
  const std::string owner = GenBareName(run.def, GenFormatColumnName(run, column));
  vars.Set("COLUMN", owner);
  // TABLE goes into a set of its own on top of vars, so the caller's value for it is not
  // overwritten. COLUMN above is meant to stay.
  TextVars table_vars(&vars);
  table_vars.Set("TABLE", column.Table().Code());
  return MadeName(run.def, table_vars, column, kind, owner);
}

std::string DomainParameter(const GenRun& run, const DictDomain& domain) {
  // Inside a rule the value under test goes by a local variable, whose name must begin with @.
  return '@' + GenBareName(run.def, GenFormatTypeName(run, domain));
}

std::string ColumnParameter(const GenRun& run, const DictColumn& column) {
  // The @ counts towards the limit: at a limit of 30, 29 characters of the code remain.
  return StrTruncate('@' + column.Code(), run.def.max_rule_length);
}

// Two domains or columns whose names agree as far as the cut would have one type, rule or default,
// and the second's drop would fail on the first's or take it away, while the second's binding took
// the first's. Of those alike, the first domain or the first column of the first table by code
// keeps the name. Each that a domain or column of the model calls for takes part, whatever tables
// the run writes.
GenRenamed DistinctNames(const GenRun& run) {
  // A set of its own over the script's variables. Walking the whole model sets DOMAIN and COLUMN
  // many times, and this can happen while the script is in the middle of a table whose values must
  // survive.
  TextVars vars(&run.script.vars);
  std::vector<GenMadeName> names;
  for (const DictDomain* domain : ModelListOfClassSorted<DictDomain>(run.model, ObjText::kCode)) {
    if (run.options.user_type) names.push_back(MadeDomainName(run, vars, *domain, kUserType));
    // The tests here are those of WriteDomainRule and WriteDomainDefault, and must change along
    // with them. Otherwise a name could be written that took no part in the comparison, or one be
    // held by an object that is not written.
    if (!GenDomainCheckExpr(run, vars, *domain, DomainParameter(run, *domain)).empty()) {
      names.push_back(MadeDomainName(run, vars, *domain, kDomainRule));
    }
    if (run.options.default_value && !domain->checks.default_value.empty()) {
      names.push_back(MadeDomainName(run, vars, *domain, kDomainDefault));
    }
  }
  // The columns come after all domains, so a domain keeps the name that it shares with a column.
  for (const DictTable* table : ModelListOfClassSorted<DictTable>(run.model, ObjText::kCode)) {
    for (const DictColumn* column : ColumnsOf(*table)) {
      if (!GenColumnCheckExpr(run, vars, *column, ColumnParameter(run, *column)).empty()) {
        names.push_back(MadeColumnName(run, vars, *column, kColumnRule));
      }
      if (GenColumnHasDefault(run, *column)) {
        names.push_back(MadeColumnName(run, vars, *column, kColumnDefault));
      }
    }
  }
  return GenDistinctNames(names);
}

std::string Distinct(GenRun& run, const GenMadeName& made) {
  // Made once in a run, at the first name asked for, because a clash can be seen only across the
  // whole model. Names that change later in the run are not compared again.
  if (!run.distinct_names) run.distinct_names = DistinctNames(run);
  // The quotes are put on after the lookup, so that names are compared and cut without them.
  return GenQuotedName(run.def,
                       GenDistinctName(*run.distinct_names, *made.object, made.kind, made.name));
}

std::string DomainObjectName(GenRun& run, const DictDomain& domain, const MadeKind& kind) {
  // Works on the script's own variables, so DOMAIN stays set to this domain afterwards, unlike in
  // DistinctNames.
  return Distinct(run, MadeDomainName(run, run.script.vars, domain, kind));
}

std::string ColumnObjectName(GenRun& run, const DictColumn& column, const MadeKind& kind) {
  return Distinct(run, MadeColumnName(run, run.script.vars, column, kind));
}

// The one source of a type's name: sp_addtype, the bindings of its rule and default, and the
// columns declared with it all take it from here and so agree.
std::string GenUserTypeName(GenRun& run, const DictDomain& domain) {
  return DomainObjectName(run, domain, kUserType);
}

std::string QualifiedColumn(const GenRun& run, const SqlTable& table, const DictColumn& column) {
  const std::string name = GenBareName(run.def, GenFormatColumnName(run, column));
  // The bind procedures take table and column as one string. Without the quotes the dot would
  // break the argument, so the result reads "ORDERS.PRICE".
  return StrQuote(GenBareName(run.def, table.name) + '.' + name, '"');
}

struct BoundKind {
  std::string word;
  std::string procedure;
};

const BoundKind kRule = {"rule", "sp_bindrule"};
const BoundKind kDefault = {"default", "sp_bindefault"};

void WriteBound(GenRun& run, const BoundKind& kind, const std::string& name, std::string_view body,
                const std::string& target) {
  ScriptEndStatement(run.script, "drop " + kind.word + ' ' + name);
  ScriptWriteLine(run.script, "create " + kind.word + ' ' + name);
  // GenCheckLines continues from this start and may spread a long body over several lines. What
  // remains in line is written with the end of the statement.
  ScriptLineBuffer line = "as ";
  GenCheckLines(run, line, body);
  ScriptEndStatement(run.script, line);
  // Binding looks the object up by name, so the create must have been ended as a statement before
  // it.
  ScriptEndStatement(run.script, "execute " + kind.procedure + ' ' + name + ", " + target);
}

void WriteUserType(GenRun& run, const DictDomain& domain) {
  if (!run.options.user_type) return;
  const std::string type = GenUserTypeName(run, domain);
  ScriptEndStatement(run.script, "execute sp_droptype " + type);
  // The base type is passed as a string because one with a length, such as char(10), is not a
  // plain name.
  ScriptEndStatement(run.script,
                     "execute sp_addtype " + type + ", " + StrQuote(domain.data_type, '\''));
}

void WriteDomainRule(GenRun& run, const DictDomain& domain) {
  const std::string body =
      GenDomainCheckExpr(run, run.script.vars, domain, DomainParameter(run, domain));
  // An empty expression means that the domain has nothing to check, and then neither a drop nor a
  // binding is written.
  if (body.empty()) return;
  WriteBound(run, kRule, DomainObjectName(run, domain, kDomainRule), body,
             GenUserTypeName(run, domain));
}

void WriteDomainDefault(GenRun& run, const DictDomain& domain) {
  const DbmsDef& def = run.def;
  if (!run.options.default_value || domain.checks.default_value.empty()) return;
  WriteBound(run, kDefault, DomainObjectName(run, domain, kDomainDefault),
             GenDefaultText(def, domain.checks.default_value), GenUserTypeName(run, domain));
}

void WriteColumnRule(GenRun& run, const SqlTable& table, const DictColumn& column) {
  const std::string body =
      GenColumnCheckExpr(run, run.script.vars, column, ColumnParameter(run, column));
  if (body.empty()) return;
  WriteBound(run, kRule, ColumnObjectName(run, column, kColumnRule), body,
             QualifiedColumn(run, table, column));
}

void WriteColumnDefault(GenRun& run, const SqlTable& table, const DictColumn& column) {
  const DbmsDef& def = run.def;
  if (!GenColumnHasDefault(run, column)) return;
  WriteBound(run, kDefault, ColumnObjectName(run, column, kColumnDefault),
             GenDefaultText(def, column.checks.default_value), QualifiedColumn(run, table, column));
}

void GenModelObjectsSybase(GenRun& run) {
  // Three passes over all domains, in this order: the rules and defaults are bound to the types,
  // which must exist by then.
  for (const auto write : {WriteUserType, WriteDomainRule, WriteDomainDefault}) {
    for (const DictDomain* domain : DomainsOf(run.model)) write(run, *domain);
  }
}

void GenColumnSybase(GenRun& run, ScriptLineBuffer& line, const SqlTable& table,
                     const SqlColumn& column) {
  const DictDomain* domain = column.object.domain.Get();
  if (run.options.user_type && domain) {
    // Replaces the type in DATATYPE before GenColumn writes the column. A column without a domain
    // keeps the type already set there. The padding keeps what follows aligned.
    run.script.vars.Set("DATATYPE", StrPad(GenUserTypeName(run, *domain), ' ', kDataTypeWidth));
  }
  GenColumn(run, line, table, column);
}

void GenPrimaryKeyAlterSybase(GenRun& run, const SqlTable& table) {
  const std::string key = GenPkColumnList(run, table.object);
  // A table without a key gets no sp_primarykey, but its columns still go through the loop below.
  if (!key.empty()) {
    ScriptEndStatement(run.script, "execute sp_primarykey " + table.name + ", " + key);
  }
  // This slot also carries the rules and defaults of the columns. They are bound to columns by
  // name, so they need the table to exist, and the column slots for them are empty in
  // GenUseSybase.
  for (const auto write : {WriteColumnRule, WriteColumnDefault}) {
    for (const DictColumn* column : ColumnsOf(table.object)) write(run, table, *column);
  }
}

void GenForeignKeyAlterSybase(GenRun& run, const SqlTable& table, const SqlForeignKey& key) {
  const std::string columns = GenColumnList(run, GenChildColumnsOf(key.reference));
  if (!run.options.foreign_key || columns.empty()) return;
  // The procedure takes the child table, the parent and then the child's columns. These stand for
  // the parent's key by position, so their order matters.
  ScriptEndStatement(run.script, "execute sp_foreignkey " + table.name + ", " +
                                     GenFormatTableName(run, key.reference.Parent()) + ", " +
                                     columns);
}

void UseUserTypes(GenCallbackTable& slots) {
  slots.model_objects = GenModelObjectsSybase;
  slots.column = GenColumnSybase;
}

}  // namespace

void GenUseSybase(GenRun& run) {
  // With both switches off, the keys are left to the two alter generators set below and stay out
  // of create table.
  run.def.pk_in_table = run.def.fk_in_table = false;
  UseUserTypes(run.slots);
  // Defaults and checks inside the column would repeat those that GenPrimaryKeyAlterSybase writes
  // as bound objects.
  run.slots.column_default = nullptr;
  run.slots.column_check = nullptr;
  run.slots.primary_key_alter = GenPrimaryKeyAlterSybase;
  run.slots.foreign_key_alter = GenForeignKeyAlterSybase;
}

void GenUseSybase10(GenRun& run) {
  // Types, with the rules and defaults of domains, are still made by procedures. Keys are declared
  // in the common way, and the slots for column defaults and checks are left as they are.
  UseUserTypes(run.slots);
  GenUseStandardKeys(run);
}
