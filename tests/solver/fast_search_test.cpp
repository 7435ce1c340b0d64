#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry/patterns.h"
#include "solver/coefficient.h"
#include "solver/search.h"
#include "solver_test_support.h"

namespace orvanta {
namespace {

using test_support::RecordingObserver;

SearchOptions Fast(long long maxTrials = 100) {
  SearchOptions options;
  options.method = SearchMethod::Fast;
  options.maxTrials = maxTrials;
  return options;
}

struct Cell {
  PatternKind kind;
  double L, kL, aL, angle;
  const char* what;
};

// Cells on which a search can go wrong in different ways; on each the fast search must end where
// the reference search ends.
TEST(FastSearch, EndsAtTheReferenceSearchsCoefficient) {
  const Cell cells[] = {
      {PatternKind::ParallelVertical, 10, 14, 10, 45, "the plain rule cycles between two centers"},
      {PatternKind::CLoadLeft, 10, 18, 1, 75, "the plain rule creeps for tens of thousands"},
      {PatternKind::InvertedLRight, 10, 4, 1, 15, "the plain rule needs over a thousand trials"},
      {PatternKind::InvertedLLeft, 10, 10, 2, 75, "no equilibrium at a finite distance"},
      {PatternKind::InvertedLRight, 10, 16, 1, 0, "no finite equilibrium, dP changes slope"},
      {PatternKind::InvertedLRight, 10, 18, 1, 75, "an equilibrium over a thousand units out"},
      {PatternKind::InvertedLLeft, 10, 20, 2.5, 75, "an equilibrium where C is sensitive to dP"},
      {PatternKind::ParallelVertical, 10, 7, 5, 45, "dP flat near the centroid"},
      {PatternKind::ParallelVertical, 10, 16, 1, 15, "the elastic center lies beyond the hump"},
      {PatternKind::ParallelHorizontal, 10, 10, 1, 75, "an equilibrium far below the group"},
      {PatternKind::RectangleHorizontal, 10, 1, 1, 75, "352 elements"},
      {PatternKind::CLoadRight, 10, 0, 3, 30, "one line"},
      {PatternKind::ParallelHorizontal, 20, 0, 7, 60, "two coincident lines, L above 16"},
  };
  for (const Cell& c : cells) {
    SCOPED_TRACE(c.what);
    SearchObserver quiet;
    SearchOptions reference;
    reference.maxTrials = 5000;
    const CoefficientResult r =
        ComputeCoefficient(c.kind, c.L, c.kL, c.aL, c.angle, quiet, reference);
    const CoefficientResult f = ComputeCoefficient(c.kind, c.L, c.kL, c.aL, c.angle, quiet, Fast());
    ASSERT_EQ(r.search.status, SearchStatus::Converged);
    ASSERT_EQ(f.search.status, SearchStatus::Converged) << FailureMessage(f.search.failure);
    EXPECT_NEAR(f.C, r.C, 1e-6);
    EXPECT_LE(f.search.trials, 40);
    EXPECT_LT(f.search.elementEvaluations, r.search.elementEvaluations);
  }
}

// L = 10, kL = 5, aL = 4: the coefficients of the eight builders to four decimals, each in a
// handful of Newton steps.
TEST(FastSearch, ReferenceValuesOfTheEightBuildersInAFewTrials) {
  const struct {
    PatternKind kind;
    double atZero, atThirty;
  } cases[] = {
      {PatternKind::ParallelVertical, 2.7541, 2.9489},
      {PatternKind::ParallelHorizontal, 3.0163, 3.0751},
      {PatternKind::RectangleVertical, 4.5503, 4.8036},
      {PatternKind::RectangleHorizontal, 4.3018, 4.6306},
      {PatternKind::CLoadRight, 3.2435, 3.3996},
      {PatternKind::CLoadLeft, 3.1507, 3.1396},
      {PatternKind::InvertedLRight, 2.2473, 2.4770},
      {PatternKind::InvertedLLeft, 2.0570, 2.1868},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(PatternItemText(c.kind));
    SearchObserver quiet;
    const CoefficientResult zero = ComputeCoefficient(c.kind, 10, 5, 4, 0, quiet, Fast());
    const CoefficientResult thirty = ComputeCoefficient(c.kind, 10, 5, 4, 30, quiet, Fast());
    ASSERT_EQ(zero.search.status, SearchStatus::Converged);
    ASSERT_EQ(thirty.search.status, SearchStatus::Converged);
    EXPECT_NEAR(zero.C, c.atZero, 0.00005);
    EXPECT_NEAR(thirty.C, c.atThirty, 0.00005);
    EXPECT_LE(zero.search.trials, 8);
    EXPECT_LE(thirty.search.trials, 8);
  }
}

TEST(FastSearch, ReportsEveryTrialAndReadsTheStopRequestOncePerTrial) {
  RecordingObserver observer;
  const CoefficientResult r =
      ComputeCoefficient(PatternKind::CLoadRight, 10, 5, 4, 30, observer, Fast());
  ASSERT_EQ(r.search.status, SearchStatus::Converged);
  ASSERT_EQ(observer.trials.size(), static_cast<std::size_t>(r.search.trials));
  EXPECT_EQ(observer.stopChecks, r.search.trials);
  ASSERT_EQ(observer.converged.size(), 1u);
  for (std::size_t i = 0; i < observer.trials.size(); ++i) {
    EXPECT_EQ(observer.trials[i].trial, static_cast<long long>(i) + 1);
    EXPECT_EQ(observer.trials[i].elements, 64u);
  }
  const TrialReport& last = observer.trials.back();
  EXPECT_EQ(observer.converged[0].trial, last.trial);
  EXPECT_LE(std::fabs(last.dP), kTolerance);
  EXPECT_LE(std::fabs(last.h), kTolerance);
  EXPECT_EQ(r.search.P, (last.P + last.V) / 2);
  EXPECT_EQ(r.search.centroidFromCenter.X, last.centroidFromCenter.X);
  EXPECT_GT(observer.yields, r.search.trials * 64);
  EXPECT_TRUE(observer.failures.empty());
  // Only a trial that passes the test ends the search.
  for (std::size_t i = 0; i + 1 < observer.trials.size(); ++i) {
    EXPECT_FALSE(std::fabs(observer.trials[i].dP) <= kTolerance &&
                 std::fabs(observer.trials[i].h) <= kTolerance);
  }
}

TEST(FastSearch, TheFirstTrialCenterIsTheElasticOne) {
  // Two vertical lines 16 units long, 16 apart (s = 1.6), e′ = 16: about the centroid the polar
  // moment per unit length is 8² + 16²/12, so the elastic center is (8² + 16²/12) / 16 units from
  // the centroid, on the side away from the load.
  RecordingObserver observer;
  const CoefficientResult r =
      ComputeCoefficient(PatternKind::ParallelVertical, 10, 10, 10, 0, observer, Fast());
  ASSERT_EQ(r.search.status, SearchStatus::Converged);
  EXPECT_NEAR(observer.trials.front().centroidFromCenter.X, (64 + 256.0 / 12) / 16 / 1.6, 1e-12);
  EXPECT_EQ(observer.trials.front().centroidFromCenter.Y, 0);
  EXPECT_NEAR(r.C, 1.7670, 0.00005);
}

TEST(FastSearch, StopAndTrialLimit) {
  RecordingObserver stopped;
  stopped.stopAfter = 2;
  const CoefficientResult s =
      ComputeCoefficient(PatternKind::CLoadRight, 10, 5, 4, 0, stopped, Fast());
  EXPECT_EQ(s.search.status, SearchStatus::Stopped);
  EXPECT_EQ(s.search.trials, 2);
  EXPECT_EQ(stopped.trials.size(), 2u);
  EXPECT_EQ(stopped.stopped, 1);
  EXPECT_EQ(s.C, 0);

  RecordingObserver limited;
  const CoefficientResult l =
      ComputeCoefficient(PatternKind::CLoadRight, 10, 5, 4, 0, limited, Fast(2));
  EXPECT_EQ(l.search.status, SearchStatus::TrialLimit);
  EXPECT_EQ(l.search.trials, 2);
  ASSERT_EQ(limited.failures.size(), 1u);
  EXPECT_EQ(limited.failures[0], "The search did not converge within 2 trials.");
}

TEST(FastSearch, NoEccentricityTakesTheConcentricPath) {
  RecordingObserver observer;
  const CoefficientResult r =
      ComputeCoefficient(PatternKind::ParallelVertical, 10, 10, 0, 0, observer, Fast());
  EXPECT_EQ(r.search.status, SearchStatus::Concentric);
  EXPECT_TRUE(observer.trials.empty());
  EXPECT_NEAR(r.C, 3.7123, 0.00005);
}

// dP only falls off as the center goes out on the side of the centroid away from the load: the
// search reaches a far-field state, where dP passes the test and the moment about the centroid
// does not (it used to end there, 1e4 and more away), and goes on to the equilibrium beyond the
// load's line.
TEST(FastSearch, FromTheFarFieldTheSearchGoesOnToTheEquilibriumBeyondTheLoad) {
  RecordingObserver observer;
  const CoefficientResult r =
      ComputeCoefficient(PatternKind::InvertedLLeft, 10, 10, 2, 75, observer, Fast());
  ASSERT_EQ(r.search.status, SearchStatus::Converged);
  EXPECT_LT(std::hypot(r.search.centroidFromCenter.X, r.search.centroidFromCenter.Y), 1e4);
  bool farField = false;  // an earlier trial passed both force tests
  for (std::size_t i = 0; i + 1 < observer.trials.size(); ++i) {
    farField = farField || (std::fabs(observer.trials[i].dP) <= kTolerance &&
                            std::fabs(observer.trials[i].h) <= kTolerance);
  }
  EXPECT_TRUE(farField);
  const TrialReport& last = observer.trials.back();
  EXPECT_LE(std::fabs(last.dP), kTolerance);
  EXPECT_GT(last.P, 0);  // reported the right way round beyond the load's line
}

TEST(FastSearch, AnglesOfNinetyDegreesAndMore) {
  for (double angle : {90.0, 180.0, 210.0}) {
    SCOPED_TRACE(angle);
    SearchObserver quiet;
    SearchOptions reference;
    reference.maxTrials = 5000;
    const CoefficientResult r =
        ComputeCoefficient(PatternKind::CLoadRight, 10, 5, 4, angle, quiet, reference);
    const CoefficientResult f =
        ComputeCoefficient(PatternKind::CLoadRight, 10, 5, 4, angle, quiet, Fast());
    ASSERT_EQ(f.search.status, SearchStatus::Converged);
    EXPECT_NEAR(f.C, r.C, 1e-6);
  }
}

// The refined model takes its critical ratio over the line ends as well; the fast search's
// Jacobian must follow the critical point there too.
TEST(FastSearch, RefinedModelEndsWhereTheReferenceSearchEnds) {
  const Cell cells[] = {
      {PatternKind::CLoadRight, 10, 5, 4, 0, "C shape"},
      {PatternKind::RectangleVertical, 10, 3, 2, 45, "rectangle at 45 degrees"},
      {PatternKind::InvertedLLeft, 10, 12, 1, 60, "inverted L"},
  };
  for (const Cell& c : cells) {
    SCOPED_TRACE(c.what);
    SearchObserver quiet;
    SearchOptions reference;
    reference.model = ElementModel::Refined();
    reference.maxTrials = 5000;
    SearchOptions fast = Fast();
    fast.model = ElementModel::Refined();
    const CoefficientResult r =
        ComputeCoefficient(c.kind, c.L, c.kL, c.aL, c.angle, quiet, reference);
    const CoefficientResult f = ComputeCoefficient(c.kind, c.L, c.kL, c.aL, c.angle, quiet, fast);
    ASSERT_EQ(r.search.status, SearchStatus::Converged);
    ASSERT_EQ(f.search.status, SearchStatus::Converged);
    EXPECT_NEAR(f.C, r.C, 1e-6);
    EXPECT_LE(f.search.trials, 12);
  }
}

}  // namespace
}  // namespace orvanta
