#include "solver/search.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "format/number_format.h"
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
  // Derivatives of (dP, h) with respect to (xRo, yRo), when the trial was asked for them.
  double dPx = 0.0;
  double dPy = 0.0;
  double hx = 0.0;
  double hy = 0.0;

  bool Finite() const {
    return std::isfinite(M) && std::isfinite(V) && std::isfinite(H) && std::isfinite(J) &&
           std::isfinite(P);
  }
  bool Converged() const { return std::fabs(dP) <= kTolerance && std::fabs(h) <= kTolerance; }
  double Merit() const { return dP * dP + h * h; }
};

// d/dθ of Δu and of Δm, from their values (both are powers of θ° plus a constant).
constexpr double kDegreesPerRadian = 180 / kPi;
double UltimateDeformationSlope(double deltaU, double theta) {
  if (deltaU == kWeldSize * 0.17) return 0.0;  // the cap below about 11.36°
  return deltaU * -0.65 / (RadToDeg(theta) + 6) * kDegreesPerRadian;
}
double DeformationAtMaxStressSlope(double deltaM, double theta) {
  return deltaM * -0.32 / (RadToDeg(theta) + 2) * kDegreesPerRadian;
}

// How θ of a point at (X, Y) from the trial center changes as the point moves. θ is the angle
// between the force, along (−Y, X), and the line direction u; sin θ = |a|/r and cos θ = |b|/r
// with a = (X, Y)·u and b = (X, Y)×u, so θ turns with the radius, dθ = σ·(−Y dX + X dY)/r², with
// σ the sign of a·b. Where a or b is 0 (θ at 0 or π/2) θ has a kink; σ = 0 there.
void ThetaGradient(double X, double Y, double ux, double uy, double& tx, double& ty) {
  const double a = X * ux + Y * uy;
  const double b = X * uy - Y * ux;
  const double ab = a * b;
  const double sigma = ab > 0 ? 1.0 : ab < 0 ? -1.0 : 0.0;
  const double r2 = X * X + Y * Y;
  tx = -sigma * Y / r2;
  ty = sigma * X / r2;
}

// Derivatives of the sums M, V and H with respect to xRo and yRo.
struct SumSlopes {
  double Mx = 0.0, My = 0.0, Vx = 0.0, Vy = 0.0, Hx = 0.0, Hy = 0.0;
};

class TrialEvaluator {
 public:
  TrialEvaluator(const WeldGroup& group, double ePrime, const ElementModel& model,
                 YieldPoint& yield)
      : group_(group), ePrime_(ePrime), model_(model), yield_(yield) {
    // Unit direction of every line, told apart as the elements tell them apart.
    for (const WeldLine& line : group_) {
      if (line.Angle == 0) {
        directions_.push_back({1.0, 0.0});
      } else if (line.Angle == kHalfPi) {
        directions_.push_back({0.0, 1.0});
      } else {
        directions_.push_back({std::cos(line.Angle), std::sin(line.Angle)});
      }
    }
  }

  // Steps of one trial: elements, critical ratio, element forces and their sums, the load from
  // the moment, the residuals, and on request the residuals' derivatives. Returns false when the
  // group yields no element.
  bool Evaluate(double xRo, double yRo, TrialSums& s, bool withJacobian = false) {
    BuildElements(group_, xRo, yRo, elements_, yield_, model_);
    s = TrialSums{};
    s.n = elements_.size();
    if (elements_.empty()) return false;
    double ratio = CriticalRatio(elements_, yield_);
    const WeldElement* critical = nullptr;
    if (model_.kind == ModelKind::Refined) {
      BuildEndPoints(group_, xRo, yRo, ends_);
      for (const WeldElement& end : ends_) {
        if (end.DeltaURatio < ratio) {
          ratio = end.DeltaURatio;
          critical = &end;
        }
      }
    }
    if (withJacobian && critical == nullptr) {
      for (const WeldElement& element : elements_) {
        if (element.DeltaURatio == ratio) {
          critical = &element;
          break;
        }
      }
    }
    // Without a critical element (a ratio that is not a number) the derivatives are not numbers
    // either, and the caller's Newton step gives way.
    SumSlopes slopes;
    if (withJacobian && critical != nullptr) {
      SumWithJacobian(ratio, *critical, s, slopes);
    } else {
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
    }
    evaluations_ += static_cast<long long>(s.n);
    s.P = s.M / (ePrime_ + xRo);
    s.dP = s.P - s.V;
    s.h = -s.H;
    if (withJacobian) {
      if (critical == nullptr) slopes.Mx = std::numeric_limits<double>::quiet_NaN();
      // P = M / (e′ + xRo); dP = P − V; h = −H.
      const double arm = ePrime_ + xRo;
      s.dPx = slopes.Mx / arm - s.M / (arm * arm) - slopes.Vx;
      s.dPy = slopes.My / arm - slopes.Vy;
      s.hx = -slopes.Hx;
      s.hy = -slopes.Hy;
    }
    return true;
  }

