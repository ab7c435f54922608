// The dialogs and commands of extended attributes. They mark the model when they change it, and
// answer false when they are cancelled or fail.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/object.h"
#include "platform/types.h"

struct ExaDef;
struct ExaStore;

// ObjClass::kNone offers all kinds, and null all objects of the kind.
bool ExaValuesDialog(Window owner, ExaStore& store, ObjClass kind, DictObject* object);
// For one object. Nothing happens in a model without extended attributes.
bool ExaObjectValuesDialog(Window owner, DictObject& object);

// What the Extended Attributes button of an object's dialog and the command of attribute values
// open for an object of a class: the values above, unless an outside tool has dialogs of its own.
using ExaObjectDialog = bool (*)(Window owner, DictObject& object);
void ExaSetObjectDialog(ObjClass kind, ExaObjectDialog dialog);
bool ExaEditObjectAttributes(Window owner, DictObject& object);

bool ExaDefDialog(Window owner, ExaStore& store, ObjClass kind);
bool ExaConstDialog(Window owner, ExaStore& store);
// The objects that have a value of their own.
void ExaObjectsListDialog(Window owner, const ExaStore& store, ExaDef& def);
// The name of a constant of the list. A `value` offers only those that have it.
std::optional<std::string> ExaChooseConstant(Window owner, ExaStore& store, std::string_view list,
                                             std::string_view value = {});

bool ExaImportFile(Window owner, ExaStore& store);
bool ExaExportFile(Window owner, ExaStore& store);
// True when another file is in use afterwards.
bool ExaDefaultFileDialog(Window owner, ExaStore& store);
