#pragma once

#include "geometry/patterns.h"
#include "solver/search.h"

namespace orvanta {

struct CoefficientResult {
  double C = 0.0;       // CoefficientOfLoad(P, L′); 0 after a stop or a failure
  double scale = 0.0;   // s: working units per user unit
  double Lp = 0.0;      // L′
  double kLp = 0.0;     // kL′
  double e = 0.0;       // |aL| × s
  SearchResult search;  // status, trials, last center, failure
};

// The coefficient C of a pattern for the user's L, kL, aL (any one length unit) and the load angle
// in degrees: scales the dimensions so that the smaller of L and kL is 16 working units, lays out
// the group, finds its ultimate load and divides it by L′. L must not be 0: that is reported as a
// failure of kind FailureKind::ZeroL.
CoefficientResult ComputeCoefficient(PatternKind kind, double L, double kL, double aL, double angle,
                                     SearchObserver& observer, const SearchOptions& options = {});

}  // namespace orvanta
