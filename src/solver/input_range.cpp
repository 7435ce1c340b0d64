#include "solver/input_range.h"

#include <algorithm>
#include <cmath>

#include "solver/search.h"

namespace orvanta {
namespace {

InputCheck Fault(InputState state, InputValue which, double value, double low = 0.0,
                 double high = 0.0, bool zeroAllowed = false) {
  InputCheck check;
  check.state = state;
  check.which = which;
  check.value = value;
  check.low = low;
  check.high = high;
  check.zeroAllowed = zeroAllowed;
  return check;
}

// A ratio that may be 0, or else must lie within [low, high]. NaN is out of range.
bool RatioInRange(double ratio, double low, double high) {
  return ratio == 0 || (ratio >= low && ratio <= high);
}

}  // namespace

InputCheck ValidateElementsPerUnit(double elementsPerUnit) {
  if (!std::isfinite(elementsPerUnit)) {
    return Fault(InputState::NotFinite, InputValue::ElementsPerUnit, elementsPerUnit,
                 kMinElementsPerUnit, kMaxElementsPerUnit);
  }
  if (!(elementsPerUnit >= kMinElementsPerUnit && elementsPerUnit <= kMaxElementsPerUnit)) {
    return Fault(InputState::OutOfRange, InputValue::ElementsPerUnit, elementsPerUnit,
                 kMinElementsPerUnit, kMaxElementsPerUnit);
  }
  return {};
}

InputCheck ValidateInputs(PatternKind kind, double L, double kL, double aL, double angle,
                          const ElementModel& model) {
  // Each value alone.
  const struct {
    InputValue which;
    double value;
  } dimensions[] = {{InputValue::L, L}, {InputValue::kL, kL}, {InputValue::aL, aL}};
  for (const auto& [which, value] : dimensions) {
    const bool zeroAllowed = which != InputValue::L;
    if (!std::isfinite(value)) {
      return Fault(InputState::NotFinite, which, value, kMinDimension, kMaxDimension, zeroAllowed);
    }
    if (which == InputValue::L && value == 0) return Fault(InputState::ZeroL, which, value);
    if (which != InputValue::aL && value < 0) {
      return Fault(InputState::Negative, which, value, kMinDimension, kMaxDimension, zeroAllowed);
    }
    const double magnitude = std::fabs(value);
    if (!(magnitude == 0 && zeroAllowed) &&
        !(magnitude >= kMinDimension && magnitude <= kMaxDimension)) {
      return Fault(InputState::OutOfRange, which, value, kMinDimension, kMaxDimension, zeroAllowed);
    }
  }
  if (!std::isfinite(angle)) {
    return Fault(InputState::NotFinite, InputValue::Angle, angle, -kMaxAngle, kMaxAngle);
  }
  if (!(std::fabs(angle) <= kMaxAngle)) {
    return Fault(InputState::OutOfRange, InputValue::Angle, angle, -kMaxAngle, kMaxAngle);
  }

  // Their ratios; the values are within 1e±100, so the quotients are finite.
  const double dimensionRatio = kL / L;
  if (!RatioInRange(dimensionRatio, kMinDimensionRatio, kMaxDimensionRatio)) {
    return Fault(InputState::OutOfRange, InputValue::DimensionRatio, dimensionRatio,
                 kMinDimensionRatio, kMaxDimensionRatio, true);
  }
  const double eccentricityRatio = std::fabs(aL) / std::max(L, kL);
  if (!RatioInRange(eccentricityRatio, kMinEccentricityRatio, kMaxEccentricityRatio)) {
    return Fault(InputState::OutOfRange, InputValue::EccentricityRatio, eccentricityRatio,
                 kMinEccentricityRatio, kMaxEccentricityRatio, true);
  }

  // The weld elements of one trial, on the group as the builder scales it.
  if (model.kind == ModelKind::Refined) {
    const InputCheck perUnit = ValidateElementsPerUnit(model.elementsPerUnit);
    if (!perUnit.ok()) return perUnit;
  }
  const double scale = ScaleFactor(L, kL);
  const double elements = ElementCount(MakePatternGroup(kind, scale * L, scale * kL), model);
  if (!(elements <= kMaxElementsPerTrial)) {
    return Fault(InputState::TooManyElements, InputValue::Elements, elements, 0.0,
                 kMaxElementsPerTrial);
  }
  return {};
}

}  // namespace orvanta
