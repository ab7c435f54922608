// Between the program's value types and Qt's.
#pragma once

#include <QRect>
#include <QString>

#include <string>
#include <string_view>

#include "platform/encoding.h"
#include "platform/types.h"

// The program's text breaks lines with CR LF, Qt's with LF; this pair converts both breaks and
// encoding.
inline QString ToQt(std::string_view text) {
  return QString::fromStdString(TextToUtf8(TextWithLf(text)));
}
inline std::string FromQt(const QString& text) {
  return TextWithCrLf(TextFromUtf8(text.toStdString()));
}
inline std::string PathFromQt(const QString& path) { return PathFromNative(path.toStdString()); }

inline QPoint ToQt(Point point) { return {point.x, point.y}; }
inline Point FromQt(QPoint point) { return {point.x(), point.y()}; }
inline QSize ToQt(Size size) { return {size.width, size.height}; }
inline Size FromQt(QSize size) { return {size.width(), size.height()}; }
inline QRect ToQt(const Rect& rect) { return {rect.left, rect.top, rect.Width(), rect.Height()}; }
// Built from corner and size, which avoids QRect::right() and bottom(): for a rectangle at 10 that
// is 5 wide, right() is 14, not 15.
inline Rect FromQt(const QRect& rect) {
  return Rect::At(FromQt(rect.topLeft()), FromQt(rect.size()));
}
