#pragma once

// The law of one weld element, read top to bottom: where the element stands about a trial center
// and at which angle θ its force meets its line; its deformations Δu and Δm; its force R at a
// deformation, with the slopes of each as the trial center moves; and what it adds to a trial's
// sums. The scalar element pass is written with these functions alone; the vector pass
// (element_pass_vector.cpp) repeats them step by step, several elements at a time, and is tested
// against them on every instruction set it is built for.
//
// Every product and sum is formed in a fixed order: the last digits of C depend on it, so an
// expression here is not rearranged, even where the rearrangement is algebraically the same.

#include <cmath>
#include <utility>

#include "geometry/angles.h"
#include "geometry/weld_group.h"
#include "solver/weld_constants.h"

namespace orvanta {

// One element of a line for one trial center. Positions are relative to the trial center, in the
// solver's working frame.
struct WeldElement {
  double Radius = 0.0;       // r, never 0 in a built list
  double RadiusAngle = 0.0;  // angle of the radius (kept for reference)
  double DeltaM = 0.0;       // Δm, deformation at maximum stress
  double LineAngle = 0.0;    // the line's Angle (kept for reference)
  int LineNumber = 0;        // position of the line in the group plus 1 (kept for reference)
  double Theta = 0.0;        // θ, angle between the element's force and its line, 0 … π/2
  double Length = 1.0;       // weld length the element stands for
  double DeltaU = 0.0;       // Δu, ultimate deformation
  double DeltaURatio = 0.0;  // Δu / r
  // The weld's size over the reference size (WeldLine::RelativeSize): its strength, Δu and Δm
  // scale with it.
  double Size = 1.0;
  double X = 0.0;
  double Y = 0.0;
};

// ---- θ ---------------------------------------------------------------------------------------

// θ of an element at (X, Y) from the trial center on a line of the given Angle and Slope, with the
// line kinds told apart by exact comparison of the Angle. Always within 0 … π/2. `radiusAngle`
// receives the angle of the radius.
inline double ElementTheta(double X, double Y, double lineAngle, double lineSlope,
                           double& radiusAngle) {
  double theta;
  if (lineAngle == 0) {  // horizontal line
    if (X == 0) {
      radiusAngle = kHalfPi;
      theta = 0;
    } else {
      radiusAngle = std::atan(std::fabs(Y / X));
      theta = kHalfPi - radiusAngle;
    }
  } else if (lineAngle == kHalfPi) {  // vertical line
    if (X == 0) {
      radiusAngle = kHalfPi;
      theta = kHalfPi;
    } else {
      radiusAngle = std::atan(std::fabs(Y / X));
      theta = radiusAngle;
    }
  } else {  // inclined line: the angle between the force direction and the line from their slopes
    radiusAngle = X == 0 ? kHalfPi : std::atan(Y / X);
    if (Y == 0) {
      // Radius level with the center: the force is vertical, at π/2 − |Angle| from the line.
      theta = kHalfPi - std::fabs(lineAngle);
    } else {
      const double m = lineSlope;
      const double mPerp = -X / Y;
      const double denominator = 1 + m * mPerp;
      if (denominator == 0) {
        theta = kHalfPi;  // radius along the line: the force is perpendicular to it
      } else {
        theta = std::fabs(std::atan((m - mPerp) / denominator));
      }
    }
  }
  theta = MinOf(theta, kTruncatedPi - theta);
  // Rounding with the truncated π can leave θ a few ulps outside 0 … π/2.
  if (theta < 0) theta = 0;
  if (theta > kHalfPi) theta = kHalfPi;
  return theta;
}

// The unit direction of a line, with its kind told apart as ElementTheta tells it apart: exactly
// (1, 0) for a horizontal and (0, 1) for a vertical line.
inline std::pair<double, double> LineDirection(const WeldLine& line) {
  if (line.Angle == 0) return {1.0, 0.0};
  if (line.Angle == kHalfPi) return {0.0, 1.0};
  return {std::cos(line.Angle), std::sin(line.Angle)};
}

// How θ of a point at (X, Y) from the trial center changes as the point moves. θ is the angle
// between the force, along (−Y, X), and the line direction u; sin θ = |a|/r and cos θ = |b|/r
// with a = (X, Y)·u and b = (X, Y)×u, so θ turns with the radius, dθ = σ·(−Y dX + X dY)/r², with
// σ the sign of a·b. Where a or b is 0 (θ at 0 or π/2) θ has a kink; σ = 0 there.
inline void ThetaGradient(double X, double Y, double ux, double uy, double& tx, double& ty) {
  const double a = X * ux + Y * uy;
  const double b = X * uy - Y * ux;
  const double ab = a * b;
  const double sigma = ab > 0 ? 1.0 : ab < 0 ? -1.0 : 0.0;
  const double r2 = X * X + Y * Y;
  tx = -sigma * Y / r2;
  ty = sigma * X / r2;
}

// ---- Δu and Δm -------------------------------------------------------------------------------

// Δu of a weld of size kWeldSize for θ in radians: w · min(1.087 (θ° + 6)^−0.65, 0.17).
inline double UltimateDeformation(double theta) {
  const double degrees = RadToDeg(theta);
  return kWeldSize *
         MinOf(kUltimateDeformationFactor *
                   std::pow(degrees + kUltimateDeformationOffset, kUltimateDeformationExponent),
               kUltimateDeformationCap);
}

// Δm of a weld of size kWeldSize for θ in radians: 0.209 w (θ° + 2)^−0.32.
inline double DeformationAtMaxStress(double theta) {
  const double degrees = RadToDeg(theta);
  return (kMaxStressDeformationFactor * kWeldSize) *
         std::pow(degrees + kMaxStressDeformationOffset, kMaxStressDeformationExponent);
}

// Degrees per radian with the truncated π, for the slopes below.
inline constexpr double kDegreesPerRadian = 180 / kTruncatedPi;

// d/dθ (θ in radians) of Δu and of Δm, from their values at θ: both are powers of θ° plus a
// constant, so the slope is the value times the exponent over (θ° + offset). Δu is flat where it
// is capped (for a weld of `size` times the reference size, at size × the cap).
inline double UltimateDeformationSlope(double deltaU, double theta, double size = 1.0) {
  if (deltaU == kWeldSize * kUltimateDeformationCap * size) return 0.0;
  return deltaU * kUltimateDeformationExponent / (RadToDeg(theta) + kUltimateDeformationOffset) *
         kDegreesPerRadian;
}

inline double DeformationAtMaxStressSlope(double deltaM, double theta) {
  return deltaM * kMaxStressDeformationExponent / (RadToDeg(theta) + kMaxStressDeformationOffset) *
         kDegreesPerRadian;
}

// ---- The element ---------------------------------------------------------------------------

// The element (or end point) at (X, Y) from the trial center on the given line, standing for
// `length` of weld, of the line's relative size (its Δu and Δm scale with it: a weld twice the
// size deforms twice as far). Returns false, and records nothing, when the point is the trial
// center itself.
inline bool MakeElement(const WeldLine& line, int lineNumber, double X, double Y, double length,
                        WeldElement& e) {
  double radiusAngle = 0.0;
  const double theta = ElementTheta(X, Y, line.Angle, line.Slope, radiusAngle);
  const double r = std::sqrt(X * X + Y * Y);
  if (r == 0) return false;
  e.Radius = r;
  e.RadiusAngle = radiusAngle;
  e.DeltaM = DeformationAtMaxStress(theta) * line.RelativeSize;
  e.LineAngle = line.Angle;
  e.LineNumber = lineNumber;
  e.Theta = theta;
  e.Length = length;
  e.Size = line.RelativeSize;
  e.DeltaU = UltimateDeformation(theta) * line.RelativeSize;
  e.DeltaURatio = e.DeltaU / r;
  e.X = X;
  e.Y = Y;
  return true;
}

// ---- R ---------------------------------------------------------------------------------------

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

// The force law of one element at deformation Δ, for E70 electrodes; with kSlopes its derivatives:
// R = 0.60·F_EXX·(1 + k·sin^1.5 θ)·[p(1.9 − 0.9p)]^0.3·A, p = Δ/Δm(θ), A = 0.707106781·w·Length·s
// (s the weld's size over the reference size, WeldElement::Size),
// with the directional increase k = kDirectionalIncrease (0.5), or 0 where the model takes no
// increase (ElementModel::directionalIncrease off: k_ds = 1; Δu and Δm keep their θ).
// The derivatives follow Δ and θ through p, Δm(θ) and the directional factor (the curve's slope is
// taken as 0 where p(1.9 − 0.9p) is not positive).
template <bool kSlopes>
ElementForceSlopes ElementForceLaw(const WeldElement& e, double deformation,
                                   const ElementRates& rates,
                                   double increase = kDirectionalIncrease) {
  const double p = deformation / e.DeltaM;
  const double g = p * (kCurveLinear - kCurveQuadratic * p);
  const double f = std::pow(g, kCurveExponent);  // the curve, R / R_max
  const double sinT = std::sin(e.Theta);
  double t = std::pow(sinT, kDirectionalExponent);
  t = t * increase;
  t = t + 1;
  const double F = t * kNominalWeldStress;  // the directional strength, ksi
  double area = e.Length * kElementThroatFactor;
  area = area * kWeldSize;
  area = area * e.Size;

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
    const double Ft = kNominalWeldStress * (increase * kDirectionalExponent) *
                      std::sqrt(sinT) * std::cos(e.Theta);
    out.Rx = area * (Ft * rates.thetaX * f + F * fp * px);
    out.Ry = area * (Ft * rates.thetaY * f + F * fp * py);
  }
  return out;
}

