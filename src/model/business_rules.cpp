#include "model/business_rules.h"

#include "foundation/text_vars.h"
#include "model/object_store.h"
#include "res/model/classes.h"

namespace {

// By these bits of its flag a file says which texts a rule has.
constexpr std::pair<RareText DictRule::*, int> kTextBits[] = {
    {&DictRule::description, 0x10},
    {&DictRule::client_expression, 0x20},
    {&DictRule::server_expression, 0x40},
    {&DictRule::annotation, 0x80},
};

// A list for each object. One left behind by a destroyed object is dropped when its handle number
// comes into use again, so destroying an object needs no work here.
class ListsByObject {
 public:
  ObjList& Of(const DictObject& object) {
    Entry& entry = entries_[object.handle().number];
    if (entry.holder != object.handle()) entry = {object.handle(), {}};
    return entry.list;
  }

  // Null for an object that has never had a list, as most objects have not: asking makes none.
  const ObjList* Find(const DictObject& object) const {
    const auto found = entries_.find(object.handle().number);
    if (found == entries_.end() || found->second.holder != object.handle()) return nullptr;
    return &found->second.list;
  }

 private:
  struct Entry {
    PoolHandle holder;
    ObjList list;
  };

  std::unordered_map<uint32_t, Entry> entries_;
};

struct RuleMemberships {
  ListsByObject objects;
  ListsByObject rules;  // every rule that has ever had the object
};

ObjList& ObjectList(const DictRule& rule) {
  return ModelAttachment<RuleMemberships>(rule.Model()).objects.Of(rule);
}

ObjList& RuleList(const DictObject& object) {
  return ModelAttachment<RuleMemberships>(object.Model()).rules.Of(object);
}

}  // namespace

PtrList<DictObject> ObjectsOf(const DictRule& rule) { return ObjectList(rule).All(); }

PtrList<DictRule> RulesOf(const DictObject& object) {
  const ObjList* list = ModelAttachment<RuleMemberships>(object.Model()).rules.Find(object);
  if (!list) return {};
  PtrList<DictRule> rules = list->Of<DictRule>();
  std::erase_if(rules, [&](const DictRule* rule) { return !DictRuleHasObject(object, *rule); });
  std::sort(rules.begin(), rules.end(), [](const DictRule* a, const DictRule* b) {
    return ObjectStore::PositionOf(*a) < ObjectStore::PositionOf(*b);
  });
  return rules;
}

bool DictRuleHasObject(const DictObject& object, const DictRule& rule) {
  return ObjectList(rule).Contains(object);
}

void DictRuleAddObject(DictObject& object, DictRule& rule) {
  RuleList(object).Add(rule);
  if (ObjectList(rule).Add(object)) ObjSetModified(rule);
}

void DictRuleRemoveObject(const DictObject& object, DictRule& rule) {
  if (ObjectList(rule).Remove(object)) ObjSetModified(rule);
}

void DictRuleSetObjects(DictRule& rule, const ObjList& objects) {
  ObjectList(rule) = objects;
  for (DictObject* object : objects.All()) RuleList(*object).Add(rule);
}

void DictRuleCopyObjects(DictObject& target, const DictObject& source) {
  if (&target.Model() != &source.Model()) return;
  for (DictRule* rule : RulesOf(source)) DictRuleAddObject(target, *rule);
}

bool DictRuleHasExpression(const DictRule& rule) {
  return !rule.client_expression.empty() || !rule.server_expression.empty();
}

void DictRuleNoteTexts(DictRule& rule) {
  for (const auto& [text, bit] : kTextBits) {
    rule.flag = (rule.*text).empty() ? rule.flag & ~bit : rule.flag | bit;
  }
}

std::string DictGetRuleTypeName(RuleType type) {
  switch (type) {
    case RuleType::kDefinition:
      return StrLoadRes(str::kRuleTypeDefinition);
    case RuleType::kFact:
      return StrLoadRes(str::kRuleTypeFact);
    case RuleType::kValidation:
      return StrLoadRes(str::kRuleTypeValidation);
    case RuleType::kFormula:
      return StrLoadRes(str::kRuleTypeFormula);
  }
  return {};
}
