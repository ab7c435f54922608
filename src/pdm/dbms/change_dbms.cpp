#include "pdm/dbms/change_dbms.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "dbms/def/dbms_traits.h"
#include "dbms/def/model_dbms.h"
#include "dbms/sql/literals.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "model/physical.h"
#include "pdm/query/sql/query_names.h"
#include "pdm/query/sql/query_text.h"
#include "pdm/rules/column_rules.h"
#include "pdm/types/conceptual_types.h"
#include "pdm/types/type_text.h"
#include "res/pdm/rules/rules.h"
#include "res/pdm/window/window.h"
#include "ui/messages_window.h"

namespace {

// A type as columns and domains hold it. Equal texts are held at the same place, which stands for
// the text.
using TypeKey = std::tuple<uint32_t, int32_t, int>;

struct ConvertedType {
  SharedText held;  // the old type's text, whose place no other text may take meanwhile
  SharedText name;
  int32_t length = 0;
  int precision = 0;
  bool found = false;  // else it has fallen back on a default
};

// Many columns share a type, which is converted once.
class TypeConversions {
 public:
  TypeConversions(const DbmsDef& from, const DbmsDef& to) : from_(from), to_(to) {}

  // False when the type falls back on a default.
  bool Convert(DictTypeFields& typed) {
    const auto [found, made] =
        converted_.try_emplace(TypeKey{typed.data_type.Key(), typed.length, typed.precision});
    ConvertedType& type = found->second;
    if (made) type = Converted(typed);
    typed.data_type = type.name;
    typed.length = type.length;
    typed.precision = type.precision;
    return type.found;
  }

 private:
  // It falls back on a default when the old DBMS does not know it, or the new one has nothing for
  // the program's own type that it stands for.
  ConvertedType Converted(const DictTypeFields& typed) const {
    const DataTypeParts old_type{typed.data_type, typed.length, typed.precision};
    const bool known =
        DbmsTypeMapFindPattern(from_.types_from_physical, StrUpper(old_type.name)).has_value();
    const DataTypeParts conceptual = CdmTypeFromPhysical(from_.types_from_physical, old_type);
    const bool has_counterpart =
        DbmsTypeMapFindPattern(to_.types_to_physical, CdmTypeCompose(conceptual)).has_value();
    const DataTypeParts type = CdmTypeToPhysical(to_.types_to_physical, conceptual);
    return {typed.data_type, type.name, type.length, type.precision, known && has_counterpart};
  }

  const DbmsDef& from_;
  const DbmsDef& to_;
  std::map<TypeKey, ConvertedType> converted_;
};

// Something of a type, worked out once for all the columns that hold its text. Each entry holds
// the text, so that no other text takes its place while the table lives.
template <typename Make>
class ByType {
 public:
  using Value = std::invoke_result_t<Make&, std::string_view>;

  explicit ByType(Make make) : make_(std::move(make)) {}

  const Value& operator()(const SharedText& type) {
    const auto [found, made] = values_.try_emplace(type.Key());
    if (made) found->second = {type, make_(type.str())};
    return found->second.second;
  }

 private:
  Make make_;
  std::unordered_map<uint32_t, std::pair<SharedText, Value>> values_;
};

// The Messages window shows what this change of DBMS has done, and nothing older.
class TypeReport {
 public:
  void operator()(StringId message, const DictTypeFields& typed, std::string_view old_type) {
    TextVarSet("DATATYPE", old_type);
    TextVarSet("NEWTYPE", typed.data_type);
    (*this)(message);
  }

  void operator()(StringId message) {
    if (!std::exchange(reported_, true)) MsgWndClear();
    MsgWndAppendString({}, message);
  }

