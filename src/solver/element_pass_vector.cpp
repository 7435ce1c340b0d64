// The vector element pass: the element arithmetic of a trial several elements at a time, built
// for every instruction set Highway targets on this architecture, the best one the processor
// supports chosen at run time. Its functions follow the element law of element_law.h step by step
// (on the elements LayOutElements places); they differ from it only in the last bits of the
// elementary functions (Highway's atan, sin, cos, exp and log, a few ulps) and in the order of the
// sums.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "geometry/angles.h"
#include "solver/element_arrays.h"
#include "solver/element_law.h"
#include "solver/weld_constants.h"

// This file is compiled once per target: foreach_target.h includes it again for each, and must
// come before the other Highway headers.
// clang-format off
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "solver/element_pass_vector.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>
#include <hwy/contrib/math/math-inl.h>
// clang-format on

HWY_BEFORE_NAMESPACE();
namespace orvanta {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// At most kLanePadding lanes, whatever the target's widest vector.
using D = hn::CappedTag<double, ElementArrays::kLanePadding>;
using V = hn::Vec<D>;

// x^y for x > 0 as exp(y·ln x).
HWY_INLINE V Power(D d, V x, double y) {
  return hn::Exp(d, hn::Mul(hn::Set(d, y), hn::Log(d, x)));
}

// The smaller of a and b; b replaces a only when it is strictly less (MinOf).
HWY_INLINE V MinOfV(V a, V b) {
  return hn::IfThenElse(hn::Lt(b, a), b, a);
}

void GeometryImpl(ElementArrays& a, std::size_t begin, std::size_t end, double xRo, double yRo,
                  double& minRatio, bool& onCenter) {
  const D d;
  const std::size_t N = hn::Lanes(d);
  const V zero = hn::Zero(d);
  const V one = hn::Set(d, 1.0);
  const V pi = hn::Set(d, kTruncatedPi);
  const V halfPi = hn::Set(d, kHalfPi);
  const V vxRo = hn::Set(d, xRo);
  const V vyRo = hn::Set(d, yRo);
  V least = hn::Set(d, minRatio);
  bool hit = false;
  for (std::size_t i = begin; i < end; i += N) {
    const V X = hn::Add(hn::LoadU(d, a.cx.data() + i), vxRo);
    const V Y = hn::Add(hn::LoadU(d, a.cy.data() + i), vyRo);
    const V kind = hn::LoadU(d, a.kind.data() + i);
    const auto horizontal = hn::Eq(kind, zero);
    const auto vertical = hn::Eq(kind, one);
    const auto xZero = hn::Eq(X, zero);
    const auto yZero = hn::Eq(Y, zero);
    // Horizontal and vertical lines: the radius's angle atan|Y/X|. Inclined lines: the angle
    // between the force and the line from their slopes. (A group's lines are mostly all of one
    // kind or the other: the load's angle turns them all.)
    V axisArgument = zero;
    if (a.axisLines) axisArgument = hn::Abs(hn::Div(Y, hn::IfThenElse(xZero, one, X)));
    V slopeArgument = zero;
    auto denominatorZero = hn::Eq(zero, one);
    if (a.inclinedLines) {
      const V m = hn::LoadU(d, a.slope.data() + i);
      const V mPerp = hn::Neg(hn::Div(X, hn::IfThenElse(yZero, one, Y)));
      const V denominator = hn::Add(one, hn::Mul(m, mPerp));
      denominatorZero = hn::Eq(denominator, zero);
      slopeArgument = hn::Div(hn::Sub(m, mPerp), hn::IfThenElse(denominatorZero, one, denominator));
    }
    const V t =
        hn::Atan(d, hn::IfThenElse(hn::Or(horizontal, vertical), axisArgument, slopeArgument));
    const V thetaH = hn::IfThenElse(xZero, zero, hn::Sub(halfPi, t));
    const V thetaV = hn::IfThenElse(xZero, halfPi, t);
    const V thetaI = hn::IfThenElse(yZero, hn::LoadU(d, a.levelTheta.data() + i),
                                    hn::IfThenElse(denominatorZero, halfPi, hn::Abs(t)));
    V theta = hn::IfThenElse(horizontal, thetaH, hn::IfThenElse(vertical, thetaV, thetaI));
    theta = MinOfV(theta, hn::Sub(pi, theta));
    theta = hn::IfThenElse(hn::Lt(theta, zero), zero, theta);
    theta = hn::IfThenElse(hn::Gt(theta, halfPi), halfPi, theta);

    const V r = hn::Sqrt(hn::Add(hn::Mul(X, X), hn::Mul(Y, Y)));
    const V degrees = hn::Div(hn::Mul(theta, hn::Set(d, 180.0)), pi);
    V u = hn::Mul(hn::Set(d, kUltimateDeformationFactor),
                  Power(d, hn::Add(degrees, hn::Set(d, kUltimateDeformationOffset)),
                        kUltimateDeformationExponent));
    u = MinOfV(u, hn::Set(d, kUltimateDeformationCap));
    // Δu and Δm of a weld of the reference size, then scaled by the line's size, in the scalar
    // law's order.
    const V size = hn::LoadU(d, a.size.data() + i);
    const V deltaU = hn::Mul(hn::Mul(hn::Set(d, kWeldSize), u), size);
    const V deltaM =
        hn::Mul(hn::Mul(hn::Set(d, kMaxStressDeformationFactor * kWeldSize),
                        Power(d, hn::Add(degrees, hn::Set(d, kMaxStressDeformationOffset)),
                              kMaxStressDeformationExponent)),
                size);
    const auto rZero = hn::Eq(r, zero);
    if (!hn::AllFalse(d, rZero)) hit = true;
    const V ratio = hn::Div(deltaU, hn::IfThenElse(rZero, one, r));

    hn::StoreU(X, d, a.X.data() + i);
    hn::StoreU(Y, d, a.Y.data() + i);
    hn::StoreU(r, d, a.radius.data() + i);
    hn::StoreU(theta, d, a.theta.data() + i);
    hn::StoreU(degrees, d, a.degrees.data() + i);
    hn::StoreU(deltaU, d, a.deltaU.data() + i);
    hn::StoreU(deltaM, d, a.deltaM.data() + i);
    hn::StoreU(ratio, d, a.ratio.data() + i);
    hn::StoreU(hn::Max(hn::Sin(d, theta), zero), d, a.sinTheta.data() + i);
    least = hn::Min(least, ratio);
  }
  minRatio = hn::GetLane(hn::MinOfLanes(d, least));
  if (hit) onCenter = true;
}

template <bool kSlopes>
void ForcesImpl(const ElementArrays& a, std::size_t begin, std::size_t end, double ratio,
                double ratioX, double ratioY, double increase, ElementPassSums& sums) {
  const D d;
  const std::size_t N = hn::Lanes(d);
  const V zero = hn::Zero(d);
  const V one = hn::Set(d, 1.0);
  const V vRatio = hn::Set(d, ratio);
  const V vRatioX = hn::Set(d, ratioX);
  const V vRatioY = hn::Set(d, ratioY);
  const V curveLinear = hn::Set(d, kCurveLinear);
  const V curveQuadratic = hn::Set(d, kCurveQuadratic);
  const V notANumber = hn::Set(d, std::numeric_limits<double>::quiet_NaN());
  V J = zero, M = zero, Vs = zero, H = zero;
  V Mx = zero, My = zero, Vx = zero, Vy = zero, Hx = zero, Hy = zero;
  for (std::size_t i = begin; i < end; i += N) {
    const V r = hn::LoadU(d, a.radius.data() + i);
    const V X = hn::LoadU(d, a.X.data() + i);
    const V Y = hn::LoadU(d, a.Y.data() + i);
    const V deltaM = hn::LoadU(d, a.deltaM.data() + i);
    const V length = hn::LoadU(d, a.length.data() + i);
    const V sinT = hn::LoadU(d, a.sinTheta.data() + i);
    // The force law (ElementForceLaw).
    const V p = hn::Div(hn::Mul(vRatio, r), deltaM);
    const V g = hn::Mul(p, hn::Sub(curveLinear, hn::Mul(curveQuadratic, p)));
    const auto gPositive = hn::Gt(g, zero);
    const V safeG = hn::IfThenElse(gPositive, g, one);
    const V f = hn::IfThenElse(gPositive, Power(d, safeG, kCurveExponent),
                               hn::IfThenElse(hn::Eq(g, zero), zero, notANumber));
    const V rootSin = hn::Sqrt(sinT);
    V t = hn::Mul(sinT, rootSin);  // sin^1.5 θ
    t = hn::Mul(t, hn::Set(d, increase));
    t = hn::Add(t, one);
    const V F = hn::Mul(t, hn::Set(d, kNominalWeldStress));
    V area = hn::Mul(length, hn::Set(d, kElementThroatFactor));
    area = hn::Mul(area, hn::Set(d, kWeldSize));
    area = hn::Mul(area, hn::LoadU(d, a.size.data() + i));
    const V R = hn::Mul(hn::Mul(F, f), area);
    // The sums (AddElementToSums).
    const V cx = hn::Div(X, r);
    const V cy = hn::Div(Y, r);
    J = hn::Add(J, hn::Mul(hn::Mul(r, r), hn::Div(length, hn::Set(d, kPolarMomentDivisor))));
    M = hn::Add(M, hn::Mul(R, r));
    Vs = hn::Add(Vs, hn::Mul(cx, R));
    H = hn::Add(H, hn::Mul(cy, R));
    if constexpr (kSlopes) {
      // θ's gradient (ThetaGradient).
      const V ux = hn::LoadU(d, a.ux.data() + i);
      const V uy = hn::LoadU(d, a.uy.data() + i);
      const V along = hn::Add(hn::Mul(X, ux), hn::Mul(Y, uy));
      const V across = hn::Sub(hn::Mul(X, uy), hn::Mul(Y, ux));
      const V ab = hn::Mul(along, across);
      const V sigma = hn::IfThenElse(hn::Gt(ab, zero), one,
                                     hn::IfThenElse(hn::Lt(ab, zero), hn::Neg(one), zero));
      const V r2 = hn::Add(hn::Mul(X, X), hn::Mul(Y, Y));
      const V thetaX = hn::Div(hn::Mul(hn::Neg(sigma), Y), r2);
      const V thetaY = hn::Div(hn::Mul(sigma, X), r2);
      const V deformationX = hn::Add(hn::Mul(vRatioX, r), hn::Div(hn::Mul(vRatio, X), r));
      const V deformationY = hn::Add(hn::Mul(vRatioY, r), hn::Div(hn::Mul(vRatio, Y), r));
      // The force law's derivatives (ElementForceLaw).
      const V degrees = hn::LoadU(d, a.degrees.data() + i);
      const V dmSlope = hn::Mul(hn::Div(hn::Mul(deltaM, hn::Set(d, kMaxStressDeformationExponent)),
                                        hn::Add(degrees, hn::Set(d, kMaxStressDeformationOffset))),
                                hn::Set(d, kDegreesPerRadian));
      const V pdm = hn::Mul(p, dmSlope);
      const V px = hn::Sub(hn::Div(deformationX, deltaM), hn::Div(hn::Mul(pdm, thetaX), deltaM));
      const V py = hn::Sub(hn::Div(deformationY, deltaM), hn::Div(hn::Mul(pdm, thetaY), deltaM));
      const V fp = hn::IfThenElseZero(
          gPositive, hn::Mul(hn::Div(hn::Mul(hn::Set(d, kCurveExponent), f), safeG),
                             hn::Sub(curveLinear, hn::Mul(hn::Set(d, 2 * kCurveQuadratic), p))));
      const V Ft = hn::Mul(
          hn::Mul(hn::Set(d, kNominalWeldStress * (increase * kDirectionalExponent)),
                  rootSin),
          hn::Cos(d, hn::LoadU(d, a.theta.data() + i)));
      const V Ffp = hn::Mul(F, fp);
      const V Rx = hn::Mul(area, hn::Add(hn::Mul(hn::Mul(Ft, thetaX), f), hn::Mul(Ffp, px)));
      const V Ry = hn::Mul(area, hn::Add(hn::Mul(hn::Mul(Ft, thetaY), f), hn::Mul(Ffp, py)));
      const V Rcx = hn::Mul(R, cx);
      const V Rcy = hn::Mul(R, cy);
      const V Rcxcy = hn::Div(hn::Mul(Rcx, cy), r);
      Mx = hn::Add(Mx, hn::Add(hn::Mul(Rx, r), Rcx));
      My = hn::Add(My, hn::Add(hn::Mul(Ry, r), Rcy));
      Vx = hn::Add(Vx, hn::Add(hn::Mul(Rx, cx), hn::Div(hn::Mul(Rcy, cy), r)));
      Vy = hn::Add(Vy, hn::Sub(hn::Mul(Ry, cx), Rcxcy));
      Hx = hn::Add(Hx, hn::Sub(hn::Mul(Rx, cy), Rcxcy));
      Hy = hn::Add(Hy, hn::Add(hn::Mul(Ry, cy), hn::Div(hn::Mul(Rcx, cx), r)));
    }
  }
  const auto total = [d](V v) { return hn::GetLane(hn::SumOfLanes(d, v)); };
  sums.J += total(J);
  sums.M += total(M);
  sums.V += total(Vs);
  sums.H += total(H);
  if constexpr (kSlopes) {
    sums.Mx += total(Mx);
    sums.My += total(My);
    sums.Vx += total(Vx);
    sums.Vy += total(Vy);
    sums.Hx += total(Hx);
    sums.Hy += total(Hy);
  }
}

void ForcesDispatch(const ElementArrays& a, std::size_t begin, std::size_t end, double ratio,
                    bool slopes, double ratioX, double ratioY, double increase,
                    ElementPassSums& sums) {
  if (slopes) {
    ForcesImpl<true>(a, begin, end, ratio, ratioX, ratioY, increase, sums);
  } else {
    ForcesImpl<false>(a, begin, end, ratio, ratioX, ratioY, increase, sums);
  }
}

const char* TargetNameImpl() {
  return hwy::TargetName(HWY_TARGET);
}

}  // namespace HWY_NAMESPACE
}  // namespace orvanta
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace orvanta {

HWY_EXPORT(GeometryImpl);
HWY_EXPORT(ForcesDispatch);
HWY_EXPORT(TargetNameImpl);

bool VectorPassAvailable() {
  return true;
}

const char* VectorPassTarget() {
  return HWY_DYNAMIC_DISPATCH(TargetNameImpl)();
}

std::vector<std::string> VectorPassTargets() {
  std::vector<std::string> names;
  for (const std::int64_t target : hwy::SupportedAndGeneratedTargets()) {
    names.emplace_back(hwy::TargetName(target));
  }
  return names;
}

bool ForceVectorPassTarget(const std::string& name) {
  hwy::SetSupportedTargetsForTest(0);  // the list of every target, not just the one forced
  if (name.empty()) return true;
  for (const std::int64_t target : hwy::SupportedAndGeneratedTargets()) {
    if (name == hwy::TargetName(target)) {
      hwy::SetSupportedTargetsForTest(target);
      return true;
    }
  }
  return false;
}

void VectorElementGeometry(ElementArrays& a, std::size_t begin, std::size_t end, double xRo,
                           double yRo, double& minRatio, bool& onCenter) {
  HWY_DYNAMIC_DISPATCH(GeometryImpl)(a, begin, end, xRo, yRo, minRatio, onCenter);
}

void VectorElementForces(const ElementArrays& a, std::size_t begin, std::size_t end, double ratio,
                         bool slopes, double ratioX, double ratioY, double increase,
                         ElementPassSums& sums) {
  HWY_DYNAMIC_DISPATCH(ForcesDispatch)(a, begin, end, ratio, slopes, ratioX, ratioY, increase,
                                       sums);
}

}  // namespace orvanta
#endif  // HWY_ONCE