  long long evaluations() const { return evaluations_; }

 private:
  // The sums of a trial together with their derivatives with respect to the trial center. Every
  // element's position moves one for one with (xRo, yRo); its θ turns with its radius (and with
  // θ its Δu, Δm and directional factor); its deformation scales with the critical ratio, whose
  // critical point is held fixed (the minimum changes hands rarely, and then only at a kink).
  // The forces are the ones ElementForce gives, formed in the same order.
  void SumWithJacobian(double ratio, const WeldElement& critical, TrialSums& s, SumSlopes& d) {
    double ctx = 0.0;
    double cty = 0.0;
    const std::pair<double, double>& cu =
        directions_[static_cast<std::size_t>(critical.LineNumber - 1)];
    ThetaGradient(critical.X, critical.Y, cu.first, cu.second, ctx, cty);
    const double cr = critical.Radius;
    const double cr3 = cr * cr * cr;
    const double duSlope = UltimateDeformationSlope(critical.DeltaU, critical.Theta);
    const double ratioX = duSlope * ctx / cr - critical.DeltaU * critical.X / cr3;
    const double ratioY = duSlope * cty / cr - critical.DeltaU * critical.Y / cr3;

    for (const WeldElement& e : elements_) {
      const double r = e.Radius;
      const double X = e.X;
      const double Y = e.Y;
      // The force, as ElementForce forms it.
      const double p = ratio * r / e.DeltaM;
      const double g = p * (1.9 - 0.9 * p);
      const double f = std::pow(g, 0.3);
      const double sinT = std::sin(e.Theta);
      double t = std::pow(sinT, 1.5);
      t = t * 0.5;
      t = t + 1;
      const double F = t * (0.6 * 70);
      double area = e.Length * 0.707106781;
      area = area * kWeldSize;
      const double R = F * f * area;

      // Its derivatives.
      double tx = 0.0;
      double ty = 0.0;
      const std::pair<double, double>& u = directions_[static_cast<std::size_t>(e.LineNumber - 1)];
      ThetaGradient(X, Y, u.first, u.second, tx, ty);
      const double dmSlope = DeformationAtMaxStressSlope(e.DeltaM, e.Theta);
      const double px = (ratioX * r + ratio * X / r) / e.DeltaM - p * dmSlope * tx / e.DeltaM;
      const double py = (ratioY * r + ratio * Y / r) / e.DeltaM - p * dmSlope * ty / e.DeltaM;
      const double fp = g > 0 ? 0.3 * f / g * (1.9 - 1.8 * p) : 0.0;
      const double Ft = (0.6 * 70) * 0.75 * std::sqrt(sinT) * std::cos(e.Theta);
      const double Rx = area * (Ft * tx * f + F * fp * px);
      const double Ry = area * (Ft * ty * f + F * fp * py);

      const double cx = X / r;  // direction cosines of the radius
      const double cy = Y / r;
      s.J = s.J + r * r * (e.Length / 12);
      s.M = s.M + R * r;
      s.V = s.V + cx * R;
      s.H = s.H + cy * R;
      d.Mx += Rx * r + R * cx;
      d.My += Ry * r + R * cy;
      d.Vx += Rx * cx + R * cy * cy / r;
      d.Vy += Ry * cx - R * cx * cy / r;
      d.Hx += Rx * cy - R * cx * cy / r;
      d.Hy += Ry * cy + R * cx * cx / r;
      yield_.Yield();
    }
  }

  const WeldGroup& group_;
  double ePrime_;
  ElementModel model_;
  YieldPoint& yield_;
  std::vector<std::pair<double, double>> directions_;
  std::vector<WeldElement> elements_;
  std::vector<WeldElement> ends_;
  long long evaluations_ = 0;
};

