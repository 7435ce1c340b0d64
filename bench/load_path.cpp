// The load path of a weld group from the unloaded state: the group turns by ρ about its
// instantaneous center, every element deforms by ρ·r and carries the force of the
// load-deformation curve, and for each ρ the center is where those forces balance the load
// (along it, and in moment about the center). ρ grows in small steps from nearly nothing, the
// center following continuously, until the critical element reaches its ultimate deformation:
// the center and C there are the equilibrium that the loaded connection reaches. Where a group has
// two equilibria, this tells which of them the load path ends at. Prints the center and C at the
// start, at the largest load on the way, and at the end.
//
//   build-bench/bin/orvanta_load_path PATTERN L kL aL ANGLE [GROWTH]
//
// GROWTH (default 1.0005) is the factor by which ρ grows per step; near a bifurcation a coarse
// step can jump to the other branch, so compare two step sizes.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "geometry/angles.h"
#include "geometry/patterns.h"
#include "solver/line_preparation.h"
#include "solver/load_deformation.h"
#include "solver/weld_elements.h"

namespace orvanta {
namespace {

class Quiet final : public YieldPoint {
 public:
  void Yield() override {}
};

struct State {
  double g1 = 0.0;        // P − V
  double g2 = 0.0;        // force across the load
  double P = 0.0;         // load from the moment about the center
  double V = 0.0;         // force along the load
  double critical = 0.0;  // ρ at which the critical element reaches Δu
};

class LoadPath {
 public:
  LoadPath(PatternKind kind, double L, double kL, double aL, double angle) {
    scale_ = ScaleFactor(L, kL);
    Lp_ = scale_ * L;
    const double theta = DegToRad(angle);
    ePrime_ = std::fabs(std::cos(theta) * std::fabs(aL) * scale_);
    mirror_ = std::cos(theta) < 0 ? -1.0 : 1.0;
    group_ = MakePatternGroup(kind, Lp_, scale_ * kL);
    PrepareLines(group_, quiet_);
    // The search's own frame: centroid at the origin, the load along +y at x = e′.
    double T = 0.0, Sx = 0.0, Sy = 0.0;
    for (const WeldLine& line : group_) {
      const double length = LineLength(line);
      T += length;
      Sx += (line.End.X + line.Start.X) * length / 2;
      Sy += (line.End.Y + line.Start.Y) * length / 2;
    }
    const double c = std::cos(theta), s = std::sin(theta);
    for (WeldLine& line : group_) {
      for (WeldPoint* p : {&line.Start, &line.End}) {
        const double x = p->X - Sx / T, y = p->Y - Sy / T;
        p->X = (x * c - y * s) * mirror_;
        p->Y = x * s + y * c;
      }
      line.Angle = GetLineAngle(line);
      line.Slope = GetLineSlope(line.Start, line.End);
    }
  }

  State Evaluate(double xRo, double yRo, double rho) {
    BuildElements(group_, xRo, yRo, elements_, quiet_);
    double M = 0.0, V = 0.0, H = 0.0;
    for (const WeldElement& e : elements_) {
      const double R = ElementForce(e, rho * e.Radius);
      M += R * e.Radius;
      V += e.X / e.Radius * R;
      H += e.Y / e.Radius * R;
    }
    State s;
    s.P = M / (ePrime_ + xRo);
    s.V = V;
    s.g1 = s.P - V;
    s.g2 = H;
    s.critical = CriticalRatio(elements_, quiet_);
    return s;
  }

  // Newton's method with a difference Jacobian and a backtracking line search, at fixed ρ.
  bool Balance(double& x, double& y, double rho) {
    for (int iteration = 0; iteration < 100; ++iteration) {
      const State s = Evaluate(x, y, rho);
      const double tolerance = 1e-11 * std::fabs(s.V);
      if (std::fabs(s.g1) <= tolerance && std::fabs(s.g2) <= tolerance) return true;
      const double hx = 1e-6 * (1 + std::fabs(x)), hy = 1e-6 * (1 + std::fabs(y));
      const State sx = Evaluate(x + hx, y, rho), sy = Evaluate(x, y + hy, rho);
      const double a = (sx.g1 - s.g1) / hx, b = (sy.g1 - s.g1) / hy;
      const double c = (sx.g2 - s.g2) / hx, d = (sy.g2 - s.g2) / hy;
      const double det = a * d - b * c;
      const double dx = -(d * s.g1 - b * s.g2) / det, dy = -(-c * s.g1 + a * s.g2) / det;
      if (!std::isfinite(dx) || !std::isfinite(dy)) return false;
      double lambda = 1.0;
      const double merit = s.g1 * s.g1 + s.g2 * s.g2;
      for (int i = 0; i < 30; ++i, lambda /= 2) {
        const State t = Evaluate(x + lambda * dx, y + lambda * dy, rho);
        if (t.g1 * t.g1 + t.g2 * t.g2 < merit) break;
      }
      x += lambda * dx;
      y += lambda * dy;
    }
    return false;
  }

  double C(const State& s) const { return (s.P + s.V) / 2 / Lp_ / 16 / 0.0625; }
  // The center in the user's units, in the frame of the load (x across it, y along it).
  double UserX(double xRo) const { return xRo * mirror_ / scale_; }
  double UserY(double yRo) const { return yRo / scale_; }

 private:
  Quiet quiet_;
  WeldGroup group_;
  std::vector<WeldElement> elements_;
  double scale_ = 1.0, Lp_ = 1.0, ePrime_ = 0.0, mirror_ = 1.0;
};

}  // namespace
}  // namespace orvanta

int main(int argc, char** argv) {
  using namespace orvanta;
  if (argc < 6) {
    std::fprintf(stderr, "usage: %s PATTERN L kL aL ANGLE [GROWTH]\n", argv[0]);
    return 2;
  }
  const std::optional<PatternKind> kind = ParsePatternKind(argv[1]);
  if (!kind) {
    std::fprintf(stderr, "unknown pattern %s\n", argv[1]);
    return 2;
  }
  const double growth = argc > 6 ? std::atof(argv[6]) : 1.0005;
  LoadPath path(*kind, std::atof(argv[2]), std::atof(argv[3]), std::atof(argv[4]),
                std::atof(argv[5]));

  // Near ρ = 0 the curve is a power of the deformation, so the center hardly moves with ρ: one
  // start far out along the arm finds it.
  double x = 10.0, y = 0.0, rho = 1e-7;
  if (!path.Balance(x, y, rho)) {
    std::printf("no balance at the start\n");
    return 1;
  }
  std::printf("start: rho %.3g, center x %.4f, y %.4f\n", rho, path.UserX(x), path.UserY(y));
  double peakC = 0.0, peakRho = 0.0;
  for (;;) {
    const State s = path.Evaluate(x, y, rho);
    if (path.C(s) > peakC) {
      peakC = path.C(s);
      peakRho = rho;
    }
    if (rho >= s.critical) break;
    const double next = std::min(rho * growth, s.critical);
    if (!path.Balance(x, y, next)) {
      std::printf("the path is lost at rho %.6g\n", rho);
      return 1;
    }
    rho = next;
  }
  const State end = path.Evaluate(x, y, rho);
  std::printf("largest load on the way: C %.7f at rho %.6g\n", peakC, peakRho);
  std::printf(
      "end (the critical element at its ultimate deformation): rho %.6g, center x %.4f, "
      "y %.4f, C %.7f\n",
      rho, path.UserX(x), path.UserY(y), path.C(end));
  return 0;
}
