/*
 * Builds small conceptual models and compares what the checks report with the faults put into
 * them. A test adds entities, associations, inheritances or relationships through the builder,
 * runs the whole check or the association check alone, and then counts the captured message lines
 * that hold a given text. The association check also returns its number of errors and can fill a
 * dependency graph, which is compared directly.
 */
#include "cdm/check.h"

#include <gmock/gmock.h>

#include "cdm/cdm_model.h"
#include "support/messages.h"

namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

class CdmCheck : public testing::Test {
 protected:
  // Counts lines, not occurrences: a line that holds the text twice counts once. Lines add up over
  // a test, so a second check adds to the counts of the first.
  int Count(std::string_view text) const {
    const std::vector<std::string> lines = messages.Lines();
    return static_cast<int>(std::ranges::count_if(
        lines, [&](const std::string& line) { return line.find(text) != std::string::npos; }));
  }

  CapturedMessages messages;
  CdmBuilder m;
};

TEST_F(CdmCheck, ReportsEntitiesAndDataItems) {
  CdmEntity& lonely = m.Entity("LONELY");
  (void)lonely;
  CdmEntity& customer = m.Entity("CUSTOMER", {"NAME"});
  CdmAssociation& buys = m.Association("BUYS");
  m.Link(customer, buys);
  m.Link(m.Entity("SHOP", {"!ID"}), buys);
  // This is the item that CUSTOMER already uses, which gives NAME its second user.
  CdmNewAssocAttr(buys, m.Item("NAME"));
  m.Item("UNUSED");
  CdmEntity& child = m.Entity("CHILD");
  // CHILD has neither attributes nor links of its own; being an inheritance child is what keeps it
  // out of the messages.
  CdmNewInheritanceLink(CdmNewInheritance(customer), child);

  EXPECT_FALSE(CdmCheckModel({}, m.model));
  EXPECT_EQ(Count("\"LONELY\" takes part in no link"), 1);
  EXPECT_EQ(Count("\"LONELY\" has no attribute"), 1);
  EXPECT_EQ(Count("\"CUSTOMER\" has no identifier"), 1);
  EXPECT_EQ(Count("\"CHILD\""), 0) << "a child is not asked for attributes";
  EXPECT_EQ(Count("\"NAME\" is used by more than one"), 1);
  EXPECT_EQ(Count("\"UNUSED\" is used by no attribute"), 1);
  EXPECT_EQ(Count("has 1 error"), 1);
}

TEST_F(CdmCheck, CountsAssociationsWithTooFewLinksEvenUnreported) {
  CdmEntity& customer = m.Entity("CUSTOMER", {"!ID"});
  m.Association("NONE");
  m.Link(customer, m.Association("ONE"));
  // Hiding the messages must not change the result: NONE with no link and ONE with a single link
  // still count as 2.
  EXPECT_EQ(CdmCheckAssociations({}, m.model, nullptr, Errors::kHide, Warnings::kHide), 2);
  EXPECT_EQ(Count("association"), 0);
  EXPECT_FALSE(CdmCheckModel({}, m.model));
  EXPECT_EQ(Count("\"NONE\" has no link"), 1);
  EXPECT_EQ(Count("\"ONE\" has only one link"), 1);
}

TEST_F(CdmCheck, IdentifyingLinks) {
  CdmEntity& order = m.Entity("ORDER", {"!NUM"});
  CdmEntity& line = m.Entity("LINE", {"!POS"});
  CdmAssociation& has = m.Association("HAS");
  m.Link(order, has, "0n");
  m.Link(line, has, "11", true);
  CdmNewAssocAttr(has, m.Item("QTY"));
  CdmAssociation& same = m.Association("SAME");
  // Both ends of SAME are ORDER, so its identifying link would make ORDER depend on itself. It is
  // reported and adds no child to the graph below.
  m.Link(order, same, "0n");
  m.Link(order, same, "11", true);

  CdmDepGraph graph;
  EXPECT_EQ(CdmCheckAssociations({}, m.model, &graph, Errors::kReport, Warnings::kReport), 2);
  EXPECT_EQ(Count("\"HAS\" has an identifying link and attributes"), 1);
  EXPECT_EQ(Count("can have no attribute"), 1);
  EXPECT_EQ(Count("same entity \"ORDER\""), 1);
  ASSERT_EQ(graph.size(), 1u);
  EXPECT_EQ(graph[0].parent, &order);
  ASSERT_EQ(graph[0].children.size(), 1u);
  EXPECT_EQ(graph[0].children[0].child, &line);
  EXPECT_TRUE(graph[0].children[0].dependency);
}

TEST_F(CdmCheck, CyclesAreRefusedOnceAndAnEntityCannotInheritFromItself) {
  CdmEntity& a = m.Entity("A", {"!ID"});
  CdmEntity& b = m.Entity("B", {"!ID"});
  CdmEntity& c = m.Entity("C", {"!ID"});
  // The links are made child first: B to C, then A to B. C to A would close the circle and A to A
  // is a circle by itself, so these two are refused and the graph keeps A and B as parents.
  CdmNewInheritanceLink(CdmNewInheritance(b), c);
  CdmNewInheritanceLink(CdmNewInheritance(a), b);
  CdmNewInheritanceLink(CdmNewInheritance(c), a);
  CdmNewInheritanceLink(CdmNewInheritance(a), a);

  CdmDepGraph graph;
  EXPECT_EQ(CdmCheckAssociations({}, m.model, &graph, Errors::kReport, Warnings::kReport), 2);
  EXPECT_EQ(Count("cannot depend on or inherit from"), 2);
  EXPECT_EQ(Count("\"A\" cannot depend on or inherit from \"C\""), 1);
  EXPECT_EQ(Count("\"A\" cannot depend on or inherit from \"A\""), 1);
  ASSERT_EQ(graph.size(), 2u);
  EXPECT_EQ(graph[0].parent, &a) << "parents come before their children";
  EXPECT_EQ(graph[1].parent, &b);
}

// Opened files hold relationships, which the generation turns into associations.
TEST_F(CdmCheck, IdentifyingRelationshipsMayCloseNoCycle) {
  CdmEntity& a = m.Entity("A", {"!ID"});
  CdmEntity& b = m.Entity("B", {"!ID"});
  CdmEntity& c = m.Entity("C", {"!ID"});
  const auto identifying = [](CdmEntity& parent, CdmEntity& child, bool relative = true) {
    CdmNewRelationship(parent, child).relative = relative;
  };
  // A to B stands, so B to A closes a circle and C to C is one by itself. B to C is not
  // identifying and adds no error, which leaves two.
  identifying(a, b);
  identifying(b, a);
  identifying(c, c);
  identifying(b, c, false);

  EXPECT_FALSE(CdmCheckModel({}, m.model));
  EXPECT_EQ(Count("\"A\" cannot depend on or inherit from \"B\""), 1);
  EXPECT_EQ(Count("\"C\" cannot depend on or inherit from \"C\""), 1);
  EXPECT_EQ(Count("cannot depend on or inherit from"), 2);
  EXPECT_EQ(Count("has 2 error"), 1);
}

}  // namespace
