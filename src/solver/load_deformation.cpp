#include "solver/load_deformation.h"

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

}  // namespace orvanta
