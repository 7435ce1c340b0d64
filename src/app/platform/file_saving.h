#pragma once

#include <QByteArray>
#include <QString>

namespace orvanta::app {

// Writes `content` to `path` through a temporary file in the target folder and a rename
// (QSaveFile, which takes the platform's own file names, Unicode included), so that an existing
// file is replaced whole or left as it was. Returns an empty string on success, else one line that
// names the file and the reason: "Cannot write /a/b.pdf: the folder /a cannot be written to
// (Permission denied)."
QString SaveFileWhole(const QString& path, const QByteArray& content);

}  // namespace orvanta::app
