#include "solver/coefficient.h"

#include <cmath>

#include "solver/equilibrium_check.h"
#include "solver/weld_constants.h"

namespace orvanta {

CoefficientResult ComputeCoefficient(PatternKind kind, double L, double kL, double aL, double angle,
                                     SearchObserver& observer, const SearchOptions& options) {
  CoefficientResult result;
  if (L == 0) {
    result.search.status = SearchStatus::Failed;
    result.search.failure.kind = FailureKind::ZeroL;
    observer.OnFailed(result.search.failure);
    return result;
  }

  result.scale = ScaleFactor(L, kL);
  result.Lp = result.scale * L;
  result.kLp = result.scale * kL;
  result.e = std::fabs(aL) * result.scale;
  if (!std::isfinite(result.scale) || !std::isfinite(result.Lp) || !std::isfinite(result.kLp) ||
      !std::isfinite(result.e) || !std::isfinite(angle)) {
    result.search.status = SearchStatus::Failed;
    result.search.failure.kind = FailureKind::Unscalable;
    observer.OnFailed(result.search.failure);
    return result;
  }

  const WeldGroup group = MakePatternGroup(kind, result.Lp, result.kLp);
  std::optional<OtherEquilibrium> other;
  result.search = options.checkEquilibrium
                      ? FindCheckedInstantaneousCenter(group, result.Lp, result.e, result.scale,
                                                       angle, observer, options, other)
                      : FindInstantaneousCenter(group, result.Lp, result.e, result.scale, angle,
                                                observer, options);
  const bool solved = result.search.status == SearchStatus::Converged ||
                      result.search.status == SearchStatus::Concentric;
  result.C = solved ? CoefficientOfLoad(result.search.P, result.Lp) : 0.0;
  if (solved && other) {
    result.secondEquilibrium =
        SecondEquilibrium{CoefficientOfLoad(other->P, result.Lp), other->centerX, other->centerY};
  }
  return result;
}

}  // namespace orvanta
