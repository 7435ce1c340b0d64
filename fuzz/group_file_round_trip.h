// What every reader of a group file promises, checked by its fuzzer besides the sanitizers'
// findings: any bytes give either a group or one message on one line, never a crash; a group
// that is read is valid, and the text the writer makes of it reads back as the same group
// (written again, the same text).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace orvanta::fuzz {

inline void Check(bool condition) {
  if (!condition) std::abort();
}

// parse(text, group) returns the problem ("" when read); is_valid(group) says whether a group
// meets every rule of its kind; write(group) returns the file's text.
template <typename Group, typename Parse, typename IsValid, typename Write>
int CheckGroupFileRoundTrip(const std::uint8_t* data, std::size_t size, Parse parse,
                            IsValid is_valid, Write write) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Group group;
  const std::string problem = parse(text, group);
  if (!problem.empty()) {
    Check(problem.find('\n') == std::string::npos);
    return 0;
  }
  Check(is_valid(group));
  const std::string written = write(group);
  Group again;
  Check(parse(written, again).empty());
  Check(write(again) == written);
  return 0;
}

}  // namespace orvanta::fuzz
