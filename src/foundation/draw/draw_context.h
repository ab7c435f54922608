// What diagrams are drawn on: a device context with a zoomed view of the model plane. Everything
// here is in model units, so the same code draws a window, a printer page and a metafile.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "foundation/draw/dc_text.h"
#include "foundation/draw/xform.h"

// A larger zoom shows more of the model, smaller.
inline constexpr double kTrueSizeZoom = 3200;

struct DrawContext {
  DcState dc;
  GeoRect visible;  // what fills the device rectangle at true size; normalised
  GeoRect device;   // the page, with y1 its bottom row
  double zoom = kTrueSizeZoom;
  GeoXform to_device;
  GeoXform to_model;
};

// At true size, centred on the origin. DrawContextCreate(DcOpen({})) measures without a window.
DrawContext DrawContextCreate(DcState dc);
// After the page's size or the centre has changed.
void DrawContextFitWindow(DrawContext& context, GeoPoint center = {});
// After the zoom or the visible rectangle has changed.
void DrawContextUpdateXform(DrawContext& context);
// After the zoom has changed. A printer's resolution is allowed for.
void DrawUpdateFontScale(DrawContext& context);
// What the page shows at the current zoom.
GeoRect DrawDisplayedRect(const DrawContext& context);

Point DrawToDevice(const DrawContext& context, GeoPoint point);
GeoPoint DrawToModel(const DrawContext& context, Point point);
// Both normalise.
Rect DrawToDevice(const DrawContext& context, const GeoRect& rect);
GeoRect DrawToModel(const DrawContext& context, const Rect& rect);

void DrawInvalidateAll(const DrawContext& context);
void DrawInvalidateRect(const DrawContext& context, const GeoRect& rect);

inline void DrawSelectPen(DrawContext& c, const Pen& pen) { DcSelectPen(c.dc, pen); }
inline void DrawSelectBrush(DrawContext& c, const Brush& brush) { DcSelectBrush(c.dc, brush); }
inline void DrawSelectFont(DrawContext& c, Font font) { DcSelectFont(c.dc, font); }
inline void DrawRestoreFont(DrawContext& c) { DcRestoreFont(c.dc); }
inline void DrawSetTextColor(DrawContext& c, Color color) { DcSetTextColor(c.dc, color); }
inline void DrawSetBackColor(DrawContext& c, Color color) { DcSetBackColor(c.dc, color); }
inline void DrawBeginInvert(DrawContext& c) { DcBeginInvert(c.dc); }
inline void DrawEndInvert(DrawContext& c) { DcEndInvert(c.dc); }
inline bool DrawIsShadowMode(const DrawContext& c) { return c.dc.shadow; }
inline void DrawSetShadowMode(DrawContext& c, bool on) { c.dc.shadow = on; }

// Text as it is drawn at the current zoom. Measuring does not select the font.
GeoSize DrawGetTextExtent(const DrawContext& context, Font font, std::string_view text);
int32_t DrawGetTextBlockHeight(const DrawContext& context, Font font, std::string_view text);
// Text at true size: the same at every zoom.
GeoSize DrawGetTextExtentUnscaled(const DrawContext& context, Font font, std::string_view text);
int32_t DrawGetTextBlockHeightUnscaled(const DrawContext& context, Font font,
                                       std::string_view text);
void DrawTextInRect(DrawContext& context, const GeoRect& rect, std::string_view text,
                    DcTextFlags flags);

void DrawLine(const DrawContext& context, GeoPoint from, GeoPoint to);
void DrawRect(const DrawContext& context, const GeoRect& rect);
void DrawEllipse(const DrawContext& context, const GeoRect& rect);
void DrawRoundRect(const DrawContext& context, const GeoRect& rect, GeoSize corner = {});
void DrawArc(const DrawContext& context, const GeoRect& rect, GeoPoint start, GeoPoint end);
void DrawChord(const DrawContext& context, const GeoRect& rect, GeoPoint start, GeoPoint end);
void DrawPolyline(const DrawContext& context, std::span<const GeoPoint> points);
void DrawPolygon(const DrawContext& context, std::span<const GeoPoint> points);
// Rounds the corners between horizontal and vertical segments.
void DrawRoundedPolyline(const DrawContext& context, std::span<const GeoPoint> points);

void DrawInvertLine(const DrawContext& context, GeoPoint from, GeoPoint to);
void DrawInvertFrame(const DrawContext& context, const GeoRect& rect);
void DrawInvertEllipseFrame(const DrawContext& context, const GeoRect& rect);
void DrawInvertRoundRectFrame(const DrawContext& context, const GeoRect& rect);
void DrawInvertPolyline(const DrawContext& context, std::span<const GeoPoint> points);

// What a selection handle covers at the current zoom; normalised.
GeoRect DrawGetHandleRect(const DrawContext& context, GeoPoint center = {});
void DrawHandle(const DrawContext& context, GeoPoint center);
void DrawHandlePair(const DrawContext& context, GeoPoint first, GeoPoint second);
void DrawRectHandles(const DrawContext& context, const GeoRect& rect);
void DrawPointHandles(const DrawContext& context, std::span<const GeoPoint> points);
