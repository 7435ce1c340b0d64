// The solution as data: the elements of the equilibrium reported, in the user's frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/angles.h"
#include "geometry/patterns.h"
#include "solver/coefficient.h"
#include "solver/weld_elements.h"
#include "solver_test_support.h"

namespace orvanta {
namespace {

using test_support::RecordingObserver;

struct Case {
  PatternKind kind;
  double L, kL, aL, angle;
  SearchMethod method;
};

CoefficientResult Solve(const Case& c, bool withElements = true,
                        ElementModel model = ElementModel::Reference()) {
  RecordingObserver observer;
  SearchOptions options;
  options.method = c.method;
  options.model = model;
  options.withElements = withElements;
  return ComputeCoefficient(c.kind, c.L, c.kL, c.aL, c.angle, observer, options);
}

// The distance of a point from a segment.
double DistanceToLine(const WeldLine& line, double x, double y) {
  const double dx = line.End.X - line.Start.X;
  const double dy = line.End.Y - line.Start.Y;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((x - line.Start.X) * dx + (y - line.Start.Y) * dy) / length2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(x - line.Start.X - t * dx, y - line.Start.Y - t * dy);
}

class SolutionTest : public ::testing::TestWithParam<Case> {};

TEST_P(SolutionTest, ForcesBalanceTheLoadTurnAboutTheCenterAndTheCriticalIsTheSmallestRatio) {
  const Case c = GetParam();
  const CoefficientResult r = Solve(c);
  ASSERT_EQ(r.search.status, SearchStatus::Converged);
  ASSERT_TRUE(r.solution.has_value());
  const Solution& s = *r.solution;
  ASSERT_FALSE(s.elements.empty());
  ASSERT_TRUE(s.hasCenter);
  EXPECT_EQ(s.elements.size(), r.search.elements);

  // The center is the search's, relative to the centroid.
  EXPECT_DOUBLE_EQ(s.center.X, -r.search.centroidFromCenter.X);
  EXPECT_DOUBLE_EQ(s.center.Y, -r.search.centroidFromCenter.Y);
  // The load: at (|aL|, 0), pointing down at 0°.
  const double theta = DegToRad(c.angle);
  EXPECT_DOUBLE_EQ(s.loadPoint.X, std::fabs(c.aL));
  EXPECT_NEAR(s.loadDirection.X, -std::sin(theta), 1e-15);
  EXPECT_NEAR(s.loadDirection.Y, -std::cos(theta), 1e-15);
  // The centroid of the pattern as laid out.
  const WeldGroup laid = MakePatternGroup(c.kind, c.L, c.kL);
  EXPECT_NEAR(s.centroid.X, Centroid(laid).X, 1e-12);
  EXPECT_NEAR(s.centroid.Y, Centroid(laid).Y, 1e-12);

  // The residuals are within 1e-6 of the solver's force, which is L′ (= scale·L) times the
  // units of C; the arm of the moment is at most a few times the group's size.
  const double forceTolerance = 2e-6 / r.Lp;
  double sumX = 0.0, sumY = 0.0, moment = 0.0;
  int criticals = 0;
  double smallestRatio = std::numeric_limits<double>::infinity();
  std::size_t smallestAt = 0;
  for (std::size_t i = 0; i < s.elements.size(); ++i) {
    const ElementState& e = s.elements[i];
    sumX += e.fx;
    sumY += e.fy;
    moment += e.x * e.fy - e.y * e.fx;
    criticals += e.critical ? 1 : 0;
    EXPECT_GT(e.utilization, 0.0);
    EXPECT_LE(e.utilization, 1.0 + 1e-12);
    // Every element lies on a weld line.
    double nearest = std::numeric_limits<double>::infinity();
    const WeldLine* on = nullptr;
    for (const WeldLine& line : s.lines) {
      const double d = DistanceToLine(line, e.x, e.y);
      if (d < nearest) {
        nearest = d;
        on = &line;
      }
    }
    ASSERT_LT(nearest, 1e-9 * std::max(c.L, c.kL)) << "element " << i;
    // Perpendicular to its radius from the center.
    const double rx = e.x - s.center.X;
    const double ry = e.y - s.center.Y;
    const double f = std::hypot(e.fx, e.fy);
    const double radius = std::hypot(rx, ry);
    EXPECT_NEAR((rx * e.fx + ry * e.fy) / (radius * f), 0.0, 1e-12) << "element " << i;
    // Its Δu/r, from the angle between its force and its line, independently of the solver's
    // element list.
    const double ux = on->End.X - on->Start.X;
    const double uy = on->End.Y - on->Start.Y;
    const double cosine =
        std::min(1.0, std::fabs(ux * e.fx + uy * e.fy) / (std::hypot(ux, uy) * f));
    const double ratio = UltimateDeformation(std::acos(cosine)) / radius;
    if (ratio < smallestRatio) {
      smallestRatio = ratio;
      smallestAt = i;
    }
  }
  EXPECT_EQ(criticals, 1);
  EXPECT_TRUE(s.elements[smallestAt].critical) << "element " << smallestAt;
  EXPECT_NEAR(s.elements[smallestAt].utilization, 1.0, 1e-9);
  // ΣF = C × the load's direction; Σ moment about the centroid = the load's.
  EXPECT_NEAR(sumX, r.C * s.loadDirection.X, forceTolerance);
  EXPECT_NEAR(sumY, r.C * s.loadDirection.Y, forceTolerance);
  const double loadMoment =
      r.C * (s.loadPoint.X * s.loadDirection.Y - s.loadPoint.Y * s.loadDirection.X);
  EXPECT_NEAR(moment, loadMoment, forceTolerance * 10 * (std::fabs(c.aL) + std::max(c.L, c.kL)));
}

INSTANTIATE_TEST_SUITE_P(
    KnownGroups, SolutionTest,
    ::testing::Values(Case{PatternKind::CLoadRight, 10, 5, 4, 30, SearchMethod::Reference},
                      Case{PatternKind::CLoadRight, 10, 5, 4, 30, SearchMethod::Fast},
                      Case{PatternKind::InvertedLRight, 10, 5, 4, 0, SearchMethod::Reference},
                      Case{PatternKind::RectangleHorizontal, 10, 5, 0.5, 0, SearchMethod::Fast},
                      Case{PatternKind::ParallelVertical, 10, 10, 10, 45, SearchMethod::Fast},
                      Case{PatternKind::CLoadLeft, 10, 5, 4, -60, SearchMethod::Reference},
                      Case{PatternKind::InvertedLLeft, 8, 3, 12, 120, SearchMethod::Fast}));

// Turning the load by half a turn reverses it: the same C and center, every force reversed.
// Turning it to −angle on a group symmetric about the x axis mirrors the solution in y.
TEST(SolutionTurnTest, AHalfTurnReversesTheForcesAndAMirroredAngleMirrorsTheSolution) {
  const Case base{PatternKind::RectangleVertical, 10, 6, 5, 30, SearchMethod::Fast};
  Case half = base;
  half.angle = 210;
  Case mirrored = base;
  mirrored.angle = -30;
  const CoefficientResult a = Solve(base);
  const CoefficientResult b = Solve(half);
  const CoefficientResult m = Solve(mirrored);
  ASSERT_TRUE(a.solution && b.solution && m.solution);
  EXPECT_NEAR(a.C, b.C, 1e-6);
  EXPECT_NEAR(a.C, m.C, 1e-6);
  EXPECT_NEAR(a.solution->center.X, b.solution->center.X, 1e-4);
  EXPECT_NEAR(a.solution->center.Y, b.solution->center.Y, 1e-4);
  EXPECT_NEAR(a.solution->center.X, m.solution->center.X, 1e-4);
  EXPECT_NEAR(a.solution->center.Y, -m.solution->center.Y, 1e-4);
  EXPECT_GT(std::fabs(a.solution->center.Y), 0.1);  // the mirror is not trivial
  ASSERT_EQ(a.solution->elements.size(), b.solution->elements.size());
  ASSERT_EQ(a.solution->elements.size(), m.solution->elements.size());
  // Matched by position.
  const auto find = [](const Solution& s, double x, double y) -> const ElementState* {
    for (const ElementState& e : s.elements) {
      if (std::hypot(e.x - x, e.y - y) < 1e-9) return &e;
    }
    return nullptr;
  };
  const double F = a.C;  // forces of the order of C / elements; compare to C
  for (const ElementState& e : a.solution->elements) {
    const ElementState* p = find(*b.solution, e.x, e.y);
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->fx, -e.fx, 1e-5 * F);
    EXPECT_NEAR(p->fy, -e.fy, 1e-5 * F);
    EXPECT_NEAR(p->utilization, e.utilization, 1e-5);
    const ElementState* q = find(*m.solution, e.x, -e.y);
    ASSERT_NE(q, nullptr);
    // The mirror of the force (fx, −fy), reversed as the mirrored load is.
    EXPECT_NEAR(q->fx, -e.fx, 1e-5 * F);
    EXPECT_NEAR(q->fy, e.fy, 1e-5 * F);
  }
}

TEST(SolutionOptionTest, OnlyOnRequestAndForTheLowerOfTwoEquilibria) {
  const Case c{PatternKind::CLoadRight, 10, 5, 4, 30, SearchMethod::Reference};
  const CoefficientResult without = Solve(c, false);
  EXPECT_FALSE(without.solution.has_value());
  EXPECT_TRUE(without.search.elementStates.empty());
  const CoefficientResult with = Solve(c, true);
  EXPECT_EQ(with.C, without.C);  // the same search
  EXPECT_EQ(with.search.trials, without.search.trials);

  // Two horizontal lines 50 apart, aL = 100, at 0°: the reference search first ends on the axis
  // (C = 0.9347130); the check finds the lower equilibrium, whose center lies about 14 off it.
  const Case two{PatternKind::ParallelHorizontal, 10, 50, 100, 0, SearchMethod::Reference};
  const CoefficientResult r = Solve(two);
  ASSERT_TRUE(r.secondEquilibrium.has_value());
  ASSERT_TRUE(r.solution.has_value());
  EXPECT_NEAR(r.C, 0.8914493, 1e-6);
  EXPECT_DOUBLE_EQ(r.solution->center.X, -r.search.centroidFromCenter.X);
  EXPECT_DOUBLE_EQ(r.solution->center.Y, -r.search.centroidFromCenter.Y);
  EXPECT_GT(std::fabs(r.solution->center.Y), 5.0);
  double sumY = 0.0;
  for (const ElementState& e : r.solution->elements) sumY += e.fy;
  EXPECT_NEAR(sumY, -r.C, 1e-6);
}

TEST(SolutionOptionTest, AConcentricLoadHasNoCenterAndNoElements) {
  const CoefficientResult r =
      Solve({PatternKind::RectangleVertical, 10, 5, 0, 0, SearchMethod::Fast});
  ASSERT_EQ(r.search.status, SearchStatus::Concentric);
  ASSERT_TRUE(r.solution.has_value());
  EXPECT_FALSE(r.solution->hasCenter);
  EXPECT_TRUE(r.solution->elements.empty());
  EXPECT_EQ(r.solution->lines.size(), 4u);
}

TEST(SolutionOptionTest, TheRefinedModelsForcesBalanceTheLoadToo) {
  const CoefficientResult r = Solve({PatternKind::CLoadRight, 10, 5, 4, 30, SearchMethod::Fast},
                                    true, ElementModel::Refined());
  ASSERT_TRUE(r.solution.has_value());
  double sumX = 0.0, sumY = 0.0;
  int criticals = 0;
  for (const ElementState& e : r.solution->elements) {
    sumX += e.fx;
    sumY += e.fy;
    criticals += e.critical;
  }
  EXPECT_EQ(criticals, 1);
  EXPECT_NEAR(sumX, r.C * r.solution->loadDirection.X, 2e-6 / r.Lp);
  EXPECT_NEAR(sumY, r.C * r.solution->loadDirection.Y, 2e-6 / r.Lp);
}

}  // namespace
}  // namespace orvanta
