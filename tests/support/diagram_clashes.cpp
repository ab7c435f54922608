/*
 * Finds faults in the layout of a diagram and returns one text for each. DiagramClashes sorts the
 * visible members into lines, their labels and the symbols that stand for an object, and hands
 * these lists to the checks, which append to one shared list. Overlaps and symbols across page
 * borders are always looked for; the two options switch on the checks of labels and markers and
 * those of line routes. Many tests shrink a rectangle by one unit first, so that mere touching
 * does not count. The lists hold plain pointers into the diagram, which must outlive the call.
 */
#include "support/diagram_clashes.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "cdm/objects.h"
#include "diagram/builtin.h"
#include "diagram/container.h"
#include "diagram/links/decor.h"
#include "diagram/links/link.h"
#include "diagram/shapes.h"
#include "model/object.h"

namespace {

using Named = std::pair<std::string, GeoRect>;

// A symbol without an object is named by its number, such as "#7"; the ends of a line may be such
// symbols.
std::string NameOf(const SymObject& symbol) {
  const DictObject* object = symbol.object.Get();
  return object ? object->Code() : "#" + std::to_string(symbol.number);
}

// Column and row of the page that holds the point, counted from the given page. Rounding down
// matters left of and above it: with a page from 0 to 1000, x = -1 is in column -1, where
// truncation would give 0. The page must have a width and a height.
std::pair<int64_t, int64_t> PageOf(const GeoRect& page, int32_t x, int32_t y) {
  return {static_cast<int64_t>(std::floor(1.0 * (x - page.x1) / (page.x2 - page.x1))),
          static_cast<int64_t>(std::floor(1.0 * (y - page.y1) / (page.y2 - page.y1)))};
}

void AddOverlaps(const std::vector<Named>& rects, std::string_view what,
                 std::vector<std::string>& clashes) {
  for (size_t i = 0; i < rects.size(); ++i) {
    for (size_t j = i + 1; j < rects.size(); ++j) {
      if (GeoRectIntersects(rects[i].second, rects[j].second)) {
        clashes.push_back(std::string(what) + " " + rects[i].first + " and " + rects[j].first);
      }
    }
  }
}

// Opposite corners on different pages mean a border lies between them. The far border belongs to
// the next page, so with pages 1000 wide a rectangle from 900 to exactly 1000 counts as crossing.
bool OnBorder(const GeoRect& page, const GeoRect& rect) {
  return PageOf(page, rect.x1, rect.y1) != PageOf(page, rect.x2, rect.y2);
}

std::string LineName(const LinkObject& line) {
  const SymObject* from = line.from.Get();
  const SymObject* to = line.to.Get();
  return (from ? NameOf(*from) : "?") + ">" + (to ? NameOf(*to) : "?");
}

// The cross product of o to a and o to b: its size is the distance of b from the line through o
// and a, times the length from o to a. The coordinates are widened first, so that differences and
// products are not computed in 32 bits.
int64_t Cross(GeoPoint o, GeoPoint a, GeoPoint b) {
  return (int64_t{a.x} - o.x) * (int64_t{b.y} - o.y) - (int64_t{a.y} - o.y) * (int64_t{b.x} - o.x);
}

// Whether the two segments lie along one line, too close to be told apart, for more than
// that width.
bool Share(GeoPoint a, GeoPoint b, GeoPoint c, GeoPoint d) {
  // Used twice: as the greatest distance of c and d from the line through a and b, and as the
  // overlap that must be exceeded.
  constexpr double kNear = 300;
  // A segment of no length has no direction, and the divisions by length below would fail for it.
  if (a == b || c == d) return false;
  const double length = std::hypot(double(b.x) - a.x, double(b.y) - a.y);
  if (std::abs(Cross(a, b, c)) / length > kNear || std::abs(Cross(a, b, d)) / length > kNear) {
    return false;
  }
  // How far along the segment from a to b the point projects, measured from a; it may be negative
  // or beyond the length.
  const auto along = [&](GeoPoint p) {
    return ((double(p.x) - a.x) * (double(b.x) - a.x) + (double(p.y) - a.y) * (double(b.y) - a.y)) /
           length;
  };
  // The overlap is clamped to the first segment. With a (0,0), b (1000,0), c (200,100) and d
  // (900,100), both distances are 100 and the overlap runs from 200 to 900; 700 is more than 300,
  // so they share.
  const double low = std::max(0.0, std::min(along(c), along(d)));
  const double high = std::min(length, std::max(along(c), along(d)));
  return high - low > kNear;
}

// The length of the part of the segment inside the rectangle.
double LengthInside(GeoPoint a, GeoPoint b, const GeoRect& box) {
  // The part still inside, as fractions of the way from a to b. Each axis narrows it: from (0,0)
  // to (10,0) with a box from 2 to 6 in x and -1 to 1 in y, it becomes 0.2 to 0.6, a length of 4.
  double low = 0;
  double high = 1;
  const auto keep = [&](double from, double by, double least, double most) {
    if (std::abs(by) < 1e-9) {
      // The segment runs parallel to this pair of sides and outside them. As high can only fall
      // and low only rise, the range stays empty whatever the other axis gives.
      if (from < least || from > most) high = -1;
      return;
    }
    const double t1 = (least - from) / by;
    const double t2 = (most - from) / by;
    low = std::max(low, std::min(t1, t2));
    high = std::min(high, std::max(t1, t2));
  };
  keep(a.x, double(b.x) - a.x, box.x1, box.x2);
  keep(a.y, double(b.y) - a.y, box.y1, box.y2);
  return high <= low ? 0 : (high - low) * std::hypot(double(b.x) - a.x, double(b.y) - a.y);
}

// A line that bends out further than this beyond the symbols at its ends and those that it goes
// round, or a segment between two bends that runs nearer than the gap past a symbol for longer
// than the run, without crossing it, as if squeezed between it and another: the segments at the
// ends go where their symbols stand.
constexpr int32_t kFarOut = 2500;
constexpr int32_t kAlongGap = 1000;
constexpr double kAlongRun = 3000;

void AddLineClashes(const std::vector<const LinkObject*>& lines,
                    const std::vector<const SymObject*>& symbols, const GeoRect& page,
                    std::vector<std::string>& clashes) {
  for (const LinkObject* line : lines) {
    const SymObject* from = line->from.Get();
    const SymObject* to = line->to.Get();
    // Such a line is left out of the checks on single lines, but the comparison of pairs below
    // still takes in its points.
    if (!from || !to || line->points.empty()) continue;
    const GeoRect from_rect = GeoRectNormalize(SymGetRect(*from));
    const GeoRect to_rect = GeoRectNormalize(SymGetRect(*to));
    // Each end meets its symbol.
    if (!GeoRectHasPoint(from_rect, line->points.front()) ||
        !GeoRectHasPoint(to_rect, line->points.back())) {
      clashes.push_back("line " + LineName(*line) + " ends off its symbols");
    }
    GeoRect ends = GeoRectUnion(from_rect, to_rect);
    const GeoPoint first = line->points.front();
    const GeoPoint last = line->points.back();
    // Symbols on the straight way between the two end points widen the allowed area, since the
    // line has to bend round them.
    for (const SymObject* symbol : symbols) {
      const GeoRect rect = GeoRectNormalize(SymGetRect(*symbol));
      if (GeoSegmentHitsRect({first.x, first.y, last.x, last.y}, rect)) {
        ends = GeoRectUnion(ends, rect);
      }
    }
    ends = GeoRectGrown(ends, kFarOut, kFarOut);
    // A line from a symbol back to itself has to loop outwards, so it is not held to these bounds.
    if (from != to && !std::ranges::all_of(line->points, [&](GeoPoint point) {
          return GeoRectHasPoint(ends, point);
        })) {
      clashes.push_back("line " + LineName(*line) + " bends far out of its ends");
    }
    for (const SymObject* symbol : symbols) {
      if (symbol == from || symbol == to) continue;
      const GeoRect rect = GeoRectNormalize(SymGetRect(*symbol));
      const GeoRect near = GeoRectGrown(rect, kAlongGap, kAlongGap);
      // Leaves out the first and the last segment: with five points it tests 1 to 2 and 2 to 3,
      // counted from 0, and with fewer than four points nothing.
      for (size_t i = 2; i + 1 < line->points.size(); ++i) {
        const GeoPoint a = line->points[i - 1];
        const GeoPoint b = line->points[i];
        if (GeoSegmentHitsRect({a.x, a.y, b.x, b.y}, rect)) continue;
        if (LengthInside(a, b, near) > kAlongRun) {
          clashes.push_back("line " + LineName(*line) + " runs along " + NameOf(*symbol));
          // One clash for each line and symbol is enough, however many segments run along it.
          break;
        }
      }
    }
    for (const RoutePlace place : kRoutePlaces) {
      const DecorSymbol* decor = line->At(place).decor.get();
      if (decor && OnBorder(page, GeoRectNormalize(decor->rect))) {
        clashes.push_back("marker of " + LineName(*line) + " crosses a page border");
      }
    }
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    for (size_t j = i + 1; j < lines.size(); ++j) {
      const std::vector<GeoPoint>& one = lines[i]->points;
      const std::vector<GeoPoint>& other = lines[j]->points;
      // Ends both loops at the first shared segment, so that each pair of lines is reported at
      // most once.
      bool shared = false;
      for (size_t a = 1; a < one.size() && !shared; ++a) {
        for (size_t c = 1; c < other.size() && !shared; ++c) {
          shared = Share(one[a - 1], one[a], other[c - 1], other[c]);
        }
      }
      if (shared) {
        clashes.push_back("lines " + LineName(*lines[i]) + " and " + LineName(*lines[j]) +
                          " share a segment");
      }
    }
  }
}

// An inheritance stands among the symbols of its parent and children.
void AddStrayInheritances(const std::vector<const SymObject*>& symbols,
                          std::vector<std::string>& clashes) {
  for (const SymObject* symbol : symbols) {
    if (!ObjCast<CdmInheritance>(symbol->object.Get())) continue;
    // Stays empty when no visible link leads to another symbol; the inheritance then has no family
    // to be measured against and is passed over.
    std::optional<GeoRect> family;
    for (const LinkObject* link : symbol->attached_links) {
      const SymObject* other = LinkOtherEnd(*link, *symbol);
      if (!other || other == symbol || link->Hidden()) continue;
      const GeoRect rect = GeoRectNormalize(SymGetRect(*other));
      family = family ? GeoRectUnion(*family, rect) : rect;
    }
    // Only the centre has to be within the joint bounds, so the inheritance's own symbol may reach
    // beyond them.
    if (family && !GeoRectHasPoint(*family, SymCenter(*symbol))) {
      clashes.push_back(NameOf(*symbol) + " stands away from its family");
    }
  }
}

}  // namespace

