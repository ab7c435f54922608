/*
 * Ties a polyline to the symbols at its two ends and keeps both sides in step. The link holds
 * handles to its symbols, and each symbol lists the link by raw pointer, so LinkAttach and
 * LinkDetachEnds change the two records together. When a symbol moves, its list leads to the links
 * whose end points have to follow, and these are then rerouted. Relinking goes through the same
 * attach step, then tells the model and puts the link back into its group.
 */
#include "diagram/links/link.h"

#include <algorithm>

#include "diagram/builtin.h"
#include "diagram/group.h"
#include "diagram/object_hooks.h"

namespace {

// Only the bends move: the ends stay on their symbols.
void LinkResize(DrawContext* context, LinkObject& link, const GeoXform& xform) {
  // The link is itself a symbol on which other links may end, so those ends are carried along
  // last. With points A, B, C, D only B and C are transformed; a link of two points keeps its
  // shape.
  std::vector<GeoPoint> points = link.points;
  for (size_t i = 1; i + 1 < points.size(); ++i) points[i] = GeoXformPoint(points[i], xform);
  GobjPolySetPoints(context, link, std::move(points));
  LinkMoveAttachedEnds(context, link, xform);
}

void LinkMove(DrawContext* context, LinkObject& link, int32_t dx, int32_t dy) {
  LinkResize(context, link, GeoXformTranslate({}, {dx, dy}));
}

// The request must name both end symbols, as they are dereferenced unchecked. The copy keeps the
// old points even though it is attached to the new symbols.
std::unique_ptr<SymObject> LinkDuplicate(const LinkObject& link, const SymCopyRequest& request) {
  auto copy = SymCreateLink(link.class_id, *request.from, *request.to, link.points);
  GobjPolyCopyLook(*copy, link);
  return copy;
}

std::vector<GeoPoint> PointsOf(const LinkObject& link, bool reversed) {
  std::vector<GeoPoint> points = link.points;
  if (reversed) std::ranges::reverse(points);
  return points;
}

}  // namespace

void LinkRegisterClass() {
  SymClass link = SymInitClass(SymClassId::kLink, "Link Symbol");
  // Copied before the slots below are set, which replace three of them; in the other order the
  // polyline's versions would win.
  SymCopyClassMethods(link, SymClassId::kPolyline);
  link.back_color = link.pen_color;
  link.transformable = true;
  link.copyable = true;
  link.methods.move = kSlot<LinkMove>;
  link.methods.transform = kSlot<LinkResize>;
  link.methods.duplicate = kSlot<LinkDuplicate>;
  SymRegisterClass(std::move(link));
}

LinkObject::LinkObject(SymClassId id) : PolySymbol(id) { kind.Set(SymKind::kLink); }

// The symbols hold raw pointers to the link, which would dangle if it went without being taken off
// their lists.
LinkObject::~LinkObject() { LinkDetachEnds(*this); }

std::unique_ptr<LinkObject> SymCreateLink(SymClassId id, SymObject& from, SymObject& to,
                                          std::vector<GeoPoint> points) {
  auto link = std::make_unique<LinkObject>(id);
  if (points.empty()) points = {SymCenter(from), SymCenter(to)};
  link->points = std::move(points);
  LinkAttach(*link, from, to);
  return link;
}

std::unique_ptr<LinkObject> LinkCreate(SymObject& from, SymObject& to,
                                       std::vector<GeoPoint> points) {
  auto link = SymCreateLink(SymClassId::kLink, from, to, std::move(points));
  link->kind.Set({SymKind::kStartRelinkable, SymKind::kEndRelinkable});
  return link;
}

void LinkAttach(LinkObject& link, SymObject& from, SymObject& to) {
  // Leaves the old symbols first, so attaching again to the same symbol doesn't list the link
  // twice.
  LinkDetachEnds(link);
  link.from = &from;
  link.to = &to;
  from.attached_links.push_back(&link);
  // A link from a symbol to itself is listed once, which LinkMoveAttachedEnds counts on.
  if (&to != &from) to.attached_links.push_back(&link);
}

void LinkDetachEnds(LinkObject& link) {
  for (Handle<SymObject>* end : {&link.from, &link.to}) {
    // A symbol that is gone gives null and is skipped. For a link from a symbol to itself, the
    // second round asks to remove an entry that the first has already taken out.
    if (SymObject* symbol = end->Get()) PtrListRemove(symbol->attached_links, &link);
    *end = {};
  }
}

// For a link from `symbol` to itself this is `symbol` again, not null.
SymObject* LinkOtherEnd(const LinkObject& link, const SymObject& symbol) {
  if (link.from == &symbol) return link.to.Get();
  return link.to == &symbol ? link.from.Get() : nullptr;
}

