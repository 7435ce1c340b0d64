#pragma once

#include <string_view>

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

// The rule that gives the strength of a group under a load through its centroid.
enum class ConcentricRule {
  // Every line parallel (a linear group): each at its full directional strength, which all of
  // them reach at one deformation.
  ParallelLines,
  // Lines not parallel but all at one angle to the load (mirror images about it): likewise each at
  // its full directional strength, reached together.
  SameAngle,
  // Lines along and across the load (longitudinal and transverse welds) and no others: the larger
  // of Rwl + Rwt and 0.85 Rwl + 1.5 Rwt, each without the directional increase.
  LongitudinalAndTransverse,
  // Lines at different angles: the group translates along the load until its first line reaches
  // its ultimate deformation, each line carrying its force at that deformation (strain
  // compatibility).
  Translation,
  // The nominal strength of every line without the directional increase: the floor of the
  // translation, and every rule with the increase off.
  NoIncrease,
};

// The rule's name as the JSON outputs give it: "parallel-lines", "same-angle",
// "longitudinal-and-transverse", "translation", "no-increase".
constexpr std::string_view ConcentricRuleName(ConcentricRule rule) {
  switch (rule) {
    case ConcentricRule::ParallelLines:
      return "parallel-lines";
    case ConcentricRule::SameAngle:
      return "same-angle";
    case ConcentricRule::LongitudinalAndTransverse:
      return "longitudinal-and-transverse";
    case ConcentricRule::Translation:
      return "translation";
    case ConcentricRule::NoIncrease:
      return "no-increase";
  }
  return "no-increase";
}

// The strength of a load through the centroid and the rule that gave it.
struct ConcentricResult {
  double P = 0.0;
  ConcentricRule rule = ConcentricRule::ParallelLines;
};

// Strength of the prepared group (load parallel to y) when the load passes through its centroid,
// with the lines' deformations kept compatible, as both models take it:
// - every line parallel, or every line at one and the same angle to the load: each line at its
//   full directional strength, as all of them reach it together (ConcentricStrength);
// - every line along or across the load (longitudinal and transverse welds): the larger of
//   their nominal strengths without the directional increase, added, and 0.85 × the
//   longitudinal plus 1.5 × the transverse strength (AISC 360 J2.4);
// - lines at different angles: the group translates along the load until its first line reaches
//   its ultimate deformation, each line carrying its force at that deformation; but never less
//   than the nominal strength of all lines without the directional increase.
// The plain sum of full directional strengths of lines at different angles is never taken: AISC
// 360 allows the directional increase without strain compatibility only for a linear group, and
// the eccentric solution tends to the strain-compatible value as the eccentricity goes to 0.
// Lines count as along or across the load when they are within kAxisDirectionTolerance of it in
// direction, and at one angle within kSameAngleTolerance. With the directional increase off
// (`increase` 0) no line gains from its angle: the plain nominal strength of every line.
ConcentricResult ConcentricStrengthAndRule(const WeldGroup& group,
                                           double increase = kDirectionalIncrease);

// ConcentricStrengthAndRule's strength alone.
double CombinedConcentricStrength(const WeldGroup& group, double increase = kDirectionalIncrease);

}  // namespace orvanta
