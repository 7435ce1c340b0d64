// libFuzzer target for the reader of bolt group files (what it checks: group_file_round_trip.h).
#include <cstddef>
#include <cstdint>

#include "geometry/bolt_group.h"
#include "group_file_round_trip.h"
#include "weld_file/bolt_group_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return orvanta::fuzz::CheckGroupFileRoundTrip<orvanta::BoltGroup>(
      data, size,
      [](std::string_view text, orvanta::BoltGroup& group) {
        return orvanta::ParseBoltGroup(text, group);
      },
      [](const orvanta::BoltGroup& group) { return orvanta::ValidateBoltGroup(group).empty(); },
      [](const orvanta::BoltGroup& group) { return orvanta::WriteBoltGroup(group); });
}
