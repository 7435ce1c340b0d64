#include "solver/coefficient.h"

#include <cmath>
#include <utility>

#include "geometry/angles.h"

#include "solver/equilibrium_check.h"
#include "solver/weld_constants.h"

namespace orvanta {
namespace {

Solution MakeSolution(PatternKind kind, double L, double kL, double aL, double angle,
                      SearchResult& search) {
  Solution solution;
  solution.lines = MakePatternGroup(kind, L, kL);
  solution.centroid = Centroid(solution.lines);
  for (WeldLine& line : solution.lines) {
    for (WeldPoint* p : {&line.Start, &line.End}) {
      p->X -= solution.centroid.X;
      p->Y -= solution.centroid.Y;
    }
  }
  const double theta = DegToRad(angle);
  solution.loadPoint = {std::fabs(aL), 0.0};
  solution.loadDirection = {-std::sin(theta), -std::cos(theta)};
  solution.hasCenter = search.status != SearchStatus::Concentric;
  if (solution.hasCenter) {
    solution.center = {-search.centroidFromCenter.X, -search.centroidFromCenter.Y};
  }
  solution.elements = std::move(search.elementStates);
  search.elementStates.clear();
  return solution;
}

}  // namespace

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
        SecondEquilibrium{CoefficientOfLoad(other->P, result.Lp), other->centroidFromCenter};
  }
  if (options.withElements && (solved || result.search.status == SearchStatus::TrialLimit)) {
    result.solution = MakeSolution(kind, L, kL, aL, angle, result.search);
  }
  return result;
}

}  // namespace orvanta
