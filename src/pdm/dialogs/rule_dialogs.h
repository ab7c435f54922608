// The dialogs of business rules. Each returns true after OK.
#pragma once

#include "model/physical.h"

bool PdmDlgRules(Window owner, ModelRecord& model);

// Whether the name, code, type and label may be changed.
enum class RuleHeader { kEditable, kLocked };

bool PdmDlgRule(Window owner, DictRule& rule, RuleHeader header);

// The rules that apply to one object. The caller sets %@OBJTNAME% for the caption.
bool PdmDlgObjectRules(Window owner, DictObject& object);

// The objects to which one rule applies. OK marks the rule.
bool PdmRuleChooseObjects(Window owner, DictRule& rule);
