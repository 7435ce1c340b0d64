#include "solver/search.h"

#include <cmath>
#include <string>
#include <vector>

#include "geometry/angles.h"
#include "solver/line_preparation.h"
#include "solver/load_deformation.h"

namespace orvanta {
namespace {

// Sums of one trial about the trial center (−xRo, −yRo) of the working frame.
struct TrialSums {
  double M = 0.0;  // moment of the element forces about the trial center
  double V = 0.0;  // force along the load
  double H = 0.0;  // force across the load
  double J = 0.0;  // Σ r²·Length/12, which sizes the fixed-point step
  double P = 0.0;  // load from the moment equilibrium
  double dP = 0.0;
  double h = 0.0;
  std::size_t n = 0;

  bool Finite() const {
    return std::isfinite(M) && std::isfinite(V) && std::isfinite(H) && std::isfinite(J) &&
           std::isfinite(P);
  }
  bool Converged() const { return std::fabs(dP) <= kTolerance && std::fabs(h) <= kTolerance; }
  double Merit() const { return dP * dP + h * h; }
};

class TrialEvaluator {
 public:
  TrialEvaluator(const WeldGroup& group, double ePrime, const ElementModel& model,
                 YieldPoint& yield)
      : group_(group), ePrime_(ePrime), model_(model), yield_(yield) {}

  // Steps of one trial: elements, critical ratio, element forces and their sums, the load from
  // the moment, the residuals. Returns false when the group yields no element.
  bool Evaluate(double xRo, double yRo, TrialSums& s) {
    BuildElements(group_, xRo, yRo, elements_, yield_, model_);
    s = TrialSums{};
    s.n = elements_.size();
    if (elements_.empty()) return false;
    const double ratio = CriticalRatio(elements_, yield_);
    for (const WeldElement& element : elements_) {
      const double deformation = ratio * element.Radius;
      const double R = ElementForce(element, deformation);
      const double Fv = element.X / element.Radius * R;
      const double Fh = element.Y / element.Radius * R;
      s.J = s.J + element.Radius * element.Radius * (element.Length / 12);
      s.M = s.M + R * element.Radius;
      s.V = s.V + Fv;
      s.H = s.H + Fh;
      yield_.Yield();
    }
    evaluations_ += static_cast<long long>(s.n);
    s.P = s.M / (ePrime_ + xRo);
    s.dP = s.P - s.V;
    s.h = -s.H;
    return true;
  }

  long long evaluations() const { return evaluations_; }

 private:
  const WeldGroup& group_;
  double ePrime_;
  ElementModel model_;
  YieldPoint& yield_;
  std::vector<WeldElement> elements_;
  long long evaluations_ = 0;
};

// The safeguarded step that follows the plain step rule once it has had kReferenceTrials trials.
// The plain rule is a fixed-point iteration whose factor J/(M·n) is only a rough inverse of the
// residuals' sensitivity: on some groups it overshoots and cycles between two centers, on others
// (small e′, a center hundreds of units away) it creeps for millions of trials. Here the step is
// Newton's on the two residuals, with the Jacobian from central differences and a backtracking
// line search on |dP|² + |h|²; a trial whose arithmetic is not finite (a candidate on the load's
// line of action) counts as no decrease, so the search stays on its side of that line. Where
// Newton's direction gives no decrease, half the plain step is taken. The search still ends only
// on the same test, at a root of the same residuals.
class SafeguardedStep {
 public:
  explicit SafeguardedStep(TrialEvaluator& evaluator) : evaluator_(evaluator) {}

