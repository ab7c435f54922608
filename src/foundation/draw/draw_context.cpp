/*
 * Lets callers draw and measure in model units on a device context that works in pixels. The
 * drawing functions map their points or rectangles through the context's to_device and hand them
 * to the matching Dc function, while measurements come back through to_model. Both transforms are
 * derived from the visible area, the zoom and the device rectangle, so DrawContextUpdateXform must
 * follow a change to any of these. The scale of text is kept apart and follows the zoom only when
 * DrawUpdateFontScale is called.
 */
#include "foundation/draw/draw_context.h"

#include <algorithm>
#include <cstdlib>

#include "platform/window.h"

namespace {

// In pixels, so the margin is equally wide at every zoom.
constexpr int kInvalidateMargin = 2;
// Corner radii, in model units.
constexpr int32_t kSmallestCorner = 300;
constexpr int32_t kLargestCorner = 600;
// Far outside any page, and leaves room to add and subtract device coordinates.
constexpr int kDeviceLimit = 1 << 28;

// Keeps the corners in the order given, where DrawToDevice would sort them.
Rect ToDeviceUnordered(const DrawContext& context, const GeoRect& rect) {
  const Point first = DrawToDevice(context, rect.First());
  const Point second = DrawToDevice(context, rect.Second());
  return {first.x, first.y, second.x, second.y};
}

std::vector<Point> ToDevice(const DrawContext& context, std::span<const GeoPoint> points) {
  std::vector<Point> result;
  result.reserve(points.size());
  for (GeoPoint point : points) result.push_back(DrawToDevice(context, point));
  return result;
}

// A size takes only the scale of the transform, not its shift.
GeoSize ToModelSize(const DrawContext& context, Size size) {
  return GeoXformScaleSize({size.width, size.height}, context.to_model);
}

// What measures text as it is at true size. A printer measures as it prints.
DrawContext AtTrueSize(const DrawContext& context) {
  // A printer's context already has the scale and resolution that its text will have.
  if (context.dc.kind == DcKind::kPrinter) return context;
  constexpr double kUnits = 1.0 * kModelUnitsPerInch / kDisplayPixelsPerInch;
  static const GeoXform kToDevice = GeoXformScaleAbout({}, 1 / kUnits, 1 / kUnits);
  static const GeoXform kToModel = GeoXformScaleAbout({}, kUnits, kUnits);
  // Without a canvas or window this can only measure. Its text scale is the default of 1, and the
  // font is carried over so that a null font still means the selected one.
  return {.dc = {.font = context.dc.font}, .to_device = kToDevice, .to_model = kToModel};
}

// The radius of the corner between a horizontal and a vertical segment; 0 for a sharp one.
int32_t CornerRadius(GeoPoint before, GeoPoint corner, GeoPoint after) {
  const GeoRect in = GeoRectFromCorners(before, corner);
  const GeoRect out = GeoRectFromCorners(corner, after);
  int32_t shorter = 0;
  // Only the first segment is tested for its direction. If the second runs on the same way, its
  // extent across is next to nothing and the corner stays sharp, as it does after a slanting
  // segment.
  if (before.x == corner.x) {
    shorter = std::min(GeoRectHeight(in), GeoRectWidth(out)) - 1;
  } else if (before.y == corner.y) {
    shorter = std::min(GeoRectWidth(in), GeoRectHeight(out)) - 1;
  }
  // Half a segment at most goes to each of its ends, so two neighbouring arcs cannot overlap. A
  // shorter extent of 1000 gives 999 / 2 = 499; one of 500 gives 249, below the smallest, and so
  // 0; one of 2000 is held to 600.
  return shorter / 2 < kSmallestCorner ? 0 : std::min(shorter / 2, kLargestCorner);
}

// Equal coordinates would count as downward, but a radius above 0 means that both segments have
// length.
int32_t Toward(int32_t from, int32_t to, int32_t distance) {
  return to > from ? from + distance : from - distance;
}

// Draws from `start` round the corner, and returns where the next segment begins.
GeoPoint DrawRoundCorner(const DrawContext& context, GeoPoint start, GeoPoint before,
                         GeoPoint corner, GeoPoint after) {
  const int32_t radius = CornerRadius(before, corner, after);
  if (radius == 0) {
    DrawLine(context, start, corner);
    return corner;
  }
  // From (0, 0) by the corner (0, 2000) to (2000, 2000) the radius is 600 and the centre (600,
  // 1400). The line stops at (0, 1400), the arc leads to (600, 2000), and that point is returned.
  const bool vertical_first = before.x == corner.x;
  const GeoPoint center{Toward(corner.x, vertical_first ? after.x : before.x, radius),
                        Toward(corner.y, vertical_first ? before.y : after.y, radius)};
  const GeoPoint on_vertical{corner.x, center.y};
  const GeoPoint on_horizontal{center.x, corner.y};
  DrawLine(context, start, vertical_first ? on_vertical : on_horizontal);

  // The square around the whole circle, from the corner through the centre to the opposite side.
  const GeoRect circle{corner.x, corner.y, center.x + (center.x - corner.x),
                       center.y + (center.y - corner.y)};
  // DcArc runs counter-clockwise and the model's y grows upwards. With the corner above and to the
  // right of the centre, the arc goes from the right side to the top; above and to the left, the
  // ends change places.
  if ((corner.x > center.x) == (corner.y > center.y)) {
    DrawArc(context, circle, on_vertical, on_horizontal);
  } else {
    DrawArc(context, circle, on_horizontal, on_vertical);
  }
  return vertical_first ? on_horizontal : on_vertical;
}

}  // namespace

