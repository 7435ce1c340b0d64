#include "presentation/texts.h"

#include <gtest/gtest.h>

#include <string>

namespace orvanta {
namespace {

// The solver reports failures as states with their numbers; these are the messages the window
// and the command line show for them, word for word.
TEST(FailureMessage, WordsEveryFailure) {
  struct Case {
    SearchFailure failure;
    const char* text;
  };
  const Case cases[] = {
      {{FailureKind::None}, ""},
      {{FailureKind::ZeroL}, "The value for L cannot be ZERO!"},
      {{FailureKind::Unscalable},
       "The dimensions are out of range: they cannot be scaled to the solver's working units."},
      {{FailureKind::NoLength}, "The weld group has no length to carry the load."},
      {{FailureKind::NoElements},
       "The search failed: the trial center left no weld element to carry the load."},
      {{FailureKind::LoadLine, 7}, "The search failed: trial 7 reached the load's line of action."},
      {{FailureKind::NotFinite, 12},
       "The search failed: the arithmetic of trial 12 is not finite."},
      {{FailureKind::StepNotFinite, 3}, "The search failed: the step after trial 3 is not finite."},
      {{FailureKind::TooLarge, 0, 160032, 100000},
       "The weld group is too large: a trial would need 160032 weld elements, more than the limit "
       "of 100000. Reduce the ratio of the larger to the smaller dimension."},
      {{FailureKind::TrialLimit, 0, 0, 5}, "The search did not converge within 5 trials."},
      {{FailureKind::OutOfMemory}, "The search failed: there was not enough memory."},
      {{FailureKind::Internal},
       "The search failed: the computation ended with an unexpected error."},
      {{FailureKind::FarField, 9},
       "No equilibrium found: from trial 9 on, the search went far from the weld group, where the "
       "forces tend to balance the load but the moment about the centroid does not."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FailureMessage(c.failure), c.text);
  }
  EXPECT_EQ(FailureMessage({FailureKind::ZeroL}), kMessageZeroL);
}

// Too large for the refined model: the reference model is named when it would fit, with its
// count; when it would not, or with the reference model, the ratio is to be reduced.
TEST(FailureMessage, TooLargeForTheRefinedModelNamesTheReferenceModel) {
  const SearchFailure fits{FailureKind::TooLarge, 0, 128128, 100000};
  EXPECT_EQ(FailureMessage(fits, ElementModel::Refined()),
            "The weld group is too large for the refined model: a trial would need 128128 weld "
            "elements, more than the limit of 100000. The reference model needs about 32032 "
            "elements here: choose it to solve this group.");
  const SearchFailure tooMany{FailureKind::TooLarge, 0, 12800128, 100000};
  EXPECT_EQ(FailureMessage(tooMany, ElementModel::Refined()),
            "The weld group is too large for the refined model: a trial would need 12800128 weld "
            "elements, more than the limit of 100000. Reduce the ratio of the larger to the "
            "smaller dimension.");
  EXPECT_EQ(FailureMessage(fits), FailureMessage(fits, ElementModel::Reference()));
  EXPECT_EQ(FailureMessage(fits).find("reference model"), std::string::npos);
}

TEST(CenterText, ThreeDecimalsWithTheSeparator) {
  EXPECT_EQ(CenterText(1.2344, -0.5), "xRo = 1.234, yRo = -0.500");
  EXPECT_EQ(CenterText(1.2344, -0.5, ","), "xRo = 1,234, yRo = -0,500");
}

// Each side named from the number as printed: a coordinate that rounds to zero names no side and
// loses its sign, the unit follows every number.
TEST(CenterFromCentroidText, NamesEachSideOnceAndTheSignConvention) {
  struct Case {
    double x, y;
    int decimals;
    const char* unit;
    const char* text;
  };
  const Case cases[] = {
      {-3.5172, 2.8949, 3, "",
       "3.517 left of and 2.895 above the centroid (x = -3.517, y = 2.895 from it; x to the right, "
       "y up)"},
      {1.125, -0.5, 4, "in",
       "1.1250 in right of and 0.5000 in below the centroid (x = 1.1250 in, y = -0.5000 in from "
       "it; x to the right, y up)"},
      {-1.125, -1e-17, 4, "mm",
       "1.1250 mm left of the centroid (x = -1.1250 mm, y = 0.0000 mm from it; x to the right, y "
       "up)"},
      {0.0004, 7.0, 3, "",
       "7.000 above the centroid (x = 0.000, y = 7.000 from it; x to the right, y up)"},
      {-0.0004, 0.0, 3, "",
       "at the centroid (x = 0.000, y = 0.000 from it; x to the right, y up)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CenterFromCentroidText(c.x, c.y, c.decimals, c.unit), c.text) << c.x << ", " << c.y;
  }
  EXPECT_EQ(CenterLine(-3.5172, 2.8949, 3).rfind("Instantaneous center: 3.517 left of and", 0), 0u);
}

}  // namespace
}  // namespace orvanta