// The force law with its derivatives.
inline ElementForceSlopes ElementForceWithSlopes(const WeldElement& element, double deformation,
                                                 const ElementRates& rates,
                                                 double increase = kDirectionalIncrease) {
  return ElementForceLaw<true>(element, deformation, rates, increase);
}

// The same force law without the derivatives (what the plain step rule's trials sum): exactly the
// R of ElementForceWithSlopes.
inline double ElementForce(const WeldElement& element, double deformation,
                           double increase = kDirectionalIncrease) {
  return ElementForceLaw<false>(element, deformation, ElementRates{}, increase).R;
}

// ---- The sums ----------------------------------------------------------------------------------

// J's divisor: an element of length ℓ at distance r from the trial center counts r²·ℓ/12 in J.
// J only sizes the plain step rule's move, k = J / (M·n) per unit of residual; the divisor is the
// one the plain step has always used, and the trials it takes (the reference logs) depend on it.
inline constexpr double kPolarMomentDivisor = 12;

// The sums of one trial's forces, and their derivatives with respect to the trial center, over
// the elements added so far.
struct ElementPassSums {
  double J = 0.0, M = 0.0, V = 0.0, H = 0.0;
  double Mx = 0.0, My = 0.0, Vx = 0.0, Vy = 0.0, Hx = 0.0, Hy = 0.0;
};

