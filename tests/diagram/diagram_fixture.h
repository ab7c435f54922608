// A diagram without a window, for tests of symbols.
#pragma once

#include <gmock/gmock.h>

#include <vector>

#include "diagram/container.h"
#include "diagram/links/link.h"
#include "diagram/shapes.h"

using Points = std::vector<GeoPoint>;

// A box of 4000 by 4000 units.
inline GeoRect BoxAround(int32_t x, int32_t y) { return {x - 2000, y - 2000, x + 2000, y + 2000}; }

class DiagramFixture : public testing::Test {
 protected:
  TextSymbol& Box(int32_t x, int32_t y) {
    return GobjGroupAddMember(diagram, SymCreateRectangle(BoxAround(x, y)));
  }

  LinkObject& Link(SymObject& from, SymObject& to, Routing routing = Routing::kFree,
                   Points points = {}) {
    LinkObject& link = GobjGroupAddLink(diagram, LinkCreate(from, to, std::move(points)));
    // The route was made before this style was known, so the link has to be routed again after the
    // style is set.
    link.routing = routing;
    LinkReroute(link);
    return link;
  }

  GobjGroup& Group(const std::vector<SymObject*>& members) {
    auto group = GobjGroupCreate();
    // GobjGroupTake lifts the member out of the group that owns it, so it has one owner when it
    // enters the new group.
    for (SymObject* member : members) GobjGroupAddMember(*group, GobjGroupTake(*member));
    return GobjGroupAddMember(diagram, std::move(group));
  }

  void Select(const std::vector<SymObject*>& symbols) {
    // Clearing first makes the selection exactly the given symbols. The null stands for a drawing
    // context, as there is no window to draw handles in.
    GobjGroupForEach(diagram, nullptr, GobjFilter::kSelected, GobjAction::kDeselect);
    for (SymObject* symbol : symbols) SymSelect(nullptr, *symbol);
  }

  void SelectAll() { GobjGroupForEach(diagram, nullptr, GobjFilter::kAll, GobjAction::kSelect); }

  GobjContainer diagram;
};
