// Extended attributes: the attributes that the user defines for each kind of object, their values,
// and the named constants whose lists serve as types. An object without a value has the default.
// Nothing here marks the model modified unless it says so.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/model.h"

inline constexpr int kMaxExaTypeLength = 20;  // also of a constant list's name
inline constexpr int kMaxExaValueLength = 80;

// A class whose objects may have attributes.
struct ExaKind {
  ObjClass kind = ObjClass::kNone;
  std::string name;
  bool single = false;     // its only object is the model
  bool qualified = false;  // its objects are labelled with their owner in front
};

struct ExaRecord {
  int32_t id = 0;
  Flags<ObjFlag> flags = ObjFlag::kNew;
};

struct ExaConst : ExaRecord {
  std::string name;
  std::string list;
  std::string value;
  bool reserved = false;  // the dialogs protect its name and list
};

struct ExaValue : ExaRecord {
  DictObject* object = nullptr;
  std::string text;
  int order = 0;  // among the values of its definition
};

struct ExaDef : ExaRecord {
  ObjClass kind = ObjClass::kNone;
  std::string name;
  std::string type;  // a standard type, or the name of a constant list
  std::string label;
  std::string default_value;  // may refer to text variables
  bool reserved = false;

  std::unordered_map<const DictObject*, ExaValue> values;
  int values_made = 0;
};

struct ExaStore {
  ModelRecord* owner = nullptr;
  std::string class_word;  // "Pdm": the prefix of its settings
  std::vector<ExaKind> kinds;
  std::vector<std::unique_ptr<ExaConst>> constants;
  std::vector<std::unique_ptr<ExaDef>> definitions;
};

// ---- The store ----

// What higher layers keep beside a model's store, made and dropped with it. ToolsInit fills it.
struct ExaStoreHooks {
  std::function<void(const ModelRecord&)> created = [](const ModelRecord&) {};
  std::function<void(const ModelRecord&)> freeing = [](const ModelRecord&) {};
};

inline ExaStoreHooks g_exa_store_hooks;

// The store of a physical model, which is created when there is none.
ExaStore& ExaCreateModelSet(ModelRecord& model);
ExaStore* ExaStoreOf(const ModelRecord& model);
// The kinds stay.
void ExaStoreClear(ExaStore& store);
// Marks the model.
void ExaStoreSetModified(const ExaStore& store);
const ExaKind* ExaKindFind(const ExaStore& store, ObjClass kind);
const ExaKind* ExaKindFindByName(const ExaStore& store, std::string_view name);

// "Customer.Name" for a qualified kind; the code stands in for an empty name.
std::string ExaObjectLabel(const ExaStore& store, const DictObject& object, ObjText shown);

enum class ExaType {
  kString,
  kInteger,
  kFloat,
  kHex,
  kDate,
  kTime,
  kBoolean,
  kColor,
  kFont,
  kFontName,
  kFontSize,
  kFontStyle,
  kFile,
  kPath,
};

// "(String)" and so on, in the order of ExaType.
std::vector<std::string> ExaStandardTypeNames();
// Normalises the text's blanks and, when it names a standard type, its spelling.
std::optional<ExaType> ExaTypeStandardId(std::string& text);

// ---- Records. A new one takes `id` when a file gives it one, else the next free id. ----
// Lists and lookups pass over a record that a file has flagged deleted.

ExaConst& ExaConstNew(ExaStore& store, int32_t id = 0);
void ExaConstDelete(ExaStore& store, const ExaConst& constant);
PtrList<ExaConst> ExaConstants(const ExaStore& store);
// List names ignore case; constant names and values do not.
PtrList<ExaConst> ExaConstantsInList(const ExaStore& store, std::string_view list);
ExaConst* ExaConstFind(const ExaStore& store, std::string_view name, std::string_view list);
ExaConst* ExaConstFindByValue(const ExaStore& store, std::string_view value, std::string_view list);

ExaDef& ExaDefNew(ExaStore& store, int32_t id = 0);
// With its values.
void ExaDefDelete(ExaStore& store, const ExaDef& def);
PtrList<ExaDef> ExaDefs(const ExaStore& store);
PtrList<ExaDef> ExaDefsOfKind(const ExaStore& store, ObjClass kind);
ExaDef* ExaDefFind(const ExaStore& store, ObjClass kind, std::string_view name);

// Holds the default, and takes the place of a value that the object had.
ExaValue& ExaValueNew(ExaDef& def, DictObject& object, int32_t id = 0);
void ExaValueDelete(ExaDef& def, const DictObject& object);
// In the order of their creation.
PtrList<ExaValue> ExaValuesOf(ExaDef& def);
ExaValue* ExaValueFind(ExaDef& def, const DictObject& object);

// ---- The values of an object ----

// kTranslate reads a constant's name as its value, and stores a constant's value as its name.
enum class ExaConstantNames { kLeave, kTranslate };

// Nothing when the object's class has no such attribute.
std::optional<std::string> ExaGetValue(const DictObject& object, std::string_view attribute,
                                       ExaConstantNames names);
// False when it has no such attribute. A text equal to the default removes the value.
bool ExaSetValue(DictObject& object, std::string_view attribute, std::string_view text,
                 ExaConstantNames names);

// Sets each attribute of the target for which the source, of any class, has a value.
void ExaCopyObjectValues(DictObject& target, const DictObject& source);
// Gives the target, of the same class, the source's values where it has none.
void ExaCopyMissingValues(DictObject& target, const DictObject& source);
void ObjDeleteExaValues(const DictObject& object);

// ---- Domains and their columns ----

// Defines for one kind the attributes that only the other has, and marks the model if it does.
void ExaCopyKindDefs(ExaStore& store, ObjClass target_kind, ObjClass source_kind);
void ExaSyncColumnDomainDefs(ModelRecord& model);

struct DictDomain;

// Copies the domain's values to its columns.
void ExaPropagateDomainValues(const DictDomain& domain);
// The same after a question. False when the user says no.
bool ExaAskPropagateDomainValues(Window owner, const DictDomain& domain);
// Gives each domain the values that its columns agree on.
void ExaDeriveDomainValues(ModelRecord& model);
