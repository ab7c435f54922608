#include "diagram/arrange.h"

#include <unordered_set>
#include <utility>

#include "diagram/builtin.h"
#include "diagram/links/link.h"

namespace {

using Axis = int32_t GeoPoint::*;

// How far a symbol with the bounds `rect` moves.
GeoPoint AlignmentOffset(const GeoRect& rect, const GeoRect& all, Alignment alignment) {
  switch (alignment) {
    case Alignment::kLeft:
      return {all.x1 - rect.x1, 0};
    case Alignment::kRight:
      return {all.x2 - rect.x2, 0};
    case Alignment::kCenterX:
    case Alignment::kWidth:
      return {(all.x1 + all.x2 - rect.x1 - rect.x2) / 2, 0};
    case Alignment::kTop:
      return {0, all.y2 - rect.y2};
    case Alignment::kBottom:
      return {0, all.y1 - rect.y1};
    case Alignment::kCenterY:
    case Alignment::kHeight:
      return {0, (all.y1 + all.y2 - rect.y1 - rect.y2) / 2};
  }
  return {};
}

void Align(DrawContext* context, SymObject& symbol, const GeoRect& all, Alignment alignment) {
  GeoRect rect = SymGetRect(symbol);
  const GeoPoint offset = AlignmentOffset(rect, all, alignment);
  GeoRectOffset(rect, offset.x, offset.y);
  if (alignment == Alignment::kWidth) {
    GeoRectSetWidth(rect, GeoRectWidth(all));
  } else if (alignment == Alignment::kHeight) {
    GeoRectSetHeight(rect, GeoRectHeight(all));
  } else {
    return SymMove(context, symbol, offset.x, offset.y);
  }
  SymSetRectFrom(context, symbol, rect);
}

void MoveAmongNeighbours(DrawContext* context, SymObject& symbol) {
  std::unordered_set<const SymObject*> neighbours;
  int64_t x = 0;
  int64_t y = 0;
  for (const LinkObject* link : symbol.attached_links) {
    const SymObject* neighbour = LinkOtherEnd(*link, symbol);
    if (!neighbour || !neighbours.insert(neighbour).second) continue;
    x += SymCenter(*neighbour).x;
    y += SymCenter(*neighbour).y;
  }
  const int64_t count = std::ssize(neighbours);
  if (count < 2) return;
  const GeoPoint center = SymCenter(symbol);
  SymMove(context, symbol, static_cast<int32_t>(x / count - center.x),
          static_cast<int32_t>(y / count - center.y));
}

bool JoinsTwoSymbols(const LinkObject* link) {
  return link && link->from && link->to && link->from != link->to;
}

GeoPoint StraightEnd(LinkObject& link, LinkEnd end) {
  return link.Pinned(end) ? link.PointAt(end) : SymCenter(*link.SymbolAt(end));
}

void LevelLine(DrawContext* context, SymObject& line, Axis axis) {
  SymRedraw redraw(context, line);
  GeoPoint from = line.rect.First();
  GeoPoint to = line.rect.Second();
  from.*axis = to.*axis = GeoMidpoint(from, to).*axis;
  line.rect = GeoRectFromCorners(from, to);
  SymSetChanged(line);
}

void LevelRoute(DrawContext* context, PolySymbol& poly, Axis axis) {
  const GeoPoint first = poly.points.front();
  const GeoPoint last = poly.points.back();
  const bool start_pinned = poly.kind.Has(SymKind::kStartPinned);
  const bool end_pinned = poly.kind.Has(SymKind::kEndPinned);
  const int32_t level = (start_pinned ? first : end_pinned ? last : GeoMidpoint(first, last)).*axis;

  GeoPoint from = first;
  GeoPoint to = last;
  if (!start_pinned) from.*axis = level;
  if (!end_pinned) to.*axis = level;
  if (const auto* link = SymAs<LinkObject>(&poly); JoinsTwoSymbols(link)) {
    if (!LinkAcceptsPoint(nullptr, *link, LinkEnd::kStart, from)) from = first;
    if (!LinkAcceptsPoint(nullptr, *link, LinkEnd::kEnd, to)) to = last;
  }
  GobjPolySetPoints(context, poly, {from, to});
}

// Gives both ends of each selected line or route the same coordinate on `axis`.
void LevelSelection(DrawContext* context, GobjGroup& group, Axis axis) {
  for (SymObject* member : GobjGroupSelected(group)) {
    auto* poly = SymAs<PolySymbol>(member);
    if (member->kind.Has(SymKind::kLine)) LevelLine(context, *member, axis);
    if (poly && !poly->Closed() && !poly->points.empty()) LevelRoute(context, *poly, axis);
  }
}

// The anchor, when that end has to go back to it.
std::optional<GeoPoint> AnchorToTake(LinkObject& link, LinkEnd end, LinkEnds which) {
  const bool stays = which == LinkEnds::kStray && !link.Pinned(end) &&
                     GeoRectHasPoint(SymGetRect(*link.SymbolAt(end)), link.PointAt(end));
  return stays ? std::nullopt : LinkAnchor(link, end);
}

void HandOverLinks(SymObject& from, SymObject& to) {
  const auto replaced = [&](const Handle<SymObject>& end) { return end == &from ? &to : end; };
  for (LinkObject* link : from.attached_links) {
    link->from = replaced(link->from);
    link->to = replaced(link->to);
  }
  to.attached_links = std::exchange(from.attached_links, {});
}

}  // namespace

