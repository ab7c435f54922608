// What the built-in symbol classes share among themselves. Not for use outside this layer.
#pragma once

#include <optional>

#include "diagram/symbol_class.h"

// How far a shadow falls to the right and down.
inline constexpr int32_t kShadowOffset = 300;

void ShapesRegisterClasses();
void PicturesRegisterClasses();
void GroupRegisterClasses();
void PolyRegisterClasses();
void LinkRegisterClass();
void GridRegisterClass();
void TitleRegisterClass();

[[nodiscard]] inline GeoRect GeoRectGrown(GeoRect rect, int32_t dx, int32_t dy) {
  GeoRectInflate(rect, dx, dy);
  return rect;
}

inline GeoPoint GeoMidpoint(GeoPoint a, GeoPoint b) {
  return GeoRectCenter(GeoRectFromCorners(a, b));
}

inline GeoPoint SymCenter(const SymObject& symbol) { return GeoRectCenter(SymGetRect(symbol)); }

// Normalised bounds with the symbol's shadow added.
GeoRect SymAddShadow(const SymObject& symbol, GeoRect bounds);
// Selects the symbol's pen and brush.
void SymSelectTools(DrawContext& context, const SymObject& symbol);
// Where a handle at `center` can be grabbed: twice its size.
GeoRect SymHandleGrabRect(const DrawContext& context, GeoPoint center);
// Whether the segment passes within half a handle of the point; without a context, through it.
bool SymSegmentNear(const DrawContext* context, const GeoRect& segment, GeoPoint point);
// The default `draw`: a rectangle.
void RectangleDraw(DrawContext& context, const SymObject& symbol);
