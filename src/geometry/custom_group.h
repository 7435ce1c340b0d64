#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "geometry/weld_group.h"

namespace orvanta {

// A circular weld: from `StartAngle` to `EndAngle`, degrees, counter-clockwise (EndAngle >
// StartAngle, at most one full turn beyond it).
struct WeldArc {
  WeldPoint Center;
  double Radius = 0.0;
  double StartAngle = 0.0;
  double EndAngle = 0.0;
  // The weld's own leg size in the group's length unit, as WeldLine::Size.
  std::optional<double> Size{};
};

// The length unit of a weld group given by its lines: it decides the unit of the nominal
// strength (kips for inches, kN per mm of weld size for millimetres).
enum class GroupUnits { Inch, Millimetre };

// The unit's name as the file writes it and the texts show it: "in" or "mm".
constexpr std::string_view GroupUnitsName(GroupUnits units) {
  return units == GroupUnits::Millimetre ? "mm" : "in";
}

// Any weld group: straight lines and arcs in the user's own frame, and a load given by a point
// on its line of action and its direction.
struct CustomGroup {
  GroupUnits units = GroupUnits::Inch;
  std::vector<WeldLine> lines;  // Start and End only
  std::vector<WeldArc> arcs;
  WeldPoint loadPoint;
  WeldPoint loadDirection{0.0, -1.0};  // any length but 0
  // The load's angle from the vertical, degrees, when the load was given by its angle (the
  // direction is then (−sin angle, −cos angle)); kept so that a saved file says it the same way.
  std::optional<double> loadAngle;
  // l of Rn = C·C1·D·l; by default the longest weld (see DefaultCharacteristicLength).
  std::optional<double> characteristicLength;
  // The size C is per unit of, in the group's length unit: a design sets it to its D, which every
  // weld without a size of its own has. Without it, the largest size a weld gives (see
  // ReferenceWeldSize); with no weld giving one, every weld has one and the same size.
  std::optional<double> referenceSize{};
};

// The refined model divides a custom group into about this many elements in all, each counting
// its true share of its line (see custom_coefficient.h).
inline constexpr double kCustomGroupElements = 4096;

// Arcs are divided into equal straight chords, each of at most kArcChordDegrees and at most the
// refined model's element length (the group's total weld length over kCustomGroupElements), so
// that every chord is one element: its direction is the arc's tangent at its middle, where the
// element stands, and the element lies a sagitta, (φ²/8)·R, inside the arc (1e-5 of the radius at
// 0.5°; with the element length, much less). The joints between chords are points inside the weld
// and are not taken as critical points (a chord's direction is off the tangent there by φ/2, and
// the deformations change steeply with the direction). So C converges with the square of the
// chord length, as it does with the element length on straight lines: tests show that it changes
// by less than 1e-5 when the chords are halved.
inline constexpr double kArcChordDegrees = 0.5;

// At most this many straight pieces: the lines plus the chords of the arcs.
inline constexpr std::size_t kMaxGroupPieces = 10000;

// The total length of the welds: the lines, and the arcs along their curves.
double TotalWeldLength(const CustomGroup& group);
// The longest chord an arc of the group is divided into, before any refinement.
double ChordLengthLimit(const CustomGroup& group);

// The angle an arc sweeps, degrees.
double ArcSweep(const WeldArc& arc);
// Its length: radius × sweep in radians.
double ArcLength(const WeldArc& arc);
// The number of chords of an arc: the larger of its sweep over `chordDegrees` and its length over
// `chordLength`, rounded up (at least 1). Held as a double: a huge count cannot overflow an
// integer type.
double ArcChordCount(const WeldArc& arc, double chordDegrees, double chordLength);
// The lines of the group and the chords of its arcs, in that order: the straight pieces the
// solver divides into elements. `refinement` (tests) divides both limits of the chords.
WeldGroup GroupPieces(const CustomGroup& group, double refinement = 1);
// The number of pieces GroupPieces gives, counted without making them.
double GroupPieceCount(const CustomGroup& group, double refinement = 1);

// The longest weld of the group: the longest line, or the longest arc measured along its curve,
// whichever is longer (a group of one full circle has its circumference).
double DefaultCharacteristicLength(const CustomGroup& group);
// The characteristic length given, else the default.
double CharacteristicLength(const CustomGroup& group);

// Whether some line or arc gives a size of its own.
bool HasOwnSizes(const CustomGroup& group);
// The size C is per unit of: the group's referenceSize, else the largest size a weld gives; not
// set when no weld gives one.
std::optional<double> ReferenceWeldSize(const CustomGroup& group);
// A weld's size over the reference size: 1 without a size of its own or without a reference.
double RelativeWeldSize(const std::optional<double>& size, const std::optional<double>& reference);

// The load's unit direction for an angle from the vertical in degrees, in the window's sense:
// (−sin angle, −cos angle), straight down at 0°, down and to the left at 30°.
WeldPoint DirectionFromAngle(double degrees);

}  // namespace orvanta
