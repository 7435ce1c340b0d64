#include "solver/trial.h"

#include <algorithm>
#include <limits>

#include "geometry/angles.h"
#include "solver/element_law.h"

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
  for (const WeldLine& line : group_) directions_.push_back(LineDirection(line));
  LayOutElements(group_, model_, sites_, yield_);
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
       {&a.cx, &a.cy, &a.length, &a.size, &a.kind, &a.slope, &a.levelTheta, &a.ux, &a.uy}) {
    v->clear();
  }
  a.line.clear();
  a.axisLines = false;
  a.inclinedLines = false;
  // The elements as the scalar pass places them, with their lines' kinds and directions.
  for (const ElementSite& site : sites_) {
    const WeldLine& line = group_[static_cast<std::size_t>(site.line - 1)];
    const double kind = line.Angle == 0 ? 0.0 : line.Angle == kHalfPi ? 1.0 : 2.0;
    if (kind == 2.0) {
      a.inclinedLines = true;
    } else {
      a.axisLines = true;
    }
    const std::pair<double, double>& u = directions_[static_cast<std::size_t>(site.line - 1)];
    a.cx.push_back(site.cx);
    a.cy.push_back(site.cy);
    a.length.push_back(site.length);
    a.size.push_back(line.RelativeSize);
    a.kind.push_back(kind);
    a.slope.push_back(line.Slope);
    a.levelTheta.push_back(kHalfPi - std::fabs(line.Angle));
    a.ux.push_back(u.first);
    a.uy.push_back(u.second);
    a.line.push_back(site.line);
  }
  a.n = a.cx.size();
  if (a.n == 0) return;  // nothing to vectorise: the scalar pass reports the empty trial
  // Whole vectors: the last element again, counting no length.
  const std::size_t lanes = ElementArrays::kLanePadding;
  a.padded = (a.n + lanes - 1) / lanes * lanes;
  for (std::vector<double>* v :
       {&a.cx, &a.cy, &a.size, &a.kind, &a.slope, &a.levelTheta, &a.ux, &a.uy}) {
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
  const WeldLine& line = group_[static_cast<std::size_t>(a.line[i] - 1)];
  WeldElement e;
  // The vector pass hands over only trials without an element on the trial center (r ≠ 0).
  MakeElement(line, a.line[i], a.X[i], a.Y[i], a.length[i], e);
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

void TrialEvaluator::CriticalRatioMoves(const WeldElement& critical, double& ratioX,
                                        double& ratioY) const {
  CriticalRatioSlopes(critical, directions_[static_cast<std::size_t>(critical.LineNumber - 1)],
                      ratioX, ratioY);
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
void TrialEvaluator::Sum(double ratio, const WeldElement* critical, ElementPassSums& sums) {
  // The critical ratio moves with the critical point, which is held fixed (the minimum changes
  // hands rarely, and then only at a kink).
  double ratioX = 0.0;
  double ratioY = 0.0;
  if constexpr (kSlopes) CriticalRatioMoves(*critical, ratioX, ratioY);
  for (const WeldElement& e : elements_) {
    AddElementToSums<kSlopes>(e, ratio, ratioX, ratioY,
                              directions_[static_cast<std::size_t>(e.LineNumber - 1)], sums,
                              DirectionalIncrease(model_));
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
  if (slopes) CriticalRatioMoves(*critical, ratioX, ratioY);
  ElementPassSums sums;
  for (std::size_t begin = 0; begin < a.padded; begin += block) {
    VectorElementForces(a, begin, std::min(begin + block, a.padded), ratio, slopes, ratioX, ratioY,
                        DirectionalIncrease(model_), sums);
    yield_.Yield();
  }

  TrialSums out;
  Finish(xRo, sums, a.n, withJacobian, critical != nullptr, out);
  if (!out.Finite()) return false;
  s = out;
  ratio_ = ratio;
  evaluations_ += static_cast<long long>(a.n);
  elementsFromArrays_ = true;
  return true;
}

void TrialEvaluator::Finish(double xRo, const ElementPassSums& sums, std::size_t n,
                            bool withJacobian, bool haveCritical, TrialSums& s) const {
  s.n = n;
  s.J = sums.J;
  s.M = sums.M;
  s.V = sums.V;
  s.H = sums.H;
  const double arm = ePrime_ + xRo;
  s.P = Quotient(s.M, arm);
  s.dP = s.P - s.V;
  s.h = -s.H;
  if (withJacobian) {
    // Without a critical point (a ratio that is not a number) the derivatives are not numbers
    // either, and the caller's Newton step gives way.
    const double Mx = haveCritical ? sums.Mx : std::numeric_limits<double>::quiet_NaN();
    // P = M / (e′ + xRo); dP = P − V; h = −H.
    s.dPx = Quotient(Mx, arm) - Quotient(s.M, arm * arm) - sums.Vx;
    s.dPy = Quotient(sums.My, arm) - sums.Vy;
    s.hx = -sums.Hx;
    s.hy = -sums.Hy;
  }
}

bool TrialEvaluator::Evaluate(double xRo, double yRo, TrialSums& s, bool withJacobian) {
  if (vector_ && EvaluateVector(xRo, yRo, s, withJacobian)) return true;
  elementsFromArrays_ = false;
  PlaceElements(group_, sites_, xRo, yRo, elements_, yield_);
  s = TrialSums{};
  s.n = elements_.size();
  ratio_ = 0.0;
  if (elements_.empty()) return false;
  const WeldElement* critical = nullptr;
  const double ratio = CriticalPoint(xRo, yRo, withJacobian, critical);
  ratio_ = ratio;

  ElementPassSums sums;
  if (withJacobian && critical != nullptr) {
    Sum<true>(ratio, critical, sums);
  } else {
    Sum<false>(ratio, nullptr, sums);
  }
  evaluations_ += static_cast<long long>(s.n);
  Finish(xRo, sums, s.n, withJacobian, critical != nullptr, s);
  return true;
}

}  // namespace orvanta
