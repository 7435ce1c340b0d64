#pragma once

#include <QIcon>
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

}  // namespace orvanta::app
