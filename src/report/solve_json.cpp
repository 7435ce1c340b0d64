#include "report/solve_json.h"

#include "design/weld_design.h"
#include "geometry/patterns.h"
#include "solver/load_deformation.h"

namespace orvanta {
namespace {

nlohmann::ordered_json PointJson(const WeldPoint& p) { return {{"x", p.X}, {"y", p.Y}}; }

nlohmann::ordered_json ElementsJson(const Solution& solution, const WeldPoint& offset) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const ElementState& e : solution.elements) {
    list.push_back({{"x", e.x + offset.X},
                    {"y", e.y + offset.Y},
                    {"fx", e.fx},
                    {"fy", e.fy},
                    {"utilization", e.utilization},
                    {"critical", e.critical}});
  }
  return list;
}

}  // namespace

std::string_view MethodName(SearchMethod method) {
  return method == SearchMethod::Fast ? "fast" : "reference";
}

std::string_view ModelName(ModelKind model) {
  return model == ModelKind::Refined ? "refined" : "reference";
}

std::string_view StatusName(SearchStatus status) {
  switch (status) {
    case SearchStatus::Converged:
      return "converged";
    case SearchStatus::Concentric:
      return "concentric";
    case SearchStatus::TrialLimit:
      return "not-converged";
    case SearchStatus::Stopped:
      return "stopped";
    case SearchStatus::Failed:
    case SearchStatus::TooLarge:
      return "failed";
  }
  return "failed";
}

namespace {

// The rule a load through the centroid took (ConcentricRuleName); null for an eccentric load.
nlohmann::ordered_json ConcentricRuleJson(const CaseResult& result) {
  if (result.status != SearchStatus::Concentric || !result.search.concentricRule) {
    return nlohmann::ordered_json();
  }
  return std::string(ConcentricRuleName(*result.search.concentricRule));
}

}  // namespace

nlohmann::ordered_json PatternSolveJson(const PatternCase& input, const CaseResult& result,
                                        const SearchOptions& options, bool elements) {
  const SearchResult& search = result.search;
  // The center in the search's frame: the opposite of the centroid seen from it.
  const auto searchFrameIc = [](const WeldPoint& centroidFromCenter) {
    return nlohmann::ordered_json{{"x", -centroidFromCenter.X}, {"y", -centroidFromCenter.Y}};
  };
  nlohmann::ordered_json j;
  j["pattern"] = std::string(PatternSlug(input.kind));
  j["L"] = input.L;
  j["kL"] = input.kL;
  j["aL"] = input.aL;
  j["angle"] = input.angle;
  // At the trial limit C is the estimate of the last trial, marked by the status.
  j["C"] = result.estimateC;
  j["P"] = search.P;
  j["trials"] = result.trials;
  j["checkTrials"] = result.checkTrials;
  j["status"] = std::string(StatusName(result.status));
  j["center"] = PointJson(result.centroidFromCenter);
  j["scale"] = result.scale;
  j["elementEvaluations"] = search.elementEvaluations;
  j["method"] = std::string(MethodName(options.method));
  j["model"] = std::string(ModelName(options.model.kind));
  // The other of two equilibria found (null when one was found): C is the lower one's.
  j["secondEquilibrium"] =
      result.secondEquilibrium
          ? nlohmann::ordered_json{{"C", result.secondEquilibrium->C},
                                   {"center", PointJson(result.secondEquilibrium->centroidFromCenter)},
                                   {"ic", searchFrameIc(result.secondEquilibrium->centroidFromCenter)}}
          : nlohmann::ordered_json();
  const bool withElements = elements && result.solution;
  const Solution solution = withElements ? SolutionInSearchFrame(result) : Solution{};
  if (withElements) j["elements"] = ElementsJson(solution, WeldPoint{0.0, 0.0});
  j["ic"] = result.status == SearchStatus::Concentric ? nlohmann::ordered_json()
                                                      : searchFrameIc(result.centroidFromCenter);
  j["concentricRule"] = ConcentricRuleJson(result);
  if (withElements) {
    j["centroid"] = PointJson(solution.centroid);
    j["load"] = {{"point", PointJson(solution.loadPoint)},
                 {"direction", PointJson(solution.loadDirection)}};
  }
  return j;
}

nlohmann::ordered_json GroupSolveJson(const CustomGroup& group, const std::optional<std::string>& file,
                                      const CaseResult& result, const SearchOptions& options,
                                      bool elements) {
  const double C = result.estimateC;
  const double l = result.characteristicLength;
  // The file's coordinates of a point given from the centroid.
  const auto inFile = [&result](const WeldPoint& fromCentroid) {
    return WeldPoint{result.centroid.X + fromCentroid.X, result.centroid.Y + fromCentroid.Y};
  };
  const bool mm = group.units == GroupUnits::Millimetre;
  nlohmann::ordered_json j;
  j["group"] = file ? nlohmann::ordered_json(*file) : nlohmann::ordered_json();
  j["units"] = std::string(GroupUnitsName(group.units));
  j["C"] = C;
  j["strength"] = StrengthPerUnitWeldSize(C, l, UnitSystemOf(group.units));
  j["strength_unit"] = mm ? "kN per mm of weld size" : "kips";
  j["characteristic_length"] = l;
  j["trials"] = result.trials;
  j["checkTrials"] = result.checkTrials;
  j["status"] = std::string(StatusName(result.status));
  j["ic"] = result.ic ? PointJson(inFile(*result.ic)) : nlohmann::ordered_json();
  j["centroid"] = PointJson(result.centroid);
  j["concentricRule"] = ConcentricRuleJson(result);
  j["P"] = result.search.P;
  j["scale"] = result.scale;
  j["elementEvaluations"] = result.search.elementEvaluations;
  j["method"] = std::string(MethodName(options.method));
  j["model"] = std::string(ModelName(options.model.kind));
  j["secondEquilibrium"] =
      result.secondEquilibrium
          ? nlohmann::ordered_json{{"C", result.secondEquilibrium->C},
                                   {"ic", PointJson(inFile(result.secondEquilibrium->ic))}}
          : nlohmann::ordered_json();
  if (elements && result.solution) {
    const Solution& solution = *result.solution;
    const WeldPoint& c = solution.centroid;
    j["elements"] = ElementsJson(solution, c);
    j["load"] = {{"point", PointJson({solution.loadPoint.X + c.X, solution.loadPoint.Y + c.Y})},
                 {"direction", PointJson(solution.loadDirection)}};
  }
  return j;
}

}  // namespace orvanta
