#pragma once

// The constants of the weld model, each defined once. The working frame scales every pattern so
// that the smaller of L and kL is 16 working units (kWorkingDimension, geometry/patterns.h); lengths below are in working units, angles of
// the deformation formulas in degrees. The values are kept exactly as the program has always
// used them: the last digits of C depend on them.

namespace orvanta {

// w: the leg size of the weld, one sixteenth of a working unit.
inline constexpr double kWeldSize = 0.0625;

// The divisor that turns an ultimate load into C: P / L′ / 16 / w, C being the load per unit of
// L′ and per sixteenth of the weld size (16 sixteenths of w make one working unit).
inline constexpr double kSixteenthsPerUnit = 16;

// F_EXX, ksi: the classification strength of the E70 electrodes the tables are made for.
inline constexpr double kElectrodeStrength = 70;
// The nominal stress of a fillet weld is 0.60 F_EXX (AISC 360, section J2.4).
inline constexpr double kNominalStressFactor = 0.6;
// 0.60 F_EXX, ksi (42 exactly, as 0.6 × 70 rounds).
inline constexpr double kNominalWeldStress = kNominalStressFactor * kElectrodeStrength;

// The throat of an element: √2/2 of the leg, truncated to nine decimals as the element force law
// has always taken it.
inline constexpr double kElementThroatFactor = 0.707106781;
// The throat of a whole line when the load passes through the centroid: √2/2 to full double
// precision (the same double as std::sqrt(2.0) / 2).
inline constexpr double kThroatFactor = 0.70710678118654752440;

// The directional increase of strength: 1 + 0.5 sin^1.5 θ.
inline constexpr double kDirectionalIncrease = 0.5;
inline constexpr double kDirectionalExponent = 1.5;

// The load-deformation curve of an element: R / R_max = [p (1.9 − 0.9 p)]^0.3, p = Δ / Δm.
inline constexpr double kCurveLinear = 1.9;
inline constexpr double kCurveQuadratic = 0.9;
inline constexpr double kCurveExponent = 0.3;

// Δu = w · min(1.087 (θ + 6)^−0.65, 0.17), θ in degrees: the ultimate deformation.
inline constexpr double kUltimateDeformationFactor = 1.087;
inline constexpr double kUltimateDeformationExponent = -0.65;
inline constexpr double kUltimateDeformationOffset = 6;  // degrees
inline constexpr double kUltimateDeformationCap = 0.17;  // reached below about 11.36°

// Δm = 0.209 w (θ + 2)^−0.32, θ in degrees: the deformation at maximum stress.
inline constexpr double kMaxStressDeformationFactor = 0.209;
inline constexpr double kMaxStressDeformationExponent = -0.32;
inline constexpr double kMaxStressDeformationOffset = 2;  // degrees

// C from an ultimate load P on a group whose main dimension is L′ working units, divided in the
// order the program has always divided.
inline double CoefficientOfLoad(double P, double Lp) {
  return P / Lp / kSixteenthsPerUnit / kWeldSize;
}

}  // namespace orvanta
