// Writes a diagram, after the fonts, pens and brushes that its symbols use.
#include <algorithm>
#include <map>
#include <unordered_set>

#include "diagram/editor/editor.h"
#include "diagram/pictures.h"
#include "diagram/shapes.h"
#include "diagram/synonyms.h"
#include "foundation/switches.h"
#include "model/file/graph_file.h"
#include "model/file/graph_layouts.h"
#include "model/file/sub_model_sections.h"
#include "model/object.h"

namespace {

using Symbols = std::vector<SymObject*>;

// Numbers things from 1 as they are first met.
template <typename T>
class Numbering {
 public:
  void Add(const T& thing) {
    // The count is taken before the thing is listed, so A, B, A get 1, 2 and no third number: a
    // repeat leaves both members as they were. Thing number n is thus things_[n - 1].
    if (numbers_.try_emplace(thing, ListCount(things_) + 1).second) things_.push_back(thing);
  }
  // Throws std::out_of_range for a thing that was never added, so Looks must have seen a symbol
  // before its row is written.
  int32_t Of(const T& thing) const { return numbers_.at(thing); }
  const std::vector<T>& All() const { return things_; }

 private:
  std::map<T, int32_t> numbers_;
  std::vector<T> things_;
};

struct Looks {
  Numbering<Font> fonts;
  Numbering<Pen> pens;
  Numbering<Brush> brushes;

  void Add(const SymObject& symbol) {
    pens.Add(symbol.pen);
    brushes.Add(symbol.brush);
    if (const auto* text = SymAs<TextSymbol>(&symbol); text && text->font) fonts.Add(text->font);
  }
};

// A group that lost all its members shows nothing, and reading would drop it.
bool HoldsNothing(const SymObject& symbol) {
  const auto* group = SymAs<GobjGroup>(&symbol);
  // An empty group counts too, as all_of is true of an empty list, and so does a group that holds
  // only such groups.
  return group && std::ranges::all_of(group->members, [](const SymObject* member) {
           return member->Deleted() || HoldsNothing(*member);
         });
}

// Links come after what they join, and from the last to the first, as the reader puts each one
// below the one before. The members of a group follow it.
void ListInFileOrder(const GobjGroup& group, SelectedOnly selected_only, Symbols& list) {
  Symbols members;
  for (SymObject* member : group.members) {
    if (member->Deleted() || HoldsNothing(*member)) continue;
    // With a selection, a group that is not selected is left out whole, even where some of its
    // members are selected.
    if (selected_only == SelectedOnly::kNo || member->Selected()) members.push_back(member);
  }
  // Members A, L1, B, L2, where L1 and L2 are links, become A, B, L2, L1. The partition has to be
  // stable for the rest to keep its order, and it returns the range of the links, which alone is
  // reversed.
  const auto links = std::ranges::stable_partition(
      members, [](const SymObject* member) { return !member->kind.Has(SymKind::kLink); });
  std::ranges::reverse(links);

  int32_t order = 0;
  for (SymObject* member : members) {
    // Writing changes the symbol itself: NUMR takes this number, which starts from 1 again in each
    // group.
    member->order = ++order;
    list.push_back(member);
    if (const auto* nested = SymAs<GobjGroup>(member)) {
      // A group that is written takes its members along, selected or not.
      ListInFileOrder(*nested, SelectedOnly::kNo, list);
    }
  }
}

// Rows name each other by number, and a damaged file may have left two symbols with the same.
void MakeNumbersUnique(const Symbols& symbols) {
  std::unordered_set<int32_t> taken;
  int32_t last = 0;
  // The highest number is found first, so that a fresh one cannot meet one further down the list.
  // Numbers 4, 7, 4 become 4, 7, 8: the first holder keeps its own.
  for (const SymObject* symbol : symbols) last = std::max(last, symbol->number);
  for (SymObject* symbol : symbols) {
    if (!taken.insert(symbol->number).second) SymSetNumber(*symbol, ++last);
  }
}

void WriteFonts(FileStream& stream, const Numbering<Font>& fonts) {
  SectionWriter section(stream, kFontLayout);
  for (const Font font : fonts.All()) {
    const FontSpec& spec = FontGetSpec(font);
    section.Write({fonts.Of(font), spec.face, spec.size, spec.style});
  }
}

void WritePens(FileStream& stream, const Numbering<Pen>& pens) {
  SectionWriter section(stream, kPenLayout);
  for (const Pen& pen : pens.All()) section.Write({pens.Of(pen), pen.type, pen.color, pen.width});
}

void WriteBrushes(FileStream& stream, const Numbering<Brush>& brushes) {
  SectionWriter section(stream, kBrushLayout);
  for (const Brush& brush : brushes.All()) {
    section.Write({brushes.Of(brush), brush.type, brush.color, brush.hatch});
  }
}

void WriteProperties(FileStream& stream, const GobjContainer& diagram) {
  SectionWriter section(stream, kPropertyLayout);
  if (!diagram.editor) return;
  // A scale of 0.75 is written as 75. At 100 there is no row, and ReadProperties then leaves the
  // scale of its view alone.
  const int32_t percent = GeoRound(diagram.editor->view->print_scale * 100);
  if (percent != 100) section.Write({1, std::string(kPrintScaleProperty), percent});
}

std::string BytesOf(const std::vector<GeoPoint>& points) {
  std::string bytes;
  for (const GeoPoint point : points) {
    // Taken as unsigned, a negative coordinate keeps its two's complement bits: 258 gives the
    // bytes 02 01 00 00 and -1 gives FF FF FF FF. Each point takes 8 bytes.
    for (const uint32_t value : {point.x, point.y}) {
      for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(value >> shift);
    }
  }
  return bytes;
}

// Its flags are those of the chain without the symbols that were removed.
void SetViewAndChain(SectionWriter& row, SymObject& symbol) {
  const int place = SynonymOrdinal(symbol);
  // A copy, so that the symbol's own flags stay as they are.
  Flags<SymView> view = symbol.view;
  view.Set(SymView::kFirstSynonym, place == 1);
  view.Set(SymView::kSynonym, place > 1);
  row.Set("SSYM", view);
  row.Set("CLNN", place);
  if (place <= 1) return;
  const SymObject* first = SynonymFirst(symbol);
  // A deleted symbol gets no row to be named by, so the second of the chain stands in for a
  // deleted first.
  row.Set("CLND", (first->Deleted() ? SynonymNth(symbol, 2) : first)->number);
}

void SetRect(SectionWriter& row, const SymObject& symbol) {
  const bool derived = symbol.kind.Has(SymKind::kGroup) || SymAs<PolySymbol>(&symbol);
  const GeoRect rect = derived ? SymGetRect(symbol) : symbol.rect;
  row.Set("RCX1", rect.x1);
  row.Set("RCY1", rect.y1);
  row.Set("RCX2", rect.x2);
  row.Set("RCY2", rect.y2);
}

void SetRoute(SectionWriter& row, const PolySymbol& poly) {
  row.Set("NBPT", ListCount(poly.points));
  row.Set("LSPT", BytesOf(poly.points));
  row.Set("LSTY", poly.routing);
  for (const auto& [tag, place] : kDecorColumns) {
    // Kind 0 is written as 1, and a place without a decoration leaves its cell unset.
    if (const auto kind = LinkDecorKind(poly, place)) row.Set(tag, static_cast<int>(*kind) + 1);
  }
  // A link with just one end names neither.
  if (const auto* link = SymAs<LinkObject>(&poly); link && link->from && link->to) {
    row.Set("SID1", link->from->number);
    row.Set("SID2", link->to->number);
  }
}

void SetContents(SectionWriter& row, const SymObject& symbol, const Looks& looks) {
  if (const auto* text = SymAs<TextSymbol>(&symbol)) {
    row.Set("TEXT", text->text);
    row.Set("JUST", text->format);
    if (text->font) row.Set("FONT", looks.fonts.Of(text->font));
  } else if (const auto* poly = SymAs<PolySymbol>(&symbol)) {
    SetRoute(row, *poly);
  } else if (const auto* line = SymAs<LineSymbol>(&symbol)) {
    row.Set("LSTY", line->routing);
  } else if (const auto* metafile = SymAs<MetafileSymbol>(&symbol); metafile && metafile->picture) {
    row.Set("PICT", PictMetafileToPlaceable(*metafile->picture));
  } else if (const auto* bitmap = SymAs<BitmapSymbol>(&symbol); bitmap && bitmap->bitmap) {
    row.Set("BTMP", PictBitmapToBmp(*bitmap->bitmap));
  }
}

void WriteSymbol(SectionWriter& row, SymObject& symbol, const Looks& looks) {
  const GobjContainer* diagram = SymDiagram(symbol);
  row.Set(kStateTag, symbol.state);
  row.Set("SID", symbol.number);
  row.Set("TSYM", symbol.class_id);
  row.Set("NUMR", symbol.order);
  if (symbol.owner != diagram) row.Set("CSID", symbol.owner->number);
  row.Set("PENS", looks.pens.Of(symbol.pen));
  row.Set("BRSH", looks.brushes.Of(symbol.brush));
  row.Set("CTXT", symbol.text_color);
  row.Set("GRPH", diagram->number);
  if (symbol.object) {
    row.Set("OID", symbol.own_object_id ? symbol.own_object_id : symbol.object->id);
  }
  SetViewAndChain(row, symbol);
  SetRect(row, symbol);
  SetContents(row, symbol, looks);
  row.EndRow();
}

void WriteSymbols(FileStream& stream, const SectionLayout& layout, const Symbols& symbols,
                  const Looks& looks) {
  // Must come before the first row, as rows copy the numbers of other symbols (group, ends, chain)
  // that may stand later in the list.
  MakeNumbersUnique(symbols);
  SectionWriter section(stream, layout);
  for (SymObject* symbol : symbols) WriteSymbol(section, *symbol, looks);
}

}  // namespace

