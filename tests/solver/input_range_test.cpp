/*
 * Tests ValidateInputs, which sorts a pattern's L, kL, aL and angle into an InputState. On refusal
 * it names the offending value, reports that value and gives the low and high ends of its allowed
 * range. A table of cases covers accepted input, zero, non-finite, negative and out-of-range
 * dimensions and ratios, and element counts that are too large. Further tests check that each
 * range end is inclusive and that ValidateElementsPerUnit bounds the refined model's density.
 * Every cell of the standard and wider grids must pass, and ComputeCoefficient must fail with a
 * status and message when it is called outside the range.
 */
#include "solver/input_range.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "presentation/texts.h"
#include "solver/coefficient.h"
#include "solver/grid.h"

namespace orvanta {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One row of the table: the inputs, the expected state, the value it must name and the value it
// must report.
struct RangeCase {
  const char* name;
  PatternKind kind;
  double L, kL, aL, angle;
  InputState state;
  InputValue which;
  double value;  // the offending value reported (ignored for NaN)
};

constexpr PatternKind P0 = PatternKind::ParallelVertical;
constexpr PatternKind P2 = PatternKind::RectangleVertical;

TEST(InputRange, EachValueOutOfRangeIsNamedWithItsRange) {
  // Several rows show the order of checks. kL 1e308 is also 1e307 times L, and aL 1e-200 is tiny
  // beside the group, yet each row names the dimension itself, so the bound on each dimension
  // comes before the ratios. In the two eccentricity rows L is 10 and kL is 5, so aL 1e-100
  // reports 1e-101 and aL 1e8 reports 1e7, which is aL over 10.
  const RangeCase cases[] = {
      {"ordinary", P0, 10, 5, 4, 30, InputState::Ok, InputValue::L, 0},
      {"concentric", P0, 10, 5, 0, 0, InputState::Ok, InputValue::L, 0},
      {"one line", PatternKind::CLoadRight, 10, 0, 4, 0, InputState::Ok, InputValue::L, 0},
      {"negative aL counts by its size", P0, 10, 5, -4, 0, InputState::Ok, InputValue::L, 0},
      {"a full turn either way", P0, 10, 5, 4, -360, InputState::Ok, InputValue::L, 0},
      {"smallest dimensions", P0, 1e-100, 1e-100, 1e-100, 0, InputState::Ok, InputValue::L, 0},
      {"largest dimensions", P0, 1e100, 1e100, 1e100, 0, InputState::Ok, InputValue::L, 0},
      {"largest kL / L, smallest aL / kL", P0, 1, 1e6, 2e-44, 0, InputState::Ok, InputValue::L, 0},
      {"largest ratios", P0, 1, 1e6, 1e12, 0, InputState::Ok, InputValue::L, 0},
      // The smallest kL / L is in range, but its long lines exceed the element bound.
      {"smallest kL / L", P0, 1e6, 1, 1, 0, InputState::TooManyElements, InputValue::Elements,
       3.2e7},

      {"L zero", P0, 0, 5, 4, 0, InputState::ZeroL, InputValue::L, 0},
      {"L infinite", P0, kInf, 5, 4, 0, InputState::NotFinite, InputValue::L, kInf},
      {"L not a number", P0, kNaN, 5, 4, 0, InputState::NotFinite, InputValue::L, kNaN},
      {"L negative", P0, -10, 5, 4, 0, InputState::Negative, InputValue::L, -10},
      {"kL negative", P0, 10, -5, 4, 0, InputState::Negative, InputValue::kL, -5},
      {"L 1e300", P0, 1e300, 5, 4, 0, InputState::OutOfRange, InputValue::L, 1e300},
      {"kL 1e308", P0, 10, 1e308, 4, 0, InputState::OutOfRange, InputValue::kL, 1e308},
      {"L subnormal", P0, 1e-310, 0, 0, 0, InputState::OutOfRange, InputValue::L, 1e-310},
      {"aL 1e-200", P0, 10, 5, 1e-200, 0, InputState::OutOfRange, InputValue::aL, 1e-200},
      {"aL infinite", P0, 10, 5, -kInf, 0, InputState::NotFinite, InputValue::aL, -kInf},
      {"angle 1e308", P0, 10, 5, 4, 1e308, InputState::OutOfRange, InputValue::Angle, 1e308},
      {"angle just past a turn", P0, 10, 5, 4, -360.001, InputState::OutOfRange, InputValue::Angle,
       -360.001},
      {"angle not a number", P0, 10, 5, 4, kNaN, InputState::NotFinite, InputValue::Angle, kNaN},
      {"kL 1e100 times L", P0, 1, 1e100, 1, 0, InputState::OutOfRange, InputValue::DimensionRatio,
       1e100},
      {"kL 1e18 times L", P2, 1, 1e18, 1, 0, InputState::OutOfRange, InputValue::DimensionRatio,
       1e18},
      {"kL a millionth of a millionth of L", P0, 1e6, 1e-7, 1, 0, InputState::OutOfRange,
       InputValue::DimensionRatio, 1e-13},
      {"aL 1e-100", P0, 10, 5, 1e-100, 0, InputState::OutOfRange, InputValue::EccentricityRatio,
       1e-101},
      {"aL 1e7 times the group", P0, 10, 5, 1e8, 0, InputState::OutOfRange,
       InputValue::EccentricityRatio, 1e7},
      {"rectangle 1e5 long", P2, 1, 1e5, 1, 0, InputState::TooManyElements, InputValue::Elements,
       3200032},
      {"one line without kL, too long", PatternKind::CLoadRight, 200000, 0, 1, 0,
       InputState::TooManyElements, InputValue::Elements, 200000},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The default model is used here, since no element model is passed.
    const InputCheck check = ValidateInputs(c.kind, c.L, c.kL, c.aL, c.angle);
    EXPECT_EQ(check.state, c.state);
    // ok() holds only for Ok, so ZeroL is a refusal too.
    EXPECT_EQ(check.ok(), c.state == InputState::Ok);
    // Ok and ZeroL name no value, so the checks that follow don't apply to them.
    if (c.state == InputState::Ok || c.state == InputState::ZeroL) continue;
    EXPECT_EQ(check.which, c.which);
    if (std::isnan(c.value)) {
      EXPECT_TRUE(std::isnan(check.value));
    } else {
      EXPECT_DOUBLE_EQ(check.value, c.value);
    }
    // Every refusal but the element count carries the range that the value must lie in.
    EXPECT_LT(check.low, check.high);
    if (c.state == InputState::OutOfRange && !std::isnan(check.value)) {
      // Angles keep their sign because the allowed range runs from negative to positive, as the
      // -360 row shows. Other values are judged by size, which is why aL -4 is accepted.
      const double size = c.which == InputValue::Angle ? check.value : std::fabs(check.value);
      EXPECT_TRUE(size < check.low || size > check.high) << size;
    }
  }
}

// Each bound is inclusive: the bound passes and the next representable double beyond it fails.
TEST(InputRange, RangeEndsAreInsideAndTheirNeighboursOutside) {
  const double above = std::nextafter(kMaxAngle, kInf);
  EXPECT_TRUE(ValidateInputs(P0, 10, 5, 4, kMaxAngle).ok());
  EXPECT_FALSE(ValidateInputs(P0, 10, 5, 4, above).ok());
  EXPECT_TRUE(ValidateInputs(P0, 10, 10 * kMaxDimensionRatio, 4, 0).ok());
  // With L = 10, a kL of 10 × kMaxDimensionRatio puts kL / L exactly on the bound.
  EXPECT_FALSE(ValidateInputs(P0, 10, std::nextafter(10 * kMaxDimensionRatio, kInf), 4, 0).ok());
  EXPECT_TRUE(ValidateInputs(P0, 1, 1, kMinEccentricityRatio, 0).ok());
  // The lower bounds are stepped toward zero, and the upper bounds toward infinity.
  EXPECT_FALSE(ValidateInputs(P0, 1, 1, std::nextafter(kMinEccentricityRatio, 0.0), 0).ok());
  EXPECT_TRUE(ValidateInputs(P0, 1, 1, kMaxEccentricityRatio, 0).ok());
  EXPECT_FALSE(ValidateInputs(P0, 1, 1, std::nextafter(kMaxEccentricityRatio, kInf), 0).ok());
  EXPECT_TRUE(ValidateInputs(P0, kMinDimension, 0, 0, 0).ok());
  EXPECT_FALSE(ValidateInputs(P0, std::nextafter(kMinDimension, 0.0), 0, 0, 0).ok());
  // Without kL a long line is not scaled down: at the largest L even the coarsest refined model
  // exceeds the element bound, so the search never sees it.
  EXPECT_EQ(
      ValidateInputs(P0, kMaxDimension, 0, 0, 0, ElementModel::Refined(kMinElementsPerUnit)).state,
      InputState::TooManyElements);
}

// Densities of 0.05 and 6251 are refused, so the allowed range lies strictly inside them. Every
// refusal reports the same range from kMinElementsPerUnit to kMaxElementsPerUnit.
TEST(InputRange, ElementsPerUnitOfTheRefinedModel) {
  EXPECT_TRUE(ValidateElementsPerUnit(kRefinedElementsPerUnit).ok());
  EXPECT_TRUE(ValidateElementsPerUnit(kMinElementsPerUnit).ok());
  EXPECT_TRUE(ValidateElementsPerUnit(kMaxElementsPerUnit).ok());
  for (double perUnit : {0.0, -1.0, 0.05, 6251.0, 1e30, kInf, kNaN}) {
    SCOPED_TRACE(perUnit);
    const InputCheck check = ValidateElementsPerUnit(perUnit);
    EXPECT_FALSE(check.ok());
    EXPECT_EQ(check.which, InputValue::ElementsPerUnit);
    EXPECT_EQ(check.low, kMinElementsPerUnit);
    EXPECT_EQ(check.high, kMaxElementsPerUnit);
  }
  // Through the whole check, for the refined model only.
  const InputCheck check = ValidateInputs(P0, 10, 5, 4, 0, ElementModel::Refined(1e30));
  EXPECT_EQ(check.which, InputValue::ElementsPerUnit);
  // The reference model takes no density, so this input passes.
  EXPECT_TRUE(ValidateInputs(P0, 10, 5, 4, 0, ElementModel::Reference()).ok());
  // The refined model's finer division counts against the element bound.
  EXPECT_TRUE(ValidateInputs(P2, 1, 1000, 1, 0).ok());
  EXPECT_EQ(ValidateInputs(P2, 1, 1000, 1, 0, ElementModel::Refined()).state,
            InputState::TooManyElements);
}

// The range never refuses a cell of the standard grid, nor of the wider grids (k up to 5, a up to
// 10, angles around the vertical), in either model.
TEST(InputRange, EveryGridCellIsInRange) {
  std::vector<double> ks = StandardKs();
  // The slack of 0.0001 keeps the last step, since the sum of repeated 0.2 can land just above
  // 5.0. The same holds for a at 10.
  for (double k = 2.2; k <= 5.0001; k += 0.2) ks.push_back(k);
  std::vector<double> as = StandardAs();
  for (double a = 3.5; a <= 10.0001; a += 0.5) as.push_back(a);
  std::vector<double> angles = StandardAngles();
  // These steps of 0.5 are exact in binary, so the 21 angles from -5 to 5 need no slack.
  for (double angle = -5; angle <= 5; angle += 0.5) angles.push_back(angle);
  std::size_t cells = 0;
  for (const ElementModel& model : {ElementModel::Reference(), ElementModel::Refined()}) {
    for (PatternKind kind : AllPatterns()) {
      for (double angle : angles) {
        for (double k : ks) {
          for (double a : as) {
            // k and a are ratios, so each cell is tried at three absolute sizes.
            for (double L : {1.0, 10.0, 1000.0}) {
              const InputCheck check = ValidateInputs(kind, L, k * L, a * L, angle, model);
              // ASSERT stops at the first refused cell and prints its pattern, angle, k, a and L.
              ASSERT_TRUE(check.ok())
                  << static_cast<int>(kind) << " " << angle << " " << k << " " << a << " " << L;
              ++cells;
            }
          }
        }
      }
    }
  }
  // Each pattern alone contributes 31 k × 36 a × 27 angles × 3 L × 2 models = 180792 checks, so
  // this bound confirms the loops ran.
  EXPECT_GT(cells, 100000u);
}

// Outside the range the engine itself still fails cleanly, with counts written as they are (a
// count beyond the range of an integer type is not converted to one) and no search on a load
// angle whose direction cannot be computed.
TEST(InputRange, EngineOutsideTheRangeFailsWithoutConvertingCounts) {
  SearchObserver quiet;
  // This bypasses ValidateInputs. From the 1e5 row, about 32 elements per unit of kL, a kL of 1e18
  // needs about 3.2e19 elements, which is more than a 64-bit integer holds.
  const CoefficientResult huge =
      ComputeCoefficient(PatternKind::RectangleVertical, 1, 1e18, 1, 0, quiet);
  EXPECT_EQ(huge.search.status, SearchStatus::TooLarge);
  EXPECT_NE(FailureMessage(huge.search.failure).find("would need 320000000000000"), std::string::npos)
      << FailureMessage(huge.search.failure);
  // A minus sign in the message would show that the count had been converted into a signed type.
  EXPECT_EQ(FailureMessage(huge.search.failure).find('-'), std::string::npos) << FailureMessage(huge.search.failure);

  SearchOptions fine;
  fine.model = ElementModel::Refined(1e30);
  // A density of 1e30 is passed straight to the engine, with no range check first.
  const CoefficientResult dense = ComputeCoefficient(P0, 10, 5, 4, 0, quiet, fine);
  EXPECT_EQ(dense.search.status, SearchStatus::TooLarge);
  EXPECT_NE(FailureMessage(dense.search.failure).find("would need 6400000000000000"), std::string::npos)
      << FailureMessage(dense.search.failure);

  // A load angle of 1e308 degrees must fail with C = 0 rather than run a search.
  const CoefficientResult turned = ComputeCoefficient(P0, 10, 5, 4, 1e308, quiet);
  EXPECT_EQ(turned.search.status, SearchStatus::Failed);
  EXPECT_EQ(turned.C, 0);
  EXPECT_NE(FailureMessage(turned.search.failure).find("not finite"), std::string::npos) << FailureMessage(turned.search.failure);
}

}  // namespace
}  // namespace orvanta
