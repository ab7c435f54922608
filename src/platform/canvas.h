// Something to draw on: a window, an image, a printer page or a metafile. A canvas remembers
// nothing but its clip; the program draws through a DcState (foundation/draw/dc.h).
//
// Rectangles are normalised. Their right and bottom edges and a line's last pixel are left out.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "platform/graphics.h"

struct FigureStyle {
  Pen pen;
  Brush brush;
  std::optional<Color> background;  // shows in the gaps of dashes and hatches
  bool invert = false;              // every pixel touched is inverted, once
};

struct TextStyle {
  DeviceFont font;
  Color color = kBlack;
  std::optional<Color> background;
  int angle = 0;  // in tenths of a degree, counter-clockwise
};

enum class ArcKind { kOpen, kChord, kPie };
enum class ArtLook { kNormal, kDisabled };

class Canvas {
 public:
  Canvas() = default;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  virtual ~Canvas() = default;

  virtual void Polyline(std::span<const Point> points, const FigureStyle& style) = 0;
  // Filled by the even-odd rule.
  virtual void Polygon(std::span<const Point> points, const FigureStyle& style) = 0;
  // `corner` is the ellipse that rounds the corners; empty for square ones.
  virtual void Rectangle(const Rect& rect, Size corner, const FigureStyle& style) = 0;
  virtual void Ellipse(const Rect& rect, const FigureStyle& style) = 0;
  // Counter-clockwise, between the rays from the centre through `start` and `end`.
  virtual void Arc(const Rect& rect, Point start, Point end, ArcKind kind,
                   const FigureStyle& style) = 0;
  // Covers exactly the rectangle with the brush; the pen is not used.
  virtual void Fill(const Rect& rect, const FigureStyle& style) = 0;
  // The same for each rectangle in turn, as the handles of a symbol are.
  virtual void FillEach(std::span<const Rect> rects, const FigureStyle& style) {
    for (const Rect& rect : rects) Fill(rect, style);
  }
  // One line without tabs, from its top left corner.
  virtual void Text(Point corner, std::string_view text, const TextStyle& style) = 0;
  virtual void Bitmap(const Rect& rect, const Pixels& pixels) = 0;
  virtual void Art(const Rect& rect, std::string_view name, ArtLook look) = 0;

  std::optional<Rect> clip;
};

// Draws on a self-painted window, inside OnPaint or outside it, for as long as that exists.
std::shared_ptr<Canvas> CanvasOfWindow(Window window);

// A picture in memory, white at first.
class ImageCanvas {
 public:
  explicit ImageCanvas(Size size, double pixel_ratio = 1);

  const std::shared_ptr<Canvas>& canvas() const { return canvas_; }
  Size size() const { return size_; }
  // At the full resolution: `pixel_ratio` times the size.
  Pixels Read() const;
#ifndef NDEBUG
  // For a look at what a test drew.
  [[nodiscard]] bool SavePng(std::string_view path) const;
#endif

 private:
  Size size_;
  std::shared_ptr<Canvas> canvas_;
};

// The size that a piece of art is designed for; empty when there is no such art.
Size ArtSize(std::string_view name);
