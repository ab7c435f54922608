// Reads the graphic sections in turn, and settles a diagram to which symbols were added.
#include "diagram/arrange.h"
#include "diagram/editor/editor.h"
#include "foundation/switches.h"
#include "foundation/tab_file.h"
#include "model/file/graph_file.h"
#include "model/file/graph_layouts.h"
#include "model/file/sub_model_sections.h"
#include "model/file/symbol_rows.h"

namespace {

constexpr int32_t kGapBesideDrawing = kModelUnitsPerInch / 2;

// An opened diagram keeps the number that its symbols know it by, so that saving it again
// writes the same file.
void KeepNumber(GobjContainer& diagram, int32_t number) {
  // A number outside 1 to kMaxStoredId is ignored, and the diagram keeps the one it has.
  if (number > 0 && number <= kMaxStoredId) SymSetNumber(diagram, number);
}

void ReadProperties(FileStream& stream, GobjContainer& diagram) {
  // Without an editor the rows are still read to the end, which leaves the stream past the
  // section. A VPRO of 75 sets a print scale of 0.75.
  for (SectionReader row(stream, kPropertyLayout); row.Next();) {
    if (row.Text("NPRO") != kPrintScaleProperty || !diagram.editor) continue;
    ViewSetPrintScale(*diagram.editor->view, row.Number("VPRO") / 100.0);
  }
}

void ReadChildDiagrams(FileStream& stream, GobjContainer& root, const FileLooks& looks,
                       GraphReading reading, const SymbolFactory& factory) {
  const auto diagrams = SubModelReadDiagrams(stream, *root.model);
  // The diagram list has to be read first, as it gives the numbers by which the symbol rows name
  // their diagrams.
  if (diagrams.empty() || !SectionTake(stream, kSubSymbolLayout.name)) return;
  std::map<int32_t, std::vector<SymbolRow>> rows;
  for (SymbolRow& row : GraphFileReadSymbolRows(stream, looks)) {
    // Rows of one diagram stay in file order, which decides what lies above what. Those that name
    // a diagram not listed are never built.
    rows[row.diagram].push_back(std::move(row));
  }
  for (const auto& [number, diagram] : diagrams) {
    if (reading == GraphReading::kOpen) KeepNumber(*diagram, number);
    GraphFileBuildSymbols(rows[number], *diagram, reading, factory);
  }
}

// Along the shorter side of the drawing, and towards the origin.
GeoPoint PlaceBeside(const GeoRect& extent, const GeoRect& added) {
  int32_t dx = kGapBesideDrawing;
  int32_t dy = kGapBesideDrawing;
  if (GeoRectHeight(extent) >= GeoRectWidth(extent)) {
    // With a gap of G, an extent from (0, 0) to (1000, 2000) and an added width of 400, dx is G +
    // 700. The centre (500, 1000) has a positive x, so the added centre goes to x = -200 - G, and
    // G lies free between the two.
    dx += (GeoRectWidth(added) + GeoRectWidth(extent)) / 2;
  } else {
    dy += (GeoRectHeight(added) + GeoRectHeight(extent)) / 2;
  }
  const GeoPoint center = GeoRectCenter(extent);
  return {center.x + (center.x > 0 ? -dx : dx), center.y + (center.y > 0 ? -dy : dy)};
}

}  // namespace

void GraphFileReadSections(FileStream& stream, GobjContainer& diagram, GraphReading reading,
                           const SymbolFactory& factory, std::vector<Handle<SymObject>>* added) {
  FileLooks looks;
  while (const auto name = TabFileNextTable(stream)) {
    if (*name == kSymbolLayout.name) {
      // The looks must have come by now, as the rows refer to them by number and this section ends
      // the loop.
      const std::vector<SymbolRow> rows = GraphFileReadSymbolRows(stream, looks);
      if (reading == GraphReading::kOpen && !rows.empty())
        KeepNumber(diagram, rows.front().diagram);
      GraphFileBuildSymbols(rows, diagram, reading, factory, added);
      break;
    }
    if (*name == kPropertyLayout.name) {
      ReadProperties(stream, diagram);
    } else if (!GraphFileReadLooks(stream, *name, looks)) {
      TabFileSkipTable(stream);
    }
  }
  // ReadChildDiagrams needs the model, and adding to a diagram leaves the file's child diagrams
  // out.
  if (CfgSubModels() && reading != GraphReading::kAdd && diagram.model) {
    ReadChildDiagrams(stream, diagram, looks, reading, factory);
  }
}

void GraphFileOffsetSymbols(DrawContext* context, const GeoRect& extent, GobjGroup& group) {
  if (group.members.empty()) return;
  const GeoPoint by = GraphFileOffsetOf(extent, SymGetRect(group));
  SymMove(context, group, by.x, by.y);
}

GeoPoint GraphFileOffsetOf(const GeoRect& extent, const GeoRect& bounds) {
  const GeoPoint from = GeoRectCenter(bounds);
  const GeoPoint to = GeoRectIsEmpty(extent) ? GeoPoint{} : PlaceBeside(extent, bounds);
  // Bounds centred on (300, 200) and an empty extent give a move of (-300, -200).
  return {to.x - from.x, to.y - from.y};
}

void GraphFileFitAll(GobjContainer& diagram) {
  if (diagram.editor && diagram.editor->options.auto_adjust) {
    GobjGroupForEach(diagram, diagram.context, GobjFilter::kAll, GobjAction::kAutoSize);
  }
}

namespace {

template <typename Fit>
void Show(GobjContainer& diagram, Fit fit) {
  GedData* editor = diagram.editor;
  // The order matters: symbols are brought up to date with their objects before they are fitted,
  // and links settle after that, since fitting can move the edges that they end at.
  if (editor) SymUpdateFromObject(diagram.context, diagram);
  fit();
  GobjGroupForEachLink(nullptr, diagram, SelectedOnly::kNo, LinkEnds::kStray);
  if (!editor) return;
  ViewUpdatePages(*editor->view);
  ViewZoomToGroup(*editor->view, diagram);
  ViewInvalidate(*editor->view);
}

}  // namespace

void GraphFileShowAll(GobjContainer& diagram, SymbolsFitted fitted) {
  Show(diagram, [&] {
    if (fitted == SymbolsFitted::kNo) GraphFileFitAll(diagram);
  });
}

void GraphFileShowAdded(GobjContainer& diagram, const std::vector<Handle<SymObject>>& added) {
  Show(diagram, [&] {
    if (!diagram.editor || !diagram.editor->options.auto_adjust || !diagram.context) return;
    for (const Handle<SymObject>& handle : added) {
      // A handle that no longer leads to a symbol is passed over.
      if (SymObject* symbol = handle.Get()) SymAutoSize(*diagram.context, *symbol);
    }
  });
}
