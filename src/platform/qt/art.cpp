/*
 * Turns SVG art from the resources into pixmaps, icons and cursors. SvgOf finds the bytes and
 * Render draws them at a size in pixels. ArtPixmap keeps its results in Qt's pixmap cache, which
 * ArtCursor shares, while ArtIcon draws anew at each call.
 */
#include "platform/qt/art.h"

#include <QApplication>
#include <QPainter>
#include <QPixmapCache>
#include <QRegularExpression>
#include <QSvgRenderer>

#include "platform/qt/convert.h"
#include "platform/resource.h"
#include "platform/window.h"

namespace {

QByteArray SvgOf(std::string_view name) {
  const auto svg = ResFind("art", ToQt(name).toLower().toStdString());
  // fromRawData does not copy, so the resource's bytes must outlive the array.
  return svg ? QByteArray::fromRawData(svg->data(), svg->size()) : QByteArray();
}

QPixmap Render(QSvgRenderer& svg, QSize pixels) {
  QPixmap pixmap(pixels);
  // A new pixmap has undefined contents until it is filled.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  svg.render(&painter);
  return pixmap;
}

}  // namespace

QPixmap ArtPixmap(std::string_view name, qreal pixel_ratio) {
  // The ratio is part of the key because each ratio needs a picture of its own size.
  const QString key = QString("art %1 %2").arg(ToQt(name)).arg(pixel_ratio);
  QPixmap pixmap;
  if (QPixmapCache::find(key, &pixmap) || SvgOf(name).isEmpty()) return pixmap;
  QSvgRenderer svg(SvgOf(name));
  pixmap = Render(svg, svg.defaultSize() * pixel_ratio);
  // Art of 24 by 24 at ratio 1.5 is drawn with 36 by 36 pixels and still takes up 24 by 24.
  pixmap.setDevicePixelRatio(pixel_ratio);
  QPixmapCache::insert(key, pixmap);
  return pixmap;
}

QIcon ArtIcon(std::string_view name) {
  QIcon icon;
  if (SvgOf(name).isEmpty()) return icon;
  QSvgRenderer svg(SvgOf(name));
  for (const int side : {16, 32, 64}) {
    // Art of 48 by 24 becomes 32 by 16 for a side of 32.
    icon.addPixmap(Render(svg, svg.defaultSize().scaled(side, side, Qt::KeepAspectRatio)));
  }
  return icon;
}

QCursor ArtCursor(std::string_view name) {
  static constexpr std::pair<std::string_view, Qt::CursorShape> kStandard[] = {
      {cursor::kArrow, Qt::ArrowCursor},          {cursor::kCross, Qt::CrossCursor},
      {cursor::kText, Qt::IBeamCursor},           {cursor::kMove, Qt::SizeAllCursor},
      {cursor::kSizeWestEast, Qt::SizeHorCursor}, {cursor::kSizeNorthSouth, Qt::SizeVerCursor},
      {cursor::kSizeNwSe, Qt::SizeFDiagCursor},   {cursor::kSizeNeSw, Qt::SizeBDiagCursor}};
  for (const auto& [standard, shape] : kStandard) {
    if (standard == name) return shape;
  }
  const QPixmap picture = ArtPixmap(name, qApp->devicePixelRatio());
  if (picture.isNull()) return Qt::ArrowCursor;
  static const QRegularExpression kHotSpot(R"(data-hotspot="(\d+),\s*(\d+))");
  const auto spot = kHotSpot.match(SvgOf(name));
  // Without a hot spot in the art the captures are empty and convert to 0, the top left corner.
  return QCursor(picture, spot.captured(1).toInt(), spot.captured(2).toInt());
}
