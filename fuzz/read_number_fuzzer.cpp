// libFuzzer target for the number reading of the input fields and the command line.
//
// Besides the sanitizers' findings, it checks what the readers promise: ReadNumber never gives a
// NaN, ParseNumberStrict accepts only finite numbers, and a text that the strict reader accepts
// reads as the same number through ReadNumber (when it holds none of the blanks that only the
// strict reader trims), and the fixed notation that FormatNumber writes reads back.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "format/number_format.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const double read = orvanta::ReadNumber(text);
  Check(!std::isnan(read));

  double strict = 0.0;
  if (orvanta::ParseNumberStrict(text, strict)) {
    Check(std::isfinite(strict));
    if (text.find_first_of("\r\v\f") == std::string_view::npos) Check(read == strict);
  }

  if (std::isfinite(read)) {
    // Seventeen decimals hold at least seventeen significant digits from 1 on: enough to read
    // back the same double.
    const std::string written = orvanta::FormatNumber(read, 0, 17);
    Check(written != "*ERROR*");
    if (std::fabs(read) >= 1.0) Check(orvanta::ReadNumber(written) == read);
    // The field display of any finite value is a finite number again.
    Check(std::isfinite(orvanta::ReadNumber(orvanta::FormatDimension(read))));
  }
  return 0;
}
