// The Python module `orvanta`: the weld group engine for scripts and notebooks. It reads its
// keywords through the request layer the command line reads its options through, and solves with
// SolveCase and writes with the same JSON writer and drawing, so that a script and `orvanta-cli`
// give the same figures.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/version.h"
#include "drawing/drawing.h"
#include "python/command_calls.h"
#include "python/module_support.h"
#include "drawing/svg_writer.h"
#include "io/atomic_save.h"
#include "presentation/texts.h"
#include "report/bolt_solve_json.h"
#include "report/solve_json.h"
#include "request/case_request.h"
#include "request/defaults.h"
#include "request/search_request.h"
#include "solver/bolt_search.h"
#include "solver/solve_case.h"
#include "weld_file/bolt_group_file.h"
#include "weld_file/weld_group_file.h"


namespace orvanta {
namespace {

// Reads the stop request of a search from Python's signal handlers: a Ctrl-C (SIGINT) in the main
// thread stops the search at the end of the current trial and leaves KeyboardInterrupt set.
class PythonObserver final : public SearchObserver {
 public:
  // The caller decides the thread before the search releases the GIL, so the thread test runs on
  // the thread that called solve() or solve_bolts() and not on whichever thread polls the observer
  // later.
  explicit PythonObserver(bool mainThread) : mainThread_(mainThread) {}
  // Once a signal handler has raised, the answer stays true without taking the GIL again, so every
  // later poll of the same search stops at once.
  bool StopRequested() override {
    if (interrupted_) return true;
    // Signal handlers run in the main thread only: elsewhere there is nothing to check.
    if (!mainThread_) return false;
    // The search runs with the GIL released, and PyErr_CheckSignals needs it: the GIL is held only
    // for the time of this check.
    py::gil_scoped_acquire gil;
    // PyErr_CheckSignals runs the pending Python signal handlers and returns -1 when one raised
    // (the default SIGINT handler raises KeyboardInterrupt). The exception stays set on the
    // thread, and the caller later rethrows it through py::error_already_set.
    interrupted_ = PyErr_CheckSignals() != 0;
    return interrupted_;
  }
  // Read after the search, with the GIL held again, to tell a Ctrl-C stop from any other result.
  bool Interrupted() const { return interrupted_; }

 private:
  // Fixed at construction: false means StopRequested never looks at signals, and the search runs
  // until it ends by itself.
  bool mainThread_;
  // Sticky: set from the first non-zero PyErr_CheckSignals and never cleared.
  bool interrupted_ = false;
};

// The identity of the interpreter's main thread, where signal handlers run; read at import.
unsigned long gMainThread = 0;

// gMainThread is filled in by the module's init from threading.main_thread().ident, so a call from
// a threading.Thread compares unequal and its searches cannot be stopped by Ctrl-C.
bool OnMainThread() { return PyThread_get_thread_ident() == gMainThread; }

// What solve() returns: the case, the options and the engine's result.
class PyResult {
 public:
  // The case, the group's file name, the search options and the elements flag are kept so the JSON
  // can be written later exactly as the command line would write it for the same input.
  PyResult(WeldCase calculation, std::optional<std::string> file, SearchOptions options,
           CaseResult result, bool elements, double searchSeconds)
      : calculation_(std::move(calculation)),
        file_(std::move(file)),
        options_(options),
        result_(std::move(result)),
        elements_(elements),
        searchSeconds_(searchSeconds) {}

  // The command line's JSON of the result, written when it is first asked for.
  const nlohmann::ordered_json& Json() const {
    // The JSON is built on the first call and cached in the mutable json_. Every later accessor
    // (to_dict, ic, second_equilibrium, elements) reads the same object and never rebuilds it.
    if (!json_) {
      // WeldCase holds either a standard pattern or a custom group, and each has its own writer.
      // Only the group writer takes the file name, so a group read from a file reports it as the
      // command line does.
      json_ = std::visit(
          Overloaded{[this](const PatternCase& p) {
                       return PatternSolveJson(p, result_, options_, elements_);
                     },
                     [this](const CustomGroup& g) {
                       return GroupSolveJson(g, file_, result_, options_, elements_);
                     }},
          calculation_);
    }
    return *json_;
  }
  const CaseResult& Result() const { return result_; }
  const WeldCase& Calculation() const { return calculation_; }
  double SearchSeconds() const { return searchSeconds_; }

  // Dumping and re-reading through Python's json gives plain dicts, lists, floats and None. Each
  // call returns a new dict, so a caller that edits it does not change the cached JSON or what
  // later calls return.
  py::object ToDict() const {
    return py::module_::import("json").attr("loads")(Json().dump());
  }

  // Taken from the JSON rather than from result_, so the pair always equals to_dict()["ic"]; a
  // JSON null (a load through the centroid) becomes None.
  py::object Ic() const {
    const nlohmann::ordered_json& ic = Json()["ic"];
    if (ic.is_null()) return py::none();
    return py::make_tuple(ic["x"].get<double>(), ic["y"].get<double>());
  }

  // Returned as a fresh Python object parsed from the sub-object's text, the same shape
  // to_dict()["secondEquilibrium"] has; null becomes None.
  py::object SecondEquilibrium() const {
    const nlohmann::ordered_json& second = Json()["secondEquilibrium"];
    if (second.is_null()) return py::none();
    return py::module_::import("json").attr("loads")(second.dump());
  }

