/*
 * Copies column attributes whose names begin with SW_ between the model and a TeamWindows
 * repository, column by column. Both runs start with Prepare, which clears the stop flag and finds
 * the working database's user, the first half of the table key. SetColumnVars then fills the
 * session's variables for a column before its attribute values are expanded, so it must come
 * before GenColumn and RevColumn. Repository calls report their own failures and set the stop
 * flag. The code tests that flag after them, since an empty result can also mean that no row
 * exists.
 */
#include "tools/tw/tw_attributes.h"

#include <utility>

#include "foundation/text.h"
#include "model/exa_store.h"
#include "model/physical.h"
#include "res/tools/tw/tw.h"
#include "tools/exa_ensure.h"
#include "tools/tw/repository.h"
#include "ui/message_box.h"

namespace {

constexpr char kString[] = "String";
// Serves both as a type class and as the name of a validation type in CheckValue, so a change here
// alters both.
constexpr char kNumber[] = "Number";
constexpr char kDateTime[] = "Date/Time";

// In the order of comparison: a longer prefix before the shorter that it begins with.
constexpr std::pair<std::string_view, std::string_view> kTypeClasses[] = {
    {"BINARY", kString},      {"BIT", kString},
    {"CHARACTER", kString},   {"CHAR", kString},
    {"C", kString},           {"DATETIME", kDateTime},
    {"DATE", kDateTime},      {"DECIMAL", kNumber},
    {"DEC", kNumber},         {"DOUBLE PRECISION", kNumber},
    {"FLOAT8", kNumber},      {"FLOAT4", kNumber},
    {"FLOAT", kNumber},       {"IMAGE", kString},
    {"INTEGER4", kNumber},    {"INTEGER2", kNumber},
    {"INTEGER1", kNumber},    {"INTEGER", kNumber},
    {"INT", kNumber},         {"LOGICAL", kString},
    {"LONG", kString},        {"MONEY", kNumber},
    {"NUMBER", kNumber},      {"NUMERIC", kNumber},
    {"RAW", kString},         {"REAL", kNumber},
    {"SERIAL", kNumber},      {"SMALLFLOAT", kNumber},
    {"SMALLINT", kNumber},    {"TEXT", kString},
    {"TIMESTAMP", kDateTime}, {"TIME", kDateTime},
    {"TINYINT", kNumber},     {"VARBINARY", kString},
    {"VARCHAR2", kString},    {"VARCHAR", kString},
};

constexpr char kBooleanTrue[] = "True";
constexpr char kBooleanFalse[] = "False";
constexpr char kListType[] = "List";

// Ignores case, so sw_Format counts as well as SW_Format.
bool HasPrefix(std::string_view name) {
  const std::string_view prefix = kTwAttributePrefix;
  return name.size() >= prefix.size() && StrIEqual(name.substr(0, prefix.size()), prefix);
}

// The attribute must have passed HasPrefix, since substr throws on a name shorter than the prefix.
// SW_Format gives Format.
std::string_view PropertyOf(std::string_view attribute) {
  return attribute.substr(std::string_view(kTwAttributePrefix).size());
}

// The definitions of columns that stand for properties.
PtrList<ExaDef> PropertyDefs(const ModelRecord& model) {
  PtrList<ExaDef> defs;
  if (const ExaStore* store = ExaStoreOf(model)) {
    for (ExaDef* def : ExaDefsOfKind(*store, ObjClass::kColumn)) {
      if (HasPrefix(def->name)) defs.push_back(def);
    }
  }
  return defs;
}

// The table half of the key, such as ADMIN.ORDERS. TwGenColumnValue joins the same text from its
// own arguments; if the two differed, reverse engineering would not find the rows that generation
// wrote.
std::string RepositoryTable(const TwSession& session, const DictColumn& column) {
  return session.database_user + "." + column.Table().Code();
}

// What the column's attribute holds, with its variables expanded.
std::string ColumnValue(const TwSession& session, const DictColumn& column,
                        std::string_view attribute) {
  const std::string value =
      ExaGetValue(column, attribute, ExaConstantNames::kTranslate).value_or("");
  if (value.empty()) return value;
  return StrExpandVars(value, session.vars);
}

void SetColumnVars(TwSession& session, const DictColumn& column) {
  TextVars& vars = session.vars;
  const DictTable& table = column.Table();
  vars.Set("TableCode", table.Code());
  vars.Set("TableName", table.Name());
  vars.Set("TableLabel", table.label);
  vars.Set("ColumnCode", column.Code());
  vars.Set("ColumnName", column.Name());
  vars.Set("ColumnLabel", column.label);
  const DictDomain* domain = column.domain.Get();
  // Set even without a domain, or the previous column's code would stay in the shared variables.
  vars.Set("DomainCode", domain ? domain->Code() : "");
  const std::string_view type_class = TwTypeClass(column.data_type);
  int length = column.length;
  // A length of 0 is replaced by the class: 8 for a DATE column, 6 for a NUMBER, 10 for strings
  // and unrecognized types.
  if (length == 0) length = type_class == kNumber ? 6 : type_class == kDateTime ? 8 : 10;
  vars.Set("DataType", type_class);
  vars.Set("Length", length);
}

// The values that a property's type admits; false after saying why not.
bool CheckValue(TwSession& session, const TwProperty& property, std::string_view value) {
  TextVarSet("AtrName", property.name);
  TextVarSet("AtrVale", value);
  const std::string& type = property.validation_type;
  if (StrIEqual(type, kNumber)) {
    if (StrIsNumber(value)) return true;
    MsgError(session.owner, str::kTwNotNumeric);
  } else if (StrIEqual(type, "Boolean")) {
    if (StrIEqual(value, kBooleanTrue) || StrIEqual(value, kBooleanFalse)) return true;
    MsgError(session.owner, str::kTwNotBoolean);
  } else if (StrIEqual(type, kListType)) {
    if (TwRepValueIsValid(session, property.name, value)) return true;
    // A failed lookup also gives false but has already shown its message, so only a lookup that
    // worked may say that the value is not in the list.
    if (!session.stop) MsgError(session.owner, str::kTwNotInList);
  } else {
    // Any other type, an empty one included, admits every value.
    return true;
  }
  return false;
}

void GenColumn(TwSession& session, const DictColumn& column, const PtrList<ExaDef>& defs) {
  for (const ExaDef* def : defs) {
    const std::string value = ColumnValue(session, column, def->name);
    // An empty attribute writes nothing and deletes nothing, so a value stored for it earlier
    // stays in the repository.
    if (value.empty()) continue;
    // The result is dropped because a refused value has had its message and the next attribute can
    // still go in. Only the stop flag ends the column.
    static_cast<void>(TwGenColumnValue(session, column.Table().Code(), column.Code(),
                                       PropertyOf(def->name), value));
    if (session.stop) return;
  }
}

void RevColumn(TwSession& session, DictColumn& column, const PtrList<ExaDef>& defs) {
  for (const ExaDef* def : defs) {
    const auto row = TwRepSelectColumnProperty(
        session,
        TwRepColumnKey(RepositoryTable(session, column), column.Code(), PropertyOf(def->name)));
    if (session.stop) return;
    // Compares with the expanded text, so an attribute written with a variable is not replaced by
    // its own expansion when the repository already holds that.
    if (!row || row->value == ColumnValue(session, column, def->name)) continue;
    if (ExaSetValue(column, def->name, row->value, ExaConstantNames::kTranslate)) {
      ModelSetModified(session.model);
    }
  }
}

// Makes an attribute for each property that stands alone.
bool RevUserAttributes(TwSession& session, ExaStore& store) {
  const auto properties = TwRepUserProperties(session);
  if (!properties) return false;
  for (const TwProperty& property : *properties) {
    std::string type = property.validation_type;
    // A list property gets a type named after itself: Edit Style gives Edit_Style. RevValueLists
    // adds the constants to that type through the definition.
    if (StrIEqual(type, kListType)) type = StrReplaceChars(property.name, " ", '_');
    ToolGenDefEnsure(store, kTwAttributePrefix + property.name, ObjClass::kColumn, type,
                     property.description);
  }
  return true;
}

// The constants of each list property that an attribute stands for.
bool RevValueLists(TwSession& session, ExaStore& store) {
  for (const ExaDef* def : PropertyDefs(session.model)) {
    const auto property = TwRepSelectProperty(session, PropertyOf(def->name));
    // Tested before the row, because a failed statement must end the run while a missing property
    // is just passed over.
    if (session.stop) return false;
    if (!property || !StrIEqual(property->validation_type, kListType)) continue;
    const auto values = TwRepValidValues(session, property->name);
    if (!values) return false;
    for (const std::string& value : *values) ToolGenConstEnsure(store, value, value, def->type);
  }
  return true;
}

bool Prepare(TwSession& session) {
  // The session outlives a single run, and a flag left from an earlier failure would end this one
  // at its first check.
  session.stop = false;
  return TwRepCheckTables(session) && TwRepFindDatabase(session);
}

}  // namespace

