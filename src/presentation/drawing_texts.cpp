#include "presentation/drawing_texts.h"

#include <cmath>

#include "format/number_format.h"

namespace orvanta {

std::string CenterPlaceText(double dx, double dy, std::string_view decimalSeparator) {
  const std::string x = FormatNumber(std::fabs(dx), 2, 2, decimalSeparator);
  const std::string y = FormatNumber(std::fabs(dy), 2, 2, decimalSeparator);
  // A distance that shows as 0.00 is said in words: no side is named for it.
  const std::string zero = FormatNumber(0.0, 2, 2, decimalSeparator);
  const bool level = y == zero;
  const bool plumb = x == zero;
  if (level && plumb) return "at the centroid";
  if (plumb) return y + (dy > 0 ? " above" : " below") + " the centroid, on its vertical";
  return x + (dx < 0 ? " to the left of the centroid, " : " to the right of the centroid, ") +
         (level ? std::string("at its level") : y + (dy > 0 ? " above" : " below"));
}

std::string FarCenterText(double distance, std::string_view decimalSeparator) {
  return "I.C. " + FormatNumber(distance, 2, 2, decimalSeparator) + " from the centroid";
}

std::string FarLoadText(double distance, std::string_view decimalSeparator) {
  return "load " + FormatNumber(distance, 2, 2, decimalSeparator) + " from the centroid";
}

std::string ScaleBarText(double length, std::string_view decimalSeparator,
                         std::string_view lengthUnit) {
  const std::string number = FormatNumber(length, 0, 6, decimalSeparator);
  if (lengthUnit.empty()) return number + " (unit of L)";
  return number + " " + std::string(lengthUnit);
}

std::string PictureCaption(double C, bool converged, std::string_view decimalSeparator) {
  return "C = " + FormatNumber(C, 7, 7, decimalSeparator) + (converged ? "" : " (not converged)");
}

std::string ForcesShownText(std::size_t shown, std::size_t total) {
  return "Arrows of " + std::to_string(shown) + " of " + std::to_string(total) + " elements";
}

}  // namespace orvanta
