#include "cli/table.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "format/number_format.h"
#include "geometry/patterns.h"
#include "presentation/texts.h"
#include "solver/grid.h"

namespace orvanta {
namespace {

constexpr std::string_view kPatternNames =
    "0-7 or vertical-parallel, horizontal-parallel, vertical-rectangular, "
    "horizontal-rectangular, c-load-right, c-load-left, inverted-l-right, inverted-l-left";

// k, a and angles as written in the tables: no trailing zeros beyond `minDecimals`.
std::string Number(double value, int minDecimals = 0) {
  return FormatNumber(value, minDecimals, 6);
}

bool Solved(SearchStatus status) {
  return status == SearchStatus::Converged || status == SearchStatus::Concentric;
}

bool HasValue(SearchStatus status) {
  return Solved(status) || status == SearchStatus::TrialLimit;
}

void WriteCsv(const std::vector<GridCell>& cells, const std::vector<CellResult>& results,
              std::ostream& out) {
  out << "pattern,angle,k,a,C,trials,status\n";
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const GridCell& c = cells[i];
    const CellResult& r = results[i];
    out << PatternSlug(c.kind) << ',' << Number(c.angle) << ',' << Number(c.k) << ',' << Number(c.a)
        << ',' << (HasValue(r.status) ? FormatNumber(r.C, 7, 7) : "") << ',' << r.trials << ','
        << StatusName(r.status) << '\n';
  }
}

void WriteJson(const std::vector<GridCell>& cells, const std::vector<CellResult>& results, double L,
               const SearchOptions& options, std::ostream& out) {
  nlohmann::ordered_json j;
  j["L"] = L;
  j["method"] = std::string(MethodName(options.method));
  j["model"] = std::string(ModelName(options.model.kind));
  if (options.model.kind == ModelKind::Refined) {
    j["elementsPerUnit"] = options.model.elementsPerUnit;
  }
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const GridCell& c = cells[i];
    const CellResult& r = results[i];
    nlohmann::ordered_json row;
    row["pattern"] = std::string(PatternSlug(c.kind));
    row["angle"] = c.angle;
    row["k"] = c.k;
    row["a"] = c.a;
    row["C"] = HasValue(r.status) ? nlohmann::ordered_json(r.C) : nlohmann::ordered_json();
    row["trials"] = r.trials;
    row["status"] = std::string(StatusName(r.status));
    // C of the other of two equilibria found, or null: C is the lower one's.
    row["secondEquilibrium"] =
        r.secondC ? nlohmann::ordered_json(*r.secondC) : nlohmann::ordered_json();
    rows.push_back(std::move(row));
  }
  j["cells"] = std::move(rows);
  out << j.dump(1) << "\n";
}

// One table per pattern and angle, a in rows and k in columns, as the Manual prints them. A value
// that did not converge is marked with *, a failed cell is left as "-".
void WriteMarkdown(const std::vector<GridCell>& cells, const std::vector<CellResult>& results,
                   const std::vector<double>& ks, const std::vector<double>& as, double L,
                   const SearchOptions& options, std::ostream& out) {
  const std::size_t perTable = ks.size() * as.size();
  bool first = true;
  for (std::size_t start = 0; start < cells.size(); start += perTable) {
    const GridCell& head = cells[start];
    if (!first) out << "\n";
    first = false;
    out << "### " << PatternItemText(head.kind).substr(1) << ", angle " << Number(head.angle)
        << "\u00b0\n\n";
    out << "C for L = " << Number(L) << ", kL = k\u00b7L, aL = a\u00b7L; "
        << MethodName(options.method) << " search, " << ModelName(options.model.kind)
        << " model.\n\n";
    out << "| a \\ k |";
    for (double k : ks) out << ' ' << Number(k, 1) << " |";
    out << "\n|---|";
    for (std::size_t i = 0; i < ks.size(); ++i) out << "---:|";
    out << "\n";
    bool marked = false;
    for (std::size_t ai = 0; ai < as.size(); ++ai) {
      out << "| " << Number(as[ai], 2) << " |";
      for (std::size_t ki = 0; ki < ks.size(); ++ki) {
        // Cells nest k outside a.
        const CellResult& r = results[start + ki * as.size() + ai];
        if (Solved(r.status)) {
          out << ' ' << FormatNumber(r.C, 4, 4) << " |";
        } else if (r.status == SearchStatus::TrialLimit) {
          out << ' ' << FormatNumber(r.C, 4, 4) << "* |";
          marked = true;
        } else {
          out << " - |";
        }
      }
      out << "\n";
    }
    if (marked) {
      out << "\n* did not converge within " << options.maxTrials << " trials: the last estimate.\n";
    }
  }
}

}  // namespace

