// Welds of a group with sizes of their own: the element law scales each weld's strength (its
// throat) and its deformations with its size over the reference size, and C is per unit of the
// reference size.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry/custom_group.h"
#include "solver/custom_coefficient.h"
#include "solver/load_deformation.h"
#include "weld_file/weld_group_file.h"

namespace orvanta {
namespace {

// 0.60 × 70 ksi × √2/2 per inch of weld and per sixteenth of size: C of a longitudinal weld.
constexpr double kLongitudinalC = 0.6 * 70 * 0.70710678118654752 / 16;

SearchOptions Options(ModelKind model, SearchMethod method) {
  SearchOptions options;
  options.method = method;
  options.maxTrials = 20000;
  options.model = model == ModelKind::Refined ? ElementModel::Refined() : ElementModel::Reference();
  return options;
}

CustomCoefficientResult Solve(const CustomGroup& group,
                              const SearchOptions& options = Options(ModelKind::Refined,
                                                                     SearchMethod::Fast)) {
  SearchObserver observer;
  return ComputeCustomCoefficient(group, observer, options);
}

bool Solved(const CustomCoefficientResult& r) {
  return r.coefficient.search.status == SearchStatus::Converged ||
         r.coefficient.search.status == SearchStatus::Concentric;
}

WeldLine Line(double x1, double y1, double x2, double y2,
              std::optional<double> size = std::nullopt) {
  WeldLine line;
  line.Start = {x1, y1};
  line.End = {x2, y2};
  line.Size = size;
  return line;
}

// The bracket of three sides (a 12 in vertical, a 6 in top and a 4 in bottom return) with an
// eccentric load, and a ring segment with a line: groups with lines and arcs.
CustomGroup Bracket() {
  CustomGroup g;
  g.lines = {Line(0, 0, 0, 12), Line(0, 12, 6, 12), Line(0, 0, 4, 0)};
  g.loadPoint = {10, 6};
  g.loadAngle = 15;
  g.loadDirection = DirectionFromAngle(15);
  g.characteristicLength = 12;
  return g;
}

CustomGroup ArcAndLine() {
  CustomGroup g;
  g.lines = {Line(-5, -6, 5, -6)};
  WeldArc arc;
  arc.Center = {0, 0};
  arc.Radius = 5;
  arc.StartAngle = 0;
  arc.EndAngle = 180;
  g.arcs = {arc};
  g.loadPoint = {7, 1};
  g.loadAngle = 0;
  g.loadDirection = DirectionFromAngle(0);
  return g;
}

// Every weld given one and the same size is the group without sizes: the same C to the bit, in
// both models and with both searches, through the group file and back.
TEST(WeldSizes, OneSizeForEveryWeldGivesTheGroupsCToTheBit) {
  for (const CustomGroup& plain : {Bracket(), ArcAndLine()}) {
    CustomGroup sized = plain;
    for (WeldLine& line : sized.lines) line.Size = 0.3125;
    for (WeldArc& arc : sized.arcs) arc.Size = 0.3125;
    CustomGroup read;
    ASSERT_EQ(ParseWeldGroup(WriteWeldGroup(sized), read), "");
    ASSERT_TRUE(read.lines.front().Size.has_value());
    for (ModelKind model : {ModelKind::Reference, ModelKind::Refined}) {
      for (SearchMethod method : {SearchMethod::Reference, SearchMethod::Fast}) {
        // The reference search on the arcs' thousands of elements takes most of a minute: the
        // lines alone show that it takes the sizes as the fast search does.
        if (method == SearchMethod::Reference && !plain.arcs.empty()) continue;
        const CustomCoefficientResult a = Solve(plain, Options(model, method));
        const CustomCoefficientResult b = Solve(read, Options(model, method));
        ASSERT_TRUE(Solved(a));
        ASSERT_TRUE(Solved(b));
        EXPECT_EQ(b.coefficient.C, a.coefficient.C);
        EXPECT_EQ(b.coefficient.search.trials, a.coefficient.search.trials);
      }
    }
  }
}

// The strength is homogeneous in the sizes: every size times 2 (the reference kept) doubles C,
// since the forces and the deformations of every weld double together; and the sizes against a
// reference twice as large halve it.
TEST(WeldSizes, DoublingEverySizeDoublesTheStrength) {
  for (const CustomGroup& plain : {Bracket(), ArcAndLine()}) {
    CustomGroup sized = plain;
    const double sizes[] = {0.25, 0.375, 0.1875};
    std::size_t k = 0;
    for (WeldLine& line : sized.lines) line.Size = sizes[k++ % 3];
    for (WeldArc& arc : sized.arcs) arc.Size = sizes[k++ % 3];
    sized.referenceSize = 0.25;
    CustomGroup doubled = sized;
    for (WeldLine& line : doubled.lines) line.Size = *line.Size * 2;
    for (WeldArc& arc : doubled.arcs) arc.Size = *arc.Size * 2;
    CustomGroup halvedReference = sized;
    halvedReference.referenceSize = 0.5;
    const CustomCoefficientResult a = Solve(sized);
    const CustomCoefficientResult b = Solve(doubled);
    const CustomCoefficientResult c = Solve(halvedReference);
    ASSERT_TRUE(Solved(a) && Solved(b) && Solved(c));
    EXPECT_NEAR(b.coefficient.C / a.coefficient.C, 2.0, 2e-8);
    EXPECT_NEAR(c.coefficient.C / a.coefficient.C, 0.5, 2e-8);
    // Different sizes do change C: the group is not the one of one size.
    const CustomCoefficientResult plainC = Solve(plain);
    EXPECT_GT(std::fabs(a.coefficient.C / plainC.coefficient.C - 1), 1e-3);
  }
}

// Under a load through the centroid of the throats, the welds of a linear group each reach their
// full strength, and the strength is the sum of each weld's: 0.60 FEXX × 0.707 × size × length ×
// (1 + 0.5 sin^1.5 θ). Longitudinal and transverse welds take J2.4's larger of Rwl + Rwt and
// 0.85 Rwl + 1.5 Rwt with each weld's own throat. Hand values, both models.
TEST(WeldSizes, ConcentricLoadTakesEachWeldAtItsOwnSize) {
  struct Case {
    const char* name;
    std::vector<WeldLine> lines;
    WeldPoint loadPoint;
    double angle;
    double l;
    double C;  // by hand: (Σ strength) / (reference sixteenths × l)
  };
  // Reference 1/4 in: sizes 1/4 and 1/8 in are relative 1 and 0.5.
  const Case cases[] = {
      // Two vertical lines 10 in long, 6 in apart, 1/4 and 1/8 in: the throats' centroid lies at
      // x = 6 × 0.5 / 1.5 = 2, not at the lines' middle. C = k (10 + 5) / 10.
      {"two parallel lines along the load",
       {Line(0, 0, 0, 10, 0.25), Line(6, 0, 6, 10, 0.125)},
       {2, 5},
       0,
       10,
       kLongitudinalC * 15 / 10},
      // The same lines loaded across: every weld at 1.5 times its strength.
      {"two parallel lines across the load",
       {Line(0, 0, 0, 10, 0.25), Line(6, 0, 6, 10, 0.125)},
       {2, 5},
       90,
       10,
       kLongitudinalC * 1.5 * 15 / 10},
      // A vertical 10 in at 1/4 in and a horizontal 8 in at 1/8 in: Rwl = 10 k, Rwt = 4 k,
      // max(14, 8.5 + 6) = 14.5.
      {"longitudinal and transverse welds",
       {Line(0, 0, 0, 10, 0.25), Line(1, -1, 9, -1, 0.125)},
       {(0 * 10 + 5 * 4) / 14.0, (5 * 10 + -1 * 4) / 14.0},
       0,
       10,
       kLongitudinalC * 14.5 / 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CustomGroup g;
    g.lines = c.lines;
    g.loadPoint = c.loadPoint;
    g.loadAngle = c.angle;
    g.loadDirection = DirectionFromAngle(c.angle);
    g.characteristicLength = c.l;
    for (ModelKind model : {ModelKind::Reference, ModelKind::Refined}) {
      const CustomCoefficientResult r = Solve(g, Options(model, SearchMethod::Fast));
      ASSERT_EQ(r.coefficient.search.status, SearchStatus::Concentric);
      EXPECT_NEAR(r.coefficient.C, c.C, 1e-9 * c.C);
    }
  }
}

// A weld of half the size beside one of the reference size: its strength halves, and so do its
// deformations, so that it reaches its ultimate deformation first. C lies between the group
// whose second weld has the reference size and the group without it, and rises with its size.
TEST(WeldSizes, ASmallerWeldGivesAStrengthBetweenTheGroupWithoutItAndWithItsFullSize) {
  CustomGroup full = Bracket();
  CustomGroup without = full;
  without.lines.pop_back();
  const double fullC = Solve(full).coefficient.C;
  const double withoutC = Solve(without).coefficient.C;
  double previous = 0.0;
  for (double size : {0.1, 0.25, 0.5, 0.75}) {
    SCOPED_TRACE(size);
    CustomGroup g = full;
    g.lines.back().Size = size;
    g.referenceSize = 1.0;
    const CustomCoefficientResult r = Solve(g);
    ASSERT_TRUE(Solved(r));
    EXPECT_LT(r.coefficient.C, fullC);
    EXPECT_GT(r.coefficient.C, previous);
    previous = r.coefficient.C;
  }
  EXPECT_GT(previous, withoutC);
}

}  // namespace
}  // namespace orvanta
