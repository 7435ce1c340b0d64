#pragma once

#include <optional>

#include "geometry/weld_group.h"
#include "solver/search.h"

namespace orvanta {

// Some groups have two equilibria for one load (two parallel lines far apart under a large
// eccentricity, for example: one center near the axis of symmetry, one well off it). The load
// path from the unloaded group, and the plain step rule, end at the lower one; the lower C is also
// the conservative one. These are the means to find it.

// Whether the equilibrium that a converged search ended at attracts the plain step rule, which
// moves the center by the residuals (dP, h) times a positive factor: it does when both
// eigenvalues of the residuals' Jacobian have a negative real part (trace < 0 < determinant). An
// equilibrium that does not is a saddle of those steps, which a center started beside it leaves
// for another equilibrium. False when the Jacobian is not known or not finite.
bool AttractsThePlainRule(const SearchResult& result);

// A second equilibrium of a search: its ultimate load and center (as SearchResult gives them).
struct OtherEquilibrium {
  double P = 0.0;
  double centerX = 0.0;
  double centerY = 0.0;
};

// FindInstantaneousCenter, checked:
// - when the fast search does not converge (a trial limit, a trial on the load's line of action),
//   the reference search is made; the result is the reference search's, with the trials and
//   element evaluations of both;
// - when a search converges on an equilibrium that does not attract the plain step rule, the
//   reference search is made again from centers beside it, one on either side along the
//   direction in which the steps leave it; of the equilibria found the one with the lower load is
//   the result, and the other, when its load differs, is returned in `other`.
// The observer sees the trials of the first search only (and of the reference search when it
// takes over), the stop requests of all, and one OnConverged, for the equilibrium returned.
SearchResult FindCheckedInstantaneousCenter(const WeldGroup& group, double L, double e,
                                            double scale, double angle, SearchObserver& observer,
                                            const SearchOptions& options,
                                            std::optional<OtherEquilibrium>& other);

}  // namespace orvanta
