#pragma once

#include <string>

#include "geometry/custom_group.h"
#include "geometry/group_validation.h"

namespace orvanta {

// The message of a group's problem, in the file's terms: the place (`lines[3]`, `arcs[0].radius`,
// `load.direction`), the value and the range it must lie in.
std::string GroupProblemText(const GroupProblem& problem);

// Checks a group made in memory (by the window's editor) or read from a file: "" when it can be
// solved, else the message of its first problem (GroupProblemText).
std::string ValidateCustomGroup(const CustomGroup& group);

}  // namespace orvanta
