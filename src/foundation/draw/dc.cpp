/*
 * Opens drawing contexts for windows, images, controls and printers, and turns their state into
 * calls on a canvas. The outline functions put corners in order, let StyleOf fit pen and brush to
 * the context's mode, and pass both to the canvas; a context without a canvas draws nothing.
 * Display settings are shared by the whole program and read at first use. The clip belongs to the
 * canvas and not to the context, so it affects other contexts on the same canvas as well.
 */
#include "foundation/draw/dc.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

#include "foundation/draw/color.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "platform/window.h"

namespace {

constexpr char kDisplayModeKey[] = "DisplayMode";
constexpr char kExportColorKey[] = "ExportColor";
constexpr int kHandleRadius = 3;
constexpr int kSmallestArc = 4;

// Constructing it reads the settings. Any display mode but "color" counts as black and white.
struct DisplaySettings {
  bool color = StrIEqual(ProfAppReadString(kDisplayModeKey, "color"), "color");
  bool export_color = ProfAppReadYesNo(kExportColorKey, false);
  Color background = ColorReadSetting("Back_Color", kWhite);
};

// Empty until first needed and again after DcForgetSettings, so that the next use reads the
// settings afresh.
std::optional<DisplaySettings> g_settings;

DisplaySettings& Settings() {
  if (!g_settings) g_settings.emplace();
  return *g_settings;
}

// Without colour, a solid pen becomes the default one and loses its width too, while other types
// keep type and width and turn black. A shadow uses the default pen whatever the context holds.
Pen PenInMode(const DcState& dc) {
  if (dc.shadow) return {};
  if (dc.color) return dc.pen;
  return dc.pen.type == LineType::kSolid ? Pen{} : Pen{dc.pen.type, kBlack, dc.pen.width};
}

// A shadow is filled black even where the brush is hollow. Without colour, a hollow brush stays
// hollow, so that a figure does not start to cover what lies behind it.
Brush BrushInMode(const DcState& dc) {
  if (dc.shadow) return {.color = kBlack};
  return dc.color || dc.brush.type == FillType::kHollow ? dc.brush : Brush{};
}

FigureStyle StyleOf(const DcState& dc) {
  FigureStyle style{.pen = PenInMode(dc), .brush = BrushInMode(dc), .invert = dc.invert};
  // The background stays unset for transparent or inverted drawing.
  if (dc.bk_mode == BkMode::kOpaque && !dc.invert) style.background = dc.back_color;
  return style;
}

// A context on the same canvas that inverts outlines.
DcState Inverting(const DcState& dc) {
  // The hollow brush leaves the inside of a figure alone. The caller's context keeps its own pen,
  // brush and mode.
  return {.canvas = dc.canvas, .invert = true, .brush = kHollowBrush};
}

DcState OpenScreen(std::shared_ptr<Canvas> canvas) {
  // The background has to be set before the reset, which derives the fill brush and the current
  // brush from it.
  DcState dc{.canvas = std::move(canvas), .back_color = DcGetDefaultBackColor()};
  DcResetState(dc);
  return dc;
}

}  // namespace

DcState DcOpen(Window window) {
  DcState dc = OpenScreen(window ? CanvasOfWindow(window) : nullptr);
  dc.window = window;
  return dc;
}

DcState DcOpenImage(const ImageCanvas& image) {
  DcState dc = OpenScreen(image.canvas());
  // There is no window to ask for its size, so DcGetPageRect returns this rectangle.
  dc.page = Rect::At({}, image.size());
  return dc;
}

// Skips DcResetState, so the user's colour mode and default background are not applied.
DcState DcOpenControl(Window window) {
  return {.canvas = window ? CanvasOfWindow(window) : nullptr, .window = window};
}

// Text is scaled by the ratio of the resolutions: a dpi of three times kDisplayPixelsPerInch gives
// 3.0.
DcState DcOpenPrinter(std::shared_ptr<Canvas> canvas, const Rect& page, int dpi) {
  return {.canvas = std::move(canvas),
          .kind = DcKind::kPrinter,
          .page = page,
          .pixels_per_inch = dpi,
          .text_scale = 1.0 * dpi / kDisplayPixelsPerInch,
          .color = false};
}

// Leaves canvas, page, scale and shadow as they are. A printer's colour flag is kept too, since
// just the screen and metafiles take theirs from the settings.
void DcResetState(DcState& dc) {
  if (dc.kind == DcKind::kScreen) dc.color = DcGetColorMode();
  if (dc.kind == DcKind::kMetafile) dc.color = DcGetExportColor();
  // Also renews fill_brush, which the brush is copied from below, so this has to come first.
  DcSetBackColor(dc, dc.kind == DcKind::kPrinter ? kWhite : dc.back_color);
  dc.bk_mode = BkMode::kOpaque;
  dc.invert = false;
  dc.pen = {};
  dc.brush = dc.fill_brush;
  dc.text_color = kBlack;
}

