#pragma once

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
};

// The lines of a weld pattern, in the order in which its maker adds them.
using WeldGroup = std::vector<WeldLine>;

double LineLength(const WeldLine& line);

// Centroid of the group: the length-weighted mean of the line midpoints. The total length must
// not be 0.
double CentroidX(const WeldGroup& group);
double CentroidY(const WeldGroup& group);

}  // namespace orvanta
