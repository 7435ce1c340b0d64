#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/terminal.h"

int main(int argc, char** argv) {
  const orvanta::StandardStreams streams;
  orvanta::CliEnvironment environment;
  environment.progress = orvanta::StandardErrorIsTerminal();
  // UTF-8 arguments on every platform, so that a file name beyond ASCII names its file.
  const std::vector<std::string> arguments = orvanta::CommandLineArguments(argc, argv);
  std::vector<const char*> pointers;
  for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
  const int code = orvanta::RunCli(static_cast<int>(pointers.size()), pointers.data(), std::cout,
                                   std::cerr, environment);
  std::cout.flush();
  return code;
}
