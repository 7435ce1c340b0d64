#include "drawing/save_file.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

namespace orvanta {

std::string SaveFileAtomically(const std::string& path, std::string_view content,
                               long long failAfter) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  if (target.filename().empty()) return "Cannot write " + path + ": it names no file.";
  std::error_code ec;
  if (fs::is_directory(target, ec)) return "Cannot write " + path + ": it is a folder.";
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  // A temporary file beside the target, so that the rename stays within one file system.
  std::random_device device;
  fs::path temporary;
  std::ofstream file;
  for (int attempt = 0; attempt < 16 && !file.is_open(); ++attempt) {
    temporary = folder / ("." + target.filename().string() + "." +
                          std::to_string(device() % 1000000) + ".tmp");
    if (fs::exists(temporary, ec)) continue;
    file.open(temporary, std::ios::binary | std::ios::trunc);
  }
  if (!file.is_open()) {
    return "Cannot write " + path + ": the folder " + folder.string() + " cannot be written to.";
  }
  bool ok = true;
  if (failAfter >= 0 && static_cast<std::size_t>(failAfter) < content.size()) {
    file.write(content.data(), static_cast<std::streamsize>(failAfter));
    ok = false;
  } else {
    file.write(content.data(), static_cast<std::streamsize>(content.size()));
    file.flush();
    ok = static_cast<bool>(file);
  }
  file.close();
  ok = ok && !file.fail();
  if (!ok) {
    fs::remove(temporary, ec);
    return "Cannot write " + path + ": the file could not be written whole (is the disk full?).";
  }
  fs::rename(temporary, target, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return "Cannot write " + path + ": " + ec.message() + ".";
  }
  return "";
}

}  // namespace orvanta
