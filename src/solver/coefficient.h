#pragma once

#include <optional>
#include <vector>

#include "geometry/patterns.h"
#include "solver/search.h"

namespace orvanta {

// An equilibrium of the group other than the one reported, with a higher C.
struct SecondEquilibrium {
  double C = 0.0;
  WeldPoint centroidFromCenter;  // the centroid seen from its center, as SearchResult gives it
};

// The solved group as a picture needs it: x to the right, y up, the origin at the centroid, the
// user's length unit (see ElementState for the forces). ComputeCoefficient gives it in the frame
// the pattern is laid out in (the mirror image of the sketch for the "Load at Left" shapes);
// SolveCase gives it as the user sketched it.
struct Solution {
  WeldGroup lines;          // the weld lines, relative to the centroid
  WeldPoint centroid;       // the centroid from the pattern's own origin (its lower left corner)
  WeldPoint loadPoint;      // a point of the load's line of action: (|aL|, 0)
  WeldPoint loadDirection;  // unit vector of the load: (−sin angle, −cos angle), down at 0°
  bool hasCenter = false;   // false for a load through the centroid
  WeldPoint center;         // the instantaneous center, relative to the centroid
  std::vector<ElementState> elements;  // the last trial's elements (empty when concentric)
};

struct CoefficientResult {
  double C = 0.0;       // CoefficientOfLoad(P, L′); 0 after a stop or a failure
  double scale = 0.0;   // s: working units per user unit
  double Lp = 0.0;      // L′
  double kLp = 0.0;     // kL′
  double e = 0.0;       // |aL| × s
  SearchResult search;  // status, trials, last center, failure
  // Set when the search found two equilibria: C is always the lower one's, this is the other.
  std::optional<SecondEquilibrium> secondEquilibrium;
  // With SearchOptions::withElements, when the search converged, found the load concentric or
  // reached the trial limit: the solution of the equilibrium reported (the lower one).
  std::optional<Solution> solution;
};

// The solver's pattern road behind SolveCase (solve_case.h), which callers use.
// The coefficient C of a pattern for the user's L, kL, aL (any one length unit) and the load angle
// in degrees: scales the dimensions so that the smaller of L and kL is 16 working units, lays out
// the group, finds its ultimate load and divides it by L′. L must not be 0: that is reported as a
// failure of kind FailureKind::ZeroL. Where the group has two equilibria and the search finds
// both, C is the lower one's (see equilibrium_check.h).
CoefficientResult ComputeCoefficient(PatternKind kind, double L, double kL, double aL, double angle,
                                     SearchObserver& observer, const SearchOptions& options = {});

}  // namespace orvanta
