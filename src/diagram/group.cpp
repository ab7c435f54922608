#include "diagram/group.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <unordered_set>
#include <utility>

#include "diagram/builtin.h"
#include "diagram/member_index.h"
#include "foundation/draw/draw_context.h"

namespace {

using Place = std::list<SymObject*>::iterator;

template <typename Symbol>
auto FindMembership(const GobjGroup& group, Symbol& symbol) {
  return std::ranges::find(symbol.memberships, &group, &SymMembership::group);
}

void Enlist(GobjGroup& group, Place before, SymObject& symbol) {
  symbol.memberships.push_back({&group, group.members.insert(before, &symbol)});
  if (group.index) group.index->Enlisted(symbol);
}

SymObject& Adopt(GobjGroup& group, Place before, std::unique_ptr<SymObject> symbol) {
  Enlist(group, before, *symbol);
  symbol->owner = &group;
  SymSetChanged(*symbol);
  return *symbol.release();
}

bool IsSelected(const SymObject* symbol) { return symbol->Selected(); }

bool Passes(const SymObject& symbol, GobjFilter filter) {
  switch (filter) {
    case GobjFilter::kAll:
      return true;
    case GobjFilter::kSelected:
      return symbol.Selected();
    case GobjFilter::kHidden:
      return symbol.Hidden();
    case GobjFilter::kExcluded:
      return symbol.Excluded();
  }
  return false;
}

void Apply(DrawContext* context, SymObject& symbol, GobjAction action,
           const SymMarksArea* area = nullptr) {
  switch (action) {
    case GobjAction::kSelect:
      if (!symbol.Hidden() && !symbol.Excluded()) SymSelect(context, symbol, area);
      return;
    case GobjAction::kDeselect:
      return SymDeselect(context, symbol, area);
    case GobjAction::kInvalidate:
      return SymInvalidate(context, symbol);
    case GobjAction::kHide:
      return SymHide(context, symbol);
    case GobjAction::kShow:
      return SymShow(context, symbol);
    case GobjAction::kExclude:
      return SymExclude(context, symbol);
    case GobjAction::kInclude:
      return SymInclude(symbol);
    case GobjAction::kDelete:
      return GobjDeleteFromView(context, symbol);
    case GobjAction::kFlipHorizontal:
      return SymTransform(context, symbol, GeoXformMirrorY(SymCenter(symbol).y));
    case GobjAction::kFlipVertical:
      return SymTransform(context, symbol, GeoXformMirrorX(SymCenter(symbol).x));
    // A symbol that a deletion took off shows nothing now of what undo may bring back: it keeps
    // its size, which it would lose to a fit of what it shows, and undo sees to it.
    case GobjAction::kNaturalSize:
    case GobjAction::kAutoSize:
    case GobjAction::kAutoSizeIfCut:
      if (!context) return;
      if (symbol.Deleted()) {
        symbol.fit_when_restored = true;
      } else if (action == GobjAction::kNaturalSize) {
        SymFitNaturalSize(*context, symbol);
      } else if (action == GobjAction::kAutoSize) {
        SymAutoSize(*context, symbol);
      } else {
        SymAutoSizeIfCut(*context, symbol);
      }
      return;
    case GobjAction::kShadowOn:
      return SymSetShadow(context, symbol);
    case GobjAction::kShadowOff:
      return SymClearShadow(context, symbol);
  }
}

// Selecting and repainting leave the members where they are, so that a walk may take them as they
// lie: a walk over every symbol of a large drawing then touches each once.
bool KeepsMembers(GobjAction action) {
  return action == GobjAction::kSelect || action == GobjAction::kDeselect ||
         action == GobjAction::kInvalidate;
}

// Selecting or deselecting draws the marks of a member only where they may show (SymDrawMarks), so
// that over a large diagram the index finds the few members in the window: those are changed and
// marked first, in drawing order, and a visit then changes the flag of the others alone. False when
// the index cannot say, such as when the window shows much of the diagram, when no paint or click
// has built it yet or when most of its entries are free.
template <typename Filter>
bool MarkShownFirst(GobjGroup& group, DrawContext& context, GobjAction action, Filter passes) {
  if (action != GobjAction::kSelect && action != GobjAction::kDeselect) return false;
  GobjMemberIndex* index = group.index.get();
  if (!index || !index->Visitable()) return false;
  const SymMarksArea area(context);
  // The marks may show where the bounds grown by a whole handle meet the area.
  const int32_t reach = std::max(area.handle_width, area.handle_height) + 1;
  const std::optional<std::vector<SymObject*>> shown = index->Meeting(area.displayed, reach);
  if (!shown) return false;
#ifndef NDEBUG
  std::unordered_set<const SymObject*> taken(shown->begin(), shown->end());
  for (const SymObject* member : group.members) {
    assert(taken.contains(member) ||
           !GeoRectIntersects(area.displayed, GeoRectGrown(SymGetRect(*member), area.handle_width,
                                                           area.handle_height)));
  }
#endif
  for (SymObject* member : *shown) {
    if (passes(*member)) Apply(&context, *member, action, &area);
  }
  // What is left draws nothing in the window, and its order no longer matters. A member changed
  // above is passed over by SymSelect and SymDeselect, or by the filter.
  const auto change = [&passes, select = action == GobjAction::kSelect](SymObject& member) {
    if (!passes(member)) return;
    if (!select) {
      SymDeselect(nullptr, member);
    } else if (!member.Hidden() && !member.Excluded()) {
      SymSelect(nullptr, member);
    }
  };
  [[maybe_unused]] const bool visited = index->ForEachMember(change);
  assert(visited);
  return true;
}

template <typename Filter>
void Walk(GobjGroup& group, DrawContext* context, GobjAction action, Filter passes) {
  if (context && MarkShownFirst(group, *context, action, passes)) return;
  if (KeepsMembers(action)) {
    const std::optional<SymMarksArea> area =
        context ? std::optional<SymMarksArea>(std::in_place, *context) : std::nullopt;
    for (SymObject* member : group.members) {
      if (passes(*member)) Apply(context, *member, action, area ? &*area : nullptr);
    }
    return;
  }
  for (const Handle<SymObject>& handle : GobjGroupSnapshot(group)) {
    SymObject* member = handle.Get();
    if (member && passes(*member)) Apply(context, *member, action);
  }
}

template <typename Filter>
GeoRect BoundsOf(const GobjGroup& group, Filter passes) {
  GeoRect bounds;
  for (const SymObject* member : group.members) {
    if (passes(member)) bounds = GeoRectUnion(bounds, SymGetRect(*member));
  }
  return bounds;
}

// The topmost of the members at the point, the selected ones first.
template <typename Members>
GobjHit HitAmong(DrawContext* context, const Members& members, GeoPoint point,
                 WithHandles handles) {
  for (const bool selected : {true, false}) {
    for (auto member = members.rbegin(); member != members.rend(); ++member) {
      if ((*member)->Selected() != selected) continue;
      if (const auto hit = SymHitTest(context, **member, point, handles)) return {*hit, *member};
    }
  }
  return {};
}

GobjMemberIndex* IndexOf(const GobjGroup& group) {
  if (!group.indexed) return nullptr;
  if (!group.index) group.index = std::make_unique<GobjMemberIndex>(group);
  return group.index.get();
}

int32_t HandleReach(const DrawContext* context) {
  if (!context) return 0;
  const GeoRect handle = DrawGetHandleRect(*context);
  return std::max(GeoRectWidth(handle), GeoRectHeight(handle));
}

// How far from its bounds a member may still be hit: the tolerance around a body, the reach of
// a handle, the nearness to a segment.
int32_t HitSlack(const DrawContext* context) { return 2 * HandleReach(context) + 200; }

// How far from its bounds a member may still show: the margin of a route, and the handles.
int32_t PaintSlack(const DrawContext& context) { return 2 * HandleReach(&context) + 1000; }

}  // namespace

