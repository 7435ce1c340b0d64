#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "geometry/patterns.h"
#include "request/names.h"
#include "request/search_request.h"
#include "solver/grid.h"
#include "solver/search.h"

namespace orvanta {

// The largest table: a thousand million cells, some eight hours of the fast search on two cores
// and 60 GB of CSV. Rows are written as they are finished, so the size of a table is limited by
// the time it takes, not by memory; this keeps a mistyped list from starting a run of years.
inline constexpr std::size_t kMaxTableCells = 1'000'000'000;

// The most threads a table may be asked for: far more than any machine's cores (GridThreads uses
// no more than the cores), few enough that a mistyped number is caught.
inline constexpr long long kMaxTableJobs = 4096;

// The lists of a table and the order in which its cells are computed and written.
struct TableShape {
  std::vector<PatternKind> kinds;
  std::vector<double> angles;
  std::vector<double> ks;
  std::vector<double> as;
  bool aOutside = false;  // a before k (the Markdown tables' rows); k before a otherwise

  std::size_t perTable() const { return ks.size() * as.size(); }
  std::size_t count() const { return kinds.size() * angles.size() * perTable(); }
  // The cell at `index`, and its position in the order pattern, angle, k, a (the CSV's and
  // JSON's order, the cell's own index unless aOutside).
  GridCell Cell(std::size_t index, std::size_t* csvIndex = nullptr) const {
    const std::size_t table = index / perTable();
    const std::size_t within = index % perTable();
    const std::size_t ki = aOutside ? within % ks.size() : within / as.size();
    const std::size_t ai = aOutside ? within / ks.size() : within % as.size();
    if (csvIndex != nullptr) *csvIndex = table * perTable() + ki * as.size() + ai;
    return {kinds[table / angles.size()], angles[table % angles.size()], ks[ki], as[ai]};
  }
};

// A table of C as named values, text as typed (a list as "0.5,1,2"); none where a list was not
// given (the standard one, or the angle 0 for one pattern).
struct TableValues {
  std::string pattern;
  std::optional<std::string> angles;
  bool all = false;
  std::optional<std::string> ks;
  std::optional<std::string> as;
  std::string L = "10";
  std::string jobs;      // empty: all cores
  SearchValues search;   // an empty method: the table's default, the fast search
};

// A table checked: its cells (k before a), L, the search and the threads (0: all cores).
struct TableRequest {
  TableShape shape;
  double L = 0.0;
  SearchOptions options;
  unsigned jobs = 0;
};

// Reads a table: one pattern or all of them, every list of numbers with k and a not negative,
// no more than kMaxTableCells cells, jobs from 1 to kMaxTableJobs, the search options, and every
// value the cells take inside the solver's range (a cell with more elements than a trial may
// hold stays, to be reported as failed). Writes a one-line error that names the value in `style`
// and returns nullopt otherwise.
std::optional<TableRequest> ReadTableRequest(const TableValues& values, NameStyle style,
                                             std::ostream& err);

}  // namespace orvanta