void DcForgetSettings() { g_settings.reset(); }

bool DcGetColorMode() { return Settings().color; }

// Contexts that are already open hold a copy of the mode and keep it until DcResetState.
void DcSetColorMode(bool color) {
  if (color == Settings().color) return;
  Settings().color = color;
  ProfAppWriteString(kDisplayModeKey, color ? "color" : "bw");
}

bool DcGetExportColor() { return Settings().export_color; }

void DcSetExportColor(bool color) {
  Settings().export_color = color;
  ProfAppWriteYesNo(kExportColorKey, color);
}

Color DcGetDefaultBackColor() { return Settings().background; }
// Changes just the value in memory, unlike the two setters above, which also write their setting.
void DcSetDefaultBackColor(Color color) { Settings().background = color; }

// A window is asked each time, so the result follows its present size; other contexts have a fixed
// page.
Rect DcGetPageRect(const DcState& dc) {
  return dc.kind == DcKind::kScreen && dc.window ? WinClientRect(dc.window) : dc.page;
}

// Lets callers give corners in any order, as from a drag up or to the left: {10, 2, 4, 8} becomes
// {4, 2, 10, 8}.
Rect DcNormalizeRect(const Rect& rect) {
  return {std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
          std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)};
}

// Rectangles that do not meet give crossed edges: {0, 0, 5, 5} and {8, 0, 12, 5} give left 8 and
// right 5. Normalizing that result would make a real area of it.
Rect DcOverlap(const Rect& rect, const std::optional<Rect>& clip) {
  if (!clip) return rect;
  return {std::max(rect.left, clip->left), std::max(rect.top, clip->top),
          std::min(rect.right, clip->right), std::min(rect.bottom, clip->bottom)};
}

// Narrows the clip in force and cannot widen it. Nested clips must end in reverse order, since
// each puts back the one that it found.
DcClip::DcClip(const DcState& dc, const Rect& rect) : canvas_(dc.canvas) {
  if (!canvas_) return;
  saved_ = canvas_->clip;
  canvas_->clip = DcOverlap(DcNormalizeRect(rect), saved_);
}

DcClip::~DcClip() {
  if (canvas_) canvas_->clip = saved_;
}

void DcSetBackColor(DcState& dc, Color color) {
  dc.back_color = color;
  dc.fill_brush = {.color = color};
}

void DcFillRect(const DcState& dc, const Rect& rect) { DcFillRectWith(dc, rect, dc.fill_brush); }

// The brush is used as given: neither the colour mode nor a shadow changes it, and no outline is
// drawn.
void DcFillRectWith(const DcState& dc, const Rect& rect, const Brush& brush) {
  if (!dc.canvas) return;
  dc.canvas->Fill(DcNormalizeRect(rect), {.brush = brush, .background = StyleOf(dc).background});
}

void DcFillRectWith(const DcState& dc, const Rect& rect, Color color) {
  DcFillRectWith(dc, rect, Brush{.color = color});
}

void DcLine(const DcState& dc, Point from, Point to) {
  const Point ends[] = {from, to};
  DcPolyline(dc, ends);
}

void DcRectangle(const DcState& dc, const Rect& rect) {
  if (dc.canvas) dc.canvas->Rectangle(DcNormalizeRect(rect), {}, StyleOf(dc));
}

void DcEllipse(const DcState& dc, const Rect& rect) {
  if (dc.canvas) dc.canvas->Ellipse(DcNormalizeRect(rect), StyleOf(dc));
}

void DcRoundRect(const DcState& dc, const Rect& rect, Size corner) {
  const Rect box = DcNormalizeRect(rect);
  // A missing side takes the other's value, so {8, 0} gives 8 by 8. With neither, both are about a
  // quarter of the shorter side: a box of 40 by 23 gives (23 + 1) / 4 = 6.
  int width = std::abs(corner.width != 0 ? corner.width : corner.height);
  int height = std::abs(corner.height != 0 ? corner.height : corner.width);
  if (width == 0) width = height = (std::min(box.Width(), box.Height()) + 1) / 4;
  if (dc.canvas) dc.canvas->Rectangle(box, {width, height}, StyleOf(dc));
}

void DcArc(const DcState& dc, const Rect& rect, Point start, Point end) {
  // An arc's last pixel is left out; this makes it reach the line that goes on from there.
  if (end.x == rect.left) {
    // In {0, 0, 10, 10}, an end at (0, 5) moves to (0, 6), and one at (5, 0) to (6, 0). The
    // comparison uses the rectangle as given, before its corners are put in order.
    end.y += end.y > rect.top ? 1 : -1;
  } else if (end.y == rect.top) {
    end.x += end.x > rect.left ? 1 : -1;
  }
  const Rect box = DcNormalizeRect(rect);
  // A box with a side under 4 pixels gets a straight line, to the end as moved above.
  if (std::min(box.Width(), box.Height()) < kSmallestArc) {
    DcLine(dc, start, end);
  } else if (dc.canvas) {
    dc.canvas->Arc(box, start, end, ArcKind::kOpen, StyleOf(dc));
  }
}

