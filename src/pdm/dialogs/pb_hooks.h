// What the dialogs of checks and business rules tell the PowerBuilder lists, whose entries made
// from a column or a domain follow it. ToolsInit fills the table; the dialogs call it only with
// the PowerBuilder extensions built in.
#pragma once

#include <functional>

#include "foundation/list.h"

struct DictObject;

struct PdmPbHooks {
  std::function<void(DictObject& column_or_domain)> refresh_defaults = [](DictObject&) {};
  // After a change of a rule that applies to the objects.
  std::function<void(const PtrList<DictObject>& objects)> refresh_rule_defaults =
      [](const PtrList<DictObject>&) {};
};

inline PdmPbHooks g_pdm_pb_hooks;
