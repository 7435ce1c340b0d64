#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"

namespace orvanta::test_support {

// What one run of the command line printed, and its exit code.
struct CliRun {
  int code = -1;
  std::string out;
  std::string err;
};

// Runs the command line in-process with the arguments after the program name; `progress` stands
// for a standard error that is a terminal.
inline CliRun Cli(std::vector<std::string> args, bool progress = false) {
  args.insert(args.begin(), "orvanta-cli");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out;
  std::ostringstream err;
  CliEnvironment environment;
  environment.progress = progress;
  CliRun run;
  run.code = RunCli(static_cast<int>(argv.size()), argv.data(), out, err, environment);
  run.out = out.str();
  run.err = err.str();
  return run;
}

}  // namespace orvanta::test_support
