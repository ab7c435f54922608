/*
 * Builds the tables, columns, references, domains and rules of a physical model from a conceptual
 * one, in the fixed sequence that CdmToPdmFill runs. Two kinds of link tie the models together.
 * `paired` leads from a conceptual domain or entity to what was made from it, and lasts for one
 * run; `source_id` stays on the physical object, and the rules find their targets by it. Objects
 * come first, then keys and migrated columns, then the removal of what is not generated, and last
 * types, rules, codes and symbols, which work on what remains.
 */
#include "cdm/to_pdm.h"

#include <unordered_map>

#include "cdm/check.h"
#include "cdm/objects.h"
#include "cdm/to_pdm_links.h"
#include "cdm/to_pdm_sub_models.h"
#include "dbms/def/model_dbms.h"
#include "diagram/builtin.h"
#include "diagram/container.h"
#include "diagram/editor/editor.h"
#include "diagram/group.h"
#include "model/business_rules.h"
#include "model/model.h"
#include "model/object.h"
#include "pdm/rules/code_rules.h"
#include "pdm/rules/column_rules.h"
#include "pdm/rules/key_indexes.h"
#include "pdm/rules/migration.h"
#include "pdm/symbols/placement.h"
#include "pdm/symbols/symbols.h"
#include "pdm/types/conceptual_types.h"

// Serves columns and domains alike. With an empty conceptual type the target is left untouched,
// for PdmTypeUntyped to deal with later in CdmToPdmFill.
void CdmToPdmType(DictTypeFields& target, const DictTypeFields& conceptual, const DbmsDef& def) {
  // The generation gives what stays without a type the default one, and says so.
  if (conceptual.data_type.empty()) return;
  DataTypeParts type = CdmTypeToPhysical(
      def.types_to_physical, {conceptual.data_type, conceptual.length, conceptual.precision});
  // A length that neither the conceptual type takes nor the DBMS's type states is no column's.
  const CdmTypeEntry* entry = CdmTypeFind(conceptual.data_type);
  // A length of 10 left on a conceptual type that takes none becomes 0 here, and the precision
  // with it, unless splitting the physical type's name yields a length of its own. A type that
  // CdmTypeFind does not know keeps what the conversion returned.
  if (entry && !entry->TakesLength() && DataTypeSplit(type.name).length == 0) {
    type.length = 0;
    type.precision = 0;
  }
  target.data_type = std::move(type.name);
  target.length = type.length;
  target.precision = type.precision;
}

// The table must already belong to a model with its DBMS definition, which decides the type.
// Domains must have run before, since the column's domain is reached through the conceptual
// domain's `paired`.
DictColumn& CdmToPdmColumn(DictTable& table, const CdmDataItem& item) {
  DictColumn& column = DictNewColumn(table);
  ObjCopyNameCode(column, item);
  column.label = item.label;
  column.description = item.description;
  CdmToPdmType(column, item, ModelDbmsDef(table.Model()));
  column.checks = item.checks;
  if (const CdmDomain* domain = item.domain.Get()) {
    column.domain = ObjCast<DictDomain>(domain->paired.Get());
  }
  return column;
}

