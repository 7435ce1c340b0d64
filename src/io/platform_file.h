#pragma once

// The few file operations that standard C++ does not offer: an exclusive create, checked writes
// that reach the disk, an owner kept, the limit on a name's length and the removal of a
// temporary file when the process is ended by a signal. POSIX and Windows in platform_file.cpp.

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace orvanta::platform {

// Creates a new file, failing (errc::file_exists) when the name is taken. Returns a descriptor,
// or -1 with `error` set.
int CreateNewFile(const std::filesystem::path& path, std::error_code& error);
// Writes all of `data`; false with `error` set on a short or failed write.
bool WriteAll(int file, std::string_view data, std::error_code& error);
// Makes the content durable and closes the file; false with `error` set when either fails.
bool SyncAndClose(int file, std::error_code& error);
void CloseQuietly(int file);
// Gives the new file the existing file's permissions, and its owner and group where the process
// may (silently kept as they are where it may not).
bool CopyPermissions(const std::filesystem::path& existing, int file, std::error_code& error);
// True when the process may write the existing file.
bool IsWritable(const std::filesystem::path& path);
// The longest file name the folder takes, in the path's native characters.
std::size_t NameLimit(const std::filesystem::path& folder);

// While a temporary file is registered, SIGINT, SIGTERM and SIGHUP remove it before the process
// ends (POSIX; elsewhere nothing is done).
void RegisterTemporary(const std::filesystem::path& path);
void ForgetTemporary();

}  // namespace orvanta::platform