// The fast method's step: Newton's on the equilibrium equations, with the Jacobian that the trial
// worked out, kept to the course that the plain step rule would follow. The reference method takes
// it too once the plain rule has had kReferenceTrials trials: on some groups that rule overshoots
// and cycles between two centers for ever, on others (small e′, a center hundreds of units away)
// it creeps for millions of trials. From where the plain rule has got to, these steps end on the
// same test at the same equilibrium, and their limits on the arm keep them from jumping into the
// far field, where both residuals fall off towards zero without any equilibrium there.
//
// Variables and residuals. Far from the group dP and h fall off like 1/a, a = e′ + xRo being the
// arm of the load about the trial center: every group comes close to passing the test far enough
// out, and in the plain coordinates Newton's method takes that for a root at infinity. The step is
// therefore Newton's in the variables u = 1/a and yRo, in which the far field is the neighbourhood
// of u = 0 and the residuals are smooth, on dP − t and on the moment n = a·h (h itself vanishes at
// u = 0 whatever yRo is; n tends to the moment of the translating group's forces across the load).
//
// Targets. The search ends at the first trial that passes the test, as the plain rule's does.
// Where C changes quickly with dP, the place in the band |dP| ≤ 1e-6 where a search stops decides
// the last digits of C; the plain rule comes into the band from one side and mostly stops well
// inside it, so Newton's step aims at dP = ±kNearTarget, a quarter of the way into the band from
// the side the search is on.
// Some groups have no equilibrium at a finite distance (the load's line lies between the centroid
// and the resultant of the translating group's forces): dP keeps its sign however far out the
// center goes, and the plain rule creeps out until |dP| first falls within the tolerance. Where
// the root of dP lies more than twice as far out as the point where dP falls to ±kFarTarget, the
// step aims at that point instead.
//
// Safeguards. A step may multiply or divide the arm by at most kGrowthLimit. A step that changes
// the arm by more than the factor kBigStep against the sense in which the plain rule would move it
// (out while dP > 0, in while dP < 0) is replaced by halving or doubling the arm in that sense:
// this keeps the search from jumping past an equilibrium into the far field beyond it, where dP
// falls off again. yRo follows from Newton's step on n for the arm chosen. Newton's steps are
// shortened until (dP − t)² + (a′·h / a)² (a′ the candidate's arm) decreases, and every step until
// its candidate can be evaluated (it may fall on the load's line of action); when nothing works,
// the plain rule's step is taken.
class FastStep {
 public:
  static constexpr double kGrowthLimit = 4.0;
  static constexpr double kBigStep = 1.5;
  static constexpr double kNearTarget = 0.25 * kTolerance;
  static constexpr double kFarTarget = 0.75 * kTolerance;

  FastStep(TrialEvaluator& evaluator, double ePrime, SearchObserver& observer)
      : evaluator_(evaluator), ePrime_(ePrime), observer_(observer) {}

  // From the evaluated trial (x, y, s), which carries its Jacobian, chooses the next trial center.
  // When a candidate is accepted its sums, with their Jacobian, are returned in `next`; otherwise
  // (nx, ny) is the plain rule's step, for the caller to evaluate.
  bool Step(double x, double y, const TrialSums& s, double& nx, double& ny, TrialSums& next) {
    const double arm = ePrime_ + x;
    const double u = 1 / arm;
    const double sense = s.dP < 0 ? -1.0 : 1.0;
    // d/du = −a²·d/dx.
    const double pu = -arm * arm * s.dPx;
    const double py = s.dPy;
    const double n = arm * s.h;
    const double nu = -arm * arm * (s.h + arm * s.hx);
    const double ny_ = arm * s.hy;

    double target = sense * kNearTarget;
    double du = 0.0;
    double dy = 0.0;
    double duFar = 0.0;
    double dyFar = 0.0;
    const bool near = Solve(s.dP - target, pu, py, n, nu, ny_, du, dy);
    const bool far = Solve(s.dP - sense * kFarTarget, pu, py, n, nu, ny_, duFar, dyFar);
    if (far && (!near || !(u + du > 0.5 * (u + duFar)))) {
      target = sense * kFarTarget;
      du = duFar;
    }
    bool newton = near || far;
    double un = u + du;
    if (newton) {
      if (!(un > u / kGrowthLimit)) un = u / kGrowthLimit;
      if (un > kGrowthLimit * u) un = kGrowthLimit * u;
      const double growth = u / un;  // the new arm over the current one
      const bool big = growth > kBigStep || growth < 1 / kBigStep;
      if (big && (growth > 1) != (sense > 0)) newton = false;
    }
    if (!newton) un = sense > 0 ? u / 2 : 2 * u;
    du = un - u;
    dy = -(n + nu * du) / ny_;
    if (!std::isfinite(dy)) dy = 0.0;

    const double merit = (s.dP - target) * (s.dP - target) + s.h * s.h;
    double lambda = 1.0;
    for (int i = 0; i < 40; ++i, du *= 0.5, dy *= 0.5, lambda *= 0.5) {
      // A stop asked for meanwhile is heard at the next trial, without the rest of the search.
      if (i > 0 && observer_.StopRequested()) break;
      const double cArm = 1 / (u + du);
      const double cx = cArm - ePrime_;
      const double cy = y + dy;
      if (!(cArm > 0) || !std::isfinite(cx)) continue;
      TrialSums c;
      if (!evaluator_.Evaluate(cx, cy, c, true) || !c.Finite()) continue;
      const double c1 = c.dP - target;
      const double c2 = cArm * c.h / arm;
      if (!newton || c1 * c1 + c2 * c2 < (1 - 1e-4 * lambda) * merit) {
        nx = cx;
        ny = cy;
        next = c;
        return true;
      }
    }
    const double k = s.J / (s.M * static_cast<double>(s.n));
    nx = x + s.dP * k;
    ny = y + s.h * k;
    return false;
  }

