#include "solver/load_deformation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/angles.h"
#include "solver/line_preparation.h"
#include "solver_test_support.h"

namespace orvanta {
namespace {

using test_support::PreparedLine;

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
  EXPECT_NEAR(ElementForce(longitudinal, longitudinal.DeltaM), 1.85616, 5e-6);
  EXPECT_NEAR(ElementForce(transverse, transverse.DeltaM), 2.78423, 5e-6);
}

TEST(ElementForce, CriticalElements) {
  const WeldElement transverse = Element(kHalfPi);
  EXPECT_NEAR(transverse.DeltaU / transverse.DeltaM, 1.1377, 5e-5);
  EXPECT_NEAR(ElementForce(transverse, transverse.DeltaU), 2.78148, 5e-6);
  const WeldElement longitudinal = Element(0);
  EXPECT_NEAR(longitudinal.DeltaU / longitudinal.DeltaM, 1.01539, 5e-6);
  EXPECT_NEAR(ElementForce(longitudinal, longitudinal.DeltaU), 1.85689, 5e-6);
}

TEST(ElementForce, HalfDeformationAtFortyFiveDegrees) {
  const WeldElement e = Element(kPi / 4);
  EXPECT_NEAR(ElementForce(e, 0.5 * e.DeltaM), 2.18654, 5e-6);
  EXPECT_NEAR(std::pow(0.725, 0.3), 0.90803, 5e-6);
}

TEST(ElementForce, PeakSlightlyAboveNominal) {
  const WeldElement e = Element(0);
  const double nominal = ElementForce(e, e.DeltaM);
  const double peak = ElementForce(e, 1.9 / 1.8 * e.DeltaM);
  EXPECT_NEAR(peak / nominal, 1.00083, 5e-6);
  EXPECT_GT(peak, ElementForce(e, 1.0 * e.DeltaM));
  EXPECT_GT(peak, ElementForce(e, 1.1 * e.DeltaM));
}

TEST(ElementForce, ScalesWithElementLength) {
  WeldElement e = Element(0.3);
  const double one = ElementForce(e, 0.8 * e.DeltaM);
  e.Length = 0.25;
  EXPECT_NEAR(ElementForce(e, 0.8 * e.DeltaM), one * 0.25, 1e-14);
}

TEST(ConcentricStrength, LinesAcrossAndAlongTheLoad) {
  const double across = ConcentricStrength({PreparedLine(0, 0, 16, 0)});
  const double along = ConcentricStrength({PreparedLine(0, 0, 0, 16)});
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

}  // namespace
}  // namespace orvanta