void DcChord(const DcState& dc, const Rect& rect, Point start, Point end) {
  if (dc.canvas) dc.canvas->Arc(DcNormalizeRect(rect), start, end, ArcKind::kChord, StyleOf(dc));
}

void DcPolyline(const DcState& dc, std::span<const Point> points) {
  if (dc.canvas && points.size() > 1) dc.canvas->Polyline(points, StyleOf(dc));
}

void DcPolygon(const DcState& dc, std::span<const Point> points) {
  if (dc.canvas && points.size() > 1) dc.canvas->Polygon(points, StyleOf(dc));
}

// A size larger than the rectangle sticks out on both sides: a width of 20 in 0 to 10 starts at 5
// - 10 = -5. Callers that must stay inside set a clip.
Rect DcCenteredIn(const Rect& rect, Size size) {
  return Rect::At({(rect.left + rect.right) / 2 - size.width / 2,
                   (rect.top + rect.bottom) / 2 - size.height / 2},
                  size);
}

void DcDrawArt(const DcState& dc, std::string_view name, const Rect& rect, PictFit fit,
               ArtLook look) {
  if (!dc.canvas) return;
  const Rect box = DcNormalizeRect(rect);
  // Needed for centred art that is larger than the box.
  const DcClip clip(dc, box);
  dc.canvas->Art(fit == PictFit::kStretch ? box : DcCenteredIn(box, ArtSize(name)), name, look);
}

// Changes the caller's own context, unlike the DcInvert functions, which work on a temporary one.
// DcResetState ends it, but does not bring back the former pen and brush.
void DcBeginInvert(DcState& dc) {
  dc.invert = true;
  dc.pen = {};
  dc.brush = {};
}

void DcInvertLine(const DcState& dc, Point from, Point to) { DcLine(Inverting(dc), from, to); }

void DcInvertRect(const DcState& dc, const Rect& rect) {
  if (dc.canvas) dc.canvas->Fill(DcNormalizeRect(rect), {.invert = true});
}

void DcInvertFrame(const DcState& dc, const Rect& rect) { DcRectangle(Inverting(dc), rect); }
void DcInvertEllipseFrame(const DcState& dc, const Rect& rect) { DcEllipse(Inverting(dc), rect); }
void DcInvertRoundRectFrame(const DcState& dc, const Rect& rect) {
  DcRoundRect(Inverting(dc), rect);
}

void DcInvertPolyline(const DcState& dc, std::span<const Point> points) {
  DcPolyline(Inverting(dc), points);
}

void DcInvertFocusRect(const DcState& dc, const Rect& rect) {
  const Rect box = DcNormalizeRect(rect);
  const auto dot = [&](int x, int y) {
    // Whether a pixel is inverted depends on its place alone, so a second call with the same
    // rectangle meets the same pixels and removes the frame. {0, 0, 4, 3} inverts (0, 0), (2, 0),
    // (0, 2), (2, 2) and (3, 1).
    if ((x + y) % 2 == 0) DcInvertRect(dc, {x, y, x + 1, y + 1});
  };
  for (int x = box.left; x < box.right; ++x) {
    dot(x, box.top);
    dot(x, box.bottom - 1);
  }
  // Leaves out the corners, which the rows above have done: inverting them again would undo them.
  for (int y = box.top + 1; y < box.bottom - 1; ++y) {
    dot(box.left, y);
    dot(box.right - 1, y);
  }
}

Rect DcGetHandleRect(Point center) {
  // A centre at (10, 10) gives {7, 7, 13, 13}.
  return Rect::At(center, {}).Inflated(kHandleRadius, kHandleRadius);
}

// Being an inversion, a second call at the same place takes the handle away.
void DcDrawHandle(const DcState& dc, Point center) { DcInvertRect(dc, DcGetHandleRect(center)); }

void DcDrawRectHandles(const DcState& dc, const Rect& rect) {
  const auto [left, top, right, bottom] = DcNormalizeRect(rect);
  // The shift rounds down for negative sums as well, where a division would round towards zero: -3
  // gives -2 and not -1. Middle handles thus round the same way on both sides of the origin.
  const int x = (left + right) >> 1;
  const int y = (top + bottom) >> 1;
  const Point handles[] = {{left, top},     {x, top},    {right, top},   {right, y},
                           {right, bottom}, {x, bottom}, {left, bottom}, {left, y}};
  if (!dc.canvas) return;
  std::array<Rect, std::size(handles)> rects;
  for (size_t i = 0; i < rects.size(); ++i) {
    rects[i] = DcNormalizeRect(DcGetHandleRect(handles[i]));
  }
  // The eight handles go to the canvas in a single call.
  dc.canvas->FillEach(rects, {.invert = true});
}
