#pragma once

#include <string>
#include <string_view>

namespace orvanta {

// How a front end names the values of a request in its messages: the command line's options
// ("--max-trials", "--L") or a script's keywords ("max_trials", "L"), so that each user reads the
// name they typed.
enum class NameStyle { Option, Keyword };

// The name of a value in `style`, from its option name without the dashes ("max-trials"):
// "--max-trials" or "max_trials".
std::string ValueName(NameStyle style, std::string_view option);

// A message of the engine's checks, which name values as options ("--ex 3 in is out of range"),
// in `style`: unchanged for Option, each "--name" as its keyword for Keyword ("ex 3 in ...").
std::string InStyle(NameStyle style, const std::string& message);

}  // namespace orvanta
