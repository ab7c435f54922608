/*
 * Answers whether a value is in use among the columns and domains of a model, and empties it out
 * of them. Both ways walk from the model's store to the definition of the attribute for each
 * class, then to its default and the records of single objects. A model without a store, or an
 * empty value, ends either one at once.
 */
#include "tools/pb/attr_values.h"

#include "model/exa_store.h"
#include "tools/pb/pb_lists.h"

namespace {

constexpr ObjClass kOwnerKinds[] = {ObjClass::kDomain, ObjClass::kColumn};

}  // namespace

bool PbAttrValueUsed(const ModelRecord& model, std::string_view attribute, std::string_view value) {
  const ExaStore* store = ExaStoreOf(model);
  if (!store || value.empty()) return false;
  for (ObjClass kind : {ObjClass::kColumn, ObjClass::kDomain}) {
    ExaDef* def = ExaDefFind(*store, kind, attribute);
    if (!def) continue;
    // The default counts once the class has an object in the model, since an object without a
    // record takes it.
    if (def->default_value == value && !ModelListOfClass(model, kind).empty()) return true;
    for (const ExaValue* record : ExaValuesOf(*def)) {
      if (!record->object->IsDeleted() && record->text == value) return true;
    }
  }
  return false;
}

bool PbFormatIsUsed(const ModelRecord& model, std::string_view name) {
  return PbAttrValueUsed(model, kPbFormatAttribute, name);
}

bool PbValidationIsUsed(const ModelRecord& model, std::string_view name) {
  return PbAttrValueUsed(model, kPbValidAttribute, name);
}

void PbAttrClearValue(const ModelRecord& model, std::string_view attribute,
                      std::string_view value) {
  ExaStore* store = ExaStoreOf(model);
  if (!store || value.empty()) return;
  for (ObjClass kind : kOwnerKinds) {
    ExaDef* def = ExaDefFind(*store, kind, attribute);
    if (!def) continue;
    if (def->default_value == value) {
      def->default_value.clear();
      def->flags.Set(ObjFlag::kModified);
      ExaStoreSetModified(*store);
    }
    // The record stays, so that the object does not fall back to the default.
    for (ExaValue* record : ExaValuesOf(*def)) {
      // Records of deleted objects are emptied too, though PbAttrValueUsed skips them.
      if (record->text != value) continue;
      record->text.clear();
      record->flags.Set(ObjFlag::kModified);
      ExaStoreSetModified(*store);
    }
  }
}