void GraphFileWrite(FileStream& stream, GobjContainer& diagram, SelectedOnly selected_only) {
  const bool with_children =
      CfgSubModels() && selected_only == SelectedOnly::kNo && GobjTreeHasChildren(diagram);
  Symbols symbols;
  Symbols sub_symbols;
  ListInFileOrder(diagram, selected_only, symbols);
  if (with_children) {
    for (const GobjContainer* child : GobjChildren(diagram)) {
      ListInFileOrder(*child, SelectedOnly::kNo, sub_symbols);
    }
  }
  Looks looks;
  // Both lists are gathered before anything is written, as the rows of the root and of the child
  // diagrams share one set of font, pen and brush numbers.
  for (const SymObject* symbol : symbols) looks.Add(*symbol);
  for (const SymObject* symbol : sub_symbols) looks.Add(*symbol);

  // The readers fix this order: GraphFileReadSections stops at the symbols, so looks behind them
  // would be missed, and RedoReplay stops at the font section, so that comes first.
  WriteFonts(stream, looks.fonts);
  WritePens(stream, looks.pens);
  WriteBrushes(stream, looks.brushes);
  WriteProperties(stream, diagram);
  WriteSymbols(stream, kSymbolLayout, symbols, looks);
  if (!with_children) return;
  SubModelWriteDiagrams(stream, diagram);
  WriteSymbols(stream, kSubSymbolLayout, sub_symbols, looks);
}