  // From the evaluated trial (x, y, s) chooses the next trial center; when a line-search
  // candidate is accepted its sums are returned in `next` so that the next trial need not be
  // evaluated again.
  bool Step(double x, double y, const TrialSums& s, double& nx, double& ny, TrialSums& next) {
    double d0 = 0.0;
    double d1 = 0.0;
    if (NewtonDirection(x, y, s, d0, d1)) {
      const double merit = s.Merit();
      double lambda = 1.0;
      for (int i = 0; i < 60; ++i, lambda *= 0.5) {
        const double cx = x + lambda * d0;
        const double cy = y + lambda * d1;
        TrialSums c;
        if (evaluator_.Evaluate(cx, cy, c) && c.Finite() &&
            c.Merit() < (1 - 1e-4 * lambda) * merit) {
          nx = cx;
          ny = cy;
          next = c;
          return true;
        }
      }
    }
    const double k = s.J / (s.M * static_cast<double>(s.n));
    nx = x + 0.5 * s.dP * k;
    ny = y + 0.5 * s.h * k;
    return false;
  }

 private:
  bool Residuals(double x, double y, double& dP, double& h) {
    TrialSums t;
    if (!evaluator_.Evaluate(x, y, t) || !t.Finite()) return false;
    dP = t.dP;
    h = t.h;
    return true;
  }

  bool NewtonDirection(double x, double y, const TrialSums& s, double& d0, double& d1) {
    const double hx = 1e-6 * std::fmax(1.0, std::fabs(x));
    const double hy = 1e-6 * std::fmax(1.0, std::fabs(y));
    double a1, b1, a2, b2, c1, e1, c2, e2;
    if (!Residuals(x + hx, y, a1, b1) || !Residuals(x - hx, y, a2, b2) ||
        !Residuals(x, y + hy, c1, e1) || !Residuals(x, y - hy, c2, e2)) {
      return false;
    }
    // Jacobian of (dP, h) with respect to (xRo, yRo).
    const double j11 = (a1 - a2) / (2 * hx);
    const double j21 = (b1 - b2) / (2 * hx);
    const double j12 = (c1 - c2) / (2 * hy);
    const double j22 = (e1 - e2) / (2 * hy);
    const double det = j11 * j22 - j12 * j21;
    if (!std::isfinite(det) || det == 0) return false;
    d0 = -(j22 * s.dP - j12 * s.h) / det;
    d1 = -(-j21 * s.dP + j11 * s.h) / det;
    return std::isfinite(d0) && std::isfinite(d1);
  }

