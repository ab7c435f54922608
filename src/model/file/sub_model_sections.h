// The sections that hold a model's sub-models, their members and their diagrams. Only a build with
// sub-models writes and reads them; any other passes over them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "model/file/object_layouts.h"

struct GobjContainer;

// A sub-model is kept, with its diagram, by its root. A window that shows it shares the two.
struct KeptSubModel {
  std::shared_ptr<ModelRecord> model;
  std::shared_ptr<GobjContainer> diagram;
  // Of the conceptual sub-model and diagram that it was generated from.
  int32_t source_id = 0;
  int32_t diagram_source_id = 0;
};

// Attaches it too.
KeptSubModel& SubModelKeep(ModelRecord& root, std::unique_ptr<ModelRecord> sub_model);
// Null for a root model and for the sub-model of a query window.
KeptSubModel* SubModelKept(const ModelRecord& model);
// Does nothing when it has one, or when its root has none (a model read without a window).
void SubModelCreateDiagram(KeptSubModel& kept);
// Destroys it with its symbols; its objects stay.
void SubModelDrop(ModelRecord& sub_model);

using ModelFactory = std::function<std::unique_ptr<ModelRecord>()>;

// These follow the object sections. In regeneration a row with a source id updates that sub-model.
void SubModelWriteSections(FileStream& stream, const ModelRecord& root);
void SubModelReadSections(FileStream& stream, ModelRecord& root, Reading reading,
                          const ModelFactory& factory);
void SubModelSkipSections(FileStream& stream);
// Those of these sections, and of the child diagrams, whose columns hold ids, for the check of a
// file that sub-models are read from.
std::vector<const SectionLayout*> SubModelIdLayouts();

// The list of the child diagrams, which follows the root's symbols. Reading gives a sub-model that
// has no diagram one, and returns the diagrams by their numbers in the file.
void SubModelWriteDiagrams(FileStream& stream, GobjContainer& root);
std::map<int32_t, GobjContainer*> SubModelReadDiagrams(FileStream& stream, ModelRecord& root);
