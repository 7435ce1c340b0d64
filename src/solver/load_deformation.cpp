#include "solver/load_deformation.h"

#include <algorithm>
#include <cmath>

#include "geometry/angles.h"

namespace orvanta {

double ConcentricStrength(const WeldGroup& group, double increase) {
  double total = 0.0;
  for (const WeldLine& line : group) {
    double theta = kHalfPi - std::fabs(line.Angle);
    theta = MinOf(theta, kTruncatedPi - theta);
    if (theta < 0) theta = 0;  // atan can exceed the truncated π/2 by an ulp on a steep line
    const double length = LineLength(line);
    const double strength =
        (std::pow(std::sin(theta), kDirectionalExponent) * increase + 1) *
        (kNominalWeldStress * kThroatFactor * kWeldSize * length * line.RelativeSize);
    total = total + strength;
  }
  return total;
}

namespace {

// The rule of AISC 360 J2.4 for a group of longitudinal and transverse welds, given their lengths:
// max(Rwl + Rwt, 0.85·Rwl + 1.5·Rwt), each R without the directional increase. Without the
// increase (`increase` 0) the two kinds add at their plain strength: the 0.85/1.5 rule rests on it.
double LongitudinalAndTransverseStrength(double longitudinal, double transverse, double increase) {
  const double unit = kNominalWeldStress * kThroatFactor * kWeldSize;  // per unit length, θ = 0
  if (increase == 0) return unit * (longitudinal + transverse);
  return unit * std::max(longitudinal + transverse, 0.85 * longitudinal + 1.5 * transverse);
}

// How a line of the prepared group (load along y) lies to the load: along it (a longitudinal
// weld), across it (a transverse weld), or inclined, within kAxisDirectionTolerance of its length.
enum class LineToLoad { Along, Across, Inclined };
LineToLoad HowLineLies(const WeldLine& line, double length) {
  if (std::fabs(line.End.X - line.Start.X) <= kAxisDirectionTolerance * length) {
    return LineToLoad::Along;
  }
  if (std::fabs(line.End.Y - line.Start.Y) <= kAxisDirectionTolerance * length) {
    return LineToLoad::Across;
  }
  return LineToLoad::Inclined;
}

}  // namespace

ConcentricResult ConcentricStrengthAndRule(const WeldGroup& group, double increase) {
  const double unit = kNominalWeldStress * kThroatFactor * kWeldSize;  // per unit length, θ = 0
  double longitudinal = 0.0;                                           // length along the load
  double transverse = 0.0;                                             // length across it
  double total = 0.0;
  bool axisAligned = true;
  bool oneAngle = true;
  bool parallel = true;
  double firstTheta = -1.0;
  double firstDirection = 0.0;
  double smallestDeltaU = 0.0;
  for (const WeldLine& line : group) {
    const double dy = line.End.Y - line.Start.Y;
    const double dx = line.End.X - line.Start.X;
    const double length = LineLength(line);
    if (length == 0) continue;
    // A weld of another size than the reference counts its length times its relative size (its
    // throat); its deformations scale with its size.
    const double sized = length * line.RelativeSize;
    total += sized;
    switch (HowLineLies(line, length)) {
      case LineToLoad::Along: longitudinal += sized; break;
      case LineToLoad::Across: transverse += sized; break;
      case LineToLoad::Inclined: axisAligned = false; break;
    }
    const double theta = std::atan2(std::fabs(dx), std::fabs(dy));  // angle to the load
    // The line's direction with its sense dropped, in (−π/2, π/2]: lines are parallel when these
    // agree.
    double direction = std::atan2(dx, dy);
    if (direction > kHalfPi) direction -= kTruncatedPi;
    if (direction <= -kHalfPi) direction += kTruncatedPi;
    if (firstTheta < 0) {
      firstTheta = theta;
      firstDirection = direction;
      smallestDeltaU = UltimateDeformation(theta) * line.RelativeSize;
    } else {
      oneAngle = oneAngle && std::fabs(theta - firstTheta) <= kSameAngleTolerance;
      const double apart = std::fabs(direction - firstDirection);
      parallel = parallel && (apart <= kSameAngleTolerance ||
                              std::fabs(apart - kTruncatedPi) <= kSameAngleTolerance);
      smallestDeltaU = MinOf(smallestDeltaU, UltimateDeformation(theta) * line.RelativeSize);
    }
  }
  if (axisAligned && longitudinal > 0 && transverse > 0) {
    // Without the increase the two kinds add at their plain strength.
    return {LongitudinalAndTransverseStrength(longitudinal, transverse, increase),
            increase == 0 ? ConcentricRule::NoIncrease : ConcentricRule::LongitudinalAndTransverse};
  }
  // Without the increase (k_ds = 1.0) every weld at its plain nominal strength, whatever its angle.
  if (increase == 0) return {ConcentricStrength(group, 0.0), ConcentricRule::NoIncrease};
  if (parallel) return {ConcentricStrength(group, increase), ConcentricRule::ParallelLines};
  if (oneAngle) return {ConcentricStrength(group, increase), ConcentricRule::SameAngle};
  double translation = 0.0;
  for (const WeldLine& line : group) {
    const double dy = line.End.Y - line.Start.Y;
    const double dx = line.End.X - line.Start.X;
    const double length = LineLength(line);
    if (length == 0) continue;
    WeldElement piece;
    piece.Theta = std::atan2(std::fabs(dx), std::fabs(dy));
    piece.DeltaM = DeformationAtMaxStress(piece.Theta) * line.RelativeSize;
    piece.Length = length;
    piece.Size = line.RelativeSize;
    translation += ElementForce(piece, smallestDeltaU, increase);
  }
  if (translation < unit * total) return {unit * total, ConcentricRule::NoIncrease};
  return {translation, ConcentricRule::Translation};
}

double CombinedConcentricStrength(const WeldGroup& group, double increase) {
  return ConcentricStrengthAndRule(group, increase).P;
}

}  // namespace orvanta
