#include "weld_file/weld_group_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <vector>

#include "format/quoted_text.h"
#include "io/atomic_save.h"
#include "format/number_format.h"
#include "presentation/group_texts.h"

namespace orvanta {
namespace {

using Json = nlohmann::json;

// A number as the messages show it: the shortest text that reads back as the same double.
std::string Shown(double value) {
  return ShortestNumberText(value);
}

std::string TypeName(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::string:
      return "a text";
    case Json::value_t::boolean:
      return "true or false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return "a number";
    case Json::value_t::binary:
    case Json::value_t::discarded:
      return "something else";
  }
  return "something else";
}

// The first problem found ends the reading: every check returns false with the message set.
class Reader {
 public:
  std::string error;

  bool Fail(const std::string& message) {
    error = message;
    return false;
  }

  bool Object(const Json& value, const std::string& place) {
    if (value.is_object()) return true;
    return Fail(place + ": expected an object { ... }, found " + TypeName(value) + ".");
  }

  // Refuses keys other than `allowed`.
  bool OnlyKeys(const Json& object, const std::string& place,
                std::initializer_list<std::string_view> allowed) {
    for (auto it = object.begin(); it != object.end(); ++it) {
      if (std::find(allowed.begin(), allowed.end(), it.key()) != allowed.end()) continue;
      std::string names;
      for (std::string_view name : allowed) {
        if (!names.empty()) names += ", ";
        names += name;
      }
      const std::string where = place.empty() ? std::string("The file") : place;
      return Fail(where + ": unknown key " + QuotedInput(it.key()) + " (the keys allowed are " +
                  names + ").");
    }
    return true;
  }

  bool Has(const Json& object, const std::string& place, const char* key) {
    if (object.contains(key)) return true;
    const std::string where = place.empty() ? std::string("The file") : place;
    return Fail(where + ": \"" + key + "\" is missing.");
  }

  bool Number(const Json& value, const std::string& place, double& out) {
    if (!value.is_number()) {
      return Fail(place + ": expected a number, found " + TypeName(value) + ".");
    }
    out = value.get<double>();
    if (!std::isfinite(out)) {
      return Fail(place + ": " + Shown(out) + " is not a finite number.");
    }
    if (std::fabs(out) > kMaxGroupCoordinate) {
      return Fail(place + ": " + Shown(out) +
                  " is out of range: it must lie from -1e100 to 1e100.");
    }
    return true;
  }

  bool Point(const Json& value, const std::string& place, WeldPoint& out) {
    if (!value.is_array() || value.size() != 2) {
      std::string found = TypeName(value);
      if (value.is_array()) found = "an array of " + std::to_string(value.size());
      return Fail(place + ": expected a point [x, y] of two numbers, found " + found + ".");
    }
    return Number(value[0], place + "[0]", out.X) && Number(value[1], place + "[1]", out.Y);
  }

