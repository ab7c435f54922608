/*
 * Draws the figures of a canvas with a QPainter so that they cover whole, predictable pixels. A
 * figure first passes Begin, which sets the clip and the drawing mode, reports the changed area
 * and refuses what lies outside. Thin upright and level lines and plain rectangles are then filled
 * as pixel rectangles; other shapes become a path that is filled and stroked. The helpers in front
 * work out where pens, dashes and hatches run. Inverted figures are drawn without soft edges, and
 * pixels are kept from being hit twice where parts join, since a second inversion would undo the
 * first.
 */
#include "platform/qt/painter_canvas.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <cmath>

#include "platform/qt/art.h"
#include "platform/qt/convert.h"
#include "platform/qt/typeface.h"
#include "platform/system.h"

namespace {

constexpr int kHatchSpacing = 8;
constexpr int kRulesPerFontHeight = 14;
constexpr qreal kDisabledOpacity = 0.35;

// A pen of width 0 draws like one of width 1.
int WidthOf(const Pen& pen) { return std::max(1, pen.width); }

// In screen pixels for a thin pen; empty for a solid one.
QList<qreal> DashesOf(LineType type) {
  switch (type) {
    case LineType::kDash:
      return {12, 5};
    case LineType::kDot:
    case LineType::kAlternate:
      return {3, 3};
    case LineType::kDashDot:
      return {9, 4, 3, 4};
    case LineType::kDashDotDot:
      return {9, 3, 3, 3, 3, 3};
    default:
      return {};
  }
}

bool IsThinAndSolid(const Pen& pen) { return pen.type == LineType::kSolid && pen.width <= 1; }

// Where a pen runs to cover whole pixels: through their centres, or between them if it is even.
QPointF PenPoint(Point point, const Pen& pen) {
  // At 10 a pen of width 1 runs along 10.5 and covers 10 to 11; one of width 2 runs along 10 and
  // covers 9 to 11.
  const qreal offset = WidthOf(pen) % 2 == 1 ? 0.5 : 0;
  return {point.x + offset, point.y + offset};
}

QRectF PenRect(const Rect& rect, const Pen& pen) {
  // Without a pen the filling has to reach the full edge by itself.
  if (pen.type == LineType::kNull) return ToQt(rect);
  // Right and bottom lie just outside the rectangle. From 0 to 10 a thin pen runs from 0.5 to 9.5
  // and so paints the pixels 0 to 9.
  return {PenPoint({rect.left, rect.top}, pen), PenPoint({rect.right - 1, rect.bottom - 1}, pen)};
}

QPolygonF PenPolygon(std::span<const Point> points, const Pen& pen) {
  QPolygonF polygon;
  for (Point point : points) {
    const QPointF next = PenPoint(point, pen);
    // Drops repeated points, between which HalfStep would divide by zero.
    if (polygon.isEmpty() || polygon.last() != next) polygon.append(next);
  }
  return polygon;
}

// Half a pixel along the longer axis of the way from one point to another.
QPointF HalfStep(QPointF from, QPointF to) {
  const QPointF way = to - from;
  // The way (10, 4) gives (0.5, 0.2). The two points must differ.
  return way / (2 * std::max(std::abs(way.x()), std::abs(way.y())));
}

QRect WithPen(const QRect& bounds, const Pen& pen) {
  const int reach = WidthOf(pen) + 1;
  return bounds.adjusted(-reach, -reach, reach, reach);
}

QRect BoundsOf(std::span<const Point> points) {
  QRect bounds;
  // A point counts as one pixel; with no width or height it would add nothing to the bounds.
  for (Point point : points) bounds |= QRect(point.x, point.y, 1, 1);
  return bounds;
}

bool IsOrthogonal(std::span<const Point> points) {
  const auto slanted = [](Point a, Point b) { return a.x != b.x && a.y != b.y; };
  return std::ranges::adjacent_find(points, slanted) == points.end();
}

// The pixels of a horizontal or vertical line, without the last.
Rect PixelsOfLine(Point from, Point to) {
  // The start is painted and the end is not: from x 2 to 6 fills 2 to 5, and from 6 to 2 fills 6
  // to 3. The next line of a polyline starts with the pixel left out, so a joint is painted once.
  // Equal points give an empty rectangle.
  if (from.y == to.y) {
    return from.x <= to.x ? Rect{from.x, from.y, to.x, from.y + 1}
                          : Rect{to.x + 1, from.y, from.x + 1, from.y + 1};
  }
  return from.y < to.y ? Rect{from.x, from.y, from.x + 1, to.y}
                       : Rect{from.x, to.y + 1, from.x + 1, from.y + 1};
}

// In degrees, as Qt counts them on an ellipse.
qreal AngleOn(const Rect& ellipse, Point point) {
  const QPointF way = QPointF(ToQt(point)) - QRectF(ToQt(ellipse)).center();
  // Dividing by the sides turns the ellipse into a circle, and the minus turns y upwards. On an
  // ellipse of 200 by 100, a point 50 right of the centre and 25 above it gives 0.25 and 0.25,
  // thus 45 degrees. The sides must not be zero.
  return qRadiansToDegrees(std::atan2(-way.y() / ellipse.Height(), way.x() / ellipse.Width()));
}

// The lines of a hatch that cross the area. They are anchored to the device, so that parts of a
// figure that are drawn at different times meet.
QList<QLineF> HatchLines(Hatch hatch, const QRect& area, int spacing) {
  QList<QLineF> lines;
  const auto each = [&](int from, int to, auto line) {
    // Starts on a multiple of the spacing at or before the edge, also for negative values: with a
    // spacing of 8, 13 starts at 0 and -3 at -8. The spacing must be positive, or the loop would
    // not end.
    for (int at = from - from % spacing - spacing; at <= to; at += spacing) lines << line(at + 0.5);
  };
  const int left = area.left();
  const int top = area.top();
  const int right = area.right() + 1;
  const int bottom = area.bottom() + 1;
  if (hatch == Hatch::kHorizontal || hatch == Hatch::kCross) {
    each(top, bottom, [&](qreal y) { return QLineF(left, y, right, y); });
  }
  if (hatch == Hatch::kVertical || hatch == Hatch::kCross) {
    each(left, right, [&](qreal x) { return QLineF(x, top, x, bottom); });
  }
  if (hatch == Hatch::kDownward || hatch == Hatch::kDiagonalCross) {
    // Along such a line x - y stays the same, so the lines are counted by that difference, from
    // the bottom left corner to the top right.
    each(left - bottom, right - top,
         [&](qreal d) { return QLineF(d + top, top, d + bottom, bottom); });
  }
  if (hatch == Hatch::kUpward || hatch == Hatch::kDiagonalCross) {
    // Here x + y stays the same, counted from the top left corner to the bottom right. Ends
    // outside the area are cut off by the clip in FillPath.
    each(left + top, right + bottom,
         [&](qreal s) { return QLineF(s - top, top, s - bottom, bottom); });
  }
  return lines;
}

bool IsHatched(const Brush& brush) {
  // A hatch value outside this range is not hatched, and the brush then fills with its plain
  // colour.
  return brush.type == FillType::kHatched && brush.hatch >= Hatch::kHorizontal &&
         brush.hatch <= Hatch::kDiagonalCross;
}

}  // namespace

