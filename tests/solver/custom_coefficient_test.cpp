#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry/angles.h"
#include "geometry/custom_group.h"
#include "geometry/patterns.h"
#include "solver/coefficient.h"
#include "solver/custom_coefficient.h"
#include "solver/load_deformation.h"
#include "solver/weld_constants.h"
#include "solver/weld_elements.h"
#include "weld_file/weld_group_file.h"

namespace orvanta {
namespace {

constexpr double kFullPi = 3.14159265358979323846;

SearchOptions Options(ModelKind model = ModelKind::Refined,
                      SearchMethod method = SearchMethod::Fast) {
  SearchOptions options;
  options.method = method;
  options.maxTrials = 20000;
  options.model = model == ModelKind::Refined ? ElementModel::Refined() : ElementModel::Reference();
  return options;
}

CustomCoefficientResult Solve(const CustomGroup& group, const SearchOptions& options = Options(),
                              double refinement = 1) {
  SearchObserver observer;
  return ComputeCustomCoefficient(group, observer, options, refinement);
}

// A group through its file: written, read back, checked.
CustomGroup ThroughFile(const CustomGroup& group) {
  CustomGroup read;
  const std::string problem = ParseWeldGroup(WriteWeldGroup(group), read);
  EXPECT_EQ(problem, "");
  return read;
}

// A pattern as a group file in the pattern's own frame: its lines as the builder lays them out
// for L, kL (the "Load at Left" shapes mirrored, so that the load lies to the right), the load's
// line through (centroid + aL, centroid) at the angle, l = L.
CustomGroup PatternAsGroup(PatternKind kind, double L, double kL, double aL, double angle) {
  CustomGroup group;
  for (const WeldLine& line : MakePatternGroup(kind, L, kL)) {
    WeldLine plain;
    plain.Start = line.Start;
    plain.End = line.End;
    group.lines.push_back(plain);
  }
  const WeldGroup lines = MakePatternGroup(kind, L, kL);
  group.loadPoint = {Centroid(lines).X + aL, Centroid(lines).Y};
  group.loadAngle = angle;
  group.loadDirection = DirectionFromAngle(angle);
  group.characteristicLength = L;
  return ThroughFile(group);
}

TEST(CustomGroup, EachPatternAsAGroupFileGivesThePatternsRefinedC) {
  struct Case {
    double kL, aL, angle;
  };
  for (PatternKind kind : AllPatterns()) {
    for (const Case& c : {Case{5, 5, 30}, Case{10, 12, 0}}) {
      SCOPED_TRACE(std::string(PatternSlug(kind)) + " kL " + std::to_string(c.kL) + " angle " +
                   std::to_string(c.angle));
      SearchObserver observer;
      const CoefficientResult pattern =
          ComputeCoefficient(kind, 10, c.kL, c.aL, c.angle, observer, Options());
      ASSERT_EQ(pattern.search.status, SearchStatus::Converged);
      const CustomCoefficientResult custom = Solve(PatternAsGroup(kind, 10, c.kL, c.aL, c.angle));
      ASSERT_EQ(custom.coefficient.search.status, SearchStatus::Converged);
      EXPECT_NEAR(custom.coefficient.C / pattern.C, 1.0, 1e-4)
          << custom.coefficient.C << " against " << pattern.C;
      // The centers agree as well: the pattern's center is the centroid relative to it.
      ASSERT_TRUE(custom.ic.has_value());
      const double size = 10 + c.kL;
      EXPECT_NEAR(custom.ic->X, custom.centroid.X - pattern.search.centroidFromCenter.X, 2e-3 * size);
      EXPECT_NEAR(custom.ic->Y, custom.centroid.Y - pattern.search.centroidFromCenter.Y, 2e-3 * size);
    }
  }
}

// A bracket welded on three sides with unequal flanges, a weld at an angle and a part of a circle.
CustomGroup Bracket() {
  CustomGroup group;
  group.lines = {{{0, 0}, {0, 10}}, {{0, 10}, {6, 10}}, {{0, 0}, {3.5, 0}}, {{6, 10}, {8, 7}}};
  group.arcs = {{{4, 4}, 2, -30, 120}};
  group.loadPoint = {14, 5};
  group.loadDirection = DirectionFromAngle(20);
  return group;
}

// Where the transformation puts a point: turned by `turn` degrees about the origin, then moved,
// mirrored in x first when asked.
struct Motion {
  double turn = 0.0;
  WeldPoint move;
  bool mirror = false;