GobjGroup::GobjGroup(SymClassId id) : SymObject(id) { kind.Set(SymKind::kGroup); }

GobjGroup::~GobjGroup() {
  index.reset();
  GobjGroupFreeMembers(*this);
}

std::unique_ptr<GobjGroup> GobjGroupCreate() { return std::make_unique<GobjGroup>(); }

std::unique_ptr<GobjGroup> GobjGroupCreateTemp() {
  auto set = GobjGroupCreate();
  SymReleaseLastNumber();
  return set;
}

SymObject& GobjGroupInsertBefore(GobjGroup& group, const SymObject* member,
                                 std::unique_ptr<SymObject> symbol) {
  const bool listed = member && GobjGroupHas(group, *member);
  return Adopt(group, listed ? FindMembership(group, *member)->place : group.members.end(),
               std::move(symbol));
}

SymObject* GobjGroupFirstNode(const GobjGroup& group) {
  const auto found = std::ranges::find_if(group.members, [](const SymObject* member) {
    return member->object || !member->attached_links.empty() || member->kind.Has(SymKind::kGroup);
  });
  return found == group.members.end() ? nullptr : *found;
}

SymObject& GobjGroupInsertMember(GobjGroup& group, int index, std::unique_ptr<SymObject> symbol) {
  const bool inside = index >= 0 && index < GobjGroupCount(group);
  return Adopt(group, inside ? std::next(group.members.begin(), index) : group.members.end(),
               std::move(symbol));
}

