#pragma once

#include <optional>
#include <vector>

namespace orvanta {

struct WeldPoint {
  double X = 0.0;
  double Y = 0.0;
};

// A straight weld line. `Angle` and `Slope` belong to the solver's working copy of a group; in a
// group made by a pattern builder they stay 0.
struct WeldLine {
  WeldPoint Start;
  WeldPoint End;
  double Angle = 0.0;
  double Slope = 0.0;
  // The end continues into the next chord of the same arc: it is a point inside a curved weld, not
  // an end of the weld, so the refined model does not take it as a critical point (a chord's
  // direction is off the arc's tangent there by half the chord's angle). False for straight lines.
  bool StartJoined = false;
  bool EndJoined = false;
  // The weld's own leg size, in the group's length unit, when a weld group gives one (a group
  // file's "size"); without it the weld has the group's size. The eight patterns never set it.
  std::optional<double> Size{};
  // The solver's working copy: the weld's size over the group's reference size, the size C is
  // per unit of. Its element strength (through the throat) and its deformations Δu and Δm scale
  // with it; 1 for a weld of the reference size, and for every weld of a pattern.
  double RelativeSize = 1.0;
};

// The lines of a weld pattern, in the order in which its maker adds them.
using WeldGroup = std::vector<WeldLine>;

double LineLength(const WeldLine& line);

// Centroid of the group: the length-weighted mean of the line midpoints, each line's moment
// (Start + End)·length/2 added in the order of the lines; a line's length counts times its
// RelativeSize (the centroid of the welds' throats). Not a number for a group without length
// (and no division by its zero length is made).
WeldPoint Centroid(const WeldGroup& group);

}  // namespace orvanta