CLI::App* AddTableCommand(CLI::App& app, TableArgs& args) {
  CLI::App* table = app.add_subcommand(
      "table",
      "Compute C over lists of k and a (kL = k\u00b7L, aL = a\u00b7L) for one pattern and angle, "
      "or for all of them, as the Manual prints its tables.");
  table->add_option("--pattern", args.pattern, "Weld pattern: " + std::string(kPatternNames));
  table
      ->add_option_function<std::string>(
          "--angle", [&args](const std::string& text) { args.angles = text; },
          "Load angle from the vertical in degrees, one or a comma list (default 0)")
      ->type_name("TEXT");
  table->add_flag("--all", args.all,
                  "All eight patterns at the angles 0, 15, 30, 45, 60 and 75 (instead of "
                  "--pattern and --angle)");
  table
      ->add_option_function<std::string>(
          "--k", [&args](const std::string& text) { args.ks = text; },
          "Comma list of k = kL/L (default 0, 0.1, ..., 1.0, 1.2, ..., 2.0)")
      ->type_name("TEXT");
  table
      ->add_option_function<std::string>(
          "--a", [&args](const std::string& text) { args.as = text; },
          "Comma list of a = aL/L (default 0.10, 0.15, 0.20, 0.25, 0.30, 0.40, ..., 1.0, 1.2, "
          "..., 3.0)")
      ->type_name("TEXT");
  table->add_option("--L", args.L, "Main dimension L (default 10)");
  table->add_option("--format", args.format, "Output: csv (one row per cell), markdown or json")
      ->check(CLI::IsMember({"csv", "markdown", "json"}))
      ->default_val(args.format);
  table->add_option("--jobs", args.jobs,
                    "Cells computed at once (default: all cores); the output is the same for "
                    "any number");
  args.search.method = "fast";
  AddSearchOptions(*table, args.search);
  table->footer(
      "CSV columns: pattern,angle,k,a,C,trials,status, ordered by pattern, angle, k, a. A "
      "progress bar is drawn on stderr when it is a terminal. Exit codes: 0 when every cell has "
      "its C, 1 when a search failed, 2 for bad options, 3 when a search reached the trial "
      "limit.");
  return table;
}

std::string ProgressText(std::size_t done, std::size_t total, double seconds) {
  constexpr std::size_t kWidth = 30;
  const std::size_t filled = total == 0 ? kWidth : done * kWidth / total;
  std::string text = "[" + std::string(filled, '#') + std::string(kWidth - filled, '-') + "]  ";
  text += std::to_string(done) + "/" + std::to_string(total) + " cells";
  if (seconds > 0 && done > 0) {
    const double rate = static_cast<double>(done) / seconds;
    text += "  " + FormatNumber(rate, 0, 0) + " cells/s";
    text += "  " + FormatNumber(static_cast<double>(total - done) / rate, 1, 1) + " s left";
  }
  return text;
}

