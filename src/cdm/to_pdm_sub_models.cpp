/*
 * Builds a physical sub-model for each live conceptual one, from tables and references that the
 * root model already has. Generated indexes these by the conceptual object they came from;
 * SubModelFill walks the sub-model's own objects, looks up what was made from each, adds the
 * tables and then draws the references between them. SubModelAddLinks and PdmPlaceMissingSymbols
 * deal with what that walk did not draw. The root model must be complete first, since tables and
 * references are only looked up here, never made.
 */
#include "cdm/to_pdm_sub_models.h"

#include <unordered_map>

#include "cdm/objects.h"
#include "cdm/to_pdm.h"
#include "cdm/to_pdm_symbols.h"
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
  // The class fills the upper 32 bits and the id the lower: class 3 with id 5 gives 0x300000005.
  // The id is made unsigned first, or a negative one would be sign-extended over the class.
  return uint64_t{static_cast<uint32_t>(source_class)} << 32 | static_cast<uint32_t>(source_id);
}

// The generated tables and references by their source, the first of each.
class Generated {
 public:
  // Both references of a one to one relationship have the same source, so only the one listed
  // first can be found here.
  explicit Generated(const ModelRecord& pdm) {
    for (DictTable* table : TablesOf(pdm)) Note(*table);
    for (DictReference* reference : ReferencesOf(pdm)) Note(*reference);
  }

  template <typename T>
  T* Find(ObjClass source_class, int32_t source_id) const {
    const auto found = made_.find(SourceKey(source_class, source_id));
    // Null also when the object made from that source is not a T.
    return found == made_.end() ? nullptr : ObjCast<T>(found->second);
  }

 private:
  template <typename T>
  void Note(T& object) {
    // Objects with a source id of 0 are left out, so a search never returns one of them.
    if (object.source_id != 0)
      made_.try_emplace(SourceKey(object.source_class, object.source_id), &object);
  }

  std::unordered_map<uint64_t, DictObject*> made_;
};

// The tables and references made from the sub-model's own objects, drawn where they are in it.
class SubModelFill {
 public:
  SubModelFill(const Generated& generated, ModelRecord& sub_model, const ModelRecord& source,
               bool synonyms)
      : generated_(generated),
        sub_model_(sub_model),
        source_(source),
        drawing_(source, sub_model, synonyms) {}

  // The tables come first: Link checks each reference against the sub-model as filled so far, and
  // drawing_ needs the table symbols to attach the lines to.
  void Run() {
    for (CdmEntity* entity : ModelListOfClassOwn<CdmEntity>(source_)) {
      if (DictTable* table = Add<DictTable>(cdm_class::kEntity, entity->id)) {
        drawing_.EntityTable(*table, *entity);
      }
    }
    const PtrList<CdmAssociation> associations = ModelListOfClassOwn<CdmAssociation>(source_);
    for (CdmAssociation* association : associations) {
      if (DictTable* table = Add<DictTable>(cdm_class::kAssociation, association->id)) {
        drawing_.AssociationTable(*table, *association);
      }
    }
    for (CdmAssociation* association : associations) References(*association);
    for (CdmRelationship* relationship : ModelListOfClassOwn<CdmRelationship>(source_)) {
      if (DictReference* reference = Link(cdm_class::kRelationship, relationship->id)) {
        drawing_.AlongRelationship(*reference, *relationship);
      }
    }
    SubModelAddLinks(sub_model_);
    // Inheritance references and whatever else joined through the links.
    PdmPlaceMissingSymbols(sub_model_, Place::kReferences);
  }

 private:
  template <typename T>
  T* Add(ObjClass source_class, int32_t source_id) {
    // Null when nothing was made from the source, or something other than a T; the sub-model is
    // then left unchanged.
    T* made = generated_.Find<T>(source_class, source_id);
    if (made) SubModelAddObject(sub_model_, *made);
    return made;
  }

  // A reference that joins two tables of the sub-model and is not drawn there yet.
  DictReference* Link(ObjClass source_class, int32_t source_id) {
    auto* reference = generated_.Find<DictReference>(source_class, source_id);
    if (!reference || !SubModelCheckLink(sub_model_, *reference)) return nullptr;
    return ObjFindSymbol(*reference, sub_model_) ? nullptr : reference;
  }

  void References(const CdmAssociation& association) {
    const PtrList<CdmLink> links = CdmLinksOf(association);
    // Tells how the association was generated: with a table, each link has its own reference to
    // it; without one, a reference runs from entity to entity through the place of the
    // association.
    const bool table = generated_.Find<DictTable>(cdm_class::kAssociation, association.id);
    for (size_t i = 0; i < links.size(); ++i) {
      DictReference* reference = Link(cdm_class::kLink, links[i]->id);
      if (!reference) continue;
      if (table) {
        drawing_.AlongLink(*reference, *links[i]);
      } else if (links.size() == 2) {
        // AsReferences records the child's link as the source of the reference, so link i is the
        // child side and the other, 1 - i, the parent side.
        drawing_.ThroughAssociation(*reference, association, *links[1 - i], *links[i]);
      }
    }
  }

  const Generated& generated_;
  ModelRecord& sub_model_;
  const ModelRecord& source_;
  PdmDrawing drawing_;
};

}  // namespace

// Each call indexes all the tables and references of the root model for a single search, so its
// cost grows with the model.
DictTable* CdmToPdmFindTable(const ModelRecord& pdm, ObjClass source_class, int32_t source_id) {
  return Generated(ModelGetRoot(pdm)).Find<DictTable>(source_class, source_id);
}

DictReference* CdmToPdmFindReference(const ModelRecord& pdm, ObjClass source_class,
                                     int32_t source_id) {
  return Generated(ModelGetRoot(pdm)).Find<DictReference>(source_class, source_id);
}

void CdmToPdmSubModels(const ModelRecord& cdm, ModelRecord& pdm, bool synonyms) {
  const ModelRecord& root = ModelGetRoot(cdm);
  if (root.sub_models.empty()) return;
  // Indexed once for all the sub-models, before the first of them is added to `pdm`.
  const Generated generated(pdm);
  for (const ModelRecord* source : root.sub_models) {
    if (source->IsDeleted()) continue;
    KeptSubModel& kept = SubModelKeep(pdm, DictNewPdmModel());
    ModelRecord& sub_model = *kept.model;
    CdmToPdmTakeIdentity(sub_model, *source);
    kept.source_id = source->persistent_id;
    // Where either model has no diagram, the sub-model gets its identity and source but no tables
    // or references.
    if (const GobjContainer* diagram = source->diagram.Get(); diagram && pdm.diagram) {
      SubModelCreateDiagram(kept);
      kept.diagram_source_id = diagram->number;
      SubModelFill(generated, sub_model, *source, synonyms).Run();
    }
  }
}
