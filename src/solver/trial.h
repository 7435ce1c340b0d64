#pragma once

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "geometry/weld_group.h"
#include "solver/element_arrays.h"
#include "solver/search.h"
#include "solver/weld_elements.h"
#include "solver/yield.h"

namespace orvanta {

// The sums of one trial about the trial center (−xRo, −yRo) of the working frame.
struct TrialSums {
  double M = 0.0;   // moment of the element forces about the trial center
  double V = 0.0;   // force along the load
  double H = 0.0;   // force across the load
  double J = 0.0;   // Σ r²·Length/12, which sizes the plain step
  double P = 0.0;   // load from the moment equilibrium, M / (e′ + xRo)
  double dP = 0.0;  // P − V
  double h = 0.0;   // −H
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
};

// Evaluates trials on one group in the working frame, reusing its element buffers.
class TrialEvaluator {
 public:
  // With ElementPass::Vector (and the vector pass built in) each trial runs over the group's
  // elements in structure-of-arrays form several at a time; a trial it cannot take as the scalar
  // pass would (an element's centre on the trial center, arithmetic that is not finite) is
  // evaluated by the scalar pass instead.
  TrialEvaluator(const WeldGroup& group, double ePrime, const ElementModel& model,
                 YieldPoint& yield, ElementPass pass = ElementPass::Scalar);
  ~TrialEvaluator();
  TrialEvaluator(const TrialEvaluator&) = delete;
  TrialEvaluator& operator=(const TrialEvaluator&) = delete;

  // One trial: the elements, the critical ratio, the element forces and their sums, the load from
  // the moment and the residuals; with `withJacobian` the residuals' derivatives as well. Returns
  // false when the group yields no element.
  bool Evaluate(double xRo, double yRo, TrialSums& s, bool withJacobian = false);

  long long evaluations() const { return evaluations_; }

  // The elements of the last trial evaluated (positions relative to its trial center) and its
  // critical ratio Δu/r.
  const std::vector<WeldElement>& elements() const;
  double ratio() const { return ratio_; }

 private:
  // The critical ratio of the trial and the point that sets it (null when the caller needs no
  // derivatives and the model takes the ratio over the elements alone, or when no point has it).
  double CriticalPoint(double xRo, double yRo, bool withJacobian, const WeldElement*& critical);

  // Sums every element's force at deformation ratio·r; with kSlopes the sums' derivatives too,
  // the critical point held fixed.
  template <bool kSlopes>
  void Sum(double ratio, const WeldElement* critical, ElementPassSums& sums);

  // How the critical ratio moves with (xRo, yRo), the critical point held fixed.
  void CriticalRatioMoves(const WeldElement& critical, double& ratioX, double& ratioY) const;

  // The trial's sums, the load from the moment, the residuals and, with `withJacobian`, their
  // derivatives from the sums' slopes (NaN without a critical point).
  void Finish(double xRo, const ElementPassSums& sums, std::size_t n, bool withJacobian,
              bool haveCritical, TrialSums& s) const;

  // The structure-of-arrays elements of the group, for the vector pass.
  void LayOutArrays();
  // One trial by the vector pass; false when the scalar pass must take it.
  bool EvaluateVector(double xRo, double yRo, TrialSums& s, bool withJacobian);
  // The element `i` of the arrays worked out by the scalar functions, as the scalar pass lists it.
  WeldElement ScalarElement(std::size_t i) const;

  const WeldGroup& group_;
  double ePrime_;
  ElementModel model_;
  YieldPoint& yield_;
  std::vector<std::pair<double, double>> directions_;  // unit direction of every line
  std::vector<ElementSite> sites_;                     // where the elements stand
  // The scalar pass's elements; after a trial of the vector pass they are filled from the arrays
  // when asked for.
  mutable std::vector<WeldElement> elements_;
  mutable bool elementsFromArrays_ = false;
  std::vector<WeldElement> ends_;
  bool vector_ = false;
  bool arraysTaken_ = false;  // the arrays' storage came from the thread's spare
  ElementArrays arrays_;
  WeldElement arrayCritical_;
  long long evaluations_ = 0;
  double ratio_ = 0.0;
};

}  // namespace orvanta
