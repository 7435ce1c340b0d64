#include "solver/search.h"

#include <cmath>

#include "solver/load_deformation.h"
#include "solver/search_steps.h"
#include "solver/trial.h"
#include "solver/weld_constants.h"
#include "solver/working_frame.h"

namespace orvanta {
namespace {

// The first trial center of the fast method: the elastic method's instantaneous center. Under a
// load P along y at x = e′ the lines shear by P/A along y and turn by P·e′/Ip about the centroid
// (A the total length, Ip the polar moment of the lines about the centroid), which leaves at rest
// the point (−Ip/(A·e′), 0): xRo = Ip/(A·e′), yRo = 0. The ultimate center lies nearby.
TrialCenter ElasticCenter(const WeldGroup& group, double ePrime) {
  double A = 0.0;
  double Ip = 0.0;
  for (const WeldLine& line : group) {
    const double length = LineLength(line);
    const WeldPoint& p = line.Start;
    const double qx = line.End.X;
    const double qy = line.End.Y;
    A += length;
    Ip += length * (p.X * p.X + p.X * qx + qx * qx + p.Y * p.Y + p.Y * qy + qy * qy) / 3;
  }
  TrialCenter center{Ip / (A * ePrime), 0.0};
  if (!std::isfinite(center.x)) center.x = 0.0;
  return center;
}

SearchResult Fail(SearchResult result, SearchStatus status, SearchFailure failure,
                  SearchObserver& observer) {
  result.status = status;
  result.P = 0.0;
  result.failure = failure;
  observer.OnFailed(result.failure);
  return result;
}

// The report of an evaluated trial at `center`, in the user's units and orientation.
TrialReport Report(long long trial, const WorkingFrame& frame, const TrialCenter& center,
                   const TrialSums& sums, double L) {
  TrialReport report;
  const WeldPoint user = MapToUser(frame, center.x, center.y);
  report.trial = trial;
  report.centroidFromCenter = user;
  report.estimateC = CoefficientOfLoad((sums.P + sums.V) / 2, L);
  report.P = sums.P;
  report.V = sums.V;
  report.dP = sums.dP;
  report.h = sums.h;
  report.elements = sums.n;
  return report;
}

// The elements of the trial just evaluated at (xRo, yRo), in the user's frame (see ElementState).
// The working frame's load points along +y; the user's load is taken to point the other way (down
// at 0°), which reverses every force and leaves the center where it is.
std::vector<ElementState> ElementStates(const TrialEvaluator& evaluator, const WorkingFrame& frame,
                                        double xRo, double yRo, double L,
                                        const ElementModel& model) {
  std::vector<ElementState> states;
  const double ratio = evaluator.ratio();
  const std::vector<WeldElement>& elements = evaluator.elements();
  states.reserve(elements.size());
  std::size_t critical = 0;
  double largest = -1.0;
  for (const WeldElement& e : elements) {
    const double r = e.Radius;
    const double R = ElementForce(e, ratio * r, DirectionalIncrease(model));
    ElementState state;
    // Position relative to the centroid: the trial center lies at (−xRo, −yRo).
    const WeldPoint at = MapToUser(frame, e.X - xRo, e.Y - yRo);
    // The force acts along (−Y, X)/r about the trial center; MapToUser turns a vector as it turns
    // a position, and the scale is undone by multiplying back.
    const WeldPoint along = MapToUser(frame, -e.Y / r, e.X / r);
    const double F = -CoefficientOfLoad(R, L) * frame.scale;
    state.x = at.X;
    state.y = at.Y;
    state.fx = F * along.X;
    state.fy = F * along.Y;
    state.utilization = e.DeltaU > 0 ? ratio * r / e.DeltaU : 0.0;
    if (state.utilization > largest) {
      largest = state.utilization;
      critical = states.size();
    }
    states.push_back(state);
  }
  if (!states.empty()) states[critical].critical = true;
  return states;
}

}  // namespace

SearchResult FindInstantaneousCenter(const WeldGroup& group, double L, double e, double scale,
                                     double angle, SearchObserver& observer,
                                     const SearchOptions& options) {
  SearchResult result;

  WorkingFrame frame;
  if (!PrepareWorkingFrame(group, e, angle, scale, observer, frame)) {
    return Fail(result, SearchStatus::Failed, {FailureKind::NoLength}, observer);
  }
  const WeldGroup& work = frame.group;
  const double ePrime = frame.ePrime;

  // A load through the centroid: no search.
  if (ePrime == 0) {
    result.status = SearchStatus::Concentric;
    result.P = options.model.kind == ModelKind::Refined
                   ? CombinedConcentricStrength(work, DirectionalIncrease(options.model))
                   : ConcentricStrength(work, DirectionalIncrease(options.model));
    observer.OnConcentric(result.P);
    return result;
  }

  // A group too large for a trial: refused before the search starts.
  const double elementCount = ElementCount(work, options.model);
  if (!std::isfinite(elementCount)) {
    return Fail(result, SearchStatus::Failed, {FailureKind::GeometryNotFinite}, observer);
  }
  if (elementCount > options.maxElements) {
    SearchFailure failure{FailureKind::TooLarge};
    failure.elements = elementCount;
    failure.limit = options.maxElements;
    return Fail(result, SearchStatus::TooLarge, failure, observer);
  }

  TrialEvaluator evaluator(work, ePrime, options.model, observer, options.elementPass);
  SafeguardedStep safeguardedStep(evaluator, ePrime, observer);
  const StepPolicy policy{options.method == SearchMethod::Fast, options.referenceTrials};

  TrialCenter center;
  if (options.start) {
    center = {options.start->xRo, options.start->yRo};
  } else if (policy.fast) {
    center = ElasticCenter(work, ePrime);
  }
  TrialSums sums;
  bool haveSums = false;  // the safeguarded step may already have evaluated the next trial
  bool sumsHaveJacobian = false;
  for (long long trial = 1;; ++trial) {
    if (!haveSums) {
      const bool withJacobian = policy.WithJacobian(trial);
      if (!evaluator.Evaluate(center.x, center.y, sums, withJacobian)) {
        result.trials = trial - 1;
        return Fail(result, SearchStatus::Failed, {FailureKind::NoElements}, observer);
      }
      sumsHaveJacobian = withJacobian;
    }
    haveSums = false;
    result.elementEvaluations = evaluator.evaluations();
    if (!sums.Finite()) {
      result.trials = trial - 1;
      const bool onLoadLine = ePrime + center.x == 0 || !std::isfinite(sums.P);
      SearchFailure failure{onLoadLine ? FailureKind::LoadLine : FailureKind::NotFinite};
      failure.trial = trial;
      return Fail(result, SearchStatus::Failed, failure, observer);
    }

    const TrialReport report = Report(trial, frame, center, sums, L);
    result.trials = trial;
    result.centroidFromCenter = report.centroidFromCenter;
    result.elements = sums.n;
    result.working = {center.x, center.y};
    observer.OnTrial(report);

    if (observer.StopRequested()) {
      result.status = SearchStatus::Stopped;
      result.P = 0.0;
      observer.OnStopped();
      return result;
    }
    if (sums.Converged()) {
      result.status = SearchStatus::Converged;
      result.P = (sums.P + sums.V) / 2;
      // The derivatives at the equilibrium, which tell whether it attracts the plain rule's steps.
      TrialSums slopes = sums;
      if (!sumsHaveJacobian) evaluator.Evaluate(center.x, center.y, slopes, true);
      result.dPx = slopes.dPx;
      result.dPy = slopes.dPy;
      result.hx = slopes.hx;
      result.hy = slopes.hy;
      if (options.withElements) {
        // The Jacobian's pass may have evaluated the same center again: same elements.
        evaluator.Evaluate(center.x, center.y, slopes, false);
        result.elementStates = ElementStates(evaluator, frame, center.x, center.y, L, options.model);
      }
      observer.OnConverged(report);
      return result;
    }
    if (options.maxTrials > 0 && trial >= options.maxTrials) {
      result.status = SearchStatus::TrialLimit;
      result.P = (sums.P + sums.V) / 2;
      result.failure.kind = FailureKind::TrialLimit;
      result.failure.limit = static_cast<double>(options.maxTrials);
      if (options.withElements) {
        TrialSums again;
        evaluator.Evaluate(center.x, center.y, again, false);
        result.elementStates = ElementStates(evaluator, frame, center.x, center.y, L, options.model);
      }
      observer.OnFailed(result.failure);
      return result;
    }

    if (policy.Safeguarded(trial)) {
      if (!sumsHaveJacobian) evaluator.Evaluate(center.x, center.y, sums, true);
      TrialCenter following;
      TrialSums next;
      haveSums = safeguardedStep.Step(center, sums, following, next);
      if (haveSums) {
        sums = next;
        sumsHaveJacobian = true;
      }
      center = following;
    } else {
      center = PlainStep(center, sums);
    }
    if (!std::isfinite(center.x) || !std::isfinite(center.y)) {
      SearchFailure failure{FailureKind::StepNotFinite};
      failure.trial = trial;
      return Fail(result, SearchStatus::Failed, failure, observer);
    }
    observer.Yield();
  }
}

}  // namespace orvanta
