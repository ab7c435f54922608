// The PowerBuilder attributes of tables, columns and domains, edited in dialogs of their own in
// place of the generic values of extended attributes.
#pragma once

#include "platform/types.h"

struct DictObject;

// True on OK. Each moves among the objects of its kind without closing.
bool PbTableAttrDialog(Window owner, DictObject& table);
bool PbColumnAttrDialog(Window owner, DictObject& column);
bool PbDomainAttrDialog(Window owner, DictObject& domain);
