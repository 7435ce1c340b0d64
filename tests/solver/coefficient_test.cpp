#include "solver/coefficient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "presentation/texts.h"
#include "solver/weld_constants.h"

namespace orvanta {
namespace {

struct ReferenceCase {
  PatternKind kind;
  double atZero;
  double atThirty;
};

// L = 10, kL = 5, aL = 4: the coefficients to four decimals.
TEST(Coefficient, ReferenceValuesOfTheEightBuilders) {
  const ReferenceCase cases[] = {
      {PatternKind::ParallelVertical, 2.7541, 2.9489},
      {PatternKind::ParallelHorizontal, 3.0163, 3.0751},
      {PatternKind::RectangleVertical, 4.5503, 4.8036},
      {PatternKind::RectangleHorizontal, 4.3018, 4.6306},
      {PatternKind::CLoadRight, 3.2435, 3.3996},
      {PatternKind::CLoadLeft, 3.1507, 3.1396},
      {PatternKind::InvertedLRight, 2.2473, 2.4770},
      {PatternKind::InvertedLLeft, 2.0570, 2.1868},
  };
  for (const ReferenceCase& c : cases) {
    SCOPED_TRACE(PatternItemText(c.kind));
    SearchObserver quiet;
    const CoefficientResult zero = ComputeCoefficient(c.kind, 10, 5, 4, 0, quiet);
    const CoefficientResult thirty = ComputeCoefficient(c.kind, 10, 5, 4, 30, quiet);
    ASSERT_EQ(zero.search.status, SearchStatus::Converged);
    ASSERT_EQ(thirty.search.status, SearchStatus::Converged);
    EXPECT_LT(zero.search.trials, kReferenceTrials);  // all of them by the plain step rule
    EXPECT_NEAR(zero.C, c.atZero, 0.00005);
    EXPECT_NEAR(thirty.C, c.atThirty, 0.00005);
    EXPECT_DOUBLE_EQ(zero.scale, 3.2);
    EXPECT_DOUBLE_EQ(zero.Lp, 32);
    EXPECT_DOUBLE_EQ(zero.kLp, 16);
    EXPECT_DOUBLE_EQ(zero.e, 12.8);
    EXPECT_EQ(zero.C, zero.search.P / 32);
  }
}

TEST(Coefficient, EveryPatternKindSolvesItsOwnPattern) {
  // ComputeCoefficient lays out the pattern it is given: its C is that of the search on that
  // pattern's group, and the eight patterns give eight different C.
  std::vector<double> Cs;
  for (int index = 0; index < kPatternCount; ++index) {
    const auto kind = static_cast<PatternKind>(index);
    SearchObserver quiet;
    const CoefficientResult r = ComputeCoefficient(kind, 10, 5, 4, 30, quiet);
    const SearchResult direct =
        FindInstantaneousCenter(MakePatternGroup(kind, r.Lp, r.kLp), r.Lp, r.e, r.scale, 30, quiet);
    EXPECT_EQ(r.C, CoefficientOfLoad(direct.P, r.Lp)) << PatternItemText(kind);
    Cs.push_back(r.C);
  }
  std::sort(Cs.begin(), Cs.end());
  EXPECT_EQ(std::unique(Cs.begin(), Cs.end()), Cs.end());
}

TEST(Coefficient, VerticalParallelEndToEnd) {
  SearchObserver quiet;
  const CoefficientResult concentric =
      ComputeCoefficient(PatternKind::ParallelVertical, 10, 10, 0, 0, quiet);
  EXPECT_EQ(concentric.search.status, SearchStatus::Concentric);
  EXPECT_DOUBLE_EQ(concentric.scale, 1.6);
  EXPECT_NEAR(concentric.C, 3.7123, 0.00005);
  const CoefficientResult eccentric =
      ComputeCoefficient(PatternKind::ParallelVertical, 10, 10, 10, 0, quiet);
  EXPECT_EQ(eccentric.search.status, SearchStatus::Converged);
  EXPECT_NEAR(eccentric.C, 1.7670, 0.00005);
}

TEST(Coefficient, NegativeEccentricityActsLikeItsMagnitude) {
  SearchObserver quiet;
  EXPECT_EQ(ComputeCoefficient(PatternKind::CLoadRight, 10, 5, -4, 30, quiet).C,
            ComputeCoefficient(PatternKind::CLoadRight, 10, 5, 4, 30, quiet).C);
}

TEST(Coefficient, CoincidentLinesCarryTwiceTheLoadOfOne) {
  // With kL = 0 the parallel pattern has two welds on the same line, the C shape one.
  SearchObserver quiet;
  for (double L : {8.0, 20.0}) {
    const CoefficientResult two =
        ComputeCoefficient(PatternKind::ParallelVertical, L, 0, 3, 15, quiet);
    const CoefficientResult one = ComputeCoefficient(PatternKind::CLoadRight, L, 0, 3, 15, quiet);
    ASSERT_EQ(two.search.status, SearchStatus::Converged);
    EXPECT_NEAR(two.C, 2 * one.C, 1e-6);
    EXPECT_EQ(two.Lp, L > 16 ? L : 16);
  }
}

TEST(Coefficient, ScalingMakesTheResultIndependentOfTheUnit) {
  SearchObserver quiet;
  const double inches = ComputeCoefficient(PatternKind::InvertedLLeft, 10, 5, 4, 30, quiet).C;
  const double millimetres =
      ComputeCoefficient(PatternKind::InvertedLLeft, 254, 127, 101.6, 30, quiet).C;
  EXPECT_NEAR(inches, millimetres, 1e-9);
}

TEST(Coefficient, ZeroLengthIsRefused) {
  SearchObserver quiet;
  const CoefficientResult r = ComputeCoefficient(PatternKind::CLoadRight, 0, 5, 4, 0, quiet);
  EXPECT_EQ(r.search.status, SearchStatus::Failed);
  EXPECT_EQ(r.search.failure.kind, FailureKind::ZeroL);
  EXPECT_EQ(FailureMessage(r.search.failure), "The value for L cannot be ZERO!");
  EXPECT_EQ(r.C, 0);
}

TEST(Coefficient, DimensionsThatCannotBeScaledAreRefused) {
  SearchObserver quiet;
  const CoefficientResult r =
      ComputeCoefficient(PatternKind::RectangleVertical, 1e300, 1e-300, 1, 0, quiet);
  EXPECT_EQ(r.search.status, SearchStatus::Failed);
  EXPECT_EQ(r.search.failure.kind, FailureKind::Unscalable);
  EXPECT_FALSE(FailureMessage(r.search.failure).empty());
  EXPECT_EQ(r.C, 0);
}

}  // namespace
}  // namespace orvanta
