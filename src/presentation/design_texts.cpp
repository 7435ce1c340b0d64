#include "presentation/design_texts.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "format/number_format.h"
#include "format/quoted_text.h"
#include "presentation/input_texts.h"
#include "presentation/texts.h"

namespace orvanta {
namespace {

constexpr std::string_view kTimes = " \u00d7 ";

std::string Force(double value, std::string_view sep) {
  return FormatNumber(value, 2, 2, sep);
}
// A value too small for the fixed decimals (which would show it as 0) in its shortest form.
std::string Small(double value, std::string_view sep) {
  std::string text = MessageNumber(value);
  if (const std::size_t point = text.find('.'); point != std::string::npos && sep != ".") {
    text.replace(point, 1, sep);
  }
  return text;
}
constexpr double kSmallestFixed = 0.5e-4;  // half the last of four decimals

std::string Given(double value, std::string_view sep) {
  if (value != 0 && std::fabs(value) < kSmallestFixed) return Small(value, sep);
  return FormatNumber(value, 0, 4, sep);
}
std::string Coefficient(double value, std::string_view sep) {
  return FormatNumber(value, 4, 4, sep);
}
std::string Length(double value, std::string_view sep) {
  if (value != 0 && std::fabs(value) < kSmallestFixed) return Small(value, sep);
  return FormatNumber(value, 1, 4, sep);
}

}  // namespace

std::string_view ForceUnit(UnitSystem units) {
  return units == UnitSystem::Si ? "kN" : "kips";
}

std::string_view LengthUnit(UnitSystem units) {
  return units == UnitSystem::Si ? "mm" : "in";
}

std::string_view WeldSizeUnit(UnitSystem units) {
  return units == UnitSystem::Si ? "mm" : "sixteenths of an inch";
}

std::string_view LoadSymbol(DesignBasis basis) {
  return basis == DesignBasis::Asd ? "Pa" : "Pu";
}

std::string_view AvailableSymbol(DesignBasis basis) {
  return basis == DesignBasis::Asd ? "Rn/\u03a9" : "\u03c6Rn";
}

std::string_view AvailableName(DesignBasis basis) {
  return basis == DesignBasis::Asd ? "allowable strength" : "design strength";
}

std::string_view BasisName(DesignBasis basis) {
  return basis == DesignBasis::Asd ? "asd" : "lrfd";
}

std::string_view UnitsName(UnitSystem units) {
  return units == UnitSystem::Si ? "si" : "us";
}

std::string ModelText(ModelKind model) {
  return model == ModelKind::Refined ? "C from the refined model" : "C from the reference model";
}

std::string SixteenthsText(double D, std::string_view sep) {
  const double whole = std::round(D);
  if (!(std::fabs(D - whole) <= kDesignTolerance * std::max(1.0, std::fabs(D))) || whole <= 0 ||
      whole > 1e6) {
    return Given(D, sep) + "/16";
  }
  const long sixteenths = static_cast<long>(whole);
  const long inches = sixteenths / 16;
  long numerator = sixteenths % 16;
  long denominator = 16;
  while (numerator != 0 && numerator % 2 == 0) {
    numerator /= 2;
    denominator /= 2;
  }
  const std::string fraction =
      numerator == 0 ? std::string() : std::to_string(numerator) + "/" + std::to_string(denominator);
  if (inches == 0) return fraction;
  return std::to_string(inches) + (fraction.empty() ? std::string() : "-" + fraction);
}

std::string WeldSizeText(double D, UnitSystem units, std::string_view sep) {
  if (units == UnitSystem::Si) return Given(D, sep) + " mm";
  return SixteenthsText(D, sep) + " in";
}

WeldSizeReading ReadWeldSize(std::string_view text, UnitSystem units, double& D) {
  const std::size_t slash = text.find('/');
  double value = 0.0;
  if (slash == std::string_view::npos) {
    if (!ParseNumberStrict(text, value) || !(value > 0)) return WeldSizeReading::NotANumber;
  } else {
    // A fraction of an inch: US only, both parts numbers greater than 0.
    double numerator = 0.0;
    double denominator = 0.0;
    if (units == UnitSystem::Si || !ParseNumberStrict(text.substr(0, slash), numerator) ||
        !ParseNumberStrict(text.substr(slash + 1), denominator) || !(numerator > 0) ||
        !(denominator > 0)) {
      return WeldSizeReading::NotANumber;
    }
    value = 16 * numerator / denominator;
    if (!std::isfinite(value)) return WeldSizeReading::NotANumber;
  }
  D = value;
  if (units == UnitSystem::Us && value < 1 * (1 - kDesignTolerance)) {
    return WeldSizeReading::BelowOneSixteenth;
  }
  return WeldSizeReading::Read;
}

std::string WeldSizeBelowSixteenthText(std::string_view text, double value) {
  std::string line = "D counts sixteenths of an inch: " + QuotedInput(text) +
                     " is less than 1/16 in";
  // A size typed in inches: name the sixteenths it meant.
  const double sixteenths = value * 16;
  if (sixteenths >= 1 && sixteenths <= kMaxWeldSizeSixteenths) {
    const std::string meant = FormatNumber(sixteenths, 0, 4);
    line += "; for " + WeldSizeText(sixteenths, UnitSystem::Us) + " type " + meant;
    if (std::fabs(sixteenths - std::round(sixteenths)) < kDesignTolerance) {
      line += " or " + SixteenthsText(sixteenths);
    }
  }
  return line + ".";
}

std::string NominalStrengthLine(const DesignInput& input, const DesignResult& result,
                                std::string_view sep) {
  std::string line = "Rn = ";
  std::string numbers;
  if (input.units == UnitSystem::Si) {
    line += "q\u00b7";
    numbers = FormatNumber(kSiStrengthConstant, 7, 7, sep) + std::string(kTimes);
  }
  line += "C\u00b7C1\u00b7D\u00b7l = ";
  numbers += Coefficient(input.C, sep) + std::string(kTimes) + FormatNumber(result.C1, 2, 3, sep) +
             std::string(kTimes) + Given(input.D, sep) + std::string(kTimes) + Given(input.l, sep);
  return line + numbers + " = " + Force(result.Rn, sep) + " " + std::string(ForceUnit(input.units));
}

std::string AvailableStrengthLine(const DesignInput& input, const DesignResult& result,
                                  std::string_view sep) {
  const std::string unit = " " + std::string(ForceUnit(input.units));
  if (input.basis == DesignBasis::Asd) {
    return "Rn/\u03a9 = " + Force(result.Rn, sep) + " / " + FormatNumber(kOmegaWeld, 2, 2, sep) +
           " = " + Force(result.available, sep) + unit;
  }
  return "\u03c6Rn = " + FormatNumber(kPhiWeld, 2, 2, sep) + std::string(kTimes) +
         Force(result.Rn, sep) + " = " + Force(result.available, sep) + unit;
}

std::string RatioLine(const DesignInput& input, const DesignResult& result, std::string_view sep) {
  const std::string available = input.basis == DesignBasis::Asd
                                    ? "(" + std::string(AvailableSymbol(input.basis)) + ")"
                                    : std::string(AvailableSymbol(input.basis));
  return std::string(LoadSymbol(input.basis)) + " / " + available + " = " + Force(input.load, sep) +
         " / " + Force(result.available, sep) + " = " + FormatNumber(result.ratio, 3, 3, sep);
}

std::string VerdictText(const DesignInput& input, const DesignResult& result,
                        std::string_view sep) {
  const std::string name(AvailableName(input.basis));
  const std::string load(LoadSymbol(input.basis));
  if (!std::isfinite(result.Rn) || !std::isfinite(result.ratio)) {
    return "NOT adequate: the strength is not a finite number, so the weld cannot be checked.";
  }
  if (result.ok) {
    return "Adequate: the " + name + " reaches the required strength " + load + " (" +
           FormatNumber(result.ratio * 100, 1, 1, sep) + " % used).";
  }
  return "NOT adequate: the required strength " + load + " exceeds the " + name + " by " +
         FormatNumber((result.ratio - 1) * 100, 1, 1, sep) + " %.";
}

std::string MinimumSizeLine(const DesignInput& input, const DesignResult& result,
                            std::string_view sep) {
  return "D_min = " + WeldSizeText(result.D_min, input.units, sep) +
         " (the load needs D = " + FormatNumber(result.D_required, 2, 3, sep) + " " +
         std::string(WeldSizeUnit(input.units)) + " at l = " + Given(input.l, sep) + " " +
         std::string(LengthUnit(input.units)) + ")";
}

std::string MinimumWeldSizeLine(const DesignInput& input, const MinimumWeldSize& size,
                                Edition edition, std::string_view sep) {
  const std::string needs = "the load needs D = " + FormatNumber(size.required, 2, 3, sep) + " " +
                            std::string(WeldSizeUnit(input.units)) + " at l = " +
                            Given(input.l, sep) + " " + std::string(LengthUnit(input.units));
  const std::string clause = std::string(ClauseText(edition, size.clause));
  switch (size.status) {
    case MinimumSizeStatus::Found:
      if (size.clause == Clause::MinimumSize) {
        return "D_min = " + WeldSizeText(size.D, input.units, sep) +
               " (minimum size for the thickness, " + clause + "; " + needs + ")";
      }
      return "D_min = " + WeldSizeText(size.D, input.units, sep) + " (" + needs + ")";
    case MinimumSizeStatus::ShortWeld:
      return "D_min: no weld size reaches the load: the shortest weld, " +
             Given(size.shortestWeld, sep) + " " + std::string(LengthUnit(input.units)) +
             ", counts with at most a quarter of its length, " +
             WeldSizeText(size.upperBound, input.units, sep) + " [" + clause + "], and " + needs +
             "; lengthen the short weld";
    case MinimumSizeStatus::NoSizeFits: {
      const std::string what = size.clause == Clause::MaximumSize
                                   ? "the maximum size along the edge allows at most "
                                   : "the base metal's thickness allows at most ";
      return "D_min: no weld size passes every check: the strength and the minimum size need at "
             "least " +
             WeldSizeText(size.lowerBound, input.units, sep) + ", " + what +
             WeldSizeText(size.upperBound, input.units, sep) + " [" + clause + "]";
    }
  }
  return "";
}

std::string MinimumLengthLine(const LengthSearchInput& input, const LengthSearchResult& result,
                              std::string_view sep) {
  const std::string unit = " " + std::string(LengthUnit(input.units));
  switch (result.status) {
    case LengthSearchStatus::Found:
      return "L_min = " + Length(result.L_min, sep) + unit +
             " (search over L with C = " + Coefficient(result.C, sep) + " at L_min" +
             (result.referenceFallbacks > 0
                  ? "; the reference search took over from the fast one at " +
                        std::to_string(result.referenceFallbacks) +
                        (result.referenceFallbacks == 1 ? " length" : " lengths")
                  : std::string()) +
             ")";
    case LengthSearchStatus::BelowScan:
      return "L_min: " + Length(result.L_min, sep) + unit +
             " or less; the shortest length searched, L/100, already reaches the load";
    case LengthSearchStatus::NotFound:
      if (result.longestTried > 0 && result.longestTried < 100 * input.pattern.L * (1 - 1e-12)) {
        return "L_min: no length up to " + Length(result.longestTried, sep) + unit +
               ", the longest that the solver accepts for this group, suffices";
      }
      return "L_min: no length up to 100 \u00d7 L = " + Length(100 * input.pattern.L, sep) + unit +
             " suffices";
    case LengthSearchStatus::Stopped:
      return "L_min: the search was cancelled";
    case LengthSearchStatus::Failed:
      if (result.failure.kind == FailureKind::TooLarge) {
        // The element limit, not the search, ends the search over L: said as such.
        const std::optional<double> reference =
            ReferenceModelElements(result.failure, input.model);
        return "L_min: not found; at L = " + Length(result.failedAt, sep) + unit +
               " a trial would need " + FormatNumber(result.failure.elements, 0, 0) +
               " weld elements, more than the solver's limit of " +
               FormatNumber(result.failure.limit, 0, 0) +
               ", which ends the search over L there" +
               (reference ? " (the reference model needs about " +
                                FormatNumber(*reference, 0, 0) + " elements here)"
                          : std::string());
      }
      return "L_min: not found; the search for C at L = " + Length(result.failedAt, sep) + unit +
             " did not converge" + (result.failure.kind == FailureKind::None ? "" : ": " + FailureMessage(result.failure));
  }
  return "";
}

std::string TableEstimateLine(const DesignInput& input, const DesignResult& result,
                              std::string_view sep) {
  const std::string formula = input.basis == DesignBasis::Asd ? "\u03a9\u00b7Pa/(C\u00b7C1\u00b7D"
                                                              : "Pu/(\u03c6\u00b7C\u00b7C1\u00b7D";
  return "L_min table estimate = " + formula + (input.units == UnitSystem::Si ? "\u00b7q)" : ")") +
         " = " + Length(result.L_min_table_estimate, sep) + " " +
         std::string(LengthUnit(input.units)) + " (C held at " + Coefficient(input.C, sep) +
         ", its value at l = " + Given(input.l, sep) + " " + std::string(LengthUnit(input.units)) +
         ")";
}

std::string FilletMinimumLine(const DesignInput& input, const DesignResult& result,
                              std::string_view sep) {
  if (!result.D_min_fillet || !input.thickness) return "";
  return "Minimum fillet size (AISC 360 Table J2.4, thinner part " + Given(*input.thickness, sep) +
         " " + std::string(LengthUnit(input.units)) +
         "): " + WeldSizeText(*result.D_min_fillet, input.units, sep);
}

std::string FilletWarning(const DesignInput& input, const DesignResult& result,
                          std::string_view sep) {
  if (!result.D_below_fillet_minimum || !result.D_min_fillet || !input.thickness) return "";
  return "Warning: D = " + WeldSizeText(input.D, input.units, sep) +
         " is smaller than the minimum fillet size " +
         WeldSizeText(*result.D_min_fillet, input.units, sep) +
         " of AISC 360 Table J2.4 for a thinner part of " + Given(*input.thickness, sep) + " " +
         std::string(LengthUnit(input.units)) + ".";
}

std::string DesignInputProblemText(DesignInputProblem problem, UnitSystem units,
                                   std::string_view value) {
  const std::string given = ": " + QuotedInput(value);
  // The range of a value that must be greater than 0: from a millionth of its unit.
  const auto range = [](double most) {
    return " from " + MessageNumber(kLeastDesignValue) + " to " + FormatNumber(most, 0, 4);
  };
  switch (problem) {
    case DesignInputProblem::Coefficient:
      return "The coefficient C must be a number greater than 0" + given;
    case DesignInputProblem::WeldSize:
      return "The weld size D must be a number" + range(MaxWeldSize(units)) + " (" +
             std::string(WeldSizeUnit(units)) + ")" + given;
    case DesignInputProblem::Length:
      return "The length L must be a number from " + MessageNumber(kLeastDesignValue) + " to " +
             MessageNumber(MaxDesignLength(units)) + " (" + std::string(LengthUnit(units)) + ")" +
             given;
    case DesignInputProblem::Load:
      return "The required strength must be a number" + range(MaxRequiredStrength(units)) + " (" +
             std::string(ForceUnit(units)) + ")" + given;
    case DesignInputProblem::Thickness:
      return "The thickness of the thinner part must be a number" + range(MaxThickness(units)) +
             " (" + std::string(LengthUnit(units)) + ")" + given;
    case DesignInputProblem::Fexx:
      return std::string("The electrode strength FEXX must be a number") +
             range(MaxElectrodeStrength(units)) + (units == UnitSystem::Si ? " (MPa)" : " (ksi)") +
             given;
  }
  return "";
}

std::string UnknownElectrodeText(std::string_view value) {
  return "Unknown electrode " + QuotedInput(value) + ": use E60, E70, E80, E90, E100 or E110";
}

std::string EditionLine(Edition edition) {
  return "Checked to " + EditionText(edition);
}

std::string ConcentricRuleLine(ConcentricRule rule, Edition edition, bool namingEdition) {
  std::string_view words;
  Clause clause = Clause::InstantaneousCenter;
  switch (rule) {
    case ConcentricRule::ParallelLines:
      words = "every weld parallel (a linear group), each at its full directional strength "
              "1 + 0.50 sin^1.5 θ";
      clause = Clause::DirectionalIncrease;
      break;
    case ConcentricRule::SameAngle:
      words = "every weld at one angle to the load, each at its full directional strength, which "
              "all reach at one deformation";
      clause = Clause::InstantaneousCenter;
      break;
    case ConcentricRule::LongitudinalAndTransverse:
      words = "longitudinal and transverse welds, the larger of Rwl + Rwt and 0.85 Rwl + 1.5 Rwt, "
              "each without the directional increase";
      clause = Clause::ConcentricRule;
      break;
    case ConcentricRule::Translation:
      words = "welds at different angles, with strain compatibility: the group moves along the "
              "load until its first weld reaches its ultimate deformation, each weld at its force "
              "there";
      clause = Clause::InstantaneousCenter;
      break;
    case ConcentricRule::NoIncrease:
      words = "every weld at its nominal strength without the directional increase (k_ds = 1.0)";
      clause = Clause::Strength;
      break;
  }
  return "Load through the centroid: " + std::string(words) + " [" +
         (namingEdition ? std::string(EditionName(edition)) + " " : std::string()) +
         std::string(ClauseText(edition, clause)) + "]";
}

std::string DirectionalIncreaseLine(Edition edition, bool on) {
  const std::string clause = " [" + std::string(ClauseText(edition, Clause::DirectionalIncrease)) +
                             "]";
  if (on) {
    return "Directional strength increase: on, k_ds = 1 + 0.50 sin^1.5 θ in every element" +
           clause;
  }
  return "Directional strength increase: off, k_ds = 1.0 in every element and for a load "
         "through the centroid (" +
         std::string(kDirectionalIncreaseOffReason) +
         "); the deformation limits keep their dependence on θ" + clause;
}

std::string ElectrodeCoefficientLine(const DesignInput& input, Edition edition,
                                     std::string_view sep) {
  const double C1 = InputElectrodeCoefficient(input.electrode, input.fexx, input.units, edition);
  if (input.fexx) {
    const bool si = input.units == UnitSystem::Si;
    const double reference = si ? kReferenceElectrodeKsi * kMegapascalsPerKsi
                                : kReferenceElectrodeKsi;
    return "C1 = FEXX / 70 ksi = " + Given(*input.fexx, sep) + " / " +
           FormatNumber(reference, 0, 3, sep) + (si ? " MPa" : " ksi") + " = " +
           FormatNumber(C1, 4, 4, sep) + " (from the electrode strength given, not " +
           std::string(ClauseText(edition, Clause::Electrode)) + ")";
  }
  return "C1 = " + FormatNumber(C1, 2, 3, sep) + " (" + std::string(ElectrodeName(input.electrode)) +
         ", " + std::string(ClauseText(edition, Clause::Electrode)) + ")";
}

std::string_view CheckUnitText(CheckUnit unit, UnitSystem units) {
  switch (unit) {
    case CheckUnit::Force:
      return ForceUnit(units);
    case CheckUnit::Length:
      return LengthUnit(units);
    case CheckUnit::WeldSize:
      return units == UnitSystem::Si ? "mm" : "1/16 in";
  }
  return "";
}

std::string_view CheckTitle(const WeldCheck& check) {
  switch (check.clause) {
    case Clause::Strength:
      return "Strength";
    case Clause::MinimumSize:
      return "Minimum size";
    case Clause::MaximumSize:
      return "Maximum size along an edge";
    case Clause::MinimumLength:
      return "Minimum length";
    case Clause::BaseMetal:
      return "Base metal thickness";
    case Clause::DirectionalIncrease:
    case Clause::InstantaneousCenter:
    case Clause::ConcentricRule:
    case Clause::Electrode:
    case Clause::OutOfPlane:
      break;
  }
  return "Check";
}

std::string CheckLine(const WeldCheck& check, const WeldCheckInput& input, DesignBasis basis,
                      std::string_view sep) {
  const UnitSystem units = input.units;
  std::string line = std::string(CheckTitle(check)) + " [" +
                     std::string(ClauseText(input.edition, check.clause)) +
                     "]: " + std::string(CheckStatusName(check.status));
  const auto length = [&](double value) {
    return Given(value, sep) + " " + std::string(LengthUnit(units));
  };
  if (check.status == CheckStatus::NotChecked) {
    switch (check.clause) {
      case Clause::MinimumSize:
        return line + " (give the thickness of the thinner part joined)";
      case Clause::MaximumSize:
        return line + " (give the thickness of the part along whose edge the weld runs)";
      case Clause::BaseMetal:
        return line + " (give the base metal's Fu and thickness)";
      case Clause::Strength:
      case Clause::MinimumLength:
      case Clause::DirectionalIncrease:
      case Clause::InstantaneousCenter:
      case Clause::ConcentricRule:
      case Clause::Electrode:
      case Clause::OutOfPlane:
        return line;
    }
  }
  if (!check.value || !check.limit) return line;
  switch (check.clause) {
    case Clause::Strength:
      return line + ": " + std::string(LoadSymbol(basis)) + " = " + Force(*check.value, sep) +
             " " + std::string(ForceUnit(units)) + ", at most " +
             std::string(AvailableSymbol(basis)) + " = " + Force(*check.limit, sep) + " " +
             std::string(ForceUnit(units));
    case Clause::MinimumSize:
      return line + ": D = " + WeldSizeText(*check.value, units, sep) + ", at least " +
             WeldSizeText(*check.limit, units, sep) + " for a thinner part of " +
             length(input.thickness.value_or(0));
    case Clause::MaximumSize:
      return line + ": D = " + WeldSizeText(*check.value, units, sep) + ", at most " +
             WeldSizeText(*check.limit, units, sep) + " along the edge of a part of " +
             length(input.edgeThickness.value_or(0));
    case Clause::MinimumLength: {
      line += ": shortest weld " + length(*check.value) + ", 4 × D = " + length(*check.limit);
      if (check.status == CheckStatus::Warning && check.effectiveSize) {
        line += "; shorter, so the size is taken as l/4 = " +
                WeldSizeText(*check.effectiveSize, units, sep) + " for the strength";
      } else {
        line += "; every weld at least 4 × D, the full size counts";
      }
      return line;
    }
    case Clause::BaseMetal: {
      const bool si = units == UnitSystem::Si;
      const bool two = input.weldSides == 2;
      return line + ": t = " + length(*check.value) + ", t_min = " +
             (two ? "6.19" : "3.09") + std::string(si ? " × 16 × 6.894757" : "") +
             "·C1·D/Fu = " + length(*check.limit) + " (welds on " +
             (two ? "both sides" : "one side") + ", Fu = " + Given(input.baseFu.value_or(0), sep) +
             (si ? " MPa" : " ksi") + ")";
    }
    case Clause::DirectionalIncrease:
    case Clause::InstantaneousCenter:
    case Clause::ConcentricRule:
    case Clause::Electrode:
    case Clause::OutOfPlane:
      break;
  }
  return line;
}

std::string MinimumLengthRaisedText(Edition edition) {
  return "L_min is 4 \u00d7 D, more than the strength needs: a shorter weld counts only a quarter "
         "of its length as its size [" +
         std::string(ClauseText(edition, Clause::MinimumLength)) + "]";
}

std::string OutOfPlaneLine(Edition edition) {
  return "Load normal to the plane of the two welds: C taken at k = 0, the eccentricity aL along "
         "the welds [" +
         std::string(ClauseText(edition, Clause::OutOfPlane)) + "]";
}

std::string CasesTable(const std::vector<CaseRow>& rows, UnitSystem units, DesignBasis basis,
                       std::size_t governing, std::string_view sep) {
  const std::string force(ForceUnit(units));
  const bool pattern = !rows.empty() && rows.front().aL.has_value();
  std::string text = "Case  " + std::string(LoadSymbol(basis)) + " (" + force + ")  angle (deg)" +
                     (pattern ? "  aL (" + std::string(LengthUnit(units)) + ")" : "") + "  C  " +
                     std::string(AvailableSymbol(basis)) + " (" + force + ")  ratio  verdict\n";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const CaseRow& r = rows[i];
    text += std::to_string(i + 1) + "  " + Force(r.load, sep) + "  " + Given(r.angle, sep);
    if (r.aL) text += "  " + Given(*r.aL, sep);
    text += "  " + Coefficient(r.C, sep) + "  " + Force(r.available, sep) + "  " +
            FormatNumber(r.ratio, 3, 3, sep) + "  " + (r.ok ? "adequate" : "NOT adequate") +
            (i == governing ? "  (governs)" : "") + "\n";
  }
  return text;
}

