#include "python/table_call.h"

#include <pybind11/numpy.h>

#include <cstddef>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "presentation/table_texts.h"
#include "presentation/texts.h"
#include "report/solve_json.h"
#include "request/table_request.h"
#include "solver/grid.h"

namespace orvanta {
namespace {

// A keyword's number or text; a bool is refused by name, as no value of a table is yes or no
// but `all`.
std::string KeywordText(const char* keyword, const py::object& value) {
  if (py::isinstance<py::bool_>(value)) {
    throw py::type_error(std::string(keyword) + " takes a number or a text, not a bool: " +
                         py::repr(value).cast<std::string>());
  }
  return ArgumentText(value);
}

// A list keyword (angle, k, a) as the request reads it: a text as it is ("0.5,1"), a number
// alone, or any sequence (a list, a tuple, a NumPy array) as its items' texts joined by commas;
// none for None.
std::optional<std::string> ListText(const char* keyword, const py::object& value) {
  if (value.is_none()) return std::nullopt;
  if (py::isinstance<py::str>(value) || !py::isinstance<py::iterable>(value)) {
    return KeywordText(keyword, value);
  }
  std::string list;
  bool first = true;
  for (const py::handle item : value) {
    list += (first ? "" : ",") + KeywordText(keyword, py::reinterpret_borrow<py::object>(item));
    first = false;
  }
  return list;
}

bool Solved(SearchStatus status) {
  return status == SearchStatus::Converged || status == SearchStatus::Concentric;
}

// Thrown by the grid's progress call when a signal handler raised (Ctrl-C): the grid ends its
// threads and the exception the handler set is raised once the GIL is back.
struct Interrupted {};

}  // namespace

py::dict Table(const py::object& pattern, const py::object& angle, const py::object& all,
               const py::object& k, const py::object& a, const py::object& L,
               const py::object& method, const py::object& model, const py::object& maxTrials,
               const py::object& elementsPerUnit, const py::object& elementPass,
               const py::object& jobs) {
  TableValues values;
  values.pattern = KeywordText("pattern", pattern);
  if (!all.is_none() && !py::isinstance<py::bool_>(all)) {
    throw py::type_error("all is True or False: " + py::repr(all).cast<std::string>());
  }
  values.all = !all.is_none() && all.cast<bool>();
  values.angles = ListText("angle", angle);
  values.ks = ListText("k", k);
  values.as = ListText("a", a);
  if (!L.is_none()) values.L = KeywordText("L", L);
  values.jobs = KeywordText("jobs", jobs);
  values.search.method = KeywordText("method", method);
  values.search.model = KeywordText("model", model);
  values.search.elementsPerUnit = KeywordText("elements_per_unit", elementsPerUnit);
  values.search.elementPass = KeywordText("element_pass", elementPass);
  if (!maxTrials.is_none()) {
    if (py::isinstance<py::bool_>(maxTrials) || !py::hasattr(maxTrials, "__index__")) {
      throw py::type_error("max_trials takes a whole number: " +
                           py::repr(maxTrials).cast<std::string>());
    }
    values.search.maxTrials = py::int_(maxTrials).cast<long long>();
  }
  std::ostringstream err;
  const std::optional<TableRequest> request = ReadTableRequest(values, NameStyle::Keyword, err);
  if (!request) throw py::value_error(Message(err.str()));

  const TableShape& shape = request->shape;  // k before a: the cells in the CSV's order
  const std::size_t n = shape.count();
  const auto size = static_cast<py::ssize_t>(n);
  py::array_t<double> angles(size), ks(size), as(size), C(size), second(size);
  py::array_t<long long> trials(size);
  std::vector<SearchStatus> status(n);
  double* const pAngle = angles.mutable_data();
  double* const pK = ks.mutable_data();
  double* const pA = as.mutable_data();
  double* const pC = C.mutable_data();
  double* const pSecond = second.mutable_data();
  long long* const pTrials = trials.mutable_data();
  const double nan = std::numeric_limits<double>::quiet_NaN();

  std::size_t failed = 0;
  std::size_t limited = 0;
  std::string firstMessage;  // why the first cell without C has none
  const auto sink = [&](std::size_t i, CellResult&& r) {
    pC[i] = Solved(r.status) ? r.C : nan;
    pSecond[i] = r.secondC ? *r.secondC : nan;
    pTrials[i] = r.trials;
    status[i] = r.status;
    if (Solved(r.status)) return;
    if (failed + limited == 0) firstMessage = FailureMessage(r.failure);
    ++(r.status == SearchStatus::TrialLimit ? limited : failed);
  };
  // Signal handlers run on the main thread only: elsewhere there is no Ctrl-C to see.
  const bool mainThread = OnMainThread();
  const auto progress = [mainThread](std::size_t) {
    if (!mainThread) return;
    py::gil_scoped_acquire gil;
    if (PyErr_CheckSignals() != 0) throw Interrupted{};
  };
  bool interrupted = false;
  std::string threadsRefused;
  {
    py::gil_scoped_release release;
    try {
      StreamGrid(
          n, [&shape](std::size_t i) { return shape.Cell(i); }, request->L, request->options,
          request->jobs, sink, progress);
    } catch (const Interrupted&) {
      interrupted = true;
    } catch (const std::system_error& e) {
      threadsRefused = "Cannot start " + std::to_string(GridThreads(request->jobs, n)) +
                       " threads for the table (" + e.what() + "): give fewer jobs.";
    }
  }
  // The KeyboardInterrupt (or what else a signal handler raised) is still set.
  if (interrupted) throw py::error_already_set();
  if (!threadsRefused.empty()) throw py::value_error(threadsRefused);

  // One text object for each pattern and status, shared by their cells.
  std::map<PatternKind, py::str> patternText;
  std::map<SearchStatus, py::str> statusText;
  py::list patterns(size);
  py::list statuses(size);
  for (std::size_t i = 0; i < n; ++i) {
    const GridCell cell = shape.Cell(i);
    pAngle[i] = cell.angle;
    pK[i] = cell.k;
    pA[i] = cell.a;
    auto p = patternText.try_emplace(cell.kind, std::string(PatternSlug(cell.kind))).first;
    auto s = statusText.try_emplace(status[i], std::string(StatusName(status[i]))).first;
    patterns[i] = p->second;
    statuses[i] = s->second;
  }
  if (failed + limited > 0) {
    const std::string text = CellsWithoutCText(failed, limited, n, firstMessage);
    if (PyErr_WarnEx(PyExc_RuntimeWarning, text.c_str(), 1) != 0) throw py::error_already_set();
  }
  py::dict columns;
  columns["pattern"] = patterns;
  columns["angle"] = angles;
  columns["k"] = ks;
  columns["a"] = as;
  columns["C"] = C;
  columns["trials"] = trials;
  columns["status"] = statuses;
  columns["secondEquilibrium"] = second;
  return columns;
}

}  // namespace orvanta
