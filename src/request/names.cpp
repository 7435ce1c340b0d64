#include "request/names.h"

namespace orvanta {

std::string ValueName(NameStyle style, std::string_view option) {
  if (style == NameStyle::Option) return "--" + std::string(option);
  std::string keyword(option);
  for (char& c : keyword) {
    if (c == '-') c = '_';
  }
  return keyword;
}

std::string InStyle(NameStyle style, const std::string& message) {
  if (style == NameStyle::Option) return message;
  const auto isNameChar = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
  };
  std::string result;
  result.reserve(message.size());
  for (std::size_t i = 0; i < message.size();) {
    const bool optionStart = message.compare(i, 2, "--") == 0 && i + 2 < message.size() &&
                             isNameChar(message[i + 2]) && message[i + 2] != '-' &&
                             (i == 0 || !isNameChar(message[i - 1]));
    if (!optionStart) {
      result.push_back(message[i++]);
      continue;
    }
    i += 2;
    for (; i < message.size() && isNameChar(message[i]); ++i) {
      result.push_back(message[i] == '-' ? '_' : message[i]);
    }
  }
  return result;
}

}  // namespace orvanta
