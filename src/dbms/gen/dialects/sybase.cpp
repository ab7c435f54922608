// Sybase and SQL Server declare types and keys through system procedures. Their checks and defaults
// are objects of their own, which are bound to a type or a column.
#include "dbms/gen/constraints.h"
#include "dbms/gen/dialects/dialects.h"
#include "dbms/gen/gen_vars.h"
#include "dbms/gen/statements.h"
#include "dbms/sql/check_expr.h"
#include "foundation/text.h"

namespace {

// From the definition's template or, when that gives nothing, from a prefix and the owner's name.
std::string MadeName(const DbmsDef& def, const TextVars& vars, std::string_view name_template,
                     const char* prefix, const std::string& owner, int max_length) {
  const std::string name = StrExpandVars(name_template, vars);
  return GenQuotedName(def, StrTruncate(name.empty() ? prefix + owner : name, max_length));
}

std::string DomainObjectName(GenRun& run, const DictDomain& domain, std::string_view name_template,
                             const char* prefix, int max_length) {
  const std::string owner = GenBareName(run.def, GenFormatTypeName(run, domain));
  run.script.vars.Set("DOMAIN", owner);
  return MadeName(run.def, run.script.vars, name_template, prefix, owner, max_length);
}

std::string ColumnObjectName(GenRun& run, const SqlTable& table, const DictColumn& column,
                             std::string_view name_template, const char* prefix, int max_length) {
  const std::string owner = GenBareName(run.def, GenFormatColumnName(run, column));
  run.script.vars.Set("COLUMN", owner);
  // There the table goes by its code.
  TextVars vars(&run.script.vars);
  vars.Set("TABLE", table.object.Code());
  return MadeName(run.def, vars, name_template, prefix, owner, max_length);
}

std::string GenUserTypeName(GenRun& run, const DictDomain& domain) {
  return DomainObjectName(run, domain, run.def.user_type_name, "T_", run.def.max_user_type_length);
}

std::string QualifiedColumn(const GenRun& run, const SqlTable& table, const DictColumn& column) {
  const std::string name = GenBareName(run.def, GenFormatColumnName(run, column));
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
  ScriptLineBuffer line = "as ";
  GenCheckLines(run, line, body);
  ScriptEndStatement(run.script, line);
  ScriptEndStatement(run.script, "execute " + kind.procedure + ' ' + name + ", " + target);
}

void WriteUserType(GenRun& run, const DictDomain& domain) {
  if (!run.options.user_type) return;
  const std::string type = GenUserTypeName(run, domain);
  ScriptEndStatement(run.script, "execute sp_droptype " + type);
  ScriptEndStatement(run.script,
                     "execute sp_addtype " + type + ", " + StrQuote(domain.data_type, '\''));
}

void WriteDomainRule(GenRun& run, const DictDomain& domain) {
  const DbmsDef& def = run.def;
  const std::string parameter = '@' + GenBareName(def, GenFormatTypeName(run, domain));
  const std::string body = GenDomainCheckExpr(run, run.script.vars, domain, parameter);
  if (body.empty()) return;
  WriteBound(run, kRule,
             DomainObjectName(run, domain, def.user_type_rule_name, "R_", def.max_rule_length),
             body, GenUserTypeName(run, domain));
}

void WriteDomainDefault(GenRun& run, const DictDomain& domain) {
  const DbmsDef& def = run.def;
  if (!run.options.default_value || domain.checks.default_value.empty()) return;
  WriteBound(
      run, kDefault,
      DomainObjectName(run, domain, def.user_type_default_name, "D_", def.max_default_length),
      GenDefaultText(def, domain.checks.default_value), GenUserTypeName(run, domain));
}

void WriteColumnRule(GenRun& run, const SqlTable& table, const DictColumn& column) {
  const DbmsDef& def = run.def;
  const std::string parameter = StrTruncate('@' + column.Code(), def.max_rule_length);
  const std::string body = GenColumnCheckExpr(run, run.script.vars, column, parameter);
  if (body.empty()) return;
  WriteBound(run, kRule,
             ColumnObjectName(run, table, column, def.column_rule_name, "R_", def.max_rule_length),
             body, QualifiedColumn(run, table, column));
}

void WriteColumnDefault(GenRun& run, const SqlTable& table, const DictColumn& column) {
  const DbmsDef& def = run.def;
  if (!GenColumnHasDefault(run, column)) return;
  WriteBound(
      run, kDefault,
      ColumnObjectName(run, table, column, def.column_default_name, "D_", def.max_default_length),
      GenDefaultText(def, column.checks.default_value), QualifiedColumn(run, table, column));
}

void GenModelObjectsSybase(GenRun& run) {
  for (const auto write : {WriteUserType, WriteDomainRule, WriteDomainDefault}) {
    for (const DictDomain* domain : DomainsOf(run.model)) write(run, *domain);
  }
}

void GenColumnSybase(GenRun& run, ScriptLineBuffer& line, const SqlTable& table,
                     const SqlColumn& column) {
  const DictDomain* domain = column.object.domain.Get();
  if (run.options.user_type && domain) {
    run.script.vars.Set("DATATYPE", StrPad(GenUserTypeName(run, *domain), ' ', kDataTypeWidth));
  }
  GenColumn(run, line, table, column);
}

void GenPrimaryKeyAlterSybase(GenRun& run, const SqlTable& table) {
  const std::string key = GenPkColumnList(run, table.object);
  if (!key.empty()) {
    ScriptEndStatement(run.script, "execute sp_primarykey " + table.name + ", " + key);
  }
  for (const auto write : {WriteColumnRule, WriteColumnDefault}) {
    for (const DictColumn* column : ColumnsOf(table.object)) write(run, table, *column);
  }
}

void GenForeignKeyAlterSybase(GenRun& run, const SqlTable& table, const SqlForeignKey& key) {
  const std::string columns = GenColumnList(run, GenChildColumnsOf(key.reference));
  if (!run.options.foreign_key || columns.empty()) return;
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
  run.def.pk_in_table = run.def.fk_in_table = false;
  UseUserTypes(run.slots);
  run.slots.column_default = nullptr;
  run.slots.column_check = nullptr;
  run.slots.primary_key_alter = GenPrimaryKeyAlterSybase;
  run.slots.foreign_key_alter = GenForeignKeyAlterSybase;
}

void GenUseSybase10(GenRun& run) {
  UseUserTypes(run.slots);
  GenUseStandardKeys(run);
}
