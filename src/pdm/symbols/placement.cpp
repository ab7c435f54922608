#include "pdm/symbols/placement.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <unordered_map>

#include "diagram/editor/editor.h"
#include "diagram/links/labels.h"
#include "diagram/links/link.h"
#include "diagram/pages.h"
#include "diagram/shapes.h"
#include "model/object_symbols.h"
#include "model/sub_model.h"
#include "pdm/rules/table_graph.h"
#include "pdm/symbols/box.h"
#include "pdm/symbols/display.h"
#include "pdm/symbols/symbols.h"
#include "res/pdm/window/window.h"
#include "ui/message_box.h"

namespace {

// What a table is taken to need before it has been measured.
constexpr GeoSize kUsualSize{10000, 8000};
constexpr GeoSize kGap{3000, 4000};
// Between a parent and children that other parents refer to as well: the labels of the lines that
// fan out to them and of those that come in from elsewhere find room at more than one height.
constexpr int32_t kSharedLevelGap = 6500;
constexpr int32_t kLongestRow = 360000;

// Finds the side of the square in which the rows begin, from rows of the longest length.
class RoomEstimate {
 public:
  void Add(GeoSize size) {
    row_ += size.width + kGap.width;
    if (row_ > kLongestRow) {
      row_ = 0;
      depth_ += size.height + kGap.height;
    }
    width_ = std::max(width_, row_);
  }

  bool Empty() const { return width_ == 0; }
  int32_t Side() const {
    return GeoRound(std::trunc(2 * std::sqrt((depth_ + kUsualSize.height) * width_)));
  }

