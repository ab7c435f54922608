#include "pdm/symbols/placement.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "diagram/editor/editor.h"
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
int32_t LabelWidth(const DictReference& reference) {
  const std::string text = PdmRefLabelText(reference);
  if (text.empty()) return 0;
  DrawContext measuring = PdmSymMeasuringContext();
  const auto label = GobjTextCreate({}, text, PdmDisplayOf(reference.Model()).reference_font,
                                    {TextFlag::kCenter, TextFlag::kMiddle, TextFlag::kNoClip});
  return GeoRectWidth(TextMeasure(measuring, *label));
}

// The widest label of the references from each parent to each child.
using LabelWidths = std::map<std::pair<const DictTable*, const DictTable*>, int32_t>;

LabelWidths WidestLabels(const ModelRecord& model) {
  LabelWidths widths;
  for (const DictReference* reference : ModelListOfClassOwn<DictReference>(model)) {
    int32_t& widest = widths[{&reference->Parent(), &reference->Child()}];
    widest = std::max(widest, LabelWidth(*reference));
  }
  return widths;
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
        symbol_of_(std::move(symbol_of)),
        below_fixed_(below_fixed),
        left_(-(side / 2)),
        right_(left_ + side + kUsualSize.width),
        corner_{left_, side / 2},
        lowest_(corner_.y) {}

  void AddTables() {
    for (const PdmTblNode& node : graph_.nodes) {
      if (node.Role() == TableRole::kUnrelated) Advance(PlaceAlone(*node.table), right_);
    }
    NewRow();
    for (const PdmTblNode& node : graph_.nodes) {
      if (node.Role() == TableRole::kParentOnly) Advance(PlaceTree(node, corner_), kLongestRow);
    }
  }

  void AddView(DictView& view) { Advance(PlaceAlone(view), kLongestRow); }

 private:
  void NewRow() {
    lowest_ -= kGap.height;
    corner_ = {left_, lowest_};
  }

  void Advance(const std::optional<GeoRect>& placed, int32_t limit) {
    if (!placed) return;
    lowest_ = std::min(lowest_, corner_.y - GeoRectHeight(*placed));
    corner_.x += GeoRectWidth(*placed) + kGap.width;
    if (corner_.x > limit) corner_ = {left_, lowest_ - kGap.height};
  }

  std::optional<GeoRect> PlaceAlone(DictObject& object) const {
    SymObject* symbol = symbol_of_(object);
    return symbol ? std::optional(MoveCornerTo(*symbol, corner_)) : std::nullopt;
  }

  // The bounds of the tree; nothing when no part of it was moved.
  std::optional<GeoRect> PlaceTree(const PdmTblNode& node, GeoPoint corner) const {
    SymObject* symbol = symbol_of_(*node.table);
    if (!symbol && below_fixed_ == BelowFixed::kLeave) return std::nullopt;
    const GeoRect own = symbol ? MoveCornerTo(*symbol, corner) : RectBelow(corner, kUsualSize);
    GeoRect tree = own;
    GeoPoint next{corner.x, corner.y - GeoRectHeight(own) - kGap.height};
    // The labels of neighbouring references sit about halfway down their lines: the children
    // stand apart by both labels, so that the labels stay apart too.
    int32_t label_before = 0;
    for (const DictTable* child : node.children) {
      const int32_t label = LabelOf(*node.table, *child);
      if (label_before > 0) next.x += std::max(0, label_before + label - kGap.width);
      if (const auto placed = PlaceTree(*PdmTblGraphFindNode(graph_, *child), next)) {
        next.x += GeoRectWidth(*placed) + kGap.width;
        tree = GeoRectUnion(tree, *placed);
        label_before = label;
      }
    }
    if (!symbol) return tree == own ? std::nullopt : std::optional(tree);
    SymMove(nullptr, *symbol, (GeoRectWidth(tree) - GeoRectWidth(own)) / 2, 0);
    return tree;
  }

  int32_t LabelOf(const DictTable& parent, const DictTable& child) const {
    const auto found = labels_.find({&parent, &child});
    return found == labels_.end() ? 0 : found->second;
  }

  const PdmTblGraph graph_;
  const LabelWidths labels_;
  const SymbolOf symbol_of_;
  const BelowFixed below_fixed_;
  const int32_t left_;
  const int32_t right_;  // of the rows of unrelated tables
  GeoPoint corner_;
  int32_t lowest_;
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

void PlaceReferences(ModelRecord& model, GobjGroup& placed) {
  for (DictReference* reference : ModelListOfClassOwn<DictReference>(model)) {
    if (ObjFindSymbol(*reference, model)) continue;
    LinkObject* link = PdmAddReferenceSymbol(model, *reference);
    if (link && GobjGroupHas(placed, *link->from.Get()) && GobjGroupHas(placed, *link->to.Get())) {
      GobjGroupAdd(placed, *link);
    }
  }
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
  PlaceReferences(model, *placed);
  GraphFileOffsetSymbols(nullptr, extent, *placed);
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
  GraphFileOffsetSymbols(nullptr, {}, *diagram);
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