 private:
  // Newton's step (d0, d1) for the residuals (a, b) with the Jacobian rows (ax, ay), (bx, by).
  static bool Solve(double a, double ax, double ay, double b, double bx, double by, double& d0,
                    double& d1) {
    const double det = ax * by - ay * bx;
    d0 = -(by * a - ay * b) / det;
    d1 = -(-bx * a + ax * b) / det;
    return det != 0 && std::isfinite(d0) && std::isfinite(d1);
  }

  TrialEvaluator& evaluator_;
  double ePrime_;
  SearchObserver& observer_;
};

// The first trial center of the fast method: the elastic method's instantaneous center. Under a
// load P along y at x = e′ the lines shear by P/A along y and turn by P·e′/Ip about the centroid
// (A the total length, Ip the polar moment of the lines about the centroid), which leaves at rest
// the point (−Ip/(A·e′), 0): xRo = Ip/(A·e′), yRo = 0. The ultimate center lies nearby.
void ElasticCenter(const WeldGroup& group, double ePrime, double& xRo, double& yRo) {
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
  xRo = Ip / (A * ePrime);
  yRo = 0.0;
  if (!std::isfinite(xRo)) xRo = 0.0;
}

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
    result.P = options.model.kind == ModelKind::Refined ? CombinedConcentricStrength(work)
                                                        : ConcentricStrength(work);
    observer.OnConcentric(result.P);
    return result;
  }

  const double elementCount = ElementCount(work, options.model);
  if (!std::isfinite(elementCount)) {
    return Fail(result, SearchStatus::Failed,
                "The search failed: the weld group's geometry is not finite.", observer);
  }
  if (elementCount > options.maxElements) {
    // The counts are whole numbers held as doubles, written out without a conversion to an
    // integer type (undefined beyond its range).
    return Fail(result, SearchStatus::TooLarge,
                "The weld group is too large: a trial would need " +
                    FormatNumber(elementCount, 0, 0) + " weld elements, more than the limit of " +
                    FormatNumber(options.maxElements, 0, 0) +
                    ". Reduce the ratio of the larger to the smaller dimension.",
                observer);
  }

  TrialEvaluator evaluator(work, ePrime, options.model, observer);
  FastStep fastStep(evaluator, ePrime, observer);
  const bool fast = options.method == SearchMethod::Fast;
  const double cosBack = std::cos(-theta);
  const double sinBack = std::sin(-theta);

  double xRo = 0.0;
  double yRo = 0.0;
  if (fast) ElasticCenter(work, ePrime, xRo, yRo);
  TrialSums sums;
  bool haveSums = false;  // the step may already have evaluated the next trial
  bool sumsHaveJacobian = false;
  for (long long trial = 1;; ++trial) {
    // The plain rule's trials are evaluated exactly as that rule always has; the Newton steps need
    // the Jacobian as well.
    const bool newtonSteps = fast || trial >= options.referenceTrials;
    const bool withJacobian = fast || trial > options.referenceTrials;
    if (!haveSums) {
      if (!evaluator.Evaluate(xRo, yRo, sums, withJacobian)) {
        result.trials = trial - 1;
        return Fail(result, SearchStatus::Failed,
                    "The search failed: the trial center left no weld element to carry the load.",
                    observer);
      }
      sumsHaveJacobian = withJacobian;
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

    if (newtonSteps) {
      // The last plain trial is evaluated once more, with its Jacobian, for the first step.
      if (!sumsHaveJacobian) evaluator.Evaluate(xRo, yRo, sums, true);
      double nx = xRo;
      double ny = yRo;
      TrialSums next;
      haveSums = fastStep.Step(xRo, yRo, sums, nx, ny, next);
      if (haveSums) {
        sums = next;
        sumsHaveJacobian = true;
      }
      xRo = nx;
      yRo = ny;
    } else {
      const double k = sums.J / (sums.M * static_cast<double>(sums.n));
      xRo = xRo + sums.dP * k;
      yRo = yRo + sums.h * k;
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
