#pragma once

#include <string>
#include <string_view>

namespace orvanta {

// Writes `value` in fixed notation with at least one integer digit, no thousands separator and
// between `minDecimals` and `maxDecimals` decimals: the digits past `minDecimals` are written only
// when they are not trailing zeros, and the value is rounded at `maxDecimals`. A value that rounds
// to zero is written without a minus sign. Non-finite values have no fixed notation: they are
// written as "*ERROR*".
std::string FormatNumber(double value, int minDecimals, int maxDecimals,
                         std::string_view decimalSeparator = ".");

// The display patterns of the program. The dimension fields always use "."; the other texts are
// only displayed and take the decimal separator of the machine's regional settings.
std::string FormatDimension(double value);                                      // "0.000### "
std::string FormatCoefficient(double value, std::string_view sep = ".");        // "0.0000000 "
std::string FormatCentroidDimension(double value, std::string_view sep = ".");  // "0.0### "
std::string FormatCenter(double value, std::string_view sep = ".");             // "0.000"
std::string FormatLogCoordinate(double value, std::string_view sep = ".");      // "0.000000000"
// The shortest text that reads back as the same double ("0.1", "1e+100"); "infinity",
// "-infinity" or "NaN" for a value that is not finite. How messages quote a value as given.
std::string ShortestNumberText(double value);

// Reads the number that a text begins with, 0 when it begins with none. Blanks, tabs and line
// feeds are ignored wherever they stand; then an optional sign, digits with at most one ".", and
// an optional exponent (E or D, an optional sign and digits) are read up to the first character
// that cannot continue the number. "&H" and "&O" introduce a hexadecimal or an octal integer,
// read as a non-negative value. A number too large for a double reads as an infinity.
double ReadNumber(std::string_view text);

// Strict reading for the command line: the whole text, less surrounding blanks, must be one
// finite decimal number (sign, digits, one ".", an optional E exponent). Returns false otherwise.
bool ParseNumberStrict(std::string_view text, double& value);

}  // namespace orvanta