 private:
  int32_t row_ = 0;
  int32_t width_ = 0;
  double depth_ = 0;
};

// The width of the label that the symbol of the reference carries, or will carry.
int32_t LabelWidth(DrawContext& measuring, const DictReference& reference) {
  const std::string text = PdmRefLabelText(reference);
  if (text.empty()) return 0;
  const auto label = GobjTextCreate({}, text, PdmDisplayOf(reference.Model()).reference_font,
                                    {TextFlag::kCenter, TextFlag::kMiddle, TextFlag::kNoClip});
  return GeoRectWidth(TextMeasure(measuring, *label));
}

// The widest label of the references from each parent to each child.
using LabelWidths = std::map<std::pair<const DictTable*, const DictTable*>, int32_t>;

LabelWidths WidestLabels(const ModelRecord& model) {
  LabelWidths widths;
  DrawContext measuring = PdmSymMeasuringContext();
  for (const DictReference* reference : ModelListOfClassOwn<DictReference>(model)) {
    int32_t& widest = widths[{&reference->Parent(), &reference->Child()}];
    widest = std::max(widest, LabelWidth(measuring, *reference));
  }
  return widths;
}

// The tables that each table is joined to either way, with the widest label between them.
using Joined =
    std::unordered_map<const DictTable*, std::vector<std::pair<const DictTable*, int32_t>>>;

Joined JoinedTables(const LabelWidths& labels) {
  Joined joined;
  joined.reserve(labels.size());
  for (const auto& [ends, width] : labels) {
    if (ends.first == ends.second) continue;
    joined[ends.first].emplace_back(ends.second, width);
    joined[ends.second].emplace_back(ends.first, width);
  }
  return joined;
}

// A child that its grandparent refers to as well would stand under its parent, in the way of
// the grandparent's line down to it: it hangs under the grandparent instead, beside its parent,
// the first of them after it and the next before it.
void HangSkippedChildrenBeside(PdmTblGraph& graph, const LabelWidths& labels) {
  for (PdmTblNode& node : graph.nodes) {
    for (size_t i = 0; i < node.children.size(); ++i) {
      PdmTblNode& below = graph.nodes[graph.places.at(node.children[i])];
      bool after = true;
      std::erase_if(below.children, [&](DictTable* grandchild) {
        if (!labels.contains({node.table, grandchild})) return false;
        node.children.insert(node.children.begin() + static_cast<ptrdiff_t>(after ? i + 1 : i++),
                             grandchild);
        after = !after;
        return true;
      });
    }
  }
}

// One printed page of the model's diagram, centred on the origin.
GeoRect PageOf(const ModelRecord& model) {
  const GobjContainer* diagram = model.diagram.Get();
  if (diagram && diagram->editor && diagram->editor->view) return diagram->editor->view->page;
  return ViewPrintedPage(1);
}

// The least move of the placed symbols, once they have been put where they go, that brings the
// page borders of the layout onto those of the diagram: away from what was drawn before. `now` is
// the centre of where they are put.
GeoPoint AlignmentWithPages(const ModelRecord& model, GeoPoint now, GeoPoint laid_out,
                            const GeoRect& extent) {
  const GeoRect page = PageOf(model);
  const GeoPoint extent_centre = GeoRectCenter(extent);
  const auto remainder = [](int32_t moved, int32_t step, int32_t away) {
    if (step <= 0) return 0;
    const int32_t rest = ((moved % step) + step) % step;
    if (rest == 0) return 0;
    if (away != 0) return away > 0 ? step - rest : -rest;
    return rest <= step / 2 ? -rest : step - rest;
  };
  const bool empty = GeoRectIsEmpty(extent);
  const int32_t dx = remainder(now.x - laid_out.x, page.x2 - page.x1,
                               empty ? 0 : (now.x > extent_centre.x ? 1 : -1));
  const int32_t dy = remainder(now.y - laid_out.y, page.y2 - page.y1,
                               empty ? 0 : (now.y > extent_centre.y ? 1 : -1));
  return {dx, dy};
}

// Moves the placed symbols beside what was drawn before (GraphFileOffsetSymbols) and onto the
// page borders of the diagram, in one walk over them: at 10,000 tables every walk over the symbols
// leaves the processor's cache.
void MovePlaced(const ModelRecord& model, GobjGroup& placed, const GeoRect& extent) {
  if (placed.members.empty()) return;
  const GeoRect laid_out = SymGetRect(placed);
  const GeoPoint beside = GraphFileOffsetOf(extent, laid_out);
  GeoRect put = laid_out;
  GeoRectOffset(put, beside.x, beside.y);
  const GeoPoint aligned =
      AlignmentWithPages(model, GeoRectCenter(put), GeoRectCenter(laid_out), extent);
  SymMove(nullptr, placed, beside.x + aligned.x, beside.y + aligned.y);
}

GeoRect RectBelow(GeoPoint corner, GeoSize size) {
  return {corner.x, corner.y - size.height, corner.x + size.width, corner.y};
}

GeoRect MoveCornerTo(SymObject& symbol, GeoPoint corner) {
  const GeoRect bounds = SymGetRect(symbol);
  SymMove(nullptr, symbol, corner.x - bounds.x1, corner.y - bounds.y2);
  return SymGetRect(symbol);
}

// Whether the children of a table that stays where it is are still laid out.
enum class BelowFixed { kLayOut, kLeave };

// Fills rows from the top left. A corner is always a top left one.
class Layout {
 public:
  // Gives the symbol to be moved; null for an object that takes no part.
  using SymbolOf = std::function<SymObject*(DictObject&)>;

  Layout(const ModelRecord& model, int32_t side, BelowFixed below_fixed, SymbolOf symbol_of)
      : graph_(PdmTblGraphBuild(model, KeptParent::kFirst)),
        labels_(WidestLabels(model)),
        joined_(JoinedTables(labels_)),
        symbol_of_(std::move(symbol_of)),
        below_fixed_(below_fixed),
        left_(-(side / 2)),
        right_(left_ + side + kUsualSize.width),
        pages_(PageOf(model)),
        corner_{left_, side / 2},
        lowest_(corner_.y) {
    placed_.reserve(graph_.nodes.size());
    HangSkippedChildrenBeside(graph_, labels_);
  }

  void AddTables() {
    for (const PdmTblNode& node : graph_.nodes) {
      if (node.Role() == TableRole::kUnrelated) Advance(PlaceAlone(*node.table), right_);
    }
    NewRow();
    for (const PdmTblNode& node : graph_.nodes) {
      if (node.Role() == TableRole::kParentOnly) Advance(PlaceWholeTree(node), kLongestRow);
    }
  }

  void AddView(DictView& view) { Advance(PlaceAlone(view), kLongestRow); }

 private:
  void NewRow() {
    lowest_ -= kGap.height;
    corner_ = {left_, lowest_};
  }

