/*
 * Builds the table graph from references spelt as pairs of letters and compares it, node by node
 * in order, with a one-line picture.
 */
#include "pdm/rules/table_graph.h"

#include <gtest/gtest.h>

#include "foundation/text.h"
#include "support/model_builder.h"

namespace {

// Each node as its table, a letter for its role, and its children.
std::string Picture(const PdmTblGraph& graph) {
  std::vector<std::string> nodes;
  for (const PdmTblNode& node : graph.nodes) {
    // The letters follow the order of the role's enumerators, so a change there must be made here
    // too.
    const char role = "upbc"[static_cast<int>(node.Role())];
    nodes.push_back(node.table->Code() + role + StrJoin(CodesOf(node.children), ""));
  }
  return StrJoin(nodes, " ");
}

TEST(TableGraph, MakesAForestOfTheTables) {
  // With AC BC, C can hang under one parent only: kFirst leaves it to A, kLast to B. AB given
  // twice still makes B a child once.
  const struct {
    const char* references;
    KeptParent kept;
    const char* picture;
  } cases[] = {
      {"AA", KeptParent::kFirst, "Au Bu Cu Du"},
      {"AB BC AB", KeptParent::kFirst, "Du ApB BbC Cc"},
      {"AC BC", KeptParent::kFirst, "Du ApC Bp Cc"},
      {"AC BC", KeptParent::kLast, "Du Ap BpC Cc"},
      {"BA AB", KeptParent::kFirst, "Ac BpA Cu Du"},
      {"AB BC CA CD", KeptParent::kFirst, "ApB BbC CbD Dc"},
      {"DA AB AC BC", KeptParent::kLast, "DpA Bb AbBC Cc"},
  };
  for (const auto& c : cases) {
    ModelBuilder m;
    for (const char* table : {"A", "B", "C", "D"}) m.Table(table, {});
    for (const std::string& ends : StrTokens(c.references, " ")) {
      m.Reference(ends.substr(0, 1), ends.substr(1), {});
    }
    EXPECT_EQ(Picture(PdmTblGraphBuild(m.model, c.kept)), c.picture) << c.references;
  }
}

}  // namespace
