#include "app/platform/file_saving.h"

#include <QDir>
#include <string_view>

#include "io/atomic_save.h"

namespace orvanta::app {

std::filesystem::path FilePath(const QString& path) {
  return std::filesystem::path(QDir::toNativeSeparators(path).toStdU16String());
}

QString FileMessage(const std::string& message) { return QString::fromStdString(message); }

QString SaveFileWhole(const QString& path, const QByteArray& content) {
  const std::string problem = SaveFileAtomically(
      FilePath(path), std::string_view(content.constData(), static_cast<std::size_t>(content.size())));
  return FileMessage(problem);
}

}  // namespace orvanta::app
