#pragma once

#include <QList>
#include <QString>

class QIcon;

namespace orvanta::app {

// Writes `icon` as PNG files into an icon theme folder laid out like hicolor:
// `themeDir`/NxN/apps/`name`.png for every size in `sizes`. A size the icon does not provide
// exactly is scaled from the picture the icon offers for it. False when a file could not be
// written.
bool ExportIconTheme(const QIcon& icon, const QString& themeDir, const QString& name,
                     const QList<int>& sizes);

}  // namespace orvanta::app
