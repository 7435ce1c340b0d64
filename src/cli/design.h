#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/search_args.h"
#include "design/weld_checks.h"
#include "geometry/custom_group.h"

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
  std::string edition = std::string(EditionName(kDefaultEdition));
  std::string directionalIncrease = "on";
  std::optional<std::string> edgeThickness;
  std::optional<std::string> baseFu;
  std::optional<std::string> baseThickness;
  std::string weldSides = "1";
  std::optional<std::string> fexx;
  // --case LOAD,ANGLE,AL (a group file: LOAD,ANGLE), repeated.
  std::vector<std::string> cases;
  bool outOfPlane = false;
  bool json = false;
  // --aL and --angle given on the command line (their defaults say nothing): with --case they
  // are refused, each case giving its own.
  bool aLGiven = false;
  bool angleGiven = false;
  SearchArgs search;
};

// Adds the `design` command and its options to the command line.
CLI::App* AddDesignCommand(CLI::App& app, DesignArgs& args);

// Computes C, the design strength, the minimum size and the minimum length, and writes them.
// With a weld group file's `group`, C is the group's and l its characteristic length; the units
// are the file's (`unitsGiven`: --units was given, and must agree with them), and the minimum
// length is not searched (see kGroupMinimumLengthText).
int RunDesign(const DesignArgs& args, std::ostream& out, std::ostream& err,
              const CustomGroup* group = nullptr, bool unitsGiven = false);

// Why a weld group file has no L_min: its welds have no one length to vary. Scaled as a whole
// with its load the group keeps its C, so the table estimate is then exact.
inline constexpr std::string_view kGroupMinimumLengthText =
    "L_min: not searched for a weld group file, whose welds have no one length to vary; scaled "
    "as a whole with its load, the group keeps its C, and the table estimate below is then the "
    "l it needs";

}  // namespace orvanta
