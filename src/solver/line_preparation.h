#pragma once

#include "geometry/weld_group.h"
#include "solver/yield.h"

namespace orvanta {

// Orders every line's end points (vertical lines by y, all others by x) and drops the lines of
// length 1 or less, keeping the order of the rest. A group with no line longer than 1 keeps all
// of its lines, ordered.
void PrepareLines(WeldGroup& group, YieldPoint& yield);

// Inclination in radians: exactly π/2 for a vertical line, exactly 0 for a horizontal one, else
// the arctangent of its slope.
double GetLineAngle(const WeldLine& line);

// Slope of the line through two points, taken in increasing x. Vertical lines give ±infinity or
// NaN; nothing reads the slope of a vertical line.
double GetLineSlope(const WeldPoint& p, const WeldPoint& q);

}  // namespace orvanta
