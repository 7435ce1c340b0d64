#pragma once

namespace orvanta {

// π as the program has always used it, truncated to 15 significant digits. Every angle of the
// weld model (θ, the load's angle, degrees and radians of the deformation formulas) is computed
// with it, and π/2 is this constant halved (1.570796326794895); the last digits of C depend on it,
// so std::numbers::pi must not be substituted. Geometry of the user's own drawing (arcs, the
// pictures, a direction shown as an angle) uses std::numbers::pi instead: it is not part of the
// model's arithmetic.
inline constexpr double kTruncatedPi = 3.14159265358979;
inline constexpr double kHalfPi = kTruncatedPi / 2;

double DegToRad(double degrees);  // degrees × π, then / 180
double RadToDeg(double radians);  // radians × 180, then / π

// The smaller of two values; `b` replaces `a` only when it is strictly less.
inline double MinOf(double a, double b) {
  return b < a ? b : a;
}

}  // namespace orvanta
