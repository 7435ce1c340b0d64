#include "format/number_format.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace orvanta {

std::string FormatNumber(double value, int minDecimals, int maxDecimals,
                         std::string_view decimalSeparator) {
  if (!std::isfinite(value)) return "*ERROR*";

  // "%.*f" rounds the binary value exactly, so a tie is decided by the value actually held.
  const int size = std::snprintf(nullptr, 0, "%.*f", maxDecimals, value);
  std::vector<char> buffer(static_cast<std::size_t>(size) + 1);
  std::snprintf(buffer.data(), buffer.size(), "%.*f", maxDecimals, value);
  std::string text(buffer.data(), static_cast<std::size_t>(size));

  std::size_t point = text.find('.');
  if (point != std::string::npos) {
    std::size_t keep = text.size();
    const std::size_t minimumEnd = point + 1 + static_cast<std::size_t>(minDecimals);
    while (keep > minimumEnd && text[keep - 1] == '0') --keep;
    text.resize(keep);
    if (text.back() == '.') text.pop_back();
  }

  if (!text.empty() && text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) {
    text.erase(0, 1);  // -0.000 reads as 0.000
  }

  point = text.find('.');
  if (point != std::string::npos && decimalSeparator != ".") {
    text.replace(point, 1, decimalSeparator);
  }
  return text;
}

std::string FormatDimension(double value) {
  return FormatNumber(value, 3, 6, ".") + " ";
}

std::string FormatCoefficient(double value, std::string_view sep) {
  return FormatNumber(value, 7, 7, sep) + " ";
}

std::string FormatCentroidDimension(double value, std::string_view sep) {
  return FormatNumber(value, 1, 4, sep) + " ";
}

std::string FormatCenter(double value, std::string_view sep) {
  return FormatNumber(value, 3, 3, sep);
}

std::string FormatLogCoordinate(double value, std::string_view sep) {
  return FormatNumber(value, 9, 9, sep);
}

}  // namespace orvanta
