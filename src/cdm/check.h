// The check of a conceptual model before it becomes a physical one: data items, entities,
// associations and inheritances. Findings go to the Messages window, one line each. The same walk
// orders the entities so that every parent comes before its children.
#pragma once

#include <vector>

#include "platform/types.h"

struct CdmEntity;
struct CdmInheritance;
struct ModelRecord;

enum class Warnings { kHide, kReport };
enum class Errors { kHide, kReport };

// One parent and those that take keys from it.
struct CdmDepChild {
  CdmEntity* child;
  bool dependency;  // through an identifying link, else an inheritance
  CdmInheritance* inheritance;
};

struct CdmDepNode {
  CdmEntity* parent;
  std::vector<CdmDepChild> children;
};

// Every parent's node before those of its children.
using CdmDepGraph = std::vector<CdmDepNode>;

// True when no error was found. Clears the Messages window first.
bool CdmCheckModel(Window owner, ModelRecord& model, Warnings warnings = Warnings::kReport);

// The steps, for the generation: each gives its number of errors.
int CdmCheckDataItems(Window owner, const ModelRecord& model, Warnings warnings);
int CdmCheckEntities(Window owner, const ModelRecord& model, Warnings warnings);
// With a graph, it is filled and sorted, and the associations give no warnings.
int CdmCheckAssociations(Window owner, const ModelRecord& model, CdmDepGraph* graph, Errors errors,
                         Warnings warnings);
