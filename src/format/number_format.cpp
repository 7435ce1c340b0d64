#include "format/number_format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace orvanta {

std::string FormatNumber(double value, int minDecimals, int maxDecimals,
                         std::string_view decimalSeparator) {
  if (!std::isfinite(value)) return "*ERROR*";

  // Fixed notation rounds the binary value exactly, so a tie is decided by the value actually
  // held. The largest double has 309 integer digits.
  std::array<char, 400> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                          std::chars_format::fixed, maxDecimals);
  if (error != std::errc()) return "*ERROR*";
  std::string text(buffer.data(), end);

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

std::string ShortestNumberText(double value) {
  if (!std::isfinite(value)) return value > 0 ? "infinity" : (value < 0 ? "-infinity" : "NaN");
  char text[32];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

}  // namespace orvanta
