#include "solver/load_deformation.h"

#include <algorithm>
#include <cmath>

#include "geometry/angles.h"

namespace orvanta {

namespace {

// The one statement of the force law; with kSlopes its derivatives as well.
template <bool kSlopes>
ElementForceSlopes Force(const WeldElement& e, double deformation, const ElementRates& rates) {
  const double p = deformation / e.DeltaM;
  const double g = p * (kCurveLinear - kCurveQuadratic * p);
  const double f = std::pow(g, kCurveExponent);  // the curve, R / R_max
  const double sinT = std::sin(e.Theta);
  double t = std::pow(sinT, kDirectionalExponent);
  t = t * kDirectionalIncrease;
  t = t + 1;
  const double F = t * kNominalWeldStress;  // the directional strength, ksi
  double area = e.Length * kElementThroatFactor;
  area = area * kWeldSize;

  ElementForceSlopes out;
  out.R = F * f * area;
  if constexpr (kSlopes) {
    // p = Δ/Δm: dp = dΔ/Δm − p·Δm′·dθ/Δm.
    const double dmSlope = DeformationAtMaxStressSlope(e.DeltaM, e.Theta);
    const double px = rates.deformationX / e.DeltaM - p * dmSlope * rates.thetaX / e.DeltaM;
    const double py = rates.deformationY / e.DeltaM - p * dmSlope * rates.thetaY / e.DeltaM;
    // df/dp = 0.3·f/g·(1.9 − 1.8p); dF/dθ = 0.60·F_EXX·0.75·√sin θ·cos θ.
    const double fp =
        g > 0 ? kCurveExponent * f / g * (kCurveLinear - 2 * kCurveQuadratic * p) : 0.0;
    const double Ft = kNominalWeldStress * (kDirectionalIncrease * kDirectionalExponent) *
                      std::sqrt(sinT) * std::cos(e.Theta);
    out.Rx = area * (Ft * rates.thetaX * f + F * fp * px);
    out.Ry = area * (Ft * rates.thetaY * f + F * fp * py);
  }
  return out;
}

}  // namespace

ElementForceSlopes ElementForceWithSlopes(const WeldElement& element, double deformation,
                                          const ElementRates& rates) {
  return Force<true>(element, deformation, rates);
}

double ElementForce(const WeldElement& element, double deformation) {
  return Force<false>(element, deformation, ElementRates{}).R;
}

double ConcentricStrength(const WeldGroup& group) {
  double total = 0.0;
  for (const WeldLine& line : group) {
    double theta = kHalfPi - std::fabs(line.Angle);
    theta = MinOf(theta, kPi - theta);
    if (theta < 0) theta = 0;  // atan can exceed the truncated π/2 by an ulp on a steep line
    const double dy = line.End.Y - line.Start.Y;
    const double dx = line.End.X - line.Start.X;
    const double length = std::sqrt(dy * dy + dx * dx);
    const double strength =
        (std::pow(std::sin(theta), kDirectionalExponent) * kDirectionalIncrease + 1) *
        (kNominalWeldStress * kThroatFactor * kWeldSize * length);
    total = total + strength;
  }
  return total;
}

namespace {

// The rule of AISC 360 J2.4 for a group of longitudinal and transverse welds, given their lengths:
// max(Rwl + Rwt, 0.85·Rwl + 1.5·Rwt), each R without the directional increase.
double LongitudinalAndTransverseStrength(double longitudinal, double transverse) {
  const double unit = kNominalWeldStress * kThroatFactor * kWeldSize;  // per unit length, θ = 0
  return unit * std::max(longitudinal + transverse, 0.85 * longitudinal + 1.5 * transverse);
}

// Lines within this relative tolerance of the load's direction, or of the direction across it,
// count as longitudinal or transverse welds.
constexpr double kAxisTolerance = 1e-12;

}  // namespace

double ReferenceConcentricStrength(const WeldGroup& group) {
  double longitudinal = 0.0;
  double transverse = 0.0;
  for (const WeldLine& line : group) {
    const double dy = line.End.Y - line.Start.Y;
    const double dx = line.End.X - line.Start.X;
    const double length = std::sqrt(dy * dy + dx * dx);
    if (length == 0) continue;
    if (std::fabs(dx) <= kAxisTolerance * length) {
      longitudinal += length;
    } else if (std::fabs(dy) <= kAxisTolerance * length) {
      transverse += length;
    } else {
      return ConcentricStrength(group);  // an inclined line: not a mix of the two kinds
    }
  }
  if (longitudinal > 0 && transverse > 0) {
    return LongitudinalAndTransverseStrength(longitudinal, transverse);
  }
  return ConcentricStrength(group);
}

double CombinedConcentricStrength(const WeldGroup& group) {
  const double unit = kNominalWeldStress * kThroatFactor * kWeldSize;  // per unit length, θ = 0
  double longitudinal = 0.0;                                           // length along the load
  double transverse = 0.0;                                             // length across it
  double total = 0.0;
  bool axisAligned = true;
  bool oneAngle = true;
  double firstTheta = -1.0;
  double smallestDeltaU = 0.0;
  for (const WeldLine& line : group) {
    const double dy = line.End.Y - line.Start.Y;
    const double dx = line.End.X - line.Start.X;
    const double length = std::sqrt(dy * dy + dx * dx);
    if (length == 0) continue;
    total += length;
    if (std::fabs(dx) <= kAxisTolerance * length) {
      longitudinal += length;
    } else if (std::fabs(dy) <= kAxisTolerance * length) {
      transverse += length;
    } else {
      axisAligned = false;
    }
    const double theta = std::atan2(std::fabs(dx), std::fabs(dy));  // angle to the load
    if (firstTheta < 0) {
      firstTheta = theta;
      smallestDeltaU = UltimateDeformation(theta);
    } else {
      oneAngle = oneAngle && std::fabs(theta - firstTheta) <= 1e-12;
      smallestDeltaU = MinOf(smallestDeltaU, UltimateDeformation(theta));
    }
  }
  if (axisAligned) return LongitudinalAndTransverseStrength(longitudinal, transverse);
  if (oneAngle) return ConcentricStrength(group);
  double translation = 0.0;
  for (const WeldLine& line : group) {
    const double dy = line.End.Y - line.Start.Y;
    const double dx = line.End.X - line.Start.X;
    const double length = std::sqrt(dy * dy + dx * dx);
    if (length == 0) continue;
    WeldElement piece;
    piece.Theta = std::atan2(std::fabs(dx), std::fabs(dy));
    piece.DeltaM = DeformationAtMaxStress(piece.Theta);
    piece.Length = length;
    translation += ElementForce(piece, smallestDeltaU);
  }
  return std::max(translation, unit * total);
}

}  // namespace orvanta
