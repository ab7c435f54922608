// Turns the rows of a symbol section into the symbols of a diagram.
#include <algorithm>
#include <unordered_map>

#include "diagram/container.h"
#include "diagram/links/link.h"
#include "diagram/shapes.h"
#include "diagram/synonyms.h"
#include "diagram/title.h"
#include "foundation/flat_table.h"
#include "foundation/id_map.h"
#include "foundation/switches.h"
#include "model/file/symbol_rows.h"
#include "model/object_symbols.h"

namespace {

// Of groups in groups and links on links, whose operations recurse.
constexpr int kMaxDepth = 64;
// Apply carries these marks over from the symbol when it replaces the rest of the view with the
// row's.
constexpr Flags<SymView> kBindingFlags{SymView::kSynonym, SymView::kFirstSynonym,
                                       SymView::kFurther};

// Relies on the order of the enumeration: the classes up to kTitle are made from the row alone,
// the later ones need a model object.
bool IsDrawing(SymClassId id) { return id <= SymClassId::kTitle; }

// Returns null when the row lacks what its class needs, such as two points for a route or both
// ends for a link; Add then drops the row.
std::unique_ptr<SymObject> CreateDrawing(const SymbolRow& row, const SymbolRequest& request) {
  const bool has_route = row.points.size() >= 2;
  switch (row.class_id) {
    case SymClassId::kLine:
      return SymCreateLine(row.rect.First(), row.rect.Second());
    case SymClassId::kRectangle:
      return SymCreateRectangle(row.rect);
    case SymClassId::kEllipse:
      return SymCreateEllipse(row.rect);
    case SymClassId::kOval:
      return SymCreateOval(row.rect);
    case SymClassId::kText:
      return row.text.empty() ? nullptr : GobjTextCreate(row.rect, row.text, row.font, row.format);
    case SymClassId::kPolyline:
      return has_route ? GobjPolylineCreate(row.points) : nullptr;
    case SymClassId::kPolygon:
      return has_route ? GobjPolygonCreate(row.points) : nullptr;
    case SymClassId::kBitmap:
      return row.bitmap ? GobjBitmapCreate(row.rect, row.bitmap) : nullptr;
    case SymClassId::kMetafile:
      return row.picture ? GobjMetafileCreate(row.rect, row.picture) : nullptr;
    case SymClassId::kGroup:
      return GobjGroupCreate();
    case SymClassId::kLink:
      if (!has_route || !request.from || !request.to) return nullptr;
      return LinkCreate(*request.from, *request.to, row.points);
    case SymClassId::kTitle:
      return TitleCreate(request.diagram, row.rect);
    default:
      return nullptr;
  }
}

// The route comes back as it was saved: tidying it again could move its bends.
void ApplyRoute(PolySymbol& poly, const SymbolRow& row) {
  // A closed shape keeps the points that it was created with and has no routing, decors or marks
  // to restore.
  if (poly.Closed()) return;
  poly.routing = row.routing;
  if (row.points.size() >= 2) poly.points = row.points;
  // Only a line without a model object takes its decors from the row.
  if (!poly.object) {
    for (const RoutePlace place : kRoutePlaces) {
      LinkSetDecor(poly, place, row.decors[static_cast<int>(place)]);
    }
  }
  // Comes after the points and decors, on which the marks depend.
  LinkPlaceMarks(poly);
}

void ApplyLook(SymObject& symbol, const SymbolRow& row) {
  if (symbol.kind.Has(SymKind::kGroup)) return;
  if (row.brush) SymSetBrush(nullptr, symbol, *row.brush);
  if (row.pen) SymSetPen(nullptr, symbol, *row.pen);
  SymSetTextColor(nullptr, symbol, row.text_color);
  if (auto* text = SymAs<TextSymbol>(&symbol)) {
    text->text = row.text;
    text->format = row.format;
    if (row.font) text->font = row.font;
  }
}

void Apply(SymObject& symbol, const SymbolRow& row) {
  symbol.view = row.view | (symbol.view & kBindingFlags);
  if (auto* poly = SymAs<PolySymbol>(&symbol)) {
    ApplyRoute(*poly, row);
  } else if (!GeoRectIsEmpty(row.rect)) {
    // An empty rectangle in the row leaves the symbol where it is.
    symbol.rect = row.rect;
  }
  if (auto* line = SymAs<LineSymbol>(&symbol)) line->routing = row.routing;
  // A link cannot show while an end is hidden, whatever its own row says. The ends were applied
  // before, as Read makes a link wait for them.
  if (auto* link = SymAs<LinkObject>(&symbol); link && link->from && link->to) {
    if (link->from->Hidden() || link->to->Hidden()) symbol.view.Set(SymView::kHidden);
  }
  ApplyLook(symbol, row);
}

// The links of a symbol that moves must follow it, since the file may have no rows for them.
void Update(SymObject& symbol, const SymbolRow& row, const SymbolRequest& request) {
  auto* link = SymAs<LinkObject>(&symbol);
  // Has to come before Apply, which writes the rectangle directly and would leave the attached
  // links behind.
  if (!link && !GeoRectIsEmpty(row.rect)) SymSetRectFrom(nullptr, symbol, row.rect);
  const auto shows_same = [](const SymObject* end, Handle<SymObject> old) {
    return end && old && end->object == old->object;
  };
  // Compares the objects shown, not the symbols, so a link may move to another symbol of the same
  // object. If either end shows a different object, the link keeps both its ends. Apply then puts
  // the row's route over the result.
  if (link && shows_same(request.from, link->from) && shows_same(request.to, link->to)) {
    LinkAttach(*link, *request.from, *request.to);
  }
  Apply(symbol, row);
  if (symbol.Hidden()) SymHideAttachedLinks(nullptr, symbol);
  // Replaces any marks that the calls above left. BindToObjects does this only for symbols made
  // here.
  symbol.state = row.state;
}

// Serves one call of Build. It keeps pointers to the rows and a reference to the factory, so both
// must outlive it. New symbols are inserted first and bound to their objects only once all rows
// are read, so until then an object does not know of the symbols made for it here.
class SymbolBuilder {
 public:
  SymbolBuilder(GobjContainer& diagram, GraphReading reading, const SymbolFactory& factory)
      : diagram_(diagram), reading_(reading), factory_(factory) {}

