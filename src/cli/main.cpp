#include <iostream>

#include "cli/cli.h"
#include "cli/terminal.h"

int main(int argc, char** argv) {
  const orvanta::StandardStreams streams;
  orvanta::CliEnvironment environment;
  environment.progress = orvanta::StandardErrorIsTerminal();
  const int code = orvanta::RunCli(argc, argv, std::cout, std::cerr, environment);
  std::cout.flush();
  return code;
}
