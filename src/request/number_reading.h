#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace orvanta {

// Reads a comma-separated list of numbers ("0.1, 0.2,1"); writes a one-line error naming the
// value and returns nullopt when an item is empty or not a number, or the list is empty.
std::optional<std::vector<double>> ParseNumberList(std::string_view name, std::string_view text,
                                                   std::ostream& err);

// Reads a whole number for a count (max trials, jobs, rows): the digits 0-9 alone, less
// surrounding blanks. No sign, point, exponent or radix prefix: "16" reads, "0x10", "1e3", "16.0"
// and "+16" do not, and "010" is ten. False also when the number does not fit a long long.
bool ParseWholeNumber(std::string_view text, long long& value);

// Reads one number strictly; writes "The value for <name> is not a number: "<text>"" and returns
// nullopt when it is not a number.
std::optional<double> ReadNumberOption(std::string_view name, const std::string& text,
                                       std::ostream& err);

// Reads a whole number from `low` to `high`; writes "<name> "<text>" is out of range: it must be
// a whole number from <low> to <high>." and returns nullopt otherwise.
std::optional<int> ReadCount(std::string_view name, const std::string& text, int low, int high,
                             std::ostream& err);

}  // namespace orvanta
