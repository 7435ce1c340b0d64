#pragma once

#include <string>
#include <string_view>

namespace orvanta {

// Writes `content` to `path` through a temporary file in the same folder and a rename, so that an
// existing file is either replaced whole or left as it was. Returns "" on success, else one line
// that names the file and the reason. `failAfter` (tests only) makes the write fail after that
// many bytes, as a full disk would.
std::string SaveFileAtomically(const std::string& path, std::string_view content,
                               long long failAfter = -1);

}  // namespace orvanta