// Adds one element to the sums of a trial whose critical ratio is `ratio`: the element deforms by
// ratio·r. With kSlopes the derivatives as well: the element's position moves one for one with the
// trial center; its θ turns with its radius (and with θ its Δu, Δm and directional factor); its
// deformation scales with the critical ratio, which moves by (ratioX, ratioY). `u` is the unit
// direction of the element's line (LineDirection); `increase` that of the force law.
template <bool kSlopes>
void AddElementToSums(const WeldElement& e, double ratio, double ratioX, double ratioY,
                      const std::pair<double, double>& u, ElementPassSums& s,
                      double increase = kDirectionalIncrease) {
  const double r = e.Radius;
  const double deformation = ratio * r;
  ElementForceSlopes force;
  if constexpr (kSlopes) {
    ElementRates rates;
    ThetaGradient(e.X, e.Y, u.first, u.second, rates.thetaX, rates.thetaY);
    rates.deformationX = ratioX * r + ratio * e.X / r;
    rates.deformationY = ratioY * r + ratio * e.Y / r;
    force = ElementForceWithSlopes(e, deformation, rates, increase);
  } else {
    force.R = ElementForce(e, deformation, increase);
  }
  const double R = force.R;
  const double cx = e.X / r;  // direction cosines of the radius
  const double cy = e.Y / r;
  s.J = s.J + r * r * (e.Length / kPolarMomentDivisor);
  s.M = s.M + R * r;
  s.V = s.V + cx * R;
  s.H = s.H + cy * R;
  if constexpr (kSlopes) {
    // The force turns with the radius: it acts along (−cy, cx)·R about the trial center, whose
    // components move with the radius's direction.
    s.Mx += force.Rx * r + R * cx;
    s.My += force.Ry * r + R * cy;
    s.Vx += force.Rx * cx + R * cy * cy / r;
    s.Vy += force.Ry * cx - R * cx * cy / r;
    s.Hx += force.Rx * cy - R * cx * cy / r;
    s.Hy += force.Ry * cy + R * cx * cx / r;
  }
}

// How the critical ratio Δu/r of the critical point moves with the trial center, the point held
// fixed: through its θ (and with it Δu) and through its radius.
inline void CriticalRatioSlopes(const WeldElement& critical, const std::pair<double, double>& u,
                                double& ratioX, double& ratioY) {
  double ctx = 0.0;
  double cty = 0.0;
  ThetaGradient(critical.X, critical.Y, u.first, u.second, ctx, cty);
  const double cr = critical.Radius;
  const double cr3 = cr * cr * cr;
  const double duSlope = UltimateDeformationSlope(critical.DeltaU, critical.Theta, critical.Size);
  ratioX = duSlope * ctx / cr - critical.DeltaU * critical.X / cr3;
  ratioY = duSlope * cty / cr - critical.DeltaU * critical.Y / cr3;
}

}  // namespace orvanta