namespace {

void Domains(const ModelRecord& cdm, ModelRecord& pdm) {
  const DbmsDef& def = ModelDbmsDef(pdm);
  for (CdmDomain* domain : ModelListOfClass<CdmDomain>(cdm)) {
    DictDomain& made = DictNewDomain(pdm);
    made.SetName(domain->Name());
    made.SetCode(domain->Code());
    made.description = domain->description;
    CdmToPdmType(made, *domain, def);
    made.checks = domain->checks;
    made.source_id = domain->id;
    domain->paired = &made;
  }
}

void Entities(const ModelRecord& cdm, ModelRecord& pdm, PdmDrawing& drawing) {
  for (CdmEntity* entity : CdmEntitiesOf(cdm)) {
    DictTable& table = DictNewTable(pdm);
    table.SetName(entity->Name());
    table.SetCode(entity->Code());
    table.label = entity->label;
    table.description = entity->description;
    table.row_count = entity->occurrences;
    table.generate = entity->generate;
    table.source_id = entity->id;
    table.source_class = cdm_class::kEntity;
    entity->paired = &table;
    table.paired = entity;
    for (CdmEntityAttr* attribute : CdmAttributesOf(*entity)) {
      const CdmDataItem* item = attribute->DataItem();
      // An attribute without a data item has neither name nor type to give, so it makes no column.
      if (!item) continue;
      DictColumn& column = CdmToPdmColumn(table, *item);
      // The id is the attribute's, not the data item's: an item used by two entities gives two
      // columns with different source ids. Made leads them back to the item.
      column.source_id = attribute->id;
      column.source_class = cdm_class::kEntityAttr;
      column.primary = attribute->identifier;
      // An identifier is mandatory even where the attribute does not say so: identifier true and
      // mandatory false give a primary, mandatory column.
      column.mandatory = attribute->mandatory || attribute->identifier;
      column.displayed = attribute->displayed;
    }
    drawing.EntityTable(table, *entity);
  }
}

// Called after the key passes, so a table that is not generated has still taken part in them, and
// before rules and codes, which then deal only with the tables left.
void DropUngenerated(ModelRecord& pdm) {
  for (DictTable* table : TablesOf(pdm)) {
    if (!table->generate) ObjDestroy(*table);
  }
}

// The physical objects made from each conceptual one, found by source id.
class Made {
 public:
  // Columns are filed under their data item, the others under their own source id. If attributes
  // 12 and 31 both use item 5, the columns made from them are both found under 5, and nothing is
  // filed under 12 or 31 for them.
  Made(const ModelRecord& cdm, const ModelRecord& pdm) {
    std::unordered_map<int32_t, int32_t> item_of_attribute;
    for (CdmEntityAttr* attribute : ModelListOfClass<CdmEntityAttr>(cdm)) {
      if (attribute->DataItem()) item_of_attribute[attribute->id] = attribute->DataItem()->id;
    }
    for (CdmAssocAttr* attribute : ModelListOfClass<CdmAssocAttr>(cdm)) {
      if (attribute->DataItem()) item_of_attribute[attribute->id] = attribute->DataItem()->id;
    }
    for (DictTable* table : TablesOf(pdm)) {
      Note(table->source_id, *table);
      for (DictColumn* column : ColumnsOf(*table)) {
        const auto item = item_of_attribute.find(column->source_id);
        if (column->source_id != 0 && item != item_of_attribute.end()) Note(item->second, *column);
      }
    }
    for (DictReference* reference : ReferencesOf(pdm)) Note(reference->source_id, *reference);
    for (DictDomain* domain : DomainsOf(pdm)) Note(domain->source_id, *domain);
  }

  const PtrList<DictObject>& Of(const DictObject& source) const {
    // Shared and empty, so that callers can loop over the result for a source that made nothing.
    static const PtrList<DictObject> none;
    const auto found = made_.find(source.id);
    return found == made_.end() ? none : found->second;
  }

 private:
  void Note(int32_t source_id, DictObject& object) {
    // An id of 0 means no conceptual source. The id alone is the key, whatever the class of the
    // source.
    if (source_id != 0) made_[source_id].push_back(&object);
  }

  std::unordered_map<int32_t, PtrList<DictObject>> made_;
};

void Rules(const ModelRecord& cdm, ModelRecord& pdm) {
  // Holds plain pointers to physical objects, so it is built after DropUngenerated and lives only
  // for this call.
  const Made made(cdm, pdm);
  for (CdmRule* rule : ModelListOfClass<CdmRule>(cdm)) {
    DictRule& physical = DictNewRule(pdm);
    CdmCopyRuleFields(physical, *rule);
    physical.source_id = rule->id;
    physical.source_code = rule->Code();
    for (DictObject* object : rule->objects.All()) {
      for (DictObject* target : made.Of(*object)) DictRuleAddObject(*target, physical);
    }
  }
}

RenameLog LogOf(Window owner, const CdmToPdmOptions& options) {
  // Without warnings the log is empty, and `held_renames` is not passed on either.
  if (!options.display_warnings) return {};
  RenameLog log = RenameLog::To(owner);
  log.held = options.held_renames;
  return log;
}

void NamingRules(Window owner, ModelRecord& pdm, const CdmToPdmOptions& options) {
  const DbmsDef& def = ModelDbmsDef(pdm);
  const RenameLog log = LogOf(owner, options);
  PdmTablePrefixApply(def, pdm, log);
  PdmColumnCodesUnique(def, pdm, log);
  // The key indexes are built before index codes are made unique, so that the new ones are covered
  // too.
  PdmKeyIndexesBuildAll(pdm, def.index_threshold);
  PdmIndexCodesUnique(def, pdm, log);
  PdmRefCodesUnique(def, pdm, log);
}

// That of the window, when it has one, for every reference drawn in its diagrams.
void TakeRouting(const ModelRecord& pdm) {
  GobjContainer* diagram = pdm.diagram.Get();
  // Without an editor there is no line style to take, and the references keep the routing they
  // have.
  if (!diagram || !diagram->editor) return;
  const Routing routing = diagram->editor->options.line_style;
  if (routing == Routing::kFree) return;
  for (GobjContainer* shown : GobjTree(*diagram)) {
    for (SymObject* symbol : GobjGroupOfClass(*shown, kReferenceSymbolClass)) {
      auto* line = SymAs<LinkObject>(symbol);
      // A reference from a table to itself keeps its own shape.
      if (!line || line->from.Get() == line->to.Get()) continue;
      line->routing = routing;
      LinkReroute(*line);
    }
  }
}

}  // namespace

