#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "geometry/bolt_group.h"
#include "geometry/calculation_case.h"
#include "geometry/patterns.h"
#include "request/names.h"
#include "solver/search.h"

namespace orvanta {

// A standard weld pattern and its load as named values (text, as typed or as a number's shortest
// text); an empty pattern or L is one not given.
struct PatternValues {
  std::string pattern;
  std::string L;
  std::string kL = "0";
  std::string aL = "0";
  std::string angle = "0";
};

// The pattern names a message lists: "0-7 or vertical-parallel, ...".
extern const std::string_view kPatternNames;

// Reads the pattern case: a known pattern, numbers, L not 0, L and kL not negative, and the whole
// input inside the range of ValidateInputs for `model`. Writes a one-line error (naming a missing
// value in `style`) and returns nullopt otherwise.
std::optional<PatternCase> ReadPatternCase(const PatternValues& values, NameStyle style,
                                           std::ostream& err,
                                           const ElementModel& model = ElementModel::Reference());

// A standard bolt pattern as named values: none where a value was not given (the others have
// their defaults).
struct BoltPatternValues {
  std::string columns = "1";
  std::optional<std::string> rows;
  std::optional<std::string> gage;
  std::string pitch = "3";
  std::optional<std::string> ex;
  std::string angle = "0";
};

// The bolt pattern checked: counts and numbers in range, the gage with two columns or more only;
// nullopt after a one-line message that names the value in `style` and its range.
std::optional<BoltPattern> ReadBoltPattern(const BoltPatternValues& values, NameStyle style,
                                           std::ostream& err);

}  // namespace orvanta
