#pragma once

// The words of the design strength: the formula with its numbers, the verdict, the minimum size
// and length, the warnings and what is not checked. The design module returns numbers and states;
// this words them for the command line and the window.

#include <string>
#include <string_view>

#include "design/minimum_length.h"
#include "design/weld_design.h"
#include "solver/weld_elements.h"

namespace orvanta {

inline constexpr std::string_view kNotCheckedText =
    "Not checked: the base metal at the welds and the connected elements (their shear, tension, "
    "block shear and bending strengths); check them separately.";

std::string_view ForceUnit(UnitSystem units);   // "kips" or "kN"
std::string_view LengthUnit(UnitSystem units);  // "in" or "mm"
// "sixteenths of an inch" or "mm": the unit of D.
std::string_view WeldSizeUnit(UnitSystem units);
// "Pu" (LRFD) or "Pa" (ASD).
std::string_view LoadSymbol(DesignBasis basis);
// "φRn" (LRFD) or "Rn/Ω" (ASD).
std::string_view AvailableSymbol(DesignBasis basis);
// "design strength" (LRFD) or "allowable strength" (ASD).
std::string_view AvailableName(DesignBasis basis);
// "lrfd" / "asd", "us" / "si": the names of the command line's options.
std::string_view BasisName(DesignBasis basis);
std::string_view UnitsName(UnitSystem units);
// "C from the reference model" or "C from the refined model".
std::string ModelText(ModelKind model);

// A weld size with its unit: "5/16 in" (D = 5 sixteenths; "4.5/16 in") or "8 mm".
std::string WeldSizeText(double D, UnitSystem units, std::string_view sep = ".");

// "Rn = C·C1·D·l = 3.9000 × 1.00 × 5 × 10 = 195.00 kips"; in SI the factor q of the units comes
// first: "Rn = q·C·C1·D·l = 0.1103161 × 3.9000 × 1.00 × 8 × 254 = 87.31 kN".
std::string NominalStrengthLine(const DesignInput& input, const DesignResult& result,
                                std::string_view sep = ".");
// "φRn = 0.75 × 195.00 = 146.25 kips" or "Rn/Ω = 195.00 / 2.00 = 97.50 kips".
std::string AvailableStrengthLine(const DesignInput& input, const DesignResult& result,
                                  std::string_view sep = ".");
// "Pu / φRn = 140.00 / 146.25 = 0.957" or "Pa / (Rn/Ω) = …".
std::string RatioLine(const DesignInput& input, const DesignResult& result,
                      std::string_view sep = ".");
// The verdict in words, with the margin.
std::string VerdictText(const DesignInput& input, const DesignResult& result,
                        std::string_view sep = ".");
// "D_min = 5/16 in (the load needs D = 4.79 sixteenths of an inch at l = 10 in)".
std::string MinimumSizeLine(const DesignInput& input, const DesignResult& result,
                            std::string_view sep = ".");
// The result of the length search, for every status.
std::string MinimumLengthLine(const LengthSearchInput& input, const LengthSearchResult& result,
                              std::string_view sep = ".");
// "L_min table estimate = Pu/(φ·C·C1·D) = 9.7436 in (C held at 3.9000, its value at l = 10 in)".
std::string TableEstimateLine(const DesignInput& input, const DesignResult& result,
                              std::string_view sep = ".");
// "Minimum fillet size (AISC 360 Table J2.4, thinner part 0.375 in): 3/16 in"; empty without a
// thickness.
std::string FilletMinimumLine(const DesignInput& input, const DesignResult& result,
                              std::string_view sep = ".");
// The warning when D is smaller than the minimum fillet size; empty otherwise.
std::string FilletWarning(const DesignInput& input, const DesignResult& result,
                          std::string_view sep = ".");

// One line for a design input that cannot be used, naming the value and the allowed range;
// `value` is the text the user gave.
std::string DesignInputProblemText(DesignInputProblem problem, UnitSystem units,
                                   std::string_view value);
// "Unknown electrode "E75": use E60, E70, E80, E90, E100 or E110".
std::string UnknownElectrodeText(std::string_view value);

}  // namespace orvanta
