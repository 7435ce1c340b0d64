#include "request/table_request.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "format/number_format.h"
#include "format/quoted_text.h"
#include "presentation/input_texts.h"
#include "request/case_request.h"
#include "request/defaults.h"
#include "request/number_reading.h"
#include "solver/input_range.h"

namespace orvanta {
namespace {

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

}  // namespace

std::optional<TableRequest> ReadTableRequest(const TableValues& values, NameStyle style,
                                             std::ostream& err) {
  const auto name = [style](std::string_view option) { return ValueName(style, option); };
  TableRequest request;
  TableShape& shape = request.shape;
  if (values.all) {
    if (!values.pattern.empty() || values.angles) {
      err << InStyle(style,
                     "--all takes every pattern and the standard angles: give it without "
                     "--pattern and --angle.")
          << "\n";
      return std::nullopt;
    }
    shape.kinds.assign(AllPatterns().begin(), AllPatterns().end());
    shape.angles = StandardAngles();
  } else {
    if (values.pattern.empty()) {
      err << "Give " << name("pattern") << " (" << kPatternNames << ") or " << name("all")
          << ".\n";
      return std::nullopt;
    }
    const std::optional<PatternKind> kind = ParsePatternKind(values.pattern);
    if (!kind) {
      err << "Unknown pattern " << QuotedInput(values.pattern) << ": use " << kPatternNames << "\n";
      return std::nullopt;
    }
    shape.kinds.push_back(*kind);
    if (!values.angles) {
      shape.angles = {0.0};
    } else {
      const auto list = ParseNumberList(name("angle"), *values.angles, err);
      if (!list) return std::nullopt;
      shape.angles = *list;
    }
  }

  shape.ks = StandardKs();
  shape.as = StandardAs();
  if (values.ks) {
    const auto list = ParseNumberList(name("k"), *values.ks, err);
    if (!list) return std::nullopt;
    shape.ks = *list;
  }
  if (values.as) {
    const auto list = ParseNumberList(name("a"), *values.as, err);
    if (!list) return std::nullopt;
    shape.as = *list;
  }
  for (const auto& [option, list] : {std::pair{"k", &shape.ks}, std::pair{"a", &shape.as}}) {
    for (double v : *list) {
      if (v < 0) {
        err << name(option) << " cannot hold negative values: " << FormatNumber(v, 0, 6) << "\n";
        return std::nullopt;
      }
    }
  }
  if (!CellCount({shape.kinds.size(), shape.angles.size(), shape.ks.size(), shape.as.size()})) {
    err << "The table would have " << shape.kinds.size() << " \u00d7 " << shape.angles.size()
        << " \u00d7 " << shape.ks.size() << " \u00d7 " << shape.as.size()
        << " cells (patterns \u00d7 angles \u00d7 k \u00d7 a), more than the limit of "
        << kMaxTableCells << ": give shorter lists.\n";
    return std::nullopt;
  }

  const std::optional<double> L = ReadNumberOption("L", values.L, err);
  if (!L) return std::nullopt;
  request.L = *L;
  long long jobs = 0;  // all cores
  if (!values.jobs.empty() &&
      (!ParseWholeNumber(values.jobs, jobs) || jobs < 1 || jobs > kMaxTableJobs)) {
    err << name("jobs") << " must be a whole number from 1 to " << kMaxTableJobs << ": "
        << QuotedInput(values.jobs) << "\n";
    return std::nullopt;
  }
  request.jobs = static_cast<unsigned>(jobs);
  // The model's default is a pattern's, the reference model; the method's is the table's own.
  const std::optional<SearchOptions> options =
      ReadSearchOptions(values.search, SearchFor::PatternSolve, style, err);
  if (!options) return std::nullopt;
  request.options = *options;
  if (values.search.method.empty()) request.options.method = kDefaultTableMethod;
  // L alone first, so that its message does not name a cell.
  if (const InputCheck check = ValidateInputs(shape.kinds.front(), *L, 0.0, 0.0, 0.0);
      !check.ok() && check.state != InputState::TooManyElements) {
    err << InStyle(style, InputMessage(check)) << "\n";
    return std::nullopt;
  }
  if (const auto problem = CheckTableInputs(shape, *L, request.options)) {
    err << InStyle(style, *problem) << "\n";
    return std::nullopt;
  }
  return request;
}

}  // namespace orvanta
