// What the drawing code needs of a self-painted window.
#pragma once

#include <QImage>

#include "platform/types.h"

// The retained image of the window's client area (Format_RGB32, with the screen's pixel ratio
// set), or null. A resize replaces it, so no painter may stay open on it between operations.
QImage* SurfaceImage(Window window);
// Has a part of the image, in logical pixels, shown on the screen.
void SurfaceChanged(Window window, const QRect& area);
// The area being painted, or the whole client area outside OnPaint. Drawing is clipped to it.
QRect SurfaceClip(Window window);
