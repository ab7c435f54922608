// Reading, setting and copying the attribute values of objects.
#include <map>

#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "model/exa_store.h"
#include "model/message_vars.h"
#include "model/physical.h"
#include "res/model/exa_store.h"
#include "ui/message_box.h"

namespace {

// Null when the model has no store or the class lacks the attribute. A result that is not null
// proves that the store exists, which is why callers dereference ExaStoreOf without a check.
ExaDef* FindDef(const DictObject& object, std::string_view attribute) {
  const ExaStore* store = ExaStoreOf(object.Model());
  return store ? ExaDefFind(*store, object.Class(), attribute) : nullptr;
}

PtrList<ExaDef> DefsOf(const DictObject& object) {
  const ExaStore* store = ExaStoreOf(object.Model());
  return store ? ExaDefsOfKind(*store, object.Class()) : PtrList<ExaDef>();
}

// The value of each domain's columns; nothing for a domain whose columns disagree.
std::map<const DictDomain*, std::optional<std::string>> ValuesByDomain(ExaDef& column_def) {
  std::map<const DictDomain*, std::optional<std::string>> agreed;
  for (const ExaValue* value : ExaValuesOf(column_def)) {
    const DictColumn* column = ObjCast<DictColumn>(value->object);
    if (!column || !column->domain) continue;
    // The first value of a domain is kept and later ones are compared with it. For x, y, x the
    // second empties the entry, and the third differs from an empty entry too, so it stays empty.
    // Columns without a value of their own have no say.
    auto& text = agreed.try_emplace(column->domain.Get(), value->text).first->second;
    if (text != value->text) text.reset();
  }
  return agreed;
}

}  // namespace

std::optional<std::string> ExaGetValue(const DictObject& object, std::string_view attribute,
                                       ExaConstantNames names) {
  ExaDef* def = FindDef(object, attribute);
  if (!def) return std::nullopt;
  const ExaValue* value = ExaValueFind(*def, object);
  // The default is returned as it is stored, with its text variables not expanded.
  const std::string& text = value ? value->text : def->default_value;
  if (names == ExaConstantNames::kLeave) return text;
  const ExaConst* constant = ExaConstFind(*ExaStoreOf(object.Model()), text, def->type);
  return constant ? constant->value : text;
}

bool ExaSetValue(DictObject& object, std::string_view attribute, std::string_view text,
                 ExaConstantNames names) {
  ExaDef* def = FindDef(object, attribute);
  if (!def) return false;
  // A text equal to the expanded default is not stored, so the object goes on following the
  // default when that changes.
  if (text == StrExpandVars(def->default_value)) {
    ExaValueDelete(*def, object);
    return true;
  }

  const ExaConst* constant = names == ExaConstantNames::kTranslate
                                 ? ExaConstFindByValue(*ExaStoreOf(object.Model()), text, def->type)
                                 : nullptr;
  // The length limit applies to free text; a constant's name is stored whole.
  std::string stored = constant ? constant->name : StrTruncate(text, kMaxExaValueLength);
  ExaValue* value = ExaValueFind(*def, object);
  // An unchanged text leaves the record's flags as they are.
  if (value && value->text == stored) return true;
  if (!value) value = &ExaValueNew(*def, object);
  value->text = std::move(stored);
  value->flags.Set(ObjFlag::kModified);
  return true;
}

void ExaCopyObjectValues(DictObject& target, const DictObject& source) {
  if (&target == &source) return;
  for (ExaDef* def : DefsOf(source)) {
    if (const ExaValue* value = ExaValueFind(*def, source)) {
      // Attributes are matched by name. Where the target's class lacks one, ExaSetValue returns
      // false and the attribute is passed over.
      ExaSetValue(target, def->name, value->text, ExaConstantNames::kTranslate);
    }
  }
}

void ExaCopyMissingValues(DictObject& target, const DictObject& source) {
  // With the same class and model both objects share their definitions, so the stored text can be
  // copied below without translating constants.
  if (target.Class() != source.Class() || &target.Model() != &source.Model()) return;
  for (ExaDef* def : DefsOf(source)) {
    const ExaValue* value = ExaValueFind(*def, source);
    // The insertion may rehash the map, but the pointer to the source's value stays valid, since
    // unordered_map does not move its elements.
    if (value && !ExaValueFind(*def, target)) ExaValueNew(*def, target).text = value->text;
  }
}

// Values are keyed by the object's address, so one left behind could be taken for that of a later
// object at the same address.
void ObjDeleteExaValues(const DictObject& object) {
  const ExaStore* store = ExaStoreOf(object.Model());
  if (!store) return;
  // Whatever their kind or state: no value may be left pointing at the object.
  for (const auto& def : store->definitions) ExaValueDelete(*def, object);
}

void ExaCopyKindDefs(ExaStore& store, ObjClass target_kind, ObjClass source_kind) {
  for (const ExaDef* source : ExaDefsOfKind(store, source_kind)) {
    // An attribute of the same name stays as it is, even when its type or default differs.
    if (ExaDefFind(store, target_kind, source->name)) continue;
    ExaDef& def = ExaDefNew(store);
    def.kind = target_kind;
    def.name = source->name;
    def.type = source->type;
    def.label = source->label;
    def.default_value = source->default_value;
    def.reserved = source->reserved;
    ExaStoreSetModified(store);
  }
}

void ExaSyncColumnDomainDefs(ModelRecord& model) {
  ExaStore* store = ExaStoreOf(model);
  if (!store) return;
  ExaCopyKindDefs(*store, ObjClass::kColumn, ObjClass::kDomain);
  // With A defined for domains and B for columns, the first call gives columns A and this one
  // gives domains B. The A just made for columns is not copied back, as domains have it.
  ExaCopyKindDefs(*store, ObjClass::kDomain, ObjClass::kColumn);
}

void ExaPropagateDomainValues(const DictDomain& domain) {
  if (DefsOf(domain).empty()) return;
  // Only values that the domain has itself overwrite those of the columns; an attribute on which
  // it uses the default is left alone.
  for (DictColumn* column : ColumnsOf(domain)) ExaCopyObjectValues(*column, domain);
}

bool ExaAskPropagateDomainValues(Window owner, const DictDomain& domain) {
  ObjSetVarName(domain);
  if (!MsgAskYes(owner, str::kAskModifyDomainColumns)) return false;
  ExaPropagateDomainValues(domain);
  return true;
}

void ExaDeriveDomainValues(ModelRecord& model) {
  const ExaStore* store = ExaStoreOf(model);
  if (!store) return;
  for (ExaDef* def : ExaDefsOfKind(*store, ObjClass::kColumn)) {
    auto agreed = ValuesByDomain(*def);
    for (DictDomain* domain : DomainsOf(model)) {
      // The lookup adds an empty entry for a domain that has none. Such a domain keeps the value
      // it has, as does one whose columns disagree.
      const std::optional<std::string>& text = agreed[domain];
      // Has no effect when domains lack the attribute, so ExaSyncColumnDomainDefs must have run
      // before if they are to receive it.
      if (text) ExaSetValue(*domain, def->name, *text, ExaConstantNames::kTranslate);
    }
  }
}
