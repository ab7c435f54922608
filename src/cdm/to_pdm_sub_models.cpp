#include "cdm/to_pdm_sub_models.h"

#include <unordered_map>

#include "cdm/objects.h"
#include "diagram/builtin.h"
#include "diagram/container.h"
#include "model/file/sub_model_sections.h"
#include "model/object_symbols.h"
#include "model/sub_model.h"
#include "pdm/symbols/placement.h"
#include "pdm/symbols/symbols.h"

namespace {

// Matched on the source's class and id alone: the code in `COBJ` also serves the archive.
uint64_t SourceKey(ObjClass source_class, int32_t source_id) {
  return uint64_t{static_cast<uint32_t>(source_class)} << 32 | static_cast<uint32_t>(source_id);
}

// The generated tables and references by their source, the first of each.
class Generated {
 public:
  explicit Generated(const ModelRecord& pdm) {
    for (DictTable* table : TablesOf(pdm)) Note(*table);
    for (DictReference* reference : ReferencesOf(pdm)) Note(*reference);
  }

  template <typename T>
  T* Find(ObjClass source_class, int32_t source_id) const {
    const auto found = made_.find(SourceKey(source_class, source_id));
    return found == made_.end() ? nullptr : ObjCast<T>(found->second);
  }

 private:
  template <typename T>
  void Note(T& object) {
    if (object.source_id != 0)
      made_.try_emplace(SourceKey(object.source_class, object.source_id), &object);
  }

  std::unordered_map<uint64_t, DictObject*> made_;
};

void TakeIdentity(ModelRecord& sub_model, const ModelRecord& source) {
  sub_model.SetName(source.Name());
  sub_model.SetCode(source.Code());
  sub_model.project_id = source.project_id;
  sub_model.project_name = source.project_name;
  sub_model.project_code = source.project_code;
  sub_model.label = source.label;
  sub_model.author = source.author;
  sub_model.version = source.version;
  if (sub_model.description.empty()) sub_model.description = source.description;
}

// The table made from an entity or an association, drawn where the source is in the sub-model.
void AddTable(const Generated& generated, ModelRecord& sub_model,
              const ModelRecord& source_sub_model, const DictObject& source,
              ObjClass source_class) {
  DictTable* table = generated.Find<DictTable>(source_class, source.id);
  if (!table) return;
  SubModelAddObject(sub_model, *table);
  if (const SymObject* shown = ObjFindSymbol(source, source_sub_model)) {
    PdmAddSymbol(sub_model, *table, SymCenter(*shown));
  }
}

void AddReferences(const Generated& generated, ModelRecord& sub_model,
                   const CdmAssociation& association) {
  for (const CdmLink* link : CdmLinksOf(association)) {
    auto* reference = generated.Find<DictReference>(cdm_class::kLink, link->id);
    if (reference && SubModelCheckLink(sub_model, *reference) &&
        !ObjFindSymbol(*reference, sub_model)) {
      PdmAddReferenceSymbol(sub_model, *reference);
    }
  }
}

void FillSubModel(const Generated& generated, ModelRecord& sub_model, const ModelRecord& source) {
  for (CdmEntity* entity : ModelListOfClassOwn<CdmEntity>(source)) {
    AddTable(generated, sub_model, source, *entity, cdm_class::kEntity);
  }
  const PtrList<CdmAssociation> associations = ModelListOfClassOwn<CdmAssociation>(source);
  for (CdmAssociation* association : associations) {
    AddTable(generated, sub_model, source, *association, cdm_class::kAssociation);
  }
  for (CdmAssociation* association : associations)
    AddReferences(generated, sub_model, *association);
  SubModelAddLinks(sub_model);
  // Inheritance references and whatever else joined through the links.
  PdmPlaceMissingSymbols(sub_model, Place::kReferences);
}

}  // namespace

DictTable* CdmToPdmFindTable(const ModelRecord& pdm, ObjClass source_class, int32_t source_id) {
  return Generated(ModelGetRoot(pdm)).Find<DictTable>(source_class, source_id);
}

DictReference* CdmToPdmFindReference(const ModelRecord& pdm, ObjClass source_class,
                                     int32_t source_id) {
  return Generated(ModelGetRoot(pdm)).Find<DictReference>(source_class, source_id);
}

void CdmToPdmSubModels(const ModelRecord& cdm, ModelRecord& pdm) {
  const ModelRecord& root = ModelGetRoot(cdm);
  if (root.sub_models.empty()) return;
  const Generated generated(pdm);
  for (const ModelRecord* source : root.sub_models) {
    if (source->IsDeleted()) continue;
    KeptSubModel& kept = SubModelKeep(pdm, DictNewPdmModel());
    ModelRecord& sub_model = *kept.model;
    TakeIdentity(sub_model, *source);
    kept.source_id = source->persistent_id;
    if (const GobjContainer* diagram = source->diagram.Get(); diagram && pdm.diagram) {
      SubModelCreateDiagram(kept);
      kept.diagram_source_id = diagram->number;
      FillSubModel(generated, sub_model, *source);
    }
  }
}
