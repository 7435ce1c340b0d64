#pragma once

// The JSON object of one solved case: what `orvanta-cli solve --json [--elements]` prints and what
// the Python module's Result.to_dict() returns, written here once for both.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "geometry/calculation_case.h"
#include "geometry/custom_group.h"
#include "solver/search.h"
#include "solver/solve_case.h"

namespace orvanta {

std::string_view MethodName(SearchMethod method);
std::string_view ModelName(ModelKind model);
// "converged", "concentric", "not-converged", "stopped" or "failed".
std::string_view StatusName(SearchStatus status);

// A pattern's result. The centers, elements and load are in the search's frame, where the "Load
// at Left" shapes lie mirrored with the load to the right: `center` is the centroid seen from the
// center, as the log writes it, and `ic` its opposite. `elements`: add every element, the
// centroid and the load (needs a result solved with SearchOptions::withElements).
nlohmann::ordered_json PatternSolveJson(const PatternCase& input, const CaseResult& result,
                                        const SearchOptions& options, bool elements);

// A custom group's result, every point in the group's own coordinates. `file`: the group file's
// name as given (the "group" key), or none for a group not read from a file (null).
nlohmann::ordered_json GroupSolveJson(const CustomGroup& group, const std::optional<std::string>& file,
                                      const CaseResult& result, const SearchOptions& options,
                                      bool elements);

}  // namespace orvanta
