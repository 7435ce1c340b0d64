#include "python/command_calls.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.h"
#include "weld_file/bolt_group_file.h"
#include "weld_file/weld_group_file.h"

namespace orvanta {
namespace {

// raises ValueError with the command line's message; a failure, RuntimeError.
struct CommandOutput {
  std::string out;
  std::string err;
  int code = 0;
};

CommandOutput RunCommandLine(const std::vector<std::string>& args) {
  std::vector<const char*> argv;
  argv.push_back("orvanta-cli");
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out;
  std::ostringstream err;
  int code = 0;
  {
    py::gil_scoped_release release;
    code = RunCli(static_cast<int>(argv.size()), argv.data(), out, err);
  }
  return {out.str(), err.str(), code};
}

// The command line's yes-or-no options as Python takes them, True and False: a flag is given for
// True and left out for False (its absence is its "no"); a choice of two words gets the word of
// each value.
struct BooleanOption {
  std::string_view name;      // the option without "--"
  std::string_view yes;       // empty: a flag
  std::string_view no;
};
constexpr BooleanOption kBooleanOptions[] = {
    {"all", "", ""},                   // table
    {"out-of-plane", "", ""},          // design
    {"asd", "", ""},                   // bolts design
    {"directional-increase", "on", "off"},
    {"deformation", "considered", "not-considered"},
};

// The options of a command from keyword arguments: name=value as --name value, a list or tuple as
// a comma list, None left out. Names are the command line's (case-sensitive: L, kL, aL, D), with
// "_" for "-" (max_trials for --max-trials). True and False as the option takes a yes or a no
// (kBooleanOptions), both values; a bool for any other option is a TypeError naming the keyword.
void AppendOptions(const py::dict& options, std::vector<std::string>& args) {
  for (const auto item : options) {
    const std::string keyword = py::str(item.first);
    std::string name = keyword;
    for (char& c : name) {
      if (c == '_') c = '-';
    }
    const py::handle value = item.second;
    if (value.is_none()) continue;
    const BooleanOption* boolean = nullptr;
    for (const BooleanOption& option : kBooleanOptions) {
      if (option.name == name) boolean = &option;
    }
    if (py::isinstance<py::bool_>(value)) {
      if (boolean == nullptr) {
        throw py::type_error(keyword + " takes a number or a text, not a bool: " +
                             py::repr(value).cast<std::string>());
      }
      const bool yes = value.cast<bool>();
      if (boolean->yes.empty()) {
        if (yes) args.push_back("--" + name);
      } else {
        args.push_back("--" + name);
        args.emplace_back(yes ? boolean->yes : boolean->no);
      }
      continue;
    }
    if (boolean != nullptr && boolean->yes.empty()) {
      throw py::type_error(keyword + " is True or False: " + py::repr(value).cast<std::string>());
    }
    if (name == "case") {
      // Load cases: a list of cases, each a sequence (LOAD, ANGLE[, EX or AL]) or its text, one
      // --case each, as the command line takes them.
      for (const py::handle c : value) {
        std::string text;
        if (py::isinstance<py::str>(c)) {
          text = c.cast<std::string>();
        } else {
          for (const py::handle v : c) text += (text.empty() ? "" : ",") + ArgumentText(v);
        }
        args.push_back("--case");
        args.push_back(text);
      }
      continue;
    }
    args.push_back("--" + name);
    if (py::isinstance<py::str>(value) || !py::isinstance<py::iterable>(value)) {
      args.push_back(ArgumentText(value));
      continue;
    }
    std::string list;
    for (const py::handle v : value) list += (list.empty() ? "" : ",") + ArgumentText(v);
    args.push_back(list);
  }
}

py::object CheckedJson(const CommandOutput& output) {
  if (output.code == kExitBadInput) throw py::value_error(KeywordMessage(Message(output.err)));
  if (output.out.empty()) {
    throw std::runtime_error(output.err.empty() ? "The command gave no result." : output.err);
  }
  if (output.code != kExitOk) {
    if (PyErr_WarnEx(PyExc_RuntimeWarning, Message(output.err).c_str(), 2) != 0) {
      throw py::error_already_set();
    }
  }
  return py::module_::import("json").attr("loads")(output.out);
}

}  // namespace

py::dict Table(const py::kwargs& options) {
  std::vector<std::string> args{"table"};
  AppendOptions(options, args);
  args.push_back("--format");
  args.push_back("json");
  const py::object table = CheckedJson(RunCommandLine(args));
  const py::list cells = table["cells"];
  const std::size_t n = cells.size();
  py::list pattern, status;
  py::array_t<double> angle(n), k(n), a(n), C(n), second(n);
  py::array_t<long long> trials(n);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (std::size_t i = 0; i < n; ++i) {
    const py::dict cell = cells[i];
    const auto j = static_cast<py::ssize_t>(i);
    pattern.append(cell["pattern"]);
    status.append(cell["status"]);
    angle.mutable_at(j) = cell["angle"].cast<double>();
    k.mutable_at(j) = cell["k"].cast<double>();
    a.mutable_at(j) = cell["a"].cast<double>();
    C.mutable_at(j) = cell["C"].is_none() ? nan : cell["C"].cast<double>();
    trials.mutable_at(j) = cell["trials"].cast<long long>();
    second.mutable_at(j) =
        cell["secondEquilibrium"].is_none() ? nan : cell["secondEquilibrium"].cast<double>();
  }
  py::dict columns;
  columns["pattern"] = pattern;
  columns["angle"] = angle;
  columns["k"] = k;
  columns["a"] = a;
  columns["C"] = C;
  columns["trials"] = trials;
  columns["status"] = status;
  columns["secondEquilibrium"] = second;
  return columns;
}

py::object Design(const std::optional<PyGroup>& group, const py::kwargs& options) {
  std::vector<std::string> args{"design"};
  std::filesystem::path temporary;
  if (group) {
    if (group->file) {
      args.push_back("--group");
      args.push_back(*group->file);
    } else {
      // The command reads a group from a file: a group built in Python is written to a
      // temporary one, removed afterwards.
      temporary = std::filesystem::temp_directory_path() /
                  ("orvanta-design-" + std::to_string(reinterpret_cast<std::uintptr_t>(&args)) +
                   ".json");
      if (const std::string problem = SaveWeldGroupFile(temporary, group->group); !problem.empty()) {
        throw std::runtime_error(problem);
      }
      args.push_back("--group");
      args.push_back(temporary.string());
    }
  }
  AppendOptions(options, args);
  args.push_back("--json");
  CommandOutput output = RunCommandLine(args);
  if (!temporary.empty()) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
  }
  return CheckedJson(output);
}

// The design of a bolt group as `orvanta-cli bolts design --json` gives it: a pattern by keywords
// or a BoltGroup (a file's name, or a group built in Python written to a temporary file). `case`
// is a list of load cases, each (LOAD, ANGLE, EX) or, for a group, (LOAD, ANGLE): one --case each.
py::object BoltDesign(const std::optional<PyBoltGroup>& group, const py::kwargs& options) {
  std::vector<std::string> args{"bolts", "design"};
  std::filesystem::path temporary;
  if (group) {
    if (group->file) {
      args.push_back("--group");
      args.push_back(*group->file);
    } else {
      temporary = std::filesystem::temp_directory_path() /
                  ("orvanta-bolt-design-" +
                   std::to_string(reinterpret_cast<std::uintptr_t>(&args)) + ".json");
      if (const std::string problem = SaveBoltGroupFile(temporary, group->group);
          !problem.empty()) {
        throw std::runtime_error(problem);
      }
      args.push_back("--group");
      args.push_back(temporary.string());
    }
  }
  AppendOptions(options, args);
  args.push_back("--json");
  CommandOutput output = RunCommandLine(args);
  if (!temporary.empty()) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
  }
  return CheckedJson(output);
}

}  // namespace orvanta
