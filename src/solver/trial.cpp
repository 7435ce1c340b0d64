#include "solver/trial.h"

#include <algorithm>
#include <limits>

#include "geometry/angles.h"
#include "solver/load_deformation.h"

namespace orvanta {
namespace {

// a / b, with the value IEEE division gives where b is zero (a trial center on the load's line of
// action: an infinite load, or not a number), without dividing by zero.
double Quotient(double a, double b) {
  if (b != 0) return a / b;
  const double infinity = std::numeric_limits<double>::infinity();
  return a * (std::signbit(b) ? -infinity : infinity);
}

// The vector pass's Δu/r of an element lies within a few ulps of the scalar pass's; the elements
// within this relative band of the least are worked out again by the scalar functions.
constexpr double kCriticalBand = 1e-12;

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

}  // namespace

bool VectorElementPassAvailable() {
  return VectorPassAvailable();
}

const char* VectorElementPassTarget() {
  return VectorPassTarget();
}

TrialEvaluator::TrialEvaluator(const WeldGroup& group, double ePrime, const ElementModel& model,
                               YieldPoint& yield, ElementPass pass)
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
  if (pass == ElementPass::Vector && VectorPassAvailable()) LayOutArrays();
}

// The arrays of the last evaluator on this thread, kept with their storage for the next one: a
// grid runs many short searches on every thread, and giving the storage back to the system after
// each one costs more than a search's whole element pass.
namespace {
ElementArrays& SpareArrays() {
  static thread_local ElementArrays spare;
  return spare;
}
}  // namespace

TrialEvaluator::~TrialEvaluator() {
  if (arraysTaken_ && arrays_.cx.capacity() > SpareArrays().cx.capacity()) {
    SpareArrays() = std::move(arrays_);
  }
}

void TrialEvaluator::LayOutArrays() {
  arrays_ = std::move(SpareArrays());
  SpareArrays() = ElementArrays{};
  arraysTaken_ = true;
  ElementArrays& a = arrays_;
  for (std::vector<double>* v :
       {&a.cx, &a.cy, &a.length, &a.kind, &a.slope, &a.levelTheta, &a.ux, &a.uy}) {
    v->clear();
  }
  a.line.clear();
  a.axisLines = false;
  a.inclinedLines = false;
  // The element centres exactly as BuildElements places them.
  int lineNumber = 0;
  for (const WeldLine& line : group_) {
    ++lineNumber;
    const double ddy = line.End.Y - line.Start.Y;
    const double ddx = line.End.X - line.Start.X;
    const double length = std::sqrt(ddy * ddy + ddx * ddx);
    const double n = ElementCount(length, model_);
    if (!(n > 0)) continue;
    const double elementLength = model_.trueLength ? length / n : std::nearbyint(length) / n;
    const double dx = (line.End.X - line.Start.X) / n;
    const double dy = (line.End.Y - line.Start.Y) / n;
    const double kind = line.Angle == 0 ? 0.0 : line.Angle == kHalfPi ? 1.0 : 2.0;
    if (kind == 2.0) {
      a.inclinedLines = true;
    } else {
      a.axisLines = true;
    }
    const std::pair<double, double>& u = directions_[static_cast<std::size_t>(lineNumber - 1)];
    for (double jj = 0; jj < n; ++jj) {
      a.cx.push_back(line.Start.X + dx / 2 + jj * dx);
      a.cy.push_back(line.Start.Y + dy / 2 + jj * dy);
      a.length.push_back(elementLength);
      a.kind.push_back(kind);
      a.slope.push_back(line.Slope);
      a.levelTheta.push_back(kHalfPi - std::fabs(line.Angle));
      a.ux.push_back(u.first);
      a.uy.push_back(u.second);
      a.line.push_back(lineNumber);
    }
  }
  a.n = a.cx.size();
  if (a.n == 0) return;  // nothing to vectorise: the scalar pass reports the empty trial
  // Whole vectors: the last element again, counting no length.
  const std::size_t lanes = ElementArrays::kLanePadding;
  a.padded = (a.n + lanes - 1) / lanes * lanes;
  for (std::vector<double>* v : {&a.cx, &a.cy, &a.kind, &a.slope, &a.levelTheta, &a.ux, &a.uy}) {
    v->resize(a.padded, v->back());
  }
  a.length.resize(a.padded, 0.0);
  a.line.resize(a.padded, a.line.back());
  // Each trial writes these before it reads them.
  for (std::vector<double>* v :
       {&a.X, &a.Y, &a.radius, &a.theta, &a.degrees, &a.deltaU, &a.deltaM, &a.ratio, &a.sinTheta}) {
    v->resize(a.padded);
  }
  vector_ = true;
}

