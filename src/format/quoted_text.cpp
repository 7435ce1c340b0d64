#include "format/quoted_text.h"

#include <cstdint>

namespace orvanta {
namespace {

// The length of the UTF-8 sequence that starts at `text[at]`, or 0 when it is not well formed.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  else return 0;
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0u) != 0x80u) return 0;
  }
  return length;
}

std::string Hex(unsigned value, int digits) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(static_cast<std::size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4) out[static_cast<std::size_t>(i)] = kDigits[value & 0xFu];
  return out;
}

std::string Escaped(std::string_view text, std::size_t maxCharacters, bool quoted) {
  std::string out;
  std::size_t characters = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    if (characters == maxCharacters) {
      out += "\u2026";
      break;
    }
    const std::size_t length = SequenceLength(text, at);
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    if (length == 0) {
      out += "\\x" + Hex(lead, 2);
      at += 1;
    } else if (length == 1) {
      switch (lead) {
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\\': out += quoted ? "\\\\" : "\\"; break;
        case '"': out += quoted ? "\\\"" : "\""; break;
        default:
          if (lead < 0x20 || lead == 0x7F) {
            out += "\\u" + Hex(lead, 4);
          } else {
            out += static_cast<char>(lead);
          }
      }
      at += 1;
    } else {
      // C1 controls (U+0080 to U+009F) are two bytes, C2 80 to C2 9F.
      const unsigned char second = static_cast<unsigned char>(text[at + 1]);
      if (length == 2 && lead == 0xC2 && second <= 0x9F) {
        out += "\\u" + Hex(second, 4);
      } else {
        out.append(text.substr(at, length));
      }
      at += length;
    }
    ++characters;
  }
  return out;
}

}  // namespace

std::string QuotedInput(std::string_view text, std::size_t maxCharacters) {
  return "\"" + Escaped(text, maxCharacters, true) + "\"";
}

std::string OneLineText(std::string_view text, std::size_t maxCharacters) {
  return Escaped(text, maxCharacters, false);
}

}  // namespace orvanta
