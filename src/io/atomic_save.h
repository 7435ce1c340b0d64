#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace orvanta {

// Why a target may not be saved to, before anything is written: "" when a file may be saved at
// `path`, else one line naming it and the reason. Refused: an empty name or one that names no file
// ("out/"), a folder, anything that exists and is not a regular file (a device such as /dev/null,
// a FIFO, a socket; followed through symbolic links), a read-only file.
std::string CheckSaveTarget(const std::filesystem::path& path);

// True when both names exist and are the same file (through links, relative names and hard
// links), so that a command never writes over a file it reads.
bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// A fault injected into a save, for tests: the write stops after `afterBytes` bytes, as on a full
// disk, or, with `raiseSignal`, the process receives that signal there, as when it is killed.
struct SaveFault {
  long long afterBytes = -1;
  int raiseSignal = 0;
};

// Writes `content` to `path` through a temporary file in the same folder and a rename, so that
// an existing file is either replaced whole or left as it was. The target is checked first
// (CheckSaveTarget). A symbolic link is followed and kept: its target is replaced. An existing
// file's permissions are kept, and its owner and group where the process may set them. The
// temporary name fits the folder's limit on a name's length, and the temporary file is removed
// after a failed write and, on POSIX, when the process is ended by SIGINT, SIGTERM or SIGHUP
// while writing. Returns "" on success, else one line that names the file and the reason.
std::string SaveFileAtomically(const std::filesystem::path& path, std::string_view content,
                               SaveFault fault);
inline std::string SaveFileAtomically(const std::filesystem::path& path,
                                      std::string_view content, long long failAfter = -1) {
  return SaveFileAtomically(path, content, SaveFault{failAfter, 0});
}

// A path as shown in a message (UTF-8).
std::string PathText(const std::filesystem::path& path);

// A file name given as UTF-8 text (the command line's arguments) as a path, the inverse of
// PathText: on Windows, whose file names are UTF-16, a name beyond ASCII names the same file as
// on POSIX, where names are the bytes themselves. (A std::string turned into a path directly is
// read in the C runtime's 8-bit character set on Windows, which mangles such a name.) Text that is
// not UTF-8 is taken as it is.
std::filesystem::path PathFromText(std::string_view text);

}  // namespace orvanta