 private:
  bool reported_ = false;
};

// An enumeration that the new DBMS has no type for keeps its values as the column's list, in a
// varchar that holds the longest, as reading a script makes of one too long for a type.
void KeepEnumeration(DictColumn& column, std::string_view old_type, const DbmsDef& to) {
  const auto enumeration = DataTypeEnumerationOf(old_type);
  if (!enumeration || enumeration->is_set || enumeration->values.empty() || column.domain) return;
  size_t longest = 1;
  for (const std::string& value : enumeration->values) longest = std::max(longest, value.size());
  if (column.checks.values.empty()) column.checks.values = StrJoin(enumeration->values, kCrLf);
  const DataTypeParts type =
      CdmTypeToPhysical(to.types_to_physical, {"VA", static_cast<int>(longest)});
  if (type.name.empty()) return;
  column.data_type = type.name;
  column.length = type.length;
  column.precision = type.precision;
}

// A column's own check and a default that calls a function are SQL of the old DBMS, which the new
// one may not know, as "date_part('hour', starts)" or "gen_random_uuid()".
bool CallsAFunction(const DictColumn& column, const DbmsDef& to) {
  const std::string& value = column.checks.default_value;
  return value.ends_with(')') && value.find('(') != value.npos && value.front() != '\'' &&
         !GenIsReservedDefault(to, value);
}

bool HoldsOwnSql(const DictColumn& column, const DbmsDef& to) {
  return !column.checks.server_rule.empty() || CallsAFunction(column, to);
}

// Gives the columns that hold SQL of the old DBMS, which the Messages window tells of after the
// types, keys and views: they are found in the walk that converts their types.
std::vector<const DictColumn*> ConvertTypes(const ModelRecord& model,
                                            const PtrList<DictColumn>& columns, const DbmsDef& from,
                                            const DbmsDef& to, TypeReport& report) {
  // One that had no type and now has one says so too: it has been given the default.
  const auto fell = [](bool converted, const SharedText& old_type, const DictTypeFields& typed) {
    return old_type.empty() ? !typed.data_type.empty() : !converted;
  };
  TypeConversions conversions(from, to);
  for (DictDomain* domain : DomainsOf(model)) {
    const SharedText old_type = domain->data_type;
    if (!fell(conversions.Convert(*domain), old_type, *domain)) continue;
    TextVarSet("DOMAIN", domain->Code());
    report(old_type.empty() ? str::kDomainWithoutType : str::kDomainTypeWithoutCounterpart, *domain,
           old_type);
  }
  std::vector<const DictColumn*> with_own_sql;
  for (DictColumn* column : columns) {
    if (HoldsOwnSql(*column, to)) with_own_sql.push_back(column);
    const SharedText old_type = column->data_type;
    if (!fell(conversions.Convert(*column), old_type, *column)) continue;
    KeepEnumeration(*column, old_type, to);
    TextVarSet("TABLE", column->Table().Code());
    TextVarSet("COLUMN", column->Code());
    report(old_type.empty() ? str::kColumnWithoutType : str::kColumnTypeWithoutCounterpart, *column,
           old_type);
  }
  return with_own_sql;
}

// The pairs whose child has its parent's type, as a reference gives it: the parent's type without
// its numbering, at any display width ("int(10) unsigned" for "int unsigned auto_increment").
std::vector<DictColumnPair*> PairsOfTheParentsType(ModelRecord& model, const DbmsDef& from) {
  const auto compose = [&](std::string_view type) {
    const DataTypeParts split = DataTypeSplit(type);
    return CdmTypeCompose(CdmTypeFromPhysical(from.types_from_physical,
                                              {std::string(type), split.length, split.precision}));
  };
  ByType conceptual(compose);
  ByType conceptual_key(
      [&](std::string_view type) { return compose(PdmColumnFkType(from, type)); });
  std::vector<DictColumnPair*> pairs;
  for (DictColumnPair* pair : ModelListOfClass<DictColumnPair>(model)) {
    const SharedText& parent = pair->ParentColumn().data_type;
    if (!parent.empty() && conceptual(pair->ChildColumn().data_type) == conceptual_key(parent)) {
      pairs.push_back(pair);
    }
  }
  return pairs;
}

struct KeyType {
  SharedText name;
  int32_t length = 0;
  int precision = 0;
};

// The new DBMS may make other types of the two, as "numeric(10)" of "int(10) unsigned" and
// "bigserial" of "int unsigned auto_increment", which no foreign key joins.
void KeepTheParentsType(const std::vector<DictColumnPair*>& pairs, const DbmsDef& to) {
  ByType key_type([&](std::string_view parent) {
    const std::string type = PdmColumnFkType(to, parent);
    const DataTypeParts split = DataTypeSplit(type);
    return KeyType{type, split.length, split.precision};
  });
  for (DictColumnPair* pair : pairs) {
    DictColumn& child = pair->ChildColumn();
    if (child.domain) continue;
    const KeyType& type = key_type(pair->ParentColumn().data_type);
    child.data_type = type.name;
    child.length = type.length;
    child.precision = type.precision;
  }
}

bool IsInKey(const DictColumn& column) {
  return column.primary || column.foreign || DictColumnInAltKey(column);
}

// A key of the new DBMS may not take a column of some types whole, as MariaDB's take no text in a
// primary or foreign key. Such a column gets a bounded type, so that its table and references are
// made. One that is only indexed keeps its type and its values: the index takes a part of it.
void BoundKeyTypes(const PtrList<DictColumn>& columns, const DbmsDef& to, TypeReport& report) {
  if (DbmsTraitsOf(to).unindexed_types.empty()) return;
  for (DictColumn* column : columns) {
    const DbmsKeyType* unbounded =
        DbmsUnindexedType(to, StrTrim(DataTypeSplit(column->data_type).name));
    if (!unbounded || !IsInKey(*column)) continue;
    const std::string old_type = column->data_type;
    const DataTypeParts bounded = DataTypeSplit(unbounded->bounded);
    column->data_type = unbounded->bounded;
    column->length = bounded.length;
    column->precision = bounded.precision;
    TextVarSet("TABLE", column->Table().Code());
    TextVarSet("COLUMN", column->Code());
    report(str::kKeyColumnTypeBounded, *column, old_type);
  }
}

// The length of a key prefix means nothing to a DBMS whose indexes take a column whole.
void DropKeyPrefixes(ModelRecord& model, const DbmsDef& to, TypeReport& report) {
  if (!DbmsTraitsOf(to).unindexed_types.empty()) return;
  for (DictIndexColumn* member : ModelListOfClass<DictIndexColumn>(model)) {
    if (member->prefix_length == 0) continue;
    TextVarSet("TABLE", member->Index().Table().Code());
    TextVarSet("INDEX", member->Index().Code());
    TextVarSet("COLUMN", member->Column().Code());
    TextVarSet("LENGTH", StrFromLong(member->prefix_length));
    member->prefix_length = 0;
    report(str::kKeyPrefixDropped);
  }
}

// A view may read another of the model, which the generation names as it names tables. The codes
// of all of them are gathered once, in lower case, as StrIEqual compares.
using ViewCodes = std::unordered_set<std::string>;

std::string CodeKey(std::string_view code) {
  std::string key(code);
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

ViewCodes CodesOf(const PtrList<DictView>& views) {
  ViewCodes codes;
  codes.reserve(views.size());
  for (const DictView* view : views) codes.insert(CodeKey(view->Code()));
  return codes;
}

// Only a query that was read as clauses names its tables and columns in a way that the
// generation can write for any DBMS.
bool IsKeptAsText(const DictView& view, const ViewCodes& views) {
  const QryBuf& query = view.query;
  if (!query.compound.empty() || query.select.empty()) return true;
  const PtrList<DictTable> tables = view.objects.Of<DictTable>();
  const auto is_known = [&](const QryJoinedTable& joined) {
    const std::string& name = joined.name.back().text;
    return std::ranges::any_of(
               tables, [&](const DictTable* table) { return StrIEqual(table->Code(), name); }) ||
           views.contains(CodeKey(name));
  };
  return std::ranges::any_of(query.from, [&](const QryFromItem& item) {
    const std::vector<QryJoinedTable> joined = QryTablesOf(item);
    return joined.empty() || !std::ranges::all_of(joined, is_known);
  });
}

// Casts written "a::text" and arrays or subscripts written "ARRAY[1, 2]" or "tags[1]" are of one
// DBMS's own SQL.
bool HoldsOwnSyntax(const DictView& view) {
  const std::string text = QryBuildSql(view.query, QrySqlText::kStatement);
  char quote = 0;
  for (size_t at = 1; at < text.size(); ++at) {
    const char c = text[at];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if ((c == ':' && text[at - 1] == ':') ||
               (c == '[' && (CharIsAsciiLetter(text[at - 1]) || CharIsDigit(text[at - 1]) ||
                             text[at - 1] == '_' || text[at - 1] == ']'))) {
      return true;
    }
  }
  return false;
}

void TellViewsKeptAsText(const ModelRecord& model, const DbmsDef& from, TypeReport& report) {
  const PtrList<DictView> views = ViewsOf(model);
  const ViewCodes codes = CodesOf(views);
  for (const DictView* view : views) {
    if (!IsKeptAsText(*view, codes) && !HoldsOwnSyntax(*view)) continue;
    TextVarSet("VIEW", view->Code());
    TextVarSet("DBMSNAME", from.dbms_name);
    report(str::kViewKeptAsText);
  }
}

void TellColumnSqlKeptAsText(const std::vector<const DictColumn*>& columns, const DbmsDef& from,
                             const DbmsDef& to, TypeReport& report) {
  for (const DictColumn* column : columns) {
    TextVarSet("TABLE", column->Table().Code());
    TextVarSet("COLUMN", column->Code());
    TextVarSet("DBMSNAME", from.dbms_name);
    if (!column->checks.server_rule.empty()) {
      TextVarSet("CHECK", column->checks.server_rule);
      report(str::kCheckKeptAsText);
    }
    if (CallsAFunction(*column, to)) {
      TextVarSet("DEFAULT", column->checks.default_value);
      report(str::kDefaultKeptAsText);
    }
  }
}

template <typename T>
void SetOptions(ModelRecord& model, const DbmsOptionTexts& texts) {
  for (T* object : ModelListOfClass<T>(model)) object->options = texts.defaults;
}

void ResetOptions(ModelRecord& model, const DbmsDef& def) {
  model.options.clear();
  SetOptions<DictTablespace>(model, def.tablespace_options);
  SetOptions<DictStorage>(model, def.storage_options);
  SetOptions<DictTable>(model, def.table_options);
  SetOptions<DictIndex>(model, def.index_options);
  SetOptions<DictAltKey>(model, def.alt_key_options);
  for (DictTable* table : TablesOf(model)) {
    table->primary_key_options = def.primary_key_options.defaults;
  }
}

}  // namespace

bool PdmConvertToDbms(ModelRecord& model, DbmsDef target) {
  ModelRecord& root = ModelGetRoot(model);
  if (DbmsDefIsSameDbms(ModelDbmsDef(root), target)) {
    const std::string def_file = root.def_file;
    ModelSetDbmsDef(root, std::move(target));
    root.def_file = def_file;
    return false;
  }
  TypeReport report;
  const DbmsDef& from = ModelDbmsDef(root);
  const PtrList<DictColumn> columns = ModelListOfClass<DictColumn>(root);
  const std::vector<DictColumnPair*> pairs = PairsOfTheParentsType(root, from);
  const std::vector<const DictColumn*> with_own_sql =
      ConvertTypes(root, columns, from, target, report);
  KeepTheParentsType(pairs, target);
  BoundKeyTypes(columns, target, report);
  DropKeyPrefixes(root, target, report);
  TellViewsKeptAsText(root, from, report);
  TellColumnSqlKeptAsText(with_own_sql, from, target, report);
  ResetOptions(root, target);
  ModelSetDbmsDef(root, std::move(target));
  return true;
}
