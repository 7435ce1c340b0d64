#pragma once

#include "geometry/weld_group.h"
#include "solver/weld_elements.h"

namespace orvanta {

// How an element's deformation Δ and its angle θ change as the trial center moves by (dx, dy):
// the inputs of the chain rule through the force law.
struct ElementRates {
  double deformationX = 0.0;  // ∂Δ/∂x
  double deformationY = 0.0;  // ∂Δ/∂y
  double thetaX = 0.0;        // ∂θ/∂x
  double thetaY = 0.0;        // ∂θ/∂y
};

// An element's force and its derivatives with respect to the trial center's (x, y).
struct ElementForceSlopes {
  double R = 0.0;
  double Rx = 0.0;
  double Ry = 0.0;
};

// The force law of one element at deformation Δ, for E70 electrodes, with its derivatives:
// R = 0.60·F_EXX·(1 + 0.5·sin^1.5 θ)·[p(1.9 − 0.9p)]^0.3·A, p = Δ/Δm(θ), A = 0.707106781·w·Length.
// The derivatives follow Δ and θ through p, Δm(θ) and the directional factor (the curve's slope is
// taken as 0 where p(1.9 − 0.9p) is not positive). The products are formed in a fixed order; the
// last digits of C depend on it.
ElementForceSlopes ElementForceWithSlopes(const WeldElement& element, double deformation,
                                          const ElementRates& rates);

// The same force law without the derivatives (what the plain step rule's trials sum): exactly the
// R of ElementForceWithSlopes.
double ElementForce(const WeldElement& element, double deformation);

// Strength of the prepared group (load parallel to y) when the load passes through its centroid:
// every line at its full directional strength over its true length.
double ConcentricStrength(const WeldGroup& group);

// Strength of the prepared group (load parallel to y) when the load passes through its centroid,
// as the reference model takes it: ConcentricStrength, except that a group mixing lines along the
// load (longitudinal welds) with lines across it (transverse welds), and no others, is limited as
// AISC 360 J2.4 limits it: the larger of their nominal strengths without the directional increase,
// added, and 0.85 × the longitudinal plus 1.5 × the transverse strength. The transverse welds
// cannot reach their full directional strength at the deformation the longitudinal ones fail at.
// Groups whose lines are all parallel keep ConcentricStrength. The eccentric solution tends to
// this as the eccentricity goes to 0 only where the lines' deformations stay compatible; elsewhere
// C drops by up to about 11 % between a very small eccentricity and none.
double ReferenceConcentricStrength(const WeldGroup& group);

// Strength of the prepared group (load parallel to y) when the load passes through its centroid,
// with the lines' deformations kept compatible, as the refined model takes it:
// - every line along or across the load (longitudinal and transverse welds): the larger of
//   their nominal strengths without the directional increase, added, and 0.85 × the
//   longitudinal plus 1.5 × the transverse strength;
// - every line at one and the same angle to the load: each line at its full directional
//   strength, as all of them reach it together;
// - lines at different angles: the group translates along the load until its first line reaches
//   its ultimate deformation, each line carrying its force at that deformation; but never less
//   than the nominal strength of all lines without the directional increase.
// Lines count as along or across the load when they are within 1e-12 of it in direction.
double CombinedConcentricStrength(const WeldGroup& group);

}  // namespace orvanta
