#include "solver/working_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "geometry/angles.h"
#include "geometry/patterns.h"
#include "solver_test_support.h"

namespace orvanta {
namespace {

// The centroid relative to a trial center, in the working frame, is (xRo, yRo); MapToUser brings
// it back to the user's units and orientation. Every line end of the working frame, mapped back,
// must be a line end of the user's group relative to its centroid, and the frame itself must have
// its centroid at the origin, whatever the angle (below 90°, beyond it where the frame is
// mirrored, negative).
TEST(WorkingFrame, MapsBackToTheUsersGroupAtEveryAngle) {
  const double scale = 3.2;
  for (PatternKind kind :
       {PatternKind::CLoadRight, PatternKind::InvertedLLeft, PatternKind::RectangleHorizontal}) {
    const WeldGroup user = MakePatternGroup(kind, 32, 16);
    const double cx = Centroid(user).X;
    const double cy = Centroid(user).Y;
    for (double angle : {0.0, 30.0, 89.0, 120.0, 180.0, -45.0, 250.0}) {
      SCOPED_TRACE(std::string(PatternItemText(kind)) + " at " + std::to_string(angle));
      NoYield yield;
      WorkingFrame frame;
      ASSERT_TRUE(PrepareWorkingFrame(user, 12.8, angle, scale, yield, frame));
      EXPECT_EQ(frame.mirror, std::cos(DegToRad(angle)) < 0 ? -1.0 : 1.0);
      EXPECT_DOUBLE_EQ(frame.ePrime, std::fabs(std::cos(DegToRad(angle)) * 12.8));
      EXPECT_NEAR(Centroid(frame.group).X, 0, 1e-12);
      EXPECT_NEAR(Centroid(frame.group).Y, 0, 1e-12);
      ASSERT_EQ(frame.group.size(), user.size());
      for (const WeldLine& line : frame.group) {
        for (const WeldPoint& p : {line.Start, line.End}) {
          const WeldPoint back = MapToUser(frame, p.X, p.Y);
          bool found = false;
          for (const WeldLine& u : user) {
            for (const WeldPoint& q : {u.Start, u.End}) {
              found = found || (std::fabs(back.X - (q.X - cx) / scale) < 1e-12 &&
                                std::fabs(back.Y - (q.Y - cy) / scale) < 1e-12);
            }
          }
          EXPECT_TRUE(found) << "(" << p.X << ", " << p.Y << ")";
        }
      }
    }
  }
}

// The load acts along +y of the working frame: a load at `angle` degrees from the vertical is
// turned onto it. A vertical line stays vertical at 0°, turns to lie across the load at 90°.
TEST(WorkingFrame, TurnsTheLoadOntoY) {
  const WeldGroup line = {{{0, 0}, {0, 10}}};
  NoYield yield;
  WorkingFrame upright;
  ASSERT_TRUE(PrepareWorkingFrame(line, 5, 0, 1, yield, upright));
  EXPECT_EQ(upright.group[0].Angle, kHalfPi);
  EXPECT_EQ(upright.ePrime, 5);
  WorkingFrame across;
  ASSERT_TRUE(PrepareWorkingFrame(line, 5, 90, 1, yield, across));
  EXPECT_NEAR(std::fabs(across.group[0].Start.Y - across.group[0].End.Y), 0, 1e-12);
  EXPECT_NEAR(across.ePrime, 0, 1e-13);  // cos 90° with the truncated π is about 1.6e-15
}

TEST(WorkingFrame, AGroupWithoutLengthHasNoFrame) {
  const WeldGroup points = {{{1, 1}, {1, 1}}, {{2, 3}, {2, 3}}};
  NoYield yield;
  WorkingFrame frame;
  EXPECT_FALSE(PrepareWorkingFrame(points, 5, 0, 1, yield, frame));
}

TEST(WorkingFrame, SetLineDirectionTellsTheLineKindsApart) {
  WeldLine vertical{{0, 0}, {0, 4}};
  SetLineDirection(vertical);
  EXPECT_EQ(vertical.Angle, kHalfPi);
  WeldLine horizontal{{0, 0}, {4, 0}};
  SetLineDirection(horizontal);
  EXPECT_EQ(horizontal.Angle, 0);
  EXPECT_EQ(horizontal.Slope, 0);
  WeldLine inclined{{0, 0}, {4, 4}};
  SetLineDirection(inclined);
  EXPECT_DOUBLE_EQ(inclined.Angle, std::atan(1.0));
  EXPECT_EQ(inclined.Slope, 1);
}

}  // namespace
}  // namespace orvanta