  // Every element's position, force, utilization and critical flag as NumPy arrays, in the frame
  // of to_dict()'s "elements".
  py::dict Elements() const {
    // The "elements" key is present only when the search kept its elements. Otherwise the
    // ValueError tells the caller how to get them.
    const nlohmann::ordered_json& json = Json();
    const auto it = json.find("elements");
    if (it == json.end()) {
      throw py::value_error(
          "This result has no elements: solve(..., elements=True) keeps them (a search that was "
          "stopped or failed has none).");
    }
    // One entry per element, in the JSON's order. An empty array gives six zero-length arrays
    // rather than an error.
    const std::size_t n = it->size();
    py::array_t<double> x(n), y(n), fx(n), fy(n), utilization(n);
    py::array_t<bool> critical(n);
    // The unchecked 1-D views write straight into the NumPy buffers without a bounds check per
    // item; each index k runs below n, the length every array was created with.
    auto px = x.mutable_unchecked<1>();
    auto py_ = y.mutable_unchecked<1>();
    auto pfx = fx.mutable_unchecked<1>();
    auto pfy = fy.mutable_unchecked<1>();
    auto pu = utilization.mutable_unchecked<1>();
    auto pc = critical.mutable_unchecked<1>();
    for (std::size_t i = 0; i < n; ++i) {
      // Each element object is expected to carry x, y, fx, fy, utilization and critical. The
      // values are copied from the JSON, so positions are in the frame to_dict() shows.
      const nlohmann::ordered_json& e = (*it)[i];
      const auto k = static_cast<py::ssize_t>(i);
      px(k) = e["x"].get<double>();
      py_(k) = e["y"].get<double>();
      pfx(k) = e["fx"].get<double>();
      pfy(k) = e["fy"].get<double>();
      pu(k) = e["utilization"].get<double>();
      pc(k) = e["critical"].get<bool>();
    }
    // One key per column with arrays of equal length, so pandas.DataFrame(result.elements) gives
    // one row per element.
    py::dict columns;
    columns["x"] = x;
    columns["y"] = y;
    columns["fx"] = fx;
    columns["fy"] = fy;
    columns["utilization"] = utilization;
    columns["critical"] = critical;
    return columns;
  }

  // The drawing needs the solved group itself, which the result carries only when the elements
  // were kept and the search produced a solution.
  std::string Svg() const {
    if (!result_.solution) {
      throw py::value_error(
          "This result has no picture: solve(..., elements=True) keeps the solved group (a "
          "search that was stopped or failed has none).");
    }
    PictureOptions pictureOptions;
    // Only a custom group has units of its own. A pattern leaves lengthUnit as PictureOptions sets
    // it by default.
    if (const auto* group = std::get_if<CustomGroup>(&calculation_)) {
      pictureOptions.lengthUnit = GroupUnitsName(group->units);
    }
    // Only a trial-limit result is drawn as not converged. Stopped, Concentric and Converged all
    // count as converged for the picture.
    const bool converged = result_.status != SearchStatus::TrialLimit;
    // The picture takes estimateC, the same value the C property reports, so at the trial limit it
    // shows the last trial's estimate.
    return WriteSvg(DrawSolution(*result_.solution, result_.estimateC, converged, pictureOptions));
  }

  // Python's repr gives the shortest text that reads back as the same double: C 0.5, status
  // converged and 12 trials give "orvanta.Result(C=0.5, status='converged', trials=12)".
  std::string Repr() const {
    return "orvanta.Result(C=" + py::repr(py::float_(result_.estimateC)).cast<std::string>() +
           ", status='" + std::string(StatusName(result_.status)) +
           "', trials=" + std::to_string(result_.trials) + ")";
  }

