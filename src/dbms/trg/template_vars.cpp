/*
 * Fills the caller's record with the values that trigger templates refer to, taken from tables,
 * columns, references and joins. Codes are shortened before use, and names are escaped for
 * literals. The setters share variable names such as TABLE and COLTYPE, so the order of calls
 * decides which value an expansion sees.
 */
#include "dbms/trg/template_vars.h"

#include "dbms/def/dbms_def.h"
#include "dbms/sql/literals.h"
#include "dbms/sql/names.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"

namespace {

// Anything but a column gets the table limit, a reference included. With a limit of 8,
// CUSTOMER_ORDERS becomes CUSTOMER.
std::string CodeOf(const DbmsDef& def, const DictObject& object) {
  const int length = ObjCast<DictColumn>(&object) ? def.max_column_length : def.max_table_length;
  return StrTruncate(object.Code(), length);
}

void SetCodeAndName(TextVars& vars, const DbmsDef& def, const DictObject& object,
                    std::string_view code_variable, std::string_view name_variable) {
  vars.Set(code_variable, CodeOf(def, object));
  vars.Set(name_variable, ScriptDoubleQuotes(def, object.Name()));
}

// A table or a column as a statement names it. A table's own name is also a part of the names of
// its triggers, which TrgSetTableVars leaves bare for that.
void SetSqlName(TextVars& vars, const DbmsDef& def, const DictObject& object,
                std::string_view code_variable, std::string_view name_variable) {
  // The cut comes before the quoting, so the quotes don't count towards the limit and the closing
  // one can't be lost.
  vars.Set(code_variable, GenQuotedObjectName(def, CodeOf(def, object)));
  vars.Set(name_variable, ScriptDoubleQuotes(def, object.Name()));
}

void SetHostType(TextVars& vars, const DbmsDef& def, const DictColumn& column) {
  const std::string& type = column.data_type;
  // A type without an entry in the map keeps its own name.
  vars.Set("COLTYPE", DbmsTypeMapTranslate(def.host_types, type).value_or(type));
}

}  // namespace

void TrgSetTableVars(TextVars& vars, const DbmsDef& def, const DictTable& table) {
  SetCodeAndName(vars, def, table, "TABLE", "TABNAME");
}

void TrgSetColumnVars(TextVars& vars, const DbmsDef& def, const DictColumn& column) {
  SetSqlName(vars, def, column, "COLUMN", "COLNAME");
  SetHostType(vars, def, column);
}

void TrgSetReferenceVars(TextVars& vars, const DbmsDef& def, const DictReference& reference,
                         int number) {
  SetCodeAndName(vars, def, reference, "REFR", "REFNAME");
  SetSqlName(vars, def, reference.Parent(), "PARENT", "PTABNAME");
  SetSqlName(vars, def, reference.Child(), "CHILD", "CTABNAME");
  vars.Set("REFNO", number);
}

void TrgSetJoinVars(TextVars& vars, const DbmsDef& def, const DictJoin& join) {
  SetSqlName(vars, def, join.ParentColumn(), "PK", "PKNAME");
  SetSqlName(vars, def, join.ChildColumn(), "FK", "FKNAME");
  // Parent and child share one COLTYPE here, the parent column's.
  SetHostType(vars, def, join.ParentColumn());
}

void TrgSetTableSqlName(TextVars& vars, const DbmsDef& def, const DictTable& table) {
  // Replaces only TABLE, and TABNAME stays as TrgSetTableVars left it.
  vars.Set("TABLE", GenQuotedObjectName(def, StrTruncate(table.Code(), def.max_table_length)));
}

void TrgSetErrorVars(TextVars& vars, const DbmsDef& def, std::string_view number,
                     std::string_view message) {
  vars.Set("ERRNO", StrToLong(number));
  vars.Set("ERRMSG", ScriptDoubleQuotes(def, message));
}