int RunTable(const TableArgs& args, std::ostream& out, std::ostream& err, bool progress) {
  std::vector<PatternKind> kinds;
  std::vector<double> angles;
  if (args.all) {
    if (!args.pattern.empty() || args.angles) {
      err << "--all takes every pattern and the standard angles: give it without --pattern "
             "and --angle.\n";
      return kExitBadInput;
    }
    kinds.assign(AllPatterns().begin(), AllPatterns().end());
    angles = StandardAngles();
  } else {
    if (args.pattern.empty()) {
      err << "Give --pattern (" << kPatternNames << ") or --all.\n";
      return kExitBadInput;
    }
    const std::optional<PatternKind> kind = ParsePatternKind(args.pattern);
    if (!kind) {
      err << "Unknown pattern \"" << args.pattern << "\": use " << kPatternNames << "\n";
      return kExitBadInput;
    }
    kinds.push_back(*kind);
    if (!args.angles) {
      angles = {0.0};
    } else {
      const auto list = ParseNumberList("--angle", *args.angles, err);
      if (!list) return kExitBadInput;
      angles = *list;
    }
  }

  std::vector<double> ks = StandardKs();
  std::vector<double> as = StandardAs();
  if (args.ks) {
    const auto list = ParseNumberList("--k", *args.ks, err);
    if (!list) return kExitBadInput;
    ks = *list;
  }
  if (args.as) {
    const auto list = ParseNumberList("--a", *args.as, err);
    if (!list) return kExitBadInput;
    as = *list;
  }
  for (const auto& [name, list] : {std::pair{"--k", &ks}, std::pair{"--a", &as}}) {
    for (double v : *list) {
      if (v < 0) {
        err << name << " cannot hold negative values: " << Number(v) << "\n";
        return kExitBadInput;
      }
    }
  }

  double L = 0.0;
  if (!ParseNumberStrict(args.L, L)) {
    err << "The value for L is not a number: \"" << args.L << "\"\n";
    return kExitBadInput;
  }
  if (L == 0) {
    err << kMessageZeroL << "\n";
    return kExitBadInput;
  }
  if (L < 0) {
    err << "The value for L cannot be negative.\n";
    return kExitBadInput;
  }
  unsigned jobs = 0;  // all cores
  if (!args.jobs.empty()) {
    double value = 0.0;
    if (!ParseNumberStrict(args.jobs, value) || value < 1 || value > 4096 ||
        value != std::floor(value)) {
      err << "--jobs must be a whole number from 1 to 4096: \"" << args.jobs << "\"\n";
      return kExitBadInput;
    }
    jobs = static_cast<unsigned>(value);
  }
  const std::optional<SearchOptions> options = MakeSearchOptions(args.search, err);
  if (!options) return kExitBadInput;

  const std::vector<GridCell> cells = MakeGrid(kinds, angles, ks, as);
  const auto start = std::chrono::steady_clock::now();
  std::function<void(std::size_t)> bar;
  std::size_t drawn = 0;  // the longest frame so far, which a shorter one must cover
  if (progress) {
    bar = [&](std::size_t done) {
      const double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      std::string frame = ProgressText(done, cells.size(), seconds);
      drawn = std::max(drawn, frame.size());
      frame.resize(drawn, ' ');
      err << '\r' << frame << std::flush;
    };
  }
  const std::vector<CellResult> results = RunGrid(cells, L, *options, jobs, bar);
  if (progress) err << "\n";

  if (args.format == "json") {
    WriteJson(cells, results, L, *options, out);
  } else if (args.format == "markdown") {
    WriteMarkdown(cells, results, ks, as, L, *options, out);
  } else {
    WriteCsv(cells, results, out);
  }

  std::size_t failed = 0;
  std::size_t limited = 0;
  std::size_t twoEquilibria = 0;
  std::string firstMessage;
  for (const CellResult& r : results) {
    if (r.secondC) ++twoEquilibria;
    if (Solved(r.status)) continue;
    if (r.status == SearchStatus::TrialLimit) {
      ++limited;
    } else {
      ++failed;
    }
    if (firstMessage.empty()) firstMessage = FailureMessage(r.failure);
  }
  if (twoEquilibria > 0) {
    err << twoEquilibria << " of " << cells.size()
        << " cells have two equilibria: their C is the lower one's (the other's is the field "
           "secondEquilibrium of --format json).\n";
  }
  if (failed > 0 || limited > 0) {
    err << failed + limited << " of " << cells.size() << " cells have no C (" << failed
        << " failed, " << limited << " at the trial limit); the first: " << firstMessage << "\n";
  }
  return failed > 0 ? kExitFailed : limited > 0 ? kExitTrialLimit : kExitOk;
}

}  // namespace orvanta