  void Advance(std::optional<GeoRect> placed, int32_t limit) {
    if (!placed) return;
    const GeoPoint by = ToNextPage(*placed);
    placed = Shift(0, *placed, by);
    corner_.y += by.y;
    lowest_ = std::min(lowest_, placed->y1 - 1);
    corner_.x = placed->x2 + 1 + kGap.width;
    if (corner_.x > limit) corner_ = {left_, lowest_ - kGap.height};
  }

  // The margin kept along the borders of a page by what is that long across them: the least for
  // what fits only without it, and nothing for what is longer than a page.
  static std::optional<int32_t> MarginFor(int32_t length, int32_t step) {
    const auto margin = GobjPageMargin(length, step);
    return margin ? std::optional(static_cast<int32_t>(*margin)) : std::nullopt;
  }

  // The move that brings what crosses a border of the printed pages, and fits on one page, to
  // the start of the next page across or down.
  GeoPoint ToNextPage(const GeoRect& placed) const {
    const GeoSize step{pages_.x2 - pages_.x1, pages_.y2 - pages_.y1};
    if (step.width <= 2 * kGobjPageMargin || step.height <= 2 * kGobjPageMargin) return {};
    GeoPoint by{};
    if (const auto margin = MarginFor(placed.x2 - placed.x1, step.width)) {
      const int32_t left = Column(placed.x1 - *margin);
      if (left != Column(placed.x2 + *margin)) {
        by.x = pages_.x1 + (left + 1) * step.width + *margin - placed.x1;
      }
    }
    if (const auto margin = MarginFor(placed.y2 - placed.y1, step.height)) {
      const int32_t top = Row(placed.y2 + *margin);
      if (Row(placed.y1 - *margin) != top) {
        by.y = pages_.y1 + top * step.height - *margin - placed.y2;
      }
    }
    return by;
  }

  // The least move across that takes the rectangle off a border between page columns and
  // keeps it within the other.
  int32_t OffBorderAcross(const GeoRect& placed, const GeoRect& within) const {
    const int32_t step = pages_.x2 - pages_.x1;
    if (step <= 2 * kGobjPageMargin) return 0;
    const auto margin = MarginFor(placed.x2 - placed.x1, step);
    if (!margin) return 0;
    const int32_t left = Column(placed.x1 - *margin);
    if (left == Column(placed.x2 + *margin)) return 0;
    const int32_t border = pages_.x1 + (left + 1) * step;
    const int32_t to_right = border + *margin - placed.x1;
    const int32_t to_left = border - *margin - placed.x2;
    const auto stays_within = [&](int32_t by) {
      return placed.x1 + by >= within.x1 && placed.x2 + by <= within.x2;
    };
    const int32_t nearer = to_right < -to_left ? to_right : to_left;
    const int32_t farther = nearer == to_right ? to_left : to_right;
    if (stays_within(nearer)) return nearer;
    return stays_within(farther) ? farther : 0;
  }

  int32_t Column(int32_t x) const { return FloorDiv(x - pages_.x1, pages_.x2 - pages_.x1); }
  int32_t Row(int32_t y) const { return FloorDiv(y - pages_.y1, pages_.y2 - pages_.y1); }

  // Moves the symbols placed since the first given, and gives the rectangle where it is now.
  GeoRect Shift(size_t first, GeoRect placed, GeoPoint by) {
    if (by == GeoPoint{}) return placed;
    for (size_t i = first; i < moved_.size(); ++i) SymMove(nullptr, *moved_[i], by.x, by.y);
    GeoRectOffset(placed, by.x, by.y);
    return placed;
  }

  static int32_t FloorDiv(int32_t value, int32_t step) {
    return static_cast<int32_t>(std::floor(static_cast<double>(value) / step));
  }

  std::optional<GeoRect> PlaceAlone(DictObject& object) {
    moved_.clear();
    SymObject* symbol = symbol_of_(object);
    if (!symbol) return std::nullopt;
    moved_.push_back(symbol);
    return MoveCornerTo(*symbol, corner_);
  }

