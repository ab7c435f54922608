#include "pdm/dbms/change_dbms.h"

#include <algorithm>
#include <map>
#include <tuple>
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

struct ConvertedType {
  DataTypeParts type;
  bool found = false;  // else it has fallen back on a default
};

// Many columns share a type, which is converted once.
using ConvertedTypes = std::map<std::tuple<std::string, int32_t, int>, ConvertedType>;

// It falls back on a default when the old DBMS does not know it, or the new one has nothing for
// the program's own type that it stands for.
ConvertedType Converted(const DataTypeParts& old_type, const DbmsDef& from, const DbmsDef& to) {
  const bool known =
      DbmsTypeMapFindPattern(from.types_from_physical, StrUpper(old_type.name)).has_value();
  const DataTypeParts conceptual = CdmTypeFromPhysical(from.types_from_physical, old_type);
  const bool has_counterpart =
      DbmsTypeMapFindPattern(to.types_to_physical, CdmTypeCompose(conceptual)).has_value();
  return {CdmTypeToPhysical(to.types_to_physical, conceptual), known && has_counterpart};
}

// False when the type falls back on a default.
bool ConvertType(DictTypeFields& typed, const DbmsDef& from, const DbmsDef& to,
                 ConvertedTypes& converted) {
  const auto key = std::tuple(typed.data_type, typed.length, typed.precision);
  auto found = converted.find(key);
  if (found == converted.end()) {
    const DataTypeParts old_type{typed.data_type, typed.length, typed.precision};
    found = converted.emplace(key, Converted(old_type, from, to)).first;
  }
  const DataTypeParts& type = found->second.type;
  typed.data_type = type.name;
  typed.length = type.length;
  typed.precision = type.precision;
  return found->second.found;
}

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

void ConvertTypes(ModelRecord& model, const DbmsDef& from, const DbmsDef& to, TypeReport& report) {
  // One that had no type and now has one says so too: it has been given the default.
  const auto fell = [](bool converted, const std::string& old_type, const DictTypeFields& typed) {
    return old_type.empty() ? !typed.data_type.empty() : !converted;
  };
  ConvertedTypes converted;
  for (DictDomain* domain : DomainsOf(model)) {
    const std::string old_type = domain->data_type;
    if (!fell(ConvertType(*domain, from, to, converted), old_type, *domain)) continue;
    TextVarSet("DOMAIN", domain->Code());
    report(old_type.empty() ? str::kDomainWithoutType : str::kDomainTypeWithoutCounterpart, *domain,
           old_type);
  }
  for (DictColumn* column : ModelListOfClass<DictColumn>(model)) {
    const std::string old_type = column->data_type;
    if (!fell(ConvertType(*column, from, to, converted), old_type, *column)) continue;
    KeepEnumeration(*column, old_type, to);
    TextVarSet("TABLE", column->Table().Code());
    TextVarSet("COLUMN", column->Code());
    report(old_type.empty() ? str::kColumnWithoutType : str::kColumnTypeWithoutCounterpart, *column,
           old_type);
  }
}

// The pairs whose child has its parent's type, as a reference gives it: the parent's type without
// its numbering, at any display width ("int(10) unsigned" for "int unsigned auto_increment").
std::vector<DictColumnPair*> PairsOfTheParentsType(ModelRecord& model, const DbmsDef& from) {
  const auto conceptual = [&](std::string_view type) {
    const DataTypeParts split = DataTypeSplit(type);
    return CdmTypeCompose(CdmTypeFromPhysical(from.types_from_physical,
                                              {std::string(type), split.length, split.precision}));
  };
  std::vector<DictColumnPair*> pairs;
  for (DictColumnPair* pair : ModelListOfClass<DictColumnPair>(model)) {
    const std::string& parent = pair->ParentColumn().data_type;
    if (!parent.empty() &&
        conceptual(pair->ChildColumn().data_type) == conceptual(PdmColumnFkType(from, parent))) {
      pairs.push_back(pair);
    }
  }
  return pairs;
}

// The new DBMS may make other types of the two, as "numeric(10)" of "int(10) unsigned" and
// "bigserial" of "int unsigned auto_increment", which no foreign key joins.
void KeepTheParentsType(const std::vector<DictColumnPair*>& pairs, const DbmsDef& to) {
  for (DictColumnPair* pair : pairs) {
    DictColumn& child = pair->ChildColumn();
    if (child.domain) continue;
    const std::string type = PdmColumnFkType(to, pair->ParentColumn().data_type);
    const DataTypeParts split = DataTypeSplit(type);
    child.data_type = type;
    child.length = split.length;
    child.precision = split.precision;
  }
}

bool IsInKey(const DictColumn& column) {
  return column.primary || column.foreign || DictColumnInAltKey(column);
}

// A key of the new DBMS may not take a column of some types whole, as MariaDB's take no text in a
// primary or foreign key. Such a column gets a bounded type, so that its table and references are
// made. One that is only indexed keeps its type and its values: the index takes a part of it.
void BoundKeyTypes(ModelRecord& model, const DbmsDef& to, TypeReport& report) {
  if (DbmsTraitsOf(to).unindexed_types.empty()) return;
  for (DictColumn* column : ModelListOfClass<DictColumn>(model)) {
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

// A column's own check and a default that calls a function are SQL of the old DBMS, which the new
// one may not know, as "date_part('hour', starts)" or "gen_random_uuid()".
void TellColumnSqlKeptAsText(const ModelRecord& model, const DbmsDef& from, const DbmsDef& to,
                             TypeReport& report) {
  for (const DictColumn* column : ModelListOfClass<DictColumn>(model)) {
    const std::string check(column->checks.server_rule);
    const std::string value(column->checks.default_value);
    const bool calls = value.ends_with(')') && value.find('(') != value.npos &&
                       value.front() != '\'' && !GenIsReservedDefault(to, value);
    if (check.empty() && !calls) continue;
    TextVarSet("TABLE", column->Table().Code());
    TextVarSet("COLUMN", column->Code());
    TextVarSet("DBMSNAME", from.dbms_name);
    if (!check.empty()) {
      TextVarSet("CHECK", check);
      report(str::kCheckKeptAsText);
    }
    if (calls) {
      TextVarSet("DEFAULT", value);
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
  const std::vector<DictColumnPair*> pairs = PairsOfTheParentsType(root, ModelDbmsDef(root));
  ConvertTypes(root, ModelDbmsDef(root), target, report);
  KeepTheParentsType(pairs, target);
  BoundKeyTypes(root, target, report);
  DropKeyPrefixes(root, target, report);
  TellViewsKeptAsText(root, ModelDbmsDef(root), report);
  TellColumnSqlKeptAsText(root, ModelDbmsDef(root), target, report);
  ResetOptions(root, target);
  ModelSetDbmsDef(root, std::move(target));
  return true;
}
