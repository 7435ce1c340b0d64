#pragma once

#include "geometry/weld_group.h"
#include "solver/yield.h"

namespace orvanta {

// A weld group in the solver's working frame: its lines ordered and trimmed as PrepareLines leaves
// them, the centroid at the origin, the load along +y on the line x = e′ (e′ ≥ 0), the group
// mirrored in x when the load points downward. Trial centers are written (−xRo, −yRo) in it.
struct WorkingFrame {
  WeldGroup group;
  double ePrime = 0.0;   // |cos(angle) · e|: the arm of the load about the centroid
  double angle = 0.0;    // the load's angle from the vertical, radians
  double mirror = 1.0;   // −1 when the frame is mirrored in x, else 1
  double scale = 1.0;    // working units per user unit
  double cosBack = 1.0;  // cos and sin of −angle, for the way back
  double sinBack = 0.0;
};

// Fills in a line's Angle and Slope from its end points, as the working frame needs them.
void SetLineDirection(WeldLine& line);

// Moves a copy of `group` (in working units) into the working frame of a load at eccentricity e
// (working units) and `angle` degrees from the vertical; `scale` is recorded for MapToUser.
// Returns false when the group has no length, so that it has no centroid.
bool PrepareWorkingFrame(const WeldGroup& group, double e, double angle, double scale,
                         YieldPoint& yield, WorkingFrame& frame);

// The trial center (−xRo, −yRo) of the working frame back in the user's units and orientation:
// the position of the centroid relative to the trial center, the mirror and the turn undone.
WeldPoint MapToUser(const WorkingFrame& frame, double xRo, double yRo);

}  // namespace orvanta