// Has to succeed before anything is painted. The bounds must cover all that the figure touches,
// since they decide whether it is skipped and what is reported as changed.
bool PainterCanvas::Begin(const QRect& bounds, bool invert) {
  QRect area = Prepare();
  if (clip) area = clip->Empty() ? QRect() : area & ToQt(*clip);
  if (!area.intersects(bounds)) return false;

  // Setting the clip is skipped if the same one is in force. A painter without clipping needs it
  // even then.
  if (area != clip_in_force_ || !painter_.hasClipping()) painter_.setClipRect(area);
  clip_in_force_ = area;
  // Set for each figure, so an inversion does not carry over to the next. An engine without raster
  // operations draws inverted figures in their normal colours.
  if (painter_.paintEngine()->hasFeature(QPaintEngine::RasterOpModes)) {
    painter_.setCompositionMode(invert ? QPainter::RasterOp_NotDestination
                                       : QPainter::CompositionMode_SourceOver);
  }
  Changed(area & bounds);
  return true;
}

// Relies on the caller's Begin for the clip and for inversion.
void PainterCanvas::FillSolid(const Rect& rect, Color color) {
  if (rect.Empty()) return;
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.fillRect(ToQt(rect), QColor(color));
}

void PainterCanvas::FillPath(const QPainterPath& path, const FigureStyle& style) {
  const Brush& brush = style.brush;
  if (brush.type == FillType::kHollow) return;
  painter_.setRenderHint(QPainter::Antialiasing, !style.invert);
  if (!IsHatched(brush)) return painter_.fillPath(path, QColor(brush.color));

  if (style.background) painter_.fillPath(path, QColor(*style.background));
  // Limited to what is visible, so a large figure costs no more lines than can be seen.
  const QRect area = path.boundingRect().toAlignedRect() & clip_in_force_;
  // The restore below brings back the clip that clip_in_force_ describes; without it Begin would
  // trust a wrong one.
  painter_.save();
  painter_.setClipPath(path, Qt::IntersectClip);
  painter_.setPen(QPen(QColor(brush.color), 1));
  painter_.drawLines(HatchLines(brush.hatch, area, qRound(kHatchSpacing * pattern_scale_)));
  painter_.restore();
}

