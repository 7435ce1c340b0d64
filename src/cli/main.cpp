#include <iostream>

#include "cli/cli.h"
#include "cli/terminal.h"

int main(int argc, char** argv) {
  orvanta::CliEnvironment environment;
  environment.progress = orvanta::StandardErrorIsTerminal();
  return orvanta::RunCli(argc, argv, std::cout, std::cerr, environment);
}
