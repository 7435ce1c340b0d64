#include "solver/load_deformation.h"

#include <algorithm>
#include <cmath>

#include "geometry/angles.h"

namespace orvanta {

double ElementForce(const WeldElement& element, double deformation) {
  const double p = deformation / element.DeltaM;
  const double f = std::pow(p * (1.9 - 0.9 * p), 0.3);
  double t = std::pow(std::sin(element.Theta), 1.5);
  t = t * 0.5;
  t = t + 1;
  t = t * (0.6 * 70);
  t = t * f;
  double a = element.Length * 0.707106781;
  a = a * kWeldSize;
  return t * a;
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
    const double strength = (std::pow(std::sin(theta), 1.5) * 0.5 + 1) *
                            (0.6 * 70 * std::sqrt(2.0) / 2 * kWeldSize * length);
    total = total + strength;
  }
  return total;
}

double CombinedConcentricStrength(const WeldGroup& group) {
  const double unit = 0.6 * 70 * std::sqrt(2.0) / 2 * kWeldSize;  // per unit length, θ = 0
  double longitudinal = 0.0;                                      // length along the load
  double transverse = 0.0;                                        // length across it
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
    if (std::fabs(dx) <= 1e-12 * length) {
      longitudinal += length;
    } else if (std::fabs(dy) <= 1e-12 * length) {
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
  if (axisAligned) {
    return unit * std::max(longitudinal + transverse, 0.85 * longitudinal + 1.5 * transverse);
  }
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
