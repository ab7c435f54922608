// The canvas that draws with a QPainter. What it draws on is left to the classes derived from it.
#pragma once

#include <QPainter>

#include "platform/canvas.h"

class PainterCanvas : public Canvas {
 public:
  void Polyline(std::span<const Point> points, const FigureStyle& style) override;
  void Polygon(std::span<const Point> points, const FigureStyle& style) override;
  void Rectangle(const Rect& rect, Size corner, const FigureStyle& style) override;
  void Ellipse(const Rect& rect, const FigureStyle& style) override;
  void Arc(const Rect& rect, Point start, Point end, ArcKind kind,
           const FigureStyle& style) override;
  void Fill(const Rect& rect, const FigureStyle& style) override;
  void FillEach(std::span<const Rect> rects, const FigureStyle& style) override;
  void Text(Point corner, std::string_view text, const TextStyle& style) override;
  void Bitmap(const Rect& rect, const Pixels& pixels) override;
  void Art(const Rect& rect, std::string_view name, ArtLook look) override;

 protected:
  // `pattern_scale` is the size of a screen pixel on the device, for dashes and hatches.
  explicit PainterCanvas(qreal pattern_scale = 1) : pattern_scale_(pattern_scale) {}

  // Makes painter_ ready for one figure, and returns the area that may be drawn on.
  virtual QRect Prepare() = 0;
  virtual void Changed(const QRect& /*area*/) {}

  QPainter painter_;

 private:
  // False when nothing within `bounds` would show.
  bool Begin(const QRect& bounds, bool invert = false);
  void Figure(const QPainterPath& path, const FigureStyle& style, Qt::PenJoinStyle join);
  void FillPath(const QPainterPath& path, const FigureStyle& style);
  void StrokePath(const QPainterPath& path, const FigureStyle& style, Qt::PenJoinStyle join);
  void FillSolid(const Rect& rect, Color color);

  qreal pattern_scale_;
  QRect clip_in_force_;
};
