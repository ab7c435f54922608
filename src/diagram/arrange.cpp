#include "diagram/arrange.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <ranges>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "diagram/builtin.h"
#include "diagram/links/decor.h"
#include "diagram/links/link.h"
#include "diagram/pages.h"
#include "diagram/rect_grid.h"
#include "diagram/shapes.h"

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

// ---- Moving symbols apart ----

namespace {

// Kept between a moved symbol and the others, and along the borders of a page where it fits.
constexpr int32_t kApart = 2000;
// How far a symbol looks for room around its place, in steps of half its smaller side: first with
// the full gap, then with a narrower one further out. One that finds none goes to rows beside the
// others.
constexpr int kFarthestRing = 3;
constexpr int32_t kNarrowApart = 500;
constexpr int kFarthestNarrowRing = 6;
// Around the label of a link, between it and the symbols at the link's ends; beyond a marker.
constexpr int32_t kLabelMargin = 300;
constexpr int64_t kMaxMove = 100'000'000;
// The cosine of the least angle between two lines that leave a moved symbol or one it is linked to.
constexpr double kParallel = 0.99;
// The most lines of a symbol that placing weighs, so that one with many costs no more than that.
constexpr int64_t kLinesWeighed = 24;

int64_t FloorDiv(int64_t value, int64_t step) {
  return value >= 0 ? value / step : -((-value + step - 1) / step);
}

// As the rectangle functions of the geometry, which saturate the same way, without a call: the
// search for room runs them for every place that it weighs.
int32_t Saturated(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

GeoRect Moved(const GeoRect& rect, int32_t dx, int32_t dy) {
  return {Saturated(int64_t{rect.x1} + dx), Saturated(int64_t{rect.y1} + dy),
          Saturated(int64_t{rect.x2} + dx), Saturated(int64_t{rect.y2} + dy)};
}

GeoRect Grown(const GeoRect& rect, int32_t by) {
  return {Saturated(int64_t{rect.x1} - by), Saturated(int64_t{rect.y1} - by),
          Saturated(int64_t{rect.x2} + by), Saturated(int64_t{rect.y2} + by)};
}

int32_t Width(const GeoRect& rect) { return Saturated(std::abs(int64_t{rect.x2} - rect.x1) + 1); }

int32_t Height(const GeoRect& rect) { return Saturated(std::abs(int64_t{rect.y2} - rect.y1) + 1); }

class Pages {
 public:
  explicit Pages(const GeoRect& page) : page_(GeoRectNormalize(page)) {}

  // Whether the rectangle, or the markers `reach` around it, lie across a border, though they
  // would fit between two.
  bool Crosses(const GeoRect& rect, int32_t reach = 0) const {
    if (OnBorder(rect, Direction::kX) || OnBorder(rect, Direction::kY)) return true;
    const GeoRect outer = WithMarkers(rect, reach);
    return outer != rect && (OnBorder(outer, Direction::kX) || OnBorder(outer, Direction::kY));
  }

  // The rectangle moved the least way off the borders that it, or its markers, cross.
  GeoRect OffBorders(GeoRect rect, int32_t reach = 0) const {
    rect = Moved(rect, OffBorder(WithMarkers(rect, reach), Direction::kX), 0);
    return Moved(rect, 0, OffBorder(WithMarkers(rect, reach), Direction::kY));
  }

  // OffBorders for the places of one rectangle, with what depends on its size alone worked out
  // once: the search for room weighs hundreds of places for a symbol.
  class ForSize {
   public:
    ForSize(const Pages& pages, const GeoRect& rect, int32_t reach) : pages_(pages), reach_(reach) {
      const GeoRect outer = pages.WithMarkers(rect, reach);
      grown_ = outer != rect;
      margin_x_ = Margin(pages.SpanOf(outer, Direction::kX));
      margin_y_ = Margin(pages.SpanOf(outer, Direction::kY));
      // Far from the ends of the coordinates, where nothing saturates.
      constexpr int32_t kSafe = 1'000'000'000;
      const GeoRect& page = pages.page_;
      fast_ = reach < kMaxMove && int64_t{page.x2} - page.x1 < kMaxMove &&
              int64_t{page.y2} - page.y1 < kMaxMove &&
              std::max({std::abs(int64_t{rect.x1}), std::abs(int64_t{rect.x2}),
                        std::abs(int64_t{rect.y1}), std::abs(int64_t{rect.y2})}) < kSafe;
    }

    // The rectangle that it was made for, moved by no more than kMaxMove either way and then off
    // the borders. Nothing comes near the ends of the coordinates on the fast way, which needs no
    // saturating.
    GeoRect MovedOff(const GeoRect& rect, int32_t dx, int32_t dy) const {
      if (!fast_) return pages_.OffBorders(Moved(rect, dx, dy), reach_);
      const int32_t grow = grown_ ? reach_ : 0;
      const GeoRect& page = pages_.page_;
      const int32_t x1 = rect.x1 + dx;
      const int32_t x2 = rect.x2 + dx;
      const int32_t y1 = rect.y1 + dy;
      const int32_t y2 = rect.y2 + dy;
      const int32_t off_x = Off(int64_t{x1} - grow, int64_t{x2} + grow, page.x1,
                                int64_t{page.x2} - page.x1, margin_x_);
      const int32_t off_y = Off(int64_t{y1} - grow, int64_t{y2} + grow, page.y1,
                                int64_t{page.y2} - page.y1, margin_y_);
      return {x1 + off_x, y1 + off_y, x2 + off_x, y2 + off_y};
    }

   private:
    static int32_t Off(int64_t low, int64_t high, int64_t origin, int64_t step,
                       const std::optional<int64_t>& margin) {
      if (!margin) return 0;
      const int64_t first = FloorDiv(low - *margin - origin, step);
      if (first == FloorDiv(high + *margin - origin, step)) return 0;
      const int64_t border = origin + (first + 1) * step;
      const int64_t up = border + *margin - low;
      const int64_t down = border - *margin - high;
      return static_cast<int32_t>(up < -down ? up : down);
    }

    const Pages& pages_;
    int32_t reach_;
    bool grown_ = false;
    bool fast_ = false;
    std::optional<int64_t> margin_x_;
    std::optional<int64_t> margin_y_;
  };

 private:
  enum class Direction { kX, kY };

  struct Span {
    int64_t low, high, origin, step;
  };

  Span SpanOf(const GeoRect& rect, Direction axis) const {
    if (axis == Direction::kX) return {rect.x1, rect.x2, page_.x1, int64_t{page_.x2} - page_.x1};
    return {rect.y1, rect.y2, page_.y1, int64_t{page_.y2} - page_.y1};
  }

  static std::optional<int64_t> Margin(const Span& span) {
    return GobjPageMargin(span.high - span.low, span.step);
  }

  int64_t PageOf(const Span& span, int64_t at) const {
    return FloorDiv(at - span.origin, span.step);
  }

  // Grown by `reach` where that still fits on a page.
  GeoRect WithMarkers(const GeoRect& rect, int32_t reach) const {
    if (reach <= 0) return rect;
    const GeoRect outer = Grown(rect, reach);
    const bool fits = int64_t{Width(outer)} + 1 < int64_t{page_.x2} - page_.x1 &&
                      int64_t{Height(outer)} + 1 < int64_t{page_.y2} - page_.y1;
    return fits ? outer : rect;
  }

  bool OnBorder(const GeoRect& rect, Direction axis) const {
    const Span span = SpanOf(rect, axis);
    if (span.step <= 0 || span.high - span.low + 1 >= span.step) return false;
    return PageOf(span, span.low) != PageOf(span, span.high);
  }

  int32_t OffBorder(const GeoRect& rect, Direction axis) const {
    const Span span = SpanOf(rect, axis);
    const std::optional<int64_t> margin = Margin(span);
    if (!margin) return 0;
    const int64_t first = PageOf(span, span.low - *margin);
    if (first == PageOf(span, span.high + *margin)) return 0;
    const int64_t border = span.origin + (first + 1) * span.step;
    const int64_t up = border + *margin - span.low;
    const int64_t down = border - *margin - span.high;
    return static_cast<int32_t>(up < -down ? up : down);
  }

  GeoRect page_;
};

// A symbol already in place that a moving one is linked to, and the gap across or down between them
// that holds the labels of their links.
struct Neighbour {
  GeoRect rect;
  int64_t across = 0;
  int64_t down = 0;
};

bool HoldsLabels(const GeoRect& at, const Neighbour& neighbour) {
  const GeoRect& other = neighbour.rect;
  const int64_t across = std::max(int64_t{other.x1} - at.x2, int64_t{at.x1} - other.x2);
  const int64_t down = std::max(int64_t{other.y1} - at.y2, int64_t{at.y1} - other.y2);
  return across >= neighbour.across || down >= neighbour.down;
}

// A symbol in place that a moving one is linked to: its centre, and those of the others in place
// that its lines go to.
struct Joined {
  GeoPoint centre;
  std::vector<GeoPoint> lines_to;
};

// Whether lines from `from` to `a` and to `b` leave it so nearly the same way that they would be
// taken for one.
bool SameWay(GeoPoint from, GeoPoint a, GeoPoint b) {
  const double ax = double(a.x) - from.x;
  const double ay = double(a.y) - from.y;
  const double bx = double(b.x) - from.x;
  const double by = double(b.y) - from.y;
  const double lengths = std::hypot(ax, ay) * std::hypot(bx, by);
  return lengths > 0 && (ax * bx + ay * by) / lengths > kParallel;
}

// A place weighed for a moving symbol, and how far it is from where the symbol was.
struct Place {
  double distance;
  GeoRect at;
};

// Room to weigh the places of a symbol in, kept from one symbol to the next: those beside the
// others and around, and those a little off the lines to the others, weighed only when none of
// the first is clear.
struct Places {
  std::vector<Place> plain;
  std::vector<Place> shifted;
  // What places of the symbol met so far: the places lie around it, and most of those that meet
  // one of the others meet one that a place before them met.
  std::vector<GeoRect> met;
};

// The nearest place for the rectangle that is clear of those filed and of the borders, `apart`
// from the others and far enough from its neighbours for the labels between: beside what it meets,
// or up to `rings` steps around.
// With `joined`, those in place that it is linked to: no two of its lines leave it the same way,
// nor does one of them leave one of those the way of another line there.
std::optional<GeoRect> RoomFor(const GeoRect& rect, const RectGrid& taken, const Pages& pages,
                               int32_t reach, const std::vector<Neighbour>& neighbours,
                               const std::vector<Joined>& joined, int32_t apart, int rings,
                               Places& places) {
  const auto lines_pass = [&](const GeoRect& at) {
    const GeoPoint centre = GeoRectCenter(at);
    for (size_t i = 0; i < joined.size(); ++i) {
      for (size_t j = i + 1; j < joined.size(); ++j) {
        if (SameWay(centre, joined[i].centre, joined[j].centre)) return false;
      }
      for (const GeoPoint other : joined[i].lines_to) {
        if (SameWay(joined[i].centre, centre, other)) return false;
      }
    }
    return true;
  };
  // Without what it is `apart` from, which the caller has looked at.
  const auto rest_clear = [&](const GeoRect& at) {
    return !pages.Crosses(at, reach) && std::ranges::all_of(neighbours, [&](const Neighbour& n) {
      return HoldsLabels(at, n);
    }) && lines_pass(at);
  };
  const GeoRect first = pages.OffBorders(rect, reach);
  const GeoRect* met = taken.FirstMet(Grown(first, apart));
  if (!met && rest_clear(first)) return first;
  places.met.clear();
  if (met) places.met.push_back(*met);
  const auto meets_taken = [&](const GeoRect& at) {
    const GeoRect grown = Grown(at, apart);
    const auto meets = [&](const GeoRect& other) { return RectGrid::Meet(other, grown); };
    if (std::ranges::any_of(places.met, meets)) return true;
    const GeoRect* other = taken.FirstMet(grown);
    if (other) places.met.push_back(*other);
    return other != nullptr;
  };
  const Pages::ForSize off_borders(pages, first, reach);
  const auto add = [&](int64_t dx, int64_t dy, std::vector<Place>& to) {
    if (std::abs(dx) > kMaxMove || std::abs(dy) > kMaxMove) return;
    const GeoRect at =
        off_borders.MovedOff(first, static_cast<int32_t>(dx), static_cast<int32_t>(dy));
    to.push_back({std::hypot(double(at.x1) - rect.x1, double(at.y1) - rect.y1), at});
  };
  // Beside another, and for one with lines, when that finds nothing, also a little off the line
  // through them.
  const int64_t shift = kApart / 2;
  const auto beside = [&](const GeoRect& other, int64_t across, int64_t down, bool shifted) {
    for (int k = shifted ? -4 : 0; k <= (shifted ? 4 : 0); ++k) {
      if (shifted && k == 0) continue;
      std::vector<Place>& to = shifted ? places.shifted : places.plain;
      add(int64_t{other.x2} + across + 1 - first.x1, k * shift, to);
      add(int64_t{other.x1} - across - 1 - first.x2, k * shift, to);
      add(k * shift, int64_t{other.y1} - down - 1 - first.y2, to);
      add(k * shift, int64_t{other.y2} + down + 1 - first.y1, to);
    }
  };
  const auto beside_all = [&](bool shifted) {
    if (met) beside(*met, apart, apart, shifted);
    for (const Neighbour& n : neighbours) {
      beside(n.rect, std::max<int64_t>(apart, n.across), std::max<int64_t>(apart, n.down), shifted);
    }
  };
  places.plain.clear();
  beside_all(false);
  const int64_t step = std::max(kApart, std::min(Width(rect), Height(rect)) / 2);
  for (int ring = 1; ring <= rings; ++ring) {
    for (int i = -ring; i <= ring; ++i) {
      const int side = std::abs(i) == ring ? 1 : 2 * ring;
      for (int j = -ring; j <= ring; j += side) add(i * step, j * step, places.plain);
    }
  }
  const auto nearest_clear = [&](std::vector<Place>& weighed) -> std::optional<GeoRect> {
    std::ranges::sort(weighed, {}, &Place::distance);
    // The same place, found beside two others or moved off a border, is as far as itself and is
    // weighed once.
    size_t same_distance = 0;
    for (size_t i = 0; i < weighed.size(); ++i) {
      const Place& place = weighed[i];
      if (place.distance != weighed[same_distance].distance) same_distance = i;
      const auto tried = [&](size_t j) { return weighed[j].at == place.at; };
      if (std::ranges::any_of(std::views::iota(same_distance, i), tried)) continue;
      if (!meets_taken(place.at) && rest_clear(place.at)) return place.at;
    }
    return std::nullopt;
  };
  if (std::optional<GeoRect> room = nearest_clear(places.plain)) return room;
  if (joined.empty()) return std::nullopt;
  places.shifted.clear();
  beside_all(true);
  return nearest_clear(places.shifted);
}

// The symbols in place that this one is linked to, with the room that their links' labels take
// between them.
std::vector<Neighbour> NeighboursOf(const SymObject& symbol,
                                    const std::unordered_map<const SymObject*, GeoRect>& placed) {
  std::vector<Neighbour> neighbours;
  for (const LinkObject* link : symbol.attached_links) {
    const SymObject* other = LinkOtherEnd(*link, symbol);
    if (!other || other == &symbol || link->Hidden()) continue;
    const auto found = placed.find(other);
    if (found == placed.end()) continue;
    Neighbour neighbour{found->second};
    for (const RoutePlace place : kRoutePlaces) {
      // The markers at the ends, turned whichever way the line leaves.
      if (const DecorSymbol* decor = link->At(place).decor.get()) {
        const GeoRect mark = GeoRectNormalize(decor->rect);
        const int32_t length = std::max(GeoRectWidth(mark), GeoRectHeight(mark));
        neighbour.across += length + kLabelMargin;
        neighbour.down += length + kLabelMargin;
      }
      const TextSymbol* label = link->At(place).label.get();
      if (!label || label->Hidden()) continue;
      const GeoRect text = GeoRectNormalize(label->rect);
      neighbour.across += GeoRectWidth(text) + 2 * kLabelMargin;
      neighbour.down += GeoRectHeight(text) + 2 * kLabelMargin;
    }
    if (neighbour.across > 0) neighbours.push_back(neighbour);
  }
  return neighbours;
}

// How far the markers at the symbol's ends of its links may reach out of it.
int32_t MarkerReach(const SymObject& symbol) {
  int32_t reach = 0;
  for (const LinkObject* link : symbol.attached_links) {
    if (link->Hidden()) continue;
    for (const auto& [place, end] : {std::pair{RoutePlace::kStart, link->from.Get()},
                                     std::pair{RoutePlace::kEnd, link->to.Get()}}) {
      const DecorSymbol* decor = link->At(place).decor.get();
      if (end != &symbol || !decor) continue;
      const GeoRect mark = GeoRectNormalize(decor->rect);
      reach = std::max(reach, std::max(GeoRectWidth(mark), GeoRectHeight(mark)) + kLabelMargin);
    }
  }
  return reach;
}

// Calls `each` with every symbol in place that this one is linked to, once, and its place, while
// it returns true.
template <typename Each>
void ForEachLinkedPlaced(const SymObject& symbol,
                         const std::unordered_map<const SymObject*, GeoRect>& placed, Each each) {
  std::unordered_set<const SymObject*> seen;
  for (const LinkObject* link : symbol.attached_links) {
    const SymObject* other = LinkOtherEnd(*link, symbol);
    if (!other || other == &symbol || link->Hidden() || !seen.insert(other).second) continue;
    const auto found = placed.find(other);
    if (found != placed.end() && !each(*other, found->second)) return;
  }
}

// The places of the symbols in place that this one is linked to, each once.
std::vector<GeoRect> LinkedPlaces(const SymObject& symbol,
                                  const std::unordered_map<const SymObject*, GeoRect>& placed) {
  std::vector<GeoRect> places;
  ForEachLinkedPlaced(symbol, placed, [&](const SymObject&, const GeoRect& place) {
    places.push_back(place);
    return true;
  });
  return places;
}

std::vector<Joined> JoinedOf(const SymObject& symbol,
                             const std::unordered_map<const SymObject*, GeoRect>& placed) {
  std::vector<Joined> joined;
  ForEachLinkedPlaced(symbol, placed, [&](const SymObject& other, const GeoRect& place) {
    if (std::ssize(joined) == kLinesWeighed) return false;
    Joined& one = joined.emplace_back(Joined{GeoRectCenter(place), {}});
    for (const LinkObject* line : other.attached_links) {
      if (std::ssize(one.lines_to) == kLinesWeighed) break;
      const SymObject* third = LinkOtherEnd(*line, other);
      if (!third || third == &symbol || third == &other || line->Hidden()) continue;
      if (const auto at = placed.find(third); at != placed.end()) {
        one.lines_to.push_back(GeoRectCenter(at->second));
      }
    }
    return true;
  });
  return joined;
}

GeoPoint MiddleOf(const std::vector<GeoRect>& places) {
  int64_t x = 0;
  int64_t y = 0;
  for (const GeoRect& place : places) {
    x += GeoRectCenter(place).x;
    y += GeoRectCenter(place).y;
  }
  const auto count = std::max<int64_t>(std::ssize(places), 1);
  return {static_cast<int32_t>(x / count), static_cast<int32_t>(y / count)};
}

// Rows that begin on the page right of everything, for the symbols that found no room nearby.
class RowsBeside {
 public:
  RowsBeside(const GeoRect& all, const GeoRect& page) {
    const GeoRect one = GeoRectNormalize(page);
    const int64_t width = std::max<int64_t>(int64_t{one.x2} - one.x1, 1);
    const int64_t column = FloorDiv(int64_t{all.x2} - one.x1, width) + 1;
    left_ = static_cast<int32_t>(one.x1 + column * width + kGobjPageMargin);
    right_ = static_cast<int32_t>(left_ + 4 * width);
    x_ = left_;
    y_ = all.y2 - kGobjPageMargin;
    lowest_ = y_;
  }

  GeoRect Next(const GeoRect& rect, const Pages& pages, int32_t reach, const RectGrid& taken) {
    for (;;) {
      if (x_ > left_ && x_ + GeoRectWidth(rect) > right_) {
        x_ = left_;
        y_ = lowest_ - kApart;
      }
      GeoRect at = rect;
      GeoRectOffset(at, x_ - rect.x1, y_ - rect.y2);
      at = pages.OffBorders(at, reach);
      x_ = at.x2 + kApart;
      lowest_ = std::min(lowest_, at.y1);
      if (!taken.Meets(GeoRectGrown(at, kApart, kApart))) return at;
    }
  }

 private:
  int32_t left_ = 0;
  int32_t right_ = 0;
  int32_t x_ = 0;
  int32_t y_ = 0;
  int32_t lowest_ = 0;
};

}  // namespace

void GobjMoveApart(DrawContext* context, GobjGroup& group, const GeoRect& page,
                   StandsBetween stands_between) {
  const Pages pages(page);
  RectGrid staying;
  std::unordered_map<const SymObject*, GeoRect> placed;
  GeoRect all{};
  std::vector<SymObject*> moving;
  std::vector<SymObject*> between;
  for (SymObject* member : group.members) {
    if (member->Hidden() || !member->object || SymAs<PolySymbol>(member)) continue;
    const GeoRect rect = GeoRectNormalize(SymGetRect(*member));
    all = GeoRectUnion(all, rect);
    if (stands_between && stands_between(*member)) {
      between.push_back(member);
      continue;
    }
    const auto holds_labels = [&](const Neighbour& n) { return HoldsLabels(rect, n); };
    if (pages.Crosses(rect, MarkerReach(*member)) || staying.Meets(rect) ||
        !std::ranges::all_of(NeighboursOf(*member, placed), holds_labels)) {
      moving.push_back(member);
    } else {
      staying.Add(rect);
      placed.emplace(member, rect);
    }
  }
  std::optional<RowsBeside> beside;
  const std::unordered_set<const SymObject*> moved(moving.begin(), moving.end());
  Places places;
  const auto move = [&](SymObject& symbol, const GeoRect& rect, const GeoRect& from,
                        const std::vector<Joined>& joined) {
    const int32_t reach = MarkerReach(symbol);
    const std::vector<Neighbour> neighbours = NeighboursOf(symbol, placed);
    std::optional<GeoRect> room =
        RoomFor(from, staying, pages, reach, neighbours, joined, kApart, kFarthestRing, places);
    if (!room) {
      room = RoomFor(from, staying, pages, reach, neighbours, joined, kNarrowApart,
                     kFarthestNarrowRing, places);
    }
    if (!room) {
      if (!beside) beside.emplace(all, page);
      room = beside->Next(from, pages, reach, staying);
    }
    SymMove(context, symbol, room->x1 - rect.x1, room->y1 - rect.y1);
    staying.Add(*room);
    placed.insert_or_assign(&symbol, *room);
  };
  for (SymObject* symbol : moving) {
    const GeoRect rect = GeoRectNormalize(SymGetRect(*symbol));
    move(*symbol, rect, rect, JoinedOf(*symbol, placed));
  }
  // Once those that they stand between are in place: they stay where they are while nothing
  // sends them away and they are still among those, if any of those moved, and otherwise look
  // for room from their middle.
  std::vector<SymObject*> leaving;
  for (SymObject* symbol : between) {
    const GeoRect rect = GeoRectNormalize(SymGetRect(*symbol));
    const bool others_moved = std::ranges::any_of(symbol->attached_links, [&](const LinkObject* l) {
      return moved.contains(LinkOtherEnd(*l, *symbol));
    });
    const std::vector<GeoRect> joined = LinkedPlaces(*symbol, placed);
    const auto among = [&] {
      if (joined.empty()) return true;
      GeoRect bounds = joined.front();
      for (const GeoRect& place : joined) bounds = GeoRectUnion(bounds, place);
      return GeoRectHasPoint(bounds, GeoRectCenter(rect));
    };
    const auto holds_labels = [&](const Neighbour& n) { return HoldsLabels(rect, n); };
    if ((others_moved && !among()) || pages.Crosses(rect, MarkerReach(*symbol)) ||
        staying.Meets(rect) || !std::ranges::all_of(NeighboursOf(*symbol, placed), holds_labels)) {
      leaving.push_back(symbol);
    } else {
      staying.Add(rect);
      placed.emplace(symbol, rect);
    }
  }
  for (SymObject* symbol : leaving) {
    const GeoRect rect = GeoRectNormalize(SymGetRect(*symbol));
    const std::vector<GeoRect> places = LinkedPlaces(*symbol, placed);
    GeoRect from = rect;
    if (!places.empty()) GeoRectCenterOn(from, MiddleOf(places));
    move(*symbol, rect, from, JoinedOf(*symbol, placed));
  }
}
