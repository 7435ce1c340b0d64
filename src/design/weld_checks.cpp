#include "design/weld_checks.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "geometry/patterns.h"

namespace orvanta {
namespace {

struct EditionRow {
  Edition edition;
  std::string_view name;
  std::string_view manual;
  // Indexed by Clause.
  std::array<std::string_view, kClauseCount> clauses;
};

// The clause of every check in every edition. AISC 360 gives the strength, the
// directional increase, the combination of longitudinal and transverse welds and the detailing
// limits; the Manual the coefficients C (Part 8), C1 (Table 8-3) and the base metal's thickness
// for the weld (Part 9, from the shear rupture strength of J4.2). The element law of the
// instantaneous center method was in AISC 360 up to 360-10 and is in the Manual since.
// 360-05 has no clause for longitudinal and transverse welds together; the 13th Edition Manual's
// Part 8 gives the rule for it.
constexpr std::array<EditionRow, 4> kEditions = {{
    {Edition::Aisc360_05,
     "360-05",
     "13th",
     {"J2.4, Table J2.5", "J2.4(a)", "J2.4(b)", "Manual Part 8", "J2.2b, Table J2.4", "J2.2b",
      "J2.2b", "J4.2; Manual Part 9", "Manual Table 8-3", "Manual Part 8"}},
    {Edition::Aisc360_10,
     "360-10",
     "14th",
     {"J2.4, Table J2.5", "J2.4(a)", "J2.4(b)", "J2.4(c)", "J2.2b, Table J2.4", "J2.2b", "J2.2b",
      "J4.2; Manual Part 9", "Manual Table 8-3", "Manual Part 8"}},
    {Edition::Aisc360_16,
     "360-16",
     "15th",
     {"J2.4, Table J2.5", "J2.4(b)(1)", "Manual Part 8", "J2.4(b)(2)", "J2.2b, Table J2.4",
      "J2.2b", "J2.2b", "J4.2; Manual Part 9", "Manual Table 8-3", "Manual Part 8"}},
    {Edition::Aisc360_22,
     "360-22",
     "16th",
     {"J2.4, Table J2.5", "J2.4(a), k_ds", "Manual Part 8", "J2.4(b)", "J2.2b, Table J2.4",
      "J2.2b", "J2.2b", "J4.2; Manual Part 9", "Manual Table 8-3", "Manual Part 8"}},
}};

const EditionRow& Row(Edition edition) {
  for (const EditionRow& row : kEditions) {
    if (row.edition == edition) return row;
  }
  return kEditions.back();
}

bool Given(const std::optional<double>& value) {
  return value.has_value();
}

// At most the limit, within kDesignTolerance (relative).
bool AtMost(double value, double limit) {
  return value <= limit * (1 + kDesignTolerance);
}

}  // namespace

std::string_view EditionName(Edition edition) {
  return Row(edition).name;
}

std::string_view ManualEditionName(Edition edition) {
  return Row(edition).manual;
}

std::string EditionText(Edition edition) {
  const EditionRow& row = Row(edition);
  return "AISC " + std::string(row.name) + " with the Steel Construction Manual, " +
         std::string(row.manual) + " Edition";
}

std::optional<Edition> ParseEdition(std::string_view text) {
  std::string lower;
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string_view name = lower;
  if (name.substr(0, 5) == "aisc ") name.remove_prefix(5);
  for (const EditionRow& row : kEditions) {
    if (row.name == name) return row.edition;
  }
  return std::nullopt;
}

std::string_view ClauseText(Edition edition, Clause clause) {
  return Row(edition).clauses[static_cast<std::size_t>(clause)];
}

std::string_view CheckStatusName(CheckStatus status) {
  switch (status) {
    case CheckStatus::Pass:
      return "pass";
    case CheckStatus::Fail:
      return "fail";
    case CheckStatus::Warning:
      return "warning";
    case CheckStatus::NotChecked:
      return "not-checked";
  }
  return "not-checked";
}

double MaximumEdgeFilletSize(double T, UnitSystem units) {
  if (units == UnitSystem::Si) {
    return T < kEdgeThicknessLimitMm * (1 - kDesignTolerance) ? T : T - kEdgeReductionMm;
  }
  const double sixteenths = 16 * T;
  return T < kEdgeThicknessLimitInches * (1 - kDesignTolerance)
             ? sixteenths
             : sixteenths - kEdgeReductionSixteenths;
}

double WeldSizeAsLength(double D, UnitSystem units) {
  return units == UnitSystem::Si ? D : D / 16;
}

double LengthAsWeldSize(double length, UnitSystem units) {
  return units == UnitSystem::Si ? length : 16 * length;
}

double BaseMetalMinimumThickness(double D, double C1, double Fu, int sides, UnitSystem units) {
  const double factor = sides == 2 ? kBaseMetalTwoSides : kBaseMetalOneSide;
  const double unitFactor = units == UnitSystem::Si ? 16 * kMegapascalsPerKsi : 1.0;
  return factor * unitFactor * C1 * D / Fu;
}


namespace {

std::optional<double> ShortestWeld(const WeldCheckInput& input) {
  std::optional<double> shortest;
  for (double length : input.weldLengths) {
    if (!(length > 0)) continue;
    if (!shortest || length < *shortest) shortest = length;
  }
  return shortest;
}

}  // namespace

std::vector<double> WeldLengths(const WeldCase& calculation) {
  std::vector<double> lengths;
  std::visit(Overloaded{[&](const PatternCase& p) {
                          for (const WeldLine& line : MakePatternGroup(p.kind, p.L, p.kL)) {
                            lengths.push_back(LineLength(line));
                          }
                        },
                        [&](const CustomGroup& g) {
                          for (const WeldLine& line : g.lines) lengths.push_back(LineLength(line));
                          for (const WeldArc& arc : g.arcs) lengths.push_back(ArcLength(arc));
                        }},
             calculation);
  return lengths;
}

std::vector<std::optional<double>> WeldOwnSizes(const WeldCase& calculation) {
  std::vector<std::optional<double>> sizes;
  if (const CustomGroup* g = std::get_if<CustomGroup>(&calculation)) {
    const UnitSystem units = UnitSystemOf(g->units);
    const auto own = [&](const std::optional<double>& size) -> std::optional<double> {
      if (!size) return std::nullopt;
      return LengthAsWeldSize(*size, units);
    };
    for (const WeldLine& line : g->lines) sizes.push_back(own(line.Size));
    for (const WeldArc& arc : g->arcs) sizes.push_back(own(arc.Size));
  }
  return sizes;
}

double WeldSizeOf(const WeldCheckInput& input, std::size_t i) {
  if (i < input.weldOwnSizes.size() && input.weldOwnSizes[i]) return *input.weldOwnSizes[i];
  return input.D;
}

std::vector<double> EffectiveWeldSizes(const WeldCheckInput& input) {
  std::vector<double> sizes;
  for (std::size_t i = 0; i < input.weldLengths.size(); ++i) {
    const double size = WeldSizeOf(input, i);
    const double quarter =
        LengthAsWeldSize(input.weldLengths[i] / kMinimumLengthPerSize, input.units);
    sizes.push_back(quarter < size * (1 - kDesignTolerance) ? quarter : size);
  }
  return sizes;
}

double EffectiveWeldSize(const WeldCheckInput& input) {
  if (input.sizePerWeld) return input.D;
  const std::optional<double> shortest = ShortestWeld(input);
  if (!shortest) return input.D;
  const double quarter = LengthAsWeldSize(*shortest / kMinimumLengthPerSize, input.units);
  return quarter < input.D * (1 - kDesignTolerance) ? quarter : input.D;
}

namespace {

// The smallest and the largest size of the group's welds: D where no weld has a size of its own.
double SmallestSize(const WeldCheckInput& input) {
  double smallest = input.D;
  for (std::size_t i = 0; i < input.weldLengths.size(); ++i) {
    if (i == 0 || WeldSizeOf(input, i) < smallest) smallest = WeldSizeOf(input, i);
  }
  return smallest;
}
double LargestSize(const WeldCheckInput& input) {
  double largest = input.D;
  for (std::size_t i = 0; i < input.weldLengths.size(); ++i) {
    if (i == 0 || WeldSizeOf(input, i) > largest) largest = WeldSizeOf(input, i);
  }
  return largest;
}

// The weld shortest for its size (the least length over size; the first of equals), when some
// weld has a length; with one size for all, the shortest weld.
std::optional<std::size_t> ShortestForSize(const WeldCheckInput& input) {
  std::optional<std::size_t> found;
  double least = 0.0;
  for (std::size_t i = 0; i < input.weldLengths.size(); ++i) {
    const double length = input.weldLengths[i];
    if (!(length > 0)) continue;
    const double ratio = length / WeldSizeOf(input, i);
    if (!found || ratio < least) {
      found = i;
      least = ratio;
    }
  }
  return found;
}

}  // namespace

std::vector<WeldCheck> FilletWeldChecks(const WeldCheckInput& input) {
  std::vector<WeldCheck> checks;

  WeldCheck minimum{Clause::MinimumSize, "minimum-size", CheckStatus::NotChecked, {}, {},
                    CheckUnit::WeldSize, {}};
  if (Given(input.thickness)) {
    minimum.value = SmallestSize(input);
    minimum.limit = MinimumFilletSize(*input.thickness, input.units);
    minimum.status = *minimum.value >= *minimum.limit * (1 - kDesignTolerance)
                         ? CheckStatus::Pass
                         : CheckStatus::Fail;
  }
  checks.push_back(minimum);

  WeldCheck maximum{Clause::MaximumSize, "maximum-size-at-edge", CheckStatus::NotChecked, {}, {},
                    CheckUnit::WeldSize, {}};
  if (Given(input.edgeThickness)) {
    maximum.value = LargestSize(input);
    maximum.limit = MaximumEdgeFilletSize(*input.edgeThickness, input.units);
    maximum.status = AtMost(*maximum.value, *maximum.limit) ? CheckStatus::Pass : CheckStatus::Fail;
  }
  checks.push_back(maximum);

  WeldCheck length{Clause::MinimumLength, "minimum-length", CheckStatus::NotChecked, {}, {},
                   CheckUnit::Length, {}};
  if (const std::optional<std::size_t> shortest = ShortestForSize(input)) {
    const double size = WeldSizeOf(input, *shortest);
    length.value = input.weldLengths[*shortest];
    length.limit = kMinimumLengthPerSize * WeldSizeAsLength(size, input.units);
    if (*length.value >= *length.limit * (1 - kDesignTolerance)) {
      length.status = CheckStatus::Pass;
    } else {
      length.status = CheckStatus::Warning;
      // That weld's reduced size; with one size for the group, the group's.
      length.effectiveSize = input.sizePerWeld ? EffectiveWeldSizes(input)[*shortest]
                                               : EffectiveWeldSize(input);
    }
  }
  checks.push_back(length);

  WeldCheck base{Clause::BaseMetal, "base-metal-thickness", CheckStatus::NotChecked, {}, {},
                 CheckUnit::Length, {}};
  if (Given(input.baseFu) && Given(input.baseThickness)) {
    base.value = *input.baseThickness;
    base.limit = BaseMetalMinimumThickness(LargestSize(input), input.C1, *input.baseFu,
                                           input.weldSides, input.units);
    base.status = *input.baseThickness >= *base.limit * (1 - kDesignTolerance) ? CheckStatus::Pass
                                                                               : CheckStatus::Fail;
  }
  checks.push_back(base);
  return checks;
}

WeldCheck StrengthCheck(double load, const DesignResult& result) {
  WeldCheck check{Clause::Strength, "strength", result.ok ? CheckStatus::Pass : CheckStatus::Fail,
                  load, result.available, CheckUnit::Force, {}};
  return check;
}

MinimumWeldSize FindMinimumWeldSize(const WeldCheckInput& checks, double D_required) {
  MinimumWeldSize result;
  result.required = D_required;
  // The lower bounds: the strength, and Table J2.4's minimum for the thickness.
  double lower = RoundUpToWhole(D_required);
  result.check = "strength";
  result.clause = Clause::Strength;
  if (checks.thickness) {
    const double fillet = MinimumFilletSize(*checks.thickness, checks.units);
    if (fillet > lower) {
      lower = fillet;
      result.check = "minimum-size";
      result.clause = Clause::MinimumSize;
    }
  }
  WeldCheckInput at = checks;
  at.D = lower;
  // A short weld caps the size the strength counts: beyond a quarter of its length a larger D
  // adds nothing, so if the lower bound falls short of the load no size reaches it.
  const double effective = EffectiveWeldSize(at);
  if (!(D_required <= effective * (1 + kDesignTolerance))) {
    result.status = MinimumSizeStatus::ShortWeld;
    result.check = "minimum-length";
    result.clause = Clause::MinimumLength;
    result.lowerBound = lower;
    result.upperBound = effective;
    result.shortestWeld = ShortestWeld(at).value_or(0.0);
    return result;
  }
  // The upper bounds (the size along an edge, the base metal) only tighten as D grows: if the
  // lower bound fails one of them, every size that passes the lower bounds fails it too.
  for (const WeldCheck& check : FilletWeldChecks(at)) {
    if (check.status != CheckStatus::Fail) continue;
    result.status = MinimumSizeStatus::NoSizeFits;
    result.lowerBound = lower;
    result.check = check.name;
    result.clause = check.clause;
    if (check.name == "maximum-size-at-edge") {
      result.upperBound = check.limit.value_or(0.0);
    } else {
      // The base metal's thickness t carries sizes up to t / (limit per unit size).
      result.upperBound = *check.value / (*check.limit / lower);
    }
    return result;
  }
  result.D = lower;
  return result;
}

bool ChecksPass(const std::vector<WeldCheck>& checks) {
  return std::none_of(checks.begin(), checks.end(),
                      [](const WeldCheck& c) { return c.status == CheckStatus::Fail; });
}

}  // namespace orvanta