  TrialEvaluator& evaluator_;
};

SearchResult Fail(SearchResult result, SearchStatus status, std::string message,
                  SearchObserver& observer) {
  result.status = status;
  result.P = 0.0;
  result.message = std::move(message);
  observer.OnFailed(result.message);
  return result;
}

}  // namespace

SearchResult FindInstantaneousCenter(const WeldGroup& group, double L, double e, double scale,
                                     double angle, SearchObserver& observer,
                                     const SearchOptions& options) {
  SearchResult result;

  // Preparation: the working frame has the centroid at the origin and the load along +y on the
  // line x = e′, mirrored in x when the load points downward.
  const double theta = DegToRad(angle);
  const double ePrime = std::fabs(std::cos(theta) * e);
  const double s = std::cos(theta) < 0 ? -1.0 : 1.0;

  WeldGroup work = group;
  PrepareLines(work, observer);

  double T = 0.0;
  double Sx = 0.0;
  double Sy = 0.0;
  for (const WeldLine& line : work) {
    const double length = LineLength(line);
    T = T + length;
    Sx = Sx + (line.End.X + line.Start.X) * length / 2;
    Sy = Sy + (line.End.Y + line.Start.Y) * length / 2;
    observer.Yield();
  }
  const double xBar = Sx / T;
  const double yBar = Sy / T;
  if (!std::isfinite(xBar) || !std::isfinite(yBar)) {
    return Fail(result, SearchStatus::Failed, "The weld group has no length to carry the load.",
                observer);
  }
  for (WeldLine& line : work) {
    line.Start.X = line.Start.X - xBar;
    line.Start.Y = line.Start.Y - yBar;
    line.End.X = line.End.X - xBar;
    line.End.Y = line.End.Y - yBar;
    observer.Yield();
  }
  const double cosT = std::cos(theta);
  const double sinT = std::sin(theta);
  for (WeldLine& line : work) {
    for (WeldPoint* p : {&line.Start, &line.End}) {
      const double x = p->X;
      const double y = p->Y;
      p->X = (x * cosT - y * sinT) * s;
      p->Y = x * sinT + y * cosT;
    }
    line.Angle = GetLineAngle(line);
    line.Slope = GetLineSlope(line.Start, line.End);
    observer.Yield();
  }

  if (ePrime == 0) {
    result.status = SearchStatus::Concentric;
    result.P = ConcentricStrength(work);
    observer.OnConcentric(result.P);
    return result;
  }

  const double elementCount = ElementCount(work, options.model);
  if (elementCount > options.maxElements) {
    return Fail(result, SearchStatus::TooLarge,
                "The weld group is too large: a trial would need " +
                    std::to_string(static_cast<long long>(elementCount)) +
                    " weld elements, more than the limit of " +
                    std::to_string(static_cast<long long>(options.maxElements)) +
                    ". Reduce the ratio of the larger to the smaller dimension.",
                observer);
  }

  TrialEvaluator evaluator(work, ePrime, options.model, observer);
  SafeguardedStep safeguarded(evaluator);
  const double cosBack = std::cos(-theta);
  const double sinBack = std::sin(-theta);

  double xRo = 0.0;
  double yRo = 0.0;
  TrialSums sums;
  bool haveSums = false;  // the safeguarded step may already have evaluated the next trial
  for (long long trial = 1;; ++trial) {
    if (!haveSums && !evaluator.Evaluate(xRo, yRo, sums)) {
      result.trials = trial - 1;
      return Fail(result, SearchStatus::Failed,
                  "The search failed: the trial center left no weld element to carry the load.",
                  observer);
    }
    haveSums = false;
    result.elementEvaluations = evaluator.evaluations();
    if (!sums.Finite()) {
      result.trials = trial - 1;
      const bool onLoadLine = ePrime + xRo == 0 || !std::isfinite(sums.P);
      return Fail(result, SearchStatus::Failed,
                  onLoadLine ? "The search failed: trial " + std::to_string(trial) +
                                   " reached the load's line of action."
                             : "The search failed: the arithmetic of trial " +
                                   std::to_string(trial) + " is not finite.",
                  observer);
    }

    // The trial center in the user's units and orientation: the mirror and turn undone.
    const double a = xRo / scale * s;
    const double b = yRo / scale;
    TrialReport report;
    report.trial = trial;
    report.centerX = a * cosBack - sinBack * b;
    report.centerY = a * sinBack + cosBack * b;
    report.estimateC = ((sums.P + sums.V) / 2) / L / 16 / 0.0625;
    report.P = sums.P;
    report.V = sums.V;
    report.dP = sums.dP;
    report.h = sums.h;
    report.elements = sums.n;
    result.trials = trial;
    result.centerX = report.centerX;
    result.centerY = report.centerY;
    result.elements = sums.n;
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
      observer.OnConverged(report);
      return result;
    }

    if (options.maxTrials > 0 && trial >= options.maxTrials) {
      result.status = SearchStatus::TrialLimit;
      result.P = (sums.P + sums.V) / 2;
      result.message =
          "The search did not converge within " + std::to_string(options.maxTrials) + " trials.";
      observer.OnFailed(result.message);
      return result;
    }

    if (trial < options.referenceTrials) {
      const double k = sums.J / (sums.M * static_cast<double>(sums.n));
      xRo = xRo + sums.dP * k;
      yRo = yRo + sums.h * k;
    } else {
      double nx = xRo;
      double ny = yRo;
      TrialSums next;
      haveSums = safeguarded.Step(xRo, yRo, sums, nx, ny, next);
      if (haveSums) sums = next;
      xRo = nx;
      yRo = ny;
    }
    if (!std::isfinite(xRo) || !std::isfinite(yRo)) {
      return Fail(
          result, SearchStatus::Failed,
          "The search failed: the step after trial " + std::to_string(trial) + " is not finite.",
          observer);
    }
    observer.Yield();
  }
}

}  // namespace orvanta
