#pragma once

#include <ostream>
#include <string>

#include "cli/search_args.h"
#include "geometry/custom_group.h"

namespace orvanta {

// What `solve --group FILE` prints and writes.
struct GroupSolveArgs {
  std::string file;
  bool json = false;
  bool log = false;
  bool elements = false;
  std::string svg;
};

// Solves a weld group file's group and writes the result: C, the strength, l, the trials, the
// status and the instantaneous center in the file's coordinates. Exit codes as for `solve`.
int RunSolveGroup(const CustomGroup& group, const GroupSolveArgs& args, const SearchArgs& search,
                  std::ostream& out, std::ostream& err);

}  // namespace orvanta
