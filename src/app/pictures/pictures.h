#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>

#include "geometry/patterns.h"

namespace orvanta::app {

// The program's pictures, drawn in code so that they stay crisp at any scale. They are drawn for
// the application's screens: on a high-density screen a pixmap holds more pixels than its size
// in logical pixels, which `deviceIndependentSize()` gives. With a fractional pixel ratio the
// pixels are rounded up, so a picture may exceed its size by part of a pixel but never falls
// short of the area it fills. An empty size gives a null picture.

// A header bar: a radial gradient, light green in the middle and dark green at the edges.
QPixmap HeaderBarPicture(QSize size);

// The diagram of a weld pattern: a black line drawing on white, `size` × `size` pixels, with
// the dimensions L, kL, ex = aL, Ø (and xL, yL where the shape has them). A value outside the
// eight patterns gives a blank white picture.
QPixmap PatternDiagram(PatternKind kind, int size = 260);

// The banner: a dark welding scene (514 × 108 pixels in the main window).
QPixmap BannerPicture(QSize size);

// The About dialog's background (442 × 337 pixels).
QPixmap AboutBackground(QSize size);

// The window icon, at every usual size.
QIcon AppIcon();

// The same pictures as images for a screen with `devicePixelRatio` device pixels per logical
// pixel: the size is given in logical pixels, the image holds that many times more pixels. The
// functions above draw for the application's screens; these serve printing, exports and tests.
QImage HeaderBarImage(QSize size, qreal devicePixelRatio = 1.0);
QImage PatternDiagramImage(PatternKind kind, int size = 260, qreal devicePixelRatio = 1.0);
QImage BannerImage(QSize size, qreal devicePixelRatio = 1.0);
QImage AboutBackgroundImage(QSize size, qreal devicePixelRatio = 1.0);
// The icon drawn at one size, in device pixels.
QImage AppIconImage(int size);

}  // namespace orvanta::app
