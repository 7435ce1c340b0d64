#pragma once

#include "geometry/weld_group.h"
#include "solver/weld_elements.h"

namespace orvanta {

// Strength of the prepared group (load parallel to y) when the load passes through its centroid:
// every line at its full directional strength over its true length. `increase` is the directional
// increase k of 1 + k·sin^1.5 θ (DirectionalIncrease of the model): 0 takes every line at the
// strength of a longitudinal weld.
double ConcentricStrength(const WeldGroup& group, double increase = kDirectionalIncrease);

// A line is along (or across) the load when its offset across (or along) the load is at most this
// fraction of its length: the sine of its angle to the load. A line drawn along the load and
// turned into the working frame by the load's angle is off it by rounding, some 1e-16 of its
// length; a line drawn off it on purpose is off by far more than 1e-12 (2e-10 degrees).
inline constexpr double kAxisDirectionTolerance = 1e-12;
// Lines meet the load at one and the same angle when their angles to it differ by at most this,
// radians: the same margin over rounding, as an angle.
inline constexpr double kSameAngleTolerance = 1e-12;

// Strength of the prepared group (load parallel to y) when the load passes through its centroid,
// as the reference model takes it: ConcentricStrength, except that a group mixing lines along the
// load (longitudinal welds) with lines across it (transverse welds), and no others, is limited as
// AISC 360 J2.4 limits it: the larger of their nominal strengths without the directional increase,
// added, and 0.85 × the longitudinal plus 1.5 × the transverse strength. The transverse welds
// cannot reach their full directional strength at the deformation the longitudinal ones fail at.
// Groups whose lines are all parallel keep ConcentricStrength. The eccentric solution tends to
// this as the eccentricity goes to 0 only where the lines' deformations stay compatible; elsewhere
// C drops by up to about 11 % between a very small eccentricity and none. `increase` as for
// ConcentricStrength; without the increase the two kinds add at their plain strength.
double ReferenceConcentricStrength(const WeldGroup& group,
                                   double increase = kDirectionalIncrease);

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
// Lines count as along or across the load when they are within kAxisDirectionTolerance of it in
// direction, and at one angle within kSameAngleTolerance. With the directional increase off
// (`increase` 0) no line gains from its angle: the longitudinal and transverse welds add at their
// plain strength (the 0.85/1.5 rule rests on the increase) and every other rule takes k_ds = 1.
double CombinedConcentricStrength(const WeldGroup& group, double increase = kDirectionalIncrease);

}  // namespace orvanta