  bool List(const Json& object, const char* key, const Json*& out) {
    out = nullptr;
    if (!object.contains(key)) return true;
    const Json& value = object[key];
    if (!value.is_array()) {
      return Fail(std::string(key) + ": expected a list [ ... ], found " + TypeName(value) + ".");
    }
    out = &value;
    return true;
  }
};

// A parser's report is shown cut to this many characters (it may quote the file).
constexpr std::size_t kMaxParserMessageCharacters = 200;
// Nesting deeper than this is no weld group ({"lines": [{"start": [0, 0]}]} is three deep).
constexpr int kMaxJsonDepth = 16;
// Values (numbers, texts, lists, objects, keys) a file may hold: a line or an arc is at most a
// dozen, so kMaxGroupPieces pieces stay far below; checked while the file is read, before the
// document grows.
constexpr std::size_t kMaxJsonValues = 16 * kMaxGroupPieces + 64;

// "line 3, column 5" of the byte at `offset`.
std::string TextPosition(std::string_view text, std::size_t offset) {
  std::size_t line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

// Reads the file's structure before any document is built (a SAX pass that keeps no values): a
// key given twice in one object, nesting too deep and more values than a group can hold end the
// reading at once with `refused` naming the place. A syntax error ends it with `refused` empty:
// the parser that builds the document then words it.
class StructureCheck : public nlohmann::json_sax<Json> {
 public:
  std::string refused;

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override { return Start(true); }
  bool start_array(std::size_t) override { return Start(false); }
  bool end_object() override { return End(); }
  bool end_array() override { return End(); }
  bool key(string_t& name) override {
    Frame& frame = frames_.back();
    frame.key = name;
    if (std::find(frame.keys.begin(), frame.keys.end(), name) != frame.keys.end()) {
      const std::string where = frames_.size() == 1 ? "The file" : PlaceText();
      return Refuse(where + ": the key " + QuotedInput(name) +
                    " is given twice; each key may appear once.");
    }
    frame.keys.push_back(name);
    return Value();
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  struct Frame {
    bool object;
    std::string key;                // the key being read (objects)
    std::size_t next;               // the index of the next element (lists)
    std::vector<std::string> keys;  // the keys read so far (objects; a handful each)
  };

  bool Refuse(std::string message) {
    refused = std::move(message);
    return false;
  }

  bool Value() {
    if (++values_ > kMaxJsonValues) {
      return Refuse("The file holds more than " + std::to_string(kMaxJsonValues) +
                    " values: a weld group has at most " + std::to_string(kMaxGroupPieces) +
                    " lines and arcs.");
    }
    // A value begins in the innermost list: the list's index moves on.
    if (!frames_.empty() && !frames_.back().object) ++frames_.back().next;
    return true;
  }

  bool Start(bool object) {
    if (frames_.size() >= static_cast<std::size_t>(kMaxJsonDepth)) {
      return Refuse(PlaceText() + ": nested more than " + std::to_string(kMaxJsonDepth) +
                    " deep; a weld group file is not.");
    }
    if (!Value()) return false;
    frames_.push_back({object, {}, 0, {}});
    return true;
  }

  bool End() {
    frames_.pop_back();
    return true;
  }

  // "load.point" or "lines[3]": where the reader is, in the messages' terms.
  std::string PlaceText() const {
    std::string place;
    for (std::size_t i = 0; i < frames_.size(); ++i) {
      const Frame& frame = frames_[i];
      if (i + 1 == frames_.size() && frame.object) break;  // the innermost object's own place
      if (frame.object) {
        if (!place.empty()) place += ".";
        place += OneLineText(frame.key, kMaxQuotedCharacters);
      } else {
        place += "[" + std::to_string(frame.next == 0 ? 0 : frame.next - 1) + "]";
      }
    }
    return place.empty() ? std::string("The file") : place;
  }

  std::size_t values_ = 0;
  std::vector<Frame> frames_;
};

std::string Place(const char* list, std::size_t index) {
  return std::string(list) + "[" + std::to_string(index) + "]";
}

bool ReadGroup(const Json& root, Reader& r, CustomGroup& group) {
  if (!root.is_object()) {
    return r.Fail("The file is not a weld group: expected a JSON object { \"format\": \"" +
                  std::string(kWeldGroupFormat) + "\", ... }, found " + TypeName(root) + ".");
  }
  if (!root.contains("format")) {
    return r.Fail("format is missing: a weld group file has \"format\": \"" +
                  std::string(kWeldGroupFormat) + "\".");
  }
  const Json& format = root["format"];
  if (!format.is_string() || format.get<std::string>() != kWeldGroupFormat) {
    return r.Fail(
        "format: expected \"" + std::string(kWeldGroupFormat) + "\", found " +
        (format.is_string() ? QuotedInput(format.get<std::string>()) : TypeName(format)) +
        ": this is not a weld group file.");
  }
  if (!r.Has(root, "", "version")) return false;
  const Json& version = root["version"];
  if (!version.is_number_integer() || version.get<long long>() != kWeldGroupVersion) {
    return r.Fail("version: this program reads version " + std::to_string(kWeldGroupVersion) +
                  ", found " + (version.is_number() ? version.dump() : TypeName(version)) + ".");
  }
  if (!r.OnlyKeys(
          root, "",
          {"format", "version", "units", "lines", "arcs", "load", "characteristic_length"})) {
    return false;
  }
  if (!r.Has(root, "", "units")) return false;
  const Json& units = root["units"];
  if (units.is_string() && units.get<std::string>() == "in") {
    group.units = GroupUnits::Inch;
  } else if (units.is_string() && units.get<std::string>() == "mm") {
    group.units = GroupUnits::Millimetre;
  } else {
    return r.Fail("units: expected \"in\" or \"mm\", found " +
                  (units.is_string() ? QuotedInput(units.get<std::string>()) : TypeName(units)) +
                  ".");
  }

  const Json* lines = nullptr;
  const Json* arcs = nullptr;
  if (!r.List(root, "lines", lines) || !r.List(root, "arcs", arcs)) return false;
  group.lines.clear();
  group.arcs.clear();
  if (lines != nullptr) {
    // Refused before the lines are read, so that a huge list costs nothing more.
    if (lines->size() > kMaxGroupPieces) {
      return r.Fail("lines: " + std::to_string(lines->size()) + " lines; a group has at most " +
                    std::to_string(kMaxGroupPieces) + " straight pieces (lines and arc chords).");
    }
    for (std::size_t i = 0; i < lines->size(); ++i) {
      const Json& item = (*lines)[i];
      const std::string place = Place("lines", i);
      WeldLine line;
      if (!r.Object(item, place) || !r.OnlyKeys(item, place, {"start", "end"}) ||
          !r.Has(item, place, "start") || !r.Has(item, place, "end") ||
          !r.Point(item["start"], place + ".start", line.Start) ||
          !r.Point(item["end"], place + ".end", line.End)) {
        return false;
      }
      group.lines.push_back(line);
    }
  }
  if (arcs != nullptr) {
    if (arcs->size() > kMaxGroupPieces) {
      return r.Fail("arcs: " + std::to_string(arcs->size()) + " arcs; a group has at most " +
                    std::to_string(kMaxGroupPieces) + " straight pieces (lines and arc chords).");
    }
    for (std::size_t i = 0; i < arcs->size(); ++i) {
      const Json& item = (*arcs)[i];
      const std::string place = Place("arcs", i);
      WeldArc arc;
      if (!r.Object(item, place) ||
          !r.OnlyKeys(item, place, {"center", "radius", "start_angle", "end_angle"}) ||
          !r.Has(item, place, "center") || !r.Has(item, place, "radius") ||
          !r.Has(item, place, "start_angle") || !r.Has(item, place, "end_angle") ||
          !r.Point(item["center"], place + ".center", arc.Center) ||
          !r.Number(item["radius"], place + ".radius", arc.Radius) ||
          !r.Number(item["start_angle"], place + ".start_angle", arc.StartAngle) ||
          !r.Number(item["end_angle"], place + ".end_angle", arc.EndAngle)) {
        return false;
      }
      group.arcs.push_back(arc);
    }
  }

  if (!r.Has(root, "", "load")) return false;
  const Json& load = root["load"];
  if (!r.Object(load, "load") || !r.OnlyKeys(load, "load", {"point", "direction", "angle"}) ||
      !r.Has(load, "load", "point") || !r.Point(load["point"], "load.point", group.loadPoint)) {
    return false;
  }
  const bool direction = load.contains("direction");
  const bool angle = load.contains("angle");
  if (direction && angle) {
    return r.Fail("load: give either \"direction\" or \"angle\", not both.");
  }
  if (!direction && !angle) {
    return r.Fail(
        "load: \"direction\" (a vector [x, y]) or \"angle\" (degrees from the "
        "vertical) is missing.");
  }
  group.loadAngle.reset();
  if (direction) {
    if (!r.Point(load["direction"], "load.direction", group.loadDirection)) return false;
  } else {
    double degrees = 0.0;
    if (!r.Number(load["angle"], "load.angle", degrees)) return false;
    group.loadAngle = degrees;
    group.loadDirection = DirectionFromAngle(degrees);
  }

  group.characteristicLength.reset();
  if (root.contains("characteristic_length")) {
    double l = 0.0;
    if (!r.Number(root["characteristic_length"], "characteristic_length", l)) return false;
    group.characteristicLength = l;
  }
  return true;
}

}  // namespace

std::string ParseWeldGroup(std::string_view text, CustomGroup& group) {
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    return "The file has a NUL byte at " + TextPosition(text, nul) +
           ": a weld group file is text.";
  }
  StructureCheck check;
  if (!Json::sax_parse(text.begin(), text.end(), &check, nlohmann::detail::input_format_t::json,
                       true) &&
      !check.refused.empty()) {
    return check.refused;
  }
  Json root;
  try {
    root = Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." without its code.
    std::string what = e.what();
    const std::string marker = "parse error at ";
    if (const std::size_t at = what.find(marker); at != std::string::npos) {
      what = what.substr(at + marker.size());
    }
    return "The file is not valid JSON: " + OneLineText(what, kMaxParserMessageCharacters);
  } catch (const Json::out_of_range& e) {
    // A number beyond the range of a double ("1e999"): the reader stops before any place is
    // known, so the message names the number.
    std::string what = e.what();
    const std::string marker = "number overflow parsing ";
    if (const std::size_t at = what.find(marker); at != std::string::npos) {
      return "The file has a number too large for a double: " + what.substr(at + marker.size()) +
             " (numbers must lie from -1e100 to 1e100).";
    }
    return "The file is not valid JSON: " + OneLineText(e.what(), kMaxParserMessageCharacters);
  } catch (const Json::exception& e) {
    return "The file is not valid JSON: " + OneLineText(e.what(), kMaxParserMessageCharacters);
  }
  Reader reader;
  try {
    if (!ReadGroup(root, reader, group)) return reader.error;
  } catch (const Json::exception& e) {
    return std::string("The file could not be read: ") + e.what();
  }
  return ValidateCustomGroup(group);
}

std::string WriteWeldGroup(const CustomGroup& group) {
  const auto number = [](double value) { return Json(value).dump(); };
  const auto point = [&](const WeldPoint& p) {
    return "[" + number(p.X) + ", " + number(p.Y) + "]";
  };
  std::string out = "{\n";
  out += "  \"format\": \"" + std::string(kWeldGroupFormat) + "\",\n";
  out += "  \"version\": " + std::to_string(kWeldGroupVersion) + ",\n";
  out += std::string("  \"units\": \"") + std::string(GroupUnitsName(group.units)) + "\",\n";
  out += "  \"lines\": [";
  for (std::size_t i = 0; i < group.lines.size(); ++i) {
    out += i == 0 ? "\n" : ",\n";
    out += "    { \"start\": " + point(group.lines[i].Start) +
           ", \"end\": " + point(group.lines[i].End) + " }";
  }
  out += group.lines.empty() ? "],\n" : "\n  ],\n";
  out += "  \"arcs\": [";
  for (std::size_t i = 0; i < group.arcs.size(); ++i) {
    const WeldArc& arc = group.arcs[i];
    out += i == 0 ? "\n" : ",\n";
    out += "    { \"center\": " + point(arc.Center) + ", \"radius\": " + number(arc.Radius) +
           ", \"start_angle\": " + number(arc.StartAngle) +
           ", \"end_angle\": " + number(arc.EndAngle) + " }";
  }
  out += group.arcs.empty() ? "],\n" : "\n  ],\n";
  out += "  \"load\": { \"point\": " + point(group.loadPoint);
  if (group.loadAngle) {
    out += ", \"angle\": " + number(*group.loadAngle) + " }";
  } else {
    out += ", \"direction\": " + point(group.loadDirection) + " }";
  }
  if (group.characteristicLength) {
    out += ",\n  \"characteristic_length\": " + number(*group.characteristicLength);
  }
  out += "\n}\n";
  return out;
}

std::string LoadWeldGroupFile(const std::filesystem::path& path, CustomGroup& group) {
  namespace fs = std::filesystem;
  const std::string shown = PathText(path);
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) return "Cannot open " + shown + ": there is no such file.";
  if (fs::is_directory(status)) return "Cannot open " + shown + ": it is a folder.";
  // A FIFO or a device would be read for ever, or block: only a regular file is a group file.
  if (!fs::is_regular_file(status)) {
    return "Cannot open " + shown + ": it is not a regular file (a device, a FIFO or a socket).";
  }
  const auto size = fs::file_size(path, ec);
  if (!ec && size > kMaxWeldGroupFileBytes) {
    return "Cannot open " + shown + ": " + std::to_string(size) +
           " bytes, more than a weld group file may have (" +
           std::to_string(kMaxWeldGroupFileBytes) + ").";
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) return "Cannot open " + shown + ": it cannot be read.";
  // Read in pieces and counted as it comes, in case the file grew since its size was read.
  std::string text;
  constexpr std::size_t kReadChunkBytes = 64 * 1024;
  std::vector<char> chunk(kReadChunkBytes);
  while (file.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) ||
         file.gcount() > 0) {
    text.append(chunk.data(), static_cast<std::size_t>(file.gcount()));
    if (text.size() > kMaxWeldGroupFileBytes) {
      return "Cannot open " + shown + ": more bytes than a weld group file may have (" +
             std::to_string(kMaxWeldGroupFileBytes) + ").";
    }
  }
  if (file.bad()) return "Cannot open " + shown + ": it cannot be read.";
  const std::string problem = ParseWeldGroup(text, group);
  if (!problem.empty()) return shown + ": " + problem;
  return "";
}

std::string SaveWeldGroupFile(const std::filesystem::path& path, const CustomGroup& group,
                              long long failAfter) {
  if (const std::string problem = ValidateCustomGroup(group); !problem.empty()) {
    return "Cannot write " + PathText(path) + ": " + problem;
  }
  return SaveFileAtomically(path, WriteWeldGroup(group), failAfter);
}

}  // namespace orvanta
