#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <string>

namespace orvanta::app {

// The window is laid out in twips, as its design measures are given: 15 twips are one pixel at
// 96 dots per inch. A rectangle is converted by rounding its edges, so that neighbouring
// rectangles stay flush.
constexpr int TwipsToPixels(int twips) {
  return (2 * twips + 15) / 30;
}

inline QRect TwipsRect(int left, int top, int width, int height) {
  const int l = TwipsToPixels(left);
  const int t = TwipsToPixels(top);
  return QRect(l, t, TwipsToPixels(left + width) - l, TwipsToPixels(top + height) - t);
}

// Colours of the window.
inline const QColor kHeaderBlue(0, 0, 192);        // beneath the green header pictures
inline const QColor kInputCyan(192, 255, 255);     // the four dimension fields
inline const QColor kOutputYellow(255, 255, 192);  // the read-only result boxes
inline const QColor kShadowGrey(64, 64, 64);       // the title's shadow

// Tahoma 8.25 pt regular (11 pixels), or the nearest installed sans serif.
QFont WindowFont();
// Georgia bold at a pixel size (15.75 pt is 21 pixels, 9 pt is 12), or the nearest serif.
QFont BannerFont(int pixelSize);

// The decimal separator of the regional settings, for the numbers that are only displayed.
std::string DisplayDecimalSeparator();

}  // namespace orvanta::app
