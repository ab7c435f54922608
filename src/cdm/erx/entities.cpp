// The steps of the export's entities and relationships: the tables and the references between
// them, subtype categories resolved to their supertype.
#include <unordered_map>

#include "cdm/erx/steps.h"
#include "model/naming.h"

namespace {

struct RuleCodes {
  RefRule rule;
  // All eight places must be filled: an empty one would match an empty code and turn a row without
  // a rule into one with it.
  std::string_view codes[8];
};

constexpr RuleCodes kRuleCodes[] = {
    {RefRule::kSetNull,
     {"IR_SN", "IR_PSN", "UR_SN", "UR_CSN", "UR_SNU", "DR_SN", "DR_CSN", "DR_SNU"}},
    {RefRule::kCascade,
     {"IR_CA", "IR_PCA", "UR_CA", "UR_CCA", "UR_CAS", "DR_CA", "DR_CCA", "DR_CAS"}},
    {RefRule::kRestrict,
     {"IR_RE", "IR_PRE", "UR_RE", "UR_CRE", "UR_RES", "DR_RE", "DR_CRE", "DR_RES"}},
};

bool IsSubtypeCategory(std::string_view type) { return type == "ST_CS" || type == "ST_IS"; }

// The subtype entries of the run by their id, the first of an id kept.
std::unordered_map<int32_t, ErxSubtypeEntry*> SubtypeIndex(ErxRun& run) {
  std::unordered_map<int32_t, ErxSubtypeEntry*> index;
  // The index points into run.subtypes, so that list must not grow or be cleared while the index
  // is in use.
  for (ErxSubtypeEntry& entry : run.subtypes) index.try_emplace(entry.subtype_id, &entry);
  return index;
}

}  // namespace

std::optional<RefRule> ErxRefRuleFromCode(std::string_view code) {
  for (const RuleCodes& entry : kRuleCodes) {
    for (std::string_view known : entry.codes) {
      if (known == code) return entry.rule;
    }
  }
  return std::nullopt;
}

bool ErxImportEntities(ErxRun& run) {
  using L = ErxLayoutEntity;
  ErxTable<L> rows(run.file, run.maps.texts);
  if (!rows.Found()) return false;
  while (rows.Next()) {
    DictTable& table = DictNewTable(run.model);
    table.label = rows.Text(L::kEntityName, kMaxLabelLength);
    ErxSetNameAndCode(table, rows.Text(L::kEntityName, kMaxNameLength));
    table.description = rows.CellTextHandle(L::kEntityDefinition);
    table.annotation = rows.CellTextHandle(L::kEntityNote);
    run.unique.MakeUnique(table, Unique::kCodeAndName);
    // The table carries the export's entity id, which is also its key in the map that later steps
    // find the table by.
    table.id = rows.Long(L::kEntityId);
    run.maps.entities.Add(ErxId(table.id), {.table = &table});
  }
  return true;
}

// Only the id and the discriminator are known here; ErxImportRelationships finds the supertype,
// uses the entries and clears them.
bool ErxImportSubtypes(ErxRun& run) {
  using L = ErxLayoutSubtypeRel;
  run.subtypes.clear();
  ErxTable<L> rows(run.file, run.maps.texts);
  if (!rows.Found()) return false;
  while (rows.Next()) {
    run.subtypes.push_back({.subtype_id = rows.Long(L::kSubtypeId),
                            .discriminator = rows.Text(L::kDiscriminatorName, kMaxNameLength)});
  }
  return true;
}

// Needs the entities and subtypes of the earlier steps, and reads the rows twice. A reference is
// made only when both ends lead to a table.
bool ErxImportRelationships(ErxRun& run) {
  using L = ErxLayoutRelationship;
  ErxTable<L> rows(run.file, run.maps.texts);
  if (!rows.Found()) {
    run.subtypes.clear();
    return false;
  }
  const auto subtypes = SubtypeIndex(run);
  const auto subtype_of = [&](int32_t id) {
    const auto found = subtypes.find(id);
    return found == subtypes.end() ? nullptr : found->second;
  };
  // The link from a supertype to its category comes first, so that the category's own links can
  // start at the supertype.
  while (rows.Next()) {
    // With supertype 3, category 20 and subtype 8, the export links 3 to 20 and 20 to 8. This pass
    // notes table 3 as the supertype of 20; the next one turns the second link into a reference
    // from 3 to 8.
    if (rows.Text(L::kRelationshipType) != "RT_SC" || !IsSubtypeCategory(rows.Text(L::kChildType)))
      continue;
    if (ErxSubtypeEntry* entry = subtype_of(rows.Long(L::kChildEntity))) {
      entry->supertype = run.maps.FindTable(ErxId(rows.Long(L::kParentEntity)));
    }
  }
  rows.Rewind();
  while (rows.Next()) {
    DictTable* parent = nullptr;
    if (IsSubtypeCategory(rows.Text(L::kParentType))) {
      const ErxSubtypeEntry* entry = subtype_of(rows.Long(L::kParentEntity));
      // Null when the category is unknown or the first pass found no supertype table for it; the
      // row is then passed over below.
      parent = entry ? entry->supertype.Get() : nullptr;
    } else {
      parent = run.maps.FindTable(ErxId(rows.Long(L::kParentEntity)));
    }
    DictTable* child = run.maps.FindTable(ErxId(rows.Long(L::kChildEntity)));
    if (!parent || !child) {
      // The child of a subtype relationship is its category, which makes no table.
      if (!IsSubtypeCategory(rows.Text(L::kChildType)))
        run.skips.Add(L::kSection, ErxSkip::kNamesNothing);
      continue;
    }

    DictReference& reference = DictNewReference(*parent, *child);
    reference.description = rows.CellTextHandle(L::kRelationshipDefinition);
    const std::string verb = rows.Text(L::kVerbPhrase, kMaxNameLength);
    if (!verb.empty()) {
      ErxSetNameAndCode(reference, verb);
    }
    // Covers an empty verb phrase as well as one that leaves no code.
    if (reference.Code().empty()) ObjSetDefaultNameCode(reference);
    // An unknown or empty code gives no value, and the new reference keeps the rule it was made
    // with.
    if (const auto rule = ErxRefRuleFromCode(rows.Text(L::kParentDeleteRule))) {
      reference.delete_rule = *rule;
    }
    // A set-null update keeps the default.
    const auto update = ErxRefRuleFromCode(rows.Text(L::kParentUpdateRule));
    if (update && *update != RefRule::kSetNull) reference.update_rule = *update;
    run.unique.MakeUnique(reference, Unique::kCode);
    // ErxImportRelPhysProps and the diagram step find the reference by this id.
    run.maps.relationships.Add(ErxId(rows.Long(L::kRelationshipId)), &reference);
  }
  run.subtypes.clear();
  return true;
}

bool ErxImportRelPhysProps(ErxRun& run) {
  using L = ErxLayoutRelPhysProp;
  ErxTable<L> rows(run.file, run.maps.texts);
  if (!rows.Found()) return false;
  while (rows.Next()) {
    if (!run.IsTarget(rows.Text(L::kTargetSystem))) continue;
    DictReference* reference = run.maps.FindReference(ErxId(rows.Long(L::kRelationshipId)));
    const std::string name = rows.Text(L::kForeignKeyName, kMaxNameLength);
    if (!reference || name.empty()) continue;
    // Replaces the code made from the verb phrase by the foreign key's name and leaves the
    // reference's name as it was. Being a new code, it has to be made unique again.
    reference->SetCode(NameChkCopyCode(name));
    run.unique.MakeUnique(*reference, Unique::kCode);
  }
  return true;
}
