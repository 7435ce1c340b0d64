#pragma once

#include "geometry/patterns.h"

namespace orvanta {

enum class CentroidState {
  NotShown,  // a parallel or rectangular pattern: its centroid is its centre
  NoWeld,    // L and kL are both 0: there is no weld to locate
  Overflow,  // the dimensions' squares overflow a double: the centroid cannot be located
  Located,
};

// Where the centroid of an unsymmetrical pattern lies, on the unscaled group of the user's L and
// kL.
struct CentroidLocation {
  CentroidState state = CentroidState::NotShown;
  double x = 0.0;  // horizontal distance from the vertical weld to the centroid
  double y = 0.0;  // the inverted L shapes: distance from the top leg down to the centroid
  bool atMidHeight = false;  // the C shapes: the centroid lies at mid-height, y is not used
};

CentroidLocation LocateCentroid(PatternKind kind, double L, double kL);

}  // namespace orvanta
