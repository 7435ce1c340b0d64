#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "cli/search_args.h"

namespace CLI {
class App;
}

namespace orvanta {

// The options of `orvanta-cli design`, as given on the command line.
struct DesignArgs {
  GroupArgs group;
  std::string electrode = "E70";
  std::string D;
  std::string load;
  std::string basis = "lrfd";
  std::string units = "us";
  std::optional<std::string> thickness;
  bool json = false;
  SearchArgs search;
};

// Adds the `design` command and its options to the command line.
CLI::App* AddDesignCommand(CLI::App& app, DesignArgs& args);

// Computes C, the design strength, the minimum size and the minimum length, and writes them.
int RunDesign(const DesignArgs& args, std::ostream& out, std::ostream& err);

}  // namespace orvanta
