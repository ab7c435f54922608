// Orders the tables of a model by their references, as a forest with parents above their children.
// Generation creates tables in that order, and automatic placement lays them out by it.
#pragma once

#include <unordered_map>
#include <vector>

#include "model/physical.h"

enum class TableRole { kUnrelated, kParentOnly, kParentAndChild, kChildOnly };

struct PdmTblNode {
  DictTable* table = nullptr;
  // References to the table itself, and those left out to break a cycle, do not count.
  int as_parent = 0;
  int as_child = 0;
  PtrList<DictTable> children;

  TableRole Role() const {
    if (as_parent > 0) return as_child > 0 ? TableRole::kParentAndChild : TableRole::kParentOnly;
    return as_child > 0 ? TableRole::kChildOnly : TableRole::kUnrelated;
  }
};

// Each child hangs under one parent, so every table is unrelated or in the tree of a kParentOnly.
struct PdmTblGraph {
  std::vector<PdmTblNode> nodes;
  std::unordered_map<const DictTable*, int> places;
};

// Which of a table's parents, in the order of the nodes, keeps it as a child.
enum class KeptParent { kFirst, kLast };

// Over the model's own tables and references: for a sub-model, its members.
PdmTblGraph PdmTblGraphBuild(const ModelRecord& model, KeptParent kept);
const PdmTblNode* PdmTblGraphFindNode(const PdmTblGraph& graph, const DictTable& table);
