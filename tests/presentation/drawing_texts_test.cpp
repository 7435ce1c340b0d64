#include "presentation/drawing_texts.h"

#include <gtest/gtest.h>

namespace orvanta {
namespace {

TEST(DrawingTexts, CenterPlace) {
  EXPECT_EQ(CenterPlaceText(-4.951, 0.0), "4.95 to the left of the centroid, 0.00 below");
  EXPECT_EQ(CenterPlaceText(3.517, -2.895), "3.52 to the right of the centroid, 2.90 below");
  EXPECT_EQ(CenterPlaceText(-0.2, 12.004, ","), "0,20 to the left of the centroid, 12,00 above");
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