  void Build(const std::vector<SymbolRow>& rows, std::vector<Handle<SymObject>>* added) {
    // Measured before anything is added, as MoveBeside needs the extent of the symbols that were
    // there already.
    const GeoRect extent = SymGetRect(diagram_);
    std::vector<const SymbolRow*> waiting;
    for (const SymbolRow& row : rows) waiting.push_back(&row);
    // A link may come before one of its ends, as when it lies in a group and the end does not.
    for (int pass = 0; pass < kMaxDepth && !waiting.empty(); ++pass) {
      // Each pass reads what it can and stops the loop when it gets nowhere. With link M ending on
      // link L, and L on node A, in the file order M, L, A, the first pass makes A, the second L
      // and the third M. Rows still waiting at the end, as those whose end was dropped, are left
      // out.
      if (std::erase_if(waiting, [this](const SymbolRow* row) { return Read(*row); }) == 0) break;
    }
    DropEmptyGroups();
    BindToObjects();
    if (reading_ == GraphReading::kAdd) MoveBeside(extent);
    if (!added) return;
    for (const Made& made : made_) {
      // Members of groups are left out, since they come with their group.
      if (made.symbol && made.symbol->owner == &diagram_) added->push_back(made.symbol);
    }
  }

 private:
  struct Made {
    Handle<SymObject> symbol;
    const SymbolRow* row;
  };

  // False while the row has to wait for its ends.
  bool Read(const SymbolRow& row) {
    const SymbolRequest request{diagram_,        row.class_id,  row.rect,
                                Known(row.from), Known(row.to), row.points};
    // Zero means no end. Any other number must already be known, from a symbol made here or
    // matched in the diagram.
    if ((row.from && !request.from) || (row.to && !request.to)) return false;
    if (IsDrawing(row.class_id)) {
      Add(CreateDrawing(row, request), row, request);
    } else if (auto* object = IdMapFind1<DictObject>(row.object_id)) {
      if (!object->IsDeleted()) ReadModelSymbol(*object, row, request);
    }
    // The row is done with even if nothing came of it, as when its object is missing or deleted;
    // trying again would not help.
    return true;
  }

  void ReadModelSymbol(DictObject& object, const SymbolRow& row, const SymbolRequest& request) {
    SymObject* first = FirstSymbolOf(object);
    // Place 0 stands for the object's first symbol, any other for that place in its chain of
    // synonyms.
    SymObject* same = first && row.synonym_place ? SynonymNth(*first, row.synonym_place) : first;
    if (same) {
      if (same->class_id != row.class_id) return;
      if (reading_ == GraphReading::kUpdate) Update(*same, row, request);
      // Recorded in every kind of reading, so that links in the file can end on a symbol that was
      // there before.
      numbered_.Add(row.number, *same);
      return;
    }
    std::unique_ptr<SymObject> symbol = factory_(object, request);
    if (!symbol) return;
    // Symbols made here are not bound yet, so `first` misses them and the count stands in. For an
    // object new to the diagram with two rows, the first finds 0 and passes; the second finds 1
    // and needs synonyms to be allowed. The count comes first in the condition so that it always
    // goes up.
    const bool further = symbol_counts_[object.handle().number]++ > 0 || first;
    if (further && !(CfgSynonyms() && SynonymAllowed(*symbol))) return;
    // Set before Add, because ApplyRoute tells by the object whether the decors come from the row.
    symbol->object = &object;
    symbol->object_id = object.id;
    Add(std::move(symbol), row, request);
  }

