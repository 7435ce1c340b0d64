#include "presentation/texts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "format/number_format.h"

namespace orvanta {

std::string CenterText(double x, double y, std::string_view decimalSeparator) {
  return "xRo = " + FormatCenter(x, decimalSeparator) +
         ", yRo = " + FormatCenter(y, decimalSeparator);
}

std::string CenterFromCentroidText(double x, double y, int decimals, std::string_view unit) {
  const std::string space = unit.empty() ? "" : " " + std::string(unit);
  // The side is read from the number as printed, so that -0.0001 is not "0.000 left of".
  const auto side = [&](double value, std::string_view positive, std::string_view negative) {
    const std::string magnitude = FormatNumber(std::fabs(value), decimals, decimals);
    if (magnitude.find_first_not_of("0.") == std::string::npos) return std::string();
    return magnitude + space + " " + std::string(value > 0 ? positive : negative);
  };
  const std::string across = side(x, "right of", "left of");
  const std::string upDown = side(y, "above", "below");
  std::string words;
  if (across.empty() && upDown.empty()) {
    words = "at the centroid";
  } else if (upDown.empty()) {
    words = across + " the centroid";
  } else if (across.empty()) {
    words = upDown + " the centroid";
  } else {
    words = across + " and " + upDown + " the centroid";
  }
  // A coordinate that prints as zero is written without its sign.
  const auto coordinate = [&](double value) {
    const std::string text = FormatNumber(value, decimals, decimals);
    const bool zero = text.find_first_not_of("-0.") == std::string::npos;
    return (zero && text.front() == '-' ? text.substr(1) : text) + space;
  };
  return words + " (x = " + coordinate(x) + ", y = " + coordinate(y) +
         " from it; x to the right, y up)";
}

std::string CenterLine(double x, double y, int decimals, std::string_view unit) {
  return "Instantaneous center: " + CenterFromCentroidText(x, y, decimals, unit);
}

std::optional<double> ReferenceModelElements(const SearchFailure& failure,
                                             const ElementModel& model) {
  if (failure.kind != FailureKind::TooLarge || model.kind != ModelKind::Refined) return {};
  // The reference model divides every line into one element per working unit, the refined one
  // into elementsPerUnit: the count falls by about that factor.
  const double reference = std::ceil(failure.elements / std::max(model.elementsPerUnit, 1.0));
  if (reference > failure.limit) return {};
  return reference;
}

std::string TooLargeAdvice(const SearchFailure& failure, const ElementModel& model) {
  if (const std::optional<double> reference = ReferenceModelElements(failure, model)) {
    return "The reference model needs about " + FormatNumber(*reference, 0, 0) +
           " elements here: choose it to solve this group.";
  }
  return "Reduce the ratio of the larger to the smaller dimension.";
}

std::string FailureMessage(const SearchFailure& failure, const ElementModel& model) {
  const std::string trial = std::to_string(failure.trial);
  switch (failure.kind) {
    case FailureKind::None:
      return {};
    case FailureKind::ZeroL:
      return std::string(kMessageZeroL);
    case FailureKind::Unscalable:
      return "The dimensions are out of range: they cannot be scaled to the solver's working "
             "units.";
    case FailureKind::NoLength:
      return "The weld group has no length to carry the load.";
    case FailureKind::NoElements:
      return "The search failed: the trial center left no weld element to carry the load.";
    case FailureKind::LoadLine:
      return "The search failed: trial " + trial + " reached the load's line of action.";
    case FailureKind::NotFinite:
      return "The search failed: the arithmetic of trial " + trial + " is not finite.";
    case FailureKind::StepNotFinite:
      return "The search failed: the step after trial " + trial + " is not finite.";
    case FailureKind::TooLarge:
      return "The weld group is too large" +
             std::string(model.kind == ModelKind::Refined ? " for the refined model" : "") +
             ": a trial would need " + FormatNumber(failure.elements, 0, 0) +
             " weld elements, more than the limit of " + FormatNumber(failure.limit, 0, 0) +
             ". " + TooLargeAdvice(failure, model);
    case FailureKind::TrialLimit:
      return "The search did not converge within " + FormatNumber(failure.limit, 0, 0) +
             " trials.";
    case FailureKind::OutOfMemory:
      return "The search failed: there was not enough memory.";
    case FailureKind::Internal:
      return "The search failed: the computation ended with an unexpected error.";
    case FailureKind::GeometryNotFinite:
      return "The search failed: the weld group's geometry is not finite.";
    case FailureKind::FarField:
      return "No equilibrium found: from trial " + trial +
             " on, the search went far from the weld group, where the forces tend to balance the "
             "load but the moment about the centroid does not.";
  }
  return {};
}

std::string BoltFailureMessage(const SearchFailure& failure) {
  if (failure.kind == FailureKind::NoLength || failure.kind == FailureKind::NoElements) {
    return "The bolt group has no bolt to carry the load.";
  }
  if (failure.kind == FailureKind::GeometryNotFinite) {
    return "The search failed: the bolt group's geometry is not finite.";
  }
  if (failure.kind == FailureKind::FarField) {
    return "No equilibrium found: from trial " + std::to_string(failure.trial) +
           " on, the search went far from the bolt group, where the bolts' forces tend to "
           "balance the load but their moment about the centroid does not.";
  }
  return FailureMessage(failure);
}

std::string SecondEquilibriumNote(double otherC, std::string_view decimalSeparator) {
  return "Two equilibria were found: C is the lower one; the other gives C = " +
         FormatNumber(otherC, 7, 7, decimalSeparator) + ".";
}

}  // namespace orvanta