std::string CaseText(const CaseRow& r, UnitSystem units, DesignBasis basis,
                     std::string_view sep) {
  const std::string force(ForceUnit(units));
  std::string text = std::string(LoadSymbol(basis)) + " = " + Force(r.load, sep) + " " + force +
                     ", angle " + Given(r.angle, sep) + "\u00b0";
  if (r.aL) text += ", aL = " + Given(*r.aL, sep) + " " + std::string(LengthUnit(units));
  return text + ": C = " + Coefficient(r.C, sep) + ", " + std::string(AvailableSymbol(basis)) +
         " = " + Force(r.available, sep) + " " + force + ", ratio " +
         FormatNumber(r.ratio, 3, 3, sep) + ", " + (r.ok ? "adequate" : "NOT adequate");
}

std::vector<std::string> CaseLines(const std::vector<CaseRow>& rows, UnitSystem units,
                                   DesignBasis basis, std::size_t governing,
                                   std::string_view sep) {
  std::vector<std::string> lines;
  if (rows.empty()) return lines;
  lines.push_back("Load cases: " + std::to_string(rows.size()) + ", each with its own C; case " +
                  std::to_string(governing + 1) +
                  " governs (the largest ratio) and gives the strength, D_min and L_min above");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    lines.push_back("Case " + std::to_string(i + 1) + ": " + CaseText(rows[i], units, basis, sep) +
                    (i == governing ? " (governs)" : ""));
  }
  return lines;
}

