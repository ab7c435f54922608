/*
 * Lays out and paints the title block of a diagram. Measuring and drawing both start from LayOut,
 * which fetches the property texts through a hook and sizes them in the title's font, so no text
 * is stored in the symbol. TitleMeasure turns those sizes into a rectangle, while TitlePainter
 * spends the same sizes inside whatever rectangle the symbol has and cuts off what does not fit.
 * TitleCreate needs the measuring too, for a title that is given no extent. The y axis points up
 * here, so rows run from y2 down to y1.
 */
#include "diagram/title.h"

#include <algorithm>

#include "diagram/builtin.h"
#include "diagram/container.h"
#include "diagram/object_hooks.h"
#include "foundation/draw/draw_context.h"
#include "foundation/text_vars.h"
#include "res/diagram/symbols.h"

namespace {

constexpr char kColon[] = ": ";
constexpr int32_t kSideMargin = 500;
constexpr int32_t kRowPadding = 120;
constexpr int32_t kSeparatorGap = 250;
constexpr int32_t kBodyRows = 3;
constexpr int32_t kExtraHeight = 1035;
constexpr int32_t kEmptyAuthorWidth = 1500;
constexpr int32_t kEmptyVersionWidth = 400;
constexpr int32_t kEmptyDateWidth = 800;
constexpr DcTextFlags kHeaderFormat{TextFlag::kSingleLine, TextFlag::kTop, TextFlag::kCenter};
constexpr DcTextFlags kCellFormat{TextFlag::kSingleLine, TextFlag::kTop, TextFlag::kLeft};

// The texts of a title with their sizes.
struct TitleLayout {
  TitleFields fields;
  GeoSize header;
  GeoSize colon;
  // The widest of the three row labels, so that the colons of all rows stand in one column.
  int32_t label_width;
  int32_t value_width;  // the wider of project and model
  int32_t author_width;
  int32_t version_label_width;
  int32_t version_width;
  int32_t date_width;
};

// Nothing when the title has no diagram or the diagram has no model, as there are no properties to
// show then. Measuring and drawing both give up in that case.
std::optional<TitleLayout> LayOut(const DrawContext& context, const TitleSymbol& title) {
  if (!title.diagram || !title.diagram->model) return std::nullopt;
  const TitleFields fields = g_sym_object_hooks.title_fields(*title.diagram.Get());
  const auto extent = [&](std::string_view text) {
    return DrawGetTextExtentUnscaled(context, title.font, text);
  };
  // An empty text may still claim room: with no author the cell keeps 1500 units, so the
  // separators do not crowd together.
  const auto width = [&](std::string_view text, int32_t when_empty = 0) {
    return text.empty() ? when_empty : extent(text).width;
  };
  return TitleLayout{
      .fields = fields,
      .header = extent(fields.type),
      .colon = extent(kColon),
      .label_width =
          std::max({width(StrLoadRes(str::kTitleProject)), width(StrLoadRes(str::kTitleModel)),
                    width(StrLoadRes(str::kTitleAuthor))}),
      .value_width = std::max(width(fields.project), width(fields.model)),
      .author_width = width(fields.author, kEmptyAuthorWidth),
      .version_label_width = width(StrLoadRes(str::kTitleVersion)),
      .version_width = width(fields.version, kEmptyVersionWidth),
      .date_width = width(fields.date, kEmptyDateWidth),
  };
}

std::optional<GeoRect> TitleMeasure(DrawContext& context, const TitleSymbol& title) {
  const std::optional<TitleLayout> layout = LayOut(context, title);
  if (!layout) return std::nullopt;
  // The last row has two separators, each with a gap before and after it, which makes four gaps.
  // This has to agree with what Separator adds to x_.
  const int32_t last_row = layout->author_width + layout->version_label_width +
                           layout->version_width + layout->date_width + 4 * kSeparatorGap;
  const int32_t body =
      layout->label_width + layout->colon.width + std::max(layout->value_width, last_row);
  GeoRect rect = title.rect;
  GeoRectSetWidth(rect, std::max(layout->header.width, body) + 2 * kSideMargin);
  // Must cover what the painter uses. With a header 300 high and rows of 200, the result is 300 +
  // 600 + 1035 = 1935. The painter takes 540 for the header and 3 * 440 for the rows, 1860 in all,
  // which leaves 75 spare at the bottom.
  GeoRectSetHeight(rect, layout->header.height + kBodyRows * layout->colon.height + kExtraHeight);
  return rect;
}

// Fills the frame row by row from the top, and each row cell by cell from the left.
class TitlePainter {
 public:
  TitlePainter(DrawContext& context, const TitleSymbol& title, const TitleLayout& layout)
      : context_(context),
        title_(title),
        layout_(layout),
        frame_(GeoRectNormalize(title.rect)),
        bottom_(frame_.y2) {}

  void Paint() {
    const TitleFields& fields = layout_.fields;
    DrawSelectFont(context_, title_.font);
    BeginRow(layout_.header.height);
    Write(frame_.x1, frame_.x2, fields.type, kHeaderFormat);
    // The header is written even when it is cut short. If it has used up the frame, a rule here
    // would only fall on the lower edge.
    if (bottom_ <= frame_.y1) return;
    Rule();
    if (!PlainRow(str::kTitleProject, fields.project) ||
        !PlainRow(str::kTitleModel, fields.model)) {
      return;
    }
    // Unlike the plain rows, the last one is drawn even when its height is cut, so the result of
    // BeginRow is not needed.
    BeginRow(layout_.colon.height);
    Label(str::kTitleAuthor);
    Cell(fields.author, layout_.author_width);
    Separator();
    Cell(StrLoadRes(str::kTitleVersion), layout_.version_label_width);
    Cell(fields.version, layout_.version_width);
    Separator();
    LastCell(fields.date);
  }

