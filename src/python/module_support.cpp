#include "python/module_support.h"

#include <string>

#include "weld_file/bolt_group_file.h"
#include "weld_file/weld_group_file.h"

namespace orvanta {

// The first line of what a check wrote, without its line break: the ValueError's message.
std::string Message(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// A command line's message in the words of a Python caller: each option "--max-trials" named by
// its keyword "max_trials", so that `L=0` is reported as "L 0 is out of range" and a missing load
// as "load is required".
std::string KeywordMessage(const std::string& text) {
  const auto isNameChar = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
  };
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const bool optionStart = text.compare(i, 2, "--") == 0 && i + 2 < text.size() &&
                             isNameChar(text[i + 2]) && text[i + 2] != '-' &&
                             (i == 0 || !isNameChar(text[i - 1]));
    if (!optionStart) {
      result.push_back(text[i++]);
      continue;
    }
    i += 2;
    for (; i < text.size() && isNameChar(text[i]); ++i) result.push_back(text[i] == '-' ? '_' : text[i]);
  }
  return result;
}

// A path argument as the file functions take it: a str or any os.PathLike (pathlib.Path), as
// open() takes one; bytes are decoded as the file system does.
std::string PathText(const py::handle& path) {
  const py::module_ os = py::module_::import("os");
  return py::str(os.attr("fsdecode")(os.attr("fspath")(path))).cast<std::string>();
}

// A number or text argument as the command line would read it: a float as the shortest text that
// reads back as the same double (Python's repr), None as "" (not given).
std::string ArgumentText(const py::handle& value) {
  if (value.is_none()) return "";
  if (py::isinstance<py::bool_>(value)) {
    throw py::type_error("expected a number or a text, not a bool: " + py::repr(value).cast<std::string>());
  }
  if (py::isinstance<py::str>(value)) return value.cast<std::string>();
  if (py::hasattr(value, "__index__")) return py::str(py::int_(py::reinterpret_borrow<py::object>(value)));
  if (py::hasattr(value, "__float__")) return py::repr(py::float_(py::reinterpret_borrow<py::object>(value)));
  throw py::type_error("expected a number or a text: " + py::repr(value).cast<std::string>());
}

PyGroup ReadGroup(const std::string& path) {
  PyGroup g;
  if (const std::string problem = LoadWeldGroupFile(path, g.group); !problem.empty()) {
    throw py::value_error(problem);
  }
  g.file = path;
  return g;
}

namespace {

// A point given as a pair (x, y).
py::list PointList(const py::handle& point) {
  py::list xy;
  for (const py::handle item : point) xy.append(item);
  return xy;
}

}  // namespace

// The group's lines, arcs and load written as a weld group file's JSON and read back by the file
// reader, so that a group built here is checked with the file's own checks and messages.
PyGroup MakeGroup(const py::iterable& lines, const py::iterable& arcs, const py::dict& load,
                  const std::string& units, const py::object& characteristicLength) {
  py::dict file;
  file["format"] = std::string(kWeldGroupFormat);
  file["version"] = kWeldGroupVersion;
  file["units"] = units;
  py::list lineList;
  for (const py::handle line : lines) {
    if (py::isinstance<py::dict>(line)) {
      lineList.append(line);
      continue;
    }
    const py::tuple pair = py::tuple(py::reinterpret_borrow<py::object>(line));
    if (pair.size() != 2) throw py::value_error("A line is (start, end): " + py::repr(line).cast<std::string>());
    py::dict entry;
    entry["start"] = PointList(pair[0]);
    entry["end"] = PointList(pair[1]);
    lineList.append(entry);
  }
  py::list arcList;
  for (const py::handle arc : arcs) {
    if (py::isinstance<py::dict>(arc)) {
      arcList.append(arc);
      continue;
    }
    const py::tuple values = py::tuple(py::reinterpret_borrow<py::object>(arc));
    if (values.size() != 4) {
      throw py::value_error("An arc is (center, radius, start_angle, end_angle): " +
                            py::repr(arc).cast<std::string>());
    }
    py::dict entry;
    entry["center"] = PointList(values[0]);
    entry["radius"] = values[1];
    entry["start_angle"] = values[2];
    entry["end_angle"] = values[3];
    arcList.append(entry);
  }
  if (!lineList.empty()) file["lines"] = lineList;
  if (!arcList.empty()) file["arcs"] = arcList;
  py::dict loadEntry;
  for (const auto item : load) {
    const std::string key = py::str(item.first);
    loadEntry[item.first] = (key == "point" || key == "direction") ? py::object(PointList(item.second))
                                                                   : py::reinterpret_borrow<py::object>(item.second);
  }
  file["load"] = loadEntry;
  if (!characteristicLength.is_none()) file["characteristic_length"] = characteristicLength;
  const py::module_ json = py::module_::import("json");
  const std::string text =
      json.attr("dumps")(file, py::arg("default") = py::module_::import("builtins").attr("float"))
          .cast<std::string>();
  PyGroup g;
  if (const std::string problem = ParseWeldGroup(text, g.group); !problem.empty()) {
    throw py::value_error(problem);
  }
  return g;
}

py::tuple PointTuple(const WeldPoint& p) { return py::make_tuple(p.X, p.Y); }


PyBoltGroup ReadBoltGroup(const std::string& path) {
  PyBoltGroup g;
  if (const std::string problem = LoadBoltGroupFile(path, g.group); !problem.empty()) {
    throw py::value_error(problem);
  }
  g.file = path;
  return g;
}

// The bolts and load written as a bolt group file's JSON and read back by the file reader, so
// that a group built here is checked with the file's own checks and messages.
PyBoltGroup MakeBoltGroup(const py::iterable& bolts, const py::object& loadPoint,
                          const py::object& angle, const py::object& direction,
                          const std::string& units) {
  py::dict file;
  file["format"] = std::string(kBoltGroupFormat);
  file["version"] = kBoltGroupVersion;
  file["units"] = units;
  py::list boltList;
  for (const py::handle bolt : bolts) boltList.append(PointList(bolt));
  file["bolts"] = boltList;
  py::dict load;
  load["point"] = PointList(loadPoint);
  if (!angle.is_none()) load["angle"] = angle;
  if (!direction.is_none()) load["direction"] = PointList(direction);
  file["load"] = load;
  const std::string text =
      py::module_::import("json")
          .attr("dumps")(file, py::arg("default") = py::module_::import("builtins").attr("float"))
          .cast<std::string>();
  PyBoltGroup g;
  if (const std::string problem = ParseBoltGroup(text, g.group); !problem.empty()) {
    throw py::value_error(problem);
  }
  return g;
}


}  // namespace orvanta
