// libFuzzer target for the reader of weld group files (what it checks: group_file_round_trip.h).
#include <cstddef>
#include <cstdint>

#include "geometry/custom_group.h"
#include "group_file_round_trip.h"
#include "weld_file/weld_group_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return orvanta::fuzz::CheckGroupFileRoundTrip<orvanta::CustomGroup>(
      data, size,
      [](std::string_view text, orvanta::CustomGroup& group) {
        return orvanta::ParseWeldGroup(text, group);
      },
      [](const orvanta::CustomGroup& group) {
        return orvanta::ValidateCustomGroup(group).empty() &&
               orvanta::GroupPieceCount(group) <= static_cast<double>(orvanta::kMaxGroupPieces);
      },
      [](const orvanta::CustomGroup& group) { return orvanta::WriteWeldGroup(group); });
}
