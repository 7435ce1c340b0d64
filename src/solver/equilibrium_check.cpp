#include "solver/equilibrium_check.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace orvanta {
namespace {

// How far beside an equilibrium that repels the plain rule its check searches start, in working
// units (the smaller dimension of a pattern is 16).
constexpr double kCheckOffset = 1.0;

// Trials allowed to each check search; the plain rule has kReferenceTrials of them, the
// safeguarded steps the rest.
constexpr long long kCheckTrials = 20000;

// Two loads within this many C (P / L′) are one equilibrium.
constexpr double kSameC = 1e-6;

// Passes everything on to the host except the end of the search: a failure and a found center
// are held back until the checks are done.
class HoldingObserver final : public SearchObserver {
 public:
  HoldingObserver(SearchObserver& host, bool showTrials) : host_(host), showTrials_(showTrials) {}
  void OnTrial(const TrialReport& report) override {
    if (showTrials_) host_.OnTrial(report);
  }
  bool StopRequested() override { return host_.StopRequested(); }
  void OnStopped() override { host_.OnStopped(); }
  void OnConverged(const TrialReport& report) override { converged = report; }
  void OnConcentric(double P) override { host_.OnConcentric(P); }
  void OnFailed(std::string_view message) override { failure = std::string(message); }
  void Yield() override { host_.Yield(); }

  TrialReport converged;
  std::string failure;

 private:
  SearchObserver& host_;
  bool showTrials_;
};

struct Attempt {
  SearchResult result;
  TrialReport converged;
};

void AddEffort(SearchResult& to, const SearchResult& from) {
  to.trials += from.trials;
  to.elementEvaluations += from.elementEvaluations;
}

// The directions in which the plain rule's steps leave the equilibrium: the eigenvector of the
// Jacobian's eigenvalue with the larger real part when the eigenvalues are real, both axes when
// they are not.
std::vector<WorkingCenter> LeavingDirections(const SearchResult& r) {
  const double a = r.dPx;
  const double b = r.dPy;
  const double c = r.hx;
  const double d = r.hy;
  const double half = (a + d) / 2;
  const double discriminant = half * half - (a * d - b * c);
  if (!(discriminant >= 0)) return {{1.0, 0.0}, {0.0, 1.0}};
  const double lambda = half + std::sqrt(discriminant);
  // (A − λI)v = 0: v = (b, λ − a) or (λ − d, c), whichever is longer.
  double vx = b;
  double vy = lambda - a;
  if (std::hypot(lambda - d, c) > std::hypot(vx, vy)) {
    vx = lambda - d;
    vy = c;
  }
  const double length = std::hypot(vx, vy);
  if (!(length > 0) || !std::isfinite(length)) return {{1.0, 0.0}, {0.0, 1.0}};
  return {{vx / length, vy / length}};
}

}  // namespace

bool AttractsThePlainRule(const SearchResult& r) {
  const double trace = r.dPx + r.hy;
  const double determinant = r.dPx * r.hy - r.dPy * r.hx;
  return std::isfinite(trace) && std::isfinite(determinant) && trace < 0 && determinant > 0;
}

SearchResult FindCheckedInstantaneousCenter(const WeldGroup& group, double L, double e,
                                            double scale, double angle, SearchObserver& observer,
                                            const SearchOptions& options,
                                            std::optional<OtherEquilibrium>& other) {
  other.reset();
  HoldingObserver first(observer, true);
  SearchResult result = FindInstantaneousCenter(group, L, e, scale, angle, first, options);
  TrialReport found = first.converged;

  // The fast search gave up where the reference search may not: the reference search decides.
  const bool gaveUp =
      result.status == SearchStatus::Failed || result.status == SearchStatus::TrialLimit;
  if (gaveUp && options.method == SearchMethod::Fast) {
    SearchOptions reference = options;
    reference.method = SearchMethod::Reference;
    reference.start.reset();
    HoldingObserver second(observer, true);
    SearchResult r = FindInstantaneousCenter(group, L, e, scale, angle, second, reference);
    AddEffort(r, result);
    result = std::move(r);
    found = second.converged;
    first.failure = second.failure;
  }
  if (result.status != SearchStatus::Converged) {
    if (!first.failure.empty()) observer.OnFailed(first.failure);
    return result;
  }

  if (!AttractsThePlainRule(result)) {
    // The equilibrium repels the plain rule's steps: from either side of it they lead to another
    // one, if there is another.
    SearchOptions check = options;
    check.method = SearchMethod::Reference;
    check.maxTrials =
        options.maxTrials > 0 ? std::min(options.maxTrials, kCheckTrials) : kCheckTrials;
    std::vector<Attempt> attempts;
    for (const WorkingCenter& v : LeavingDirections(result)) {
      for (const double side : {1.0, -1.0}) {
        check.start = WorkingCenter{result.working.xRo + side * kCheckOffset * v.xRo,
                                    result.working.yRo + side * kCheckOffset * v.yRo};
        HoldingObserver quiet(observer, false);
        const SearchResult r = FindInstantaneousCenter(group, L, e, scale, angle, quiet, check);
        AddEffort(result, r);
        if (r.status == SearchStatus::Stopped) {
          result.status = SearchStatus::Stopped;
          result.P = 0.0;
          return result;
        }
        if (r.status == SearchStatus::Converged) attempts.push_back({r, quiet.converged});
      }
    }
    for (const Attempt& a : attempts) {
      if (std::fabs(a.result.P - result.P) / L <= kSameC) continue;
      const bool lower = a.result.P < result.P;
      // The higher of the two is kept as the other equilibrium; the lowest found is the result.
      const SearchResult& higher = lower ? result : a.result;
      if (!other || higher.P < other->P || lower) {
        other = OtherEquilibrium{higher.P, higher.centerX, higher.centerY};
      }
      if (lower) {
        const long long trials = result.trials;
        const long long evaluations = result.elementEvaluations;
        result = a.result;
        result.trials = trials;
        result.elementEvaluations = evaluations;
        found = a.converged;
      }
    }
  }
  observer.OnConverged(found);
  return result;
}

}  // namespace orvanta
