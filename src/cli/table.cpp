#include "cli/table.h"

#include "request/defaults.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <new>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "cli/cli.h"
#include "format/number_format.h"
#include "format/quoted_text.h"
#include "geometry/patterns.h"
#include "presentation/input_texts.h"
#include "presentation/table_texts.h"
#include "presentation/texts.h"
#include "solver/grid.h"
#include "solver/input_range.h"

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

// The lists of a table and the order in which its rows are written.
struct TableShape {
  std::vector<PatternKind> kinds;
  std::vector<double> angles;
  std::vector<double> ks;
  std::vector<double> as;
  bool aOutside = false;  // a before k (the Markdown tables' rows); k before a otherwise

  std::size_t perTable() const { return ks.size() * as.size(); }
  std::size_t count() const { return kinds.size() * angles.size() * perTable(); }
  // The cell written at `index`, and its position in the CSV order (pattern, angle, k, a).
  GridCell Cell(std::size_t index, std::size_t* csvIndex = nullptr) const {
    const std::size_t table = index / perTable();
    const std::size_t within = index % perTable();
    const std::size_t ki = aOutside ? within % ks.size() : within / as.size();
    const std::size_t ai = aOutside ? within / ks.size() : within % as.size();
    if (csvIndex != nullptr) *csvIndex = table * perTable() + ki * as.size() + ai;
    return {kinds[table / angles.size()], angles[table % angles.size()], ks[ki], as[ai]};
  }
};

// Writes the rows of a table as their cells are finished, in order.
class TableWriter {
 public:
  virtual ~TableWriter() = default;
  virtual void Cell(std::size_t index, const GridCell& cell, const CellResult& result) = 0;
  virtual void End() {}
};

// One row per cell. For scripts (the default) the header names the columns and nothing else
// comes before it; for a spreadsheet the notes of WeldTableNotes and the units come first, and
// with the decimal comma the cells are separated by ';'.
class CsvWriter final : public TableWriter {
 public:
  CsvWriter(std::vector<std::string> notes, const SpreadsheetStyle& style, std::ostream& out)
      : notes_(std::move(notes)), style_(style), out_(out) {}
  void Cell(std::size_t index, const GridCell& c, const CellResult& r) override {
    const char s = style_.separator;
    if (index == 0) {
      for (const std::string& line : notes_) out_ << line << '\n';
      out_ << (notes_.empty() ? std::string("pattern,angle,k,a,C,trials,status")
                              : WeldTableHeader(style_))
           << '\n';
    }
    out_ << PatternSlug(c.kind) << s << Decimal(Number(c.angle)) << s << Decimal(Number(c.k)) << s
         << Decimal(Number(c.a)) << s
         << (Solved(r.status) ? FormatNumber(r.C, 7, 7, style_.decimal) : "") << s << r.trials
         << s << StatusName(r.status) << '\n';
  }

 private:
  std::string Decimal(std::string text) const {
    if (style_.decimal != ".") std::replace(text.begin(), text.end(), '.', style_.decimal[0]);
    return text;
  }
  std::vector<std::string> notes_;
  SpreadsheetStyle style_;
  std::ostream& out_;
};

// One object, as nlohmann's dump with an indent of one writes it, the rows written one by one.
class JsonWriter final : public TableWriter {
 public:
  JsonWriter(double L, const SearchOptions& options, std::ostream& out) : out_(out) {
    nlohmann::ordered_json j;
    j["L"] = L;
    j["method"] = std::string(MethodName(options.method));
    j["model"] = std::string(ModelName(options.model.kind));
    if (options.model.kind == ModelKind::Refined) {
      j["elementsPerUnit"] = options.model.elementsPerUnit;
    }
    j["cells"] = nlohmann::ordered_json::array();
    head_ = j.dump(1);
    head_.resize(head_.rfind("[]"));  // "... \"cells\": "
  }
  void Cell(std::size_t index, const GridCell& c, const CellResult& r) override {
    nlohmann::ordered_json row;
    row["pattern"] = std::string(PatternSlug(c.kind));
    row["angle"] = c.angle;
    row["k"] = c.k;
    row["a"] = c.a;
    // A cell without C (failed, or stopped at the trial limit with only an estimate) has none:
    // null, as the CSV leaves it empty.
    row["C"] = Solved(r.status) ? nlohmann::ordered_json(r.C) : nlohmann::ordered_json();
    row["trials"] = r.trials;
    row["status"] = std::string(StatusName(r.status));
    // C of the other of two equilibria found, or null: C is the lower one's.
    row["secondEquilibrium"] =
        r.secondC ? nlohmann::ordered_json(*r.secondC) : nlohmann::ordered_json();
    // The row one level deeper: two more spaces on every line.
    std::string text = row.dump(1);
    std::string indented = "  ";
    for (char ch : text) {
      indented += ch;
      if (ch == '\n') indented += "  ";
    }
    if (index == 0) out_ << head_ << '[';
    out_ << (index == 0 ? "\n" : ",\n") << indented;
  }
  void End() override { out_ << "\n ]\n}\n"; }

