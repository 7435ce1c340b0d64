#include "io/atomic_save.h"

#include <csignal>
#include <exception>
#include <random>
#include <system_error>

#include "format/quoted_text.h"
#include "io/platform_file.h"

namespace orvanta {
namespace {

namespace fs = std::filesystem;

// Links followed before a chain is taken for a loop (as the kernels' own limit).
constexpr int kMaxLinksFollowed = 40;
// Tries at a free temporary name before the folder is taken as unwritable.
constexpr int kTemporaryNameAttempts = 16;

std::string Reason(const std::error_code& error) {
  std::string text = error.message();
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '.')) {
    text.pop_back();
  }
  return text;
}

// What stands at a name that is not a regular file, in a message's words.
std::string KindText(const fs::file_status& status) {
  const fs::file_type type = status.type();
  if (type == fs::file_type::directory) return "it is a folder";
  if (type == fs::file_type::character || type == fs::file_type::block) {
    return "it is a device, not a regular file";
  }
  if (type == fs::file_type::fifo) return "it is a FIFO (named pipe), not a regular file";
  if (type == fs::file_type::socket) return "it is a socket, not a regular file";
  return "it is not a regular file";
}

// The file a name finally stands for: symbolic links followed (a relative link from its own
// folder), so that the file is replaced and the link kept.
fs::path FollowLinks(fs::path path) {
  for (int i = 0; i < kMaxLinksFollowed; ++i) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
    const fs::path next = fs::read_symlink(path, error);
    if (error) return path;
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return path;
}

// A temporary name beside `name` that fits the folder's limit: ".NAME.123456.tmp", NAME shortened
// (at a character's start) when the whole would be too long.
fs::path::string_type TemporaryName(const fs::path::string_type& name, std::size_t limit,
                                    unsigned number) {
  using Char = fs::path::value_type;
  fs::path::string_type suffix;
  const std::string digits = "." + std::to_string(100000 + number % 900000) + ".tmp";
  for (const char c : digits) suffix.push_back(static_cast<Char>(c));
  std::size_t room = limit > suffix.size() + 1 ? limit - suffix.size() - 1 : 0;
  // A name near the limit gives a temporary name no longer than itself: a prefix of it with ASCII
  // characters in place of its tail, so it fits wherever the name fits, whatever the file system
  // counts (bytes of UTF-8 where Wine or a network share maps the name, or UTF-16 units).
  if (name.size() > room && name.size() > suffix.size() + 1) {
    room = name.size() - suffix.size() - 1;
  }
  std::size_t keep = name.size() < room ? name.size() : room;
  if (keep < name.size()) {
    if constexpr (sizeof(Char) == 1) {
      // UTF-8: never end inside a character.
      while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0u) == 0x80u) --keep;
    } else {
      // UTF-16: never split a surrogate pair.
      const auto isLowSurrogate = [](auto c) {
        const auto unit = static_cast<unsigned long>(c);
        return unit >= 0xDC00ul && unit <= 0xDFFFul;
      };
      while (keep > 0 && isLowSurrogate(name[keep])) --keep;
    }
  }
  fs::path::string_type result(1, static_cast<Char>('.'));
  result += name.substr(0, keep);
  result += suffix;
  return result;
}

}  // namespace

std::string PathText(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

fs::path PathFromText(std::string_view text) {
  try {
    return fs::path(std::u8string(text.begin(), text.end()));
  } catch (const std::exception&) {
    // Not UTF-8 (only Windows converts, and throws): the bytes as they are.
    return fs::path(std::string(text));
  }
}

std::string CheckSaveTarget(const fs::path& path) {
  const std::string shown = OneLineText(PathText(path), kMaxShownPathCharacters);
  if (path.empty()) return "Cannot write \"\": it names no file.";
  if (!path.has_filename()) return "Cannot write " + shown + ": it names no file.";
  std::error_code error;
  // Followed to the end of any links: /dev/stdout and /proc/self/fd/1 are what they point to.
  const fs::file_status status = fs::status(path, error);
  if (fs::exists(status)) {
    if (fs::is_directory(status)) return "Cannot write " + shown + ": it is a folder.";
    if (!fs::is_regular_file(status)) {
      return "Cannot write " + shown + ": " + KindText(status) + "; it is left as it is.";
    }
    if (!platform::IsWritable(path)) return "Cannot write " + shown + ": the file is read-only.";
  }
  return "";
}

bool IsSameFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::exists(a, error) && fs::exists(b, error) && fs::equivalent(a, b, error) && !error;
}

std::string SaveFileAtomically(const fs::path& path, std::string_view content, SaveFault fault) {
  if (std::string refused = CheckSaveTarget(path); !refused.empty()) return refused;
  const std::string shown = OneLineText(PathText(path), kMaxShownPathCharacters);
  const fs::path target = FollowLinks(path);
  std::error_code error;
  const bool replacing = fs::exists(target, error);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const auto folderProblem = [&](const std::error_code& why) {
    return "Cannot write " + shown + ": the folder " +
           OneLineText(PathText(folder), kMaxShownPathCharacters) +
           " cannot be written to (" + Reason(why) + ").";
  };

  // A temporary file beside the target, so that the rename stays within one file system.
  std::random_device device;
  const std::size_t limit = platform::NameLimit(folder);
  fs::path temporary;
  int file = -1;
  for (int attempt = 0; attempt < kTemporaryNameAttempts && file < 0; ++attempt) {
    temporary = folder / TemporaryName(target.filename().native(), limit, device());
    error.clear();
    file = platform::CreateNewFile(temporary, error);
    if (file < 0 && error != std::errc::file_exists) break;
  }
  if (file < 0) return folderProblem(error);
  platform::RegisterTemporary(temporary);
  const auto abandon = [&](const std::string& message) {
    platform::CloseQuietly(file);
    std::error_code ignored;
    fs::remove(temporary, ignored);
    platform::ForgetTemporary();
    return message;
  };

  if (replacing && !platform::CopyPermissions(target, file, error)) {
    return abandon("Cannot write " + shown + ": the permissions of the file cannot be kept (" +
                   Reason(error) + ").");
  }
  std::string_view written = content;
  const bool cut = fault.afterBytes >= 0 && static_cast<std::size_t>(fault.afterBytes) < content.size();
  if (cut) written = content.substr(0, static_cast<std::size_t>(fault.afterBytes));
  if (!platform::WriteAll(file, written, error) || cut) {
    if (cut && fault.raiseSignal != 0) std::raise(fault.raiseSignal);
    if (cut) error = std::make_error_code(std::errc::no_space_on_device);
    return abandon("Cannot write " + shown + ": the file could not be written whole (" +
                   Reason(error) + ").");
  }
  if (!platform::SyncAndClose(file, error)) {
    file = -1;
    std::error_code ignored;
    fs::remove(temporary, ignored);
    platform::ForgetTemporary();
    return "Cannot write " + shown + ": the file could not be written whole (" + Reason(error) +
           ").";
  }
  fs::rename(temporary, target, error);
  if (error) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    platform::ForgetTemporary();
    return "Cannot write " + shown + ": " + Reason(error) + ".";
  }
  platform::ForgetTemporary();
  return "";
}

}  // namespace orvanta
