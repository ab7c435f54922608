// How a group and a diagram behave as symbols: they pass each operation on to their members.
#include <algorithm>

#include "diagram/builtin.h"
#include "diagram/group.h"
#include "diagram/links/link.h"
#include "foundation/draw/draw_context.h"

namespace {

// While the members of a group move one by one, the routes among and around them keep still. Each
// is re-routed once at the end, and all is repainted as one area.
class [[nodiscard]] GroupMotion {
 public:
  // The routes are frozen first because Invalidate also covers those listed in frozen_. This first
  // call marks the area where everything stands now, and the one in the destructor marks where it
  // has come to stand.
  GroupMotion(DrawContext* context, GobjGroup& group) : context_(context), group_(group) {
    FreezeRoutesOf(group);
    Invalidate();
  }
  // A copy would thaw and re-route the same routes a second time when it went out of scope.
  GroupMotion(const GroupMotion&) = delete;
  GroupMotion& operator=(const GroupMotion&) = delete;

  ~GroupMotion() {
    for (PolySymbol* route : frozen_) {
      route->frozen = false;
      LinkReroute(*route);
    }
    Invalidate();
  }

 private:
  void Freeze(PolySymbol& route) {
    // A route may be reached twice, as a link attached to two members is, and must be listed once.
    // When a group inside a group moves, its own motion finds its routes already frozen and leaves
    // them to the outer one, so they are not re-routed halfway.
    if (route.frozen) return;
    route.frozen = true;
    frozen_.push_back(&route);
  }

  void FreezeRoutesOf(SymObject& symbol) {
    if (auto* route = SymAs<PolySymbol>(&symbol)) Freeze(*route);
    // A link attached to a member may itself lie outside the group, so the member list alone would
    // miss it.
    for (LinkObject* link : symbol.attached_links) Freeze(*link);
    if (auto* group = SymAs<GobjGroup>(&symbol)) {
      for (SymObject* member : group->members) FreezeRoutesOf(*member);
    }
  }

  void Invalidate() const {
    if (!context_) return;
    // The frozen routes are added because an attached link can reach beyond the group's own area.
    GeoRect area = SymGetInvalidRect(*context_, group_);
    for (const PolySymbol* route : frozen_) {
      area = GeoRectUnion(area, SymGetInvalidRect(*context_, *route));
    }
    DrawInvalidateRect(*context_, area);
  }

