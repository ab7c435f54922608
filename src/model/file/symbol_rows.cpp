/*
 * Turns the rows of a symbol section into plain SymbolRow values, with the fonts, pens and brushes
 * that they refer to by number. GraphFileReadLooks fills the maps of a FileLooks, one section a
 * call; GraphFileReadSymbolRows then copies looks out of them, so a look read after the symbols
 * would not reach them. A row is made once its points prove complete, and is then filled in three
 * steps: identity, shape and look.
 */
#include "model/file/symbol_rows.h"

#include <algorithm>

#include "foundation/draw/color.h"
#include "model/file/graph_layouts.h"

namespace {

// Far beyond any drawing, and far from where sums of coordinates overflow.
constexpr int32_t kMaxCoordinate = 100'000'000;
constexpr size_t kPointSize = 8;
constexpr Color kColorBits = 0xFFFFFF;

int32_t Coordinate(int32_t value) { return std::clamp(value, -kMaxCoordinate, kMaxCoordinate); }

// Builds the number from four bytes, lowest first: 10 27 00 00 in hex gives 0x2710, which is
// 10,000. The cast to unsigned char keeps a byte of 0x80 or more from spreading its sign over the
// higher bytes.
int32_t CoordinateAt(std::string_view bytes, size_t offset) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
  return Coordinate(static_cast<int32_t>(value));
}

std::optional<std::vector<GeoPoint>> PointsOf(const SectionReader& cells) {
  const std::string& bytes = cells.Text("LSPT");
  // A negative count is taken as no points; unclamped, it would become a huge size. A count of 3
  // needs 24 bytes: with 20 the row is given up, while bytes beyond the 24 are ignored.
  const size_t size = std::max(cells.Number("NBPT"), 0) * kPointSize;
  if (size > bytes.size()) return std::nullopt;
  std::vector<GeoPoint> points;
  for (size_t at = 0; at < size; at += kPointSize) {
    points.push_back({CoordinateAt(bytes, at), CoordinateAt(bytes, at + kPointSize / 2)});
  }
  return points;
}

Color ColorAt(const SectionReader& cells, std::string_view tag) {
  return cells.Number(tag) & kColorBits;
}

template <typename T>
std::optional<T> LookAt(const std::map<int32_t, T>& looks, int32_t number) {
  // Zero or less means no look, even if the map holds a row of that number.
  const auto found = looks.find(number);
  return number > 0 && found != looks.end() ? std::optional(found->second) : std::nullopt;
}

void ReadIdentity(const SectionReader& cells, SymbolRow& row) {
  row.state = cells.FlagsAt<SymState>(kStateTag) & Flags{SymState::kNew, SymState::kChanged};
  row.view = cells.FlagsAt<SymView>("SSYM");
  if (row.view.Has(SymView::kSynonym)) {
    const int32_t place = cells.Number("CLNN");
    // A synonym without a usable place gets the largest one, so that it cannot come before a
    // numbered one.
    row.synonym_place = place >= 2 ? place : INT32_MAX;
  }
  // Cleared only now, as the test above needs kSynonym.
  row.view.Clear({SymView::kSynonym, SymView::kFirstSynonym, SymView::kFurther});
  row.class_id = SymClassId{cells.Number("TSYM")};
  row.number = cells.Number("SID");
  row.order = cells.Number("NUMR");
  row.object_id = cells.Number("OID");
  row.diagram = cells.Number("GRPH");
  row.group = cells.Number("CSID");
  row.from = cells.Number("SID1");
  row.to = cells.Number("SID2");
}

void ReadShape(const SectionReader& cells, SymbolRow& row) {
  row.rect = {Coordinate(cells.Number("RCX1")), Coordinate(cells.Number("RCY1")),
              Coordinate(cells.Number("RCX2")), Coordinate(cells.Number("RCY2"))};
  const Routing routing{cells.Number("LSTY")};
  // Other values leave the row's default, kFree.
  if (routing == Routing::kOrthogonal || routing == Routing::kRounded) row.routing = routing;
  for (const auto& [tag, place] : kDecorColumns) {
    const int32_t kind = cells.Number(tag);
    // The file's kinds are one above DecorKind's, as 0 stands for none: a cell of 3 gives
    // DecorKind 2.
    if (kind > 0) row.decors[static_cast<int>(place)] = DecorKind{kind - 1};
  }
}

void ReadLook(const SectionReader& cells, const FileLooks& looks, SymbolRow& row) {
  row.pen = LookAt(looks.pens, cells.Number("PENS"));
  row.brush = LookAt(looks.brushes, cells.Number("BRSH"));
  row.font = LookAt(looks.fonts, cells.Number("FONT")).value_or(Font{});
  row.text_color = ColorAt(cells, "CTXT");
  row.text = cells.Text("TEXT");
  row.format = cells.FlagsAt<TextFlag>("JUST");
  row.picture = PictMetafileFromPlaceable(cells.Text("PICT"));
  row.bitmap = PictBitmapFromBmp(cells.Text("BTMP"));
}

void ReadFonts(FileStream& stream, std::map<int32_t, Font>& fonts) {
  for (SectionReader row(stream, kFontLayout); row.Next();) {
    fonts[row.Number("FONT")] = FontGet(
        FontValidateSpec({row.Text("FNAM"), row.Number("FSIZ"), row.FlagsAt<FontStyle>("FSTY")}));
  }
}

void ReadPens(FileStream& stream, std::map<int32_t, Pen>& pens) {
  for (SectionReader row(stream, kPenLayout); row.Next();) {
    LineType type{row.Number("PSTY")};
    // A number outside the known line types draws as solid.
    if (type < LineType::kSolid || type > LineType::kNull) type = LineType::kSolid;
    pens[row.Number("PENS")] = PenGet(type, ColorAt(row, "PCLR"), row.Number("PWID"));
  }
}

void ReadBrushes(FileStream& stream, std::map<int32_t, Brush>& brushes) {
  for (SectionReader row(stream, kBrushLayout); row.Next();) {
    brushes[row.Number("BRSH")] =
        BrushGet(FillType{row.Number("BSTY")}, ColorAt(row, "BCLR"), Hatch{row.Number("BHAT")});
  }
}

}  // namespace

// False leaves the stream unread, so that the caller can try the section as another kind.
bool GraphFileReadLooks(FileStream& stream, std::string_view name, FileLooks& looks) {
  if (name == kFontLayout.name) {
    ReadFonts(stream, looks.fonts);
  } else if (name == kPenLayout.name) {
    ReadPens(stream, looks.pens);
  } else if (name == kBrushLayout.name) {
    ReadBrushes(stream, looks.brushes);
  } else {
    return false;
  }
  return true;
}

std::vector<SymbolRow> GraphFileReadSymbolRows(FileStream& stream, const FileLooks& looks) {
  std::vector<SymbolRow> rows;
  for (SectionReader cells(stream, kSymbolLayout); cells.Next();) {
    auto points = PointsOf(cells);
    // Skipping comes before emplace_back, so no half-filled row stays in the list.
    if (cells.Deleted() || !points) continue;
    SymbolRow& row = rows.emplace_back();
    row.points = std::move(*points);
    ReadIdentity(cells, row);
    ReadShape(cells, row);
    ReadLook(cells, looks, row);
  }
  return rows;
}
