#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "format/number_format.h"
#include "geometry/angles.h"
#include "geometry/centroid_display.h"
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

struct CentroidCase {
  PatternKind kind;
  double L, kL;
  const char* x;
  const char* y;
};

TEST(CentroidDisplay, UnsymmetricalPatterns) {
  const CentroidCase cases[] = {
      {PatternKind::CLoadRight, 10, 5, "1.25 ", "Midpoint"},
      {PatternKind::CLoadLeft, 10, 5, "1.25 ", "Midpoint"},
      {PatternKind::InvertedLRight, 10, 5, "0.8333 ", "3.3333 "},
      {PatternKind::InvertedLLeft, 10, 5, "0.8333 ", "3.3333 "},
      {PatternKind::CLoadRight, 10, 0, "0.0 ", "Midpoint"},
      {PatternKind::CLoadLeft, 10, 0, "0.0 ", "Midpoint"},
      {PatternKind::InvertedLRight, 10, 0, "0.0 ", "5.0 "},
      {PatternKind::InvertedLLeft, 10, 0, "0.0 ", "5.0 "},
      {PatternKind::CLoadRight, 0, 6, "3.0 ", "Midpoint"},  // the two flanges alone
      {PatternKind::CLoadRight, 0, 0, "N.A.", "N.A."},
      {PatternKind::InvertedLRight, 0, 0, "N.A.", "N.A."},
      {PatternKind::InvertedLLeft, 0, 0, "N.A.", "N.A."},
      {PatternKind::CLoadLeft, 0, 0, "*ERROR*", "*ERROR*"},
  };
  for (const CentroidCase& c : cases) {
    SCOPED_TRACE(std::string(PatternItemText(c.kind)) + " L=" + std::to_string(c.L) +
                 " kL=" + std::to_string(c.kL));
    const CentroidDisplay display = ComputeCentroidDisplay(c.kind, c.L, c.kL);
    EXPECT_TRUE(display.enabled);
    EXPECT_EQ(display.xText, c.x);
    EXPECT_EQ(display.yText, c.y);
  }
}

TEST(CentroidDisplay, ClosedFormsHold) {
  // xL = kL²/(L + 2kL) for the C shapes; xL = kL²/(2(L + kL)), yL = L²/(2(L + kL)) for the L.
  const double L = 7.3, kL = 2.9;
  EXPECT_EQ(ComputeCentroidDisplay(PatternKind::CLoadLeft, L, kL).xText,
            FormatCentroidDimension(kL * kL / (L + 2 * kL)));
  const CentroidDisplay l = ComputeCentroidDisplay(PatternKind::InvertedLLeft, L, kL);
  EXPECT_EQ(l.xText, FormatCentroidDimension(kL * kL / (2 * (L + kL))));
  EXPECT_EQ(l.yText, FormatCentroidDimension(L * L / (2 * (L + kL))));
  EXPECT_EQ(ComputeCentroidDisplay(PatternKind::CLoadRight, 10, 5, ",").xText, "1,25 ");
}

TEST(CentroidDisplay, SymmetricalPatternsAreBlankAndDisabled) {
  for (PatternKind kind : {PatternKind::ParallelVertical, PatternKind::ParallelHorizontal,
                           PatternKind::RectangleVertical, PatternKind::RectangleHorizontal}) {
    const CentroidDisplay display = ComputeCentroidDisplay(kind, 10, 5);
    EXPECT_FALSE(display.enabled);
    EXPECT_EQ(display.xText, "");
    EXPECT_EQ(display.yText, "");
  }
}

TEST(CentroidDisplay, DimensionsTooLargeToSquareShowNoInfinity) {
  for (PatternKind kind : {PatternKind::CLoadRight, PatternKind::InvertedLLeft}) {
    const CentroidDisplay display = ComputeCentroidDisplay(kind, 1e200, 5);
    EXPECT_EQ(display.xText, "Too large");
    EXPECT_EQ(display.yText, "Too large");
    const CentroidDisplay inf = ComputeCentroidDisplay(kind, INFINITY, INFINITY);
    EXPECT_EQ(inf.xText, "Too large");
  }
}

}  // namespace
}  // namespace orvanta
