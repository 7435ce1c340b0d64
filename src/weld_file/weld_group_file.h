#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "geometry/custom_group.h"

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

// Coordinates, radii and lengths lie within ±kMaxGroupCoordinate (the range of the patterns'
// dimensions), the load angle within ±kMaxGroupAngle degrees.
inline constexpr double kMaxGroupCoordinate = 1e100;
inline constexpr double kMaxGroupAngle = 360.0;
// No weld, line or arc chord, may be shorter than this fraction of the longest weld: the working
// frame places every element of the longest to 1e-9 of the shortest.
inline constexpr double kMinPieceRatio = 1e-6;
// The load point lies within this many times the group's size (the diagonal of the box around
// it) of the group's middle, as the patterns' eccentricity aL within 1e6 × L: beyond it the
// search would take minutes to find an instantaneous center at the centroid to the last digits.
inline constexpr double kMaxLoadDistanceRatio = 1e6;
// Files larger than this are refused before they are read (10,000 lines take about 600 kB).
inline constexpr std::size_t kMaxWeldGroupFileBytes = 16u * 1024u * 1024u;

// Reads a weld group file's text. Returns "" and fills `group`, or returns one message that names
// the place (`lines[3].end`) and what was expected there; `group` is then unspecified.
std::string ParseWeldGroup(std::string_view text, CustomGroup& group);

// Checks a group made in memory (by the window's editor) as the reader checks a file: "" when it
// can be solved, else the message naming the place, in the file's terms.
std::string ValidateCustomGroup(const CustomGroup& group);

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
