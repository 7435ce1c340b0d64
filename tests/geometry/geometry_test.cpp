#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "format/number_format.h"
#include "geometry/angles.h"
#include "geometry/centroid_location.h"
#include "geometry/group_validation.h"
#include "geometry/patterns.h"
#include "geometry/weld_group.h"

namespace orvanta {
namespace {

TEST(Angles, UseTheProgramsTruncatedPi) {
  EXPECT_EQ(DegToRad(180), 3.14159265358979);
  EXPECT_EQ(DegToRad(90), 1.570796326794895);
  EXPECT_EQ(RadToDeg(3.14159265358979), 180);
  // The truncated π leaves cos(90°) about 1.6e-15 instead of 0, so a load at 90° is eccentric.
  EXPECT_NE(std::cos(DegToRad(90)), 0.0);
  EXPECT_NEAR(std::cos(DegToRad(90)), 1.6e-15, 0.1e-15);
}

TEST(Angles, MinOf) {
  EXPECT_EQ(MinOf(10, 5), 5);
  EXPECT_EQ(MinOf(5, 10), 5);
  EXPECT_EQ(MinOf(7, 7), 7);
}

WeldLine Line(double x1, double y1, double x2, double y2) {
  WeldLine line;
  line.Start = {x1, y1};
  line.End = {x2, y2};
  return line;
}

TEST(WeldGroup, LineLength) {
  EXPECT_EQ(LineLength(Line(0, 0, 16, 0)), 16);
  EXPECT_EQ(LineLength(Line(16, 16, 16, 0)), 16);
  EXPECT_EQ(LineLength(Line(3, 3, 3, 3)), 0);
  EXPECT_EQ(LineLength(Line(0, 0, 3, 4)), 5);
}

TEST(Patterns, ScaleFactor) {
  EXPECT_DOUBLE_EQ(ScaleFactor(10, 5), 3.2);  // the smaller dimension becomes 16
  EXPECT_DOUBLE_EQ(ScaleFactor(2, 10), 8);
  EXPECT_DOUBLE_EQ(ScaleFactor(8, 0), 2);  // kL = 0: scaled up to 16 ...
  EXPECT_DOUBLE_EQ(ScaleFactor(16, 0), 1);
  EXPECT_DOUBLE_EQ(ScaleFactor(20, 0), 1);  // ... never down
}

void ExpectLines(const WeldGroup& group, const std::vector<WeldLine>& expected) {
  ASSERT_EQ(group.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(group[i].Start.X, expected[i].Start.X);
    EXPECT_EQ(group[i].Start.Y, expected[i].Start.Y);
    EXPECT_EQ(group[i].End.X, expected[i].End.X);
    EXPECT_EQ(group[i].End.Y, expected[i].End.Y);
    EXPECT_EQ(group[i].Angle, 0);
    EXPECT_EQ(group[i].Slope, 0);
  }
}

TEST(Patterns, LayoutOfEveryPattern) {
  const double L = 32, k = 16;  // L = 10, kL = 5 scaled by 3.2
  ExpectLines(MakePatternGroup(PatternKind::ParallelVertical, L, k),
              {Line(0, 0, 0, L), Line(k, 0, k, L)});
  ExpectLines(MakePatternGroup(PatternKind::ParallelHorizontal, L, k),
              {Line(0, 0, L, 0), Line(0, k, L, k)});
  ExpectLines(MakePatternGroup(PatternKind::RectangleVertical, L, k),
              {Line(0, 0, k, 0), Line(k, 0, k, L), Line(0, L, k, L), Line(0, 0, 0, L)});
  ExpectLines(MakePatternGroup(PatternKind::RectangleHorizontal, L, k),
              {Line(0, 0, L, 0), Line(L, 0, L, k), Line(0, k, L, k), Line(0, 0, 0, k)});
  ExpectLines(MakePatternGroup(PatternKind::CLoadRight, L, k),
              {Line(0, 0, k, 0), Line(0, 0, 0, L), Line(0, L, k, L)});
  ExpectLines(MakePatternGroup(PatternKind::CLoadLeft, L, k),
              {Line(0, 0, k, 0), Line(k, 0, k, L), Line(0, L, k, L)});
  ExpectLines(MakePatternGroup(PatternKind::InvertedLRight, L, k),
              {Line(0, 0, 0, L), Line(0, L, k, L)});
  ExpectLines(MakePatternGroup(PatternKind::InvertedLLeft, L, k),
              {Line(0, L, k, L), Line(k, 0, k, L)});
}

TEST(Patterns, LayoutWithoutSecondDimension) {
  // Parallel and rectangular shapes keep all their lines: coincident, or of length 0.
  ExpectLines(MakePatternGroup(PatternKind::ParallelVertical, 16, 0),
              {Line(0, 0, 0, 16), Line(0, 0, 0, 16)});
  ExpectLines(MakePatternGroup(PatternKind::ParallelHorizontal, 16, 0),
              {Line(0, 0, 16, 0), Line(0, 0, 16, 0)});
  ExpectLines(MakePatternGroup(PatternKind::RectangleVertical, 16, 0),
              {Line(0, 0, 0, 0), Line(0, 0, 0, 16), Line(0, 16, 0, 16), Line(0, 0, 0, 16)});
  // The C and inverted-L shapes become one vertical line.
  for (PatternKind kind : {PatternKind::CLoadRight, PatternKind::CLoadLeft,
                           PatternKind::InvertedLRight, PatternKind::InvertedLLeft}) {
    SCOPED_TRACE(static_cast<int>(kind));
    ExpectLines(MakePatternGroup(kind, 16, 0), {Line(0, 0, 0, 16)});
  }
}

TEST(Patterns, NamesAndParsing) {
  EXPECT_EQ(PatternItemText(PatternKind::ParallelVertical), " Vertical Parallel");
  EXPECT_EQ(PatternItemText(PatternKind::InvertedLLeft), " Inverted L - Load at Left");
  for (PatternKind kind : AllPatterns()) {
    EXPECT_EQ(ParsePatternKind(PatternSlug(kind)), kind);
    EXPECT_EQ(ParsePatternKind(std::to_string(static_cast<int>(kind))), kind);
    EXPECT_EQ(ParsePatternKind(PatternItemText(kind).substr(1)), kind);
  }
  EXPECT_EQ(ParsePatternKind("C-LOAD-RIGHT"), PatternKind::CLoadRight);
  EXPECT_FALSE(ParsePatternKind("8").has_value());
  EXPECT_FALSE(ParsePatternKind("").has_value());
  EXPECT_FALSE(ParsePatternKind("triangle").has_value());
}

TEST(CentroidLocation, NumbersAndStatesOfTheUnsymmetricalPatterns) {
  // xL = kL²/(L + 2kL) for the C shapes, at mid-height; xL = kL²/(2(L + kL)),
  // yL = L²/(2(L + kL)) for the L shapes.
  const double L = 7.3, kL = 2.9;
  for (PatternKind kind : {PatternKind::CLoadRight, PatternKind::CLoadLeft}) {
    const CentroidLocation c = LocateCentroid(kind, L, kL);
    EXPECT_EQ(c.state, CentroidState::Located);
    EXPECT_NEAR(c.x, kL * kL / (L + 2 * kL), 1e-12);
    EXPECT_TRUE(c.atMidHeight);
  }
  for (PatternKind kind : {PatternKind::InvertedLRight, PatternKind::InvertedLLeft}) {
    const CentroidLocation l = LocateCentroid(kind, L, kL);
    EXPECT_EQ(l.state, CentroidState::Located);
    EXPECT_NEAR(l.x, kL * kL / (2 * (L + kL)), 1e-12);
    EXPECT_NEAR(l.y, L * L / (2 * (L + kL)), 1e-12);
    EXPECT_FALSE(l.atMidHeight);
  }
  EXPECT_EQ(LocateCentroid(PatternKind::CLoadLeft, 0, 0).state, CentroidState::NoWeld);
  EXPECT_EQ(LocateCentroid(PatternKind::InvertedLRight, 1e200, 5).state, CentroidState::Overflow);
  EXPECT_EQ(LocateCentroid(PatternKind::RectangleVertical, 10, 5).state, CentroidState::NotShown);
}

// A valid group of a line and an arc, spoilt one way at a time: the first problem is found, with
// the piece it lies in and the values that show it.
TEST(FindGroupProblem, NamesWhatWhereAndTheValue) {
  using What = GroupProblem::What;
  const auto valid = [] {
    CustomGroup g;
    g.lines = {WeldLine{{0, 0}, {0, 10}}, WeldLine{{5, 0}, {5, 10}}};
    g.arcs = {WeldArc{{20, 5}, 3, 0, 180}};
    g.loadPoint = {9, 5};
    return g;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    std::function<void(CustomGroup&)> spoil;
    What what;
    std::size_t index;
    double value;
    double other;
  };
  const Case cases[] = {
      {"no weld", [](CustomGroup& g) {
         g.lines.clear();
         g.arcs.clear();
       }, What::NoWeld, 0, 0, 0},
      {"line end", [&](CustomGroup& g) { g.lines[1].End.Y = nan; }, What::LineEndNotFinite, 1, 0,
       0},
      {"line end beyond 1e100", [](CustomGroup& g) { g.lines[0].Start.X = -2e100; },
       What::LineEndNotFinite, 0, 0, 0},
      {"point line", [](CustomGroup& g) { g.lines[1].End = g.lines[1].Start; },
       What::LineWithoutLength, 1, 5, 0},
      {"arc center", [](CustomGroup& g) { g.arcs[0].Center.X = 1e101; },
       What::ArcCenterNotFinite, 0, 0, 0},
      {"radius", [](CustomGroup& g) { g.arcs[0].Radius = -3; }, What::ArcRadiusOutOfRange, 0,
       -3, 0},
      {"start angle", [](CustomGroup& g) { g.arcs[0].StartAngle = 400; },
       What::ArcStartAngleOutOfRange, 0, 400, 0},
      {"end angle", [](CustomGroup& g) { g.arcs[0].EndAngle = -10; },
       What::ArcEndAngleOutOfRange, 0, -10, 0},
      {"short line", [](CustomGroup& g) { g.lines[0].End = {0, 1e-6}; }, What::LineTooShort, 0,
       1e-6, 10},
      {"tiny arc", [](CustomGroup& g) { g.arcs[0].Radius = 1e-9; }, What::ArcChordsTooShort, 0,
       std::nan(""), 10},
      {"load point", [&](CustomGroup& g) { g.loadPoint.Y = nan; }, What::LoadPointNotFinite, 0, 0,
       0},
      {"load angle", [](CustomGroup& g) { g.loadAngle = -361; }, What::LoadAngleOutOfRange, 0,
       -361, 0},
      {"direction", [](CustomGroup& g) { g.loadDirection = {0, 0}; },
       What::LoadDirectionWithoutLength, 0, 0, 0},
      {"characteristic length", [](CustomGroup& g) { g.characteristicLength = 0; },
       What::CharacteristicLengthOutOfRange, 0, 0, 0},
      {"characteristic length below 1e-6 of the longest weld",
       [](CustomGroup& g) { g.characteristicLength = 9.9e-6; }, What::CharacteristicLengthTooShort,
       0, 9.9e-6, 10},
  };
  EXPECT_FALSE(FindGroupProblem(valid()).has_value());
  CustomGroup atTheLimit = valid();
  atTheLimit.characteristicLength = 1e-5;  // 1e-6 of the longest weld, 10
  EXPECT_FALSE(FindGroupProblem(atTheLimit).has_value());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CustomGroup g = valid();
    c.spoil(g);
    const std::optional<GroupProblem> problem = FindGroupProblem(g);
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->what, c.what);
    EXPECT_EQ(problem->index, c.index);
    if (!std::isnan(c.value)) {
      EXPECT_DOUBLE_EQ(problem->value, c.value);
    }
    if (c.what != What::ArcChordsTooShort) {
      EXPECT_EQ(problem->other, c.other);
    } else {
      EXPECT_LT(problem->value, kMinPieceRatio * problem->other);
    }
  }
}

TEST(FindGroupProblem, CountsThePiecesOfTooFinelyDividedArcs) {
  CustomGroup g;
  g.lines = {WeldLine{{0, 0}, {0, 10}}};
  // Each full circle takes 720 chords of 0.5°: 14 of them exceed the 10,000 pieces.
  for (int i = 0; i < 14; ++i) g.arcs.push_back(WeldArc{{20.0 * i, 0}, 3, 0, 360});
  const std::optional<GroupProblem> problem = FindGroupProblem(g);
  ASSERT_TRUE(problem.has_value());
  EXPECT_EQ(problem->what, GroupProblem::What::TooManyPieces);
  EXPECT_EQ(problem->index, 1u);
  EXPECT_EQ(problem->count, GroupPieceCount(g));
  EXPECT_GT(problem->count, static_cast<double>(kMaxGroupPieces));
}

}  // namespace
}  // namespace orvanta
