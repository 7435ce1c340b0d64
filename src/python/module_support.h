#pragma once

// What the Python module's functions share: the reading of Python values (numbers, texts, paths)
// and the weld and bolt groups a script reads or builds.

#include <pybind11/pybind11.h>

#include <optional>
#include <string>

#include "geometry/bolt_group.h"
#include "geometry/custom_group.h"

namespace py = pybind11;

namespace orvanta {

// The first line of what a check wrote, without its line break: the ValueError's message.
std::string Message(std::string text);
// A command line's message in the words of a Python caller: each option "--max-trials" named by
// its keyword "max_trials".
std::string KeywordMessage(const std::string& text);
// A path argument as the file functions take it: a str or any os.PathLike (pathlib.Path).
std::string PathText(const py::handle& path);
// A number or text argument as text: a float as the shortest text that reads back as the same
// double (Python's repr), None as "" (not given); a bool is a TypeError.
std::string ArgumentText(const py::handle& value);

// A weld group: read from a weld group file or built in Python.
struct PyGroup {
  CustomGroup group;
  std::optional<std::string> file;  // the file's name as given, when it was read from one
};
PyGroup ReadGroup(const std::string& path);
PyGroup MakeGroup(const py::iterable& lines, const py::iterable& arcs, const py::dict& load,
                  const std::string& units, const py::object& characteristicLength);

// A bolt group: read from a bolt group file or built in Python.
struct PyBoltGroup {
  BoltGroup group;
  std::optional<std::string> file;  // the file's name as given, when it was read from one
};
PyBoltGroup ReadBoltGroup(const std::string& path);
PyBoltGroup MakeBoltGroup(const py::iterable& bolts, const py::object& loadPoint,
                          const py::object& angle, const py::object& direction,
                          const std::string& units);

py::tuple PointTuple(const WeldPoint& p);

}  // namespace orvanta