// A label as placed, with the line that carries it. The rectangle is normalized, and from and to
// are null when the line has no symbol at that end.
struct Label {
  std::string link;
  GeoRect rect;
  const SymObject* from;
  const SymObject* to;
  const LinkObject* line;
  bool middle;
};

namespace {

// Callers pass a rectangle already shrunk by one unit, so a line that just touches the label's
// edge is not met.
bool MeetsLine(const LinkObject& line, const GeoRect& inside) {
  for (size_t i = 1; i < line.points.size(); ++i) {
    const GeoPoint a = line.points[i - 1];
    const GeoPoint b = line.points[i];
    if (GeoSegmentHitsRect({a.x, a.y, b.x, b.y}, inside)) return true;
  }
  return false;
}

// Whether some place along the label's own line, of the label's size, lies on no symbol, label,
// marker or other line.
bool RoomAlong(const Label& label, const std::vector<const LinkObject*>& lines,
               const std::vector<GeoRect>& symbols, const std::vector<GeoRect>& labels) {
  const std::vector<GeoPoint>& route = label.line->points;
  double total = 0;
  for (size_t i = 1; i < route.size(); ++i) {
    total += std::hypot(double(route[i].x) - route[i - 1].x, double(route[i].y) - route[i - 1].y);
  }
  const int32_t half_width = GeoRectWidth(label.rect) / 2;
  const int32_t half_height = GeoRectHeight(label.rect) / 2;
  constexpr int kPlaces = 64;
  // Tries 63 evenly spaced places and leaves out both ends of the route; on a route of 6400 units
  // they are 100 apart.
  for (int place = 1; place < kPlaces; ++place) {
    double left = total * place / kPlaces;
    size_t i = 1;
    // Walks to the segment that holds the place: with segments of 300 and 500, place 32 is at 400,
    // which is 100 into the second. Stopping at the last segment keeps the index valid even if
    // rounding leaves a little too much.
    for (; i + 1 < route.size(); ++i) {
      const double length =
          std::hypot(double(route[i].x) - route[i - 1].x, double(route[i].y) - route[i - 1].y);
      if (left <= length) break;
      left -= length;
    }
    const GeoPoint a = route[i - 1];
    const GeoPoint b = route[i];
    // Two equal neighbouring points would otherwise mean a division by zero.
    const double length = std::max(1.0, std::hypot(double(b.x) - a.x, double(b.y) - a.y));
    const GeoPoint at{a.x + static_cast<int32_t>((b.x - a.x) * left / length),
                      a.y + static_cast<int32_t>((b.y - a.y) * left / length)};
    const GeoRect there{at.x - half_width, at.y - half_height, at.x + half_width,
                        at.y + half_height};
    const GeoRect inside = GeoRectGrown(there, -1, -1);
    const auto meets = [&](const GeoRect& rect) { return GeoRectIntersects(inside, rect); };
    if (std::ranges::any_of(symbols, meets)) continue;
    // The label itself is in this list and is told apart by its rectangle, as its present place
    // must not block the places next to it.
    if (std::ranges::any_of(
            labels, [&](const GeoRect& other) { return other != label.rect && meets(other); })) {
      continue;
    }
    // Markers of every line block a place, the label's own line included; the route itself blocks
    // only when it belongs to another line.
    const bool on_lines = std::ranges::any_of(lines, [&](const LinkObject* line) {
      for (const RoutePlace end : kRoutePlaces) {
        const DecorSymbol* decor = line->At(end).decor.get();
        if (decor && meets(GeoRectNormalize(decor->rect))) return true;
      }
      return line != label.line && MeetsLine(*line, inside);
    });
    if (!on_lines) return true;
  }
  return false;
}

constexpr int32_t kMarkerGap = 100;

// A label that lies on an arrowhead or end marker of any line, its own included, or a middle label
// across another line where its own line has room clear of everything (an end label sits by its
// symbol, where the lines of that symbol meet): one that only touches it is clear.
void AddLabelsOnLines(const std::vector<Label>& labels, const std::vector<const LinkObject*>& lines,
                      const std::vector<GeoRect>& symbols, std::vector<std::string>& clashes) {
  std::vector<GeoRect> label_rects;
  for (const Label& label : labels) label_rects.push_back(label.rect);
  for (const Label& label : labels) {
    const GeoRect inside = GeoRectGrown(label.rect, -1, -1);
    // A middle label keeps a gap from the markers too, where it would be read as theirs.
    const GeoRect off_markers =
        label.middle ? GeoRectGrown(label.rect, kMarkerGap, kMarkerGap) : inside;
    // The search for room is costly and does not depend on the line that is crossed, so it runs at
    // the first crossing and its answer serves the others.
    std::optional<bool> room;
    for (const LinkObject* line : lines) {
      const std::string name = LineName(*line);
      for (const RoutePlace place : kRoutePlaces) {
        const DecorSymbol* decor = line->At(place).decor.get();
        if (decor && GeoRectIntersects(off_markers, GeoRectNormalize(decor->rect))) {
          clashes.push_back("label of " + label.link + " on a marker of " + name);
        }
      }
      if (line == label.line || !label.middle || !MeetsLine(*line, inside)) continue;
      if (!room) room = RoomAlong(label, lines, symbols, label_rects);
      if (*room) clashes.push_back("label of " + label.link + " on the line of " + name);
    }
  }
}

}  // namespace

