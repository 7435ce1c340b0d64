#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include "format/number_format.h"

namespace orvanta {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Integer after "&H" or "&O"; digits of the base are read until the first other character.
double ReadRadixInteger(const std::string& text, std::size_t pos, int base) {
  double value = 0.0;
  for (; pos < text.size(); ++pos) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[pos])));
    int digit = -1;
    if (IsDigit(c)) digit = c - '0';
    if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0 || digit >= base) break;
    value = value * base + digit;
  }
  return value;
}

// Reads a decimal number, [sign] digits [. digits] [e [sign] digits] with at least one digit, with
// "." as its decimal point whatever the C locale says (the window's toolkit sets the C locale from
// the user's regional settings, where the point may be a comma). A number too large for a double
// reads as an infinity, one too small as zero, both with the number's sign.
double ReadDecimal(const std::string& number) {
  const bool negative = !number.empty() && number[0] == '-';
  const std::size_t first = !number.empty() && (number[0] == '-' || number[0] == '+') ? 1 : 0;
  const char* begin = number.data() + first;
  const char* end = number.data() + number.size();
  double value = 0.0;
  const std::from_chars_result result = std::from_chars(begin, end, value);
  if (result.ec == std::errc::result_out_of_range) {
    // Out of range either way: the power of ten of the first significant digit tells which.
    long long power = 0;
    bool significant = false;
    bool point = false;
    const char* p = begin;
    for (; p != end && (IsDigit(*p) || *p == '.'); ++p) {
      if (*p == '.') {
        point = true;
      } else if (!significant && *p != '0') {
        significant = true;
        if (point) --power;
      } else if (!significant && point) {
        --power;
      } else if (significant && !point) {
        ++power;
      }
    }
    long long exponent = 0;
    if (p != end) {
      ++p;  // 'e'
      const bool exponentNegative = p != end && *p == '-';
      if (p != end && (*p == '-' || *p == '+')) ++p;
      for (; p != end && IsDigit(*p); ++p) {
        if (exponent < 1000000) exponent = exponent * 10 + (*p - '0');
      }
      if (exponentNegative) exponent = -exponent;
    }
    value = power + exponent >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (result.ec != std::errc()) {
    value = 0.0;
  }
  return negative ? -value : value;
}

}  // namespace

double ReadNumber(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\n') s.push_back(c);
  }

  if (s.size() >= 2 && s[0] == '&') {
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(s[1])));
    if (kind == 'H') return ReadRadixInteger(s, 2, 16);
    if (kind == 'O') return ReadRadixInteger(s, 2, 8);
    return 0.0;
  }

  // Collect the decimal number into the plain form that ReadDecimal reads.
  std::string number;
  std::size_t pos = 0;
  if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) number.push_back(s[pos++]);
  bool digits = false;
  bool point = false;
  for (; pos < s.size(); ++pos) {
    if (IsDigit(s[pos])) {
      number.push_back(s[pos]);
      digits = true;
    } else if (s[pos] == '.' && !point) {
      number.push_back('.');
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return 0.0;

  if (pos < s.size()) {
    const char e = static_cast<char>(std::toupper(static_cast<unsigned char>(s[pos])));
    if (e == 'E' || e == 'D') {
      std::size_t p = pos + 1;
      std::string exponent = "e";
      if (p < s.size() && (s[p] == '+' || s[p] == '-')) exponent.push_back(s[p++]);
      const std::size_t firstDigit = p;
      while (p < s.size() && IsDigit(s[p])) exponent.push_back(s[p++]);
      if (p > firstDigit) number += exponent;
    }
  }

  return ReadDecimal(number);
}

bool ParseNumberStrict(std::string_view text, double& value) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  const std::string s(text.substr(begin, end - begin));
  if (s.empty()) return false;

  std::size_t pos = 0;
  if (s[pos] == '+' || s[pos] == '-') ++pos;
  std::size_t mantissaDigits = 0;
  bool point = false;
  for (; pos < s.size(); ++pos) {
    if (IsDigit(s[pos])) {
      ++mantissaDigits;
    } else if (s[pos] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (mantissaDigits == 0) return false;
  if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E')) {
    ++pos;
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) ++pos;
    std::size_t exponentDigits = 0;
    while (pos < s.size() && IsDigit(s[pos])) {
      ++pos;
      ++exponentDigits;
    }
    if (exponentDigits == 0) return false;
  }
  if (pos != s.size()) return false;

  const double parsed = ReadDecimal(s);
  if (!std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

}  // namespace orvanta
