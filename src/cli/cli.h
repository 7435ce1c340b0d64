#pragma once

#include <ostream>

namespace orvanta {

// Exit codes of orvanta-cli.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;      // the search could not finish (non-finite arithmetic)
inline constexpr int kExitBadInput = 2;    // bad options or values
inline constexpr int kExitTrialLimit = 3;  // --max-trials reached (by a search, or a cell)

// What the command line learns from its surroundings.
struct CliEnvironment {
  bool progress = false;  // `err` is a terminal: `table` draws a progress bar on it
};

// Runs the command line with its arguments, writing results to `out` and messages and the
// iteration log to `err`. Returns the exit code.
int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
           const CliEnvironment& environment);
int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace orvanta