 private:
  std::ostream& out_;
  std::string head_;  // the object up to the cells' opening bracket
};

// One table per pattern and angle, a in rows and k in columns, as the Manual prints them. A value
// that did not converge is marked with *, a failed cell is left as "-". The cells come a by a,
// each row k by k.
class MarkdownWriter final : public TableWriter {
 public:
  MarkdownWriter(const TableShape& shape, double L, const SearchOptions& options, std::ostream& out)
      : shape_(shape), L_(L), options_(options), out_(out) {}

  void Cell(std::size_t index, const GridCell& cell, const CellResult& r) override {
    const std::size_t within = index % shape_.perTable();
    const std::size_t ki = within % shape_.ks.size();
    if (within == 0) Head(index, cell);
    if (ki == 0) out_ << "| " << Number(cell.a, 2) << " |";
    if (Solved(r.status)) {
      out_ << ' ' << FormatNumber(r.C, 4, 4) << " |";
    } else if (r.status == SearchStatus::TrialLimit) {
      out_ << ' ' << FormatNumber(r.C, 4, 4) << "* |";
      marked_ = true;
    } else {
      out_ << " - |";
    }
    if (ki + 1 == shape_.ks.size()) out_ << "\n";
    if (within + 1 == shape_.perTable() && marked_) {
      out_ << "\n* did not converge within " << options_.maxTrials
           << " trials: the last estimate.\n";
    }
  }

 private:
  void Head(std::size_t index, const GridCell& cell) {
    if (index != 0) out_ << "\n";
    marked_ = false;
    out_ << "### " << PatternItemText(cell.kind).substr(1) << ", angle " << Number(cell.angle)
         << "\u00b0\n\n";
    out_ << "C for L = " << Number(L_) << ", kL = k\u00b7L, aL = a\u00b7L; "
         << MethodName(options_.method) << " search, " << ModelName(options_.model.kind)
         << " model.\n\n";
    out_ << "| a \\ k |";
    for (double k : shape_.ks) out_ << ' ' << Number(k, 1) << " |";
    out_ << "\n|---|";
    for (std::size_t i = 0; i < shape_.ks.size(); ++i) out_ << "---:|";
    out_ << "\n";
  }

