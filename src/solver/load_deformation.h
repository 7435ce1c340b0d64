#pragma once

#include "geometry/weld_group.h"
#include "solver/weld_elements.h"

namespace orvanta {

// Force of one element at deformation Δ, for E70 electrodes:
// R = 0.60·F_EXX·(1 + 0.5·sin^1.5 θ)·[p(1.9 − 0.9p)]^0.3·A, p = Δ/Δm, A = 0.707106781·w·Length.
// The products are formed in a fixed order; the last digits of C depend on it.
double ElementForce(const WeldElement& element, double deformation);

// Strength of the prepared group (load parallel to y) when the load passes through its centroid:
// every line at its full directional strength over its true length.
double ConcentricStrength(const WeldGroup& group);

}  // namespace orvanta