  DrawContext* context_;
  GobjGroup& group_;
  std::vector<PolySymbol*> frozen_;
};

// Whether `change` changed any member; it is applied to them all.
template <typename Change>
bool ChangeMembers(GobjGroup& group, Change change) {
  bool changed = false;
  // The operator does not short-circuit: members after the first changed one still get the change.
  // An empty group reports false.
  for (SymObject* member : group.members) changed |= change(*member);
  return changed;
}

// The loop runs over a snapshot of handles, so the member list may change while members are
// destroyed. A handle that has become empty, or a member that has another owner by then, is
// skipped. The group itself goes last.
void Destroy(GobjGroup& group) {
  for (const Handle<SymObject>& member : GobjGroupSnapshot(group)) {
    if (member && member->owner == &group) SymDestroy(*member.Get());
  }
  SymDefaultDestroy(group);
}

void Show(DrawContext* context, GobjGroup& group) {
  for (SymObject* member : group.members) SymShow(context, *member);
  SymDefaultShow(context, group);
}

void Hide(DrawContext* context, GobjGroup& group) {
  // The reverse of Show: the group is hidden before its members, and shown after them.
  SymDefaultHide(context, group);
  for (SymObject* member : group.members) SymHide(context, *member);
}

void Draw(DrawContext& context, const GobjGroup& group) {
  for (const SymObject* member : group.members) SymDraw(context, *member);
}

void Paint(DrawContext& context, const GobjGroup& group, const GeoRect& clip) {
  // Without an index each member is offered the clip. With one, only the members found for the
  // clip are painted, which spares a large diagram the full walk.
  if (!group.indexed) {
    for (const SymObject* member : group.members) SymPaint(context, *member, clip);
    return;
  }
  for (const SymObject* member : GobjGroupMembersIn(context, group, clip)) {
    SymPaint(context, *member, clip);
  }
}

bool SetPen(GobjGroup& group, const PenChange& change) {
  return ChangeMembers(group,
                       [&](SymObject& member) { return SymSetPen(nullptr, member, change); });
}

bool SetBrush(GobjGroup& group, const Brush& brush) {
  return ChangeMembers(group,
                       [&](SymObject& member) { return SymSetBrush(nullptr, member, brush); });
}

bool SetFont(DrawContext* context, GobjGroup& group, Font font) {
  return ChangeMembers(group, [&](SymObject& member) { return SymSetFont(context, member, font); });
}

void SetTextColor(GobjGroup& group, Color color) {
  for (SymObject* member : group.members) SymSetTextColor(nullptr, *member, color);
}

bool UpdateFromObjects(DrawContext* context, GobjGroup& group) {
  return ChangeMembers(group,
                       [&](SymObject& member) { return SymUpdateFromObject(context, member); });
}

// The members decide, not the bounds: a rectangle in a gap between them does not hit the group,
// and an empty group is never hit.
bool Intersects(const GobjGroup& group, const GeoRect& rect) {
  return std::ranges::any_of(group.members,
                             [&](const SymObject* member) { return SymIntersects(*member, rect); });
}

void Move(DrawContext* context, GobjGroup& group, int32_t dx, int32_t dy) {
  // This must stay a named local declared before the moves. Its destructor then runs after the
  // last statement, when members and attached ends are in place, and repaints for the members,
  // which get no context.
  GroupMotion motion(context, group);
  for (SymObject* member : group.members) SymMove(nullptr, *member, dx, dy);
  LinkShiftAttachedEnds(nullptr, group, dx, dy);
}

void Transform(DrawContext* context, GobjGroup& group, const GeoXform& xform) {
  GroupMotion motion(context, group);
  for (SymObject* member : group.members) SymTransform(nullptr, *member, xform);
  LinkMoveAttachedEnds(nullptr, group, xform);
}

std::unique_ptr<SymObject> Duplicate(const GobjGroup& group, const SymCopyRequest& request) {
  auto copy = GobjGroupCreate();
  SymCopyAttributes(*copy, group);
  copy->rect = GobjGroupBounds(group);
  // Links come second, when the copies that they join exist.
  for (const bool links : {false, true}) {
    for (const SymObject* member : group.members) {
      if (member->kind.Has(SymKind::kLink) != links || !SymCanDuplicate(*member)) continue;
      // A member whose duplicate comes back null is left out, and the rest are still copied.
      if (auto member_copy = SymDuplicate(*member, request)) {
        // Links go in front of the copy's first node, so Draw and an unindexed Paint, which follow
        // the member order, reach them before the nodes. Members A, link, B become link, A, B.
        GobjGroupInsertBefore(*copy, links ? GobjGroupFirstNode(*copy) : nullptr,
                              std::move(member_copy));
      }
    }
  }
  return copy;
}

SymClass GroupClass(SymClassId id, std::string name) {
  SymClass group = SymInitClass(id, std::move(name));
  group.transformable = true;
  SymMethods& methods = group.methods;
  methods.destroy = kSlot<Destroy>;
  methods.show = kSlot<Show>;
  methods.hide = kSlot<Hide>;
  methods.draw = kSlot<Draw>;
  methods.paint = kSlot<Paint>;
  methods.set_pen = kSlot<SetPen>;
  methods.set_brush = kSlot<SetBrush>;
  methods.set_font = kSlot<SetFont>;
  methods.set_text_color = kSlot<SetTextColor>;
  methods.update_from_object = kSlot<UpdateFromObjects>;
  methods.get_rect = kSlot<GobjGroupBounds>;
  methods.intersects = kSlot<Intersects>;
  methods.move = kSlot<Move>;
  methods.transform = kSlot<Transform>;
  return group;
}

}  // namespace

void GroupRegisterClasses() {
  SymClass group = GroupClass(SymClassId::kGroup, "Grouped Symbol");
  group.copyable = true;
  group.methods.duplicate = kSlot<Duplicate>;
  SymRegisterClass(std::move(group));
  // A graph shares the methods above but is not marked copyable and gets no duplicate method here.
  SymRegisterClass(GroupClass(SymClassId::kGraph, "Graph"));
}
