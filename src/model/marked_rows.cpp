/*
 * Tells from an object's flags whether it is written, and lists a class's written objects from the
 * root's store.
 */
#include "model/marked_rows.h"

#include "foundation/switches.h"
#include "model/object_store.h"

bool ObjIsWritten(Flags<ObjFlag> flags) {
  return !flags.Has(ObjFlag::kDeleted) || (CfgKeepMarkedRows() && !flags.Has(ObjFlag::kNew));
}

PtrList<DictObject> ModelListWritten(const ModelRecord& model, ObjClass class_id) {
  // Deleted ones are fetched too, because ObjIsWritten may keep them.
  PtrList<DictObject> objects = ModelGetRoot(model).store->OfClass(class_id, Deleted::kInclude);
  std::erase_if(objects, [](const DictObject* object) { return !ObjIsWritten(object->flags); });
  return objects;
}
