#include "dbms/trg/template_vars.h"

#include "dbms/def/dbms_def.h"
#include "dbms/sql/literals.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"

namespace {

void SetCodeAndName(const DbmsDef& def, const DictObject& object, std::string_view code_variable,
                    std::string_view name_variable) {
  const int length = ObjCast<DictColumn>(&object) ? def.max_column_length : def.max_table_length;
  TextVarSet(code_variable, StrTruncate(object.Code(), length));
  TextVarSet(name_variable, ScriptDoubleQuotes(def, object.Name()));
}

void SetHostType(const DbmsDef& def, const DictColumn& column) {
  const std::string& type = column.data_type;
  TextVarSet("COLTYPE", DbmsTypeMapTranslate(def.host_types, type).value_or(type));
}

}  // namespace

void TrgSetTableVars(const DbmsDef& def, const DictTable& table) {
  SetCodeAndName(def, table, "TABLE", "TABNAME");
}

void TrgSetColumnVars(const DbmsDef& def, const DictColumn& column) {
  SetCodeAndName(def, column, "COLUMN", "COLNAME");
  SetHostType(def, column);
}

void TrgSetReferenceVars(const DbmsDef& def, const DictReference& reference, int number) {
  SetCodeAndName(def, reference, "REFR", "REFNAME");
  SetCodeAndName(def, reference.Parent(), "PARENT", "PTABNAME");
  SetCodeAndName(def, reference.Child(), "CHILD", "CTABNAME");
  TextVarSet("REFNO", number);
}

void TrgSetJoinVars(const DbmsDef& def, const DictJoin& join) {
  SetCodeAndName(def, join.ParentColumn(), "PK", "PKNAME");
  SetCodeAndName(def, join.ChildColumn(), "FK", "FKNAME");
  SetHostType(def, join.ParentColumn());
}

void TrgSetErrorVars(const DbmsDef& def, std::string_view number, std::string_view message) {
  TextVarSet("ERRNO", StrToLong(number));
  TextVarSet("ERRMSG", ScriptDoubleQuotes(def, message));
}
