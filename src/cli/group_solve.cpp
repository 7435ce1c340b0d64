#include "cli/group_solve.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "cli/cli.h"
#include "cli/search_log.h"
#include "design/weld_design.h"
#include "drawing/drawing.h"
#include "io/atomic_save.h"
#include "drawing/svg_writer.h"
#include "format/number_format.h"
#include "presentation/design_texts.h"
#include "presentation/iteration_log.h"
#include "presentation/texts.h"
#include "solver/custom_coefficient.h"
#include "solver/weld_constants.h"

namespace orvanta {
namespace {

nlohmann::ordered_json PointJson(const WeldPoint& p) {
  return {{"x", p.X}, {"y", p.Y}};
}

std::string PointText(const WeldPoint& p) {
  return "(" + FormatNumber(p.X, 3, 6) + ", " + FormatNumber(p.Y, 3, 6) + ")";
}

}  // namespace

double GroupStrength(double C, double l, GroupUnits units) {
  // Rn = C·C1·D·l with C1 = 1 (E70): D = 1 sixteenth and l in inches give kips; in SI, per mm of
  // D with l in mm, the exact conversion of the same formula.
  return units == GroupUnits::Millimetre ? C * l * kSiStrengthConstant : C * l;
}

int RunSolveGroup(const CustomGroup& group, const GroupSolveArgs& args, const SearchArgs& search,
                  std::ostream& out, std::ostream& err) {
  std::optional<SearchOptions> options = MakeSearchOptions(search, err);
  if (!options) return kExitBadInput;
  options->withElements = args.elements || !args.svg.empty();

  SystemClock clock;
  StreamLogSink sink(err);
  IterationLog log(clock, sink);
  log.StartRun();
  CliObserver observer(args.log ? &log : nullptr, &sink);
  CustomCoefficientResult custom = ComputeCustomCoefficient(group, observer, *options);
  if (args.log) sink.Finish();
  const CoefficientResult& result = custom.coefficient;
  const SearchResult& state = result.search;
  if (state.status == SearchStatus::Failed) {
    err << FailureMessage(state.failure) << "\n";
    return kExitFailed;
  }
  if (state.status == SearchStatus::TooLarge) {
    err << FailureMessage(state.failure) << "\n";
    return kExitBadInput;
  }

  const bool limit = state.status == SearchStatus::TrialLimit;
  const double C = limit ? CoefficientOfLoad(state.P, result.Lp) : result.C;
  const double l = custom.characteristicLength;
  const bool mm = group.units == GroupUnits::Millimetre;
  const double strength = GroupStrength(C, l, group.units);
  if (args.json) {
    nlohmann::ordered_json j;
    j["group"] = args.file;
    j["units"] = std::string(GroupUnitsName(group.units));
    j["C"] = C;
    j["strength"] = strength;
    j["strength_unit"] = mm ? "kN per mm of weld size" : "kips";
    j["characteristic_length"] = l;
    j["trials"] = state.trials;
    j["checkTrials"] = state.checkTrials;
    j["status"] = std::string(StatusName(state.status));
    j["ic"] = custom.ic ? PointJson(*custom.ic) : nlohmann::ordered_json();
    j["centroid"] = PointJson(custom.centroid);
    j["P"] = state.P;
    j["scale"] = result.scale;
    j["elementEvaluations"] = state.elementEvaluations;
    j["method"] = std::string(MethodName(options->method));
    j["model"] = std::string(ModelName(options->model.kind));
    j["secondEquilibrium"] =
        result.secondEquilibrium
            ? nlohmann::ordered_json{{"C", result.secondEquilibrium->C},
                                     {"ic",
                                      {{"x", custom.centroid.X - result.secondEquilibrium->centerX},
                                       {"y",
                                        custom.centroid.Y - result.secondEquilibrium->centerY}}}}
            : nlohmann::ordered_json();
    if (args.elements && result.solution) {
      const Solution& solution = *result.solution;
      const WeldPoint& c = solution.centroid;
      nlohmann::ordered_json list = nlohmann::ordered_json::array();
      for (const ElementState& e : solution.elements) {
        list.push_back({{"x", e.x + c.X},
                        {"y", e.y + c.Y},
                        {"fx", e.fx},
                        {"fy", e.fy},
                        {"utilization", e.utilization},
                        {"critical", e.critical}});
      }
      j["elements"] = list;
      j["load"] = {{"point", PointJson({solution.loadPoint.X + c.X, solution.loadPoint.Y + c.Y})},
                   {"direction", PointJson(solution.loadDirection)}};
    }
    out << j.dump() << "\n";
  } else {
    const std::string unit = " " + std::string(GroupUnitsName(group.units));
    out << "C: " << FormatNumber(C, 7, 7) << (limit ? " (not converged)" : "") << "\n";
    out << "Characteristic length l: " << FormatNumber(l, 0, 6) << unit << "\n";
    if (mm) {
      out << "Strength: " << FormatNumber(strength, 4, 4)
          << " kN per mm of weld size (E70, Rn = C\u00b7C1\u00b7D\u00b7l \u00d7 "
          << FormatNumber(kSiStrengthConstant, 7, 7) << ")\n";
    } else {
      out << "Strength: " << FormatNumber(strength, 4, 4)
          << " kips for a weld of 1/16 in (E70, Rn = C\u00b7C1\u00b7D\u00b7l)\n";
    }
    if (custom.ic) {
      out << "Instantaneous center: " << PointText(*custom.ic) << " in the file's coordinates\n";
    } else {
      out << "Instantaneous center: none, the load passes through the centroid\n";
    }
    out << "Centroid: " << PointText(custom.centroid) << "\n";
    out << "Trials: " << state.trials << "\n";
    if (result.secondEquilibrium) {
      out << SecondEquilibriumNote(result.secondEquilibrium->C) << " Its center: "
          << PointText({custom.centroid.X - result.secondEquilibrium->centerX,
                        custom.centroid.Y - result.secondEquilibrium->centerY})
          << "\n";
    }
    out << ModelText(options->model.kind) << "\n";
  }
  if (!args.svg.empty() && result.solution) {
    PictureOptions pictureOptions;
    pictureOptions.lengthUnit = GroupUnitsName(group.units);
    const Picture picture = DrawSolution(*result.solution, C, !limit, pictureOptions);
    const std::string problem = SaveFileAtomically(args.svg, WriteSvg(picture));
    if (!problem.empty()) {
      err << problem << "\n";
      return kExitFailed;
    }
  }
  if (limit) {
    err << FailureMessage(state.failure) << "\n";
    return kExitTrialLimit;
  }
  return kExitOk;
}

}  // namespace orvanta