// The text scale stays as it came with the device context.
DrawContext DrawContextCreate(DcState dc) {
  DrawContext context{.dc = std::move(dc)};
  DrawContextFitWindow(context);
  return context;
}

void DrawContextFitWindow(DrawContext& context, GeoPoint center) {
  const Rect page = DcGetPageRect(context.dc);
  // The bottom comes first, which turns the y axis over between model and device.
  context.device = {page.left, page.bottom, page.right, page.top};
  // Model units to a pixel at true size. The zoom is left out here, as DrawDisplayedRect applies
  // it to the visible area afterwards.
  const double units = 1.0 * kModelUnitsPerInch / context.dc.pixels_per_inch;
  GeoRectCenterOn(context.visible, center);
  GeoRectSetWidth(context.visible, GeoRound(GeoRectWidth(context.device) * units));
  GeoRectSetHeight(context.visible, GeoRound(GeoRectHeight(context.device) * units));
  DrawContextUpdateXform(context);
}

// Both transforms come from the same two rectangles, so that they undo each other but for
// rounding.
void DrawContextUpdateXform(DrawContext& context) {
  const GeoRect displayed = DrawDisplayedRect(context);
  context.to_device = GeoXformFitRect(displayed, context.device);
  context.to_model = GeoXformFitRect(context.device, displayed);
}

// A larger zoom value makes smaller text: at twice kTrueSizeZoom and 192 pixels per inch the scale
// is 0.5 * 192 / 96 = 1. Without this call after a change of zoom, text keeps its old size while
// figures change theirs.
void DrawUpdateFontScale(DrawContext& context) {
  context.dc.text_scale =
      kTrueSizeZoom / context.zoom * context.dc.pixels_per_inch / kDisplayPixelsPerInch;
}

// A larger zoom value takes in more of the model. Scaling about the centre keeps the middle of the
// view in place.
GeoRect DrawDisplayedRect(const DrawContext& context) {
  const double scale = context.zoom / kTrueSizeZoom;
  return GeoXformRect(context.visible,
                      GeoXformScaleAbout(GeoRectCenter(context.visible), scale, scale));
}

// Each coordinate is limited by itself, so a line to a point beyond the limit may change its
// slope.
Point DrawToDevice(const DrawContext& context, GeoPoint point) {
  const GeoPoint mapped = GeoXformPoint(point, context.to_device);
  return {std::clamp(mapped.x, -kDeviceLimit, kDeviceLimit),
          std::clamp(mapped.y, -kDeviceLimit, kDeviceLimit)};
}

GeoPoint DrawToModel(const DrawContext& context, Point point) {
  return GeoXformPoint({point.x, point.y}, context.to_model);
}

// Sorted after mapping, because the turned y axis exchanges top and bottom.
Rect DrawToDevice(const DrawContext& context, const GeoRect& rect) {
  return DcNormalizeRect(ToDeviceUnordered(context, rect));
}

GeoRect DrawToModel(const DrawContext& context, const Rect& rect) {
  return GeoRectNormalize(GeoXformRect(GeoRectFromRect(rect), context.to_model));
}

void DrawInvalidateAll(const DrawContext& context) {
  // An image or a printer has no window to repaint.
  if (context.dc.window) WinInvalidate(context.dc.window);
}

void DrawInvalidateRect(const DrawContext& context, const GeoRect& rect) {
  if (!context.dc.window) return;
  WinInvalidate(context.dc.window,
                DrawToDevice(context, rect).Inflated(kInvalidateMargin, kInvalidateMargin));
}

// Off a printer the width includes the extra tenth that DcGetTextExtent adds by default.
GeoSize DrawGetTextExtent(const DrawContext& context, Font font, std::string_view text) {
  return ToModelSize(context, DcGetTextExtent(context.dc, font, text));
}

int32_t DrawGetTextBlockHeight(const DrawContext& context, Font font, std::string_view text) {
  return ToModelSize(context, {0, DcGetTextBlockHeight(context.dc, font, text)}).height;
}

// The result does not depend on the zoom, unlike that of DrawGetTextExtent, whose pixels are
// rounded at the current scale.
GeoSize DrawGetTextExtentUnscaled(const DrawContext& context, Font font, std::string_view text) {
  return DrawGetTextExtent(AtTrueSize(context), font, text);
}

