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

TEST(CenterText, ThreeDecimalsWithTheSeparator) {
  EXPECT_EQ(CenterText(1.2344, -0.5), "xRo = 1.234, yRo = -0.500");
  EXPECT_EQ(CenterText(1.2344, -0.5, ","), "xRo = 1,234, yRo = -0,500");
}

}  // namespace
}  // namespace orvanta
