#include "presentation/group_texts.h"

#include <algorithm>
#include <sstream>

#include "format/number_format.h"

namespace orvanta {
namespace {

std::string Place(const char* list, std::size_t index) {
  return std::string(list) + "[" + std::to_string(index) + "]";
}

}  // namespace

std::string WeldOverlapText(const WeldOverlap& overlap, GroupUnits units, WeldNaming naming) {
  const bool lines = overlap.kind == WeldOverlap::Kind::Lines;
  const auto name = [&](std::size_t index) {
    return naming == WeldNaming::File ? Place(lines ? "lines" : "arcs", index)
                                      : std::to_string(index + 1);
  };
  std::string pair = naming == WeldNaming::File
                         ? name(overlap.first) + " and " + name(overlap.second)
                         : std::string(lines ? "Lines " : "Arcs ") + name(overlap.first) +
                               " and " + name(overlap.second);
  const std::string length =
      FormatNumber(overlap.length, 0, 3, ".") + " " + std::string(GroupUnitsName(units));
  const std::string what = overlap.repeated
                               ? " are the same weld: its " + length + " count twice"
                               : " lie on one another along " + length + ", which count twice";
  return pair + what +
         " (right for welds on both faces of a plate; remove one if it was repeated by "
         "mistake).";
}

std::string GroupProblemText(const GroupProblem& p, WeldNaming naming) {
  using What = GroupProblem::What;
  const auto Shown = [](double value) { return ShortestNumberText(value); };
  const bool rows = naming == WeldNaming::TableRow;
  // A weld and one of its values: "arcs[0].radius" in a file, "Arc 1, radius" in the tables.
  const auto At = [rows](const char* list, std::size_t index, std::string field = {}) {
    if (!rows) return Place(list, index) + (field.empty() ? "" : "." + field);
    std::replace(field.begin(), field.end(), '_', ' ');
    return std::string(list[0] == 'l' ? "Line " : "Arc ") + std::to_string(index + 1) +
           (field.empty() ? "" : ", " + field);
  };
  // A key outside the tables: its file name, or the editor's words for it.
  const auto Key = [rows](const char* file, const char* words) {
    return std::string(rows ? words : file);
  };
  switch (p.what) {
    case What::NoWeld:
      return "The group has no weld: \"lines\" and \"arcs\" are both empty or missing.";
    case What::LineEndNotFinite:
      return At("lines", p.index) + ": the ends must be finite numbers from -1e100 to 1e100.";
    case What::LineWithoutLength:
      return At("lines", p.index) +
             ": the line has no length (its start and end are the same point " + "[" +
             Shown(p.value) + ", " + Shown(p.other) + "]).";
    case What::ArcCenterNotFinite:
      return At("arcs", p.index, "center") +
             ": the center must be finite numbers from -1e100 to 1e100.";
    case What::ArcRadiusOutOfRange:
      return At("arcs", p.index, "radius") + ": " + Shown(p.value) +
             " is out of range: it must be greater than 0 and at most 1e100.";
    case What::ArcStartAngleOutOfRange:
      return At("arcs", p.index, "start_angle") + ": " + Shown(p.value) +
             " is out of range: it must lie from -360 to 360 degrees.";
    case What::ArcEndAngleOutOfRange:
      return At("arcs", p.index, "end_angle") + ": " + Shown(p.value) +
             " is out of range: an arc runs counter-clockwise from " +
             Key("start_angle", "the start angle") + " (" + Shown(p.other) + "), so " +
             Key("end_angle", "the end angle") + " must be greater than " +
             Key("start_angle", "the start angle") + " and at most 360 degrees beyond it.";
    case What::TooManyPieces: {
      std::ostringstream text;
      text << Key("arcs", "Arcs") << ": the " << p.index << " lines and the arcs' "
           << static_cast<long long>(p.count) - static_cast<long long>(p.index)
           << " chords (of at most " << kArcChordDegrees
           << " degrees each, and at most the element length) make "
           << static_cast<long long>(p.count) << " straight pieces; a group has at most "
           << kMaxGroupPieces << ".";
      return text.str();
    }
    case What::LineTooShort:
      return At("lines", p.index) + ": the line is " + Shown(p.value) +
             " long, less than 1e-6 of the longest weld (" + Shown(p.other) + ").";
    case What::ArcChordsTooShort:
      return At("arcs", p.index) + ": its chords are " + Shown(p.value) +
             " long, less than 1e-6 of the longest weld (" + Shown(p.other) +
             "): the radius is too small.";
    case What::LoadPointNotFinite:
      return Key("load.point", "The load's point") + ": the point must be finite numbers from -1e100 to 1e100.";
    case What::LoadPointTooFar:
      return Key("load.point", "The load's point") + ": [" + Shown(p.value) + ", " + Shown(p.other) + "] lies " +
             Shown(p.count) + " times the group's size from it, more than 1e6: bring the load nearer.";
    case What::LoadAngleOutOfRange:
      return Key("load.angle", "The load's angle") + ": " + Shown(p.value) +
             " is out of range: it must lie from -360 to 360 degrees.";
    case What::LoadDirectionNotFinite:
      return Key("load.direction", "The load's direction") + ": the direction must be finite numbers.";
    case What::LoadDirectionWithoutLength:
      return Key("load.direction", "The load's direction") + ": the direction has no length ([" + Shown(p.value) + ", " +
             Shown(p.other) +
             "]): give a vector along the load, such as [0, -1] for a load straight down.";
    case What::CharacteristicLengthOutOfRange:
      return Key("characteristic_length", "The characteristic length") + ": " +
             Shown(p.value) + " is out of range: it must be greater than 0 and at most 1e100.";
    case What::LineSizeOutOfRange:
    case What::ArcSizeOutOfRange:
      return At(p.what == What::LineSizeOutOfRange ? "lines" : "arcs", p.index, "size") + ": " +
             Shown(p.value) +
             " is out of range: a weld's size must be greater than 0, at most 1e100 and at least "
             "1e-6 of the group's largest size (" +
             Shown(p.other) + ").";
    case What::CharacteristicLengthTooShort:
      return Key("characteristic_length", "The characteristic length") + ": " + Shown(p.value) +
             " is less than 1e-6 of the longest weld (" +
             Shown(p.other) + "): give a length of the order of the welds' (C refers to it).";
  }
  return "The group cannot be solved.";
}

std::string ValidateCustomGroup(const CustomGroup& group, WeldNaming naming) {
  const std::optional<GroupProblem> problem = FindGroupProblem(group);
  return problem ? GroupProblemText(*problem, naming) : std::string();
}

}  // namespace orvanta
