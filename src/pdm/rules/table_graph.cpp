#include "pdm/rules/table_graph.h"

#include <algorithm>

#include "model/sub_model.h"

namespace {

// By the places of the nodes: the children of each.
using Edges = std::vector<std::vector<int>>;

// A reference to a table outside the model is left out too, so that no table waits for a parent
// that has no node.
PtrList<DictReference> CountedReferences(const ModelRecord& model) {
  PtrList<DictReference> references = ModelListOfClassOwn<DictReference>(model);
  std::erase_if(references, [&model](const DictReference* reference) {
    const auto is_in = [&model](const DictTable& table) {
      return !table.IsDeleted() && ModelHasObject(model, table);
    };
    return &reference->Parent() == &reference->Child() || !is_in(reference->Parent()) ||
           !is_in(reference->Child());
  });
  return references;
}

bool GoesBefore(const PdmTblNode& node, const PdmTblNode& other) {
  switch (node.Role()) {
    case TableRole::kUnrelated:
      return other.Role() == TableRole::kParentOnly;
    case TableRole::kParentOnly:
      return other.Role() == TableRole::kParentAndChild;
    case TableRole::kParentAndChild:
      return other.as_child > 0 && (other.as_parent == 0 || other.as_parent > node.as_parent);
    case TableRole::kChildOnly:
      break;
  }
  return false;
}

// Neighbours that GoesBefore cannot tell apart. A node's place is sought among these, which are
// few.
using Run = PtrList<PdmTblNode>;

void Insert(std::vector<Run>& order, PdmTblNode& node) {
  const auto next =
      std::ranges::find_if(order, [&](const Run& run) { return GoesBefore(node, *run[0]); });
  const PdmTblNode* before = next == order.begin() ? nullptr : next[-1][0];
  if (before && before->Role() == node.Role() && before->as_parent == node.as_parent) {
    next[-1].push_back(&node);
  } else {
    order.insert(next, Run{&node});
  }
}

// The maps are made as large as they grow at once: at 50,000 tables each doubling would go over
// all their nodes again, which lie all over the heap.
PdmTblGraph OrderedNodes(const ModelRecord& model, const PtrList<DictReference>& references) {
  const PtrList<DictTable> tables = ModelListOfClassOwn<DictTable>(model);
  std::unordered_map<const DictTable*, PdmTblNode> counted;
  counted.reserve(tables.size());
  for (const DictReference* reference : references) {
    ++counted[&reference->Parent()].as_parent;
    ++counted[&reference->Child()].as_child;
  }

  std::vector<Run> order;
  for (DictTable* table : tables) {
    PdmTblNode& node = counted[table];
    node.table = table;
    Insert(order, node);
  }

  PdmTblGraph graph;
  graph.nodes.reserve(tables.size());
  graph.places.reserve(tables.size());
  for (const Run& run : order) {
    for (const PdmTblNode* node : run) {
      graph.places[node->table] = ListCount(graph.nodes);
      graph.nodes.push_back(*node);
    }
  }
  return graph;
}

bool Reaches(const Edges& edges, int from, int target) {
  std::vector<bool> visited(edges.size());
  std::vector<int> pending{from};
  while (!pending.empty()) {
    const int node = pending.back();
    pending.pop_back();
    if (node == target) return true;
    for (int child : edges[node]) {
      if (!visited[child]) pending.push_back(child);
      visited[child] = true;
    }
  }
  return false;
}

// Takes away childless tables until none is left. What stays is on a cycle or above one.
std::vector<bool> LeadsToCycle(PdmTblGraph& graph, const PtrList<DictReference>& references) {
  Edges parents(graph.nodes.size());
  for (const DictReference* reference : references) {
    parents[graph.places[&reference->Child()]].push_back(graph.places[&reference->Parent()]);
  }
  std::vector<int> child_counts, childless;
  for (const PdmTblNode& node : graph.nodes) {
    if (node.as_parent == 0) childless.push_back(ListCount(child_counts));
    child_counts.push_back(node.as_parent);
  }
  for (size_t i = 0; i < childless.size(); ++i) {
    for (int parent : parents[childless[i]]) {
      if (--child_counts[parent] == 0) childless.push_back(parent);
    }
  }
  return {child_counts.begin(), child_counts.end()};
}

// A reference that would close a cycle gets no edge, and no longer counts.
Edges AcyclicEdges(PdmTblGraph& graph, const PtrList<DictReference>& references) {
  const std::vector<bool> leads_to_cycle = LeadsToCycle(graph, references);
  Edges edges(graph.nodes.size());
  Edges suspects(graph.nodes.size());  // the only edges that a cycle can have
  for (const DictReference* reference : references) {
    const int parent = graph.places[&reference->Parent()];
    const int child = graph.places[&reference->Child()];
    if (leads_to_cycle[child] && graph.nodes[parent].as_child > 0 &&
        Reaches(suspects, child, parent)) {
      --graph.nodes[parent].as_parent;
      --graph.nodes[child].as_child;
    } else {
      edges[parent].push_back(child);
      if (leads_to_cycle[child]) suspects[parent].push_back(child);
    }
  }
  return edges;
}

void GiveEachChildOneParent(PdmTblGraph& graph, const Edges& edges, KeptParent kept) {
  const int count = ListCount(edges);
  std::vector<bool> has_parent(count);
  for (int step = 0; step < count; ++step) {
    const int parent = kept == KeptParent::kFirst ? step : count - 1 - step;
    for (int child : edges[parent]) {
      if (!has_parent[child]) graph.nodes[parent].children.push_back(graph.nodes[child].table);
      has_parent[child] = true;
    }
  }
}

}  // namespace

PdmTblGraph PdmTblGraphBuild(const ModelRecord& model, KeptParent kept) {
  const PtrList<DictReference> references = CountedReferences(model);
  PdmTblGraph graph = OrderedNodes(model, references);
  GiveEachChildOneParent(graph, AcyclicEdges(graph, references), kept);
  return graph;
}

const PdmTblNode* PdmTblGraphFindNode(const PdmTblGraph& graph, const DictTable& table) {
  const auto place = graph.places.find(&table);
  return place == graph.places.end() ? nullptr : &graph.nodes[place->second];
}