// The first prefix that fits wins, and case counts: VARCHAR2(20) gives String, varchar2 gives an
// empty view.
std::string_view TwTypeClass(std::string_view data_type) {
  for (const auto& [prefix, type_class] : kTypeClasses) {
    if (data_type.substr(0, prefix.size()) == prefix) return type_class;
  }
  return {};
}

bool TwGenColumnValue(TwSession& session, std::string_view table, std::string_view column,
                      std::string_view property_name, std::string_view value) {
  const auto property = TwRepSelectProperty(session, property_name);
  if (session.stop) return false;
  if (!property) {
    TextVarSet("AtrName", property_name);
    MsgError(session.owner, str::kTwNoProperty);
    return false;
  }
  if (!CheckValue(session, *property, value)) return false;
  const TwColumnKey key =
      TwRepColumnKey(session.database_user + "." + std::string(table), column, property_name);
  // Cut before the comparison below. A value of 70 characters is stored as 60, and comparing all
  // 70 would rewrite the row on each run.
  const std::string stored(value.substr(0, kTwValueLimit));
  const auto row = TwRepSelectColumnProperty(session, key);
  if (session.stop) return false;
  if (row && row->value == stored) return true;
  // A changed value is replaced by a delete and an insert, which hold together only inside a
  // transaction of the caller.
  if (row && !TwRepDeleteColumnProperty(session, key)) return false;
  return TwRepInsertColumnProperty(session, key, stored);
}

// True means that no statement stopped the run, not that each value went in, since refused values
// are only reported.
bool TwGenRun(TwSession& session) {
  if (!Prepare(session)) return false;
  const PtrList<ExaDef> defs = PropertyDefs(session.model);
  for (DictColumn* column : ModelListOfClass<DictColumn>(session.model)) {
    SetColumnVars(session, *column);
    GenColumn(session, *column, defs);
    if (session.stop) return false;
  }
  return true;
}

bool TwRevRun(TwSession& session) {
  if (!Prepare(session)) return false;
  ExaStore* store = ExaStoreOf(session.model);
  if (!store) return false;
  // Attributes come before value lists, so that the constants of a list property made here are
  // added in the same run.
  if (session.import_user_attributes && !RevUserAttributes(session, *store)) return false;
  if (session.import_value_lists && !RevValueLists(session, *store)) return false;
  if (!session.import_values) return true;
  // Collected only now, so that attributes made above get their values too.
  const PtrList<ExaDef> defs = PropertyDefs(session.model);
  for (DictColumn* column : ModelListOfClass<DictColumn>(session.model)) {
    SetColumnVars(session, *column);
    RevColumn(session, *column, defs);
    if (session.stop) return false;
  }
  return true;
}