  const TableShape& shape_;
  double L_;
  const SearchOptions& options_;
  std::ostream& out_;
  bool marked_ = false;
};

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
      ->type_name("NUMBER,...");
  table->add_flag("--all", args.all,
                  "All eight patterns at the angles 0, 15, 30, 45, 60 and 75 (instead of "
                  "--pattern and --angle)");
  table
      ->add_option_function<std::string>(
          "--k", [&args](const std::string& text) { args.ks = text; },
          "Comma list of k = kL/L (default 0, 0.1, ..., 1.0, 1.2, ..., 2.0)")
      ->type_name("NUMBER,...");
  table
      ->add_option_function<std::string>(
          "--a", [&args](const std::string& text) { args.as = text; },
          "Comma list of a = aL/L (default 0.10, 0.15, 0.20, 0.25, 0.30, 0.40, ..., 1.0, 1.2, "
          "..., 3.0)")
      ->type_name("NUMBER,...");
  table->allow_extras();
  table->add_option("--L", args.L, "Main dimension L (default 10)")->type_name("NUMBER");
  table->add_option("--format", args.format, "Output: csv (one row per cell), markdown or json")
      ->check(CLI::IsMember({"csv", "markdown", "json"}))
      ->default_val(args.format);
  table->add_flag("--spreadsheet", args.spreadsheet,
                  "CSV for a spreadsheet: lines starting with # before the header name the "
                  "method, search, model, length unit and edition, and the header gives the "
                  "columns' units");
  table->add_flag("--decimal-comma", args.decimalComma,
                  "CSV for a spreadsheet that reads decimal commas: as --spreadsheet, with the "
                  "cells separated by ';' and a decimal comma");
  table
      ->add_option("--jobs", args.jobs,
                   "Cells computed at once, from 1 to 4096 (default: all cores; never more "
                   "threads than the machine has cores, which bounds the memory); the output is "
                   "the same for any number")
      ->type_name("INT");
  args.search.method = std::string(MethodName(kDefaultTableMethod));
  AddSearchOptions(*table, args.search);
  table->footer(
      "CSV columns: pattern,angle,k,a,C,trials,status, ordered by pattern, angle, k, a; a "
      "comma between cells and a decimal point, whatever the machine's locale, unless "
      "--decimal-comma. A "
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

namespace {

// The largest table: a thousand million cells, some eight hours of the fast search on two cores
// and 60 GB of CSV. Rows are written as they are finished, so the size of a table is limited by
// the time it takes, not by memory; this keeps a mistyped list from starting a run of years.
constexpr std::size_t kMaxTableCells = 1'000'000'000;

// The product of the list sizes, or nullopt above kMaxTableCells.
std::optional<std::size_t> CellCount(std::initializer_list<std::size_t> sizes) {
  std::size_t count = 1;
  for (std::size_t size : sizes) {
    if (size != 0 && count > kMaxTableCells / size) return std::nullopt;
    count *= size;
  }
  return count;
}

// Checks every value that the table's cells take against the solver's range, without visiting
// every cell: the angle, kL = k·L and the element count do not depend on a, and whether aL = a·L
// is in range depends only on the larger of L and kL, which the smallest and the largest k bound.
// Returns the message for the first value out of range.
std::optional<std::string> CheckTableInputs(const TableShape& shape, double L,
                                            const SearchOptions& options) {
  // A cell with more weld elements than a trial may hold stays in the table, marked as failed,
  // as the solver reports it: the other cells still have their C.
  const auto refused = [](const InputCheck& check) {
    return !check.ok() && check.state != InputState::TooManyElements;
  };
  const auto describe = [](const GridCell& cell, const InputCheck& check) {
    return "k = " + MessageNumber(cell.k) + ", a = " + MessageNumber(cell.a) + ", angle " +
           MessageNumber(cell.angle) + ": " + InputMessage(check);
  };
  // The angle and k checked at a cell of the table (its first a), which the message then names.
  const GridCell first{shape.kinds.front(), shape.angles.front(), shape.ks.front(),
                       shape.as.front()};
  const double aL = first.a * L;
  for (double angle : shape.angles) {
    GridCell cell = first;
    cell.angle = angle;
    const InputCheck check = ValidateInputs(cell.kind, L, cell.k * L, aL, angle, options.model);
    if (refused(check)) return describe(cell, check);
  }
  for (PatternKind kind : shape.kinds) {
    for (double k : shape.ks) {
      const GridCell cell{kind, first.angle, k, first.a};
      const InputCheck check = ValidateInputs(kind, L, k * L, aL, first.angle, options.model);
      if (refused(check)) return describe(cell, check);
    }
  }
  const auto [kMin, kMax] = std::minmax_element(shape.ks.begin(), shape.ks.end());
  for (double a : shape.as) {
    for (double k : {*kMin, *kMax}) {
      const GridCell cell{first.kind, first.angle, k, a};
      const InputCheck check =
          ValidateInputs(cell.kind, L, k * L, a * L, first.angle, options.model);
      if (refused(check)) return describe(cell, check);
    }
  }
  return std::nullopt;
}

// Thrown by the table's sink when a row could not be written: the threads are ended.
struct OutputGone {};

// Computes and writes the table; the lists and options have been checked.
int WriteTable(const TableShape& shape, const TableArgs& args, double L,
               const SearchOptions& options, unsigned jobs, std::ostream& out, std::ostream& err,
               bool progress) {
  const std::size_t count = shape.count();
  const auto start = std::chrono::steady_clock::now();
  std::function<void(std::size_t)> bar;
  std::size_t drawn = 0;  // the longest frame so far, which a shorter one must cover
  if (progress) {
    bar = [&](std::size_t done) {
      const double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      std::string frame = ProgressText(done, count, seconds);
      drawn = std::max(drawn, frame.size());
      frame.resize(drawn, ' ');
      err << '\r' << frame << std::flush;
    };
  }

  // Nothing is written before the first row: every thread has started by then.
  std::unique_ptr<TableWriter> writer;
  if (args.format == "json") {
    writer = std::make_unique<JsonWriter>(L, options, out);
  } else if (args.format == "markdown") {
    writer = std::make_unique<MarkdownWriter>(shape, L, options, out);
  } else {
    SpreadsheetStyle style;
    std::vector<std::string> notes;
    if (args.decimalComma) style = {';', ","};
    if (args.spreadsheet || args.decimalComma) {
      notes = WeldTableNotes(L, MethodName(options.method), ModelName(options.model.kind),
                             options.model.kind == ModelKind::Refined
                                 ? options.model.elementsPerUnit
                                 : 0.0,
                             style);
    }
    writer = std::make_unique<CsvWriter>(std::move(notes), style, out);
  }

  std::size_t failed = 0;
  std::size_t limited = 0;
  std::size_t twoEquilibria = 0;
  std::size_t firstIndex = 0;  // CSV position of the first cell without C
  std::string firstMessage;
  const auto cellAt = [&shape](std::size_t i) { return shape.Cell(i); };
  const auto write = [&](std::size_t index, CellResult&& r) {
    std::size_t csvIndex = 0;
    const GridCell cell = shape.Cell(index, &csvIndex);
    writer->Cell(index, cell, r);
    // The output is gone (a full disk, a closed pipe with SIGPIPE ignored): the run ends here.
    if (!out) throw OutputGone{};
    if (r.secondC) ++twoEquilibria;
    if (Solved(r.status)) return;
    if (r.status == SearchStatus::TrialLimit) {
      ++limited;
    } else {
      ++failed;
    }
    if (failed + limited == 1 || csvIndex < firstIndex) {
      firstIndex = csvIndex;
      firstMessage = FailureMessage(r.failure);
    }
  };
  try {
    StreamGrid(count, cellAt, L, options, jobs, write, bar);
  } catch (const OutputGone&) {
    if (progress) err << "\n";
    return kExitFailed;  // named by RunCli, which checks the output of every command
  } catch (const std::system_error& e) {
    // Thrown before the first row and the first frame of the progress bar.
    err << "Cannot start " << GridThreads(jobs, count)
        << " threads for the table (" << e.what() << "): give fewer --jobs.\n";
    return kExitBadInput;
  }
  if (progress) err << "\n";
  writer->End();

  if (twoEquilibria > 0) {
    err << twoEquilibria << " of " << count
        << " cells have two equilibria: their C is the lower one's (the other's is the field "
           "secondEquilibrium of --format json).\n";
  }
  if (failed > 0 || limited > 0) {
    err << failed + limited << " of " << count << " cells have no C (" << failed << " failed, "
        << limited << " at the trial limit); the first: " << firstMessage << "\n";
  }
  return failed > 0 ? kExitFailed : limited > 0 ? kExitTrialLimit : kExitOk;
}

int CheckAndWriteTable(const TableArgs& args, std::ostream& out, std::ostream& err, bool progress) {
  if ((args.spreadsheet || args.decimalComma) && args.format != "csv") {
    err << (args.decimalComma ? "--decimal-comma" : "--spreadsheet")
        << " shapes CSV for a spreadsheet: give it with --format csv, not " << args.format
        << ".\n";
    return kExitBadInput;
  }
  TableShape shape;
  if (args.all) {
    if (!args.pattern.empty() || args.angles) {
      err << "--all takes every pattern and the standard angles: give it without --pattern "
             "and --angle.\n";
      return kExitBadInput;
    }
    shape.kinds.assign(AllPatterns().begin(), AllPatterns().end());
    shape.angles = StandardAngles();
  } else {
    if (args.pattern.empty()) {
      err << "Give --pattern (" << kPatternNames << ") or --all.\n";
      return kExitBadInput;
    }
    const std::optional<PatternKind> kind = ParsePatternKind(args.pattern);
    if (!kind) {
      err << "Unknown pattern " << QuotedInput(args.pattern) << ": use " << kPatternNames << "\n";
      return kExitBadInput;
    }
    shape.kinds.push_back(*kind);
    if (!args.angles) {
      shape.angles = {0.0};
    } else {
      const auto list = ParseNumberList("--angle", *args.angles, err);
      if (!list) return kExitBadInput;
      shape.angles = *list;
    }
  }

  shape.ks = StandardKs();
  shape.as = StandardAs();
  if (args.ks) {
    const auto list = ParseNumberList("--k", *args.ks, err);
    if (!list) return kExitBadInput;
    shape.ks = *list;
  }
  if (args.as) {
    const auto list = ParseNumberList("--a", *args.as, err);
    if (!list) return kExitBadInput;
    shape.as = *list;
  }
  for (const auto& [name, list] : {std::pair{"--k", &shape.ks}, std::pair{"--a", &shape.as}}) {
    for (double v : *list) {
      if (v < 0) {
        err << name << " cannot hold negative values: " << Number(v) << "\n";
        return kExitBadInput;
      }
    }
  }
  if (!CellCount({shape.kinds.size(), shape.angles.size(), shape.ks.size(), shape.as.size()})) {
    err << "The table would have " << shape.kinds.size() << " \u00d7 " << shape.angles.size()
        << " \u00d7 " << shape.ks.size() << " \u00d7 " << shape.as.size()
        << " cells (patterns \u00d7 angles \u00d7 k \u00d7 a), more than the limit of "
        << kMaxTableCells << ": give shorter lists.\n";
    return kExitBadInput;
  }
  shape.aOutside = args.format == "markdown";

  const std::optional<double> read = ReadNumberOption("L", args.L, err);
  if (!read) return kExitBadInput;
  const double L = *read;
  long long jobs = 0;  // all cores
  if (!args.jobs.empty() && (!ParseWholeNumber(args.jobs, jobs) || jobs < 1 || jobs > 4096)) {
    err << "--jobs must be a whole number from 1 to 4096: " << QuotedInput(args.jobs) << "\n";
    return kExitBadInput;
  }
  // The vector element pass gives the same rows, C rounded to its printed digits, as the scalar
  // pass on the standard grid, in a fraction of the time; JSON prints C to every digit, whose last
  // bits the vector pass may change, and keeps the scalar pass unless asked.
  SearchArgs search = args.search;
  if (search.elementPass.empty()) search.elementPass = args.format == "json" ? "scalar" : "vector";
  const std::optional<SearchOptions> options = MakeSearchOptions(search, err);
  if (!options) return kExitBadInput;
  // L alone first, so that its message does not name a cell.
  if (const InputCheck check = ValidateInputs(shape.kinds.front(), L, 0.0, 0.0, 0.0);
      !check.ok() && check.state != InputState::TooManyElements) {
    err << InputMessage(check) << "\n";
    return kExitBadInput;
  }
  if (const auto problem = CheckTableInputs(shape, L, *options)) {
    err << *problem << "\n";
    return kExitBadInput;
  }
  return WriteTable(shape, args, L, *options, static_cast<unsigned>(jobs), out, err, progress);
}

}  // namespace

int RunTable(const TableArgs& args, std::ostream& out, std::ostream& err, bool progress) {
  try {
    return CheckAndWriteTable(args, out, err, progress);
  } catch (const std::bad_alloc&) {
    err << "Not enough memory for the table: give shorter lists.\n";
    return kExitBadInput;
  }
}

}  // namespace orvanta