std::unique_ptr<SymObject> GobjGroupTake(SymObject& member) {
  SymSetChanged(member);
  GobjGroupRemove(*member.owner, member);
  member.owner = nullptr;
  return std::unique_ptr<SymObject>(&member);
}

void GobjGroupAdd(GobjGroup& set, SymObject& symbol) {
  if (!GobjGroupHas(set, symbol)) Enlist(set, set.members.end(), symbol);
}

void GobjGroupRemove(GobjGroup& set, SymObject& symbol) {
  const auto membership = FindMembership(set, symbol);
  if (membership == symbol.memberships.end()) return;
  if (set.index) set.index->Removed(symbol);
  set.members.erase(membership->place);
  symbol.memberships.erase(membership);
}

void GobjGroupFreeMembers(GobjGroup& group) {
  while (!group.members.empty()) {
    SymObject& member = *group.members.front();
    GobjGroupRemove(group, member);
    if (member.owner == &group) delete &member;
  }
}

void GobjDeleteFromView(DrawContext* context, SymObject& symbol) {
  SymHide(context, symbol);
  SymDestroy(symbol);
}

int GobjGroupCount(const GobjGroup& group) { return static_cast<int>(group.members.size()); }

bool GobjGroupHas(const GobjGroup& group, const SymObject& symbol) {
  return FindMembership(group, symbol) != symbol.memberships.end();
}

std::vector<Handle<SymObject>> GobjGroupSnapshot(const GobjGroup& group) {
  return {group.members.begin(), group.members.end()};
}

std::vector<SymObject*> GobjGroupSelected(const GobjGroup& group) {
  std::vector<SymObject*> selected;
  std::ranges::copy_if(group.members, std::back_inserter(selected), IsSelected);
  return selected;
}

std::vector<SymObject*> GobjGroupOfClass(const GobjGroup& group, SymClassId id) {
  std::vector<SymObject*> found;
  for (SymObject* member : group.members) {
    if (member->Deleted()) continue;
    if (member->class_id == id) found.push_back(member);
    if (const auto* nested = SymAs<GobjGroup>(member)) {
      std::ranges::copy(GobjGroupOfClass(*nested, id), std::back_inserter(found));
    }
  }
  return found;
}

int GobjGroupCountSelected(const GobjGroup& group) {
  return static_cast<int>(std::ranges::count_if(group.members, IsSelected));
}

bool GobjGroupAnySelected(const GobjGroup& group) {
  const auto walk = [&] { return std::ranges::any_of(group.members, IsSelected); };
  const std::optional<bool> any =
      group.index
          ? group.index->AnyMember([](const SymObject& member) { return member.Selected(); })
          : std::nullopt;
  if (!any) return walk();
  assert(*any == walk());
  return *any;
}

SymObject* GobjGroupSingleSelected(const GobjGroup& group) {
  return GobjGroupAnyAndSingleSelected(group).single;
}

// Neither answer depends on the order of the members, so that the index may give them.
GobjAnyAndSingle GobjGroupAnyAndSingleSelected(const GobjGroup& group) {
  GobjAnyAndSingle found;
  // True at the second.
  const auto take = [&found](SymObject& member) {
    if (!member.Selected()) return false;
    found.single = found.any ? nullptr : &member;
    return std::exchange(found.any, true);
  };
  const std::optional<bool> asked = group.index ? group.index->AnyMember(take) : std::nullopt;
  if (!asked) {
    for (SymObject* member : group.members) {
      if (take(*member)) break;
    }
    return found;
  }
  assert(found.any == GobjGroupAnySelected(group));
  assert(!found.single || GobjGroupCountSelected(group) == 1);
  assert(found.single || !found.any || GobjGroupCountSelected(group) > 1);
  return found;
}

