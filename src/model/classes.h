// The table of object classes. Each kind of model registers its own.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/object.h"
#include "platform/ids.h"

struct DictClassDesc {
  ObjClass class_id = ObjClass::kNone;
  std::string_view module;
  StringId name{};
  StringId code_prefix{};
  StringId plural{};        // derived from the name when there is none
  bool vowel = false;       // the name takes "an"
  bool has_symbol = false;  // its objects are drawn as symbols of their own
  // A selection by group takes the classes of group 0 and those of the group asked for.
  int selection_group = 0;
  bool sub_model_member = true;  // a sub-model records its objects among its members
  std::unique_ptr<DictObject> (*allocate)() = nullptr;
  // What the class does first when one of its objects is destroyed, or its model emptied.
  void (*destroying)(DictObject& object) = nullptr;
};

template <typename T>
std::unique_ptr<DictObject> DictAllocate() {
  return std::make_unique<T>();
}

// A class that is registered already stays as it is.
void DictRegisterClass(const DictClassDesc& desc);
const DictClassDesc* DictFindClass(ObjClass class_id);
const DictClassDesc& ObjGetClassDesc(const DictObject& object);
// The classes of a kind of model whose objects are drawn as symbols of their own, by class id.
std::vector<ObjClass> DictClassesWithSymbols(std::string_view module);
// The classes of a kind of model whose selection group is 0 or `group`, by class id.
std::vector<ObjClass> DictClassesOfGroup(std::string_view module, int group);

// Empty for a class that is not registered.
std::string DictGetClassName(ObjClass class_id);
std::string DictGetClassPlural(ObjClass class_id);
std::string ObjGetClassName(const DictObject& object);
std::string ObjGetCodePrefix(const DictObject& object);
