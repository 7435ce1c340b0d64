#include "design/load_cases.h"

#include "design/weld_checks.h"
#include "geometry/group_validation.h"

namespace orvanta {

PatternCase OutOfPlaneCase(PatternCase pattern) {
  pattern.kL = 0;
  pattern.angle = 0;
  return pattern;
}

WeldCase LoadedCase(const WeldCase& base, double angle, double aL, bool outOfPlane) {
  if (const PatternCase* p = std::get_if<PatternCase>(&base)) {
    PatternCase loaded = *p;
    loaded.angle = angle;
    loaded.aL = aL;
    return outOfPlane ? OutOfPlaneCase(loaded) : loaded;
  }
  if (const CustomGroup* g = std::get_if<CustomGroup>(&base)) {
    CustomGroup loaded = *g;
    loaded.loadAngle = angle;
    loaded.loadDirection = DirectionFromAngle(angle);
    return loaded;
  }
  return base;
}

bool LengthFound(const LoadCaseOutcome& outcome) {
  return outcome.lengthSearched && (outcome.length.status == LengthSearchStatus::Found ||
                                    outcome.length.status == LengthSearchStatus::BelowScan);
}

std::size_t GoverningCase(const std::vector<LoadCaseOutcome>& outcomes) {
  std::size_t governing = 0;
  for (std::size_t i = 1; i < outcomes.size(); ++i) {
    if (outcomes[i].design.ratio > outcomes[governing].design.ratio) governing = i;
  }
  return governing;
}

void DescribeWelds(const WeldCase& calculation, WeldCheckInput& checks) {
  checks.weldLengths = WeldLengths(calculation);
  checks.weldOwnSizes = WeldOwnSizes(calculation);
  checks.sizePerWeld = std::holds_alternative<CustomGroup>(calculation);
}

bool SizeWeldsForDesign(CustomGroup& group, double D) {
  WeldCheckInput sizes;
  sizes.units = UnitSystemOf(group.units);
  sizes.D = D;
  DescribeWelds(group, sizes);
  const std::vector<double> effective = EffectiveWeldSizes(sizes);
  bool differs = HasOwnSizes(group);
  for (const double size : effective) differs = differs || size != D;
  if (!differs) return false;
  group.referenceSize = WeldSizeAsLength(D, sizes.units);
  std::size_t i = 0;
  for (WeldLine& line : group.lines) {
    line.Size = effective[i] == D ? *group.referenceSize
                                  : WeldSizeAsLength(effective[i], sizes.units);
    ++i;
  }
  for (WeldArc& arc : group.arcs) {
    arc.Size = effective[i] == D ? *group.referenceSize
                                 : WeldSizeAsLength(effective[i], sizes.units);
    ++i;
  }
  return true;
}

CaseResult SolveCaseAtSize(const WeldCase& calculation, double D, SearchObserver& observer,
                           const SearchOptions& options, CaseSizing* sizing) {
  CaseSizing ignored;
  CaseSizing& how = sizing != nullptr ? *sizing : ignored;
  how = CaseSizing{};
  const CustomGroup* given = std::get_if<CustomGroup>(&calculation);
  if (given == nullptr) return SolveCase(calculation, observer, options);
  CustomGroup sized = *given;
  if (!SizeWeldsForDesign(sized, D)) return SolveCase(calculation, observer, options);
  how.resized = true;
  CaseResult all = SolveCase(sized, observer, options);
  // The group without the welds the short-weld rule cuts down (C still per its own l).
  WeldCheckInput sizes;
  sizes.units = UnitSystemOf(given->units);
  sizes.D = D;
  DescribeWelds(*given, sizes);
  const std::vector<double> effective = EffectiveWeldSizes(sizes);
  CustomGroup rest = sized;
  rest.characteristicLength = CharacteristicLength(*given);
  rest.lines.clear();
  rest.arcs.clear();
  std::size_t i = 0;
  for (const WeldLine& line : sized.lines) {
    if (effective[i] == WeldSizeOf(sizes, i)) rest.lines.push_back(line);
    ++i;
  }
  for (const WeldArc& arc : sized.arcs) {
    if (effective[i] == WeldSizeOf(sizes, i)) rest.arcs.push_back(arc);
    ++i;
  }
  const std::size_t kept = rest.lines.size() + rest.arcs.size();
  if (kept == 0 || kept == sized.lines.size() + sized.arcs.size()) return all;
  if (FindGroupProblem(rest)) return all;
  const CaseResult without = SolveCase(rest, observer, options);
  const bool allSolved =
      all.status == SearchStatus::Converged || all.status == SearchStatus::Concentric;
  const bool withoutSolved =
      without.status == SearchStatus::Converged || without.status == SearchStatus::Concentric;
  if (withoutSolved && (!allSolved || without.C > all.C)) {
    how.shortWeldsLeftOut = true;
    return without;
  }
  return all;
}

namespace {

// Whether the strength of a case, with C solved at size D, reaches its load; nullopt when C is
// not found.
std::optional<bool> CasePassesAt(const LoadCase& c, const DesignInput& design,
                                 const SearchOptions& options, double D, SearchObserver& observer) {
  const CaseResult r = SolveCaseAtSize(c.calculation, D, observer, options);
  if (r.status != SearchStatus::Converged && r.status != SearchStatus::Concentric) {
    return std::nullopt;
  }
  DesignInput in = design;
  in.D = D;
  in.C = r.C;
  in.l = r.characteristicLength;
  in.load = c.load;
  if (CheckDesignInput(in)) return std::nullopt;
  return ComputeDesign(in).ok;
}

// Whether C of a case depends on D beyond the factor D: a weld group whose welds have sizes of
// their own, or one with a weld shorter than 4 × D at either size.
bool SizeDependent(const LoadCase& c, double D1, double D2) {
  const CustomGroup* g = std::get_if<CustomGroup>(&c.calculation);
  if (g == nullptr) return false;
  if (HasOwnSizes(*g)) return true;
  CustomGroup a = *g;
  CustomGroup b = *g;
  return SizeWeldsForDesign(a, D1) || SizeWeldsForDesign(b, D2);
}

// The minimum length of a pattern case; a length the strength finds below 4 × D is raised to
// 4 × D (a shorter weld counts only a quarter of its length as its size), with C found there.
void SearchMinimumLength(const PatternCase& pattern, const LoadCasesRequest& request,
                         double load, LoadCaseOutcome& o, SearchObserver& observer) {
  const DesignInput& in = request.design;
  o.lengthInput.pattern = pattern;
  // The size as given: the search counts at each length the size its shortest line allows.
  o.lengthInput.electrode = in.electrode;
  o.lengthInput.fexx = in.fexx;
  o.lengthInput.edition = in.edition;
  o.lengthInput.D = in.D;
  o.lengthInput.load = load;
  o.lengthInput.basis = in.basis;
  o.lengthInput.units = in.units;
  o.lengthInput.model = request.options.model;
  o.lengthInput.checkMethod = request.options.method;
  o.length = FindMinimumLength(o.lengthInput, observer);
  o.lengthSearched = true;
  // The lines of length L are the ones that shorten with it.
  const double shortestAllowed = kMinimumLengthPerSize * WeldSizeAsLength(in.D, in.units);
  if (LengthFound(o) && o.length.L_min < shortestAllowed * (1 - kDesignTolerance)) {
    PatternCase atLimit = pattern;
    atLimit.L = shortestAllowed;
    const CaseResult r = SolveCase(atLimit, observer, request.options);
    // Raised only where 4 × D itself reaches the load: L_min always passes its own check.
    if ((r.status == SearchStatus::Converged || r.status == SearchStatus::Concentric) &&
        AvailableStrength(r.C, shortestAllowed, o.lengthInput) >= load) {
      o.length.status = LengthSearchStatus::Found;
      o.length.L_min = shortestAllowed;
      o.length.C = r.C;
      o.length.available = AvailableStrength(r.C, shortestAllowed, o.lengthInput);
      o.lengthRaised = true;
    }
  }
}

LoadCasesStatus StatusOf(SearchStatus status) {
  switch (status) {
    case SearchStatus::Converged:
    case SearchStatus::Concentric:
      return LoadCasesStatus::Solved;
    case SearchStatus::TooLarge:
      return LoadCasesStatus::TooLarge;
    case SearchStatus::TrialLimit:
      return LoadCasesStatus::TrialLimit;
    case SearchStatus::Stopped:
      return LoadCasesStatus::Stopped;
    case SearchStatus::Failed:
      return LoadCasesStatus::Failed;
  }
  return LoadCasesStatus::Failed;
}

}  // namespace

MinimumWeldSize ConfirmMinimumWeldSize(const WeldCheckInput& checks,
                                       const std::vector<LoadCase>& cases,
                                       const DesignInput& design, const SearchOptions& options,
                                       double D_required, SearchObserver& observer) {
  MinimumWeldSize estimate = FindMinimumWeldSize(checks, D_required);
  if (estimate.status != MinimumSizeStatus::Found) return estimate;
  bool dependent = false;
  for (const LoadCase& c : cases) dependent = dependent || SizeDependent(c, design.D, estimate.D);
  if (!dependent) return estimate;
  // One unit: a sixteenth of an inch or a millimetre.
  const auto passes = [&](double D) -> std::optional<bool> {
    WeldCheckInput at = checks;
    at.D = D;
    if (!ChecksPass(FilletWeldChecks(at))) return false;
    for (const LoadCase& c : cases) {
      const std::optional<bool> ok = CasePassesAt(c, design, options, D, observer);
      if (!ok || !*ok) return ok;
    }
    return true;
  };
  double D = estimate.D;
  std::optional<bool> ok = passes(D);
  int steps = 0;
  while (ok && !*ok && steps < kMinimumSizeSteps && D < MaxWeldSize(checks.units)) {
    D += 1;
    ++steps;
    ok = passes(D);
  }
  if (!ok || !*ok) {
    // No size up to the steps' end reaches the load: the short welds hold the strength down.
    estimate.status = MinimumSizeStatus::ShortWeld;
    estimate.check = "minimum-length";
    estimate.clause = Clause::MinimumLength;
    std::optional<double> shortest;
    for (double length : checks.weldLengths) {
      if (length > 0 && (!shortest || length < *shortest)) shortest = length;
    }
    estimate.lowerBound = estimate.D;
    estimate.shortestWeld = shortest.value_or(0.0);
    estimate.upperBound =
        LengthAsWeldSize(estimate.shortestWeld / kMinimumLengthPerSize, checks.units);
    return estimate;
  }
  while (D > 1 && steps < 2 * kMinimumSizeSteps) {
    const std::optional<bool> below = passes(D - 1);
    ++steps;
    if (!below || !*below) break;
    D -= 1;
    estimate.check = "strength";
    estimate.clause = Clause::Strength;
  }
  estimate.D = D;
  return estimate;
}

LoadCasesResult SolveLoadCases(const LoadCasesRequest& request, SearchObserver& observer) {
  LoadCasesResult result;
  for (std::size_t i = 0; i < request.cases.size(); ++i) {
    const LoadCase& c = request.cases[i];
    LoadCaseOutcome o;
    // A weld group: each weld with its own effective size, C per unit of D. A group whose welds
    // all have D is solved as it stands, and its known C holds.
    WeldCase sizedCase = c.calculation;
    bool resized = false;
    if (CustomGroup* g = std::get_if<CustomGroup>(&sizedCase)) {
      resized = SizeWeldsForDesign(*g, request.design.D);
    }
    if (c.knownC && !resized) {
      o.coefficient.status = SearchStatus::Converged;
      o.coefficient.C = *c.knownC;
      o.coefficient.estimateC = *c.knownC;
      o.coefficient.characteristicLength = CharacteristicLength(c.calculation);
    } else {
      o.coefficient = SolveCaseAtSize(c.calculation, request.design.D, observer, request.options,
                                      &o.sizing);
    }
    const LoadCasesStatus status = StatusOf(o.coefficient.status);
    if (status != LoadCasesStatus::Solved) {
      result.status = status;
      result.failedCase = i;
      result.failedResult = o.coefficient;
      return result;
    }
    o.input = request.design;
    // The strength counts each weld shorter than 4 × D with a quarter of its length as its size:
    // a pattern's whole group, a weld group's short weld alone (already in its C).
    WeldCheckInput sizes;
    sizes.units = request.design.units;
    sizes.D = request.design.D;
    DescribeWelds(c.calculation, sizes);
    o.input.D = EffectiveWeldSize(sizes);
    o.input.load = c.load;
    o.input.C = o.coefficient.C;
    o.input.l = o.coefficient.characteristicLength;
    if (const auto problem = CheckDesignInput(o.input)) {
      result.status = LoadCasesStatus::InvalidInput;
      result.failedCase = i;
      result.failedResult = o.coefficient;
      result.inputProblem = problem;
      return result;
    }
    o.design = ComputeDesign(o.input);
    if (const PatternCase* p = std::get_if<PatternCase>(&c.calculation);
        p != nullptr && request.searchLength) {
      SearchMinimumLength(*p, request, c.load, o, observer);
    }
    result.outcomes.push_back(std::move(o));
  }
  if (result.outcomes.empty()) return result;
  result.status = LoadCasesStatus::Solved;
  result.governing = GoverningCase(result.outcomes);
  // L_min: the longest over the cases; a case whose search did not find one is reported first.
  std::size_t lengthCase = result.governing;
  for (std::size_t i = 0; i < result.outcomes.size(); ++i) {
    const LoadCaseOutcome& o = result.outcomes[i];
    if (!o.lengthSearched) continue;
    if (!LengthFound(o)) {
      if (LengthFound(result.outcomes[lengthCase])) lengthCase = i;
      continue;
    }
    if (LengthFound(result.outcomes[lengthCase]) &&
        o.length.L_min > result.outcomes[lengthCase].length.L_min) {
      lengthCase = i;
    }
  }
  result.lengthCase = lengthCase;
  result.strengthOk = true;
  for (const LoadCaseOutcome& o : result.outcomes) result.strengthOk = result.strengthOk && o.design.ok;
  return result;
}

}  // namespace orvanta