WeldElement TrialEvaluator::ScalarElement(std::size_t i) const {
  const ElementArrays& a = arrays_;
  WeldElement e;
  const WeldLine& line = group_[static_cast<std::size_t>(a.line[i] - 1)];
  e.X = a.X[i];
  e.Y = a.Y[i];
  e.Theta = ElementTheta(e.X, e.Y, line.Angle, line.Slope, e.RadiusAngle);
  e.Radius = std::sqrt(e.X * e.X + e.Y * e.Y);
  e.DeltaM = DeformationAtMaxStress(e.Theta);
  e.LineAngle = line.Angle;
  e.LineNumber = a.line[i];
  e.Length = a.length[i];
  e.DeltaU = UltimateDeformation(e.Theta);
  e.DeltaURatio = e.DeltaU / e.Radius;
  return e;
}

const std::vector<WeldElement>& TrialEvaluator::elements() const {
  if (elementsFromArrays_) {
    elements_.clear();
    for (std::size_t i = 0; i < arrays_.n; ++i) elements_.push_back(ScalarElement(i));
    elementsFromArrays_ = false;
  }
  return elements_;
}

void TrialEvaluator::CriticalRatioSlopes(const WeldElement& critical, double& ratioX,
                                         double& ratioY) const {
  double ctx = 0.0;
  double cty = 0.0;
  const std::pair<double, double>& cu =
      directions_[static_cast<std::size_t>(critical.LineNumber - 1)];
  ThetaGradient(critical.X, critical.Y, cu.first, cu.second, ctx, cty);
  const double cr = critical.Radius;
  const double cr3 = cr * cr * cr;
  const double duSlope = UltimateDeformationSlope(critical.DeltaU, critical.Theta);
  ratioX = duSlope * ctx / cr - critical.DeltaU * critical.X / cr3;
  ratioY = duSlope * cty / cr - critical.DeltaU * critical.Y / cr3;
}

double TrialEvaluator::CriticalPoint(double xRo, double yRo, bool withJacobian,
                                     const WeldElement*& critical) {
  double ratio = CriticalRatio(elements_, yield_);
  critical = nullptr;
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
  return ratio;
}

template <bool kSlopes>
void TrialEvaluator::Sum(double ratio, const WeldElement* critical, TrialSums& s, SumSlopes& d) {
  // Every element's position moves one for one with (xRo, yRo); its θ turns with its radius (and
  // with θ its Δu, Δm and directional factor); its deformation ratio·r scales with the critical
  // ratio Δu/r of the critical point, which is held fixed (the minimum changes hands rarely, and
  // then only at a kink).
  double ratioX = 0.0;
  double ratioY = 0.0;
  if constexpr (kSlopes) CriticalRatioSlopes(*critical, ratioX, ratioY);

  for (const WeldElement& e : elements_) {
    const double r = e.Radius;
    const double deformation = ratio * r;
    ElementForceSlopes force;
    if constexpr (kSlopes) {
      ElementRates rates;
      const std::pair<double, double>& u = directions_[static_cast<std::size_t>(e.LineNumber - 1)];
      ThetaGradient(e.X, e.Y, u.first, u.second, rates.thetaX, rates.thetaY);
      rates.deformationX = ratioX * r + ratio * e.X / r;
      rates.deformationY = ratioY * r + ratio * e.Y / r;
      force = ElementForceWithSlopes(e, deformation, rates);
    } else {
      force.R = ElementForce(e, deformation);
    }
    const double R = force.R;
    const double cx = e.X / r;  // direction cosines of the radius
    const double cy = e.Y / r;
    s.J = s.J + r * r * (e.Length / 12);
    s.M = s.M + R * r;
    s.V = s.V + cx * R;
    s.H = s.H + cy * R;
    if constexpr (kSlopes) {
      // The force turns with the radius: it acts along (−cy, cx)·R about the trial center, whose
      // components move with the radius's direction.
      d.Mx += force.Rx * r + R * cx;
      d.My += force.Ry * r + R * cy;
      d.Vx += force.Rx * cx + R * cy * cy / r;
      d.Vy += force.Ry * cx - R * cx * cy / r;
      d.Hx += force.Rx * cy - R * cx * cy / r;
      d.Hy += force.Ry * cy + R * cx * cx / r;
    }
    yield_.Yield();
  }
}

