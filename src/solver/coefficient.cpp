#include "solver/coefficient.h"

#include <cmath>
#include <string>

#include "presentation/texts.h"
#include "solver/equilibrium_check.h"

namespace orvanta {

CoefficientResult ComputeCoefficient(PatternKind kind, double L, double kL, double aL, double angle,
                                     SearchObserver& observer, const SearchOptions& options) {
  CoefficientResult result;
  if (L == 0) {
    result.search.status = SearchStatus::Failed;
    result.search.message = std::string(kMessageZeroL);
    observer.OnFailed(result.search.message);
    return result;
  }

  result.scale = ScaleFactor(L, kL);
  result.Lp = result.scale * L;
  result.kLp = result.scale * kL;
  result.e = std::fabs(aL) * result.scale;
  if (!std::isfinite(result.scale) || !std::isfinite(result.Lp) || !std::isfinite(result.kLp) ||
      !std::isfinite(result.e) || !std::isfinite(angle)) {
    result.search.status = SearchStatus::Failed;
    result.search.message =
        "The dimensions are out of range: they cannot be scaled to the solver's working units.";
    observer.OnFailed(result.search.message);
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
  result.C = solved ? result.search.P / result.Lp / 16 / 0.0625 : 0.0;
  if (solved && other) {
    result.secondEquilibrium =
        SecondEquilibrium{other->P / result.Lp / 16 / 0.0625, other->centerX, other->centerY};
  }
  return result;
}

#define ORVANTA_BUILDER(name, kind)                                                              \
  CoefficientResult name(double L, double kL, double aL, double angle, SearchObserver& observer, \
                         const SearchOptions& options) {                                         \
    return ComputeCoefficient(PatternKind::kind, L, kL, aL, angle, observer, options);           \
  }

ORVANTA_BUILDER(Parallel_Vertical, ParallelVertical)
ORVANTA_BUILDER(Parallel_Horizontal, ParallelHorizontal)
ORVANTA_BUILDER(Rectangle_Vertical, RectangleVertical)
ORVANTA_BUILDER(Rectangle_Horizontal, RectangleHorizontal)
ORVANTA_BUILDER(C_Weld_Open_Right, CLoadRight)
ORVANTA_BUILDER(C_Weld_Open_Left, CLoadLeft)
ORVANTA_BUILDER(InvertedL_Right, InvertedLRight)
ORVANTA_BUILDER(InvertedL_Left, InvertedLLeft)

#undef ORVANTA_BUILDER

}  // namespace orvanta
