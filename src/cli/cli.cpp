#include "cli/cli.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "cli/bolts.h"
#include "cli/design.h"
#include "cli/group_solve.h"
#include "cli/search_args.h"
#include "cli/search_log.h"
#include "cli/table.h"
#include "cli/version.h"
#include "drawing/drawing.h"
#include "io/atomic_save.h"
#include "drawing/svg_writer.h"
#include "format/number_format.h"
#include "format/quoted_text.h"
#include "geometry/patterns.h"
#include "presentation/design_texts.h"
#include "presentation/input_texts.h"
#include "presentation/iteration_log.h"
#include "presentation/texts.h"
#include "report/solve_json.h"
#include "solver/solve_case.h"
#include "solver/input_range.h"
#include "solver/weld_constants.h"

namespace orvanta {
int SearchExitCode(SearchStatus status) {
  switch (status) {
    case SearchStatus::Converged:
    case SearchStatus::Concentric:
      return kExitOk;
    case SearchStatus::TrialLimit:
      return kExitTrialLimit;
    case SearchStatus::TooLarge:
      return kExitBadInput;
    case SearchStatus::Stopped:
    case SearchStatus::Failed:
      return kExitFailed;
  }
  return kExitFailed;
}

bool SearchGaveNoResult(SearchStatus status) {
  return status == SearchStatus::Failed || status == SearchStatus::Stopped ||
         status == SearchStatus::TooLarge;
}

namespace {

// The command line parser's own message (an unknown option, a value not among the choices) is cut
// here: it quotes the value as given, and a value may be any length.
constexpr std::size_t kMaxParserMessageCharacters = 240;

// The decimals of a pattern's center in plain output, as the window's status line gives it.
constexpr int kCenterDecimals = 3;

struct SolveArgs {
  GroupArgs group;
  bool json = false;
  bool log = false;
  bool elements = false;
  std::string svg;
  SearchArgs search;
};

int RunSolve(const SolveArgs& args, std::ostream& out, std::ostream& err) {
  std::optional<SearchOptions> options = MakeSearchOptions(args.search, err);
  if (!options) return kExitBadInput;
  options->withElements = args.elements || !args.svg.empty();
  const std::optional<PatternCase> input = ReadGroupArgs(args.group, err, options->model);
  if (!input) return kExitBadInput;

  SystemClock clock;
  StreamLogSink sink(err);
  IterationLog log(clock, sink);
  log.StartRun();
  CliObserver observer(args.log ? &log : nullptr, &sink);
  const CaseResult result = SolveCase(*input, observer, *options);
  if (args.log) sink.Finish();

  if (SearchGaveNoResult(result.status)) {
    err << FailureMessage(result.failure, options->model) << "\n";
    return SearchExitCode(result.status);
  }

  const bool limit = result.status == SearchStatus::TrialLimit;
  // At the trial limit C is the estimate of the last trial, marked as not converged.
  const double C = result.estimateC;
  if (args.json) {
    out << PatternSolveJson(*input, result, *options, args.elements).dump() << "\n";
  } else {
    out << "C: " << FormatNumber(C, 7, 7) << (limit ? " (not converged)" : "") << "\n";
    if (result.status == SearchStatus::Concentric) {
      out << "Instantaneous center: none, the load passes through the centroid\n";
      if (result.search.concentricRule) {
        out << ConcentricRuleLine(*result.search.concentricRule, kDefaultEdition, true) << "\n";
      }
    } else {
      // The center from the centroid, as the pattern is sketched (the load on the left for the
      // "Load at Left" shapes); the JSON keeps the search's frame.
      const WeldPoint ic = result.ic.value_or(WeldPoint{});
      out << CenterLine(ic.X, ic.Y, kCenterDecimals) << "\n";
    }
    out << "Trials: " << result.trials << "\n";
    if (const std::optional<CaseSecondEquilibrium>& second = result.secondEquilibrium) {
      out << SecondEquilibriumNote(second->C) << " Its center: "
          << CenterFromCentroidText(second->ic.X, second->ic.Y, kCenterDecimals) << "\n";
    }
  }
  if (!args.svg.empty() && result.solution) {
    // Drawn as the pattern's sketch shows the group.
    const Picture picture = DrawSolution(*result.solution, C, !limit);
    const std::string problem = SaveFileAtomically(args.svg, WriteSvg(picture));
    if (!problem.empty()) {
      err << problem << "\n";
      return kExitFailed;
    }
  }
  if (limit) err << FailureMessage(result.failure, options->model) << "\n";
  return SearchExitCode(result.status);
}

// Refuses a --svg target before anything is solved: an empty name, a target that is not a regular
// file or is read-only, and the group file the same command reads. "" when it may be written.
std::string SvgTargetProblem(const CLI::App& command, const std::string& svg,
                             const std::string& groupFile) {
  if (command.count("--svg") == 0) return "";
  if (svg.empty()) return "--svg: give the name of the file to write the picture to.";
  if (std::string problem = CheckSaveTarget(svg); !problem.empty()) return problem;
  if (!groupFile.empty() && IsSameFile(svg, groupFile)) {
    return "Cannot write " + svg + ": it is the group file this command reads (--group); it is " +
           "left as it is.";
  }
  return "";
}

int RunCommand(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
               const CliEnvironment& environment) {
  CLI::App app{
      "Orvanta: the coefficient C of eccentrically loaded weld groups and bolt groups by the "
      "instantaneous center of rotation method, and their design strength by AISC 360.",
      "orvanta-cli"};
  app.set_version_flag("--version", std::string("orvanta-cli ") + ORVANTA_VERSION_STRING);
  app.require_subcommand(1);
  app.footer(
      "Exit codes: 0 with a result, 1 when a search fails or a picture asked for with --svg "
      "cannot be written, 2 for bad input (one line on stderr naming the value and its range), 3 "
      "when the trial limit is reached. Each command's --help gives its own.");

  SolveArgs solve;
  CLI::App* solveCmd = app.add_subcommand("solve", "Compute C for one weld group and load.");
  solveCmd->footer(
      "Exit codes: 0 with a result, 1 when the search fails or the --svg file cannot be written, 2 "
      "for bad input (one line on stderr naming the value and its range), 3 when the trial limit "
      "is reached.");
  // --pattern and --L are required, but checked after the parse: an unknown option such as --l
  // is then named instead of answered with "--L is required".
  solveCmd->allow_extras();
  AddGroupOptions(*solveCmd, solve.group);
  solveCmd->add_flag("--json", solve.json, "Print one JSON object");
  solveCmd->add_flag("--log", solve.log, "Write the iteration log to stderr");
  solveCmd->add_flag("--elements", solve.elements,
                     "With --json: add every element's position, force and utilization, the "
                     "instantaneous center, the centroid and the load");
  solveCmd
      ->add_option("--svg", solve.svg,
                   "Write the picture of the solved group to FILE as SVG (exit 1 when it cannot "
                   "be written; an existing file is then left as it was)")
      ->type_name("FILE");
  solve.search.method = std::string(MethodName(kDefaultPatternMethod));
  AddSearchOptions(*solveCmd, solve.search);

  TableArgs table;
  CLI::App* tableCmd = AddTableCommand(app, table);

  DesignArgs design;
  CLI::App* designCmd = AddDesignCommand(app, design);

  BoltsArgs bolts;
  const BoltsCommands boltsCmd = AddBoltsCommand(app, bolts);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    out << app.help();
    return kExitOk;
  } catch (const CLI::CallForAllHelp& e) {
    out << app.help("", CLI::AppFormatMode::All);
    return kExitOk;
  } catch (const CLI::CallForVersion& e) {
    out << e.what() << "\n";
    return kExitOk;
  } catch (const CLI::ParseError& e) {
    // CLI11's message quotes the option's value as given: escaped and cut as every other quote.
    err << OneLineText(e.what(), kMaxParserMessageCharacters) << "\n";
    return kExitBadInput;
  }
  for (CLI::App* command : {solveCmd, tableCmd}) {
    if (command->parsed() && !command->remaining().empty()) {
      const std::string first = command->remaining().front();
      if (first.size() > 1 && first[0] == '-') {
        err << "Unknown option " << OneLineText(first, kMaxQuotedCharacters)
            << " (options are case-sensitive; see orvanta-cli "
            << command->get_name() << " --help)\n";
      } else {
        err << "Unexpected argument " << QuotedInput(first) << "\n";
      }
      return kExitBadInput;
    }
  }