void PainterCanvas::StrokePath(const QPainterPath& path, const FigureStyle& style,
                               Qt::PenJoinStyle join) {
  if (style.pen.type == LineType::kNull) return;
  const int width = WidthOf(style.pen);
  QList<qreal> dashes = DashesOf(style.pen.type);
  // Round caps would reach into the gaps between dashes, so they are kept for wide solid pens.
  const Qt::PenCapStyle cap = width > 1 && dashes.isEmpty() ? Qt::RoundCap : Qt::FlatCap;
  QPen pen(QColor(style.pen.color), width, Qt::SolidLine, cap, join);
  // Soft edges could not be inverted back.
  painter_.setRenderHint(QPainter::Antialiasing, !style.invert);

  if (!dashes.isEmpty()) {
    if (style.background) {
      // A solid line underneath gives the gaps the background colour.
      painter_.strokePath(path, QPen(QColor(*style.background), width, Qt::SolidLine, cap, join));
    }
    // Qt counts dashes in pen widths.
    for (qreal& dash : dashes) dash *= std::max(pattern_scale_ / width, 0.5);
    pen.setDashPattern(dashes);
  }
  painter_.strokePath(path, pen);
}

void PainterCanvas::Figure(const QPainterPath& path, const FigureStyle& style,
                           Qt::PenJoinStyle join) {
  // The control points enclose the curve, so their rectangle is large enough and quicker to find
  // than the exact one.
  if (!Begin(WithPen(path.controlPointRect().toAlignedRect(), style.pen), style.invert)) return;
  // The outline comes second, so that it lies on top of the filling.
  FillPath(path, style);
  StrokePath(path, style, join);
}

void PainterCanvas::Polyline(std::span<const Point> points, const FigureStyle& style) {
  if (!Begin(WithPen(BoundsOf(points), style.pen), style.invert)) return;
  if (IsThinAndSolid(style.pen) && IsOrthogonal(points)) {
    for (size_t i = 1; i < points.size(); ++i) {
      FillSolid(PixelsOfLine(points[i - 1], points[i]), style.pen.color);
    }
    return;
  }

  QPolygonF line = PenPolygon(points, style.pen);
  // Points that all coincide leave nothing to draw.
  if (line.size() < 2) return;
  // Moves both ends back by half a step, so that the last pixel is left out as in PixelsOfLine:
  // 10.5 to 20.5 becomes 10 to 20 and covers the pixels 10 to 19.
  if (WidthOf(style.pen) == 1) {
    const QPointF last_step = HalfStep(line[line.size() - 2], line.last());
    line.first() -= HalfStep(line[0], line[1]);
    line.last() -= last_step;
  }
  QPainterPath path;
  path.addPolygon(line);
  // Level and upright lines get square corners; slanted ones get round joints, as a mitre could
  // stick out far at a sharp angle.
  StrokePath(path, style, IsOrthogonal(points) ? Qt::MiterJoin : Qt::RoundJoin);
}

void PainterCanvas::Polygon(std::span<const Point> points, const FigureStyle& style) {
  QPainterPath path;
  path.addPolygon(PenPolygon(points, style.pen));
  path.closeSubpath();
  Figure(path, style, IsOrthogonal(points) ? Qt::MiterJoin : Qt::RoundJoin);
}

