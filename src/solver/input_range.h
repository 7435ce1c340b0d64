#pragma once

// The range of input that the solver computes, checked once where input enters (the command line,
// the window's fields). Everything inside it is computed with finite arithmetic and the seven
// decimals of C intact; everything outside it is refused with the value and the range.
//
// Why each limit is where it is:
//
// - L, kL, |aL|: at most 1e100, and L at least 1e-100. The builder scales the group so that the
//   smaller of L and kL is 16 working units, but with kL = 0 a long L is not scaled down: the
//   centroid sums multiply coordinates by lengths (squares) and the elastic center sums length ×
//   coordinate² (cubes), which stay finite (1e300) up to 1e100. At 1e-100 the scale 16 / L is
//   1.6e101, far from overflow; much smaller numbers lose digits as subnormals. Values must be
//   finite; L cannot be 0 ("The value for L cannot be ZERO!"); L and kL are lengths and cannot be
//   negative. aL is a distance from the centroid to the load's line: its sign is ignored.
// - kL / L: 0 (the one-line and coincident forms), or from 1e-6 to 1e6. After scaling the larger
//   dimension is at most 1.6e7 working units, where a double still places every element to 1e-9
//   of a unit (1e-10 of the shorter line), far below what moves the seventh decimal of C.
// - |aL| / max(L, kL): 0 (the load through the centroid), or from 1e-50 to 1e6. A small
//   eccentricity puts the instantaneous center far out, at about D² / e′ (D the larger working
//   dimension, e′ = e·|cos θ|, and |cos θ| ≥ 1e-18 for any angle in range): at 1e-50 that is
//   below 1e76 working units, whose squares (radii) and cubes (the search's Jacobian) are finite.
//   At 1e-200 the radius of the first far trial overflows. Beyond 1e6, C is below 1e-5 and its
//   seven decimals keep at most two significant digits.
// - The angle: from −360° to 360°. One turn either way names every direction of the load; far
//   outside it the radians keep no fractional digits and cos/sin lose all precision (at 1e308 the
//   product with π overflows).
// - Elements per unit of the refined model: from 1/16 (one element on the shorter dimension) to
//   6250 (the element bound on a 16-unit line). With at least 1/16 per unit the element bound also
//   caps the length of a long line at 1.6e6 working units.
// - The weld elements of a trial: at most kMaxElementsPerTrial (see there), counted on the scaled
//   group as the model divides it.

#include "geometry/patterns.h"
#include "solver/weld_elements.h"

namespace orvanta {

inline constexpr double kMinDimension = 1e-100;
inline constexpr double kMaxDimension = 1e100;
inline constexpr double kMinDimensionRatio = 1e-6;  // kL / L, when kL is not 0
inline constexpr double kMaxDimensionRatio = 1e6;
inline constexpr double kMinEccentricityRatio = 1e-50;  // |aL| / max(L, kL), when aL is not 0
inline constexpr double kMaxEccentricityRatio = 1e6;
inline constexpr double kMaxAngle = 360.0;  // degrees, either way
inline constexpr double kMinElementsPerUnit = 1.0 / kWorkingDimension;  // one on the shorter
inline constexpr double kMaxElementsPerUnit = 6250.0;

// The value that is out of range.
enum class InputValue {
  L,
  kL,
  aL,
  Angle,
  DimensionRatio,     // kL / L
  EccentricityRatio,  // |aL| / max(L, kL)
  ElementsPerUnit,    // --elements-per-unit of the refined model
  Elements,           // weld elements of one trial
};

enum class InputState {
  Ok,
  NotFinite,   // an infinity or not a number (a pasted 1e999)
  ZeroL,       // L is 0
  Negative,    // L or kL below 0
  OutOfRange,  // outside [low, high] (for a ratio: and not 0 where 0 is allowed)
  TooManyElements,
};

// The verdict on one set of inputs: the first value found out of range, what it is, and the
// range it must lie in.
struct InputCheck {
  InputState state = InputState::Ok;
  InputValue which = InputValue::L;
  double value = 0.0;  // the offending value (for Elements: the count)
  double low = 0.0;    // the range it must lie in (for Elements: low is 0)
  double high = 0.0;
  bool zeroAllowed = false;  // 0 is also accepted (kL / L, aL / max(L, kL))

  bool ok() const { return state == InputState::Ok; }
};

// Checks L, kL, aL and the angle (degrees) of a pattern, and the weld elements of one trial
// under `model`, against the range above. The checks run in the order L, kL, aL, the angle, the
// ratios, the model's elements per unit, the element count; the first failing one is returned.
InputCheck ValidateInputs(PatternKind kind, double L, double kL, double aL, double angle,
                          const ElementModel& model = ElementModel::Reference());

// The refined model's elements per unit alone (the command line reads it before any dimension).
InputCheck ValidateElementsPerUnit(double elementsPerUnit);

}  // namespace orvanta
