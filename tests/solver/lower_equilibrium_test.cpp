// Two parallel lines under an inclined load passing close to their centroid balance it in two
// states: rotating about a center near the group, and translating nearly as a whole with every
// element past its peak, the center thousands of sizes away. C is the lower one, whichever search
// is asked for.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "geometry/patterns.h"
#include "presentation/texts.h"
#include "solver/coefficient.h"
#include "solver/search.h"

namespace orvanta {
namespace {

SearchOptions Options(SearchMethod method) {
  SearchOptions options;
  options.method = method;
  options.maxTrials = 100000;
  return options;
}

CoefficientResult Solve(PatternKind kind, double L, double kL, double aL, double angle,
                        SearchMethod method) {
  SearchObserver quiet;
  return ComputeCoefficient(kind, L, kL, aL, angle, quiet, Options(method));
}

// Two searches that end at the same equilibrium stop at different places of the tolerance band;
// near a concentric load, where the center of the translating state is far away, their C differ
// by up to about 4e-5 of C.
constexpr double kSameC = 1e-4;

// C of two lines of length L (the dimension C is divided by) that translate together in the
// direction at `theta` degrees to their axis until every element reaches its ultimate
// deformation, worked by hand from the element law: the strength 0.60·70·(√2/2)/16 per unit of
// length and sixteenth of size for E70 (C1 = 1), times 1 + 0.5 sin^1.5 θ, times the stress at the
// ultimate deformation relative to the peak, [ρ(1.9 − 0.9ρ)]^0.3 with ρ = Δu/Δm,
// Δu = min(1.087(θ + 6)^−0.65, 0.17) and Δm = 0.209(θ + 2)^−0.32 (in units of the leg).
double TranslatingC(double theta) {
  const double unit = 0.60 * 70 * (std::numbers::sqrt2 / 2) / 16;
  const double directional =
      1 + 0.5 * std::pow(std::sin(theta * std::numbers::pi / 180), 1.5);
  const double ultimate = std::min(1.087 * std::pow(theta + 6, -0.65), 0.17);
  const double atPeak = 0.209 * std::pow(theta + 2, -0.32);
  const double rho = ultimate / atPeak;
  return 2 * unit * directional * std::pow(rho * (1.9 - 0.9 * rho), 0.3);
}

// The farthest end of a line from the centroid of two lines L long, kL apart.
double GroupSize(double L, double kL) { return std::hypot(L / 2, kL / 2); }

// As the eccentricity goes to 0 the lower C tends to that of the translating group, worked by
// hand: both searches end there, below the rotation about a near center.
TEST(LowerEquilibrium, TendsToTheTranslatingGroupsStrength) {
  const struct {
    PatternKind kind;
    double angle;  // the load's angle from the vertical
    double theta;  // the elements' angle to the load
  } cases[] = {
      {PatternKind::ParallelVertical, 5, 5},     {PatternKind::ParallelVertical, 10, 10},
      {PatternKind::ParallelVertical, 20, 20},   {PatternKind::ParallelVertical, 30, 30},
      {PatternKind::ParallelHorizontal, 80, 10}, {PatternKind::ParallelHorizontal, 65, 25},
  };
  for (const auto& c : cases) {
    const double aL = 1e-6 * GroupSize(10, 20);
    SCOPED_TRACE(std::string(PatternSlug(c.kind)) + " at " + std::to_string(c.angle));
    const double expected = TranslatingC(c.theta);
    for (SearchMethod method : {SearchMethod::Reference, SearchMethod::Fast}) {
      const CoefficientResult r = Solve(c.kind, 10, 20, aL, c.angle, method);
      ASSERT_EQ(r.search.status, SearchStatus::Converged) << FailureMessage(r.search.failure);
      EXPECT_NEAR(r.C, expected, 2e-4 * expected);
      // The center lies far away, across the load's line of action.
      EXPECT_GT(std::hypot(r.search.centroidFromCenter.X, r.search.centroidFromCenter.Y),
                1e4 * GroupSize(10, 20));
    }
  }
}

// The cases that showed the fault: the reference search ended at the rotation about a near
// center (3.6616743; 0.9667590 with the other equilibria unannounced), the fast search at the
// translating state; now both report the same lower C and the other equilibrium.
TEST(LowerEquilibrium, BothSearchesReportTheLowerCAndTheOther) {
  const struct {
    PatternKind kind;
    double L, kL, aL, angle;
    double higherAbove;  // the other equilibrium's C is at least this much higher
  } cases[] = {
      {PatternKind::ParallelVertical, 10, 20, 0.001, 10, 0.5},
      {PatternKind::ParallelHorizontal, 10, 49.473, 91.069, 0.8679, 0.05},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.aL);
    const CoefficientResult r = Solve(c.kind, c.L, c.kL, c.aL, c.angle, SearchMethod::Reference);
    const CoefficientResult f = Solve(c.kind, c.L, c.kL, c.aL, c.angle, SearchMethod::Fast);
    ASSERT_EQ(r.search.status, SearchStatus::Converged);
    ASSERT_EQ(f.search.status, SearchStatus::Converged);
    EXPECT_NEAR(r.C, f.C, 1e-6);
    ASSERT_TRUE(r.secondEquilibrium.has_value());
    ASSERT_TRUE(f.secondEquilibrium.has_value());
    EXPECT_NEAR(r.secondEquilibrium->C, f.secondEquilibrium->C, 1e-6);
    EXPECT_GT(r.secondEquilibrium->C, r.C + c.higherAbove);
  }
  // The first one is the translating state at 10°.
  const CoefficientResult r =
      Solve(PatternKind::ParallelVertical, 10, 20, 0.001, 10, SearchMethod::Reference);
  EXPECT_NEAR(r.C, TranslatingC(10), 1e-3 * TranslatingC(10));
}

// Eccentricities from 1e-6 to 1e-1 of the group's size, angles 0° … 90°, both patterns of two
// parallel lines: both searches end at the same C. As the eccentricity falls, C steps once from the
// rotation about a near center down to the translating state, where the searches begin to find
// it: between 1e-5 and 1e-3 of the size (docs/method.md, "Where C steps"). Everywhere else C is
// continuous: on the rotation, below 1e-2 of the size, each half-decade's change is at most
// kRotationDrift of C or 1.5 times the change before (the changes settle as C tends to the
// rotation's limit); on the translating state it approaches the translating group's strength and
// never moves away from it. It ends at the translating group's strength. Under the label "slow".
TEST(NearConcentricSweep, BothSearchesAgreeAndCIsContinuousButForTheStepToTranslation) {
  // A change of C on the rotation between neighbouring eccentricities half a decade apart, below
  // 1e-2 of the size, that is no jump whatever the change before it.
  constexpr double kRotationDrift = 5e-3;
  const double L = 10;
  for (const PatternKind kind : {PatternKind::ParallelVertical, PatternKind::ParallelHorizontal}) {
    for (const double k : {0.5, 2.0}) {
      const double size = GroupSize(L, k * L);
      for (int angle = 0; angle <= 90; angle += 10) {
        const double theta = kind == PatternKind::ParallelVertical ? angle : 90.0 - angle;
        std::vector<double> Cs;
        bool previousTranslates = false;
        int steps = 0;
        double previousDrift = -1.0;  // C's last change on the rotation, once judged
        for (int tenth = -10; tenth >= -60; tenth -= 5) {
          const double aL = size * std::pow(10.0, tenth / 10.0);
          SCOPED_TRACE(std::string(PatternSlug(kind)) + " k " + std::to_string(k) + " angle " +
                       std::to_string(angle) + " aL " + std::to_string(aL));
          const CoefficientResult r = Solve(kind, L, k * L, aL, angle, SearchMethod::Reference);
          const CoefficientResult f = Solve(kind, L, k * L, aL, angle, SearchMethod::Fast);
          ASSERT_EQ(r.search.status, SearchStatus::Converged) << FailureMessage(r.search.failure);
          ASSERT_EQ(f.search.status, SearchStatus::Converged) << FailureMessage(f.search.failure);
          EXPECT_NEAR(r.C, f.C, kSameC * r.C);
          const double translating = TranslatingC(theta);
          // The translating state: its center more than a hundred sizes away (the rotation's
          // lies within some thirty, the translating state's at 1e-3.5 of the size some 900).
          const bool translates = std::hypot(r.search.centroidFromCenter.X,
                                             r.search.centroidFromCenter.Y) > 1e2 * size;
          if (previousTranslates) {
            // Once at the translating state, C stays there for every smaller eccentricity and
            // approaches the translating group's strength continuously: never farther from it
            // than at the larger eccentricity, beyond the tolerance band's 5e-5 of C.
            EXPECT_TRUE(translates) << "left the translating state";
            EXPECT_LE(std::fabs(r.C - translating),
                      std::fabs(Cs.back() - translating) + 5e-5 * translating);
          } else if (tenth <= -25) {
            // Below 1e-2 of the size C on the rotation settles: each half-decade's change is at
            // most kRotationDrift of C or 1.5 times the change before. A larger change is a jump,
            // and the one jump there may be is the step to the translating state, where the docs
            // place it.
            const double drift = std::fabs(r.C - Cs.back());
            const bool jump = previousDrift >= 0 &&
                              drift > std::max(kRotationDrift * Cs.back(), 1.5 * previousDrift);
            if (jump) {
              ++steps;
              EXPECT_TRUE(translates) << "a jump that is not the step to the translating state";
              EXPECT_LE(aL, 1e-3 * size) << "the step to the translating state above 1e-3";
              EXPECT_GE(aL, 1e-5 * size) << "the step to the translating state below 1e-5";
            }
            if (!translates) previousDrift = drift;
          }
          Cs.push_back(r.C);
          previousTranslates = translates;
        }
        EXPECT_LE(steps, 1);
        // At the smallest eccentricity C is the translating group's strength, at every angle.
        EXPECT_NEAR(Cs.back(), TranslatingC(theta), 1e-3 * Cs.back())
            << PatternSlug(kind) << " k " << k << " angle " << angle;
      }
    }
  }
}

}  // namespace
}  // namespace orvanta