  if (solveCmd->parsed()) {
    if (const std::string problem = SvgTargetProblem(*solveCmd, solve.svg, solve.group.file);
        !problem.empty()) {
      err << problem << "\n";
      return kExitBadInput;
    }
  }
  if (solveCmd->parsed() && !solve.group.file.empty()) {
    // A group file is solved by the fast search, checked, unless --method says otherwise: the
    // plain step rule of the reference search is the window's for the eight patterns, and on
    // many groups it cycles until its safeguard takes over after 1,000 trials.
    if (solveCmd->count("--method") == 0) {
      solve.search.method = std::string(MethodName(kDefaultGroupMethod));
    }
    const std::optional<CustomGroup> group =
        ReadGroupFileArgs(*solveCmd, solve.group, solve.search, err);
    if (!group) return kExitBadInput;
    GroupSolveArgs groupArgs{solve.group.file, solve.json, solve.log, solve.elements, solve.svg};
    return RunSolveGroup(*group, groupArgs, solve.search, out, err);
  }
  if (solveCmd->parsed()) return RunSolve(solve, out, err);
  if (boltsCmd.bolts->parsed()) return RunBolts(boltsCmd, bolts, out, err, environment.progress);
  if (tableCmd->parsed()) return RunTable(table, out, err, environment.progress);
  if (designCmd->parsed() && !design.group.file.empty()) {
    // C as solve --group finds it: by the fast search unless --method says otherwise.
    if (designCmd->count("--method") == 0) {
      design.search.method = std::string(MethodName(kDefaultGroupMethod));
    }
    const std::optional<CustomGroup> group =
        ReadGroupFileArgs(*designCmd, design.group, design.search, err);
    if (!group) return kExitBadInput;
    return RunDesign(design, out, err, &*group, designCmd->count("--units") > 0);
  }
  if (designCmd->parsed()) {
    design.aLGiven = designCmd->count("--aL") > 0;
    design.angleGiven = designCmd->count("--angle") > 0;
    return RunDesign(design, out, err);
  }
  return kExitBadInput;
}

}  // namespace

int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
           const CliEnvironment& environment) {
  int code = RunCommand(argc, argv, out, err, environment);
  // Nothing partial is success: the output is flushed and checked before the exit code is given.
  out.flush();
  if (!out) {
    err << "Cannot write the output (standard output): the disk is full, or the reader of the "
           "output has gone; what was written is incomplete.\n";
    if (code == kExitOk || code == kExitTrialLimit) code = kExitFailed;
  }
  return code;
}

int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  return RunCli(argc, argv, out, err, CliEnvironment{});
}

}  // namespace orvanta