// A method of the link's class decides alone where there is one; the symbol's centre serves only
// classes without it.
std::optional<GeoPoint> LinkAnchor(const LinkObject& link, LinkEnd end) {
  const SymMethods& methods = link.sym_class.methods;
  if (const auto anchor = end == LinkEnd::kStart ? methods.link_start : methods.link_end) {
    return anchor(link);
  }
  const SymObject* symbol = link.SymbolAt(end);
  return symbol ? std::optional(SymCenter(*symbol)) : std::nullopt;
}

bool LinkAcceptsPoint(DrawContext* context, const LinkObject& link, LinkEnd end, GeoPoint point) {
  const SymObject* symbol = link.SymbolAt(end);
  return symbol && SymAcceptsPoint(context, *symbol, link, point);
}

bool GedRelinkLinkEnd(DrawContext* context, LinkObject& link, LinkEnd end, SymObject& symbol,
                      std::optional<GeoPoint> point) {
  if (!link.from || !link.to || &symbol == &link) return false;
  // Taken before LinkAttach overwrites the handle, since the hook and the change mark below still
  // need the old symbol.
  SymObject& old_symbol = *link.SymbolAt(end);
  const GeoPoint target = point.value_or(SymCenter(symbol));
  // Another point on the same symbol still counts as a change and goes on.
  if (&old_symbol == &symbol && link.PointAt(end) == target) return false;

  if (symbol.Hidden()) SymHide(context, link);
  SymRedraw redraw(context, link);
  // The arguments refer to the symbols themselves, not to the handles, so they outlast the
  // clearing of the handles inside LinkAttach.
  LinkAttach(link, end == LinkEnd::kStart ? symbol : *link.from.Get(),
             end == LinkEnd::kEnd ? symbol : *link.to.Get());
  link.PointAt(end) = target;
  LinkReroute(link);
  // Called once the link is on its new symbol, with the old one passed along. A move between two
  // symbols that share a model object, or within one symbol, leaves the model alone.
  if (link.object && old_symbol.object != symbol.object) {
    g_sym_object_hooks.relink(link, end, old_symbol);
  }
  // Below its new symbol, wherever that is in the drawing order.
  if (GobjGroup* group = link.owner) GobjGroupAddLink(*group, GobjGroupTake(link));
  SymSetChanged(old_symbol);
  SymSetChanged(symbol);
  return true;
}

void LinkShiftAttachedEnds(DrawContext* context, SymObject& symbol, int32_t dx, int32_t dy) {
  LinkMoveAttachedEnds(context, symbol, GeoXformTranslate({}, {dx, dy}));
}

// Both ends are checked for each link, so a link from the symbol to itself moves whole. Were it
// listed twice, a shift of 10 would move its ends by 20. The list is walked in place, so nothing
// called in the loop may attach or detach links of this symbol.
void LinkMoveAttachedEnds(DrawContext* context, SymObject& symbol, const GeoXform& xform) {
  for (LinkObject* link : symbol.attached_links) {
    SymRedraw redraw(context, *link);
    for (const LinkEnd end : {LinkEnd::kStart, LinkEnd::kEnd}) {
      GeoPoint& point = link->PointAt(end);
      if (link->SymbolAt(end) == &symbol) point = GeoXformPoint(point, xform);
    }
    LinkReroute(*link);
  }
}

void SymHideAttachedLinks(DrawContext* context, SymObject& symbol) {
  for (LinkObject* link : symbol.attached_links) {
    if (!link->Hidden()) SymHide(context, *link);
  }
}

void SymShowAttachedLinks(DrawContext* context, SymObject& symbol) {
  for (LinkObject* link : symbol.attached_links) {
    if (link->Hidden()) SymShow(context, *link);
  }
}

// With points A, B, C and `end_symbol` at C, the path is C, B, centre of `at`. The link needs at
// least one point.
std::vector<GeoPoint> LinkPathToCentre(const LinkObject& link, const SymObject& end_symbol,
                                       const SymObject& at) {
  std::vector<GeoPoint> path = PointsOf(link, link.to == &end_symbol);
  path.back() = SymCenter(at);
  return path;
}

std::vector<GeoPoint> LinkJoinPaths(const LinkObject& first, const LinkObject& second,
                                    const SymObject& from, const SymObject& to,
                                    const SymObject& at) {
  // The first route is turned to start at `from`, the second to finish at `to`.
  std::vector<GeoPoint> path = PointsOf(first, first.from != &from);
  const std::vector<GeoPoint> rest = PointsOf(second, second.from == &to);
  // Between different symbols the two ends at `at` merge into its centre: three points and three
  // points make five. When the route returns to the symbol it left, both ends stay as they are,
  // which makes six.
  const bool meet_at_centre = &from != &to;
  if (meet_at_centre) path.back() = SymCenter(at);
  path.insert(path.end(), rest.begin() + (meet_at_centre ? 1 : 0), rest.end());
  return path;
}
