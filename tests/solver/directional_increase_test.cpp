// The directional strength increase as a choice of the model: off, every element and a load
// through the centroid take k_ds = 1, the deformation limits keep their θ, and C never rises.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "geometry/calculation_case.h"
#include "geometry/patterns.h"
#include "solver/element_law.h"
#include "solver/load_deformation.h"
#include "solver/solve_case.h"
#include "solver/trial.h"
#include "solver/weld_elements.h"

namespace orvanta {
namespace {

double SolveC(const Case& c, bool increase, ModelKind kind, ElementPass pass) {
  SearchOptions options;
  options.method = SearchMethod::Fast;
  options.model = kind == ModelKind::Refined ? ElementModel::Refined() : ElementModel::Reference();
  options.model.directionalIncrease = increase;
  options.elementPass = pass;
  options.maxTrials = 20000;
  SearchObserver observer;
  const CaseResult r = SolveCase(c, observer, options);
  EXPECT_TRUE(r.status == SearchStatus::Converged || r.status == SearchStatus::Concentric)
      << static_cast<int>(r.status);
  return r.C;
}

// Over every pattern, several eccentricities and angles, both models and both element passes:
// C without the increase is never above C with it, and the two passes agree on it.
TEST(DirectionalIncrease, OffNeverRaisesCInEitherPass) {
  const double aLs[] = {0.0, 1.0, 5.0, 20.0};
  const double angles[] = {0.0, 30.0, 75.0};
  int lower = 0;
  for (PatternKind kind : AllPatterns()) {
    for (double aL : aLs) {
      for (double angle : angles) {
        for (ModelKind model : {ModelKind::Reference, ModelKind::Refined}) {
          const PatternCase p{kind, 10, 5, aL, angle};
          SCOPED_TRACE(std::string(PatternSlug(kind)) + " aL " + std::to_string(aL) + " angle " +
                       std::to_string(angle) + (model == ModelKind::Refined ? " refined" : ""));
          const double on = SolveC(p, true, model, ElementPass::Scalar);
          const double off = SolveC(p, false, model, ElementPass::Scalar);
          const double offVector = SolveC(p, false, model, ElementPass::Vector);
          // Each C is converged to the search's tolerance, far inside 1e-7 relative.
          EXPECT_LE(off, on * (1 + 1e-7));
          EXPECT_NEAR(offVector, off, 1e-7 * off);
          // The increase is at most 1.5: C never falls below on / 1.5.
          EXPECT_GE(off, on / 1.5 * (1 - 1e-7));
          if (off < on * (1 - 1e-3)) ++lower;
        }
      }
    }
  }
  // Every pattern has a transverse weld or an eccentric load somewhere in the table.
  EXPECT_GT(lower, 100);
}

// Two vertical welds under a vertical load through the centroid are purely longitudinal (θ = 0):
// the increase adds nothing, on or off.
TEST(DirectionalIncrease, LongitudinalWeldsUnderAConcentricLoadAreUnchanged) {
  const PatternCase p{PatternKind::ParallelVertical, 10, 5, 0, 0};
  for (ModelKind model : {ModelKind::Reference, ModelKind::Refined}) {
    EXPECT_DOUBLE_EQ(SolveC(p, false, model, ElementPass::Scalar),
                     SolveC(p, true, model, ElementPass::Scalar));
  }
}

// Off, a load through the centroid is carried by every weld at the longitudinal strength
// 0.60 × 70 ksi × 0.7071 × (1/16 in) per inch of weld, whatever the weld's angle: C of a shape is
// that times its total length over L, and the 0.85/1.5 rule of the refined model does not apply.
TEST(DirectionalIncrease, OffConcentricStrengthIsTheLongitudinalStrengthOfEveryWeld) {
  const double perInch = 0.60 * 70 * std::sqrt(0.5) / 16;  // kips per in per sixteenth
  for (PatternKind kind : AllPatterns()) {
    SCOPED_TRACE(std::string(PatternSlug(kind)));
    double total = 0.0;
    for (const WeldLine& line : MakePatternGroup(kind, 10, 5)) total += LineLength(line);
    for (ModelKind model : {ModelKind::Reference, ModelKind::Refined}) {
      const PatternCase p{kind, 10, 5, 0, 0};
      SearchOptions options;
      options.model =
          model == ModelKind::Refined ? ElementModel::Refined() : ElementModel::Reference();
      options.model.directionalIncrease = false;
      SearchObserver observer;
      const CaseResult r = SolveCase(p, observer, options);
      ASSERT_EQ(r.status, SearchStatus::Concentric);
      EXPECT_NEAR(r.C, perInch * total / 10, 1e-9);
    }
  }
}

// The element law with the increase off is the law at θ = 0 in strength, but Δm keeps its θ: the
// force at a given p = Δ/Δm is the longitudinal one, for every θ.
TEST(DirectionalIncrease, ElementForceWithoutTheIncreaseKeepsTheDeformationOfItsAngle) {
  WeldElement longitudinal;
  longitudinal.Theta = 0;
  longitudinal.DeltaM = DeformationAtMaxStress(0);
  for (double degrees : {0.0, 15.0, 45.0, 90.0}) {
    WeldElement e;
    e.Theta = degrees * kTruncatedPi / 180;
    e.DeltaM = DeformationAtMaxStress(e.Theta);
    for (double p : {0.2, 0.7, 1.0}) {
      const double off = ElementForce(e, p * e.DeltaM, 0.0);
      EXPECT_NEAR(off, ElementForce(longitudinal, p * longitudinal.DeltaM, 0.0), 1e-12);
      EXPECT_LE(off, ElementForce(e, p * e.DeltaM));
      // The slopes' force is the same force.
      ElementRates rates;
      rates.deformationX = 1;
      rates.thetaX = 1;
      EXPECT_EQ(ElementForceWithSlopes(e, p * e.DeltaM, rates, 0.0).R, off);
    }
  }
}

}  // namespace
}  // namespace orvanta
