#pragma once

#include <QByteArray>
#include <QString>
#include <filesystem>

namespace orvanta::app {

// A file name from the window as the engine's file functions take it: UTF-16 to the platform's
// own names, so that a name beyond ASCII is the same file on Windows (wide names) and elsewhere
// (UTF-8). Separators are made native, as a message then shows them.
std::filesystem::path FilePath(const QString& path);

// A message of the engine's file functions (UTF-8) as the window shows it.
QString FileMessage(const std::string& message);

// Writes `content` to `path` whole (SaveFileAtomically: a temporary file beside it and a rename,
// the target's kind, permissions and links respected), so that an existing file is replaced whole
// or left as it was. Returns an empty string on success, else one line that names the file and
// the reason: "Cannot write /a/b.pdf: the folder /a cannot be written to (Permission denied)."
QString SaveFileWhole(const QString& path, const QByteArray& content);

}  // namespace orvanta::app
