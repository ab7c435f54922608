// The program's SVG art, by the name of its file without the extension, in any case.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>

#include <string_view>

// At its own size, for a screen of that pixel ratio. Null when there is no such art.
QPixmap ArtPixmap(std::string_view name, qreal pixel_ratio);
QIcon ArtIcon(std::string_view name);
// A standard cursor, or art whose root element gives its hot spot as data-hotspot="x,y".
QCursor ArtCursor(std::string_view name);
