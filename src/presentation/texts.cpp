#include "presentation/texts.h"

#include "format/number_format.h"

namespace orvanta {

std::string CenterText(double x, double y, std::string_view decimalSeparator) {
  return "xRo = " + FormatCenter(x, decimalSeparator) +
         ", yRo = " + FormatCenter(y, decimalSeparator);
}

}  // namespace orvanta