  std::optional<GeoRect> PlaceWholeTree(const PdmTblNode& node) {
    moved_.clear();
    const bool beside_previous = corner_.x != left_;
    ++tree_;
    std::optional<GeoRect> placed = PlaceTree(node, corner_);
    if (!placed || !beside_previous) return placed;
    // The lines to the tree before cross the gap between them: what stands side by side across
    // it keeps the room of their labels.
    int32_t wanting = 0;
    for (const SymObject* symbol : moved_) {
      const auto* table = static_cast<const DictTable*>(symbol->object.Get());
      const auto joined = joined_.find(table);
      if (joined == joined_.end()) continue;
      const GeoRect own = SymGetRect(*symbol);
      for (const auto& [other, label] : joined->second) {
        const auto there = placed_.find(other);
        if (there == placed_.end() || there->second.tree != tree_ - 1) continue;
        const GeoRect before = SymGetRect(*there->second.symbol);
        if (before.y1 > own.y2 || own.y1 > before.y2) continue;
        wanting = std::max(wanting, before.x2 + 1 + kGap.width + label - own.x1);
      }
    }
    return wanting > 0 ? Shift(0, *placed, {wanting, 0}) : placed;
  }

  // The bounds of the tree; nothing when no part of it was moved.
  std::optional<GeoRect> PlaceTree(const PdmTblNode& node, GeoPoint corner) {
    SymObject* symbol = symbol_of_(*node.table);
    if (!symbol && below_fixed_ == BelowFixed::kLeave) return std::nullopt;
    GeoRect own = RectBelow(corner, kUsualSize);
    if (symbol) {
      moved_.push_back(symbol);
      placed_[node.table] = {symbol, tree_};
      own = MoveCornerTo(*symbol, corner);
      own = Shift(moved_.size() - 1, own, ToNextPage(own));
    }
    GeoRect tree = own;
    const bool shared = std::ranges::any_of(node.children, [&](const DictTable* child) {
      return PdmTblGraphFindNode(graph_, *child)->as_child > 1;
    });
    GeoPoint next{own.x1, own.y1 - 1 - (shared ? kSharedLevelGap : kGap.height)};
    // The labels of neighbouring references sit about halfway down their lines: the children
    // stand apart by both labels, so that the labels stay apart too.
    int32_t label_before = 0;
    const SymObject* sibling_before = nullptr;
    for (const DictTable* child : node.children) {
      const int32_t label = LabelOf(*node.table, *child);
      if (label_before > 0) next.x += std::max(0, label_before + label - kGap.width);
      const size_t first = moved_.size();
      if (auto placed = PlaceTree(*PdmTblGraphFindNode(graph_, *child), next)) {
        // Siblings joined to each other keep the room of that label between them.
        const SymObject* child_symbol =
            first < moved_.size() && moved_[first]->object.Get() == child ? moved_[first] : nullptr;
        if (sibling_before && child_symbol) {
          const auto* before = static_cast<const DictTable*>(sibling_before->object.Get());
          const int32_t between = std::max(LabelOf(*before, *child), LabelOf(*child, *before));
          if (between > 0) {
            const int32_t wanting = SymGetRect(*sibling_before).x2 + 1 + kGap.width + between -
                                    SymGetRect(*child_symbol).x1;
            if (wanting > 0) placed = Shift(first, *placed, {wanting, 0});
          }
        }
        placed = Shift(first, *placed, {ToNextPage(*placed).x, 0});
        next.x = placed->x2 + 1 + kGap.width;
        tree = GeoRectUnion(tree, *placed);
        label_before = label;
        if (child_symbol) sibling_before = child_symbol;
      }
    }
    if (!symbol) return tree == own ? std::nullopt : std::optional(tree);
    SymMove(nullptr, *symbol, (GeoRectWidth(tree) - GeoRectWidth(own)) / 2, 0);
    // Centred over its children, it may yet stand on a border: it goes to the nearer side that
    // is still over them.
    own = SymGetRect(*symbol);
    if (const int32_t across = OffBorderAcross(own, tree)) SymMove(nullptr, *symbol, across, 0);
    return tree;
  }

  int32_t LabelOf(const DictTable& parent, const DictTable& child) const {
    const auto found = labels_.find({&parent, &child});
    return found == labels_.end() ? 0 : found->second;
  }

  struct Placed {
    const SymObject* symbol;
    int tree;
  };

