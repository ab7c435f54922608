// Groups of symbols. The members are in drawing order, so the last one is on top.
//
// A group owns the members that it was given by `unique_ptr`. A temporary set (a gathered
// selection) is a group that only lists symbols; it can be moved, resized and selected like one.
#pragma once

#include <list>
#include <memory>
#include <optional>
#include <vector>

#include "diagram/symbol.h"

class GobjMemberIndex;

struct GobjGroup : SymObject {
  explicit GobjGroup(SymClassId id = SymClassId::kGroup);
  ~GobjGroup() override;

  // For reading. A walk that removes members goes over GobjGroupSnapshot.
  std::list<SymObject*> members;
  // A diagram files its members by where they lie, from the first question that needs it on.
  bool indexed = false;
  mutable std::unique_ptr<GobjMemberIndex> index;
};

std::unique_ptr<GobjGroup> GobjGroupCreate();
// Uses up no symbol number.
std::unique_ptr<GobjGroup> GobjGroupCreateTemp();

// ---- Membership: adding and removing take constant time ----

// Puts the symbol below `member`; on top when that is null or not in the group.
SymObject& GobjGroupInsertBefore(GobjGroup& group, const SymObject* member,
                                 std::unique_ptr<SymObject> symbol);

template <typename Record>
Record& GobjGroupAddMember(GobjGroup& group, std::unique_ptr<Record> symbol) {
  return static_cast<Record&>(GobjGroupInsertBefore(group, nullptr, std::move(symbol)));
}

// The lowest member that a link may end on or that shows an object.
SymObject* GobjGroupFirstNode(const GobjGroup& group);

// Puts a link below the symbols that links join.
template <typename Record>
Record& GobjGroupAddLink(GobjGroup& group, std::unique_ptr<Record> link) {
  return static_cast<Record&>(
      GobjGroupInsertBefore(group, GobjGroupFirstNode(group), std::move(link)));
}

// An index outside the members appends.
SymObject& GobjGroupInsertMember(GobjGroup& group, int index, std::unique_ptr<SymObject> symbol);
// Takes a member, which must have an owner, away from it.
[[nodiscard]] std::unique_ptr<SymObject> GobjGroupTake(SymObject& member);

// These two list and unlist a symbol in a temporary set.
void GobjGroupAdd(GobjGroup& set, SymObject& symbol);
void GobjGroupRemove(GobjGroup& set, SymObject& symbol);

// Drops all members at once, with no effect on their model objects.
void GobjGroupFreeMembers(GobjGroup& group);
// Hides the symbol and destroys it, the members of a group too.
void GobjDeleteFromView(DrawContext* context, SymObject& symbol);

// ---- Queries ----

enum class SelectedOnly { kNo, kYes };

int GobjGroupCount(const GobjGroup& group);
bool GobjGroupHas(const GobjGroup& group, const SymObject& symbol);
std::vector<Handle<SymObject>> GobjGroupSnapshot(const GobjGroup& group);
std::vector<SymObject*> GobjGroupSelected(const GobjGroup& group);
// Those of the class that are not deleted, in nested groups too.
std::vector<SymObject*> GobjGroupOfClass(const GobjGroup& group, SymClassId id);
int GobjGroupCountSelected(const GobjGroup& group);
bool GobjGroupAnySelected(const GobjGroup& group);
// Null when none or several are selected.
SymObject* GobjGroupSingleSelected(const GobjGroup& group);
struct GobjAnyAndSingle {
  bool any = false;
  SymObject* single = nullptr;  // null for none or several
};
// Both at once: whether any member is selected, and which when it is the only one.
GobjAnyAndSingle GobjGroupAnyAndSingleSelected(const GobjGroup& group);
// The selected members as a temporary set; null when there are none.
std::unique_ptr<GobjGroup> GobjSelectionGather(const GobjGroup& group);

// Of the visible members; all zero without any.
GeoRect GobjGroupBounds(const GobjGroup& group);
std::optional<GeoRect> GobjSelectionBounds(const GobjGroup& group);

struct GobjHit : SymHit {
  SymObject* symbol = nullptr;

  bool operator==(const GobjHit&) const = default;
};

// The members that may show in the clip, in drawing order: all of them when the group keeps no
// index or the clip spans much of it.
std::vector<SymObject*> GobjGroupMembersIn(DrawContext& context, const GobjGroup& group,
                                           const GeoRect& clip);

// The topmost member at the point, the selected ones first.
GobjHit GobjGroupHitTest(DrawContext* context, const GobjGroup& group, GeoPoint point,
                         WithHandles handles);

// ---- Walks ----

enum class GobjFilter { kAll, kSelected, kHidden, kExcluded };

enum class GobjAction {
  kSelect,  // unless hidden or protected
  kDeselect,
  kInvalidate,
  kHide,
  kShow,
  kExclude,
  kInclude,
  kDelete,
  kFlipHorizontal,  // mirrors about the horizontal line through the centre
  kFlipVertical,
  kNaturalSize,  // this and the next need a context
  kAutoSize,
  kAutoSizeIfCut,  // only those whose contents no longer fit
  kShadowOn,
  kShadowOff,
};

void GobjGroupForEach(GobjGroup& group, DrawContext* context, GobjFilter filter, GobjAction action);
void GobjGroupForEach(GobjGroup& group, DrawContext* context, SymClassId id, GobjAction action);
// Over the visible, unprotected members that lie wholly inside the rectangle.
void GobjGroupForEach(GobjGroup& group, DrawContext* context, const GeoRect& rect,
                      GobjAction action);
