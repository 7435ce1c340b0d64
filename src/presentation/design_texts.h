#pragma once

// The words of the design strength: the formula with its numbers, the verdict, the minimum size
// and length, the warnings and what is not checked. The design module returns numbers and states;
// this words them for the command line and the window.

#include <string>
#include <optional>
#include <string_view>
#include <vector>

#include "design/minimum_length.h"
#include "design/weld_checks.h"
#include "design/weld_design.h"
#include "solver/load_deformation.h"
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

// A US weld size in sixteenths as a reduced fraction of an inch, without the unit: "5/16", "1/4",
// "1/2", "1", "1-1/4"; a size that is not a whole number of sixteenths as "4.5/16".
std::string SixteenthsText(double D, std::string_view sep = ".");
// A weld size with its unit: "5/16 in" (D = 5 sixteenths, reduced: "1/4 in" for 4; "4.5/16 in")
// or "8 mm".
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
// The smallest size that passes every check, and what sets it; or, when no size passes, why:
// "D_min = 7/16 in (strength: the load needs D = 6.62 sixteenths of an inch at l = 10 in)",
// "D_min = 5/16 in (minimum size, J2.2b, Table J2.4; the load needs …)", "D_min: no weld size
// reaches the load: …", "D_min: no weld size passes every check: …".
std::string MinimumWeldSizeLine(const DesignInput& input, const MinimumWeldSize& size,
                                Edition edition, std::string_view sep = ".");
// D_min's value when no size passes every check (MinimumWeldSizeLine gives the reason).
inline constexpr std::string_view kNoWeldSizeText = "no size";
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

// The weld size as typed. SI: a number of mm. US: a number of sixteenths of an inch ("5") or a
// fraction of an inch ("5/16", "3/8"); a US size below one sixteenth (0.3125 is 5/16 in typed
// in inches) is refused, since D counts sixteenths.
enum class WeldSizeReading { Read, NotANumber, BelowOneSixteenth };
WeldSizeReading ReadWeldSize(std::string_view text, UnitSystem units, double& D);
// "D counts sixteenths of an inch: "0.3125" is less than 1/16 in; for 5/16 in type 5 or 5/16."
std::string WeldSizeBelowSixteenthText(std::string_view text, double value);

// One line for a design input that cannot be used, naming the value and the allowed range;
// `value` is the text the user gave.
std::string DesignInputProblemText(DesignInputProblem problem, UnitSystem units,
                                   std::string_view value);
// "Unknown electrode "E75": use E60, E70, E80, E90, E100 or E110".
std::string UnknownElectrodeText(std::string_view value);

// What is not checked when the base metal's thickness was checked: the connected elements.
inline constexpr std::string_view kNotCheckedElementsText =
    "Not checked: the connected elements (their shear, tension, block shear and bending "
    "strengths); check them separately.";

// "Checked to AISC 360-22 with the Steel Construction Manual, 16th Edition".
std::string EditionLine(Edition edition);
// The directional strength increase, on or off, with its clause and, off, the reason.
std::string DirectionalIncreaseLine(Edition edition, bool on);
// The rule that gave C for a load through the centroid, with its clause in the edition:
// "Load through the centroid: longitudinal and transverse welds, … [J2.4(b)]". With
// `namingEdition` the clause is prefixed with the edition ("[360-22 J2.4(b)]"), for outputs that
// check to no edition.
std::string ConcentricRuleLine(ConcentricRule rule, Edition edition, bool namingEdition = false);
// The reason the increase may be left out, in words.
inline constexpr std::string_view kDirectionalIncreaseOffReason =
    "single-sided welds to rectangular HSS ends in tension, or the engineer's choice";
// "C1 = 1.00 (E70, Manual Table 8-3)" or "C1 = FEXX / 70 ksi = 480 / 482.633 = 0.9946 (…)".
std::string ElectrodeCoefficientLine(const DesignInput& input, Edition edition,
                                     std::string_view sep = ".");
// "kips"/"kN", "in"/"mm", "1/16 in"/"mm": the unit of a check's value and limit.
std::string_view CheckUnitText(CheckUnit unit, UnitSystem units);
// A check's title: "Minimum size", "Maximum size along an edge", ….
std::string_view CheckTitle(const WeldCheck& check);
// One check in a line, its clause for the edition beside it:
// "Minimum size [J2.2b, Table J2.4]: pass: D = 5/16 in, at least 3/16 in".
std::string CheckLine(const WeldCheck& check, const WeldCheckInput& input, DesignBasis basis,
                      std::string_view sep = ".");
// Why L_min is 4 × D rather than the length the strength needs.
std::string MinimumLengthRaisedText(Edition edition);

// Each weld's size and the size its strength counts with, where a weld group's welds do not all
// count with D (sizes of their own, or a weld shorter than 4 × its size, J2.2b): "Weld sizes
// [J2.2b]: lines[0] 12 in: 5/16 in; lines[3] 0.01 in: 5/16 in, counts with 0.04/16 in (shorter
// than 4 × its size)". Empty where every weld counts with D. `lines` is the number of the group's
// lines (the arcs follow them in the input's lists).
std::string WeldSizesLine(const WeldCheckInput& input, std::size_t lines, Edition edition);
// Where C is the group's without the welds the short-weld rule cuts down (CaseSizing).
std::string ShortWeldsLeftOutLine(Edition edition);

// "Load normal to the plane of the welds: C at k = 0 [Manual Part 8]".
std::string OutOfPlaneLine(Edition edition);

// One load case's row of the cases table.
struct CaseRow {
  double load = 0.0;
  double angle = 0.0;
  std::optional<double> aL;  // a pattern's; none for a weld group file
  double C = 0.0;
  double available = 0.0;
  double ratio = 0.0;
  bool ok = false;
};
// The cases as a table, one line each with a header line, the governing case marked; every line
// ends with a line break.
std::string CasesTable(const std::vector<CaseRow>& rows, UnitSystem units, DesignBasis basis,
                       std::size_t governing, std::string_view sep = ".");

// One case in words for the record: "Pu = 80.00 kips, angle 30°, aL = 10 in: C = 1.8300,
// φRn = 68.63 kips, ratio 1.166, NOT adequate".
std::string CaseText(const CaseRow& row, UnitSystem units, DesignBasis basis,
                     std::string_view sep = ".");
// The cases for the record, a heading line and one line a case ("Case 2: … (governs)").
std::vector<std::string> CaseLines(const std::vector<CaseRow>& rows, UnitSystem units,
                                   DesignBasis basis, std::size_t governing,
                                   std::string_view sep = ".");

// Follows the strength's verdict where the strength passes but another check fails.
std::string_view StrengthOnlyNote();

// The verdict over every check: "Verdict: adequate (…)" or "Verdict: NOT adequate: …".
std::string OverallVerdictLine(const std::vector<WeldCheck>& checks, Edition edition);

}  // namespace orvanta
