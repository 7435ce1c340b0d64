#include "cli/group_solve.h"

#include <optional>

#include "cli/cli.h"
#include "cli/search_log.h"
#include "design/weld_design.h"
#include "drawing/drawing.h"
#include "io/atomic_save.h"
#include "drawing/svg_writer.h"
#include "format/quoted_text.h"
#include "format/number_format.h"
#include "presentation/design_texts.h"
#include "presentation/group_texts.h"
#include "presentation/iteration_log.h"
#include "presentation/texts.h"
#include "report/solve_json.h"
#include "solver/solve_case.h"
#include "solver/weld_constants.h"

namespace orvanta {
namespace {

std::string PointText(const WeldPoint& p) {
  return "(" + FormatNumber(p.X, 3, 6) + ", " + FormatNumber(p.Y, 3, 6) + ")";
}

// The decimals of the center in plain output, as the bolt group's: a file's lengths are in in or mm.
constexpr int kGroupCenterDecimals = 4;

}  // namespace

int RunSolveGroup(const CustomGroup& group, const GroupSolveArgs& args, const SearchArgs& search,
                  std::ostream& out, std::ostream& err) {
  std::optional<SearchOptions> options = MakeSearchOptions(search, err);
  if (!options) return kExitBadInput;
  options->withElements = args.elements || !args.svg.empty();
  // Welds that lie on one another are solved as given (both faces of a plate are two lines on
  // purpose), but named, since a repeated row raises C without a word.
  for (const WeldOverlap& overlap : FindWeldOverlaps(group)) {
    err << "Warning: " << OneLineText(args.file, kMaxQuotedCharacters * 4) << ": "
        << WeldOverlapText(overlap, group.units, WeldNaming::File) << "\n";
  }

  SystemClock clock;
  StreamLogSink sink(err);
  IterationLog log(clock, sink);
  log.StartRun();
  CliObserver observer(args.log ? &log : nullptr, &sink);
  const CaseResult result = SolveCase(group, observer, *options);
  if (args.log) sink.Finish();
  if (SearchGaveNoResult(result.status)) {
    err << FailureMessage(result.failure, options->model) << "\n";
    return SearchExitCode(result.status);
  }

  const bool limit = result.status == SearchStatus::TrialLimit;
  const double C = result.estimateC;
  const double l = result.characteristicLength;
  const bool mm = group.units == GroupUnits::Millimetre;
  const double strength = StrengthPerUnitWeldSize(C, l, UnitSystemOf(group.units));
  if (args.json) {
    out << GroupSolveJson(group, args.file, result, *options, args.elements).dump() << "\n";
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
    if (result.ic) {
      // From the centroid (printed next, in the file's coordinates), as the file draws the group.
      out << CenterLine(result.ic->X, result.ic->Y, kGroupCenterDecimals, GroupUnitsName(group.units))
          << "\n";
    } else {
      out << "Instantaneous center: none, the load passes through the centroid\n";
      if (result.search.concentricRule) {
        out << ConcentricRuleLine(*result.search.concentricRule, kDefaultEdition, true) << "\n";
      }
    }
    out << "Centroid: " << PointText(result.centroid) << "\n";
    out << "Trials: " << result.trials << "\n";
    if (result.secondEquilibrium) {
      const WeldPoint& other = result.secondEquilibrium->ic;
      out << SecondEquilibriumNote(result.secondEquilibrium->C) << " Its center: "
          << CenterFromCentroidText(other.X, other.Y, kGroupCenterDecimals,
                                    GroupUnitsName(group.units))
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
  if (limit) err << FailureMessage(result.failure, options->model) << "\n";
  return SearchExitCode(result.status);
}

}  // namespace orvanta