std::unique_ptr<GobjGroup> GobjSelectionGather(const GobjGroup& group) {
  if (!GobjGroupAnySelected(group)) return nullptr;
  auto set = GobjGroupCreateTemp();
  for (SymObject* member : GobjGroupSelected(group)) GobjGroupAdd(*set, *member);
  return set;
}

GeoRect GobjGroupBounds(const GobjGroup& group) {
  const auto walk = [&] {
    return BoundsOf(group, [](const SymObject* member) { return !member->Hidden(); });
  };
  // Only a paint or a click builds the index, so that making a large diagram without a window
  // never keeps one; once it is there, the bounds come from it.
  const std::optional<GeoRect> indexed = group.index ? group.index->Bounds() : std::nullopt;
  if (!indexed) return walk();
  assert(*indexed == walk());
  return *indexed;
}

std::optional<GeoRect> GobjSelectionBounds(const GobjGroup& group) {
  const GeoRect bounds = BoundsOf(group, IsSelected);
  if (GeoRectIsEmpty(bounds)) return std::nullopt;
  return bounds;
}

std::vector<SymObject*> GobjGroupMembersIn(DrawContext& context, const GobjGroup& group,
                                           const GeoRect& clip) {
  const auto all = [&] {
    return std::vector<SymObject*>(group.members.begin(), group.members.end());
  };
  GobjMemberIndex* index = IndexOf(group);
  const auto found = index ? index->Meeting(clip, PaintSlack(context)) : std::nullopt;
  if (!found) return all();
#ifndef NDEBUG
  // What is left out must draw nothing there, nor any handles.
  std::unordered_set<const SymObject*> taken(found->begin(), found->end());
  for (const SymObject* member : group.members) {
    if (taken.contains(member)) continue;
    assert(!SymIntersects(*member, clip));
    assert(!GeoRectIntersects(SymGetInvalidRect(context, *member), clip));
  }
#endif
  return *found;
}

GobjHit GobjGroupHitTest(DrawContext* context, const GobjGroup& group, GeoPoint point,
                         WithHandles handles) {
  GobjMemberIndex* index = IndexOf(group);
  const auto found =
      index ? index->Meeting(GeoRectFromCorners(point, point), HitSlack(context)) : std::nullopt;
  if (!found) return HitAmong(context, group.members, point, handles);
  const GobjHit hit = HitAmong(context, *found, point, handles);
  assert(hit == HitAmong(context, group.members, point, handles));
  return hit;
}

void GobjGroupForEach(GobjGroup& group, DrawContext* context, GobjFilter filter,
                      GobjAction action) {
  Walk(group, context, action, [&](const SymObject& member) { return Passes(member, filter); });
}

void GobjGroupForEach(GobjGroup& group, DrawContext* context, SymClassId id, GobjAction action) {
  Walk(group, context, action, [&](const SymObject& member) { return member.class_id == id; });
}

void GobjGroupForEach(GobjGroup& group, DrawContext* context, const GeoRect& rect,
                      GobjAction action) {
  const auto inside = [&](const SymObject& member) { return SymInsideRect(member, rect); };
  // What lies inside the rectangle meets it, and selecting moves nothing.
  GobjMemberIndex* index = KeepsMembers(action) ? IndexOf(group) : nullptr;
  const auto found = index ? index->Meeting(rect, 0) : std::nullopt;
  if (!found) return Walk(group, context, action, inside);
#ifndef NDEBUG
  std::unordered_set<const SymObject*> taken(found->begin(), found->end());
  for (const SymObject* member : group.members) assert(taken.contains(member) || !inside(*member));
#endif
  const std::optional<SymMarksArea> area =
      context ? std::optional<SymMarksArea>(std::in_place, *context) : std::nullopt;
  for (SymObject* member : *found) {
    if (inside(*member)) Apply(context, *member, action, area ? &*area : nullptr);
  }
}
