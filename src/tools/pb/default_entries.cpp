/*
 * Makes, finds and updates the format and validation entries that columns and domains derive from
 * their own definitions. One set of templates serves both kinds, with FormatFamily and
 * ValidationFamily supplying the attribute, the list and the source text. MakeDefault replaces the
 * default marker in the object's attribute with the entry's name and stores the object's
 * persistent id as the owner. RefreshDefault later uses that id to tell whether it may rewrite the
 * entry, and puts the marker back when the source text is gone.
 */
#include "tools/pb/default_entries.h"

#include "dbms/sql/check_expr.h"
#include "foundation/text.h"
#include "model/exa_store.h"
#include "model/physical.h"
#include "tools/exa_ensure.h"
#include "tools/pb/attr_values.h"
#include "tools/type_class.h"

namespace {

constexpr int kMaxOwnerCodeInName = 27;

// Null for a class other than column or domain, which the callers use as their test for objects
// that can have no entry.
const DictTypeFields* TypeFieldsOf(const DictObject& object) {
  if (const auto* column = ObjCast<DictColumn>(&object)) return column;
  if (const auto* domain = ObjCast<DictDomain>(&object)) return domain;
  return nullptr;
}

std::string DefaultName(const DictObject& object, std::string_view column_prefix,
                        std::string_view domain_prefix) {
  if (const auto* column = ObjCast<DictColumn>(&object)) {
    // The three-character prefix and up to 27 characters of the table code make at most 30, and
    // the separator is added only while the name is below the limit. The column code takes the
    // room that is left: ORDERS and PRICE give cf_ORDERS_PRICE.
    std::string name =
        std::string(column_prefix) + StrTruncate(column->Table().Code(), kMaxOwnerCodeInName);
    if (name.size() < kMaxNameLength) name += '_';
    return StrTruncate(name + column->Code(), kMaxNameLength);
  }
  if (ObjCast<DictDomain>(&object)) {
    return std::string(domain_prefix) + StrTruncate(object.Code(), kMaxOwnerCodeInName);
  }
  return "";
}

int TypeCodeOf(const DictObject& object) {
  const DictTypeFields* fields = TypeFieldsOf(object);
  return fields ? ToolGenTypeClassCode(object.Model(), fields->data_type) : kToolTypeCharacter;
}

std::string FormatSource(const DictObject& object) {
  const DictTypeFields* fields = TypeFieldsOf(object);
  return fields ? fields->checks.format : "";
}

std::string ValidationSource(const DictObject& object) {
  if (!TypeFieldsOf(object)) return "";
  // Blanks are normalized here and in the rule that PbValidationCheckOwner compares with this
  // text, so a difference in spacing alone does not cost an entry its owner.
  return StrNormalizeBlanks(GenCheckExpr(object, CheckForm::kClient, OwnExpression::kWith));
}

std::string AttributeOf(const DictObject& object, std::string_view attribute) {
  return ExaGetValue(object, attribute, ExaConstantNames::kTranslate).value_or("");
}

// What tells the two lists apart.
struct FormatFamily {
  using Entry = PbFormat;
  static constexpr const char* kAttribute = kPbFormatAttribute;
  static constexpr const char* kList = kPbFormatList;
  static std::string Name(const DictObject& object) { return PbDefaultFormatName(object); }
  static std::string Source(const DictObject& object) { return FormatSource(object); }
  static Entry* Find(const PbLists& lists, std::string_view name) {
    return PbFormatFind(lists, name);
  }
  static Entry& New(PbLists& lists) { return PbFormatNew(lists); }
  static void Delete(PbLists& lists, const Entry& entry) { PbFormatDelete(lists, entry); }
  static bool IsUsed(const ModelRecord& model, std::string_view name) {
    return PbFormatIsUsed(model, name);
  }
  static std::string& Text(Entry& entry) { return entry.text; }
};

struct ValidationFamily {
  using Entry = PbValidation;
  static constexpr const char* kAttribute = kPbValidAttribute;
  static constexpr const char* kList = kPbValidList;
  static std::string Name(const DictObject& object) { return PbDefaultValidationName(object); }
  static std::string Source(const DictObject& object) { return ValidationSource(object); }
  static Entry* Find(const PbLists& lists, std::string_view name) {
    return PbValidationFind(lists, name);
  }
  static Entry& New(PbLists& lists) { return PbValidationNew(lists); }
  static void Delete(PbLists& lists, const Entry& entry) { PbValidationDelete(lists, entry); }
  static bool IsUsed(const ModelRecord& model, std::string_view name) {
    return PbValidationIsUsed(model, name);
  }
  static std::string& Text(Entry& entry) { return entry.rule; }
};

template <typename Family>
std::string NameOf(const DictObject& object) {
  const std::string value = AttributeOf(object, Family::kAttribute);
  // Only the name is worked out: no entry is made or looked up, so the result may name one that
  // does not exist yet.
  if (value != kPbDefaultValue) return value;
  return Family::Source(object).empty() ? "" : Family::Name(object);
}

template <typename Family>
typename Family::Entry* MakeDefault(DictObject& object) {
  using Entry = typename Family::Entry;
  if (AttributeOf(object, Family::kAttribute) != kPbDefaultValue) return nullptr;
  ModelRecord& model = object.Model();
  PbLists* lists = PbListsOf(model);
  ExaStore* store = ExaStoreOf(model);
  const std::string name = Family::Name(object);
  const std::string source = Family::Source(object);
  // These conditions are tested before New, so a refusal leaves no blank entry in the list and the
  // attribute untouched.
  if (!lists || !store || name.empty() || source.empty()) return nullptr;

  Entry* entry = Family::Find(*lists, name);
  // This must run before the attribute is set below, since from then on the object itself uses the
  // name. An entry that exists but is unused is taken over, with its text, type and owner
  // overwritten.
  if (entry && Family::IsUsed(model, name)) return nullptr;
  if (!entry) entry = &Family::New(*lists);
  entry->name = name;
  Family::Text(*entry) = StrTruncate(source, kMaxPbText);
  entry->type = TypeCodeOf(object);
  entry->owner = object.persistent_id;
  ExaSetValue(object, Family::kAttribute, name, ExaConstantNames::kTranslate);
  ToolGenConstEnsure(*store, name, name, Family::kList);
  return entry;
}

template <typename Family>
typename Family::Entry* RefreshDefault(DictObject& object) {
  using Entry = typename Family::Entry;
  const std::string value = AttributeOf(object, Family::kAttribute);
  PbLists* lists = PbListsOf(object.Model());
  if (value.empty() || !lists) return nullptr;
  Entry* entry =
      value == kPbDefaultValue ? MakeDefault<Family>(object) : Family::Find(*lists, value);
  // An entry with another owner, or with none, is returned as it is; only a refresh of its owner
  // may rewrite or delete it.
  if (!entry || entry->owner != object.persistent_id) return entry;

  const std::string source = Family::Source(object);
  if (!source.empty()) {
    Family::Text(*entry) = StrTruncate(source, kMaxPbText);
    entry->type = TypeCodeOf(object);
    return entry;
  }
  // The name is copied while the entry still exists. The attribute goes back to the marker last,
  // after the clearing, so that a later refresh makes a new entry once there is a source again.
  const std::string name = entry->name;
  PbAttrClearValue(object.Model(), Family::kAttribute, name);
  Family::Delete(*lists, *entry);
  ExaSetValue(object, Family::kAttribute, kPbDefaultValue, ExaConstantNames::kTranslate);
  return nullptr;
}

}  // namespace

