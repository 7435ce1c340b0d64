#include "cli/bolt_table.h"

#include <algorithm>

#include <CLI/CLI.hpp>
#include <tuple>
#include <numbers>
#include <cctype>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <string>
#include <system_error>
#include <vector>
#include "cli/cli.h"
#include "cli/search_args.h"
#include "cli/search_log.h"
#include "cli/table.h"
#include "drawing/drawing.h"
#include "drawing/svg_writer.h"
#include "format/number_format.h"
#include "format/quoted_text.h"
#include "design/bolt_design.h"
#include "design/weld_checks.h"
#include "geometry/bolt_group.h"
#include "geometry/custom_group.h"
#include "presentation/bolt_record.h"
#include "presentation/design_texts.h"
#include "io/atomic_save.h"
#include "presentation/input_texts.h"
#include "presentation/iteration_log.h"
#include "presentation/table_texts.h"
#include "presentation/texts.h"
#include "report/bolt_solve_json.h"
#include "report/solve_json.h"
#include "request/case_request.h"
#include "request/number_reading.h"
#include "request/search_request.h"
#include "solver/bolt_law.h"
#include "solver/bolt_search.h"
#include "solver/solve_case.h"
#include "solver/grid.h"
#include "weld_file/bolt_group_file.h"

namespace orvanta {
namespace {

// Cells a bolt table may hold: the Manual's family is about 10,000.
constexpr std::size_t kMaxBoltTableCells = 2000000;

std::string Number(double value) { return FormatNumber(value, 0, 6); }

bool Solved(SearchStatus status) {
  return status == SearchStatus::Converged || status == SearchStatus::Concentric;
}

// One cell of a bolt table.
struct BoltCell {
  int columns = 1;
  double gage = 0.0;
  double pitch = 0.0;
  double angle = 0.0;
  double ex = 0.0;
  int rows = 1;
};

CellResult SolveBoltCell(const BoltCell& c, const SearchOptions& options) {
  CellResult result;
  BoltPattern p;
  p.columns = c.columns;
  p.rows = c.rows;
  p.gage = c.gage;
  p.pitch = c.pitch;
  p.ex = c.ex;
  p.angle = c.angle;
  if (!ValidateBoltPattern(p).empty()) {
    // One bolt under an eccentric load carries nothing: no C, and no search.
    result.status = SearchStatus::Failed;
    return result;
  }
  SearchObserver quiet;
  try {
    const BoltResult r = *SolveCase(BoltCase(p), quiet, options).bolts;
    result.status = r.status;
    result.C = r.status == SearchStatus::TrialLimit ? r.estimateC : r.C;
    result.trials = r.trials;
    result.elementEvaluations = r.evaluations;
    result.failure = r.failure;
  } catch (const std::exception&) {
    result.status = SearchStatus::Failed;
    result.failure.kind = FailureKind::Internal;
  }
  return result;
}

std::optional<std::vector<double>> ReadList(const char* name, const std::string& text, double low,
                                            double high, bool lowExcluded, std::ostream& err) {
  std::optional<std::vector<double>> list = ParseNumberList(name, text, err);
  if (!list) return std::nullopt;
  for (double v : *list) {
    if (!(lowExcluded ? v > low : v >= low) || !(v <= high)) {
      err << name << " " << Number(v) << " is out of range: every value must lie from "
          << Number(low) << (lowExcluded ? " (excluded)" : "") << " to " << Number(high) << ".\n";
      return std::nullopt;
    }
  }
  return list;
}

}  // namespace

int RunBoltTable(const BoltsArgs& args, std::ostream& out, std::ostream& err, bool progress) {
  if ((args.spreadsheet || args.decimalComma) && args.format != "csv") {
    err << (args.decimalComma ? "--decimal-comma" : "--spreadsheet")
        << " shapes CSV for a spreadsheet: give it with --format csv, not " << args.format
        << ".\n";
    return kExitBadInput;
  }
  SpreadsheetStyle style;
  if (args.decimalComma) style = {';', ","};
  const bool spreadsheet = args.spreadsheet || args.decimalComma;
  // A number of a CSV cell, with the decimal comma when asked.
  const auto decimal = [&style](std::string text) {
    if (style.decimal != ".") std::replace(text.begin(), text.end(), '.', style.decimal[0]);
    return text;
  };
  const auto columns = ReadList("--columns", args.tableColumns, 1, kMaxBoltColumns, false, err);
  if (!columns) return kExitBadInput;
  const auto rows = ReadList("--rows", args.tableRows, 1, kMaxBoltRows, false, err);
  if (!rows) return kExitBadInput;
  for (const auto* list : {&*columns, &*rows}) {
    for (double v : *list) {
      if (v != std::floor(v)) {
        err << (list == &*columns ? "--columns " : "--rows ") << Number(v)
            << " is not a whole number.\n";
        return kExitBadInput;
      }
    }
  }
  const auto gages = ReadList("--gage", args.tableGages, 0, kMaxBoltSpacing, true, err);
  if (!gages) return kExitBadInput;
  const auto pitches = ReadList("--pitch", args.tablePitches, 0, kMaxBoltSpacing, true, err);
  if (!pitches) return kExitBadInput;
  const auto angles = ReadList("--angle", args.tableAngles, -kMaxBoltAngle, kMaxBoltAngle, false, err);
  if (!angles) return kExitBadInput;
  const auto exs = ReadList("--ex", args.tableEx, 0, kMaxBoltEccentricity, false, err);
  if (!exs) return kExitBadInput;
  long long jobs = 0;
  if (!args.jobs.empty() && (!ParseWholeNumber(args.jobs, jobs) || jobs < 1 || jobs > 4096)) {
    err << "--jobs must be a whole number from 1 to 4096: " << QuotedInput(args.jobs) << "\n";
    return kExitBadInput;
  }
  const std::optional<SearchOptions> options = ReadBoltSearchOptions(args.tableMethod, args.maxTrials, NameStyle::Option, err);
  if (!options) return kExitBadInput;

  // The cells, table by table (columns, gage, pitch, angle), each e_x by e_x and, within, the
  // rows: the Manual's layout, e_x down and the bolts per column across. One column has no gage.
  double count = 0;
  for (double c : *columns) {
    count += static_cast<double>(c > 1 ? gages->size() : 1) * static_cast<double>(pitches->size()) *
             static_cast<double>(angles->size()) * static_cast<double>(exs->size()) *
             static_cast<double>(rows->size());
  }
  if (count > static_cast<double>(kMaxBoltTableCells)) {
    err << "The table would have " << Number(count) << " cells, more than the limit of "
        << kMaxBoltTableCells << ": give shorter lists.\n";
    return kExitBadInput;
  }
  std::vector<BoltCell> cells;
  cells.reserve(static_cast<std::size_t>(count));
  for (double c : *columns) {
    const std::vector<double> gageList = c > 1 ? *gages : std::vector<double>{0.0};
    for (double g : gageList) {
      for (double s : *pitches) {
        for (double a : *angles) {
          for (double e : *exs) {
            for (double n : *rows) {
              cells.push_back({static_cast<int>(c), g, s, a, e, static_cast<int>(n)});
            }
          }
        }
      }
    }
  }
  const std::size_t perTable = exs->size() * rows->size();

  nlohmann::ordered_json head;
  head["method"] = std::string(MethodName(options->method));
  head["cells"] = nlohmann::ordered_json::array();
  std::string jsonHead = head.dump(1);
  jsonHead.resize(jsonHead.rfind("[]"));

  const auto start = std::chrono::steady_clock::now();
  std::function<void(std::size_t)> bar;
  if (progress) {
    bar = [&](std::size_t done) {
      const double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      err << '\r' << ProgressText(done, cells.size(), seconds) << std::flush;
    };
  }
  std::size_t failed = 0;
  std::size_t single = 0;
  std::size_t limited = 0;
  bool singleInTable = false;  // a single bolt's cell in the Markdown table being written
  struct OutputGone {};
  const auto write = [&](std::size_t i, CellResult&& r) {
    const BoltCell& c = cells[i];
    // A cell stopped at the trial limit has only an estimate: no C (empty in CSV, null in JSON).
    const bool hasValue = Solved(r.status);
    // One bolt under an eccentric load carries no moment: such a cell has no C by its nature.
    const bool lone = c.columns * c.rows == 1 && c.ex != 0 && std::fabs(c.angle) != kMaxBoltAngle;
    const bool expected = lone && r.status == SearchStatus::Failed;
    if (r.status == SearchStatus::Failed) ++(lone ? single : failed);
    if (r.status == SearchStatus::TrialLimit) ++limited;
    // A single bolt's cell is marked as what it is, not as a failed search.
    const std::string status =
        expected ? std::string(kSingleBoltStatus) : std::string(StatusName(r.status));
    if (args.format == "json") {
      nlohmann::ordered_json row;
      row["columns"] = c.columns;
      row["gage"] = c.columns > 1 ? nlohmann::ordered_json(c.gage) : nlohmann::ordered_json();
      row["pitch"] = c.pitch;
      row["angle"] = c.angle;
      row["ex"] = c.ex;
      row["rows"] = c.rows;
      row["C"] = hasValue ? nlohmann::ordered_json(r.C) : nlohmann::ordered_json();
      row["trials"] = r.trials;
      row["status"] = status;
      if (i == 0) out << jsonHead << '[';
      out << (i == 0 ? "\n  " : ",\n  ") << row.dump();
    } else if (args.format == "markdown") {
      const std::size_t within = i % perTable;
      const std::size_t ni = within % rows->size();
      if (within == 0) {
        if (i != 0) out << "\n";
        singleInTable = false;
        out << "### " << c.columns << (c.columns == 1 ? " column" : " columns");
        if (c.columns > 1) out << ", gage " << Number(c.gage) << " in";
        out << ", pitch " << Number(c.pitch) << " in, angle " << Number(c.angle) << "\u00b0\n\n";
        out << "| e_x, in \\ rows |";
        for (double n : *rows) out << ' ' << Number(n) << " |";
        out << "\n|---|";
        for (std::size_t k = 0; k < rows->size(); ++k) out << "---:|";
        out << "\n";
      }
      if (ni == 0) out << "| " << Number(c.ex) << " |";
      if (Solved(r.status)) {
        out << ' ' << FormatNumber(r.C, 2, 2) << " |";
      } else if (r.status == SearchStatus::TrialLimit) {
        out << ' ' << FormatNumber(r.C, 2, 2) << "* |";
      } else if (expected) {
        out << " n/a |";
        singleInTable = true;
      } else {
        out << " - |";
      }
      if (ni + 1 == rows->size()) out << "\n";
      if (within + 1 == perTable && singleInTable) {
        out << "\nn/a: one bolt under an eccentric load carries no moment: no C, as expected.\n";
      }
    } else {
      const char s = style.separator;
      if (i == 0) {
        if (spreadsheet) {
          for (const std::string& line : BoltTableNotes(MethodName(options->method))) {
            out << line << '\n';
          }
        }
        out << (spreadsheet ? BoltTableHeader(style)
                            : std::string("columns,gage,pitch,angle,ex,rows,C,trials,status"))
            << '\n';
      }
      out << c.columns << s << (c.columns > 1 ? decimal(Number(c.gage)) : "") << s
          << decimal(Number(c.pitch)) << s << decimal(Number(c.angle)) << s
          << decimal(Number(c.ex)) << s << c.rows << s
          << (hasValue ? FormatNumber(r.C, 7, 7, style.decimal) : "") << s << r.trials << s
          << status << '\n';
    }
    if (!out) throw OutputGone{};
  };
  try {
    StreamCells(
        cells.size(), [&](std::size_t i) { return SolveBoltCell(cells[i], *options); },
        static_cast<unsigned>(jobs), write, bar);
  } catch (const OutputGone&) {
    if (progress) err << "\n";
    return kExitFailed;
  } catch (const std::system_error& e) {
    err << "Cannot start " << GridThreads(static_cast<unsigned>(jobs), cells.size())
        << " threads for the table (" << e.what() << "): give fewer --jobs.\n";
    return kExitBadInput;
  }
  if (progress) err << "\n";
  if (args.format == "json") out << (cells.empty() ? jsonHead + "[" : std::string()) << "\n ]\n}\n";
  if (failed > 0 || limited > 0) {
    err << failed + limited << " of " << cells.size() << " cells have no C (" << failed
        << " failed, " << limited << " at the trial limit).\n";
  }
  if (single > 0) {
    err << single << (single == 1 ? " cell is" : " cells are")
        << " a single bolt under an eccentric load, which carries no moment: no C, as "
           "expected.\n";
  }
  return failed > 0 ? kExitFailed : limited > 0 ? kExitTrialLimit : kExitOk;
}

}  // namespace orvanta