void PainterCanvas::Rectangle(const Rect& rect, Size corner, const FigureStyle& style) {
  if (rect.Empty()) return;
  const bool square = corner.width <= 0 || corner.height <= 0;
  // The path is for rounded corners, wide or dashed pens and hatches. The rest is painted as pixel
  // rectangles below.
  if (!square || !IsThinAndSolid(style.pen) || IsHatched(style.brush)) {
    QPainterPath path;
    // The corner is given as a full width and height, and Qt wants radii.
    path.addRoundedRect(PenRect(rect, style.pen), corner.width / 2.0, corner.height / 2.0);
    return Figure(path, style, Qt::MiterJoin);
  }

  if (!Begin(ToQt(rect), style.invert)) return;
  const Rect inside = rect.Inflated(-1, -1);
  // A rectangle at most 2 pixels wide or high is nothing but border.
  if (inside.Empty()) return FillSolid(rect, style.pen.color);
  if (style.brush.type != FillType::kHollow) FillSolid(inside, style.brush.color);
  // The four strips do not overlap: the upper and lower ones take the corners, and the side ones
  // run between them. Inversion thus meets each pixel once.
  FillSolid({rect.left, rect.top, rect.right, inside.top}, style.pen.color);
  FillSolid({rect.left, inside.bottom, rect.right, rect.bottom}, style.pen.color);
  FillSolid({rect.left, inside.top, inside.left, inside.bottom}, style.pen.color);
  FillSolid({inside.right, inside.top, rect.right, inside.bottom}, style.pen.color);
}

void PainterCanvas::Ellipse(const Rect& rect, const FigureStyle& style) {
  if (rect.Empty()) return;
  QPainterPath path;
  path.addEllipse(PenRect(rect, style.pen));
  Figure(path, style, Qt::RoundJoin);
}

void PainterCanvas::Arc(const Rect& rect, Point start, Point end, ArcKind kind,
                        const FigureStyle& style) {
  if (rect.Empty()) return;
  const qreal from = AngleOn(rect, start);
  const qreal to = AngleOn(rect, end);
  // An open arc runs along all four edges, where the lines that it joins are.
  const Rect box =
      kind == ArcKind::kOpen ? Rect{rect.left, rect.top, rect.right + 1, rect.bottom + 1} : rect;
  const QRectF ellipse = PenRect(box, style.pen);
  QPainterPath path;
  // Half a pixel more at each end, so that it meets those lines.
  const qreal lap = kind == ArcKind::kOpen ? qRadiansToDegrees(1.0 / rect.Width()) : 0;
  path.arcMoveTo(ellipse, from - lap);
  // Runs counterclockwise from start to end: from 90 to 0 degrees makes 270, and equal angles make
  // the whole ellipse.
  path.arcTo(ellipse, from - lap, (to > from ? to - from : to - from + 360) + 2 * lap);

  FigureStyle used = style;
  if (kind == ArcKind::kOpen) used.brush = kHollowBrush;
  // An arc that is neither open nor a pie is closed straight from end to start.
  if (kind == ArcKind::kPie) path.lineTo(ellipse.center());
  if (kind != ArcKind::kOpen) path.closeSubpath();
  Figure(path, used, Qt::RoundJoin);
}

void PainterCanvas::Fill(const Rect& rect, const FigureStyle& style) {
  if (rect.Empty() || style.brush.type == FillType::kHollow) return;
  if (!Begin(ToQt(rect), style.invert)) return;
  if (!IsHatched(style.brush)) return FillSolid(rect, style.brush.color);
  QPainterPath path;
  path.addRect(ToQt(rect));
  FillPath(path, style);
}

// Solid fills are made ready once for all of them.
void PainterCanvas::FillEach(std::span<const Rect> rects, const FigureStyle& style) {
  if (style.brush.type == FillType::kHollow) return;
  if (IsHatched(style.brush)) return Canvas::FillEach(rects, style);
  QRect bounds;
  for (const Rect& rect : rects) {
    if (!rect.Empty()) bounds |= ToQt(rect);
  }
  // One Begin covers the union of the rectangles, so the space between them is reported as changed
  // too.
  if (bounds.isEmpty() || !Begin(bounds, style.invert)) return;
  for (const Rect& rect : rects) FillSolid(rect, style.brush.color);
}

