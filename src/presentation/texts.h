#pragma once

// The texts that the window and the command line both show. The engine returns numbers and
// states; this library words them.

#include <optional>
#include <string>
#include <string_view>

#include "solver/search.h"

namespace orvanta {

// Status texts of the message board and the messages of a run.
inline constexpr std::string_view kStatusIdle = "Click 'Calculate C' to Start Iteration";
inline constexpr std::string_view kStatusCalculating = "Calculating INSTANTANEOUS CENTER...";
inline constexpr std::string_view kStatusFoundPrefix = "I.C. Found:  ";
inline constexpr std::string_view kStatusConcentric = "Instantaneous Center FOUND!";
inline constexpr std::string_view kMessageAborted = "Process Aborted !!!";
inline constexpr std::string_view kTitleAborted = "For your Info:";
inline constexpr std::string_view kMessageZeroL = "The value for L cannot be ZERO!";
inline constexpr std::string_view kTitleZeroL = "Warning:";

// The message of a search that gave no C: what the window shows in its message box and the
// command line writes on stderr. Empty for FailureKind::None. A group too large for the refined
// model is pointed to the reference model, one element per unit, when that would fit.
std::string FailureMessage(const SearchFailure& failure,
                           const ElementModel& model = ElementModel::Reference());
// The same for a bolt group's search, in words about bolts.
std::string BoltFailureMessage(const SearchFailure& failure);

// The elements the reference model, one per working unit, would need where the refined `model`
// exceeds the limit (`failure` TooLarge), when that fits the limit; else nothing.
std::optional<double> ReferenceModelElements(const SearchFailure& failure,
                                             const ElementModel& model);

// The advice after a TooLarge failure with `model`: the reference model when it would fit (the
// refined model only), else reducing the ratio of the dimensions.
std::string TooLargeAdvice(const SearchFailure& failure, const ElementModel& model);

// The note shown beside C when the search found two equilibria of the group: C is the lower
// one's, and the other's C (seven decimals) is named, e.g. "Two equilibria were found: C is the
// lower one; the other gives C = 0.9408660."
std::string SecondEquilibriumNote(double otherC, std::string_view decimalSeparator = ".");

// "xRo = 1.234, yRo = -0.500": a trial center with three decimals.
std::string CenterText(double x, double y, std::string_view decimalSeparator = ".");

// The instantaneous center in words, relative to the centroid in the frame the group was sketched
// in (x to the right, y up), with `decimals` decimals and the length unit after each number (none
// for a pattern, whose lengths are in the unit of L): "3.517 left of and 2.895 above the centroid
// (x = -3.517, y = 2.895 from it; x to the right, y up)". A coordinate that rounds to zero names
// no side: "2.895 above the centroid", "at the centroid".
std::string CenterFromCentroidText(double x, double y, int decimals, std::string_view unit = "");

// The plain output's line of the center: "Instantaneous center: " and CenterFromCentroidText.
std::string CenterLine(double x, double y, int decimals, std::string_view unit = "");

}  // namespace orvanta