void CdmToPdmTakeIdentity(ModelRecord& pdm, const ModelRecord& cdm) {
  ModelTakeIdentity(pdm, cdm);
  pdm.version = cdm.version;
  if (pdm.description.empty()) pdm.description = cdm.description;
}

bool CdmToPdmCheck(Window owner, ModelRecord& cdm, const CdmToPdmOptions& options) {
  return CdmCheckModel(owner, cdm, options.display_warnings ? Warnings::kReport : Warnings::kHide);
}

bool CdmToPdmGenerate(Window owner, ModelRecord& cdm, ModelRecord& pdm,
                      const CdmToPdmOptions& options) {
  if (!CdmToPdmCheck(owner, cdm, options)) return false;
  CdmToPdmFill(owner, cdm, pdm, options);
  return true;
}

void CdmToPdmFill(Window owner, ModelRecord& cdm, ModelRecord& pdm,
                  const CdmToPdmOptions& options) {
  PdmDrawing drawing(cdm, pdm, options.preserve_synonyms);
  Domains(cdm, pdm);
  Entities(cdm, pdm, drawing);
  CdmToPdmAssociations(cdm, pdm, drawing);
  CdmToPdmRelationships(cdm, pdm, drawing);
  CdmToPdmInheritances(cdm, drawing);

  CdmDepGraph graph;
  // The call fills the graph as well as checking. Its messages are hidden here; if it counts
  // errors, the passes that need the graph are skipped, but references still migrate their keys.
  const bool with_graph =
      CdmCheckAssociations(owner, cdm, &graph, Errors::kHide, Warnings::kHide) == 0;
  const RenameLog log = LogOf(owner, options);
  KeyPasses keys(pdm, log);
  if (with_graph) keys.Propagate(graph, KeyPass::kPrimary);
  PdmRefMigrateAll(pdm, log);
  // A parent identified through relationships has its whole key only now; its heirs take the
  // rest of it, and pass it on to the children that they identify in turn.
  while (with_graph && keys.CompleteInheritedKeys(graph)) PdmRefMigrateAll(pdm, log);
  if (with_graph) {
    keys.Propagate(graph, KeyPass::kOthers);
    keys.CopyParentRefs(graph);
    keys.MergeChildren(graph);
  }
  DropUngenerated(pdm);
  PdmTypeUntyped(owner, pdm);
  Rules(cdm, pdm);
  NamingRules(owner, pdm, options);
  // With sub-models, each gets the symbols of what it shows, and the root only those drawn.
  if (options.sub_models) {
    CdmToPdmSubModels(cdm, pdm, options.preserve_synonyms);
  } else {
    PdmPlaceMissingSymbols(pdm);
  }
  // Comes after both ways of placing symbols, so that the references they drew are routed too.
  TakeRouting(pdm);
  // Cleared last, since the steps above go from an entity or domain to its physical object through
  // it; the next run starts without links to this model.
  for (CdmEntity* entity : ModelListOfClass<CdmEntity>(cdm)) entity->paired = nullptr;
  for (CdmDomain* domain : ModelListOfClass<CdmDomain>(cdm)) domain->paired = nullptr;
}
