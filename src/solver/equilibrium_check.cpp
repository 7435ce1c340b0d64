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

// Trials the fast search is given before the reference search takes over; on the standard grid
// it needs at most 35.
constexpr long long kFastTrials = 200;

// Two equilibria whose C (P / L′) differ by no more than this many C, or by no more than
// kSameCRelative of C, are one. Near a concentric load the nearly translating state has its center
// thousands of sizes away, where the residuals change little with the center: two searches that
// stop at different places of the band |dP|, |h| ≤ 1e-6 give C apart by up to about 4e-5 of C there.
constexpr double kSameC = 1e-6;
constexpr double kSameCRelative = 1e-4;

bool SameEquilibrium(double P1, double P2, double L) {
  const double apart = std::fabs(P1 - P2) / L;
  return apart <= kSameC || apart <= kSameCRelative * std::min(std::fabs(P1), std::fabs(P2)) / L;
}

// Passes everything on to the host except the end of the search: a failure and a found center
// are held back until the checks are done.
class HoldingObserver final : public SearchObserver {
 public:
  HoldingObserver(SearchObserver& host, bool showTrials) : host_(host), showTrials_(showTrials) {}
  void OnTrial(const TrialReport& report) override {
    trials.push_back(report);
    if (showTrials_) host_.OnTrial(report);
  }
  bool StopRequested() override { return host_.StopRequested(); }
  void OnStopped() override { host_.OnStopped(); }
  void OnConverged(const TrialReport& report) override { converged = report; }
  void OnConcentric(double P) override { host_.OnConcentric(P); }
  void OnFailed(const SearchFailure& f) override { failure = f; }
  void Yield() override { host_.Yield(); }

  TrialReport converged;
  SearchFailure failure;  // FailureKind::None until the search fails
  std::vector<TrialReport> trials;  // every trial of the search, as reported

 private:
  SearchObserver& host_;
  bool showTrials_;
};

