#pragma once

#include <string>
#include <string_view>

#include "geometry/patterns.h"

namespace orvanta {

// What the window's two centroid rows show for a pattern and the L and kL read from the fields.
struct CentroidDisplay {
  bool enabled = false;  // false for the parallel and rectangular patterns: rows blank and disabled
  std::string xText;     // horizontal distance from the vertical weld to the centroid
  std::string yText;     // "Midpoint" for the C shapes, else the distance from the top leg down
};

// The rows are computed on the unscaled group. Dimensions whose squares overflow a double cannot
// be located: both rows then read "Too large".
CentroidDisplay ComputeCentroidDisplay(PatternKind kind, double L, double kL,
                                       std::string_view decimalSeparator = ".");

}  // namespace orvanta
