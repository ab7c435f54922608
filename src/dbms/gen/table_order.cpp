/*
 * Finds the order of creation in two steps. The first goes by the roles in a graph of the whole
 * model: unrelated tables, then those that are only parents, then the inner tables below them,
 * then those that are only children. What is outside the scope or the selection is then taken out,
 * and the second step puts each remaining table behind all its parents, as far as cycles allow. It
 * prefers the earliest place that is ready, so the first order holds wherever the references leave
 * a choice.
 */
#include "dbms/gen/table_order.h"

#include <set>
#include <unordered_map>
#include <unordered_set>

#include "model/sub_model.h"
#include "pdm/rules/table_graph.h"

namespace {

void AddInRole(PtrList<DictTable>& order, const PdmTblGraph& graph, TableRole role) {
  for (const PdmTblNode& node : graph.nodes) {
    if (node.Role() == role) order.push_back(node.table);
  }
}

// The tables below `root` that are parents in their turn, depth first.
void AddInnerTables(PtrList<DictTable>& order, const PdmTblGraph& graph, const PdmTblNode& root) {
  for (std::vector<const PdmTblNode*> pending{&root}; !pending.empty();) {
    const PdmTblNode& node = *pending.back();
    pending.pop_back();
    if (node.Role() == TableRole::kParentAndChild) order.push_back(node.table);
    // `pending` is a stack, so the children go on in reverse: with children A and B, A is popped
    // first and its whole branch comes before B.
    for (auto child = node.children.rbegin(); child != node.children.rend(); ++child) {
      pending.push_back(PdmTblGraphFindNode(graph, **child));
    }
  }
}

PtrList<DictTable> OrderByRole(const ModelRecord& model) {
  const PdmTblGraph graph = PdmTblGraphBuild(model, KeptParent::kLast);
  PtrList<DictTable> order;
  AddInRole(order, graph, TableRole::kUnrelated);
  AddInRole(order, graph, TableRole::kParentOnly);
  for (const PdmTblNode& node : graph.nodes) {
    if (node.Role() == TableRole::kParentOnly) AddInnerTables(order, graph, node);
  }
  AddInRole(order, graph, TableRole::kChildOnly);
  return order;
}

// The graph knows one parent of each table, so a table may still precede its others. It is put off
// until they have come. In a cycle, where every table waits, the earliest goes first.
PtrList<DictTable> AfterAllParents(const PtrList<DictTable>& tables) {
  std::unordered_map<const DictTable*, int> places;
  for (const DictTable* table : tables) places.emplace(table, std::ssize(places));

  // Counts references, not parents: two references to one parent count twice, and are taken off
  // twice when it is placed. A table's reference to itself or to a table that is not in the list
  // is left out, as nothing would ever take it off.
  std::vector<int> awaited(tables.size());
  std::set<int> ready;
  std::set<int> waiting;
  for (const auto& [table, place] : places) {
    for (const DictReference* reference : ReferencesToParents(*table)) {
      if (&reference->Parent() != table && places.contains(&reference->Parent())) ++awaited[place];
    }
    (awaited[place] == 0 ? ready : waiting).insert(place);
  }

  PtrList<DictTable> order;
  while (order.size() < tables.size()) {
    // The sets are sorted, so begin() is the earliest place. For A, B, C with C the parent of A, B
    // and C are ready and A waits, which gives B, C, A.
    std::set<int>& next = ready.empty() ? waiting : ready;
    order.push_back(tables[next.extract(next.begin()).value()]);
    for (const DictReference* reference : ReferencesToChildren(*order.back())) {
      const auto child = places.find(&reference->Child());
      // A table that a cycle has forced out early is no longer waiting, and must not be added
      // again.
      if (child == places.end() || !waiting.contains(child->second)) continue;
      if (--awaited[child->second] == 0) ready.insert(waiting.extract(child->second));
    }
  }
  return order;
}

}  // namespace

PtrList<DictTable> GenOrderTables(const ModelRecord& scope,
                                  const GenSelection<DictTable>& selection) {
  std::unordered_set<const DictTable*> selected;
  if (selection) {
    for (const Handle<DictTable>& table : *selection) selected.insert(table.Get());
  }
  // The whole model is ordered before anything is removed, so the roles do not depend on the
  // selection.
  PtrList<DictTable> tables = OrderByRole(ModelGetRoot(scope));
  std::erase_if(tables, [&](const DictTable* table) {
    return (selection && !selected.contains(table)) || !ModelHasObject(scope, *table);
  });
  return AfterAllParents(tables);
}