std::string_view StrengthOnlyNote() {
  return "This is the strength alone: another check fails (see the verdict over every check).";
}

std::string OverallVerdictLine(const std::vector<WeldCheck>& checks, Edition edition) {
  std::string failing;
  for (const WeldCheck& check : checks) {
    if (check.status != CheckStatus::Fail) continue;
    if (!failing.empty()) failing += ", ";
    std::string title(CheckTitle(check));
    title[0] = static_cast<char>(title[0] - 'A' + 'a');
    failing += title + " [" + std::string(ClauseText(edition, check.clause)) + "]";
  }
  if (failing.empty()) return "Verdict: adequate; the strength and every check given pass";
  const bool several = failing.find("], ") != std::string::npos;
  return "Verdict: NOT adequate: " + failing + (several ? " fail" : " fails");
}

}  // namespace orvanta

namespace orvanta {

std::string WeldSizesLine(const WeldCheckInput& input, std::size_t lines, Edition edition) {
  if (!input.sizePerWeld) return {};
  const std::vector<double> effective = EffectiveWeldSizes(input);
  bool differ = false;
  for (std::size_t i = 0; i < effective.size(); ++i) {
    differ = differ || effective[i] != input.D || WeldSizeOf(input, i) != input.D;
  }
  if (!differ) return {};
  std::string out = "Weld sizes [" + std::string(ClauseText(edition, Clause::MinimumLength)) + "]:";
  for (std::size_t i = 0; i < effective.size(); ++i) {
    const double size = WeldSizeOf(input, i);
    out += i == 0 ? " " : "; ";
    out += i < lines ? "lines[" + std::to_string(i) + "]" : "arcs[" + std::to_string(i - lines) + "]";
    out += " " + FormatNumber(input.weldLengths[i], 0, 4) + " " +
           std::string(LengthUnit(input.units)) + ": " + WeldSizeText(size, input.units);
    if (i < input.weldOwnSizes.size() && input.weldOwnSizes[i]) out += " (its own)";
    if (effective[i] != size) {
      out += ", counts with " + WeldSizeText(effective[i], input.units) +
             " (shorter than 4 × its size)";
    }
  }
  return out;
}

std::string ShortWeldsLeftOutLine(Edition edition) {
  return "C is the group's without the welds cut down to a quarter of their length [" +
         std::string(ClauseText(edition, Clause::MinimumLength)) +
         "]: they would reach their ultimate deformation long before the rest and end its "
         "strength; the rest carries the load, and gives the larger C.";
}

}  // namespace orvanta
