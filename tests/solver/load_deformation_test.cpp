/*
 * Tests the force law of a single weld element against reference values. It also tests
 * ConcentricStrength for lines loaded without eccentricity, ElementForceWithSlopes against central
 * differences of the force, the slopes of the two deformation limits and the values of the weld
 * constants.
 */
#include "solver/load_deformation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "geometry/angles.h"
#include "solver/weld_constants.h"
#include "solver_test_support.h"

namespace orvanta {
namespace {

using test_support::PreparedLine;

// The element has unit length and radius, and its deformation limits are taken from θ, so the
// forces below are per unit of length.
WeldElement Element(double theta) {
  WeldElement e;
  e.Theta = theta;
  e.DeltaM = DeformationAtMaxStress(theta);
  e.DeltaU = UltimateDeformation(theta);
  e.Length = 1;
  e.Radius = 1;
  return e;
}

TEST(ElementForce, NominalStrengthAtPEqualOne) {
  const WeldElement longitudinal = Element(0);
  const WeldElement transverse = Element(kHalfPi);
  // At Δ = Δm, θ = 0 is a line along the load and π/2 a line across it.
  EXPECT_NEAR(ElementForce(longitudinal, longitudinal.DeltaM), 1.85616, 5e-6);
  EXPECT_NEAR(ElementForce(transverse, transverse.DeltaM), 2.78423, 5e-6);
}

TEST(ElementForce, CriticalElements) {
  const WeldElement transverse = Element(kHalfPi);
  // Past Δm the transverse force falls slightly by Δu, from 2.78423 to 2.78148, while the
  // longitudinal force is still just above its nominal value.
  EXPECT_NEAR(transverse.DeltaU / transverse.DeltaM, 1.1377, 5e-5);
  EXPECT_NEAR(ElementForce(transverse, transverse.DeltaU), 2.78148, 5e-6);
  const WeldElement longitudinal = Element(0);
  EXPECT_NEAR(longitudinal.DeltaU / longitudinal.DeltaM, 1.01539, 5e-6);
  EXPECT_NEAR(ElementForce(longitudinal, longitudinal.DeltaU), 1.85689, 5e-6);
}

TEST(ElementForce, HalfDeformationAtFortyFiveDegrees) {
  const WeldElement e = Element(kTruncatedPi / 4);
  EXPECT_NEAR(ElementForce(e, 0.5 * e.DeltaM), 2.18654, 5e-6);
  EXPECT_NEAR(std::pow(0.725, 0.3), 0.90803, 5e-6);
}

TEST(ElementForce, PeakSlightlyAboveNominal) {
  const WeldElement e = Element(0);
  const double nominal = ElementForce(e, e.DeltaM);
  // A p of 1.9 / 1.8, about 1.056, lies above both p = 1 and p = 1.1, and the peak there is 0.083%
  // above the force at Δm.
  const double peak = ElementForce(e, 1.9 / 1.8 * e.DeltaM);
  EXPECT_NEAR(peak / nominal, 1.00083, 5e-6);
  EXPECT_GT(peak, ElementForce(e, 1.0 * e.DeltaM));
  EXPECT_GT(peak, ElementForce(e, 1.1 * e.DeltaM));
}

TEST(ElementForce, ScalesWithElementLength) {
  WeldElement e = Element(0.3);
  const double one = ElementForce(e, 0.8 * e.DeltaM);
  e.Length = 0.25;
  // The force is linear in Length.
  EXPECT_NEAR(ElementForce(e, 0.8 * e.DeltaM), one * 0.25, 1e-14);
}

TEST(ConcentricStrength, LinesAcrossAndAlongTheLoad) {
  const double across = ConcentricStrength({PreparedLine(0, 0, 16, 0)});
  const double along = ConcentricStrength({PreparedLine(0, 0, 0, 16)});
  // 44.5477 is 16 × 2.78423 and 29.6985 is 16 × 1.85616, the per-unit forces at Δm from the first
  // test.
  EXPECT_NEAR(across, 44.5477, 5e-5);
  EXPECT_NEAR(along, 29.6985, 5e-5);
  EXPECT_DOUBLE_EQ(ConcentricStrength({PreparedLine(0, 0, 16, 0), PreparedLine(0, 0, 0, 16)}),
                   across + along);
  // The true length counts, not the element count: 16.4 units give 16.4 / 16 of 16 units.
  EXPECT_NEAR(ConcentricStrength({PreparedLine(0, 0, 0, 16.4)}), along * 16.4 / 16, 1e-12);
}

TEST(ConcentricStrength, SteepLineStaysFinite) {
  // atan of a huge slope can exceed the truncated π/2 by an ulp; the strength must stay finite.
  const double s = ConcentricStrength({PreparedLine(0, 0, 1e-14, 16)});
  EXPECT_TRUE(std::isfinite(s));
  EXPECT_NEAR(s, 29.6985, 5e-5);
}

// The force with its derivatives: its R is the plain force law's to the last bit, and its
// derivatives are the chain rule through Δ and θ, checked against central differences of the force
// (θ moving Δm and the directional factor with it).
TEST(ElementForceWithSlopes, MatchesCentralDifferencesOfTheForce) {
  // The element is rebuilt at each θ, so a step in θ also moves Δm, Δu and the directional factor.
  const auto force = [](double theta, double deformation, double length) {
    WeldElement e = Element(theta);
    e.Length = length;
    return ElementForce(e, deformation);
  };
  struct Case {
    double theta, p, length;
  };
  // The cases run from θ near 0 to near π/2. Some have p past 1, where the force falls, and some
  // have lengths other than 1.
  const Case cases[] = {{0.05, 0.2, 1}, {0.3, 0.8, 1},   {0.7854, 1.0, 0.25},
                        {1.2, 1.05, 1}, {1.5, 0.5, 3.5}, {0.02, 0.6, 1}};
  // Two directions of motion, so that Rx and Ry mix the two partial derivatives differently.
  const ElementRates rates{0.3, -0.2, 0.7, 0.4};
  for (const Case& c : cases) {
    SCOPED_TRACE("theta=" + std::to_string(c.theta) + " p=" + std::to_string(c.p));
    WeldElement e = Element(c.theta);
    e.Length = c.length;
    const double deformation = c.p * e.DeltaM;
    const ElementForceSlopes s = ElementForceWithSlopes(e, deformation, rates);
    EXPECT_EQ(s.R, ElementForce(e, deformation));

    // The Δ step is relative to the deformation, while the θ step is a fixed 1e-7 rad.
    const double hD = 1e-6 * deformation;
    const double dRdD =
        (force(c.theta, deformation + hD, c.length) - force(c.theta, deformation - hD, c.length)) /
        (2 * hD);
    const double hT = 1e-7;
    const double dRdT =
        (force(c.theta + hT, deformation, c.length) - force(c.theta - hT, deformation, c.length)) /
        (2 * hT);
    const double Rx = dRdD * rates.deformationX + dRdT * rates.thetaX;
    const double Ry = dRdD * rates.deformationY + dRdT * rates.thetaY;
    // R / Δ sets the size of ∂R/∂Δ and R sets the size of ∂R/∂θ, so the tolerance scales with
    // both.
    const double scale = std::fabs(s.R) / deformation + std::fabs(s.R);
    EXPECT_NEAR(s.Rx, Rx, 1e-6 * scale);
    EXPECT_NEAR(s.Ry, Ry, 1e-6 * scale);
  }
}

TEST(ElementForceWithSlopes, NoRatesNoSlopes) {
  const WeldElement e = Element(0.9);
  // All-zero rates leave only R, and both slopes come out exactly 0.
  const ElementForceSlopes s = ElementForceWithSlopes(e, 0.7 * e.DeltaM, ElementRates{});
  EXPECT_EQ(s.R, ElementForce(e, 0.7 * e.DeltaM));
  EXPECT_EQ(s.Rx, 0.0);
  EXPECT_EQ(s.Ry, 0.0);
}

TEST(DeformationSlopes, MatchCentralDifferences) {
  for (double theta : {0.25, 0.6, 1.0, 1.5}) {
    SCOPED_TRACE(theta);
    const double h = 1e-6;
    const double du = (UltimateDeformation(theta + h) - UltimateDeformation(theta - h)) / (2 * h);
    const double dm =
        (DeformationAtMaxStress(theta + h) - DeformationAtMaxStress(theta - h)) / (2 * h);
    EXPECT_NEAR(UltimateDeformationSlope(UltimateDeformation(theta), theta), du,
                1e-6 * std::fabs(du));
    EXPECT_NEAR(DeformationAtMaxStressSlope(DeformationAtMaxStress(theta), theta), dm,
                1e-6 * std::fabs(dm));
  }
  // Below about 11.36° Δu is capped, and flat.
  EXPECT_EQ(UltimateDeformationSlope(UltimateDeformation(0.1), 0.1), 0.0);
  EXPECT_EQ(UltimateDeformation(0.1), kWeldSize * kUltimateDeformationCap);
}

TEST(WeldConstants, EachHasTheValueTheModelAlwaysUsed) {
  // 42 is 0.6 × 70.
  EXPECT_EQ(kNominalWeldStress, 0.6 * 70);
  EXPECT_EQ(kNominalWeldStress, 42.0);
  EXPECT_EQ(kThroatFactor, std::sqrt(2.0) / 2);
  EXPECT_EQ(kElementThroatFactor, 0.707106781);
  // The exact √2/2 and the nine-digit element factor are separate constants with different values.
  EXPECT_NE(kThroatFactor, kElementThroatFactor);
  EXPECT_EQ(kWeldSize * kSixteenthsPerUnit, 1.0);
  // Since 16 × 0.0625 = 1, this is just 108 / 32 = 3.375.
  EXPECT_EQ(CoefficientOfLoad(108.0, 32.0), 108.0 / 32.0 / 16 / 0.0625);
}

}  // namespace
}  // namespace orvanta
