#pragma once

#include <cstddef>
#include <optional>

#include "geometry/custom_group.h"

namespace orvanta {

// Coordinates, radii and lengths of a custom group lie within ±kMaxGroupCoordinate (the range of
// the patterns' dimensions), the load angle within ±kMaxGroupAngle degrees.
inline constexpr double kMaxGroupCoordinate = 1e100;
inline constexpr double kMaxGroupAngle = 360.0;
// No weld, line or arc chord, may be shorter than this fraction of the longest weld: the working
// frame places every element of the longest to 1e-9 of the shortest. The characteristic length
// neither: the working frame's unit is the shorter of it and the shortest piece.
inline constexpr double kMinPieceRatio = 1e-6;
// The load point lies within this many times the group's size (the diagonal of the box around
// it) of the group's middle, as the patterns' eccentricity aL within 1e6 × L: beyond it the
// search would take minutes to find an instantaneous center at the centroid to the last digits.
inline constexpr double kMaxLoadDistanceRatio = 1e6;
// A weld's own size (WeldLine::Size, WeldArc::Size) is greater than 0, at most
// kMaxGroupCoordinate, and at least this fraction of the group's largest size: the solver scales
// each weld's strength and deformations by its size over the largest.
inline constexpr double kMinWeldSizeRatio = 1e-6;

// Why a custom group cannot be solved: what is wrong, where, and the values that show it. The
// presentation library words it (GroupProblemText).
struct GroupProblem {
  enum class What {
    NoWeld,                     // neither lines nor arcs
    LineEndNotFinite,           // a line's end out of ±kMaxGroupCoordinate or not a number
    LineWithoutLength,          // a line whose ends are one point, `value`, `other` its X, Y
    ArcCenterNotFinite,         // an arc's center out of range
    ArcRadiusOutOfRange,        // `value` the radius
    ArcStartAngleOutOfRange,    // `value` the start angle
    ArcEndAngleOutOfRange,      // `value` the end angle, `other` the start angle
    TooManyPieces,              // `count` pieces in all, of which the lines are `index`
    LineTooShort,               // `value` its length, `other` the longest weld
    ArcChordsTooShort,          // `value` the chord length, `other` the longest weld
    LoadPointNotFinite,         // the load's point out of range
    LoadPointTooFar,            // `value`, `other` its X, Y; `count` its distance over the size
    LoadAngleOutOfRange,        // `value` the load's angle
    LoadDirectionNotFinite,     // the load's direction out of range
    LoadDirectionWithoutLength, // `value`, `other` the direction's X, Y
    CharacteristicLengthOutOfRange,  // `value` the characteristic length
    CharacteristicLengthTooShort,    // `value` the characteristic length, `other` the longest weld
    LineSizeOutOfRange,  // `value` the line's own size, `other` the largest size of the group
    ArcSizeOutOfRange,   // `value` the arc's own size, `other` the largest size of the group
  };
  What what = What::NoWeld;
  std::size_t index = 0;  // the line or arc concerned (the number of lines for TooManyPieces)
  double value = 0.0;
  double other = 0.0;
  double count = 0.0;  // TooManyPieces: the straight pieces in all
};

// The first problem that keeps the group from being solved, checked in the order of the file
// (the lines, the arcs, the pieces' count and lengths, the load, the characteristic length), or
// nothing when it can be solved.
std::optional<GroupProblem> FindGroupProblem(const CustomGroup& group);

}  // namespace orvanta