int32_t DrawGetTextBlockHeightUnscaled(const DrawContext& context, Font font,
                                       std::string_view text) {
  return DrawGetTextBlockHeight(AtTrueSize(context), font, text);
}

// The context is not const because drawing a text resets its text colour to black and its
// background to opaque. A caller who wants another colour sets it before each text.
void DrawTextInRect(DrawContext& context, const GeoRect& rect, std::string_view text,
                    DcTextFlags flags) {
  DcDrawText(context.dc, DrawToDevice(context, rect), text, flags);
}

void DrawLine(const DrawContext& context, GeoPoint from, GeoPoint to) {
  DcLine(context.dc, DrawToDevice(context, from), DrawToDevice(context, to));
}

void DrawRect(const DrawContext& context, const GeoRect& rect) {
  DcRectangle(context.dc, DrawToDevice(context, rect));
}

void DrawEllipse(const DrawContext& context, const GeoRect& rect) {
  DcEllipse(context.dc, DrawToDevice(context, rect));
}

// A corner of zero stays zero, which leaves the choice of the rounding to DcRoundRect.
void DrawRoundRect(const DrawContext& context, const GeoRect& rect, GeoSize corner) {
  const GeoSize pixels = GeoXformScaleSize(corner, context.to_device);
  DcRoundRect(context.dc, DrawToDevice(context, rect), {pixels.width, pixels.height});
}

void DrawArc(const DrawContext& context, const GeoRect& rect, GeoPoint start, GeoPoint end) {
  DcArc(context.dc, ToDeviceUnordered(context, rect), DrawToDevice(context, start),
        DrawToDevice(context, end));
}

void DrawChord(const DrawContext& context, const GeoRect& rect, GeoPoint start, GeoPoint end) {
  DcChord(context.dc, DrawToDevice(context, rect), DrawToDevice(context, start),
          DrawToDevice(context, end));
}

void DrawPolyline(const DrawContext& context, std::span<const GeoPoint> points) {
  // The temporary vector lives until the call returns, which is as long as the span is needed.
  DcPolyline(context.dc, ToDevice(context, points));
}

void DrawPolygon(const DrawContext& context, std::span<const GeoPoint> points) {
  DcPolygon(context.dc, ToDevice(context, points));
}

void DrawRoundedPolyline(const DrawContext& context, std::span<const GeoPoint> points) {
  if (points.size() < 2) return;
  GeoPoint start = points.front();
  // Only inner points are rounded. `start` carries the end of each corner to the next segment;
  // with two points the loop does not run and one straight line remains.
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    start = DrawRoundCorner(context, start, points[i - 1], points[i], points[i + 1]);
  }
  DrawLine(context, start, points.back());
}

// Erasing takes a second call with the same points under the same transforms. After a scroll or
// zoom between the two, the pixels would no longer match.
void DrawInvertLine(const DrawContext& context, GeoPoint from, GeoPoint to) {
  DcInvertLine(context.dc, DrawToDevice(context, from), DrawToDevice(context, to));
}

void DrawInvertFrame(const DrawContext& context, const GeoRect& rect) {
  DcInvertFrame(context.dc, DrawToDevice(context, rect));
}

void DrawInvertEllipseFrame(const DrawContext& context, const GeoRect& rect) {
  DcInvertEllipseFrame(context.dc, DrawToDevice(context, rect));
}

void DrawInvertRoundRectFrame(const DrawContext& context, const GeoRect& rect) {
  DcInvertRoundRectFrame(context.dc, DrawToDevice(context, rect));
}

void DrawInvertPolyline(const DrawContext& context, std::span<const GeoPoint> points) {
  DcInvertPolyline(context.dc, ToDevice(context, points));
}

GeoRect DrawGetHandleRect(const DrawContext& context, GeoPoint center) {
  // A handle has a fixed size in pixels, so its size in the model grows with the zoom value. The
  // rectangle is mapped from the device's origin for its size alone and then moved to the centre.
  GeoRect rect = DrawToModel(context, DcGetHandleRect());
  GeoRectCenterOn(rect, center);
  return rect;
}

void DrawHandle(const DrawContext& context, GeoPoint center) {
  DcDrawHandle(context.dc, DrawToDevice(context, center));
}

// Handles are inverted, so two that fall on the same pixels cancel out and neither shows.
void DrawHandlePair(const DrawContext& context, GeoPoint first, GeoPoint second) {
  DrawHandle(context, first);
  DrawHandle(context, second);
}

void DrawRectHandles(const DrawContext& context, const GeoRect& rect) {
  DcDrawRectHandles(context.dc, DrawToDevice(context, rect));
}

// Calling this again with the same points removes the handles.
void DrawPointHandles(const DrawContext& context, std::span<const GeoPoint> points) {
  for (GeoPoint point : points) DrawHandle(context, point);
}
