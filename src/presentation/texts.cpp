#include "presentation/texts.h"

#include "format/number_format.h"

namespace orvanta {

std::string CenterText(double x, double y, std::string_view decimalSeparator) {
  return "xRo = " + FormatCenter(x, decimalSeparator) +
         ", yRo = " + FormatCenter(y, decimalSeparator);
}

std::string SecondEquilibriumNote(double otherC, std::string_view decimalSeparator) {
  return "Two equilibria were found: C is the lower one; the other gives C = " +
         FormatNumber(otherC, 7, 7, decimalSeparator) + ".";
}

}  // namespace orvanta
