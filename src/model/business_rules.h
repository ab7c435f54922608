// Which business rules apply to which objects, kept so that either side finds the other at once.
#pragma once

#include <string>

#include "model/physical.h"

// In the order in which they were added.
PtrList<DictObject> ObjectsOf(const DictRule& rule);
// In the order of the model.
PtrList<DictRule> RulesOf(const DictObject& object);
bool DictRuleHasObject(const DictObject& object, const DictRule& rule);

// These two mark the rule modified when they change anything.
void DictRuleAddObject(DictObject& object, DictRule& rule);
void DictRuleRemoveObject(const DictObject& object, DictRule& rule);
// Leaves the marks alone.
void DictRuleSetObjects(DictRule& rule, const ObjList& objects);
// The target joins every rule of the source, when both belong to one model.
void DictRuleCopyObjects(DictObject& target, const DictObject& source);

bool DictRuleHasExpression(const DictRule& rule);
// After the user has edited its texts: brings the rule's `flag` up to date.
void DictRuleNoteTexts(DictRule& rule);

// Empty for a number that is no type.
std::string DictGetRuleTypeName(RuleType type);
