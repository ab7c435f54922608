// The symbol of a view: a rounded box with its title, its select list and its tables.
#include <algorithm>

#include "diagram/builtin.h"
#include "foundation/id_map.h"
#include "foundation/text.h"
#include "model/physical_copy.h"
#include "pdm/rules/query_resolve.h"
#include "pdm/symbols/box.h"
#include "pdm/symbols/symbols.h"

namespace {

constexpr Color kViewBackColor = 0x00FFFF;
// Only the expression is cut to this; the alias follows after the cut, so a line can be longer.
constexpr int kMaxItemLength = 60;
constexpr int32_t kSideMargin = 500;
constexpr int32_t kVerticalMargins = 800;
constexpr int32_t kTablesRuleMargin = 150;
// Counted in title lines: with a title line of 300 the least height is 3 * 300 + 800 = 1700.
constexpr int kLeastLines = 3;

struct ViewLine {
  std::string text;
  std::string data_type;
};

// Without any line it still takes the height of one.
struct ViewSection {
  std::vector<ViewLine> lines;
  int32_t line_height = 0;
  int32_t type_indent = 0;
  GeoSize size;
};

std::string ItemText(std::string_view item, const std::string& alias) {
  return StrTruncate(item, kMaxItemLength) + (alias.empty() ? "" : " " + alias);
}

// The widest text sets `type_indent`, so that the types line up in one column. Texts up to 900
// wide and types up to 400 give a width of 1300 plus kBoxFieldGap; with no type at all the gap is
// left out and the width is 900.
ViewSection Measure(const DrawContext& context, Font font, std::vector<ViewLine> lines) {
  int32_t text_width = 0;
  int32_t type_width = 0;
  for (const ViewLine& line : lines) {
    text_width = std::max(text_width, BoxTextWidth(context, font, line.text));
    type_width = std::max(type_width, BoxTextWidth(context, font, line.data_type));
  }
  const int32_t line_height = BoxLineHeight(context, font);
  const int32_t type_indent = text_width + kBoxFieldGap;
  // The size counts the lines, so it has to be worked out before they are moved into the result.
  const GeoSize size{type_width > 0 ? type_indent + type_width : text_width,
                     std::max(1, ListCount(lines)) * line_height};
  return {std::move(lines), line_height, type_indent, size};
}

ViewSection PdmSymMeasureViewColumns(const DrawContext& context, const PdmDisplay& display,
                                     const DictView& view) {
  std::vector<ViewLine> lines;
  for (const QrySelectItem& item : view.query.select) {
    // An item that resolves to no column counts as a formula, which has its own switch and gets no
    // data type.
    const DictColumn* column = QryFindColumn(view.objects, view.query, item.expression);
    if (!(column ? display.view_columns : display.view_formulas)) continue;
    lines.push_back({ItemText(item.expression, item.alias),
                     column && display.view_data_types ? column->data_type : ""});
  }
  return Measure(context, display.view_column_font, std::move(lines));
}

int32_t IconWidth(const ViewSection& tables) { return tables.line_height * 4 / 3; }

ViewSection PdmSymMeasureViewTables(const DrawContext& context, const PdmDisplay& display,
                                    const DictView& view) {
  std::vector<ViewLine> lines;
  for (const QryFromItem& item : view.query.from) {
    // A FROM item whose table is not found gets no line, so the section can be shorter than the
    // FROM list.
    if (QryFindAliasTable(view.objects, view.query, item.table)) {
      lines.push_back({ItemText(item.table, item.alias)});
    }
  }
  ViewSection tables = Measure(context, display.view_table_font, std::move(lines));
  // Measure knows only the texts, and sets the line height that the icon's width is taken from.
  tables.size.width += IconWidth(tables);
  return tables;
}

// A small table at the top left of `room`.
void PdmSymDrawTableIcon(const DrawContext& context, const GeoRect& room, int32_t line_height) {
  const int32_t side = line_height * 7 / 10;
  const int32_t top = room.y2 - line_height / 10;
  const int32_t right = room.x1 + side * 11 / 10;
  const int32_t rule = top - side / 3;
  if (top > room.y1) DrawRect(context, {room.x1, std::max(top - side, room.y1), right, top});
  if (rule > room.y1) DrawLine(context, {room.x1, rule}, {right, rule});
}

void DrawColumns(DrawContext& context, const SymObject& symbol, Font font, GeoRect room,
                 const ViewSection& columns) {
  // `room` is a copy, so stepping down through the lines leaves the caller's room as it was;
  // PdmSymDrawView takes off the height of the section itself.
  for (const ViewLine& line : columns.lines) {
    BoxDrawText(context, symbol, font, room, 0, line.text);
    BoxDrawText(context, symbol, font, room, columns.type_indent, line.data_type);
    room.y2 -= columns.line_height;
  }
}

void DrawTables(DrawContext& context, const SymObject& symbol, Font font, GeoRect room,
                const ViewSection& tables) {
  const GeoRect box = GeoRectNormalize(symbol.rect);
  const int32_t rule = room.y2 - kTablesRuleMargin;
  // Without space under the select list, the rule and the tables are left out together.
  if (rule <= box.y1) return;
  DrawLine(context, {box.x1, rule}, {box.x2, rule});
  room.y2 = rule - kTablesRuleMargin;
  for (const ViewLine& line : tables.lines) {
    PdmSymDrawTableIcon(context, room, tables.line_height);
    BoxDrawText(context, symbol, font, room, IconWidth(tables), line.text);
    room.y2 -= tables.line_height;
  }
}

DictView* ViewOf(const SymObject& symbol) { return ObjCast<DictView>(symbol.object.Get()); }

// Works from the top down, each part starting where the one above it ended. The sections are
// measured by the same functions as in PdmSymViewFitContents; a change to a margin, a switch or a
// height has to be made in both, or the contents no longer match the fitted box.
void PdmSymDrawView(DrawContext& context, const SymObject& symbol) {
  const DictView* view = ViewOf(symbol);
  if (!view) return;
  const PdmDisplay& display = PdmDisplayOf(view->Model());
  const int32_t corner = 2 * BoxLineHeight(context, display.view_title_font);
  SymSelectTools(context, symbol);
  DrawRoundRect(context, symbol.rect, {corner, corner});
  // The shadow is made of the outline alone.
  if (DrawIsShadowMode(context)) return;
  std::optional<GeoRect> room =
      BoxDrawTitle(context, symbol, display.view_title_font, display.view_column_font);
  if (!room) return;

  room->x1 += kSideMargin;
  const ViewSection columns = PdmSymMeasureViewColumns(context, display, *view);
  DrawColumns(context, symbol, display.view_column_font, *room, columns);
  if (!display.view_tables) return;
  // Fitting keeps no room for a select list that is switched off.
  if (display.view_columns || display.view_formulas) room->y2 -= columns.size.height;
  DrawTables(context, symbol, display.view_table_font, *room,
             PdmSymMeasureViewTables(context, display, *view));
}

// The widest part sets the width and the heights add up. A title of 300, four columns and two
// tables at 250 a line, and the margins of the rule make 300 + 1000 + 500 + 300 = 2100, to which
// kVerticalMargins adds 800.
std::optional<GeoRect> PdmSymViewFitContents(DrawContext& context, const SymObject& symbol) {
  const DictView* view = ViewOf(symbol);
  if (!view) return std::nullopt;
  const PdmDisplay& display = PdmDisplayOf(view->Model());
  const int32_t title_height = BoxLineHeight(context, display.view_title_font);
  GeoSize size{BoxTextWidth(context, display.view_title_font, BoxTitle(symbol)), title_height};
  const auto add = [&size](const ViewSection& section) {
    size = {std::max(size.width, section.size.width), size.height + section.size.height};
  };
  if (display.view_columns || display.view_formulas) {
    add(PdmSymMeasureViewColumns(context, display, *view));
  }
  if (display.view_tables) {
    add(PdmSymMeasureViewTables(context, display, *view));
    size.height += 2 * kTablesRuleMargin;
  }
  return BoxFit(symbol, {size.width + 2 * kSideMargin, size.height + kVerticalMargins},
                kLeastLines * title_height + kVerticalMargins);
}

std::unique_ptr<SymObject> PdmSymDuplicateView(const SymObject& symbol,
                                               const SymCopyRequest& request) {
  DictView* view = ViewOf(symbol);
  if (!view) return nullptr;
  // Without a copied object the new symbol stands for the same view. The id map scope is open just
  // around the copying and closes before the symbol is made.
  if (request.with_object == WithObject::kYes) {
    const IdMapScope id_maps;
    view = &DictCopyView(*view);
  }
  return BoxDuplicate(symbol, *view, request.diagram);
}

}  // namespace

void PdmSymRegisterView() {
  SymClass view = BoxInitClass(kViewSymbolClass, "View", kViewBackColor);
  view.methods.draw = PdmSymDrawView;
  view.methods.measure = PdmSymViewFitContents;
  view.methods.duplicate = PdmSymDuplicateView;
  SymRegisterClass(std::move(view));
}
