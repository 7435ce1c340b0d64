#include "cli/terminal.h"

#include <utility>

#ifdef _WIN32
#include <cstdio>

#include "io/windows_api.h"
// After windows.h, which it needs.
#include <shellapi.h>
#else
#include <unistd.h>
#endif

namespace orvanta {

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
#ifdef _WIN32
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide != nullptr) {
    std::vector<std::string> arguments;
    arguments.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
      std::string text(static_cast<std::size_t>(bytes > 0 ? bytes : 1), '\0');
      if (bytes > 0) {
        WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, text.data(), bytes, nullptr, nullptr);
      }
      text.resize(text.size() - 1);  // the terminating NUL
      arguments.push_back(std::move(text));
    }
    LocalFree(wide);
    return arguments;
  }
#endif
  return std::vector<std::string>(argv, argv + argc);
}

bool StandardErrorIsTerminal() {
#ifdef _WIN32
  return _isatty(_fileno(stderr)) != 0;
#else
  return isatty(STDERR_FILENO) != 0;
#endif
}

#ifdef _WIN32
StandardStreams::StandardStreams() {
  std::fflush(stderr);
  _setmode(_fileno(stderr), _O_BINARY);
  if (_isatty(_fileno(stdout)) != 0 || _isatty(_fileno(stderr)) != 0) {
    previousCodePage_ = GetConsoleOutputCP();
    if (previousCodePage_ == CP_UTF8 || SetConsoleOutputCP(CP_UTF8) == 0) previousCodePage_ = 0;
  }
}

StandardStreams::~StandardStreams() {
  std::fflush(stdout);
  std::fflush(stderr);
  if (previousCodePage_ != 0) SetConsoleOutputCP(previousCodePage_);
}
#else
StandardStreams::StandardStreams() = default;
StandardStreams::~StandardStreams() = default;
#endif

}  // namespace orvanta