void GobjAlignSelection(DrawContext* context, GobjGroup& group, Alignment alignment) {
  const std::optional<GeoRect> all = GobjSelectionBounds(group);
  if (!all) return;
  for (SymObject* member : GobjGroupSelected(group)) {
    if (!member->kind.Has(SymKind::kLink)) Align(context, *member, *all, alignment);
  }
  if (alignment == Alignment::kCenterX || alignment == Alignment::kCenterY) {
    GobjArrangeConnectors(context, group);
  }
}

void GobjArrangeSymbols(DrawContext* context, GobjGroup& group) {
  for (SymObject* member : GobjGroupSelected(group)) {
    if (!member->kind.Has(SymKind::kLink)) MoveAmongNeighbours(context, *member);
  }
}

void GobjArrangeConnectors(DrawContext* context, GobjGroup& group) {
  for (SymObject* member : GobjGroupSelected(group)) {
    auto* link = SymAs<LinkObject>(member);
    if (!JoinsTwoSymbols(link)) continue;
    GobjPolySetPoints(context, *link,
                      {StraightEnd(*link, LinkEnd::kStart), StraightEnd(*link, LinkEnd::kEnd)});
  }
}

void GobjMakeHorizontal(DrawContext* context, GobjGroup& group) {
  LevelSelection(context, group, &GeoPoint::y);
}

void GobjMakeVertical(DrawContext* context, GobjGroup& group) {
  LevelSelection(context, group, &GeoPoint::x);
}

void LinkUpdateEnds(DrawContext* context, LinkObject& link, LinkEnds which) {
  if (!link.from || !link.to) return;
  const std::optional<GeoPoint> start = AnchorToTake(link, LinkEnd::kStart, which);
  const std::optional<GeoPoint> end = AnchorToTake(link, LinkEnd::kEnd, which);
  if (!start && !end) return;
  std::vector<GeoPoint> points = link.points;
  if (start) points.front() = *start;
  if (end) points.back() = *end;
  GobjPolySetPoints(context, link, std::move(points));
}

void GobjGroupForEachLink(DrawContext* context, GobjGroup& group, SelectedOnly selected_only,
                          LinkEnds which) {
  for (SymObject* member : group.members) {
    if (selected_only == SelectedOnly::kYes && !member->Selected()) continue;
    if (auto* link = SymAs<LinkObject>(member)) LinkUpdateEnds(context, *link, which);
  }
}

SymObject& GobjLineToPolyline(SymObject& symbol) {
  if (symbol.class_id != SymClassId::kLine || !symbol.owner) return symbol;
  SymObject& poly = GobjGroupInsertBefore(
      *symbol.owner, &symbol, GobjPolylineCreate({symbol.rect.First(), symbol.rect.Second()}));
  poly.view = symbol.view;
  SymSetPen(nullptr, poly, symbol.pen);
  HandOverLinks(symbol, poly);
  SymDestroy(symbol);
  return poly;
}
