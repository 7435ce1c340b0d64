#include "solver/trial.h"

#include <limits>

#include "geometry/angles.h"
#include "solver/load_deformation.h"

namespace orvanta {
namespace {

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

TrialEvaluator::TrialEvaluator(const WeldGroup& group, double ePrime, const ElementModel& model,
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
  if constexpr (kSlopes) {
    double ctx = 0.0;
    double cty = 0.0;
    const std::pair<double, double>& cu =
        directions_[static_cast<std::size_t>(critical->LineNumber - 1)];
    ThetaGradient(critical->X, critical->Y, cu.first, cu.second, ctx, cty);
    const double cr = critical->Radius;
    const double cr3 = cr * cr * cr;
    const double duSlope = UltimateDeformationSlope(critical->DeltaU, critical->Theta);
    ratioX = duSlope * ctx / cr - critical->DeltaU * critical->X / cr3;
    ratioY = duSlope * cty / cr - critical->DeltaU * critical->Y / cr3;
  }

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

bool TrialEvaluator::Evaluate(double xRo, double yRo, TrialSums& s, bool withJacobian) {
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
  s.P = s.M / (ePrime_ + xRo);
  s.dP = s.P - s.V;
  s.h = -s.H;
  if (withJacobian) {
    // Without a critical point (a ratio that is not a number) the derivatives are not numbers
    // either, and the caller's Newton step gives way.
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

}  // namespace orvanta