  WeldPoint Vector(WeldPoint v) const {
    if (mirror) v.X = -v.X;
    const double a = turn * kFullPi / 180;
    return {v.X * std::cos(a) - v.Y * std::sin(a), v.X * std::sin(a) + v.Y * std::cos(a)};
  }
  WeldPoint Point(const WeldPoint& p) const {
    const WeldPoint v = Vector(p);
    return {v.X + move.X, v.Y + move.Y};
  }
  CustomGroup Apply(const CustomGroup& group) const {
    CustomGroup moved = group;
    for (WeldLine& line : moved.lines) {
      line.Start = Point(line.Start);
      line.End = Point(line.End);
    }
    for (WeldArc& arc : moved.arcs) {
      arc.Center = Point(arc.Center);
      // Mirrored, the arc from a to b runs counter-clockwise from 180 − b to 180 − a.
      const double start = mirror ? 180 - arc.EndAngle : arc.StartAngle;
      const double end = mirror ? 180 - arc.StartAngle : arc.EndAngle;
      arc.StartAngle = start + turn;
      arc.EndAngle = end + turn;
      while (arc.StartAngle > 360 || arc.EndAngle > 360) {
        arc.StartAngle -= 360;
        arc.EndAngle -= 360;
      }
    }
    moved.loadPoint = Point(group.loadPoint);
    moved.loadDirection = Vector(group.loadDirection);
    moved.loadAngle.reset();
    return moved;
  }
};

TEST(CustomGroup, TurningMovingOrMirroringTheGroupAndItsLoadLeavesCAndMovesTheCenter) {
  const CustomGroup base = Bracket();
  const CustomCoefficientResult reference = Solve(base);
  ASSERT_EQ(reference.coefficient.search.status, SearchStatus::Converged);
  ASSERT_TRUE(reference.ic.has_value());
  EXPECT_GT(reference.coefficient.C, 0.5);
  const Motion motions[] = {
      {37.25, {0, 0}, false},   {-123.4, {250, -80}, false}, {90, {0, 0}, false},
      {180, {-3, 7}, false},    {0, {1e3, 2e3}, false},      {0, {0, 0}, true},
      {211.7, {-40, 15}, true}, {-90, {0, 0}, true},
  };
  for (const Motion& motion : motions) {
    SCOPED_TRACE("turn " + std::to_string(motion.turn) + (motion.mirror ? " mirrored" : ""));
    const CustomGroup moved = ThroughFile(motion.Apply(base));
    const CustomCoefficientResult result = Solve(moved);
    ASSERT_EQ(result.coefficient.search.status, SearchStatus::Converged);
    EXPECT_NEAR(result.coefficient.C, reference.coefficient.C, 1e-6);
    ASSERT_TRUE(result.ic.has_value());
    const WeldPoint expected = motion.Point(*reference.ic);
    EXPECT_NEAR(result.ic->X, expected.X, 1e-6 * 10);
    EXPECT_NEAR(result.ic->Y, expected.Y, 1e-6 * 10);
    const WeldPoint centroid = motion.Point(reference.centroid);
    EXPECT_NEAR(result.centroid.X, centroid.X, 1e-9 * 1e3);
    EXPECT_NEAR(result.centroid.Y, centroid.Y, 1e-9 * 1e3);
  }
}

TEST(CustomGroup, TheReferenceModelIsAlsoUnchangedByATurn) {
  const CustomGroup base = Bracket();
  const CustomCoefficientResult reference = Solve(base, Options(ModelKind::Reference));
  ASSERT_EQ(reference.coefficient.search.status, SearchStatus::Converged);
  const CustomCoefficientResult turned =
      Solve(Motion{64.5, {9, 9}, false}.Apply(base), Options(ModelKind::Reference));
  ASSERT_EQ(turned.coefficient.search.status, SearchStatus::Converged);
  EXPECT_NEAR(turned.coefficient.C, reference.coefficient.C, 1e-6);
}

CustomGroup Circle(WeldPoint center, double radius, WeldPoint loadPoint, double angle) {
  CustomGroup group;
  group.arcs = {{center, radius, 0, 360}};
  group.loadPoint = loadPoint;
  group.loadDirection = DirectionFromAngle(angle);
  return group;
}

// The concentric strength of a whole circle from the force law alone: every piece of the
// continuous circle (100,000 of them, exact arc lengths) moved by the ultimate deformation of the
// weakest direction (across the load), against the plain sum at the longitudinal strength; C per
// unit of the circumference.
double ConcentricCircleC(double radius) {
  constexpr int kPieces = 100000;
  const double dphi = 2 * kFullPi / kPieces;
  const double deformation = UltimateDeformation(kHalfPi);
  double translation = 0.0;
  for (int i = 0; i < kPieces; ++i) {
    const double phi = (i + 0.5) * dphi;
    // The tangent (−sin φ, cos φ) against a load along y: θ from the load's direction.
    WeldElement piece;
    piece.Theta = std::atan2(std::fabs(std::sin(phi)), std::fabs(std::cos(phi)));
    piece.DeltaM = DeformationAtMaxStress(piece.Theta);
    piece.Length = radius * dphi;
    translation += ElementForce(piece, deformation);
  }
  const double circumference = 2 * kFullPi * radius;
  const double plain = kNominalWeldStress * kThroatFactor * kWeldSize * circumference;
  return std::max(translation, plain) / circumference / kSixteenthsPerUnit / kWeldSize;
}

TEST(CustomGroup, AFullCircleUnderALoadThroughItsCenterGivesTheConcentricStrength) {
  for (double angle : {0.0, 20.0, -75.0}) {
    SCOPED_TRACE(angle);
    const CustomCoefficientResult result = Solve(Circle({3, -2}, 5, {3, -2}, angle));
    ASSERT_EQ(result.coefficient.search.status, SearchStatus::Concentric);
    EXPECT_FALSE(result.ic.has_value());
    EXPECT_NEAR(result.characteristicLength, 2 * kFullPi * 5, 1e-12);
    EXPECT_NEAR(result.coefficient.C, ConcentricCircleC(5), 1e-5);
  }
}

TEST(CustomGroup, ACircleUnderAnEccentricLoadConverges) {
  const double concentric = Solve(Circle({0, 0}, 3, {0, 0}, 0)).coefficient.C;
  double previous = concentric;
  for (double e : {0.5, 3.0, 12.0}) {
    SCOPED_TRACE(e);
    const CustomCoefficientResult result = Solve(Circle({0, 0}, 3, {e, 0}, 0));
    ASSERT_EQ(result.coefficient.search.status, SearchStatus::Converged);
    // The farther the load, the less it takes; the center lies on the other side, on the axis.
    EXPECT_LT(result.coefficient.C, previous);
    previous = result.coefficient.C;
    ASSERT_TRUE(result.ic.has_value());
    EXPECT_LT(result.ic->X, 0);
    EXPECT_NEAR(result.ic->Y, 0, 1e-6);
  }
}

TEST(CustomGroup, ArcsAreDividedFineEnoughThatFinerChordsChangeCByLessThan1e5) {
  struct Case {
    const char* name;
    CustomGroup group;
  };
  CustomGroup plate;  // a plate welded to a pipe on its lower half, and two straight welds
  plate.arcs = {{{0, 0}, 4, 180, 360}};
  plate.lines = {{{-4, 0}, {-4, 6}}, {{4, 0}, {4, 6}}};
  plate.loadPoint = {9, 2};
  plate.loadDirection = {0.2, -1};
  const Case cases[] = {
      {"circle, load 10 radii away", Circle({0, 0}, 3, {30, 1}, 15)},
      {"circle, concentric", Circle({0, 0}, 3, {0, 0}, 15)},
      {"bracket with an arc", Bracket()},
      {"plate on a half pipe", plate},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double C = Solve(c.group).coefficient.C;
    ASSERT_GT(C, 0);
    for (double finer : {2.0, 4.0}) {
      const double refined = Solve(c.group, Options(), finer).coefficient.C;
      EXPECT_LT(std::fabs(refined - C), 1e-5)
          << C << " with chords " << finer << " times finer: " << refined;
    }
  }
}

// A circle with the load 4/3 of its radius from its center, by the refined model: with the joints
// between its chords left out of the critical points, C converges with the square of the chord
// length (1.2373784, 1.2373787, 1.2373788 for chords of 0.5°, 0.25°, 0.125°). With every joint
// taken as a line end, it converged only with the chord length, from above, towards the same
// limit (1.2375175, 1.2374483, 1.2374136).
TEST(CustomGroup, ACircleConvergesWithTheSquareOfTheChordLength) {
  const CustomGroup circle = Circle({0, 0}, 3, {4, 1}, 15);
  const double C = Solve(circle).coefficient.C;
  const double twice = Solve(circle, Options(), 2).coefficient.C;
  const double four = Solve(circle, Options(), 4).coefficient.C;
  EXPECT_LT(std::fabs(twice - C) / C, 1e-6);
  EXPECT_LT(std::fabs(four - C) / C, 1e-6);
  // Each halving moves C by about a quarter as much as the one before.
  EXPECT_NEAR((twice - four) / (C - twice), 0.25, 0.1);
}

TEST(CustomGroup, ASymmetricGroupLoadedAcrossItsAxisHasItsCenterOnTheAxis) {
  // Symmetric about the x axis: two flanges, a web and an arc, then turned and moved; the load
  // crosses the axis at right angles at x = 12.
  CustomGroup group;
  group.lines = {{{0, -5}, {0, 5}}, {{0, 5}, {7, 5}}, {{0, -5}, {7, -5}}};
  group.arcs = {{{7, 0}, 5, -90, 90}};
  group.loadPoint = {12, 0};
  group.loadDirection = {0, -1};
  for (const Motion& motion :
       {Motion{0, {0, 0}, false}, Motion{33.3, {4, -9}, false}, Motion{-140, {0, 20}, true}}) {
    SCOPED_TRACE(motion.turn);
    const CustomCoefficientResult result = Solve(motion.Apply(group));
    ASSERT_EQ(result.coefficient.search.status, SearchStatus::Converged);
    ASSERT_TRUE(result.ic.has_value());
    // The distance of the center from the axis: the axis passes through the moved (0, 0) along
    // the moved (1, 0).
    const WeldPoint origin = motion.Point({0, 0});
    const WeldPoint axis = motion.Vector({1, 0});
    const double off = (result.ic->X - origin.X) * -axis.Y + (result.ic->Y - origin.Y) * axis.X;
    EXPECT_NEAR(off, 0, 1e-6);
  }
}

// A closed ring has no ends: the joints between its chords are inside the weld, so the critical
// point is an element's centre and the element flagged critical is fully used. Were the joints
// taken as ends, the critical point would lie on a joint (on the circle, a little farther from the
// center than the chords' midpoints) and C would come out higher by about 1e-4.
TEST(CustomGroup, TheJointsOfARingAreNotCriticalPoints) {
  SearchOptions options = Options(ModelKind::Refined);
  options.withElements = true;
  for (const CustomGroup& ring : {Circle({0, 0}, 3, {4, 1}, 15), Circle({2, -1}, 5, {30, 0}, 60),
                                  Circle({0, 0}, 1, {0.5, 0}, 0)}) {
    const CustomCoefficientResult result = Solve(ring, options);
    ASSERT_EQ(result.coefficient.search.status, SearchStatus::Converged);
    ASSERT_TRUE(result.coefficient.solution.has_value());
    int critical = 0;
    for (const ElementState& e : result.coefficient.solution->elements) {
      EXPECT_LE(e.utilization, 1 + 1e-12);
      if (e.critical) {
        ++critical;
        EXPECT_NEAR(e.utilization, 1, 1e-9);
      }
    }
    EXPECT_EQ(critical, 1);
  }
}

TEST(CustomGroup, TheElementsAndTheCenterAreInTheFilesCoordinatesAndBalanceTheLoad) {
  SearchOptions options = Options();
  options.withElements = true;
  const CustomGroup group = Motion{71, {5, -3}, false}.Apply(Bracket());
  const CustomCoefficientResult result = Solve(group, options);
  ASSERT_EQ(result.coefficient.search.status, SearchStatus::Converged);
  ASSERT_TRUE(result.coefficient.solution.has_value());
  const Solution& solution = *result.coefficient.solution;
  EXPECT_NEAR(solution.centroid.X, result.centroid.X, 1e-12);
  ASSERT_TRUE(solution.hasCenter);
  EXPECT_NEAR(solution.center.X + solution.centroid.X, result.ic->X, 1e-9);
  EXPECT_NEAR(solution.center.Y + solution.centroid.Y, result.ic->Y, 1e-9);
  // The forces add up to C along the load and their moment about the centroid is C times the
  // load's (the load's line through loadPoint, relative to the centroid).
  double fx = 0, fy = 0, moment = 0;
  for (const ElementState& e : solution.elements) {
    fx += e.fx;
    fy += e.fy;
    moment += e.x * e.fy - e.y * e.fx;
  }
  const double C = result.coefficient.C;
  const double n = std::hypot(group.loadDirection.X, group.loadDirection.Y);
  const WeldPoint u{group.loadDirection.X / n, group.loadDirection.Y / n};
  EXPECT_NEAR(fx, C * u.X, 1e-4);
  EXPECT_NEAR(fy, C * u.Y, 1e-4);
  const WeldPoint p{group.loadPoint.X - result.centroid.X, group.loadPoint.Y - result.centroid.Y};
  EXPECT_NEAR(moment, C * (p.X * u.Y - p.Y * u.X), 1e-3);
  // Every element lies on the welds: within the bracket's bounding box, moved.
  for (const ElementState& e : solution.elements) {
    const WeldPoint at{e.x + solution.centroid.X, e.y + solution.centroid.Y};
    EXPECT_LT(std::hypot(at.X - 5, at.Y + 3), 15);
  }
}

TEST(CustomGroup, TheLoadAngleHasTheWindowsSense) {
  // A direction of (−sin 30°, −cos 30°) and an angle of 30° are one load.
  CustomGroup byAngle = Bracket();
  byAngle.loadAngle = 30;
  byAngle.loadDirection = DirectionFromAngle(30);
  CustomGroup byDirection = Bracket();
  byDirection.loadDirection = {-0.5, -std::sqrt(3.0) / 2};
  EXPECT_NEAR(Solve(ThroughFile(byAngle)).coefficient.C,
              Solve(ThroughFile(byDirection)).coefficient.C, 1e-9);
}

TEST(CustomGroup, TheObserverSeesCentersInTheFilesOrientation) {
  class Last : public SearchObserver {
   public:
    void OnConverged(const TrialReport& report) override { last = report; }
    TrialReport last;
  } observer;
  const CustomGroup group = Motion{120, {0, 0}, false}.Apply(Bracket());
  const CustomCoefficientResult result = ComputeCustomCoefficient(group, observer, Options());
  ASSERT_TRUE(result.ic.has_value());
  EXPECT_NEAR(observer.last.centroidFromCenter.X, result.centroid.X - result.ic->X, 1e-9);
  EXPECT_NEAR(observer.last.centroidFromCenter.Y, result.centroid.Y - result.ic->Y, 1e-9);
}

}  // namespace
}  // namespace orvanta
