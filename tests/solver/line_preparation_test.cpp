/*
 * Tests PrepareLines, which puts each line's end points in order, drops short lines and yields
 * once per line. It also tests GetLineAngle and GetLineSlope.
 */
#include "solver/line_preparation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/angles.h"

namespace orvanta {
namespace {

WeldLine Line(double x1, double y1, double x2, double y2) {
  WeldLine line;
  line.Start = {x1, y1};
  line.End = {x2, y2};
  return line;
}

// Counts calls so the test can check how often PrepareLines yields.
class CountingYield final : public YieldPoint {
 public:
  void Yield() override { ++count; }
  int count = 0;
};

TEST(PrepareLines, OrdersEndPoints) {
  // The expected points show the rule: the end with the smaller X comes first, and when both ends
  // share an X the smaller Y does. So (0,16)–(0,0) becomes (0,0)–(0,16).
  WeldGroup group = {Line(0, 16, 0, 0), Line(16, 0, 0, 0), Line(4, 3, 0, 0), Line(2, 5, 2, 9)};
  CountingYield yield;
  PrepareLines(group, yield);
  ASSERT_EQ(group.size(), 4u);
  const double expected[4][4] = {{0, 0, 0, 16}, {0, 0, 16, 0}, {0, 0, 4, 3}, {2, 5, 2, 9}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(group[i].Start.X, expected[i][0]);
    EXPECT_EQ(group[i].Start.Y, expected[i][1]);
    EXPECT_EQ(group[i].End.X, expected[i][2]);
    EXPECT_EQ(group[i].End.Y, expected[i][3]);
  }
  EXPECT_EQ(yield.count, 4);  // once per line
}

TEST(PrepareLines, DropsShortLinesAndKeepsOrder) {
  // The lengths are 1, 0, 1.5, 3 and 1, since 0.6, 0.8 gives a length of exactly 1. Only the two
  // lines longer than 1 remain, in their original order.
  WeldGroup group = {Line(0, 0, 1, 0), Line(5, 5, 5, 5), Line(0, 0, 0, 1.5), Line(0, 0, 3, 0),
                     Line(0, 0, 0.6, 0.8)};
  NoYield yield;
  PrepareLines(group, yield);
  ASSERT_EQ(group.size(), 2u);
  EXPECT_EQ(group[0].End.Y, 1.5);
  EXPECT_EQ(group[1].End.X, 3);
}

TEST(PrepareLines, KeepsEveryLineWhenNoneIsLongerThanOne) {
  // With lengths of 1 and 0.5, no line is longer than 1, so nothing is dropped.
  WeldGroup group = {Line(1, 0, 0, 0), Line(0, 0.5, 0, 0)};
  NoYield yield;
  PrepareLines(group, yield);
  ASSERT_EQ(group.size(), 2u);
  EXPECT_EQ(group[0].Start.X, 0);  // still ordered
  EXPECT_EQ(group[1].Start.Y, 0);
}

TEST(PrepareLines, ANearlyVerticalLineIsOrderedByX) {
  // X is compared with no tolerance, so an X of 0 beats 1e-9 and the top point becomes the start.
  WeldGroup group = {Line(1e-9, 0, 0, 10)};
  NoYield yield;
  PrepareLines(group, yield);
  EXPECT_EQ(group[0].Start.X, 0);
  EXPECT_EQ(group[0].Start.Y, 10);
  EXPECT_NE(GetLineAngle(group[0]), kHalfPi);
}

TEST(LineAngle, KindsOfLines) {
  // A vertical line gives this exact constant.
  EXPECT_EQ(GetLineAngle(Line(0, 0, 0, 5)), 1.570796326794895);
  EXPECT_EQ(GetLineAngle(Line(0, 3, 5, 3)), 0);
  EXPECT_EQ(GetLineAngle(Line(0, 0, 1, 1)), std::atan(1.0));
  // The angle does not depend on the order of the points, and a falling line gives a negative
  // angle.
  EXPECT_EQ(GetLineAngle(Line(1, 1, 0, 0)), std::atan(1.0));
  EXPECT_EQ(GetLineAngle(Line(0, 0, 1, -1)), std::atan(-1.0));
}

TEST(LineSlope, DoesNotDependOnTheOrderOfThePoints) {
  const WeldPoint p{0, 0}, q{4, 3};
  EXPECT_EQ(GetLineSlope(p, q), 0.75);
  EXPECT_EQ(GetLineSlope(q, p), 0.75);
  const WeldPoint r{-2, 7};
  EXPECT_EQ(GetLineSlope(q, r), GetLineSlope(r, q));
}

TEST(LineSlope, VerticalLinesHaveNoFiniteSlope) {
  const WeldPoint low{2, -1}, high{2, 5};
  EXPECT_TRUE(std::isinf(GetLineSlope(low, high)));
  EXPECT_TRUE(std::isinf(GetLineSlope(high, low)));
  // Two identical points give 0/0, so the slope is NaN.
  EXPECT_TRUE(std::isnan(GetLineSlope(low, low)));
}

}  // namespace
}  // namespace orvanta
