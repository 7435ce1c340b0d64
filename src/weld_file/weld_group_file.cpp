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

#include "weld_file/json_reading.h"
#include "format/number_format.h"
#include "presentation/group_texts.h"

namespace orvanta {
namespace {

using json_reading::Json;
using json_reading::Reader;

// Values (numbers, texts, lists, objects, keys) a file may hold: a line or an arc is at most a
// dozen, so kMaxGroupPieces pieces stay far below.
constexpr std::size_t kMaxJsonValues = 16 * kMaxGroupPieces + 64;

const json_reading::JsonFileKind& WeldGroupFileKind() {
  static const json_reading::JsonFileKind kind{
      "a weld group file", kMaxJsonValues,
      "a weld group has at most " + std::to_string(kMaxGroupPieces) + " lines and arcs",
      kMaxWeldGroupFileBytes};
  return kind;
}

std::string Place(const char* list, std::size_t index) {
  return std::string(list) + "[" + std::to_string(index) + "]";
}

// A weld's own size, the optional "size" of a line or an arc, in the group's length unit.
bool ReadSize(const Json& item, const std::string& place, Reader& r, std::optional<double>& size) {
  size.reset();
  if (!item.contains("size")) return true;
  double value = 0.0;
  if (!r.Number(item["size"], place + ".size", value)) return false;
  size = value;
  return true;
}

bool ReadGroup(const Json& root, Reader& r, CustomGroup& group) {
  if (!r.Header(root, "weld group", kWeldGroupFormat, kWeldGroupVersion,
                {"format", "version", "units", "lines", "arcs", "load", "characteristic_length"},
                group.units)) {
    return false;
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
      if (!r.Object(item, place) || !r.OnlyKeys(item, place, {"start", "end", "size"}) ||
          !r.Has(item, place, "start") || !r.Has(item, place, "end") ||
          !r.Point(item["start"], place + ".start", line.Start) ||
          !r.Point(item["end"], place + ".end", line.End) ||
          !ReadSize(item, place, r, line.Size)) {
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
          !r.OnlyKeys(item, place, {"center", "radius", "start_angle", "end_angle", "size"}) ||
          !r.Has(item, place, "center") || !r.Has(item, place, "radius") ||
          !r.Has(item, place, "start_angle") || !r.Has(item, place, "end_angle") ||
          !r.Point(item["center"], place + ".center", arc.Center) ||
          !r.Number(item["radius"], place + ".radius", arc.Radius) ||
          !r.Number(item["start_angle"], place + ".start_angle", arc.StartAngle) ||
          !r.Number(item["end_angle"], place + ".end_angle", arc.EndAngle) ||
          !ReadSize(item, place, r, arc.Size)) {
        return false;
      }
      group.arcs.push_back(arc);
    }
  }

  if (!r.Load(root, group.loadPoint, group.loadDirection, group.loadAngle)) return false;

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
  const std::string problem = json_reading::ParseDocument(
      text, WeldGroupFileKind(),
      [&](const Json& root, Reader& reader) { return ReadGroup(root, reader, group); });
  if (!problem.empty()) return problem;
  return ValidateCustomGroup(group);
}

std::string WriteWeldGroup(const CustomGroup& group) {
  using json_reading::WrittenNumber;
  using json_reading::WrittenPoint;
  std::string out = json_reading::WrittenHeader(kWeldGroupFormat, kWeldGroupVersion, group.units);
  out += "  \"lines\": [";
  for (std::size_t i = 0; i < group.lines.size(); ++i) {
    out += i == 0 ? "\n" : ",\n";
    out += "    { \"start\": " + WrittenPoint(group.lines[i].Start) +
           ", \"end\": " + WrittenPoint(group.lines[i].End);
    if (group.lines[i].Size) out += ", \"size\": " + WrittenNumber(*group.lines[i].Size);
    out += " }";
  }
  out += group.lines.empty() ? "],\n" : "\n  ],\n";
  out += "  \"arcs\": [";
  for (std::size_t i = 0; i < group.arcs.size(); ++i) {
    const WeldArc& arc = group.arcs[i];
    out += i == 0 ? "\n" : ",\n";
    out += "    { \"center\": " + WrittenPoint(arc.Center) +
           ", \"radius\": " + WrittenNumber(arc.Radius) +
           ", \"start_angle\": " + WrittenNumber(arc.StartAngle) +
           ", \"end_angle\": " + WrittenNumber(arc.EndAngle);
    if (arc.Size) out += ", \"size\": " + WrittenNumber(*arc.Size);
    out += " }";
  }
  out += group.arcs.empty() ? "],\n" : "\n  ],\n";
  out += json_reading::WrittenLoad(group.loadPoint, group.loadAngle, group.loadDirection);
  if (group.characteristicLength) {
    out += ",\n  \"characteristic_length\": " + WrittenNumber(*group.characteristicLength);
  }
  out += "\n}\n";
  return out;
}

std::string LoadWeldGroupFile(const std::filesystem::path& path, CustomGroup& group) {
  return json_reading::LoadDocument(path, WeldGroupFileKind(), [&](std::string_view text) {
    return ParseWeldGroup(text, group);
  });
}

std::string SaveWeldGroupFile(const std::filesystem::path& path, const CustomGroup& group,
                              long long failAfter) {
  return json_reading::SaveDocument(
      path, ValidateCustomGroup(group), [&] { return WriteWeldGroup(group); }, failAfter);
}

}  // namespace orvanta
