// The items about extended attributes: their constants, their definitions and their values.
#include <algorithm>
#include <utility>

#include "foundation/switches.h"
#include "foundation/text.h"
#include "model/exa_store.h"
#include "report/items.h"
#include "report/pdm/items.h"
#include "report/pdm/parts.h"

namespace {

using enum RptText;

ExaStore* StoreOf(const ModelRecord& model) {
  // Null sends the items below back before they write anything.
  return CfgExtAttributes() ? ExaStoreOf(model) : nullptr;
}

std::string RptExaObjectLabel(const ExaKind& kind, const DictObject& object) {
  const DictLink* link = kind.qualified ? object.AsLink() : nullptr;
  // A qualified link's code follows that of its first object, as in T1.R1. Without a first object,
  // or for another kind, the code stands alone.
  return (link && link->First() ? link->First()->Code() + "." : "") + object.Code();
}

void BeginCard(StringId title, const std::string& subject) {
  RptFieldsBegin({4, 20, 22, 50});
  RptAddLabel(title);
  RptAddValue(" : " + subject, kBreak);
}

void EndCard() {
  // Ends the box of fields that BeginCard began.
  RptBlockEnd();
  RptBlankLines(1);
}

void AddDefinition(const ExaDef& def) {
  RptLineBreak();
  RptFieldStart(str::kRptAttributeName, def.name);
  RptAddLabel(str::kRptType, kTab);
  RptAddValue(" : " + def.type, kBreak);
  RptFieldLine(str::kRptLabel, def.label);
  RptFieldLine(str::kRptDefaultValue, StrTruncate(def.default_value, kMaxExaValueLength));
}

void AddObjectsWithValues(const ExaKind& kind, ExaDef& def) {
  bool first = true;
  for (const ExaValue* value : ExaValuesOf(def)) {
    if (value->object->IsDeleted()) continue;
    // The heading waits for the first object that is not deleted, so a definition without one gets
    // no empty list.
    if (std::exchange(first, false)) RptFieldLine(str::kRptObjectsList, "");
    RptAddValue("        " + RptExaObjectLabel(kind, *value->object), {kTab, kBreak});
  }
}

// The definitions for which the object has a value of its own.
PtrList<ExaDef> ValuedDefs(const ExaStore& store, const DictObject& object) {
  PtrList<ExaDef> defs = ExaDefsOfKind(store, object.Class());
  // Removing the definitions without a value lets RptExaValueCard use the result of ExaValueFind
  // without a check.
  std::erase_if(defs, [&](ExaDef* def) { return !ExaValueFind(*def, object); });
  return defs;
}

}  // namespace

void RptExaConstantList(ModelRecord& model) {
  const ExaStore* store = StoreOf(model);
  if (!store) return;
  // The item is opened as soon as there is a store, so a model without constants still gets a
  // table with no rows.
  RptItemOpen(str::kRptConstantList);
  RptBlankLines(1);
  RptTableBegin({RptColumnOf(str::kRptConstantName, kMaxNameLength, 30),
                 RptColumnOf(str::kRptType, kMaxExaTypeLength, 20),
                 RptColumnOf(str::kRptValue, kMaxExaValueLength, 40)},
                {.count = 3});
  for (const ExaConst* constant : ExaConstants(*store)) {
    RptTableAddRow({constant->name, constant->list, constant->value});
  }
  RptTableEnd();
  RptItemClose();
}

void RptExaAttributeCards(ModelRecord& model) {
  const ExaStore* store = StoreOf(model);
  if (!store) return;
  bool first = true;
  for (const ExaKind& kind : store->kinds) {
    const PtrList<ExaDef> defs = ExaDefsOfKind(*store, kind.kind);
    if (defs.empty()) continue;
    // Opened by the first kind that has definitions; when none has, there is no heading either.
    // Later kinds add their cards to the same item.
    if (std::exchange(first, false)) RptItemOpen(str::kRptAttributeCard);
    BeginCard(str::kRptAttributesOfType, kind.name);
    for (ExaDef* def : defs) {
      AddDefinition(*def);
      AddObjectsWithValues(kind, *def);
    }
    EndCard();
  }
}

void RptExaValueCards(ModelRecord& model) {
  const ExaStore* store = StoreOf(model);
  if (!store) return;
  bool first = true;
  for (const ExaKind& kind : store->kinds) {
    // The model is taken as the single object of its own class; objects of other kinds are looked
    // up in it.
    const PtrList<DictObject> objects = kind.kind == model.Class()
                                            ? PtrList<DictObject>{&model}
                                            : ModelListOfClass(model, kind.kind);
    for (const DictObject* object : objects) {
      // Tested here as well as in RptExaValueCard, since the item must not be opened when no
      // object has values.
      if (ValuedDefs(*store, *object).empty()) continue;
      if (std::exchange(first, false)) RptItemOpen(str::kRptValueCard);
      RptExaValueCard(*object);
    }
  }
}

void RptExaValueCard(const DictObject& object) {
  const ExaStore* store = StoreOf(object.Model());
  const ExaKind* kind = store ? ExaKindFind(*store, object.Class()) : nullptr;
  // Callers need not test first: with no store, a class without a kind or no values, not even the
  // blank line is written.
  if (!kind) return;
  const PtrList<ExaDef> defs = ValuedDefs(*store, object);
  if (defs.empty()) return;
  RptBlankLines(1);
  BeginCard(str::kRptValuesOfObject, kind->name + "  " + RptExaObjectLabel(*kind, object));
  for (ExaDef* def : defs) {
    AddDefinition(*def);
    RptFieldLine(str::kRptValue, StrTruncate(ExaValueFind(*def, object)->text, kMaxExaValueLength));
  }
  EndCard();
}
