#pragma once

#include <string>
#include <vector>

namespace orvanta {

// The program's arguments as UTF-8 text. On Windows they are read from the wide (UTF-16) command
// line, since `argv` there is in the 8-bit code page, which has no place for most names beyond
// ASCII (a Greek or Chinese file name becomes "?"); elsewhere they are `argv` as given.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// True when the standard error stream is an interactive terminal (not a file or a pipe).
bool StandardErrorIsTerminal();

// Sets up the standard streams for the program's output while it lives. On Windows, standard
// error is written byte for byte, so that the iteration log keeps its own CR LF line ends instead
// of gaining a second CR, and a console shows the UTF-8 text (its code page is put back at the
// end). Elsewhere it changes nothing.
class StandardStreams {
 public:
  StandardStreams();
  ~StandardStreams();
  StandardStreams(const StandardStreams&) = delete;
  StandardStreams& operator=(const StandardStreams&) = delete;

 private:
  [[maybe_unused]] unsigned previousCodePage_ = 0;  // the console's code page to put back (Windows)
};

}  // namespace orvanta
