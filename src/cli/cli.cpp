#include "cli/cli.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "cli/design.h"
#include "cli/search_args.h"
#include "cli/table.h"
#include "cli/version.h"
#include "format/number_format.h"
#include "geometry/patterns.h"
#include "solver/coefficient.h"
#include "solver/iteration_log.h"
#include "presentation/texts.h"

namespace orvanta {
namespace {

// Writes the iteration log to a stream. A stream cannot be rewritten, so a clearing of the log
// starts the notice on a new line instead of erasing what was written.
class StreamLogSink final : public LogSink {
 public:
  explicit StreamLogSink(std::ostream& out) : out_(out) {}
  void Append(std::string_view text) override {
    out_ << text;
    blank_ = blank_ && text.find_first_not_of(' ') == std::string_view::npos;
  }
  void Replace(std::string_view text) override {
    if (!blank_) out_ << "\r\n";
    out_ << text;
    blank_ = text.find_first_not_of(' ') == std::string_view::npos;
  }
  bool IsBlank() const override { return blank_; }
  void Finish() {
    if (!blank_) out_ << "\r\n";
    out_.flush();
  }

 private:
  std::ostream& out_;
  bool blank_ = true;
};

class CliObserver final : public SearchObserver {
 public:
  explicit CliObserver(IterationLog* log) : log_(log) {}
  void OnTrial(const TrialReport& report) override {
    if (log_ != nullptr) log_->LogIteration(report.centerX, report.centerY);
  }

 private:
  IterationLog* log_;
};

struct SolveArgs {
  std::string pattern;
  std::string L;
  std::string kL = "0";
  std::string aL = "0";
  std::string angle = "0";
  bool json = false;
  bool log = false;
  SearchArgs search;
};

// Reads one numeric option strictly; writes the one-line error and returns nullopt when it is
// not a number.
std::optional<double> ReadOption(const std::string& name, const std::string& text,
                                 std::ostream& err) {
  double value = 0.0;
  if (!ParseNumberStrict(text, value)) {
    err << "The value for " << name << " is not a number: \"" << text << "\"\n";
    return std::nullopt;
  }
  return value;
}

int RunSolve(const SolveArgs& args, std::ostream& out, std::ostream& err) {
  const std::optional<PatternKind> kind = ParsePatternKind(args.pattern);
  if (!kind) {
    err << "Unknown pattern \"" << args.pattern
        << "\": use 0-7 or vertical-parallel, horizontal-parallel, vertical-rectangular, "
           "horizontal-rectangular, c-load-right, c-load-left, inverted-l-right, "
           "inverted-l-left\n";
    return kExitBadInput;
  }
  const auto L = ReadOption("L", args.L, err);
  const auto kL = ReadOption("kL", args.kL, err);
  const auto aL = ReadOption("aL", args.aL, err);
  const auto angle = ReadOption("the angle", args.angle, err);
  if (!L || !kL || !aL || !angle) return kExitBadInput;
  if (*L == 0) {
    err << kMessageZeroL << "\n";
    return kExitBadInput;
  }
  if (*L < 0 || *kL < 0) {
    err << "The values for L and kL cannot be negative.\n";
    return kExitBadInput;
  }
  const std::optional<SearchOptions> options = MakeSearchOptions(args.search, err);
  if (!options) return kExitBadInput;

  SystemClock clock;
  StreamLogSink sink(err);
  IterationLog log(clock, sink);
  log.StartRun();
  CliObserver observer(args.log ? &log : nullptr);
  const CoefficientResult result =
      ComputeCoefficient(*kind, *L, *kL, *aL, *angle, observer, *options);
  if (args.log) sink.Finish();

  const SearchResult& search = result.search;
  if (search.status == SearchStatus::Failed) {
    err << search.message << "\n";
    return kExitFailed;
  }
  if (search.status == SearchStatus::TooLarge) {
    err << search.message << "\n";
    return kExitBadInput;
  }

  const bool limit = search.status == SearchStatus::TrialLimit;
  // At the trial limit C is the estimate of the last trial, marked as not converged.
  const double C = limit ? search.P / result.Lp / 16 / 0.0625 : result.C;
  if (args.json) {
    nlohmann::ordered_json j;
    j["pattern"] = std::string(PatternSlug(*kind));
    j["L"] = *L;
    j["kL"] = *kL;
    j["aL"] = *aL;
    j["angle"] = *angle;
    j["C"] = C;
    j["P"] = search.P;
    j["trials"] = search.trials;
    j["status"] = std::string(StatusName(search.status));
    j["center"] = {{"x", search.centerX}, {"y", search.centerY}};
    j["scale"] = result.scale;
    j["elementEvaluations"] = search.elementEvaluations;
    j["method"] = std::string(MethodName(options->method));
    j["model"] = std::string(ModelName(options->model.kind));
    out << j.dump() << "\n";
  } else {
    out << "C: " << FormatNumber(C, 7, 7) << (limit ? " (not converged)" : "") << "\n";
    if (search.status == SearchStatus::Concentric) {
      out << "Instantaneous center: none, the load passes through the centroid\n";
    } else {
      out << "Instantaneous center: " << CenterText(search.centerX, search.centerY) << "\n";
    }
    out << "Trials: " << search.trials << "\n";
  }
  if (limit) {
    err << search.message << "\n";
    return kExitTrialLimit;
  }
  return kExitOk;
}

}  // namespace

int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
           const CliEnvironment& environment) {
  CLI::App app{
      "Orvanta: the coefficient C of an eccentrically loaded weld group by the instantaneous "
      "center of rotation method.",
      "orvanta-cli"};
  app.set_version_flag("--version", std::string("orvanta-cli ") + ORVANTA_VERSION_STRING);
  app.require_subcommand(1);
  app.footer(
      "Exit codes: 0 with a result, 1 when the search fails, 2 for bad input, 3 when the trial "
      "limit is reached.");

  SolveArgs solve;
  CLI::App* solveCmd = app.add_subcommand("solve", "Compute C for one weld group and load.");
  solveCmd
      ->add_option("--pattern", solve.pattern,
                   "Weld pattern: 0-7 or vertical-parallel, horizontal-parallel, "
                   "vertical-rectangular, horizontal-rectangular, c-load-right, c-load-left, "
                   "inverted-l-right, inverted-l-left")
      ->required();
  solveCmd->add_option("--L", solve.L, "Main dimension L (not 0)")->required();
  solveCmd->add_option("--kL", solve.kL, "Secondary dimension kL (default 0)");
  solveCmd->add_option("--aL", solve.aL, "Load eccentricity aL from the centroid (default 0)");
  solveCmd->add_option("--angle", solve.angle, "Load angle from the vertical, degrees (default 0)");
  solveCmd->add_flag("--json", solve.json, "Print one JSON object");
  solveCmd->add_flag("--log", solve.log, "Write the iteration log to stderr");
  solve.search.method = "reference";
  AddSearchOptions(*solveCmd, solve.search);

  TableArgs table;
  CLI::App* tableCmd = AddTableCommand(app, table);

  DesignArgs design;
  CLI::App* designCmd = AddDesignCommand(app, design);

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
    err << e.what() << "\n";
    return kExitBadInput;
  }

  if (solveCmd->parsed()) return RunSolve(solve, out, err);
  if (tableCmd->parsed()) return RunTable(table, out, err, environment.progress);
  if (designCmd->parsed()) return RunDesign(design, out, err);
  return kExitBadInput;
}

int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  return RunCli(argc, argv, out, err, CliEnvironment{});
}

}  // namespace orvanta
