#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/calculation_case.h"
#include "geometry/custom_group.h"
#include "geometry/patterns.h"
#include "report/solve_json.h"
#include "request/defaults.h"
#include "request/number_reading.h"
#include "solver/search.h"

namespace CLI {
class App;
class Validator;
}

namespace orvanta {

// The options that choose the search and the model, shared by `solve` and `table`.
struct SearchArgs {
  std::string method;
  std::string model = std::string(ModelName(kDefaultPatternSolveModel));
  std::string elementsPerUnit;  // empty: the refined model's default
  long long maxTrials = kDefaultMaxTrials;
  std::string elementPass;  // "scalar", "vector", or empty: the command's default (scalar)
};

// Adds --method, --model, --elements-per-unit, --max-trials and --element-pass to a command;
// `args.method` holds the command's default method.
void AddSearchOptions(CLI::App& command, SearchArgs& args);

// The search options the arguments ask for; writes a one-line error and returns nullopt when they
// are not valid.
std::optional<SearchOptions> MakeSearchOptions(const SearchArgs& args, std::ostream& err);

// The check of a count option (--max-trials) for CLI11: the value read by ParseWholeNumber and
// handed on as its plain decimal digits; anything else refused, the text quoted as QuotedInput
// quotes it.
CLI::Validator WholeNumberValidator();

}  // namespace orvanta

namespace orvanta {

// The pattern and the dimensions of a weld group and its load, as given on the command line, or a
// weld group file.
struct GroupArgs {
  std::string file;  // --group FILE
  std::string pattern;
  std::string L;
  std::string kL = "0";
  std::string aL = "0";
  std::string angle = "0";
};

// Adds --pattern, --L (both required without --group), --kL, --aL, --angle and --group to a
// command.
void AddGroupOptions(CLI::App& command, GroupArgs& args);

// Reads the pattern case: a known pattern, numbers, L not 0, L and kL not negative, and the whole input
// inside the range of ValidateInputs for `model`. Writes a one-line error and returns nullopt
// otherwise.
std::optional<PatternCase> ReadGroupArgs(const GroupArgs& args, std::ostream& err,
                                         const ElementModel& model = ElementModel::Reference());

// Reads the --group file of a command: refuses --pattern, --L, --kL, --aL, --angle and
// --elements-per-unit beside it, and a file that cannot be read or is not a valid group (the
// message names the file and the place in it). Sets `search.model` to "refined" unless --model
// was given. Writes a one-line error and returns nullopt otherwise.
std::optional<CustomGroup> ReadGroupFileArgs(const CLI::App& command, const GroupArgs& args,
                                             SearchArgs& search, std::ostream& err);

}  // namespace orvanta
