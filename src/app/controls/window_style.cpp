#include "app/controls/window_style.h"

#include <QLocale>
#include <QStringList>

namespace orvanta::app {

// Where the design fonts are missing, the fallbacks are chosen for width: Liberation Sans runs a
// little narrower than Tahoma and Liberation Serif narrower than Georgia, so every caption still
// fits its box; the DejaVu families are the last resort.

QFont WindowFont() {
  QFont font(QStringList{QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"),
                         QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
  font.setPixelSize(11);
  font.setWeight(QFont::Normal);
  return font;
}

QFont BannerFont(int pixelSize) {
  QFont font(QStringList{QStringLiteral("Georgia"), QStringLiteral("Liberation Serif"),
                         QStringLiteral("Times New Roman"), QStringLiteral("DejaVu Serif")});
  font.setPixelSize(pixelSize);
  font.setWeight(QFont::Bold);
  return font;
}

std::string DisplayDecimalSeparator() {
  return QLocale().decimalPoint().toStdString();
}

}  // namespace orvanta::app
