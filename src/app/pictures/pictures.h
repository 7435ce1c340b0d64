#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>

#include "geometry/patterns.h"

namespace orvanta::app {

// The program's pictures, drawn in code so that they stay crisp at any scale.

// A header bar: a radial gradient, light green in the middle and dark green at the edges.
QPixmap HeaderBarPicture(QSize size);

// The diagram of a weld pattern: a black line drawing on white, `size` × `size` pixels.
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