  void Add(std::unique_ptr<SymObject> created, const SymbolRow& row, const SymbolRequest& request) {
    // Rows wait for their ends but not for their group, so a group has to come before its members.
    // A row whose group is unknown is dropped.
    GobjGroup* group = row.group ? SymAs<GobjGroup>(Known(row.group)) : &diagram_;
    if (!created || !group) return;
    // One more than the deepest of the group and the ends. In a group of depth 1, a node has depth
    // 2, and a link from it to a node outside has 1 + max(1, 2, 1) = 3.
    const int depth = 1 + std::max({DepthOf(group), DepthOf(request.from), DepthOf(request.to)});
    if (depth > kMaxDepth) return;

    SymObject& symbol = Insert(*group, std::move(created));
    Apply(symbol, row);
    // In a diagram that has symbols already, the file's numbers may be taken.
    if (reading_ == GraphReading::kOpen && row.number > 0 && row.number <= kMaxStoredId) {
      SymSetNumber(symbol, row.number);
    }
    symbol.order = row.order;
    depths_[symbol.handle().number] = depth;
    numbered_.Add(row.number, symbol);
    made_.push_back({&symbol, &row});
  }

  // Links were written from the last to the first.
  SymObject& Insert(GobjGroup& group, std::unique_ptr<SymObject> symbol) {
    if (!symbol->kind.Has(SymKind::kLink)) return GobjGroupAddMember(group, std::move(symbol));
    // Each link goes just below the one before it in the same group, and the first goes below the
    // first node. Links read as L1, L2, L3 thus lie as L3, L2, L1 under the nodes.
    SymObject*& last_link = last_links_[&group];
    const SymObject* above = last_link ? last_link : GobjGroupFirstNode(group);
    last_link = &GobjGroupInsertBefore(group, above, std::move(symbol));
    return *last_link;
  }

  // Those whose members were dropped, or were in the diagram before. Inner ones were made later.
  void DropEmptyGroups() {
    // Going backwards empties an outer group of its empty inner ones before it is tested itself.
    // This needs the order of making, which the sort in BindToObjects gives up.
    for (auto made = made_.rbegin(); made != made_.rend(); ++made) {
      auto* group = SymAs<GobjGroup>(made->symbol.Get());
      if (group && group->members.empty()) SymDestroy(*group);
    }
    // The handles of destroyed groups have become null, and the later steps use them without a
    // test.
    std::erase_if(made_, [](const Made& made) { return !made.symbol; });
  }

  // Comes last, since the symbols of a chain lie in the file in drawing order.
  void BindToObjects() {
    // Places 2, 0, 1 are bound as 0, 1, 2: the first is attached to the object, unless it has a
    // symbol here already, and the others are linked to it. Equal places keep their order.
    std::ranges::stable_sort(made_, {}, [](const Made& made) { return made.row->synonym_place; });
    for (const auto& [symbol, row] : made_) {
      DictObject* object = symbol->object.Get();
      SymObject* first = object ? FirstSymbolOf(*object) : nullptr;
      if (first) {
        SynonymLink(*first, *symbol.Get());
      } else if (object) {
        ObjAttachSymbol(*object, *symbol.Get(), &diagram_);
      }
    }
    // A separate loop after all binding, since linking a later synonym can still touch an earlier
    // symbol.
    for (const auto& [symbol, row] : made_) symbol->state = row->state;
  }

  // Gathers only the symbols that lie directly in the diagram, as moving a group moves its members
  // too.
  void MoveBeside(const GeoRect& extent) {
    const auto added = GobjGroupCreateTemp();
    for (const auto& [symbol, row] : made_) {
      if (symbol->owner == &diagram_) GobjGroupAdd(*added, *symbol.Get());
    }
    GraphFileOffsetSymbols(nullptr, extent, *added);
  }

  // Zero for no symbol, for the diagram itself and for symbols that were there before, so only
  // nesting built here counts.
  int DepthOf(const SymObject* symbol) const {
    const int* depth = symbol ? depths_.Find(symbol->handle().number) : nullptr;
    return depth ? *depth : 0;
  }

  SymObject* Known(int32_t number) const { return numbered_.Find<SymObject>(number); }

  // In a diagram with a model, looks for the object's symbol in that model only, as an object may
  // be shown in several.
  SymObject* FirstSymbolOf(const DictObject& object) const {
    return diagram_.model ? ObjFindSymbol(object, *diagram_.model) : object.main_symbol.Get();
  }

  GobjContainer& diagram_;
  GraphReading reading_;
  const SymbolFactory& factory_;
  IdMap numbered_;
  std::vector<Made> made_;
  // By the handle numbers of the symbols made, and of the objects shown: a node for each in a map
  // cost more than a large copy's symbols themselves.
  FlatTable<int> depths_;
  // Plain pointers are enough, as nothing is destroyed until all rows have been read.
  std::unordered_map<const GobjGroup*, SymObject*> last_links_;
  FlatTable<int> symbol_counts_;
};

}  // namespace

void GraphFileBuildSymbols(const std::vector<SymbolRow>& rows, GobjContainer& diagram,
                           GraphReading reading, const SymbolFactory& factory,
                           std::vector<Handle<SymObject>>* added) {
  SymbolBuilder(diagram, reading, factory).Build(rows, added);
}
