/*
 * Keeps one table of class descriptions for the whole program, filled by registration and read by
 * everything else here. Lookups by id feed the names and code prefixes, which are loaded from
 * string resources at each call, while the two list functions filter the whole table by kind of
 * model.
 */
#include "model/classes.h"

#include <map>

#include "foundation/text_vars.h"

namespace {

// Ordered by class id, which gives the lists below their order. Entries are not erased or moved,
// so pointers handed out stay valid.
std::map<ObjClass, DictClassDesc> g_classes;

}  // namespace

void DictRegisterClass(const DictClassDesc& desc) { g_classes.try_emplace(desc.class_id, desc); }

const DictClassDesc* DictFindClass(ObjClass class_id) {
  const auto found = g_classes.find(class_id);
  return found == g_classes.end() ? nullptr : &found->second;
}

std::vector<ObjClass> DictClassesWithSymbols(std::string_view module) {
  std::vector<ObjClass> classes;
  for (const auto& [class_id, desc] : g_classes) {
    if (desc.has_symbol && desc.module == module) classes.push_back(class_id);
  }
  return classes;
}

std::vector<ObjClass> DictClassesOfGroup(std::string_view module, int group) {
  std::vector<ObjClass> classes;
  for (const auto& [class_id, desc] : g_classes) {
    if (desc.module != module) continue;
    if (desc.selection_group == 0 || desc.selection_group == group) classes.push_back(class_id);
  }
  return classes;
}

// The object's class must have been registered, as there is no answer for an unknown one.
const DictClassDesc& ObjGetClassDesc(const DictObject& object) {
  return *DictFindClass(object.Class());
}

std::string DictGetClassName(ObjClass class_id) {
  const DictClassDesc* desc = DictFindClass(class_id);
  return desc ? StrLoadRes(desc->name) : std::string();
}

std::string DictGetClassPlural(ObjClass class_id) {
  const DictClassDesc* desc = DictFindClass(class_id);
  if (!desc) return {};
  if (desc->plural != StringId{}) return StrLoadRes(desc->plural);
  const std::string name = StrLoadRes(desc->name);
  if (name.empty()) return name;
  // Without a plural of its own, "Entity" gives "Entities" and "Table" gives "Tables".
  return name.ends_with('y') ? name.substr(0, name.size() - 1) + "ies" : name + "s";
}

std::string ObjGetClassName(const DictObject& object) { return DictGetClassName(object.Class()); }

std::string ObjGetCodePrefix(const DictObject& object) {
  return StrLoadRes(ObjGetClassDesc(object).code_prefix);
}