struct Attempt {
  SearchResult result;
  TrialReport converged;
  // The search's trials; empty for a search whose trials were shown as it ran.
  std::vector<TrialReport> trials;
};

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
  const bool fast = options.method == SearchMethod::Fast;
  const bool unlimited = options.maxTrials <= 0 || options.maxTrials > kFastTrials;
  SearchOptions firstOptions = options;
  if (fast && unlimited) firstOptions.maxTrials = kFastTrials;

  HoldingObserver first(observer, true);
  SearchResult result = FindInstantaneousCenter(group, L, e, scale, angle, first, firstOptions);
  if (result.status == SearchStatus::Stopped) return result;
  long long trials = result.trials;  // every search's
  long long evaluations = result.elementEvaluations;
  long long shownTrials = result.trials;  // the last search shown as it ran
  // A stop during a later search ends the whole search; the trials of the search shown as it ran
  // are its trials, the others its checkTrials.
  const auto stopped = [&] {
    result.status = SearchStatus::Stopped;
    result.P = 0.0;
    result.trials = shownTrials;
    result.checkTrials = trials - shownTrials;
    result.elementEvaluations = evaluations;
    return result;
  };
  SearchFailure failure = first.failure;
  std::vector<Attempt> found;  // every equilibrium found
  if (result.status == SearchStatus::Converged) found.push_back({result, first.converged, {}});
  // A search that checks the one shown, unseen: its trials count, and the equilibrium it ends at,
  // if any, is kept with its trials. False when the user stopped it.
  const auto RunCheck = [&](const SearchOptions& checkOptions) {
    HoldingObserver quiet(observer, false);
    const SearchResult r =
        FindInstantaneousCenter(group, L, e, scale, angle, quiet, checkOptions);
    trials += r.trials;
    evaluations += r.elementEvaluations;
    if (r.status == SearchStatus::Stopped) return false;
    if (r.status == SearchStatus::Converged) {
      found.push_back({r, quiet.converged, std::move(quiet.trials)});
    }
    return true;
  };

  // The equilibrium whose neighbourhood is searched when it repels the plain rule's steps.
  SearchResult base = result;
  const bool gaveUp = result.status == SearchStatus::Failed ||
                      (result.status == SearchStatus::TrialLimit && unlimited);
  const bool repels = result.status == SearchStatus::Converged && !AttractsThePlainRule(result);
  if (fast && (gaveUp || repels)) {
    // The fast search gave up, or ended at an equilibrium that the plain rule's steps leave: the
    // reference search, from its own start, decides. Its trials are shown when it takes over.
    SearchOptions reference = options;
    reference.method = SearchMethod::Reference;
    reference.start.reset();
    // When it takes over, its trials follow the fast search's in the log, marked as another
    // search's.
    if (gaveUp) observer.OnResultFromCheck();
    HoldingObserver second(observer, gaveUp);
    const SearchResult r = FindInstantaneousCenter(group, L, e, scale, angle, second, reference);
    trials += r.trials;
    evaluations += r.elementEvaluations;
    if (gaveUp) shownTrials = r.trials;
    if (r.status == SearchStatus::Stopped) return stopped();
    if (r.status == SearchStatus::Converged) {
      found.push_back({r, second.converged, gaveUp ? std::vector<TrialReport>{}
                                                   : std::move(second.trials)});
    }
    if (gaveUp) {
      result = r;
      failure = second.failure;
    }
    base = r;
  }

  if (base.status == SearchStatus::Converged && !AttractsThePlainRule(base)) {
    // From either side of an equilibrium that repels the plain rule's steps, they lead to another
    // one, if there is another.
    SearchOptions check = options;
    check.method = SearchMethod::Reference;
    check.maxTrials =
        options.maxTrials > 0 ? std::min(options.maxTrials, kCheckTrials) : kCheckTrials;
    for (const WorkingCenter& v : LeavingDirections(base)) {
      for (const double side : {1.0, -1.0}) {
        check.start = WorkingCenter{base.working.xRo + side * kCheckOffset * v.xRo,
                                    base.working.yRo + side * kCheckOffset * v.yRo};
        if (!RunCheck(check)) return stopped();
      }
    }
  }

  if (!fast && result.status == SearchStatus::Converged) {
    // Near a concentric load a group may balance it in two states: rotating about a center near
    // the group, and translating nearly as a whole with every element past its peak, the center
    // far away. The second is a saddle of the plain rule's steps, which never settle there, so the
    // reference search from the centroid ends at the first; Newton's steps from the elastic
    // center, far out for a small eccentricity, end at the second. The lower one is C, whichever
    // method was asked for: the fast search checks the reference search here.
    SearchOptions check = options;
    check.method = SearchMethod::Fast;
    check.start.reset();
    check.maxTrials =
        options.maxTrials > 0 ? std::min(options.maxTrials, kFastTrials) : kFastTrials;
    if (!RunCheck(check)) return stopped();
  }

  if (found.empty() && failure.kind == FailureKind::FarField) {
    // Every search gave up in the far field: they may have stalled where the residuals are
    // stationary without being zero, and jumped out from there; the flow of the plain rule passes
    // such a point (see ContinuationStep). Its steps,
    // from the first search's start, decide; their trials are shown when they give the result.
    SearchOptions flow = options;
    flow.continuation = true;
    flow.start.reset();
    flow.maxTrials =
        options.maxTrials > 0 ? std::min(options.maxTrials, kCheckTrials) : kCheckTrials;
    if (!RunCheck(flow)) return stopped();
  }
  if (found.empty()) {
    // The search shown as it ran reports; the others checked it.
    result.checkTrials = trials - result.trials;
    result.elementEvaluations = evaluations;
    if (failure.kind != FailureKind::None) observer.OnFailed(failure);
    return result;
  }
  // The lowest equilibrium is the result: of the searches that ended there (within
  // SameEquilibrium), the first made, so that a check that finds the same state again changes
  // nothing. The lowest of the others, when there is one, is the other equilibrium.
  const auto lowest = std::min_element(
      found.begin(), found.end(),
      [](const Attempt& a, const Attempt& b) { return a.result.P < b.result.P; });
  const auto chosen = std::find_if(found.begin(), found.end(), [&](const Attempt& a) {
    return SameEquilibrium(a.result.P, lowest->result.P, L);
  });
  result = chosen->result;
  const Attempt* next = nullptr;
  for (const Attempt& a : found) {
    if (a.result.P > result.P && !SameEquilibrium(a.result.P, result.P, L) &&
        !SameEquilibrium(a.result.P, lowest->result.P, L) &&
        (next == nullptr || a.result.P < next->result.P)) {
      next = &a;
    }
  }
  if (next != nullptr) other = OtherEquilibrium{next->result.P, next->result.centroidFromCenter};
  result.checkTrials = trials - result.trials;
  result.elementEvaluations = evaluations;
  if (!chosen->trials.empty()) {
    observer.OnResultFromCheck();
    for (const TrialReport& report : chosen->trials) observer.OnTrial(report);
  }
  observer.OnConverged(chosen->converged);
  return result;
}

}  // namespace orvanta