std::vector<std::string> DiagramClashes(const GobjContainer& diagram, const GeoRect& page,
                                        LabelsOnSymbols on_symbols, LineFaults line_faults) {
  std::vector<Named> boxes;
  // Filled in step with boxes: the same index means the same symbol in both, which the count of
  // ends met below relies on.
  std::vector<const SymObject*> symbols;
  std::vector<Named> labels;
  std::vector<Label> placed_labels;
  std::vector<const LinkObject*> lines;
  for (const SymObject* member : diagram.members) {
    if (member->Hidden()) continue;
    if (const auto* line = SymAs<LinkObject>(member)) {
      lines.push_back(line);
      const SymObject* from = line->from.Get();
      const SymObject* to = line->to.Get();
      const std::string name = (from ? NameOf(*from) : "?") + ">" + (to ? NameOf(*to) : "?");
      for (const RoutePlace place : kRoutePlaces) {
        if (const TextSymbol* label = line->At(place).label.get()) {
          labels.emplace_back(name, GeoRectNormalize(label->rect));
          placed_labels.push_back(
              {name, labels.back().second, from, to, line, place == RoutePlace::kMiddle});
        }
      }
    } else if (member->object.Get()) {
      boxes.emplace_back(NameOf(*member), GeoRectNormalize(SymGetRect(*member)));
      symbols.push_back(member);
    }
  }
  std::vector<std::string> clashes;
  // The markers at the ends of a line, squeezed onto each other or onto the symbol at the far end.
  for (const SymObject* member : diagram.members) {
    const auto* line = SymAs<LinkObject>(member);
    if (on_symbols == LabelsOnSymbols::kAllowed || !line || line->Hidden()) continue;
    const DecorSymbol* start = line->At(RoutePlace::kStart).decor.get();
    const DecorSymbol* end = line->At(RoutePlace::kEnd).decor.get();
    const SymObject* from = line->from.Get();
    const SymObject* to = line->to.Get();
    if (!from || !to || from == to) continue;
    // A missing marker meets nothing, so a line with a marker at just one end is still tested.
    const auto meets = [](const DecorSymbol* decor, const GeoRect& rect) {
      return decor && GeoRectIntersects(GeoRectGrown(GeoRectNormalize(decor->rect), -1, -1), rect);
    };
    // Each marker is held against the symbol at the other end, since it naturally sits by its own.
    const GeoRect far_of_start = GeoRectNormalize(SymGetRect(*to));
    const GeoRect far_of_end = GeoRectNormalize(SymGetRect(*from));
    if (meets(start, far_of_start) || meets(end, far_of_end) ||
        (start && end && meets(start, GeoRectNormalize(end->rect)))) {
      clashes.push_back("markers of " + NameOf(*from) + ">" + NameOf(*to) + " between its ends");
    }
  }
  if (line_faults == LineFaults::kClash) {
    AddLineClashes(lines, symbols, page, clashes);
    AddStrayInheritances(symbols, clashes);
  }
  AddOverlaps(boxes, "symbols", clashes);
  AddOverlaps(labels, "labels", clashes);
  for (const Label& label : placed_labels) {
    if (on_symbols == LabelsOnSymbols::kAllowed) break;
    // One that only touches an outline is not under it.
    const GeoRect inside = GeoRectGrown(label.rect, -1, -1);
    // Counts the symbols of its own link that the label lies under. Both at once means that it is
    // squeezed between them and adds a further clash; a link from a symbol to itself has one box
    // and never reaches two.
    int ends_met = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (!GeoRectIntersects(inside, boxes[i].second)) continue;
      clashes.push_back("label of " + label.link + " under " + boxes[i].first);
      if (symbols[i] == label.from || symbols[i] == label.to) ++ends_met;
    }
    if (ends_met > 1) clashes.push_back("label of " + label.link + " between its ends");
  }
  if (on_symbols == LabelsOnSymbols::kClash) {
    std::vector<GeoRect> symbol_rects;
    for (const auto& [name, box] : boxes) symbol_rects.push_back(box);
    AddLabelsOnLines(placed_labels, lines, symbol_rects, clashes);
  }
  for (const auto& [name, box] : boxes) {
    // A symbol as wide or as high as the page, or larger, cannot be expected to keep clear of the
    // borders, so it is not reported.
    const bool fits =
        GeoRectWidth(box) < GeoRectWidth(page) && GeoRectHeight(box) < GeoRectHeight(page);
    if (fits && PageOf(page, box.x1, box.y1) != PageOf(page, box.x2, box.y2)) {
      clashes.push_back(name + " crosses a page border");
    }
  }
  return clashes;
}
