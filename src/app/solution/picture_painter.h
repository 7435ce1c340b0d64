#pragma once

#include <QImage>
#include <QSize>

#include "drawing/drawing.h"

class QPainter;

namespace orvanta::app {

// Draws the picture of a solved group (drawing/drawing.h) with QPainter, shape by shape as the SVG
// writer writes it: the same lines, polygons, circles and texts, colours, widths, dashes and font
// sizes. The painter's coordinates are the picture's (pixels, y down): a caller that wants it
// larger or smaller scales the painter first. The background is left to the caller.
void PaintPicture(QPainter& painter, const Picture& picture);

// The picture on its background, as an image of `size` logical pixels (the picture scaled to fit,
// centred) for a screen of `devicePixelRatio`.
QImage PictureImage(const Picture& picture, QSize size, qreal devicePixelRatio = 1.0);

}  // namespace orvanta::app
