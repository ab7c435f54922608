// The device context: a canvas with the pen, brush, font and colours in use, and the figures that
// are drawn on it in device pixels. Text is in dc_text.h, pictures in bitmap.h and metafile.h.
//
// It is a value that holds nothing to give back. One on a window may be kept as long as the
// window, and draws inside OnPaint or outside it.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "foundation/draw/font.h"
#include "platform/canvas.h"

// Pixels are square, and logical: a dense screen draws them finer.
inline constexpr int kDisplayPixelsPerInch = 96;

enum class DcKind { kScreen, kMetafile, kPrinter };
// Whether the background colour shows in the gaps of dashes and hatches.
enum class BkMode { kOpaque, kTransparent };

struct DcState {
  std::shared_ptr<Canvas> canvas;  // without one it still measures
  DcKind kind = DcKind::kScreen;
  Window window;
  Rect page;  // of an image or a printer; a window's is its client area
  int pixels_per_inch = kDisplayPixelsPerInch;
  double text_scale = 1;
  bool color = true;    // else pens and text come out black and brushes white
  bool shadow = false;  // figures come out solid black
  bool invert = false;

  Pen pen;
  Brush brush;
  Brush fill_brush;  // of DcFillRect
  Font font;         // none is the font of dialogs
  Font previous_font;
  Color text_color = kBlack;
  Color back_color = kWhite;
  BkMode bk_mode = BkMode::kOpaque;
};

// For a diagram: it follows the colour mode and has the default background. With a null window it
// only measures.
DcState DcOpen(Window window);
DcState DcOpenImage(const ImageCanvas& image);
// For a control: always in colour, on white.
DcState DcOpenControl(Window window);
// In black and white, with texts scaled to the resolution. `page` is in dots.
DcState DcOpenPrinter(std::shared_ptr<Canvas> canvas, const Rect& page, int dpi);
// Begins a drawing afresh: the colour mode now in force, a black pen, the background's brush.
void DcResetState(DcState& dc);

// The settings "DisplayMode", "ExportColor" and "Back_Color". The last is set in memory only.
bool DcGetColorMode();
void DcSetColorMode(bool color);
bool DcGetExportColor();
void DcSetExportColor(bool color);
Color DcGetDefaultBackColor();
void DcSetDefaultBackColor(Color color);
// The next use reads the three from the settings again.
void DcForgetSettings();

Rect DcGetPageRect(const DcState& dc);
[[nodiscard]] Rect DcNormalizeRect(const Rect& rect);
Rect DcCenteredIn(const Rect& rect, Size size);
// The part of a normalised rectangle that lies within the clip, if there is one.
Rect DcOverlap(const Rect& rect, const std::optional<Rect>& clip);

// Narrows the clip for the length of a scope.
class [[nodiscard]] DcClip {
 public:
  DcClip(const DcState& dc, const Rect& rect);
  DcClip(const DcClip&) = delete;
  DcClip& operator=(const DcClip&) = delete;
  ~DcClip();

 private:
  std::shared_ptr<Canvas> canvas_;
  std::optional<Rect> saved_;
};

inline void DcSelectPen(DcState& dc, const Pen& pen) { dc.pen = pen; }
inline void DcSelectBrush(DcState& dc, const Brush& brush) { dc.brush = brush; }
inline void DcSetTextColor(DcState& dc, Color color) { dc.text_color = color; }
// Also of the fill brush.
void DcSetBackColor(DcState& dc, Color color);

// The fills keep their colour in every mode.
void DcFillRect(const DcState& dc, const Rect& rect);
void DcFillRectWith(const DcState& dc, const Rect& rect, const Brush& brush);
void DcFillRectWith(const DcState& dc, const Rect& rect, Color color);

void DcLine(const DcState& dc, Point from, Point to);
void DcRectangle(const DcState& dc, const Rect& rect);
void DcEllipse(const DcState& dc, const Rect& rect);
// `corner` is the ellipse that rounds the corners. A side of 0 equals the other; with both 0 it
// is a quarter of the rectangle's shorter side.
void DcRoundRect(const DcState& dc, const Rect& rect, Size corner = {});
// Counter-clockwise. An arc too small to show is a line.
void DcArc(const DcState& dc, const Rect& rect, Point start, Point end);
void DcChord(const DcState& dc, const Rect& rect, Point start, Point end);
void DcPolyline(const DcState& dc, std::span<const Point> points);
void DcPolygon(const DcState& dc, std::span<const Point> points);

// A piece of the program's art, stretched onto the rectangle, or at its own size (ArtSize) in
// the middle of it and cut off at its edges.
enum class PictFit { kStretch, kCenter };
void DcDrawArt(const DcState& dc, std::string_view name, const Rect& rect,
               PictFit fit = PictFit::kCenter, ArtLook look = ArtLook::kNormal);

// What is drawn inverted disappears when it is drawn again. Any figure may be drawn between these
// two; the functions after them invert by themselves. Beginning selects a thin solid pen and a
// solid brush.
void DcBeginInvert(DcState& dc);
inline void DcEndInvert(DcState& dc) { dc.invert = false; }
void DcInvertLine(const DcState& dc, Point from, Point to);
void DcInvertRect(const DcState& dc, const Rect& rect);
void DcInvertFrame(const DcState& dc, const Rect& rect);
void DcInvertEllipseFrame(const DcState& dc, const Rect& rect);
void DcInvertRoundRectFrame(const DcState& dc, const Rect& rect);
void DcInvertPolyline(const DcState& dc, std::span<const Point> points);
// The dotted frame of a control that has the focus.
void DcInvertFocusRect(const DcState& dc, const Rect& rect);

// The square selection handles, inverted.
Rect DcGetHandleRect(Point center = {});
void DcDrawHandle(const DcState& dc, Point center);
void DcDrawRectHandles(const DcState& dc, const Rect& rect);
