#include "presentation/centroid_display.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "format/number_format.h"
#include "geometry/patterns.h"

namespace orvanta {
namespace {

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
