// libFuzzer target for the reader of weld group files.
//
// Besides the sanitizers' findings, it checks what the reader promises: any bytes give either a
// group or one message, never a crash; a group that is read is valid, and the text the writer
// makes of it reads back as the same group (written again, the same text).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "geometry/custom_group.h"
#include "weld_file/weld_group_file.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  orvanta::CustomGroup group;
  const std::string problem = orvanta::ParseWeldGroup(text, group);
  if (!problem.empty()) {
    Check(problem.find('\n') == std::string::npos);
    return 0;
  }
  Check(orvanta::ValidateCustomGroup(group).empty());
  Check(orvanta::GroupPieceCount(group) <= static_cast<double>(orvanta::kMaxGroupPieces));
  const std::string written = orvanta::WriteWeldGroup(group);
  orvanta::CustomGroup again;
  Check(orvanta::ParseWeldGroup(written, again).empty());
  Check(orvanta::WriteWeldGroup(again) == written);
  return 0;
}