void PainterCanvas::Text(Point corner, std::string_view text, const TextStyle& style) {
  const Typeface& face = Typeface::Of(style.font);
  const int height = face.metrics().ascent + face.metrics().descent;
  // Rounded up, so that the background reaches under the whole last letter.
  const Rect box = Rect::At(corner, {qCeil(face.Width(text)), height});
  // Slanted letters overhang, and turned text may lie anywhere about its corner.
  const int reach = style.angle == 0 ? height / 2 + 1 : box.Width() + height;
  if (!Begin(ToQt(box.Inflated(reach, reach)))) return;

  if (style.angle != 0) {
    // Turns about the corner, not the origin. The angle is in tenths of a degree and
    // counterclockwise, while Qt turns clockwise: 900 becomes -90, and the text runs upwards. It
    // follows Begin, whose clip must not be turned.
    painter_.setTransform(QTransform::fromTranslate(corner.x, corner.y)
                              .rotate(-style.angle / 10.0)
                              .translate(-corner.x, -corner.y));
  }
  if (style.background) FillSolid(box, *style.background);
  painter_.setPen(QColor(style.color));
  const QPointF baseline(corner.x, corner.y + face.metrics().ascent);
  // A document gets the characters themselves, so that it can be searched.
  const bool raster = painter_.paintEngine()->type() == QPaintEngine::Raster;
  // Falls back to drawText if the typeface gives no glyphs for this text.
  if (const auto glyphs = raster ? face.Glyphs(text) : std::nullopt) {
    painter_.drawGlyphRun(baseline, *glyphs);
  } else {
    painter_.setFont(face.font());
    painter_.drawText(baseline, LineToQt(text));
  }
  // A font height of 28 gives 2 pixels, and anything below 28 gives 1.
  const int thickness = std::max(1, style.font.height / kRulesPerFontHeight);
  const auto rule = [&](int y) { FillSolid({box.left, y, box.right, y + thickness}, style.color); };
  if (style.font.underline) rule(box.top + face.metrics().ascent + thickness);
  if (style.font.strikeout) rule(box.top + face.metrics().ascent * 2 / 3);
  // Otherwise the next figure and its clip would be turned as well.
  if (style.angle != 0) painter_.setTransform({});
}

void PainterCanvas::Bitmap(const Rect& rect, const Pixels& pixels) {
  if (rect.Empty() || pixels.colors.empty() || !Begin(ToQt(rect))) return;
  QImage image(ToQt(pixels.size), QImage::Format_RGB32);
  // Happens for an empty size or if memory runs out.
  if (image.isNull()) return;
  // Rows of 32-bit pixels have no padding, so the image can be filled in one go. There must be no
  // more colours than the size has pixels. The added value sets the opaque alpha byte.
  std::ranges::transform(pixels.colors, reinterpret_cast<QRgb*>(image.bits()),
                         [](Color color) { return color | qRgb(0, 0, 0); });
  const qreal shown_width = rect.Width() * painter_.device()->devicePixelRatioF();
  // Smooths a picture that shrinks and keeps hard pixels in one that grows. A width of 100 shown
  // in 50 on a screen with ratio 2 still has 100 device pixels and is not smoothed.
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, shown_width < pixels.size.width);
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.drawImage(ToQt(rect), image);
}

void PainterCanvas::Art(const Rect& rect, std::string_view name, ArtLook look) {
  const Size size = ArtSize(name);
  if (rect.Empty() || size.width == 0 || size.height == 0 || !Begin(ToQt(rect))) return;
  // The larger ratio decides, so the pixmap is not too coarse in either direction: art of 32 by 32
  // in 64 by 48 is asked for at 2, times the device's pixel ratio.
  const qreal stretch =
      std::max(1.0 * rect.Width() / size.width, 1.0 * rect.Height() / size.height);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform);
  painter_.setOpacity(look == ArtLook::kDisabled ? kDisabledOpacity : 1);
  painter_.drawPixmap(ToQt(rect),
                      ArtPixmap(name, stretch * painter_.device()->devicePixelRatioF()));
  // The painter is shared, so the next figure would otherwise come out faint too.
  painter_.setOpacity(1);
}

// The size at scale 1, from which Art works out its stretch.
Size ArtSize(std::string_view name) {
  SysStart();
  return FromQt(ArtPixmap(name, 1).size());
}
