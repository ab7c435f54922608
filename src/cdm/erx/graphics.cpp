// The diagram of an export: its colours, fonts and free texts, and where it shows each entity,
// relationship and text. The symbols themselves are made once the model has its window.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "cdm/erx/steps.h"
#include "diagram/container.h"
#include "diagram/editor/editor.h"
#include "diagram/group.h"
#include "diagram/links/polyline.h"
#include "diagram/shapes.h"
#include "foundation/draw/color.h"
#include "foundation/draw/dc.h"
#include "model/file/sub_model_sections.h"
#include "model/object_symbols.h"
#include "model/sub_model.h"
#include "pdm/symbols/symbols.h"

namespace {

// ERwin's y grows downward.
constexpr int32_t kScale = 17;
// As far as a model file lets a symbol go.
constexpr int64_t kMaxCoordinate = 100'000'000;

// A Windows colour reference holds blue in its high byte.
Color ColorFromColorRef(uint32_t value) {
  // Red is in the low byte: 0x00FF8000 gives red 0, green 128 and blue 255.
  return ColorFromRgb(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// No value means that the id names no colour of the export; the symbol then keeps the colour it
// was created with.
std::optional<Color> FindColor(const ErxRun& run, int32_t id) {
  const Color* color = run.maps.colors.Find(ErxId(id));
  return color ? std::optional<Color>(*color) : std::nullopt;
}

int32_t Scaled(int64_t value) {
  // The product is formed in 64 bits, where no 32-bit input can overflow, and only then limited:
  // 100 becomes 1700, and 10,000,000 stops at 100,000,000.
  return static_cast<int32_t>(std::clamp<int64_t>(value * kScale, -kMaxCoordinate, kMaxCoordinate));
}

using L = ErxLayoutDiagViewObj;

GeoRect RectOf(const ErxTable<L>& row) {
  // Y is widened before the sign is turned, since the lowest 32-bit value has no positive
  // counterpart. Turning it also swaps which corner is the higher one, so the rectangle is stored
  // unordered and normalized when the symbol is made.
  return {Scaled(row.Long(L::kX1)), Scaled(-int64_t{row.Long(L::kY1)}), Scaled(row.Long(L::kX2)),
          Scaled(-int64_t{row.Long(L::kY2)})};
}

// The displays that the import took, by their subject and their own id.
class Displays {
 public:
  explicit Displays(const ErxRun& run) {
    for (const ErxDisplayEntry& entry : run.displays) {
      // Points into run.displays, which must stay unchanged while this object is in use. The first
      // entry of a key wins.
      displays_.try_emplace(Key(entry.subject_id, entry.display_id), &entry);
    }
  }

  // The display that the row belongs to.
  const ErxDisplayEntry* Of(const ErxTable<L>& row) const {
    const auto found = displays_.find(Key(row.Long(L::kSubjectId), row.Long(L::kDisplayId)));
    return found == displays_.end() ? nullptr : found->second;
  }

 private:
  static uint64_t Key(int32_t subject, int32_t display) {
    // The casts to unsigned keep a negative display id from spreading its sign bits over the
    // subject: subject 2 with display -1 gives 0x00000002FFFFFFFF.
    return uint64_t{static_cast<uint32_t>(subject)} << 32 | static_cast<uint32_t>(display);
  }

  std::unordered_map<uint64_t, const ErxDisplayEntry*> displays_;
};

ModelRecord* SubModelOf(const ErxRun& run, const ErxDisplayEntry& display) {
  // Null stands for the main model, which ErxPlaceSymbols receives from its caller and puts back
  // in.
  return display.model == &run.model ? nullptr : display.model;
}

// Like the passes for references and texts, this one expects the reader before the first row and
// leaves it at the end. A placement is added only once display and object are known, so none is
// left half filled.
void PlaceTables(ErxRun& run, const Displays& displays, ErxTable<L>& rows) {
  while (rows.Next()) {
    const std::string& type = rows.Text(L::kObjectType);
    if (type != "ET_IE" && type != "ET_DE") continue;
    const ErxDisplayEntry* display = displays.Of(rows);
    DictTable* table = run.maps.FindTable(ErxId(rows.Long(L::kObjectId)));
    if (!display || !table) continue;
    SubModelAddObject(*display->model, *table);
    ErxPlacement& placement = run.placements.emplace_back();
    placement.kind = ErxPlacement::Kind::kTable;
    placement.sub_model = SubModelOf(run, *display);
    placement.object = table;
    placement.rect = RectOf(rows);
    placement.shadow = run.settings.shadow_option != 0;
    placement.pen = FindColor(run, rows.Long(L::kLineColorId));
    placement.brush = FindColor(run, rows.Long(L::kFillColorId));
    // Unlike pen and brush, the text colour comes from the import settings and not from the row.
    placement.text_color = FindColor(run, run.settings.text_color_option);
  }
}

void PlaceReferences(ErxRun& run, const Displays& displays, ErxTable<L>& rows) {
  while (rows.Next()) {
    const std::string& type = rows.Text(L::kObjectType);
    if (type != "RT_ID" && type != "RT_NI" && type != "RT_SC" && type != "RT_MM") continue;
    const ErxDisplayEntry* display = displays.Of(rows);
    DictReference* reference = run.maps.FindReference(ErxId(rows.Long(L::kObjectId)));
    if (!display || !reference) continue;
    SubModelAddObject(*display->model, *reference);
    ErxPlacement& placement = run.placements.emplace_back();
    placement.kind = ErxPlacement::Kind::kReference;
    placement.sub_model = SubModelOf(run, *display);
    placement.object = reference;
    const int32_t color_id = rows.Long(L::kNameColorId);
    // An id of -1 asks for the colours of the parent's symbol, which does not exist yet;
    // PlaceReference copies them later. Any other id that names no colour leaves the link's own
    // look.
    placement.parent_look = color_id == -1;
    if (!placement.parent_look) placement.pen = placement.text_color = FindColor(run, color_id);
  }
}

void PlaceTexts(ErxRun& run, const Displays& displays, ErxTable<L>& rows) {
  std::unordered_map<int32_t, const ErxTextBlockEntry*> blocks;
  for (const ErxTextBlockEntry& entry : run.text_blocks)
    blocks.try_emplace(entry.text_block_id, &entry);
  while (rows.Next()) {
    if (rows.Text(L::kObjectType) != "TT_TB") continue;
    const ErxDisplayEntry* display = displays.Of(rows);
    const auto found = blocks.find(rows.Long(L::kObjectId));
    if (!display || found == blocks.end()) continue;
    const ErxTextBlockEntry* block = found->second;
    ErxPlacement& placement = run.placements.emplace_back();
    placement.kind = ErxPlacement::Kind::kText;
    placement.sub_model = SubModelOf(run, *display);
    placement.rect = RectOf(rows);
    placement.text = block->text;
    placement.text_color = FindColor(run, rows.Long(L::kDefColorId));
    // Without a known font the placement has none, and PlaceText falls back to a default Font.
    if (const FontSpec* font = run.maps.fonts.Find(ErxId(rows.Long(L::kDefFontId)))) {
      placement.font = *font;
    }
  }
}

void PlaceTable(GobjContainer& diagram, const ErxPlacement& placement) {
  DictObject* table = placement.object.Get();
  if (!table) return;
  std::unique_ptr<SymObject> created = PdmNewTableSymbol(diagram, GeoRectCenter(placement.rect));
  SymObject& symbol = *created;
  // With its corners in the order of the program's boxes, which fitting keeps exactly.
  symbol.rect = GeoRectNormalize(placement.rect);
  if (placement.shadow) symbol.view.Set(SymView::kShadow);
  if (placement.pen) symbol.pen = PenGet(LineType::kSolid, *placement.pen, 1);
  if (placement.brush) symbol.brush = BrushGet(FillType::kSolid, *placement.brush);
  if (placement.text_color) symbol.text_color = *placement.text_color;
  ObjAttachSymbol(*table, symbol, &diagram);
  GobjGroupAddMember(diagram, std::move(created));
}

// Both tables need their symbols in the same model first, or the link is dropped. The order of the
// placements sees to that: ErxImportDiagramObjects lists tables before references.
void PlaceReference(ModelRecord& model, GobjContainer& diagram, const ErxPlacement& placement) {
  auto* reference = static_cast<DictReference*>(placement.object.Get());
  if (!reference) return;
  SymObject* parent = ObjFindSymbol(reference->Parent(), model);
  SymObject* child = ObjFindSymbol(reference->Child(), model);
  if (!parent || !child) return;
  // The two centres are a first course only; LinkReroute below lays it anew once the link is in
  // the diagram.
  std::unique_ptr<LinkObject> created = PdmNewReferenceSymbol(
      *reference, *parent, *child, {GeoRectCenter(parent->rect), GeoRectCenter(child->rect)});
  LinkObject& link = *created;
  // Through the class, which gives the labels the colour too.
  if (placement.parent_look) {
    link.pen = parent->pen;
    SymSetTextColor(nullptr, link, parent->text_color);
  } else {
    if (placement.pen) link.pen = PenGet(LineType::kSolid, *placement.pen, 1);
    if (placement.text_color) SymSetTextColor(nullptr, link, *placement.text_color);
  }
  if (diagram.editor) link.routing = diagram.editor->options.line_style;
  ObjAttachSymbol(*reference, link, &diagram);
  // Links go to the front of the members, while tables and texts are appended. The diagram now
  // owns the link, but the object itself has not moved, so the reference to it stays valid below.
  GobjGroupInsertMember(diagram, 0, std::move(created));
  // A reference of a table to itself keeps the course it was created with.
  if (parent != child) LinkReroute(link);
}

void PlaceText(GobjContainer& diagram, const ErxPlacement& placement) {
  const Font font = placement.font ? FontGet(*placement.font) : Font();
  std::unique_ptr<TextSymbol> text =
      GobjTextCreate(GeoRectNormalize(placement.rect), placement.text, font, kErxTextFormat);
  if (placement.text_color) text->text_color = *placement.text_color;
  GobjGroupAddMember(diagram, std::move(text));
}

}  // namespace

bool ErxImportColors(ErxRun& run) {
  using C = ErxLayoutColor;
  ErxTable<C> rows(run.file, run.maps.texts);
  if (!rows.Found()) return false;
  while (rows.Next()) {
    run.maps.colors.Add(ErxId(rows.Long(C::kColorId)),
                        ColorFromColorRef(static_cast<uint32_t>(rows.Long(C::kColorValue))));
  }
  return true;
}

bool ErxImportFonts(ErxRun& run) {
  using F = ErxLayoutFont;
  ErxTable<F> rows(run.file, run.maps.texts);
  if (!rows.Found()) return false;
  constexpr double kPixelsPerPoint = kDisplayPixelsPerInch / 72.0;
  while (rows.Next()) {
    FontSpec font;
    font.face = rows.Text(F::kName, kMaxFaceName);
    // A negative height is a size in pixels: at 96 pixels per inch, -16 gives 12 points. Zero or a
    // positive height ends at the lower limit of 1.
    const double size = -static_cast<double>(rows.Long(F::kHeight)) / kPixelsPerPoint;
    // A size that no font can have would come from a file that is not ERwin's.
    font.size = static_cast<int>(std::clamp(std::trunc(size), 1.0, 1000.0));
    // 700 is the Windows weight of bold; lighter weights such as 600 become regular.
    if (rows.Long(F::kWeight) >= 700) font.style.Set(FontStyle::kBold);
    if (rows.Long(F::kItalic) != 0) font.style.Set(FontStyle::kItalic);
    if (rows.Long(F::kUnderline) != 0) font.style.Set(FontStyle::kUnderline);
    if (rows.Long(F::kStrikeout) != 0) font.style.Set(FontStyle::kStrikeout);
    if (font.style.Empty()) font.style = FontStyle::kNormal;
    run.maps.fonts.Add(ErxId(rows.Long(F::kFontId)), std::move(font));
  }
  return true;
}

bool ErxImportTextBlocks(ErxRun& run) {
  using T = ErxLayoutTextBlock;
  run.text_blocks.clear();
  ErxTable<T> rows(run.file, run.maps.texts);
  if (!rows.Found()) return false;
  while (rows.Next()) {
    run.text_blocks.push_back({rows.Long(T::kTextBlockId), rows.CellTextHandle(T::kTextBlockText)});
  }
  return true;
}

// Lets other steps scale and turn a rectangle exactly as the placements do.
GeoRect ErxDiagramRect(const ErxTable<L>& row) { return RectOf(row); }

// Needs displays, entities, relationships, colours, fonts and text blocks read before it, because
// the rows are resolved against them at once. What cannot be found is left out or keeps its
// default look.
bool ErxImportDiagramObjects(ErxRun& run) {
  ErxTable<L> rows(run.file, run.maps.texts);
  if (!rows.Found()) return false;
  run.placements.clear();
  const Displays displays(run);
  PlaceTables(run, displays, rows);
  rows.Rewind();
  PlaceReferences(run, displays, rows);
  rows.Rewind();
  PlaceTexts(run, displays, rows);
  // Nothing may look up a display after this: the index above points into this list.
  run.displays.clear();
  run.text_blocks.clear();
  return true;
}

void ErxPlaceSymbols(ModelRecord& model, const std::vector<ErxPlacement>& placements) {
  for (const ErxPlacement& placement : placements) {
    ModelRecord& shown = placement.sub_model ? *placement.sub_model : model;
    // A sub-model may have no diagram yet, so it is made before the pointer to it is read.
    if (KeptSubModel* kept = SubModelKept(shown)) SubModelCreateDiagram(*kept);
    GobjContainer* diagram = shown.diagram.Get();
    if (!diagram) continue;
    switch (placement.kind) {
      case ErxPlacement::Kind::kTable:
        PlaceTable(*diagram, placement);
        break;
      case ErxPlacement::Kind::kReference:
        PlaceReference(shown, *diagram, placement);
        break;
      case ErxPlacement::Kind::kText:
        PlaceText(*diagram, placement);
        break;
    }
  }
}
