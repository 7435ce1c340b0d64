#include "presentation/drawing_texts.h"

#include <gtest/gtest.h>

namespace orvanta {
namespace {

TEST(DrawingTexts, CenterPlace) {
  // A distance that rounds to 0.00 names no side: "0.00 below" of a center level with the
  // centroid (or 0.00 to its left) would point where the center is not.
  const struct {
    double dx, dy;
    const char* separator;
    const char* text;
  } cases[] = {
      {3.517, -2.895, ".", "3.52 to the right of the centroid, 2.90 below"},
      {-0.2, 12.004, ",", "0,20 to the left of the centroid, 12,00 above"},
      {-4.951, 0.0, ".", "4.95 to the left of the centroid, at its level"},
      {6.0, -0.004, ".", "6.00 to the right of the centroid, at its level"},
      {-0.004, 3.0, ".", "3.00 above the centroid, on its vertical"},
      {0.0, -8.2, ",", "8,20 below the centroid, on its vertical"},
      {0.001, -0.001, ".", "at the centroid"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CenterPlaceText(c.dx, c.dy, c.separator), c.text) << c.dx << ", " << c.dy;
  }
}

TEST(DrawingTexts, DistancesScaleAndCaption) {
  EXPECT_EQ(FarCenterText(1234.567), "I.C. 1234.57 from the centroid");
  EXPECT_EQ(FarLoadText(40), "load 40.00 from the centroid");
  EXPECT_EQ(ScaleBarText(2), "2 (unit of L)");
  EXPECT_EQ(ScaleBarText(0.05), "0.05 (unit of L)");
  EXPECT_EQ(ScaleBarText(50, ".", "mm"), "50 mm");
  EXPECT_EQ(ScaleBarText(0.5, ",", "in"), "0,5 in");
  EXPECT_EQ(PictureCaption(3.39964641, true), "C = 3.3996464");
  EXPECT_EQ(PictureCaption(0.5, false), "C = 0.5000000 (not converged)");
}

}  // namespace
}  // namespace orvanta