std::string PbDefaultFormatName(const DictObject& column_or_domain) {
  return DefaultName(column_or_domain, "cf_", "df_");
}

std::string PbDefaultValidationName(const DictObject& column_or_domain) {
  return DefaultName(column_or_domain, "cr_", "dr_");
}

std::string PbFormatNameOf(const DictObject& column_or_domain) {
  return NameOf<FormatFamily>(column_or_domain);
}

std::string PbValidationNameOf(const DictObject& column_or_domain) {
  return NameOf<ValidationFamily>(column_or_domain);
}

PbFormat* PbFormatMakeDefault(DictObject& column_or_domain) {
  return MakeDefault<FormatFamily>(column_or_domain);
}

PbValidation* PbValidationMakeDefault(DictObject& column_or_domain) {
  return MakeDefault<ValidationFamily>(column_or_domain);
}

PbFormat* PbFormatRefreshDefault(DictObject& column_or_domain) {
  return RefreshDefault<FormatFamily>(column_or_domain);
}

PbValidation* PbValidationRefreshDefault(DictObject& column_or_domain) {
  return RefreshDefault<ValidationFamily>(column_or_domain);
}

PbValidation* PbRefreshDefaults(DictObject& column_or_domain) {
  PbFormatRefreshDefault(column_or_domain);
  return PbValidationRefreshDefault(column_or_domain);
}

void PbRefreshRuleDefaultsOfList(const PtrList<DictObject>& objects) {
  for (DictObject* object : objects) {
    // Deleted objects and other classes are passed over, so a mixed list may be given.
    if (!object->IsDeleted() && TypeFieldsOf(*object)) PbValidationRefreshDefault(*object);
  }
}

void PbFormatCheckOwner(const ModelRecord& model, PbFormat& format) {
  if (format.owner == 0) return;
  const DictObject* owner = PbFindColumnOrDomain(model, format.owner);
  // An owner id that finds no object is left in place; the entry is released only when the owner
  // is found and its format differs from the text.
  if (owner && FormatSource(*owner) != format.text) format.owner = 0;
}

void PbValidationCheckOwner(const ModelRecord& model, PbValidation& validation) {
  if (validation.owner == 0) return;
  const DictObject* owner = PbFindColumnOrDomain(model, validation.owner);
  if (!owner) return;
  const std::string source = ValidationSource(*owner);
  // The empty source is tested apart, so that an empty rule does not count as a match.
  if (source.empty() || source != StrNormalizeBlanks(validation.rule)) validation.owner = 0;
}

DictObject* PbFindColumnOrDomain(const ModelRecord& model, int32_t persistent_id) {
  for (ObjClass kind : {ObjClass::kDomain, ObjClass::kColumn}) {
    for (DictObject* object : ModelListOfClass(model, kind)) {
      if (object->persistent_id == persistent_id) return object;
    }
  }
  return nullptr;
}

std::string PbBuildMinMaxRule(const DictObject& column_or_domain) {
  const DictTypeFields* fields = TypeFieldsOf(column_or_domain);
  if (!fields) return "";
  // Bounds of 1 and 5 on a character type give @column >= '1' and @column <= '5'. With only a
  // maximum of 5 on a number, the rule is @column <= 5, without the joining word.
  const bool quoted = TypeCodeOf(column_or_domain) == kToolTypeCharacter;
  const auto bound = [quoted](std::string_view test, const std::string& value) {
    return "@column " + std::string(test) + (quoted ? " '" + value + "'" : " " + value);
  };
  std::string rule;
  if (!fields->checks.minimum.empty()) rule = bound(">=", fields->checks.minimum);
  if (!fields->checks.maximum.empty()) {
    if (!rule.empty()) rule += " and ";
    rule += bound("<=", fields->checks.maximum);
  }
  return rule;
}
