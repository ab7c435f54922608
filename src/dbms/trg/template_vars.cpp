#include "dbms/trg/template_vars.h"

#include "dbms/def/dbms_def.h"
#include "dbms/sql/literals.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"

namespace {

void SetCodeAndName(TextVars& vars, const DbmsDef& def, const DictObject& object,
                    std::string_view code_variable, std::string_view name_variable) {
  const int length = ObjCast<DictColumn>(&object) ? def.max_column_length : def.max_table_length;
  vars.Set(code_variable, StrTruncate(object.Code(), length));
  vars.Set(name_variable, ScriptDoubleQuotes(def, object.Name()));
}

void SetHostType(TextVars& vars, const DbmsDef& def, const DictColumn& column) {
  const std::string& type = column.data_type;
  vars.Set("COLTYPE", DbmsTypeMapTranslate(def.host_types, type).value_or(type));
}

}  // namespace

void TrgSetTableVars(TextVars& vars, const DbmsDef& def, const DictTable& table) {
  SetCodeAndName(vars, def, table, "TABLE", "TABNAME");
}

void TrgSetColumnVars(TextVars& vars, const DbmsDef& def, const DictColumn& column) {
  SetCodeAndName(vars, def, column, "COLUMN", "COLNAME");
  SetHostType(vars, def, column);
}

void TrgSetReferenceVars(TextVars& vars, const DbmsDef& def, const DictReference& reference,
                         int number) {
  SetCodeAndName(vars, def, reference, "REFR", "REFNAME");
  SetCodeAndName(vars, def, reference.Parent(), "PARENT", "PTABNAME");
  SetCodeAndName(vars, def, reference.Child(), "CHILD", "CTABNAME");
  vars.Set("REFNO", number);
}

void TrgSetJoinVars(TextVars& vars, const DbmsDef& def, const DictJoin& join) {
  SetCodeAndName(vars, def, join.ParentColumn(), "PK", "PKNAME");
  SetCodeAndName(vars, def, join.ChildColumn(), "FK", "FKNAME");
  SetHostType(vars, def, join.ParentColumn());
}

void TrgSetErrorVars(TextVars& vars, const DbmsDef& def, std::string_view number,
                     std::string_view message) {
  vars.Set("ERRNO", StrToLong(number));
  vars.Set("ERRMSG", ScriptDoubleQuotes(def, message));
}
