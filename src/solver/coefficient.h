#pragma once

#include <optional>

#include "geometry/patterns.h"
#include "solver/search.h"

namespace orvanta {

// An equilibrium of the group other than the one reported, with a higher C.
struct SecondEquilibrium {
  double C = 0.0;
  double centerX = 0.0;  // its instantaneous center, as SearchResult gives one
  double centerY = 0.0;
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
};

// The coefficient C of a pattern for the user's L, kL, aL (any one length unit) and the load angle
// in degrees: scales the dimensions so that the smaller of L and kL is 16 working units, lays out
// the group, finds its ultimate load and divides it by L′. L must not be 0: that is reported as a
// failure of kind FailureKind::ZeroL. Where the group has two equilibria and the search finds
// both, C is the lower one's (see equilibrium_check.h).
CoefficientResult ComputeCoefficient(PatternKind kind, double L, double kL, double aL, double angle,
                                     SearchObserver& observer, const SearchOptions& options = {});

}  // namespace orvanta
