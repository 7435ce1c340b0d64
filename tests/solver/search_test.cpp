#include "solver/search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "geometry/patterns.h"
#include "solver/coefficient.h"
#include "solver_test_support.h"

namespace orvanta {
namespace {

using test_support::RecordingObserver;

WeldGroup CShape() {
  return MakePatternGroup(PatternKind::CLoadRight, 32, 16);
}

TEST(Search, ConvergesAtEquilibriumAndReportsEveryTrial) {
  RecordingObserver observer;
  const SearchResult result = FindInstantaneousCenter(CShape(), 32, 12.8, 3.2, 0, observer);
  ASSERT_EQ(result.status, SearchStatus::Converged);
  ASSERT_EQ(observer.trials.size(), static_cast<std::size_t>(result.trials));
  ASSERT_EQ(observer.converged.size(), 1u);
  const TrialReport& last = observer.trials.back();
  EXPECT_LE(std::fabs(last.P - last.V), 1e-6);
  EXPECT_LE(std::fabs(last.h), 1e-6);
  EXPECT_EQ(result.P, (last.P + last.V) / 2);
  EXPECT_DOUBLE_EQ(last.estimateC, result.P / 32);
  // The first trial is centred on the centroid.
  EXPECT_EQ(observer.trials.front().centroidFromCenter.X, 0);
  EXPECT_EQ(observer.trials.front().centroidFromCenter.Y, 0);
  EXPECT_EQ(observer.trials.front().trial, 1);
  EXPECT_EQ(observer.stopChecks, result.trials);   // the stop request is read once per trial
  EXPECT_GT(observer.yields, result.trials * 48);  // after every element, at least
  EXPECT_EQ(result.centroidFromCenter.X, last.centroidFromCenter.X);
  EXPECT_TRUE(observer.failures.empty());
}

TEST(Search, LeavesTheCallersGroupUnchanged) {
  const WeldGroup original = MakePatternGroup(PatternKind::InvertedLLeft, 32, 16);
  for (double angle : {0.0, 30.0}) {
    for (double e : {0.0, 12.8}) {
      WeldGroup group = original;
      RecordingObserver observer;
      FindInstantaneousCenter(group, 32, e, 3.2, angle, observer);
      ASSERT_EQ(group.size(), original.size());
      for (std::size_t i = 0; i < group.size(); ++i) {
        EXPECT_EQ(group[i].Start.X, original[i].Start.X);
        EXPECT_EQ(group[i].Start.Y, original[i].Start.Y);
        EXPECT_EQ(group[i].End.X, original[i].End.X);
        EXPECT_EQ(group[i].End.Y, original[i].End.Y);
        EXPECT_EQ(group[i].Angle, 0);
        EXPECT_EQ(group[i].Slope, 0);
      }
    }
  }
}

TEST(Search, NoEccentricityTakesTheConcentricPathAtAnyAngle) {
  for (double angle : {0.0, 30.0, 75.0}) {
    RecordingObserver observer;
    observer.stopAfter = 1;  // never read on this path
    const SearchResult result = FindInstantaneousCenter(CShape(), 32, 0, 3.2, angle, observer);
    EXPECT_EQ(result.status, SearchStatus::Concentric);
    EXPECT_TRUE(observer.trials.empty());
    EXPECT_EQ(observer.stopChecks, 0);
    ASSERT_EQ(observer.concentric.size(), 1u);
    EXPECT_EQ(observer.concentric[0], result.P);
  }
  // At angle 0 the flanges lie across the load and the web along it: transverse and longitudinal
  // welds, which together take max(Rwl + Rwt, 0.85 Rwl + 1.5 Rwt) (AISC 360 J2.4), not the sum of
  // their full directional strengths (2 × 1.5 × unit × 16 + unit × 32, as this path gave before).
  RecordingObserver observer;
  const SearchResult result = FindInstantaneousCenter(CShape(), 32, 0, 3.2, 0, observer);
  const double unit = 0.6 * 70 * std::sqrt(2.0) / 2 * 0.0625;
  EXPECT_NEAR(result.P, unit * std::max(32.0 + 32.0, 0.85 * 32 + 1.5 * 2 * 16), 1e-9);
}

TEST(Search, NinetyDegreesIsStillEccentric) {
  RecordingObserver observer;
  observer.stopAfter = 1;
  const SearchResult result = FindInstantaneousCenter(CShape(), 32, 12.8, 3.2, 90, observer);
  EXPECT_EQ(result.status, SearchStatus::Stopped);
  EXPECT_EQ(observer.trials.size(), 1u);
}

TEST(Search, HalfTurnMirrorsTheGroup) {
  // At 180° the group is turned and mirrored: a reflection about the horizontal axis through the
  // centroid, which leaves a C shape as it was.
  RecordingObserver up;
  RecordingObserver down;
  const SearchResult r0 = FindInstantaneousCenter(CShape(), 32, 12.8, 3.2, 0, up);
  const SearchResult r180 = FindInstantaneousCenter(CShape(), 32, 12.8, 3.2, 180, down);
  ASSERT_EQ(r180.status, SearchStatus::Converged);
  EXPECT_NEAR(r180.P, r0.P, 1e-9);
  EXPECT_NEAR(r180.centroidFromCenter.X, r0.centroidFromCenter.X, 1e-6);  // the same instantaneous center
}

TEST(Search, StopIsHonouredAtTheEndOfTheTrial) {
  RecordingObserver observer;
  observer.stopAfter = 3;
  const SearchResult result = FindInstantaneousCenter(CShape(), 32, 12.8, 3.2, 0, observer);
  EXPECT_EQ(result.status, SearchStatus::Stopped);
  EXPECT_EQ(result.P, 0);
  EXPECT_EQ(result.trials, 3);
  EXPECT_EQ(observer.trials.size(), 3u);  // the third trial was logged before the stop
  EXPECT_EQ(observer.stopped, 1);
  EXPECT_TRUE(observer.converged.empty());
}

TEST(Search, TrialLimitEndsWithTheLastEstimate) {
  RecordingObserver observer;
  SearchOptions options;
  options.maxTrials = 5;
  const SearchResult result =
      FindInstantaneousCenter(CShape(), 32, 12.8, 3.2, 0, observer, options);
  EXPECT_EQ(result.status, SearchStatus::TrialLimit);
  EXPECT_EQ(result.trials, 5);
  EXPECT_DOUBLE_EQ(result.P, (observer.trials.back().P + observer.trials.back().V) / 2);
  ASSERT_EQ(observer.failures.size(), 1u);
  EXPECT_EQ(observer.failures[0], "The search did not converge within 5 trials.");
}

TEST(Search, NonFiniteArithmeticEndsTheSearchWithAMessage) {
  RecordingObserver observer;
  const SearchResult result = FindInstantaneousCenter(CShape(), 32, NAN, 3.2, 0, observer);
  EXPECT_EQ(result.status, SearchStatus::Failed);
  EXPECT_EQ(result.P, 0);
  EXPECT_TRUE(observer.trials.empty());  // no NaN is ever reported as a trial
  ASSERT_EQ(observer.failures.size(), 1u);
  EXPECT_NE(observer.failures[0].find("load's line of action"), std::string::npos);
}

TEST(Search, AGroupWithoutElementsFailsCleanly) {
  WeldLine tiny;
  tiny.End = {0.4, 0};
  RecordingObserver observer;
  const SearchResult result = FindInstantaneousCenter({tiny}, 16, 5, 1, 0, observer);
  EXPECT_EQ(result.status, SearchStatus::Failed);
  EXPECT_TRUE(observer.trials.empty());
  EXPECT_EQ(observer.failures.size(), 1u);
}

TEST(Search, GroupsAboveTheElementBoundAreRefusedBeforeTheSearch) {
  RecordingObserver observer;
  // A rectangle 5000 times as long as it is wide: 2 × (80000 + 16) units of line.
  const WeldGroup group = MakePatternGroup(PatternKind::RectangleVertical, 80000, 16);
  const SearchResult result = FindInstantaneousCenter(group, 80000, 16, 1, 0, observer);
  EXPECT_EQ(result.status, SearchStatus::TooLarge);
  EXPECT_TRUE(observer.trials.empty());
  ASSERT_EQ(observer.failures.size(), 1u);
  EXPECT_NE(observer.failures[0].find("160032"), std::string::npos);
  EXPECT_NE(observer.failures[0].find("100000"), std::string::npos);
  // Without eccentricity no element is built, so the group is not refused.
  RecordingObserver concentric;
  EXPECT_EQ(FindInstantaneousCenter(group, 80000, 0, 1, 0, concentric).status,
            SearchStatus::Concentric);
}

// Searches that the plain step rule does not finish: it cycles between two centers, or creeps
// for tens of thousands of trials. Both must now converge, at an equilibrium.
struct HardCase {
  PatternKind kind;
  double L, kL, aL, angle;
};

TEST(Search, SearchesThePlainRuleCannotFinishConverge) {
  for (const HardCase& c : {HardCase{PatternKind::ParallelVertical, 10, 14, 10, 45},
                            HardCase{PatternKind::CLoadLeft, 10, 18, 1, 75}}) {
    SCOPED_TRACE(PatternItemText(c.kind));
    RecordingObserver observer;
    const CoefficientResult r = ComputeCoefficient(c.kind, c.L, c.kL, c.aL, c.angle, observer);
    ASSERT_EQ(r.search.status, SearchStatus::Converged);
    EXPECT_GT(r.search.trials, kReferenceTrials);
    EXPECT_LE(r.search.trials, 2000);
    const TrialReport& last = observer.trials.back();
    EXPECT_LE(std::fabs(last.dP), 1e-6);
    EXPECT_LE(std::fabs(last.h), 1e-6);
    // The plain rule's first thousand trials are kept exactly.
    RecordingObserver plain;
    SearchOptions options;
    options.maxTrials = kReferenceTrials;
    options.referenceTrials = 1000000;
    ComputeCoefficient(c.kind, c.L, c.kL, c.aL, c.angle, plain, options);
    ASSERT_EQ(plain.trials.size(), static_cast<std::size_t>(kReferenceTrials));
    for (std::size_t i = 0; i < plain.trials.size(); i += 97) {
      EXPECT_EQ(plain.trials[i].centroidFromCenter.X, observer.trials[i].centroidFromCenter.X);
      EXPECT_EQ(plain.trials[i].centroidFromCenter.Y, observer.trials[i].centroidFromCenter.Y);
    }
    EXPECT_EQ(plain.trials.back().centroidFromCenter.X, observer.trials[kReferenceTrials - 1].centroidFromCenter.X);
  }
}

TEST(Search, SafeguardedStepsReachThePlainRulesEquilibrium) {
  // Inverted L, L = 10, kL = 4, aL = 1, angle 15: the plain rule needs more than a thousand
  // trials but gets there; the safeguarded steps must end at the same C.
  RecordingObserver guarded;
  const CoefficientResult g =
      ComputeCoefficient(PatternKind::InvertedLRight, 10, 4, 1, 15, guarded);
  RecordingObserver plain;
  SearchOptions options;
  options.referenceTrials = 1000000;
  options.maxTrials = 1000000;
  const CoefficientResult p =
      ComputeCoefficient(PatternKind::InvertedLRight, 10, 4, 1, 15, plain, options);
  ASSERT_EQ(g.search.status, SearchStatus::Converged);
  ASSERT_EQ(p.search.status, SearchStatus::Converged);
  EXPECT_GT(p.search.trials, kReferenceTrials);
  EXPECT_LT(g.search.trials, p.search.trials);
  EXPECT_NEAR(g.C, p.C, 1e-6);
}

TEST(Search, SafeguardedStepsDoNotStopInTheFarField) {
  // Far from the group both residuals fall off towards zero; a step that jumped out there once
  // passed the test with a wrong (even negative) C. These loads lie close to the horizontal.
  struct Case {
    PatternKind kind;
    double L, kL, aL, angle, C;
  };
  for (const Case& c :
       {Case{PatternKind::ParallelHorizontal, 19.3633, 40.5853, 25.3404, 89.5307, 3.6759659},
        Case{PatternKind::InvertedLRight, 4.5993, 0, 0.16854, 87.9401, 2.7730913}}) {
    SCOPED_TRACE(PatternItemText(c.kind));
    RecordingObserver observer;
    const CoefficientResult r = ComputeCoefficient(c.kind, c.L, c.kL, c.aL, c.angle, observer);
    ASSERT_EQ(r.search.status, SearchStatus::Converged);
    EXPECT_GT(r.search.trials, kReferenceTrials);
    EXPECT_NEAR(r.C, c.C, 1e-6);
    EXPECT_LT(std::hypot(r.search.centroidFromCenter.X, r.search.centroidFromCenter.Y), 1000);
  }
}

// Every cell of the standard grid converges within 2000 trials (one test per pattern, so that
// CTest can run them side by side). The fast search converges on every cell too, to a C within
// 1e-6 of the reference search's, with at least twenty times fewer element evaluations. Where the
// vector element pass is built in, it ends every search of either method, and the fast search with
// the refined model, after the same trials (the reference search: at most one more or fewer) at
// the scalar pass's C: within 2e-7 with the reference search, 1e-9 with the fast one.
class StandardGrid : public testing::TestWithParam<int> {};

TEST_P(StandardGrid, EveryCellConvergesWithinTwoThousandTrials) {
  const PatternKind kind = static_cast<PatternKind>(GetParam());
  const double ks[] = {0,   0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7,
                       0.8, 0.9, 1.0, 1.2, 1.4, 1.6, 1.8, 2.0};
  const double as[] = {0.10, 0.15, 0.20, 0.25, 0.30, 0.40, 0.50, 0.60, 0.70, 0.80, 0.90,
                       1.0,  1.2,  1.4,  1.6,  1.8,  2.0,  2.2,  2.4,  2.6,  2.8,  3.0};
  SearchOptions options;
  options.maxTrials = 2000;
  SearchOptions fast;
  fast.method = SearchMethod::Fast;
  fast.maxTrials = 100;
  SearchOptions vectorOptions = options;
  vectorOptions.elementPass = ElementPass::Vector;
  SearchOptions vectorFast = fast;
  vectorFast.elementPass = ElementPass::Vector;
  SearchOptions refinedFast = fast;
  refinedFast.model = ElementModel::Refined();
  SearchOptions refinedVectorFast = vectorFast;
  refinedVectorFast.model = ElementModel::Refined();
  long long referenceEvaluations = 0;
  long long fastEvaluations = 0;
  for (double k : ks) {
    for (double a : as) {
      for (double angle : {0.0, 15.0, 30.0, 45.0, 60.0, 75.0}) {
        SearchObserver quiet;
        const CoefficientResult r =
            ComputeCoefficient(kind, 10, k * 10, a * 10, angle, quiet, options);
        ASSERT_EQ(r.search.status, SearchStatus::Converged)
            << "k=" << k << " a=" << a << " angle=" << angle << ": "
            << FailureMessage(r.search.failure);
        ASSERT_GT(r.C, 0);
        const CoefficientResult f =
            ComputeCoefficient(kind, 10, k * 10, a * 10, angle, quiet, fast);
        ASSERT_EQ(f.search.status, SearchStatus::Converged)
            << "fast, k=" << k << " a=" << a << " angle=" << angle << ": "
            << FailureMessage(f.search.failure);
        EXPECT_NEAR(f.C, r.C, 1e-6) << "k=" << k << " a=" << a << " angle=" << angle;
        referenceEvaluations += r.search.elementEvaluations;
        fastEvaluations += f.search.elementEvaluations;
        if (VectorElementPassAvailable()) {
          const std::string where = "k=" + std::to_string(k) + " a=" + std::to_string(a) +
                                    " angle=" + std::to_string(angle);
          const CoefficientResult rv =
              ComputeCoefficient(kind, 10, k * 10, a * 10, angle, quiet, vectorOptions);
          ASSERT_EQ(rv.search.status, SearchStatus::Converged) << where;
          EXPECT_LE(std::fabs(rv.C - r.C), 2e-7 * r.C) << where;
          EXPECT_LE(std::llabs(rv.search.trials - r.search.trials), 1) << where;
          const CoefficientResult fv =
              ComputeCoefficient(kind, 10, k * 10, a * 10, angle, quiet, vectorFast);
          ASSERT_EQ(fv.search.status, SearchStatus::Converged) << where;
          EXPECT_LE(std::fabs(fv.C - f.C), 1e-9 * f.C) << where;
          EXPECT_EQ(fv.search.trials, f.search.trials) << where;
          const CoefficientResult g =
              ComputeCoefficient(kind, 10, k * 10, a * 10, angle, quiet, refinedFast);
          const CoefficientResult gv =
              ComputeCoefficient(kind, 10, k * 10, a * 10, angle, quiet, refinedVectorFast);
          ASSERT_EQ(g.search.status, SearchStatus::Converged) << where;
          ASSERT_EQ(gv.search.status, SearchStatus::Converged) << where;
          EXPECT_LE(std::fabs(gv.C - g.C), 1e-9 * g.C) << where;
          EXPECT_EQ(gv.search.trials, g.search.trials) << where;
        }
      }
    }
  }
  EXPECT_GE(referenceEvaluations, 20 * fastEvaluations);
}

INSTANTIATE_TEST_SUITE_P(AllPatterns, StandardGrid, testing::Range(0, kPatternCount));

}  // namespace
}  // namespace orvanta