 private:
  // False when the frame cuts the row short.
  bool BeginRow(int32_t text_height) {
    // With the previous bottom at 2000 and text 200 high, the new row runs from 2000 down to 1560.
    // If the frame ends at 1700, the row stops there and the result is false.
    const int32_t wanted = bottom_ - text_height - 2 * kRowPadding;
    top_ = bottom_;
    bottom_ = std::max(wanted, frame_.y1);
    x_ = frame_.x1 + kSideMargin;
    return wanted >= frame_.y1;
  }

  bool PlainRow(StringId label, std::string_view value) {
    if (!BeginRow(layout_.colon.height)) return false;
    Label(label);
    LastCell(value);
    Rule();
    return true;
  }

  void Write(int32_t left, int32_t right, std::string_view text, DcTextFlags format) {
    // The padding is taken off the top only, since the text is aligned to the top and the rest of
    // the row lies below it. A cell that starts beyond the right edge comes out empty and is
    // skipped.
    const GeoRect cell{left, bottom_, std::min(right, frame_.x2), top_ - kRowPadding};
    if (cell.x1 >= cell.x2 || cell.y1 >= cell.y2) return;
    DrawSetTextColor(context_, title_.text_color);
    DrawTextInRect(context_, cell, text, format);
  }

  void Cell(std::string_view text, int32_t width) {
    Write(x_, x_ + width, text, kCellFormat);
    // Advances even if nothing was written, so that later cells keep their columns.
    x_ += width;
  }

  // Takes the rest of the row up to the side margin. The width is negative once x_ has passed that
  // margin, and Write then draws nothing.
  void LastCell(std::string_view text) { Cell(text, frame_.x2 - kSideMargin - x_); }

  void Label(StringId label) {
    Cell(StrLoadRes(label), layout_.label_width);
    Cell(kColon, layout_.colon.width);
  }

  void Rule() { DrawLine(context_, {frame_.x1, bottom_}, {frame_.x2, bottom_}); }

  void Separator() {
    x_ += kSeparatorGap;
    // Drawn down to the frame's edge and not to bottom_, so that it also crosses the spare height
    // under the last row.
    if (x_ < frame_.x2) DrawLine(context_, {x_, top_}, {x_, frame_.y1});
    x_ += kSeparatorGap;
  }

  DrawContext& context_;
  const TitleSymbol& title_;
  const TitleLayout& layout_;
  const GeoRect frame_;
  int32_t top_ = 0;  // of the present row
  // Starts from frame_.y2, so it has to be declared after frame_.
  int32_t bottom_;
  int32_t x_ = 0;
};

void TitleDraw(DrawContext& context, const TitleSymbol& title) {
  const std::optional<TitleLayout> layout = LayOut(context, title);
  if (!layout) return;
  RectangleDraw(context, title);
  // The shadow needs only the outline, so the texts and rules are left out.
  if (!DrawIsShadowMode(context)) TitlePainter(context, title, *layout).Paint();
}

std::unique_ptr<SymObject> TitleDuplicate(const SymObject& title, const SymCopyRequest& request) {
  // The copy belongs to the requested diagram and so shows the properties of that diagram's model.
  // Null when it has none.
  auto copy = TitleCreate(request.diagram, title.rect);
  if (copy) SymCopyAttributes(*copy, title);
  return copy;
}

}  // namespace

void TitleRegisterClass() {
  SymClass title = SymInitClass(SymClassId::kTitle, "Title Symbol");
  title.copyable = true;
  title.methods.draw = kSlot<TitleDraw>;
  title.methods.natural_size = kSlot<TitleMeasure>;
  title.methods.measure = kSlot<TitleMeasure>;
  title.methods.duplicate = TitleDuplicate;
  SymRegisterClass(std::move(title));
}

std::unique_ptr<TitleSymbol> TitleCreate(GobjContainer& diagram,
                                         const std::optional<GeoRect>& rect) {
  if (!diagram.model) return nullptr;
  // Text can only be measured with a context, so a diagram without one gets a temporary context
  // here.
  DrawContext context = diagram.context ? *diagram.context : DrawContextCreate(DcOpen({}));
  const GeoPoint middle = GeoRectCenter(context.visible);
  auto title = std::make_unique<TitleSymbol>(SymClassId::kTitle,
                                             rect.value_or(GeoRectFromCorners(middle, middle)));
  // Diagram and font must be set before TitleMeasure runs: LayOut yields nothing without the
  // diagram, and the result is dereferenced below unchecked. The model was tested at the top.
  title->diagram = &diagram;
  title->font = FontGetDefaultText();
  title->format = {};
  if (GeoRectIsEmpty(title->rect)) title->rect = *TitleMeasure(context, *title);
  return title;
}

void TitleRefreshAll(GobjContainer& diagram, AutoAdjust adjust) {
  if (!diagram.context) return;
  for (SymObject* title : GobjGroupOfClass(diagram, SymClassId::kTitle)) {
    // Resized before the invalidation, because new texts may need another width. Without an
    // adjustment a repaint is enough, as drawing reads the texts again.
    if (adjust == AutoAdjust::kYes) SymAutoSize(*diagram.context, *title);
    SymInvalidate(diagram.context, *title);
  }
}
