#include <iostream>

#include "cli/cli.h"

int main(int argc, char** argv) {
  return orvanta::RunCli(argc, argv, std::cout, std::cerr);
}
