#include "request/number_reading.h"

#include <limits>

#include "format/number_format.h"
#include "format/quoted_text.h"

namespace orvanta {

std::optional<std::vector<double>> ParseNumberList(std::string_view name, std::string_view text,
                                                   std::ostream& err) {
  std::vector<double> values;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string_view item = text.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    double value = 0.0;
    if (!ParseNumberStrict(item, value)) {
      err << name << " must be a comma-separated list of numbers: " << QuotedInput(text) << "\n";
      return std::nullopt;
    }
    values.push_back(value);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return values;
}

bool ParseWholeNumber(std::string_view text, long long& value) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
  while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  if (begin == end) return false;
  long long result = 0;
  for (std::size_t i = begin; i < end; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    const int digit = c - '0';
    if (result > (std::numeric_limits<long long>::max() - digit) / 10) return false;
    result = result * 10 + digit;
  }
  value = result;
  return true;
}

std::optional<double> ReadNumberOption(std::string_view name, const std::string& text,
                                       std::ostream& err) {
  double value = 0.0;
  if (!ParseNumberStrict(text, value)) {
    err << "The value for " << name << " is not a number: " << QuotedInput(text) << "\n";
    return std::nullopt;
  }
  return value;
}

std::optional<int> ReadCount(std::string_view name, const std::string& text, int low, int high,
                             std::ostream& err) {
  long long value = 0;
  if (!ParseWholeNumber(text, value) || value < low || value > high) {
    err << name << " " << QuotedInput(text) << " is out of range: it must be a whole number from "
        << low << " to " << high << ".\n";
    return std::nullopt;
  }
  return static_cast<int>(value);
}

}  // namespace orvanta