  PdmTblGraph graph_;
  const LabelWidths labels_;
  const Joined joined_;
  const SymbolOf symbol_of_;
  const BelowFixed below_fixed_;
  const int32_t left_;
  const int32_t right_;  // of the rows of unrelated tables
  const GeoRect pages_;
  GeoPoint corner_;
  int32_t lowest_;
  std::vector<SymObject*> moved_;  // by the placement under way
  std::unordered_map<const DictTable*, Placed> placed_;
  int tree_ = 0;  // the number of the tree under way
};

void PlaceTablesAndViews(ModelRecord& model, GobjGroup& placed) {
  RoomEstimate room;
  for (const ObjClass each : {ObjClass::kTable, ObjClass::kView}) {
    for (const DictObject* object : ModelListOfClassOwn(model, each)) {
      if (!ObjFindSymbol(*object, model)) room.Add(kUsualSize);
    }
  }
  if (room.Empty()) return;
  Layout layout(model, room.Side(), BelowFixed::kLayOut, [&](DictObject& object) {
    SymObject* symbol = ObjFindSymbol(object, model) ? nullptr : PdmAddSymbol(model, object);
    if (symbol) GobjGroupAdd(placed, *symbol);
    return symbol;
  });
  layout.AddTables();
  for (DictView* view : ModelListOfClassOwn<DictView>(model)) layout.AddView(*view);
}

// The symbols made.
std::vector<LinkObject*> PlaceReferences(ModelRecord& model, GobjGroup& placed) {
  std::vector<LinkObject*> made;
  for (DictReference* reference : ModelListOfClassOwn<DictReference>(model)) {
    if (ObjFindSymbol(*reference, model)) continue;
    LinkObject* link = PdmAddReferenceSymbol(model, *reference);
    if (!link) continue;
    made.push_back(link);
    if (GobjGroupHas(placed, *link->from.Get()) && GobjGroupHas(placed, *link->to.Get())) {
      GobjGroupAdd(placed, *link);
    }
  }
  return made;
}

std::vector<LinkObject*> ReferenceSymbolsOf(const ModelRecord& model) {
  std::vector<LinkObject*> links;
  for (const DictReference* reference : ModelListOfClassOwn<DictReference>(model)) {
    if (auto* link = SymAs<LinkObject>(ObjFindSymbol(*reference, model))) links.push_back(link);
  }
  return links;
}

void ShowWhole(const GobjContainer& diagram) {
  if (!diagram.editor) return;
  ViewZoomToGroup(*diagram.editor->view, diagram);
  ViewInvalidate(*diagram.editor->view);
}

}  // namespace

void PdmPlaceMissingSymbols(ModelRecord& model, Place what) {
  GobjContainer* diagram = model.diagram.Get();
  if (!diagram) return;
  const GeoRect extent = SymGetRect(*diagram);
  const std::unique_ptr<GobjGroup> placed = GobjGroupCreateTemp();
  if (what == Place::kEverything) PlaceTablesAndViews(model, *placed);
  std::vector<LinkObject*> references = PlaceReferences(model, *placed);
  MovePlaced(model, *placed, extent);
  // The lines between trees cross wherever their tables stand.
  LinkSpreadLabels(*diagram, std::move(references), PageOf(model));
}

void PdmArrangeSymbols(ModelRecord& model) {
  GobjContainer* diagram = model.diagram.Get();
  if (!diagram) return;
  const auto symbol_of = [&model](const DictObject& table) { return ObjFindSymbol(table, model); };
  RoomEstimate room;
  for (const DictTable* table : ModelListOfClassOwn<DictTable>(model)) {
    if (!symbol_of(*table)) continue;
    const GeoRect bounds = SymGetRect(*symbol_of(*table));
    room.Add({bounds.x2 - bounds.x1, bounds.y2 - bounds.y1});
  }
  if (!room.Empty()) Layout(model, room.Side(), BelowFixed::kLeave, symbol_of).AddTables();
  MovePlaced(model, *diagram, {});
  LinkSpreadLabels(*diagram, ReferenceSymbolsOf(model), PageOf(model));
  ShowWhole(*diagram);
}

void PdmGenDefaultSymbols(Window owner, ModelRecord& model) {
  const BoxAnswer answer = MsgConfirm(owner, str::kAskDefaultSymbols, BoxButtons::kYesNoCancel);
  if (!model.diagram || (answer != BoxAnswer::kYes && answer != BoxAnswer::kNo)) return;
  const WaitCursor wait;
  if (ModelIsSubModel(model)) SubModelAddLinks(model);
  PdmPlaceMissingSymbols(model,
                         answer == BoxAnswer::kYes ? Place::kEverything : Place::kReferences);
  ShowWhole(*model.diagram.Get());
}
