// The step of the export's domains. Only a domain derived from another one becomes a domain of the
// model; the roots of the export only pass their properties on.
#include <vector>

#include "cdm/erx/steps.h"
#include "model/business_rules.h"
#include "model/naming.h"
#include "pdm/types/type_text.h"

namespace {

constexpr int kDefinitionRuleFlag = 16;

// Each row carries one property, and its type tag says which column holds the value. A later row
// of the same type overwrites what an earlier one gave.
void ReadProperty(ErxRun& run, const ErxTable<ErxLayoutDomainPropValue>& row,
                  ErxDomainEntry& entry) {
  using L = ErxLayoutDomainPropValue;
  const std::string& type = row.Text(L::kPvType);
  if (type == "CD_TYP") {
    entry.data_type = row.Text(L::kPvStrVal, kMaxNameLength);
    if (!entry.data_type.empty()) {
      // Type, length and precision form one unit: a type given here brings its own length and
      // precision, and an empty one leaves InheritFrom to take all three from the parent.
      const DataTypeParts parts = DataTypeSplit(entry.data_type);
      entry.length = parts.length;
      entry.precision = parts.precision;
    }
  } else if (type == "CD_NUL") {
    // An explicit 0 must stay apart from silence: without this flag, a domain that allows nulls
    // would take over a mandatory parent.
    entry.null_rule_given = true;
    entry.mandatory = row.Long(L::kPvIntVal) != 0;
  } else if (type == "CD_NAM") {
    entry.column_name = row.Text(L::kPvStrVal, kMaxNameLength);
  } else if (type == "CD_DEF") {
    entry.default_entry = run.maps.defaults.Find(ErxId(row.Long(L::kPvIdVal)));
  } else if (type == "CD_VAL") {
    entry.rule = run.maps.rules.Find(ErxId(row.Long(L::kPvIdVal)));
  } else {
    ErxPbDomainProperty(run, row, entry);
  }
}

void InheritFrom(const ErxDomainEntry& parent, ErxDomainEntry& entry) {
  if (entry.data_type.empty()) {
    entry.data_type = parent.data_type;
    entry.length = parent.length;
    entry.precision = parent.precision;
  }
  if (!entry.null_rule_given) entry.mandatory = parent.mandatory;
  // Taken even when the entry will get a domain of its own, which ErxApplyDomain then stores over
  // it. An entry that makes none thus points to its nearest ancestor's domain.
  entry.domain = parent.domain;
  if (!entry.default_entry) entry.default_entry = parent.default_entry;
  if (!entry.rule) entry.rule = parent.rule;
  ErxPbInherit(parent.pb, entry.pb);
}

}  // namespace

bool ErxImportDomains(ErxRun& run) {
  {
    using L = ErxLayoutDomain;
    ErxTable<L> rows(run.file, run.maps.texts);
    if (!rows.Found()) return false;
    while (rows.Next()) {
      ErxDomainEntry entry{.domain_id = rows.Long(L::kDomainId),
                           .parent_id = rows.Long(L::kParentDomainId),
                           .flags = rows.Long(L::kDomainFlags)};
      entry.name = NameChkCopyName(rows.Text(L::kDomainName, kMaxNameLength));
      entry.code = NameChkCopyCode(entry.name);
      entry.domain_type = rows.Text(L::kDomainType);
      entry.definition = rows.CellTextHandle(L::kDomainDefinition);
      // A root counts as resolved from the start, so the walk in ErxResolveDomain ends at it and
      // no domain is made for it.
      entry.resolved = entry.parent_id == 0;
      run.maps.domains.Add(ErxId(entry.domain_id), std::move(entry));
    }
  }
  using L = ErxLayoutDomainPropValue;
  ErxTable<L> rows(run.file, run.maps.texts);
  if (!rows.Found()) return false;
  while (rows.Next()) {
    ErxDomainEntry* entry = run.maps.domains.Find(ErxId(rows.Long(L::kDomainId)));
    if (entry && run.IsTarget(rows.Text(L::kTargetSystem))) ReadProperty(run, rows, *entry);
  }
  // Must follow the reading of the properties, because inheriting copies values. The order of the
  // entries does not matter, since each call resolves the missing ancestors first.
  for (auto& [id, entry] : run.maps.domains.Entries()) ErxResolveDomain(run, id);
  return true;
}

// The chain of parents is walked without recursion, since an export may make it as long as it
// likes.
bool ErxResolveDomain(ErxRun& run, uint32_t domain_id) {
  std::vector<ErxDomainEntry*> chain;  // from the domain up to the first resolved parent
  ErxDomainEntry* entry = run.maps.domains.Find(domain_id);
  while (entry && !entry->resolved && !entry->in_progress) {
    // Marks the path so that a cycle ends the loop: with 5 under 7 and 7 under 5, the walk
    // collects 5 and 7, meets 5 again and stops.
    entry->in_progress = true;
    chain.push_back(entry);
    entry = run.maps.domains.Find(ErxId(entry->parent_id));
  }
  for (ErxDomainEntry* walked : chain) walked->in_progress = false;
  // An unknown parent or a cycle leaves the whole chain unresolved.
  if (!entry || !entry->resolved) return false;
  // Goes from the top down: for 9 under 4 under root 1 the chain is 9, 4, so 4 inherits from 1 and
  // then 9 from the finished 4.
  for (auto child = chain.rbegin(); child != chain.rend(); ++child) {
    InheritFrom(*entry, **child);
    if (run.settings.into_physical) {
      ErxApplyDomain(run, **child);
    } else {
      ErxCdmApplyDomain(run, **child);
    }
    (*child)->resolved = true;
    entry = *child;
  }
  return true;
}

void ErxApplyDomain(ErxRun& run, ErxDomainEntry& entry) {
  // Such an entry makes no domain but still counts as resolved, so its children go on inheriting
  // through it.
  if (entry.flags == 0 || entry.name.empty()) return;
  DictDomain& domain = DictNewDomain(run.model);
  if (!entry.definition.empty()) {
    DictRule& rule = DictNewRule(run.model);
    rule.SetName("DR_" + entry.name);
    rule.SetCode(NameChkCopyCode(rule.Name()));
    rule.type = RuleType::kDefinition;
    rule.flag = kDefinitionRuleFlag;
    rule.description = entry.definition;
    DictRuleAddObject(domain, rule);
    run.unique.MakeUnique(rule, Unique::kCode);
  }
  domain.SetName(entry.name);
  domain.SetCode(entry.code);
  domain.data_type = entry.data_type;
  domain.length = entry.length;
  domain.precision = entry.precision;
  entry.domain = &domain;
  if (entry.default_entry) domain.checks.default_value = entry.default_entry->server_value;
  if (entry.rule) {
    domain.checks.values = entry.rule->values;
    // The values are copied even when there is no rule object; only the link to it is then left
    // out.
    if (DictRule* rule = entry.rule->rule.Get()) DictRuleAddObject(domain, *rule);
  }
  run.unique.MakeUnique(domain, Unique::kCode);
  ErxPbApplyAttributes(run, entry, domain, domain.checks);
}
