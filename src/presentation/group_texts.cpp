#include "presentation/group_texts.h"

#include <sstream>

#include "format/number_format.h"

namespace orvanta {
namespace {

std::string Place(const char* list, std::size_t index) {
  return std::string(list) + "[" + std::to_string(index) + "]";
}

}  // namespace

std::string GroupProblemText(const GroupProblem& p) {
  using What = GroupProblem::What;
  const auto Shown = [](double value) { return ShortestNumberText(value); };
  switch (p.what) {
    case What::NoWeld:
      return "The group has no weld: \"lines\" and \"arcs\" are both empty or missing.";
    case What::LineEndNotFinite:
      return Place("lines", p.index) + ": the ends must be finite numbers from -1e100 to 1e100.";
    case What::LineWithoutLength:
      return Place("lines", p.index) +
             ": the line has no length (its start and end are the same point " + "[" +
             Shown(p.value) + ", " + Shown(p.other) + "]).";
    case What::ArcCenterNotFinite:
      return Place("arcs", p.index) +
             ".center: the center must be finite numbers from -1e100 to 1e100.";
    case What::ArcRadiusOutOfRange:
      return Place("arcs", p.index) + ".radius: " + Shown(p.value) +
             " is out of range: it must be greater than 0 and at most 1e100.";
    case What::ArcStartAngleOutOfRange:
      return Place("arcs", p.index) + ".start_angle: " + Shown(p.value) +
             " is out of range: it must lie from -360 to 360 degrees.";
    case What::ArcEndAngleOutOfRange:
      return Place("arcs", p.index) + ".end_angle: " + Shown(p.value) +
             " is out of range: an arc runs counter-clockwise from start_angle (" +
             Shown(p.other) +
             "), so end_angle must be greater than start_angle and at most 360 degrees beyond it.";
    case What::TooManyPieces: {
      std::ostringstream text;
      text << "arcs: the " << p.index << " lines and the arcs' "
           << static_cast<long long>(p.count) - static_cast<long long>(p.index)
           << " chords (of at most " << kArcChordDegrees
           << " degrees each, and at most the element length) make "
           << static_cast<long long>(p.count) << " straight pieces; a group has at most "
           << kMaxGroupPieces << ".";
      return text.str();
    }
    case What::LineTooShort:
      return Place("lines", p.index) + ": the line is " + Shown(p.value) +
             " long, less than 1e-6 of the longest weld (" + Shown(p.other) + ").";
    case What::ArcChordsTooShort:
      return Place("arcs", p.index) + ": its chords are " + Shown(p.value) +
             " long, less than 1e-6 of the longest weld (" + Shown(p.other) +
             "): the radius is too small.";
    case What::LoadPointNotFinite:
      return "load.point: the point must be finite numbers from -1e100 to 1e100.";
    case What::LoadPointTooFar:
      return "load.point: [" + Shown(p.value) + ", " + Shown(p.other) + "] lies " +
             Shown(p.count) + " times the group's size from it, more than 1e6: bring the load nearer.";
    case What::LoadAngleOutOfRange:
      return "load.angle: " + Shown(p.value) +
             " is out of range: it must lie from -360 to 360 degrees.";
    case What::LoadDirectionNotFinite:
      return "load.direction: the direction must be finite numbers.";
    case What::LoadDirectionWithoutLength:
      return "load.direction: the direction has no length ([" + Shown(p.value) + ", " +
             Shown(p.other) +
             "]): give a vector along the load, such as [0, -1] for a load straight down.";
    case What::CharacteristicLengthOutOfRange:
      return "characteristic_length: " + Shown(p.value) +
             " is out of range: it must be greater than 0 and at most 1e100.";
    case What::CharacteristicLengthTooShort:
      return "characteristic_length: " + Shown(p.value) + " is less than 1e-6 of the longest weld (" +
             Shown(p.other) + "): give a length of the order of the welds' (C refers to it).";
  }
  return "The group cannot be solved.";
}

std::string ValidateCustomGroup(const CustomGroup& group) {
  const std::optional<GroupProblem> problem = FindGroupProblem(group);
  return problem ? GroupProblemText(*problem) : std::string();
}

}  // namespace orvanta
