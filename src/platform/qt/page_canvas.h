// A canvas that keeps what is drawn on it, so that a page can be printed more than once.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/canvas.h"

// Each drawing call is stored as a closure with copies of its arguments instead of being carried
// out. Draw plays the closures back in their order, as often as needed.
class PageCanvas : public Canvas {
 public:
  struct Figure {
    // The clip as it was when the figure was drawn.
    std::optional<Rect> clip;
    std::function<void(Canvas&)> draw;
  };
  using Page = std::vector<Figure>;

  // Overwrites the target's clip with that of each figure, and the last one stays in place.
  static void Draw(const Page& page, Canvas& target) {
    for (const Figure& figure : page) {
      target.clip = figure.clip;
      figure.draw(target);
    }
  }

  bool IsBlank() const { return figures_.empty(); }
  // Leaves the canvas blank.
  std::shared_ptr<const Page> TakePage() {
    // Shared and constant, so several holders can print the same page.
    return std::make_shared<Page>(std::exchange(figures_, {}));
  }

  void Polyline(std::span<const Point> points, const FigureStyle& style) override {
    // The span points into the caller's memory, which may be gone by the time of printing, so the
    // points are copied.
    Keep(&Canvas::Polyline, std::vector(points.begin(), points.end()), style);
  }
  void Polygon(std::span<const Point> points, const FigureStyle& style) override {
    Keep(&Canvas::Polygon, std::vector(points.begin(), points.end()), style);
  }
  void Rectangle(const Rect& rect, Size corner, const FigureStyle& style) override {
    Keep(&Canvas::Rectangle, rect, corner, style);
  }
  void Ellipse(const Rect& rect, const FigureStyle& style) override {
    Keep(&Canvas::Ellipse, rect, style);
  }
  void Arc(const Rect& rect, Point start, Point end, ArcKind kind,
           const FigureStyle& style) override {
    Keep(&Canvas::Arc, rect, start, end, kind, style);
  }
  void Fill(const Rect& rect, const FigureStyle& style) override {
    Keep(&Canvas::Fill, rect, style);
  }
  void Text(Point corner, std::string_view text, const TextStyle& style) override {
    // Copied into a string for the same reason.
    Keep(&Canvas::Text, corner, std::string(text), style);
  }
  void Bitmap(const Rect& rect, const Pixels& pixels) override {
    Keep(&Canvas::Bitmap, rect, pixels);
  }
  void Art(const Rect& rect, std::string_view name, ArtLook look) override {
    Keep(&Canvas::Art, rect, std::string(name), look);
  }

 private:
  template <typename Operation, typename... Arguments>
  void Keep(Operation operation, Arguments... arguments) {
    // Captures by value. The call through the member pointer is virtual, so the figure is drawn by
    // the target's own method.
    figures_.push_back({clip, [=](Canvas& target) { (target.*operation)(arguments...); }});
  }

  Page figures_;
};
