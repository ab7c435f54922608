// The symbol of a table: its title over a line for each column that is displayed.
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "diagram/builtin.h"
#include "diagram/container.h"
#include "foundation/id_map.h"
#include "foundation/text.h"
#include "model/journal.h"
#include "model/physical_copy.h"
#include "pdm/symbols/box.h"
#include "pdm/symbols/symbols.h"

namespace {

constexpr int32_t kSideMargin = 300;
constexpr int32_t kNullGap = 300;
constexpr int32_t kVerticalMargins = 600;
// The least height is that of three lines, each with some room.
constexpr int kLeastLines = 3;
constexpr int32_t kLeastLineMargin = 200;

// Also the order from left to right. kName must stay first, since LineOf fills it by position, and
// kFieldCount last, since it sizes the arrays.
enum Field { kName, kKeyMarks, kDataType, kNullMark, kFieldCount };

// The texts are the column's own, which outlive the measure.
struct ColumnLine {
  Font font;
  int32_t height;
  std::array<std::string_view, kFieldCount> fields;  // empty where they are not shown
};

// The indents are shared by all lines, so that each field stands in a column of its own. The size
// covers the lines alone, without title or margins.
struct ColumnLines {
  std::vector<ColumnLine> lines;
  std::array<int32_t, kFieldCount> indents{};
  GeoSize size;
};

std::string_view KeyMarksOf(const DictColumn& column) {
  static constexpr std::string_view kMarks[] = {"",     "<pk>",    "<fk>",    "<pk,fk>",
                                                "<ak>", "<pk,ak>", "<fk,ak>", "<pk,fk,ak>"};
  // Each flag is one bit of the index: 1 for primary, 2 for foreign, 4 for an alternate key. A
  // column in the primary and an alternate key gives 1 + 4 = 5, "<pk,ak>". The order of the table
  // depends on this.
  return kMarks[column.primary | column.foreign << 1 | DictColumnInAltKey(column) << 2];
}

// Fields that are switched off stay empty, which later gives them neither width nor gap.
ColumnLine LineOf(const PdmDisplay& display, const DictColumn& column, Font font, int32_t height) {
  ColumnLine line{font, height, {PdmShownText(display, column)}};
  if (display.key_marks) line.fields[kKeyMarks] = KeyMarksOf(column);
  if (display.data_types) line.fields[kDataType] = column.data_type;
  if (display.null_marks) line.fields[kNullMark] = column.mandatory ? "not null" : "null";
  return line;
}

ColumnLines PdmSymMeasureColumns(const DrawContext& context, const DictTable& table) {
  const PdmDisplay& display = PdmDisplayOf(table.Model());
  ColumnLines columns;
  const Font fonts[] = {display.column_font, display.primary_key_font};
  std::array<std::optional<int32_t>, std::size(fonts)> heights;  // of a line, measured once
  const PtrList<DictColumn> table_columns = ColumnsOf(table);
  columns.lines.reserve(table_columns.size());
  for (const DictColumn* column : table_columns) {
    // Key columns follow one setting and all others another, so a table can show its keys alone.
    if (!column->displayed || !(column->primary ? display.primary_keys : display.columns)) continue;
    // Indexes `fonts` and `heights` alike: 0 for plain columns, 1 for primary ones.
    const size_t font = column->primary ? 1 : 0;
    if (!heights[font]) heights[font] = BoxLineHeight(context, fonts[font]);
    const ColumnLine& line =
        columns.lines.emplace_back(LineOf(display, *column, fonts[font], *heights[font]));
    columns.size.height += line.height;
  }
  // But for the names, a table's texts repeat (its types, its key marks): each that differs, in
  // each font, is measured once.
  struct Measured {
    Font font;
    std::string_view text;
    int32_t width;
  };
  std::vector<Measured> measured;
  const auto width_of = [&](const ColumnLine& line, Field field) {
    const std::string_view text = line.fields[field];
    if (field == kName || text.empty()) return BoxTextWidth(context, line.font, text);
    const auto same = [&](const Measured& m) { return m.font == line.font && m.text == text; };
    if (const auto found = std::ranges::find_if(measured, same); found != measured.end()) {
      return found->width;
    }
    return measured.emplace_back(line.font, text, BoxTextWidth(context, line.font, text)).width;
  };
  for (const Field field : {kName, kKeyMarks, kDataType, kNullMark}) {
    int32_t widest = 0;
    // Widths are remembered for one field at a time, which keeps the list to be searched short.
    measured.clear();
    for (const ColumnLine& line : columns.lines) widest = std::max(widest, width_of(line, field));
    // A field that is empty in every line takes no room. With names 1000 wide, no key marks and
    // types 800 wide, the types start at 1000 + kBoxFieldGap, and the null marks 800 + kNullGap
    // further on. The skipped field keeps the indent 0, which does no harm as it has no text to
    // draw.
    if (widest == 0) continue;
    if (field != kName) columns.size.width += field == kNullMark ? kNullGap : kBoxFieldGap;
    columns.indents[field] = columns.size.width;
    columns.size.width += widest;
  }
  return columns;
}

DictTable* TableOf(const SymObject& symbol) { return ObjCast<DictTable>(symbol.object.Get()); }

void PdmSymDrawTable(DrawContext& context, const SymObject& symbol) {
  RectangleDraw(context, symbol);
  const DictTable* table = TableOf(symbol);
  // A shadow needs only the rectangle, and so does a symbol without a table.
  if (!table || DrawIsShadowMode(context)) return;
  const PdmDisplay& display = PdmDisplayOf(table->Model());
  std::optional<GeoRect> room =
      BoxDrawTitle(context, symbol, display.table_title_font, display.column_font);
  if (!room) return;

  room->x1 += kSideMargin;
  // Measured again at each drawing, with the context that is drawn on, so the indents fit its
  // fonts.
  const ColumnLines columns = PdmSymMeasureColumns(context, *table);
  for (const ColumnLine& line : columns.lines) {
    for (int field = 0; field < kFieldCount; ++field) {
      BoxDrawText(context, symbol, line.font, *room, columns.indents[field], line.fields[field]);
    }
    // y2 is the upper edge: lowering it by the line's height moves the next line down.
    room->y2 -= line.height;
  }
}

// Gives no size for a symbol without a table. Measures with the same function as the drawing, so
// the two agree on which lines are shown.
std::optional<GeoRect> PdmSymTableFitContents(DrawContext& context, const SymObject& symbol) {
  const DictTable* table = TableOf(symbol);
  if (!table) return std::nullopt;
  const Font font = PdmDisplayOf(table->Model()).table_title_font;
  const int32_t title_height = BoxLineHeight(context, font);
  const GeoSize lines = PdmSymMeasureColumns(context, *table).size;
  const int32_t width = std::max(BoxTextWidth(context, font, BoxTitle(symbol)), lines.width);
  // A title 400 high over two lines of 350 asks for 400 + 700 + 600 = 1700, while the least height
  // passed along is 3 * (400 + 200) = 1800.
  return BoxFit(symbol, {width + 2 * kSideMargin, title_height + lines.height + kVerticalMargins},
                kLeastLines * (title_height + kLeastLineMargin));
}

std::unique_ptr<SymObject> PdmSymDuplicateTable(const SymObject& symbol,
                                                const SymCopyRequest& request) {
  DictTable* table = TableOf(symbol);
  if (!table) return nullptr;
  if (request.with_object == WithObject::kYes) {
    // The id map is needed only during the copy and ends with this block; the new table lives on
    // and is what the new symbol is bound to.
    const IdMapScope id_maps;
    table = &DictCopyTable(*table);
  }
  return BoxDuplicate(symbol, *table, request.diagram);
}

void PdmSymTableUndoDiscard(SymObject& symbol, UndoKind kind) {
  // A symbol in a synonym chain counts as having no table here, so neither entry is logged for it.
  // The default discard below still runs.
  const DictTable* table = symbol.InSynonymChain() ? nullptr : TableOf(symbol);
  const ModelRecord* shown_in = SymDiagram(symbol)->model;
  if (table && kind == UndoKind::kDeleteWithObjects) RedoLogDeleteTabl(*table);
  if (table && shown_in && kind == UndoKind::kDeleteSymbols) RedoLogDetachTabl(*shown_in, *table);
  SymDefaultUndoDiscard(symbol, kind);
}

}  // namespace

void PdmSymRegisterTable() {
  // The box class comes first and the table's own methods are then set over it.
  SymClass table = BoxInitClass(kTableSymbolClass, "Table", kWhite);
  table.methods.draw = PdmSymDrawTable;
  table.methods.measure = PdmSymTableFitContents;
  table.methods.duplicate = PdmSymDuplicateTable;
  table.methods.undo_discard = PdmSymTableUndoDiscard;
  SymRegisterClass(std::move(table));
}

// Takes the marks from the same table as the drawing, so both show the same text.
std::string PdmColumnKeyMarks(const DictColumn& column) { return std::string(KeyMarksOf(column)); }
