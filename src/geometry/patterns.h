#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "geometry/weld_group.h"

namespace orvanta {

// The eight weld patterns; the value is also the position of the pattern in the window's list.
enum class PatternKind {
  ParallelVertical = 0,
  ParallelHorizontal = 1,
  RectangleVertical = 2,
  RectangleHorizontal = 3,
  CLoadRight = 4,
  CLoadLeft = 5,
  InvertedLRight = 6,
  InvertedLLeft = 7,
};

inline constexpr int kPatternCount = 8;

// The pattern list's item texts, each beginning with one space.
std::string_view PatternItemText(PatternKind kind);
// Short names for scripts: "vertical-parallel", ..., "c-load-right", "inverted-l-left".
std::string_view PatternSlug(PatternKind kind);
// Reads "0".."7", a slug, or an item text without its leading space (case-insensitive).
std::optional<PatternKind> ParsePatternKind(std::string_view text);
const std::array<PatternKind, kPatternCount>& AllPatterns();

// The C and inverted-L shapes, whose centroid is not at the middle of the pattern.
bool IsUnsymmetrical(PatternKind kind);

// The smaller dimension of a group in the solver's working units. The solver scales every group so
// that its smaller dimension (the smaller of L and kL; for a group of lines and arcs, the smaller
// of its characteristic length and its shortest piece) is this long: the reference model lays one
// element on each working unit, so the shorter weld has 16 elements, the division the program's
// coefficients have always been computed with, and the search's force tolerance, in working units,
// is equally fine for every group. The last digits of C depend on it.
inline constexpr double kWorkingDimension = 16;

// Scale factor into working units: the smaller of L and kL becomes kWorkingDimension; with kL = 0
// a shape is scaled up so that L is kWorkingDimension, never down.
double ScaleFactor(double L, double kL);

// Lays out the lines of a pattern from its (already scaled) dimensions. The C and inverted-L
// shapes take their one-line form (0, 0) → (0, L) when kL is 0; the parallel and rectangular
// shapes always have all their lines. The "Load at Left" shapes are built mirrored, so that the
// load always lies on the +x side.
WeldGroup MakePatternGroup(PatternKind kind, double L, double kL);

// The "Load at Left" shapes, which MakePatternGroup lays out as the mirror image (x → −x) of their
// sketches.
bool IsLaidOutMirrored(PatternKind kind);

}  // namespace orvanta