bool TrialEvaluator::EvaluateVector(double xRo, double yRo, TrialSums& s, bool withJacobian) {
  ElementArrays& a = arrays_;
  const std::size_t block = ElementArrays::kElementBlock;
  double ratio = std::numeric_limits<double>::infinity();
  bool onCenter = false;
  for (std::size_t begin = 0; begin < a.padded; begin += block) {
    VectorElementGeometry(a, begin, std::min(begin + block, a.padded), xRo, yRo, ratio, onCenter);
    yield_.Yield();
  }
  // The scalar pass leaves out an element at the trial center, and decides what a trial whose
  // arithmetic is not finite reports.
  if (onCenter || !std::isfinite(ratio)) return false;
  // The critical ratio as the scalar pass has it: the elements whose Δu/r lies within the vector
  // functions' error of the least are worked out again by the scalar functions, and the first
  // with the least of those values is the critical element. So the deformation of every element
  // scales from the same ratio in both passes, and the same element gives the derivatives.
  const double band = ratio + std::fabs(ratio) * kCriticalBand;
  std::size_t first = a.n;
  double exact = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < a.n; ++i) {
    if (a.ratio[i] <= band) {
      const WeldElement e = ScalarElement(i);
      if (first == a.n || e.DeltaURatio < exact) {
        exact = e.DeltaURatio;
        first = i;
        arrayCritical_ = e;
      }
    }
  }
  if (first == a.n) return false;
  ratio = exact;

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
  if (withJacobian && critical == nullptr) critical = &arrayCritical_;
  const bool slopes = withJacobian && critical != nullptr;
  double ratioX = 0.0;
  double ratioY = 0.0;
  if (slopes) CriticalRatioSlopes(*critical, ratioX, ratioY);
  ElementPassSums sums;
  for (std::size_t begin = 0; begin < a.padded; begin += block) {
    VectorElementForces(a, begin, std::min(begin + block, a.padded), ratio, slopes, ratioX, ratioY,
                        sums);
    yield_.Yield();
  }

  TrialSums out;
  out.n = a.n;
  out.J = sums.J;
  out.M = sums.M;
  out.V = sums.V;
  out.H = sums.H;
  SumSlopes d{sums.Mx, sums.My, sums.Vx, sums.Vy, sums.Hx, sums.Hy};
  Finish(xRo, out, d, withJacobian, critical != nullptr);
  if (!out.Finite()) return false;
  s = out;
  ratio_ = ratio;
  evaluations_ += static_cast<long long>(a.n);
  elementsFromArrays_ = true;
  return true;
}

void TrialEvaluator::Finish(double xRo, TrialSums& s, SumSlopes& slopes, bool withJacobian,
                            bool haveCritical) const {
  const double arm = ePrime_ + xRo;
  s.P = Quotient(s.M, arm);
  s.dP = s.P - s.V;
  s.h = -s.H;
  if (withJacobian) {
    // Without a critical point (a ratio that is not a number) the derivatives are not numbers
    // either, and the caller's Newton step gives way.
    if (!haveCritical) slopes.Mx = std::numeric_limits<double>::quiet_NaN();
    // P = M / (e′ + xRo); dP = P − V; h = −H.
    s.dPx = Quotient(slopes.Mx, arm) - Quotient(s.M, arm * arm) - slopes.Vx;
    s.dPy = Quotient(slopes.My, arm) - slopes.Vy;
    s.hx = -slopes.Hx;
    s.hy = -slopes.Hy;
  }
}

bool TrialEvaluator::Evaluate(double xRo, double yRo, TrialSums& s, bool withJacobian) {
  if (vector_ && EvaluateVector(xRo, yRo, s, withJacobian)) return true;
  elementsFromArrays_ = false;
  BuildElements(group_, xRo, yRo, elements_, yield_, model_);
  s = TrialSums{};
  s.n = elements_.size();
  ratio_ = 0.0;
  if (elements_.empty()) return false;
  const WeldElement* critical = nullptr;
  const double ratio = CriticalPoint(xRo, yRo, withJacobian, critical);
  ratio_ = ratio;

  SumSlopes slopes;
  if (withJacobian && critical != nullptr) {
    Sum<true>(ratio, critical, s, slopes);
  } else {
    Sum<false>(ratio, nullptr, s, slopes);
  }
  evaluations_ += static_cast<long long>(s.n);
  Finish(xRo, s, slopes, withJacobian, critical != nullptr);
  return true;
}

}  // namespace orvanta