 private:
  WeldCase calculation_;
  std::optional<std::string> file_;
  SearchOptions options_;
  CaseResult result_;
  bool elements_;
  double searchSeconds_;
  // Empty until Json() is first called. It is mutable so that the const accessors can fill it.
  mutable std::optional<nlohmann::ordered_json> json_;
};

// The search options of `solve` for `kind` from its keywords; ValueError naming the keyword.
SearchOptions ReadSearchKeywords(const std::optional<std::string>& method,
                                 const std::optional<std::string>& model,
                                 const py::object& elementsPerUnit, long long maxTrials,
                                 const std::string& elementPass, SearchFor kind) {
  // The request layer writes its complaint here; Message keeps it without trailing line breaks,
  // and it becomes the ValueError's text.
  std::ostringstream err;
  // A method or model not given becomes "", and so does elements_per_unit=None through
  // ArgumentText. The request layer then applies its own default for the kind of search: a
  // pattern's defaults differ from a group's.
  const SearchValues values{method.value_or(""), model.value_or(""), ArgumentText(elementsPerUnit), maxTrials,
                            elementPass};
  // NameStyle::Keyword is passed so the request layer's messages are phrased for keyword arguments
  // rather than for the command line's options.
  std::optional<SearchOptions> options = ReadSearchOptions(values, kind, NameStyle::Keyword, err);
  if (!options) throw py::value_error(Message(err.str()));
  return *options;
}

// Two ways in: a WeldGroup, or a pattern given by number or name with its dimensions. Either way
// the input is checked, solved with the GIL released, and the search's status is mapped to a
// result, a warning or an exception.
PyResult Solve(const py::object& pattern, const py::object& L, const py::object& kL,
               const py::object& aL, const py::object& angle, const std::optional<PyGroup>& group,
               const std::optional<std::string>& model, const std::optional<std::string>& method,
               long long maxTrials, const py::object& elementsPerUnit,
               const std::string& elementPass, bool elements) {
  WeldCase calculation;
  std::optional<std::string> file;
  SearchOptions options;
  // Only pattern, L and elements_per_unit are tested here, because their defaults are None. kL, aL
  // and angle default to 0.0, so their presence cannot be told from their defaults.
  if (group) {
    if (!pattern.is_none()) {
      throw py::value_error(
          "group and pattern cannot be used together: the group gives the welds and the load.");
    }
    if (!L.is_none()) {
      throw py::value_error("L belongs to pattern: a group gives its own dimensions and load.");
    }
    if (!elementsPerUnit.is_none()) {
      throw py::value_error(
          "elements_per_unit applies to a pattern only: a group is divided by the length of its "
          "welds.");
    }
    // elements_per_unit is None on this path, so it reaches the request layer as "".
    options = ReadSearchKeywords(method, model, elementsPerUnit, maxTrials, elementPass,
                                 SearchFor::GroupFile);
    // The group is copied into the WeldCase variant, and its file name is kept for the JSON.
    calculation = group->group;
    file = group->file;
  } else {
    // The options are read first because ReadPatternCase takes the chosen model.
    options = ReadSearchKeywords(method, model, elementsPerUnit, maxTrials, elementPass,
                                 SearchFor::PatternSolve);
    // Each value becomes the text the command line would read. Pattern 3 becomes "3", a name
    // passes unchanged, angle=30.0 becomes "30.0", and L=None becomes "", which the request layer
    // reports as missing.
    const PatternValues values{ArgumentText(pattern), ArgumentText(L), ArgumentText(kL),
                               ArgumentText(aL), ArgumentText(angle)};
    std::ostringstream err;
    const std::optional<PatternCase> input =
        ReadPatternCase(values, NameStyle::Keyword, err, options.model);
    if (!input) throw py::value_error(Message(err.str()));
    calculation = *input;
  }
  // Set after the options are read, so the elements keyword alone decides whether the elements are
  // kept.
  options.withElements = elements;

  // Built while the GIL is still held, so OnMainThread looks at the thread that called solve().
  PythonObserver observer(OnMainThread());
  CaseResult result;
  double searchSeconds = 0.0;
  {
    // Other Python threads may run during the search; the observer takes the GIL back only while
    // it checks for signals. The clock covers SolveCase alone, so search_seconds leaves out the
    // parsing and the JSON.
    py::gil_scoped_release release;
    const auto start = std::chrono::steady_clock::now();
    result = SolveCase(calculation, observer, options);
    searchSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  // Tested before the status, so a search stopped by Ctrl-C raises the handler's exception instead
  // of returning its partial result.
  if (observer.Interrupted()) {
    // The KeyboardInterrupt (or what else a signal handler raised) is still set.
    throw py::error_already_set();
  }
  // Failed raises RuntimeError and TooLarge raises ValueError, both with the engine's failure
  // text. TrialLimit returns its result after a RuntimeWarning. Stopped, Converged and Concentric
  // return their results without a message.
  switch (result.status) {
    case SearchStatus::Failed:
      throw std::runtime_error(FailureMessage(result.failure));
    case SearchStatus::TooLarge:
      throw py::value_error(FailureMessage(result.failure));
    case SearchStatus::TrialLimit:
      // A result, not a converged one: its status says so, and the warning says why.
      if (PyErr_WarnEx(PyExc_RuntimeWarning, FailureMessage(result.failure).c_str(), 1) != 0) {
        throw py::error_already_set();
      }
      break;
    case SearchStatus::Stopped:
    case SearchStatus::Converged:
    case SearchStatus::Concentric:
      break;
  }
  // The case, the file name and the result are moved into the PyResult; the options are copied.
  return PyResult(std::move(calculation), std::move(file), options, std::move(result), elements,
                  searchSeconds);
}

// What solve_bolts() returns: the case, the options and the engine's result, every bolt kept.
class PyBoltResult {
 public:
  // group_ is computed from case_ in the initializer list. This relies on case_ being declared
  // before group_, so that case_ is already built when BoltGroupOfCase reads it.
  PyBoltResult(BoltCase boltCase, std::optional<std::string> file, SearchOptions options,
               BoltResult result, double searchSeconds)
      : case_(std::move(boltCase)),
        group_(BoltGroupOfCase(case_)),
        file_(std::move(file)),
        options_(options),
        result_(std::move(result)),
        searchSeconds_(searchSeconds) {}

  // The command line's JSON of the result (`bolts solve --json --elements`), written once.
  const nlohmann::ordered_json& Json() const {
    // The last argument is always true, so to_dict() always contains every bolt, as `bolts solve
    // --json --elements` does, and SolveBolts always asks the search to keep them.
    if (!json_) json_ = BoltSolveJson(case_, group_, file_, result_, options_, true);
    return *json_;
  }
  const BoltResult& Result() const { return result_; }
  double SearchSeconds() const { return searchSeconds_; }

  // Like PyResult::ToDict, each call parses the cached JSON again into a new, independent dict.
  py::object ToDict() const { return py::module_::import("json").attr("loads")(Json().dump()); }

  // Read from the engine's result rather than from the JSON. No center means a load through the
  // centroid.
  py::object Ic() const {
    if (!result_.ic) return py::none();
    return py::make_tuple(result_.ic->X, result_.ic->Y);
  }

  // A negative index marks "no single critical bolt", which the docstring describes as a
  // concentric load.
  py::object Critical() const {
    if (result_.critical < 0) return py::none();
    return py::int_(result_.critical);
  }

  // Every bolt's position, force, deformation and critical flag as NumPy arrays, in the frame of
  // to_dict()'s "bolts" (relative to the centroid).
  py::dict Bolts() const {
    // Built from the result's own bolt states, in the group's order, so index i matches bolts[i]
    // of the group and the critical property's index.
    const std::size_t n = result_.bolts.size();
    py::array_t<double> x(n), y(n), fx(n), fy(n), deformation(n);
    py::array_t<bool> critical(n);
    auto px = x.mutable_unchecked<1>();
    auto py_ = y.mutable_unchecked<1>();
    auto pfx = fx.mutable_unchecked<1>();
    auto pfy = fy.mutable_unchecked<1>();
    // Deformation is the bolt's Δ in the group's length unit, as the docstring below gives it.
    auto pd = deformation.mutable_unchecked<1>();
    auto pc = critical.mutable_unchecked<1>();
    for (std::size_t i = 0; i < n; ++i) {
      const BoltState& b = result_.bolts[i];
      const auto k = static_cast<py::ssize_t>(i);
      px(k) = b.x;
      py_(k) = b.y;
      pfx(k) = b.fx;
      pfy(k) = b.fy;
      pd(k) = b.deformation;
      pc(k) = b.critical;
    }
    py::dict columns;
    columns["x"] = x;
    columns["y"] = y;
    columns["fx"] = fx;
    columns["fy"] = fy;
    columns["deformation"] = deformation;
    columns["critical"] = critical;
    return columns;
  }

  std::string Svg() const {
    // The bolt states are the solved group's picture data. An empty list is taken to mean that no
    // solution was kept.
    if (result_.bolts.empty()) {
      throw py::value_error("This result has no picture: a search that was stopped or failed has "
                            "no solved group.");
    }
    PictureOptions pictureOptions;
    // A bolt group always carries its units, including one made from a standard pattern by
    // BoltGroupOfCase, so the unit is always set here.
    pictureOptions.lengthUnit = GroupUnitsName(group_.units);
    return WriteSvg(DrawBoltSolution(group_, result_, pictureOptions));
  }

  // Goes through CValue so the repr's C always equals the C property, including at the trial
  // limit.
  std::string Repr() const {
    return "orvanta.BoltResult(C=" + py::repr(py::float_(CValue())).cast<std::string>() +
           ", status='" + std::string(StatusName(result_.status)) +
           "', trials=" + std::to_string(result_.trials) + ")";
  }

  // C as to_dict() gives it: at the trial limit the last trial's estimate.
  double CValue() const {
    // Only at the trial limit does C come from the last trial's estimate; for any other status it
    // is the result's C.
    return result_.status == SearchStatus::TrialLimit ? result_.estimateC : result_.C;
  }

 private:
  BoltCase case_;
  BoltGroup group_;
  std::optional<std::string> file_;
  SearchOptions options_;
  BoltResult result_;
  double searchSeconds_;
  mutable std::optional<nlohmann::ordered_json> json_;
};

// Mirrors Solve for bolts: a BoltGroup object or a file name, or a standard pattern from keywords.
// The options come from the bolt search's own reader, and there is no model or element choice.
PyBoltResult SolveBolts(const py::object& columns, const py::object& rows, const py::object& gage,
                        const py::object& pitch, const py::object& ex, const py::object& angle,
                        const py::object& group, const std::optional<std::string>& method,
                        long long maxTrials) {
  // One error stream serves both the options and the pattern reader; each failure is thrown as
  // soon as it is found.
  std::ostringstream err;
  std::optional<SearchOptions> options =
      ReadBoltSearchOptions(method.value_or(""), maxTrials, NameStyle::Keyword, err);
  if (!options) throw py::value_error(Message(err.str()));
  // Always kept, so that bolts, svg() and to_dict() have every bolt for each result.
  options->withElements = true;

  BoltCase boltCase;
  std::optional<std::string> file;
  if (!group.is_none()) {
    // The pattern keywords are checked in this order, and the first one given is named in the
    // ValueError.
    const std::pair<const char*, const py::object*> patternArgs[] = {
        {"columns", &columns}, {"rows", &rows}, {"gage", &gage},
        {"pitch", &pitch},     {"ex", &ex},     {"angle", &angle}};
    for (const auto& [name, value] : patternArgs) {
      if (!value->is_none()) {
        throw py::value_error(std::string(name) +
                              " describes a standard pattern: give it without group (the file "
                              "holds the bolts and the load).");
      }
    }
    // group may be a BoltGroup, which is copied, or a str or os.PathLike, which is read as a bolt
    // group file. A file that is not a valid group raises ValueError from the reader.
    PyBoltGroup g = py::isinstance<PyBoltGroup>(group)
                        ? group.cast<PyBoltGroup>()
                        : ReadBoltGroup(PathText(group));
    boltCase = g.group;
    file = g.file;
  } else {
    // Only the keywords given are set. The rest stay as BoltPatternValues default-constructs them,
    // and ReadBoltPattern checks the whole pattern.
    BoltPatternValues args;
    if (!columns.is_none()) args.columns = ArgumentText(columns);
    if (!rows.is_none()) args.rows = ArgumentText(rows);
    if (!gage.is_none()) args.gage = ArgumentText(gage);
    if (!pitch.is_none()) args.pitch = ArgumentText(pitch);
    if (!ex.is_none()) args.ex = ArgumentText(ex);
    if (!angle.is_none()) args.angle = ArgumentText(angle);
    const std::optional<BoltPattern> pattern = ReadBoltPattern(args, NameStyle::Keyword, err);
    if (!pattern) throw py::value_error(Message(err.str()));
    boltCase = *pattern;
  }

  PythonObserver observer(OnMainThread());
  BoltResult result;
  double searchSeconds = 0.0;
  {
    py::gil_scoped_release release;
    const auto start = std::chrono::steady_clock::now();
    // The bolt case's result is read from the bolts member of what SolveCase returns, copied out
    // while the GIL is released.
    result = *SolveCase(boltCase, observer, *options).bolts;
    searchSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  // A Ctrl-C caught by the observer raises its pending exception before any status is looked at.
  if (observer.Interrupted()) throw py::error_already_set();
  // The same status mapping as Solve: RuntimeError, ValueError, a RuntimeWarning with the result,
  // or the result alone.
  switch (result.status) {
    case SearchStatus::Failed:
      throw std::runtime_error(FailureMessage(result.failure));
    case SearchStatus::TooLarge:
      throw py::value_error(FailureMessage(result.failure));
    case SearchStatus::TrialLimit:
      if (PyErr_WarnEx(PyExc_RuntimeWarning, FailureMessage(result.failure).c_str(), 1) != 0) {
        throw py::error_already_set();
      }
      break;
    case SearchStatus::Stopped:
    case SearchStatus::Converged:
    case SearchStatus::Concentric:
      break;
  }
  // The options passed on hold withElements set to true, which is what BoltSolveJson writes for.
  return PyBoltResult(std::move(boltCase), std::move(file), *options, std::move(result),
                      searchSeconds);
}

}  // namespace
}  // namespace orvanta

// Runs once, at import. It records the main thread, then registers the classes, with no Python
// constructors, and the module's functions.
PYBIND11_MODULE(orvanta, m) {
  using namespace orvanta;
  m.doc() =
      "Coefficients C of eccentrically loaded weld and bolt groups by the instantaneous center of "
      "rotation method: the engine of orvanta-cli for scripts and notebooks.";
  m.attr("__version__") = ORVANTA_VERSION_STRING;
  // Must be set before any solve() or solve_bolts() call can compare against it. Import runs with
  // the GIL held, and threading.main_thread() names the thread where Python runs signal handlers.
  gMainThread = py::module_::import("threading")
                    .attr("main_thread")()
                    .attr("ident")
                    .cast<unsigned long>();

  // The class defines no __init__, so Python cannot construct it directly: pybind11 raises
  // TypeError. Instances come only from read_weld_group and weld_group, and every property is
  // read-only.
  py::class_<PyGroup>(m, "WeldGroup",
                      "A weld group of lines and arcs with its load, read from a weld group file "
                      "(read_weld_group) or built with weld_group().")
      .def_property_readonly(
          "units", [](const PyGroup& g) { return std::string(GroupUnitsName(g.group.units)); },
          "The length unit: \"in\" or \"mm\".")
      .def_property_readonly("file", [](const PyGroup& g) { return g.file; },
                             "The file it was read from, or None.")
      .def_property_readonly(
          "lines",
          [](const PyGroup& g) {
            // A new list of tuple pairs is built on each access, so editing it does not change the
            // group.
            py::list lines;
            for (const WeldLine& l : g.group.lines) {
              lines.append(py::make_tuple(PointTuple(l.Start), PointTuple(l.End)));
            }
            return lines;
          },
          "The lines as ((x1, y1), (x2, y2)).")
      .def_property_readonly(
          "arcs",
          [](const PyGroup& g) {
            py::list arcs;
            // Angles are returned as the group stores them; the docstring gives them as degrees
            // counter-clockwise.
            for (const WeldArc& a : g.group.arcs) {
              arcs.append(py::make_tuple(PointTuple(a.Center), a.Radius, a.StartAngle, a.EndAngle));
            }
            return arcs;
          },
          "The arcs as ((cx, cy), radius, start_angle, end_angle), degrees counter-clockwise.")
      .def_property_readonly("load_point", [](const PyGroup& g) { return PointTuple(g.group.loadPoint); },
                             "A point on the load's line of action.")
      .def_property_readonly("load_direction",
                             [](const PyGroup& g) { return PointTuple(g.group.loadDirection); },
                             "The load's direction.")
      .def_property_readonly(
          "characteristic_length",
          [](const PyGroup& g) { return CharacteristicLength(g.group); },
          "l of Rn = C·C1·D·l: the length given, else the longest weld.")
      .def("to_json", [](const PyGroup& g) { return WriteWeldGroup(g.group); },
           "The group as a weld group file's text.")
      .def(
          "save",
          [](const PyGroup& g, const py::object& path) {
            // PathText accepts str and os.PathLike. A non-empty message from the writer becomes
            // RuntimeError.
            if (const std::string problem = SaveWeldGroupFile(PathText(path), g.group); !problem.empty()) {
              throw std::runtime_error(problem);
            }
          },
          py::arg("path"),
          "Writes the group to a weld group file (through a temporary file and a rename).")
      .def("__repr__", [](const PyGroup& g) {
        // For example, "orvanta.WeldGroup(4 lines, 0 arcs, units='in')".
        return "orvanta.WeldGroup(" + std::to_string(g.group.lines.size()) + " lines, " +
               std::to_string(g.group.arcs.size()) + " arcs, units='" +
               std::string(GroupUnitsName(g.group.units)) + "')";
      });

  // The path is normalised by PathText first, and that same text becomes the group's file.
  // design() later passes this text to the command line as --group.
  m.def("read_weld_group", [](const py::object& path) { return ReadGroup(PathText(path)); }, py::arg("path"),
        "Reads a weld group file (JSON: lines, arcs, the load). ValueError names the file and the "
        "place in it when it is not a valid group.");
  // Every argument is keyword-only. load has no default and is therefore required; lines and arcs
  // default to empty lists.
  m.def("weld_group", &MakeGroup, py::kw_only(), py::arg("lines") = py::list(),
        py::arg("arcs") = py::list(), py::arg("load"), py::arg("units") = "in",
        py::arg("characteristic_length") = py::none(),
        "Builds a weld group. lines: ((x1, y1), (x2, y2)) each; arcs: ((cx, cy), radius, "
        "start_angle, end_angle) each, degrees counter-clockwise; load: {\"point\": (x, y), "
        "\"direction\": (dx, dy)} or {\"point\": (x, y), \"angle\": degrees from the vertical}; "
        "units: \"in\" or \"mm\"; characteristic_length: l, by default the longest weld. Checked "
        "as a weld group file is: ValueError names the place (lines[2].end) and the rule.");

  // Read-only view over a PyResult; the docstrings of C and status are the place that explains the
  // trial-limit case.
  py::class_<PyResult>(m, "Result", "A solved case: C, the instantaneous center and the search.")
      .def_property_readonly("C", [](const PyResult& r) { return r.Result().estimateC; },
                             "The coefficient C (at the trial limit the last trial's estimate: "
                             "see status).")
      .def_property_readonly("status",
                             [](const PyResult& r) { return std::string(StatusName(r.Result().status)); },
                             "\"converged\", \"concentric\" or \"not-converged\" (trial limit).")
      .def_property_readonly("converged",
                             [](const PyResult& r) {
                               // TrialLimit and Stopped both read as not converged; only a
                               // converged search or a concentric load counts.
                               return r.Result().status == SearchStatus::Converged ||
                                      r.Result().status == SearchStatus::Concentric;
                             },
                             "True when C is a result (converged, or the load is concentric).")
      .def_property_readonly("trials", [](const PyResult& r) { return r.Result().trials; },
                             "The number of trials of the search that gave C (the ones its log "
                             "shows).")
      .def_property_readonly("check_trials",
                             [](const PyResult& r) { return r.Result().checkTrials; },
                             "The trials of the checking searches for a second equilibrium.")
      .def_property_readonly("ic", &PyResult::Ic,
                             "The instantaneous center (x, y) as to_dict()[\"ic\"] gives it, or "
                             "None for a load through the centroid.")
      .def_property_readonly("P", [](const PyResult& r) { return r.Result().search.P; },
                             "The ultimate load of the search, in its working units.")
      .def_property_readonly("characteristic_length",
                             [](const PyResult& r) { return r.Result().characteristicLength; },
                             "The length C refers to: L of a pattern, l of a group.")
      .def_property_readonly("search_seconds", &PyResult::SearchSeconds,
                             "The time the engine's search took within solve(), seconds (the "
                             "rest of the call is the module's own).")
      .def_property_readonly("second_equilibrium", &PyResult::SecondEquilibrium,
                             "The other of two equilibria found, as to_dict() gives it (C "
                             "and its center; C is the lower one's), or None.")
      .def_property_readonly("elements", &PyResult::Elements,
                             "Every element as NumPy arrays: x, y, fx, fy, utilization, critical "
                             "(a dict that pandas.DataFrame takes).")
      .def("to_dict", &PyResult::ToDict,
           "The result as `orvanta-cli solve --json --elements` prints it for the same case "
           "(without \"elements\", \"centroid\" and \"load\" when solved with elements=False).")
      .def("svg", &PyResult::Svg, "The picture of the solved group as SVG text.")
      .def("_repr_svg_", &PyResult::Svg)
      .def("__repr__", &PyResult::Repr);

  // pattern, L, kL, aL and angle may be given by position; everything after them is keyword-only.
  // kL, aL and angle default to 0.0 and reach the request layer as "0.0".
  m.def("solve", &Solve, py::arg("pattern") = py::none(), py::arg("L") = py::none(),
        py::arg("kL") = 0.0, py::arg("aL") = 0.0, py::arg("angle") = 0.0, py::kw_only(),
        py::arg("group") = py::none(), py::arg("model") = py::none(),
        py::arg("method") = py::none(), py::arg("max_trials") = kDefaultMaxTrials,
        py::arg("elements_per_unit") = py::none(), py::arg("element_pass") = "scalar",
        py::arg("elements") = true,
        "Solves one case for C by the instantaneous center method.\n\n"
        "pattern: 0-7 or vertical-parallel, horizontal-parallel, vertical-rectangular, "
        "horizontal-rectangular, c-load-right, c-load-left, inverted-l-right, inverted-l-left; L, "
        "kL, aL: its dimensions and the load's eccentricity; angle: the load's angle from the "
        "vertical, degrees. Or group: a WeldGroup (read_weld_group, weld_group).\n"
        "model: \"reference\" (default for a pattern) or \"refined\" (default for a group); "
        "method: \"reference\" (default for a pattern) or \"fast\" (default for a group); "
        "max_trials: give up after so many trials (status "
        "\"not-converged\" and a RuntimeWarning); elements_per_unit: the refined model's "
        "division of a pattern; element_pass: \"scalar\" or \"vector\"; elements: keep every "
        "element (Result.elements, svg()).\n\n"
        "The search runs without the GIL; Ctrl-C stops it at the end of the current trial "
        "(KeyboardInterrupt). Bad input raises ValueError with the command line's message.");

  // Takes keywords only. Each becomes a --option of `orvanta-cli table`, run in-process with
  // --format json.
  m.def("table", &Table,
        "Computes a table of C as `orvanta-cli table` does, with its options as keywords "
        "(pattern, angle, all, k, a, L, method, model, max_trials, elements_per_unit, "
        "element_pass, jobs; lists for angle, k and a). Returns columns (pattern, angle, k, a, C, "
        "trials, status, secondEquilibrium) that pandas.DataFrame takes; C is NaN where a search "
        "gave none.");
  // group is the only named argument. Every other keyword goes through unchanged as a --option of
  // `orvanta-cli design`.
  m.def("design", &Design, py::kw_only(), py::arg("group") = py::none(),
        "Designs the weld as `orvanta-cli design --json` does, with its options as keywords "
        "(pattern, L, kL, aL, angle, D, load, electrode, basis, units, thickness, model, method, "
        "...) or a WeldGroup as group; C from the refined model unless model=\"reference\". Returns "
        "the JSON object as a dict (its \"model\" names the model).");

  // Like WeldGroup, it has no Python constructor; instances come from read_bolt_group and
  // bolt_group.
  py::class_<PyBoltGroup>(m, "BoltGroup",
                          "A bolt group with its load, read from a bolt group file "
                          "(read_bolt_group) or built with bolt_group().")
      .def_property_readonly(
          "units", [](const PyBoltGroup& g) { return std::string(GroupUnitsName(g.group.units)); },
          "The length unit: \"in\" or \"mm\".")
      .def_property_readonly("file", [](const PyBoltGroup& g) { return g.file; },
                             "The file it was read from, or None.")
      .def_property_readonly(
          "bolts",
          [](const PyBoltGroup& g) {
            py::list bolts;
            // The bolts are returned in the group's stored order, so index i here is index i of
            // BoltResult.bolts and critical.
            for (const WeldPoint& b : g.group.bolts) bolts.append(PointTuple(b));
            return bolts;
          },
          "The bolts' centres as (x, y), in the order given.")
      .def_property_readonly("load_point",
                             [](const PyBoltGroup& g) { return PointTuple(g.group.loadPoint); },
                             "A point on the load's line of action.")
      .def_property_readonly("load_direction",
                             [](const PyBoltGroup& g) { return PointTuple(g.group.loadDirection); },
                             "The load's direction.")
      .def_property_readonly("load_angle", [](const PyBoltGroup& g) { return g.group.loadAngle; },
                             "The load's angle from the vertical, degrees, when it was given by "
                             "one; else None.")
      .def("to_json", [](const PyBoltGroup& g) { return WriteBoltGroup(g.group); },
           "The group as a bolt group file's text.")
      .def(
          "save",
          [](const PyBoltGroup& g, const py::object& path) {
            // The same pattern as WeldGroup.save: PathText, then the file writer, with any problem
            // raised as RuntimeError.
            if (const std::string problem = SaveBoltGroupFile(PathText(path), g.group); !problem.empty()) {
              throw std::runtime_error(problem);
            }
          },
          py::arg("path"),
          "Writes the group to a bolt group file (through a temporary file and a rename).")
      .def("__repr__", [](const PyBoltGroup& g) {
        // For example, "orvanta.BoltGroup(6 bolts, units='mm')".
        return "orvanta.BoltGroup(" + std::to_string(g.group.bolts.size()) + " bolts, units='" +
               std::string(GroupUnitsName(g.group.units)) + "')";
      });

  // The normalised path text becomes BoltGroup.file, and bolt_design() passes it on as --group.
  m.def("read_bolt_group", [](const py::object& path) { return ReadBoltGroup(PathText(path)); }, py::arg("path"),
        "Reads a bolt group file (JSON: bolts, the load). ValueError names the file and the place "
        "in it when it is not a valid group.");
  // bolts and load_point may be positional. angle, direction and units are keyword-only, and the
  // file reader decides which of angle and direction it accepts.
  m.def("bolt_group", &MakeBoltGroup, py::arg("bolts"), py::arg("load_point"), py::kw_only(),
        py::arg("angle") = py::none(), py::arg("direction") = py::none(),
        py::arg("units") = "in",
        "Builds a bolt group. bolts: (x, y) each (a list, or an N×2 array); load_point: a point on "
        "the load's line of action; angle: the load's angle from the vertical, degrees, or "
        "direction: (dx, dy), one of the two; units: \"in\" or \"mm\". Checked as a bolt group file "
        "is: ValueError names the place (bolts[2], load.direction) and the rule.");

  // Read-only view over a PyBoltResult. Its C is expressed in units of one bolt's strength rather
  // than of a weld length.
  py::class_<PyBoltResult>(m, "BoltResult",
                           "A solved bolt group: C in units of one bolt's strength, the "
                           "instantaneous center, every bolt's force and the search.")
      .def_property_readonly("C", &PyBoltResult::CValue,
                             "The coefficient C (at the trial limit the last trial's estimate: "
                             "see status).")
      .def_property_readonly(
          "status", [](const PyBoltResult& r) { return std::string(StatusName(r.Result().status)); },
          "\"converged\", \"concentric\" or \"not-converged\" (trial limit).")
      .def_property_readonly("converged",
                             [](const PyBoltResult& r) {
                               // As for Result.converged: only Converged and Concentric count as a
                               // result.
                               return r.Result().status == SearchStatus::Converged ||
                                      r.Result().status == SearchStatus::Concentric;
                             },
                             "True when C is a result (converged, or the load is concentric).")
      .def_property_readonly("trials", [](const PyBoltResult& r) { return r.Result().trials; },
                             "The number of trials of the search that gave C.")
      .def_property_readonly("check_trials",
                             [](const PyBoltResult& r) { return r.Result().checkTrials; },
                             "The trials of the checking searches for a second equilibrium.")
      .def_property_readonly("ic", &PyBoltResult::Ic,
                             "The instantaneous center (x, y) relative to the centroid, or None "
                             "for a load through the centroid.")
      .def_property_readonly("critical", &PyBoltResult::Critical,
                             "The index of the critical bolt (farthest from the center, at "
                             "Δmax), or None when every bolt is (a concentric load).")
      .def_property_readonly("search_seconds", &PyBoltResult::SearchSeconds,
                             "The time the engine's search took within solve_bolts(), seconds.")
      .def_property_readonly("bolts", &PyBoltResult::Bolts,
                             "Every bolt as NumPy arrays: x, y (relative to the centroid), fx, fy "
                             "(units of R_ult), deformation (Δ, the group's unit), critical (a dict "
                             "that pandas.DataFrame takes).")
      .def("to_dict", &PyBoltResult::ToDict,
           "The result as `orvanta-cli bolts solve --json --elements` prints it for the same case.")
      .def("svg", &PyBoltResult::Svg, "The picture of the solved group as SVG text.")
      .def("_repr_svg_", &PyBoltResult::Svg)
      .def("__repr__", &PyBoltResult::Repr);

  // Only group is named; case and every other keyword are passed on as options of `orvanta-cli
  // bolts design`.
  m.def("bolt_design", &BoltDesign, py::kw_only(), py::arg("group") = py::none(),
        "Designs a bolt group as `orvanta-cli bolts design --json` does, with its options as "
        "keywords (columns, rows, gage, pitch, ex, angle, load, rn or diameter, ply_thickness, "
        "ply_fu, edge_distance or lc, bolt_group, threads, shear_planes, deformation, edition, "
        "units, asd, method) or a BoltGroup as group; case=[(LOAD, ANGLE, EX), ...] gives load "
        "cases ((LOAD, ANGLE) for a group). Returns the JSON object as a dict.");
  // Every argument is keyword-only. group is taken as any object rather than as a BoltGroup, so a
  // file name or path works as well as a BoltGroup object.
  m.def("solve_bolts", &SolveBolts, py::kw_only(), py::arg("columns") = py::none(),
        py::arg("rows") = py::none(), py::arg("gage") = py::none(),
        py::arg("pitch") = py::none(), py::arg("ex") = py::none(),
        py::arg("angle") = py::none(), py::arg("group") = py::none(),
        py::arg("method") = py::none(), py::arg("max_trials") = kDefaultMaxTrials,
        "Solves a bolt group for C by the instantaneous center method, as `orvanta-cli bolts "
        "solve` does.\n\n"
        "A standard pattern: columns (1 to 20, default 1) vertical rows of bolts gage in apart "
        "(only with 2 or more columns), each of rows bolts (1 to 50) pitch in apart (default 3); "
        "ex: the load's horizontal distance from the centroid, in; angle: the load's angle from "
        "the vertical, degrees (default 0). Or group: a bolt group file's name or a BoltGroup "
        "(read_bolt_group, bolt_group).\n"
        "method: \"fast\" (default) or \"reference\"; max_trials: give up after so many trials "
        "(status \"not-converged\" and a RuntimeWarning).\n\n"
        "The search runs without the GIL; Ctrl-C stops it at the end of the current trial "
        "(KeyboardInterrupt). Bad input raises ValueError with the command line's message.");
}
