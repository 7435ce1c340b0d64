// The vector element pass against the scalar pass, which defines every result: the same elements,
// the same critical ratio, sums that differ only in their last bits, and searches that end after
// the same trials at the same C.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "geometry/patterns.h"
#include "solver/coefficient.h"
#include "solver/element_arrays.h"
#include "solver/grid.h"
#include "solver/search.h"
#include "solver/trial.h"
#include "solver/working_frame.h"
#include "solver_test_support.h"

namespace orvanta {
namespace {

using test_support::PreparedLine;
using test_support::RecordingObserver;

#ifdef ORVANTA_VECTOR_PASS_BUILT
TEST(VectorElementPass, IsBuiltInAndRunsOnAnInstructionSetOfThisProcessor) {
  EXPECT_TRUE(VectorElementPassAvailable());
  EXPECT_STRNE(VectorElementPassTarget(), "none");
}
#else
TEST(VectorElementPass, WithoutTheVectorLibraryTheScalarPassRuns) {
  EXPECT_FALSE(VectorElementPassAvailable());
  EXPECT_STREQ(VectorElementPassTarget(), "none");
}
#endif

// |a − b| within `relative` of `scale`.
::testing::AssertionResult Close(double a, double b, double scale, double relative) {
  if (std::fabs(a - b) <= relative * scale) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " and " << b << " differ by " << std::fabs(a - b)
                                       << ", more than " << relative << " of " << scale;
}

// Both passes evaluate the trial at (xRo, yRo) on `group`; everything they report must agree.
void ExpectSameTrial(const WeldGroup& group, double ePrime, const ElementModel& model, double xRo,
                     double yRo, bool withJacobian) {
  SCOPED_TRACE("center " + std::to_string(xRo) + ", " + std::to_string(yRo) +
               (withJacobian ? " with derivatives" : ""));
  NoYield yield;
  TrialEvaluator scalar(group, ePrime, model, yield, ElementPass::Scalar);
  TrialEvaluator vector(group, ePrime, model, yield, ElementPass::Vector);
  TrialSums s;
  TrialSums v;
  ASSERT_EQ(scalar.Evaluate(xRo, yRo, s, withJacobian), vector.Evaluate(xRo, yRo, v, withJacobian));
  ASSERT_TRUE(s.Finite());
  ASSERT_TRUE(v.Finite());
  EXPECT_EQ(v.n, s.n);
  EXPECT_EQ(vector.evaluations(), scalar.evaluations());
  // The critical ratio is the scalar pass's, to the bit.
  EXPECT_EQ(vector.ratio(), scalar.ratio());
  EXPECT_TRUE(Close(v.J, s.J, s.J, 1e-13));
  EXPECT_TRUE(Close(v.M, s.M, s.M, 1e-12));
  const double force = std::fabs(s.V) + std::fabs(s.H) + std::fabs(s.P);
  EXPECT_TRUE(Close(v.V, s.V, force, 1e-12));
  EXPECT_TRUE(Close(v.H, s.H, force, 1e-12));
  EXPECT_TRUE(Close(v.P, s.P, force, 1e-12));
  if (withJacobian) {
    const double slope =
        std::max({std::fabs(s.dPx), std::fabs(s.dPy), std::fabs(s.hx), std::fabs(s.hy)});
    EXPECT_TRUE(Close(v.dPx, s.dPx, slope, 1e-11));
    EXPECT_TRUE(Close(v.dPy, s.dPy, slope, 1e-11));
    EXPECT_TRUE(Close(v.hx, s.hx, slope, 1e-11));
    EXPECT_TRUE(Close(v.hy, s.hy, slope, 1e-11));
  }
  // The same elements, in the same order.
  const std::vector<WeldElement>& se = scalar.elements();
  const std::vector<WeldElement>& ve = vector.elements();
  ASSERT_EQ(ve.size(), se.size());
  for (std::size_t i = 0; i < se.size(); ++i) {
    EXPECT_EQ(ve[i].X, se[i].X);
    EXPECT_EQ(ve[i].Y, se[i].Y);
    EXPECT_EQ(ve[i].Radius, se[i].Radius);
    EXPECT_EQ(ve[i].LineNumber, se[i].LineNumber);
    EXPECT_EQ(ve[i].Length, se[i].Length);
    EXPECT_EQ(ve[i].Size, se[i].Size);
    EXPECT_EQ(ve[i].RadiusAngle, se[i].RadiusAngle);
    EXPECT_TRUE(Close(ve[i].Theta, se[i].Theta, 1.0, 1e-14)) << "element " << i;
    EXPECT_TRUE(Close(ve[i].DeltaU, se[i].DeltaU, se[i].DeltaU, 1e-14)) << "element " << i;
    EXPECT_TRUE(Close(ve[i].DeltaM, se[i].DeltaM, se[i].DeltaM, 1e-14)) << "element " << i;
  }
}

// Every kind of line (horizontal, vertical, inclined at any angle, as the load's angle turns the
// group), both models, with and without the derivatives, at centers inside, beside and far from
// the group, and on the axis of symmetry, where θ of some elements sits at its kinks.
TEST(VectorElementPass, TrialsAgreeWithTheScalarPass) {
  struct Case {
    PatternKind kind;
    double L, kL, e, angle;
  };
  const Case cases[] = {
      {PatternKind::ParallelVertical, 16, 8, 20, 0},
      {PatternKind::RectangleHorizontal, 32, 16, 24, 45},
      {PatternKind::CLoadRight, 16, 16, 8, 30},
      {PatternKind::InvertedLLeft, 40, 16, 64, 75},
      {PatternKind::ParallelHorizontal, 16, 2, 3, 15},
      {PatternKind::RectangleVertical, 16, 37.4, 10, 60},
  };
  const double centers[][2] = {{0, 0},  {3.25, -1.5}, {0.5, 0},    {-7, 12},
                               {40, 0}, {1e3, 25},    {2.8, -2.9}, {0.1, 1e-9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(PatternItemText(c.kind)) + " at " + std::to_string(c.angle));
    NoYield yield;
    WorkingFrame frame;
    ASSERT_TRUE(
        PrepareWorkingFrame(MakePatternGroup(c.kind, c.L, c.kL), c.e, c.angle, 1, yield, frame));
    for (const ElementModel& model :
         {ElementModel::Reference(), ElementModel::Refined(), ElementModel::Refined(1.5)}) {
      for (const auto& center : centers) {
        for (bool withJacobian : {false, true}) {
          ExpectSameTrial(frame.group, frame.ePrime, model, center[0], center[1], withJacobian);
        }
      }
    }
  }
}

// Lines of different sizes (each weld's strength and deformations scaled by its size over the
// reference): the vector pass takes the sizes as the scalar pass does.
TEST(VectorElementPass, WeldsOfDifferentSizesAgreeWithTheScalarPass) {
  NoYield yield;
  WorkingFrame frame;
  ASSERT_TRUE(PrepareWorkingFrame(MakePatternGroup(PatternKind::RectangleHorizontal, 32, 16), 24,
                                  35, 1, yield, frame));
  const double sizes[] = {1.0, 0.5, 2.25, 0.125};
  std::size_t k = 0;
  for (WeldLine& line : frame.group) line.RelativeSize = sizes[k++ % 4];
  for (const ElementModel& model : {ElementModel::Reference(), ElementModel::Refined()}) {
    for (const auto& center : {std::pair{3.25, -1.5}, std::pair{-7.0, 12.0}, std::pair{40.0, 0.0}}) {
      for (bool withJacobian : {false, true}) {
        ExpectSameTrial(frame.group, frame.ePrime, model, center.first, center.second,
                        withJacobian);
      }
    }
  }
}

// The pass is built for several instruction sets and the processor's best is chosen at run time:
// every one this processor supports (on x86-64 from the portable one to AVX-512) gives the same
// trials as the scalar pass.
TEST(VectorElementPass, EveryInstructionSetBuiltInAgreesWithTheScalarPass) {
  const std::vector<std::string> targets = VectorPassTargets();
#ifdef ORVANTA_VECTOR_PASS_BUILT
  EXPECT_GE(targets.size(), 2u);  // at least one vector instruction set and the portable one
#endif
  NoYield yield;
  WorkingFrame frame;
  ASSERT_TRUE(PrepareWorkingFrame(MakePatternGroup(PatternKind::CLoadLeft, 16, 24), 12, 30, 1,
                                  yield, frame));
  for (const std::string& target : targets) {
    SCOPED_TRACE(target);
    ASSERT_TRUE(ForceVectorPassTarget(target));
    EXPECT_EQ(std::string(VectorElementPassTarget()), target);
    for (bool withJacobian : {false, true}) {
      ExpectSameTrial(frame.group, frame.ePrime, ElementModel::Reference(), 2.5, -3.25,
                      withJacobian);
      ExpectSameTrial(frame.group, frame.ePrime, ElementModel::Refined(), 2.5, -3.25, withJacobian);
    }
  }
  EXPECT_TRUE(ForceVectorPassTarget(""));
  EXPECT_FALSE(ForceVectorPassTarget("no such instruction set"));
}

// Groups of fewer elements than a vector holds, and of a count that leaves a part vector: the
// padding must add nothing.
TEST(VectorElementPass, PartVectorsAddNothing) {
  for (double length : {1.0, 3.0, 7.0, 9.0, 17.0}) {
    SCOPED_TRACE("line of " + std::to_string(length));
    const WeldGroup group = {PreparedLine(-length / 2, 5, length / 2, 5),
                             PreparedLine(2, -1, 2 + length / 3, -1 - length)};
    for (bool withJacobian : {false, true}) {
      ExpectSameTrial(group, 12, ElementModel::Reference(), 1.25, -0.75, withJacobian);
      ExpectSameTrial(group, 12, ElementModel::Refined(), 1.25, -0.75, withJacobian);
    }
  }
}

// An element whose centre is the trial center is left out by the scalar pass; the vector pass
// hands such a trial to it, so the sums are the scalar pass's exactly.
TEST(VectorElementPass, AnElementOnTheTrialCenterIsLeftOutAsTheScalarPassDoes) {
  const WeldGroup group = {PreparedLine(-8, 0, 8, 0), PreparedLine(-8, 6, 8, 6)};
  NoYield yield;
  TrialEvaluator scalar(group, 20, ElementModel::Reference(), yield, ElementPass::Scalar);
  TrialEvaluator vector(group, 20, ElementModel::Reference(), yield, ElementPass::Vector);
  for (bool withJacobian : {false, true}) {
    TrialSums s;
    TrialSums v;
    // The trial center (−xRo, −yRo) = (0.5, 0): the centre of an element of the first line.
    ASSERT_TRUE(scalar.Evaluate(-0.5, 0, s, withJacobian));
    ASSERT_TRUE(vector.Evaluate(-0.5, 0, v, withJacobian));
    EXPECT_EQ(s.n, 31u);
    EXPECT_EQ(v.n, s.n);
    EXPECT_EQ(v.M, s.M);
    EXPECT_EQ(v.V, s.V);
    EXPECT_EQ(v.H, s.H);
    EXPECT_EQ(v.J, s.J);
    EXPECT_EQ(v.dPx, s.dPx);
    EXPECT_EQ(vector.elements().size(), 31u);
  }
}

// A trial center on the load's line of action gives a load that is not finite in both passes:
// the search reports the same failure with either.
TEST(VectorElementPass, TrialsThatAreNotFiniteFailAsInTheScalarPass) {
  SearchOptions scalar;
  scalar.start = WorkingCenter{-24, 0};  // e′ = 24: the load's line
  SearchOptions vector = scalar;
  vector.elementPass = ElementPass::Vector;
  RecordingObserver s;
  RecordingObserver v;
  const CoefficientResult rs =
      ComputeCoefficient(PatternKind::RectangleHorizontal, 10, 8, 12, 0, s, scalar);
  const CoefficientResult rv =
      ComputeCoefficient(PatternKind::RectangleHorizontal, 10, 8, 12, 0, v, vector);
  EXPECT_EQ(rs.search.status, SearchStatus::Failed);
  EXPECT_EQ(rv.search.status, rs.search.status);
  EXPECT_EQ(rv.search.failure.kind, rs.search.failure.kind);
  EXPECT_EQ(v.failures, s.failures);
}

struct Compared {
  CoefficientResult scalar;
  CoefficientResult vector;
  RecordingObserver scalarLog;
  RecordingObserver vectorLog;
};

void Compare(PatternKind kind, double L, double kL, double aL, double angle, SearchOptions options,
             Compared& out) {
  options.elementPass = ElementPass::Scalar;
  out.scalar = ComputeCoefficient(kind, L, kL, aL, angle, out.scalarLog, options);
  options.elementPass = ElementPass::Vector;
  out.vector = ComputeCoefficient(kind, L, kL, aL, angle, out.vectorLog, options);
}

// The sixteen reference cases (L = 10, kL = 5, aL = 4 at 0° and 30°), both methods and both
// models: the vector pass ends after the same trials (the reference search may take one more or
// one fewer) at the same C: within 2e-7 with the reference search, 1e-9 with the fast one. The
// log of every trial agrees to its printed digits.
TEST(VectorElementPass, ReferenceCasesEndAtTheScalarPassesCoefficient) {
  for (int p = 0; p < kPatternCount; ++p) {
    const auto kind = static_cast<PatternKind>(p);
    for (double angle : {0.0, 30.0}) {
      for (SearchMethod method : {SearchMethod::Reference, SearchMethod::Fast}) {
        for (const ElementModel& model : {ElementModel::Reference(), ElementModel::Refined()}) {
          SCOPED_TRACE(std::string(PatternItemText(kind)) + " at " + std::to_string(angle) +
                       (method == SearchMethod::Fast ? ", fast" : ", reference") +
                       (model.kind == ModelKind::Refined ? ", refined" : ""));
          SearchOptions options;
          options.method = method;
          options.model = model;
          options.withElements = true;
          Compared c;
          Compare(kind, 10, 5, 4, angle, options, c);
          ASSERT_EQ(c.scalar.search.status, SearchStatus::Converged);
          ASSERT_EQ(c.vector.search.status, SearchStatus::Converged);
          const bool fast = method == SearchMethod::Fast;
          EXPECT_TRUE(Close(c.vector.C, c.scalar.C, c.scalar.C, fast ? 1e-9 : 2e-7));
          EXPECT_LE(std::llabs(c.vector.search.trials - c.scalar.search.trials), fast ? 0 : 1);
          if (c.vector.search.trials == c.scalar.search.trials) {
            EXPECT_EQ(c.vector.search.elementEvaluations, c.scalar.search.elementEvaluations);
          }
          const std::size_t trials = std::min(c.scalarLog.trials.size(), c.vectorLog.trials.size());
          for (std::size_t t = 0; t < trials; ++t) {
            const TrialReport& s = c.scalarLog.trials[t];
            const TrialReport& v = c.vectorLog.trials[t];
            ASSERT_TRUE(Close(v.centroidFromCenter.X, s.centroidFromCenter.X, 1.0, 1e-10)) << "trial " << s.trial;
            ASSERT_TRUE(Close(v.centroidFromCenter.Y, s.centroidFromCenter.Y, 1.0, 1e-10)) << "trial " << s.trial;
            ASSERT_EQ(v.elements, s.elements);
          }
          // The solution drawn from either pass: the same elements and forces.
          ASSERT_TRUE(c.scalar.solution && c.vector.solution);
          const std::vector<ElementState>& se = c.scalar.solution->elements;
          const std::vector<ElementState>& ve = c.vector.solution->elements;
          ASSERT_EQ(ve.size(), se.size());
          double most = 0.0;
          for (const ElementState& e : se) most = std::max(most, e.utilization);
          for (std::size_t i = 0; i < se.size(); ++i) {
            EXPECT_TRUE(Close(ve[i].x, se[i].x, 1.0, 1e-9));
            EXPECT_TRUE(Close(ve[i].fx, se[i].fx, 1.0, 1e-9));
            EXPECT_TRUE(Close(ve[i].fy, se[i].fy, 1.0, 1e-9));
            EXPECT_TRUE(Close(ve[i].utilization, se[i].utilization, 1.0, 1e-9));
            // Elements whose utilizations tie to the last bits (mirror images) may share the mark
            // the other way round.
            if (ve[i].critical != se[i].critical) {
              EXPECT_TRUE(Close(se[i].utilization, most, 1.0, 1e-12)) << "element " << i;
            }
          }
          const auto critical = [](const std::vector<ElementState>& states) {
            return std::count_if(states.begin(), states.end(),
                                 [](const ElementState& e) { return e.critical; });
          };
          EXPECT_EQ(critical(ve), 1);
          EXPECT_EQ(critical(se), 1);
        }
      }
    }
  }
}

// A sample of the standard grid (every 29th cell: all patterns, angles, k and a), both methods
// with the reference model and the fast search with the refined one.
// Not named for the standard grid, whose tests the sanitizer run leaves out; skipped where there
// is no vector pass, as it would compare the scalar pass with itself.
TEST(VectorElementPass, GridSampleEndsAtTheScalarPassesCoefficient) {
  if (!VectorElementPassAvailable()) GTEST_SKIP() << "no vector pass in this build";
  const std::vector<GridCell> all =
      MakeGrid(std::vector<PatternKind>(AllPatterns().begin(), AllPatterns().end()),
               StandardAngles(), StandardKs(), StandardAs());
  std::vector<GridCell> sample;
  for (std::size_t i = 0; i < all.size(); i += 29) sample.push_back(all[i]);
  struct Run {
    SearchMethod method;
    ElementModel model;
    double tolerance;
  };
  for (const Run& run : {Run{SearchMethod::Reference, ElementModel::Reference(), 2e-7},
                         Run{SearchMethod::Fast, ElementModel::Reference(), 1e-9},
                         Run{SearchMethod::Fast, ElementModel::Refined(), 1e-9}}) {
    SearchOptions options;
    options.method = run.method;
    options.model = run.model;
    options.maxTrials = 5000;
    const std::vector<CellResult> scalar = RunGrid(sample, 10, options);
    options.elementPass = ElementPass::Vector;
    const std::vector<CellResult> vector = RunGrid(sample, 10, options);
    for (std::size_t i = 0; i < sample.size(); ++i) {
      const GridCell& c = sample[i];
      SCOPED_TRACE("pattern " + std::to_string(static_cast<int>(c.kind)) + ", angle " +
                   std::to_string(c.angle) + ", k " + std::to_string(c.k) + ", a " +
                   std::to_string(c.a) +
                   (run.method == SearchMethod::Fast ? ", fast" : ", reference"));
      ASSERT_EQ(scalar[i].status, SearchStatus::Converged);
      ASSERT_EQ(vector[i].status, SearchStatus::Converged);
      EXPECT_TRUE(Close(vector[i].C, scalar[i].C, scalar[i].C, run.tolerance));
      EXPECT_LE(std::llabs(vector[i].trials - scalar[i].trials),
                run.method == SearchMethod::Fast ? 0 : 1);
    }
  }
}

}  // namespace
}  // namespace orvanta
