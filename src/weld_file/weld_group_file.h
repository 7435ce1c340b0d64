#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "geometry/custom_group.h"
#include "geometry/group_validation.h"
#include "presentation/group_texts.h"

namespace orvanta {

// The weld group file: JSON, written and read by the program, kept and shared by its users.
//
//   {
//     "format": "orvanta-weld-group", "version": 1, "units": "in",
//     "lines": [ { "start": [0, 0], "end": [0, 10] } ],
//     "arcs":  [ { "center": [20, 5], "radius": 3, "start_angle": 0, "end_angle": 360 } ],
//     "load":  { "point": [9, 5], "direction": [0, -1] },
//     "characteristic_length": 10
//   }
//
// "format", "version", "units" and "load" are required, "lines" and "arcs" may be left out (not
// both), "characteristic_length" defaults to the longest weld. The load takes "direction" or
// "angle" (degrees from the vertical, the window's sense), not both. Any other key is refused.
inline constexpr std::string_view kWeldGroupFormat = "orvanta-weld-group";
inline constexpr int kWeldGroupVersion = 1;

// The limits of coordinates, angles, piece lengths and the load's distance are those of
// FindGroupProblem (geometry/group_validation.h), which the reader applies to every group it reads.
// Files larger than this are refused before they are read (10,000 lines take about 600 kB).
inline constexpr std::size_t kMaxWeldGroupFileBytes = 16u * 1024u * 1024u;

// Reads a weld group file's text. Returns "" and fills `group`, or returns one message that names
// the place (`lines[3].end`) and what was expected there; `group` is then unspecified.
std::string ParseWeldGroup(std::string_view text, CustomGroup& group);

// The file's text for a group: one line or arc per row, numbers written so that they read back
// as the same doubles.
std::string WriteWeldGroup(const CustomGroup& group);

// Reads a file; the message then begins with the file's name. Opening never writes the file.
std::string LoadWeldGroupFile(const std::filesystem::path& path, CustomGroup& group);
// Writes a file through a temporary file and a rename: an existing file is replaced whole or left
// as it was. "" on success, else one line that names the file and the reason.
std::string SaveWeldGroupFile(const std::filesystem::path& path, const CustomGroup& group,
                              long long failAfter = -1);

}  // namespace orvanta
