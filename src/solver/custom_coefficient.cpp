#include "solver/custom_coefficient.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "geometry/angles.h"
#include "geometry/patterns.h"
#include "solver/equilibrium_check.h"
#include "solver/load_deformation.h"
#include "solver/weld_constants.h"

namespace orvanta {
namespace {

// The observer of the search of a custom group: the search reports centers in the frame's
// orientation; its host sees them in the file's.
class FileOrientationObserver final : public SearchObserver {
 public:
  FileOrientationObserver(const CustomFrame& frame, SearchObserver& host)
      : frame_(frame), host_(host) {}
  void OnTrial(const TrialReport& report) override { host_.OnTrial(Mapped(report)); }
  bool StopRequested() override { return host_.StopRequested(); }
  void OnStopped() override { host_.OnStopped(); }
  void OnConverged(const TrialReport& report) override { host_.OnConverged(Mapped(report)); }
  void OnConcentric(double P) override { host_.OnConcentric(P); }
  void OnFailed(const SearchFailure& failure) override { host_.OnFailed(failure); }
  void Yield() override { host_.Yield(); }

 private:
  TrialReport Mapped(TrialReport report) const {
    report.centroidFromCenter =
        FrameToFile(frame_, report.centroidFromCenter.X, report.centroidFromCenter.Y);
    return report;
  }
  const CustomFrame& frame_;
  SearchObserver& host_;
};

Solution MakeCustomSolution(const CustomFrame& frame, SearchResult& search) {
  Solution solution;
  solution.centroid = frame.centroid;
  solution.lines = frame.pieces;
  for (WeldLine& line : solution.lines) {
    for (WeldPoint* p : {&line.Start, &line.End}) {
      p->X -= frame.centroid.X;
      p->Y -= frame.centroid.Y;
    }
  }
  // The point of the load line nearest the centroid (relative to it), and the load's direction.
  solution.loadPoint = FrameToFile(frame, frame.e, 0.0);
  solution.loadDirection = frame.along;
  solution.hasCenter = search.status != SearchStatus::Concentric;
  // The search's centroidFromCenter is already in the file's orientation.
  if (solution.hasCenter) {
    solution.center = {-search.centroidFromCenter.X, -search.centroidFromCenter.Y};
  }
  solution.elements = std::move(search.elementStates);
  search.elementStates.clear();
  for (ElementState& e : solution.elements) {
    const WeldPoint at = FrameToFile(frame, e.x, e.y);
    const WeldPoint force = FrameToFile(frame, e.fx, e.fy);
    e.x = at.X;
    e.y = at.Y;
    e.fx = force.X;
    e.fy = force.Y;
  }
  return solution;
}

// The angle between the load and the tangent of an arc at `degrees`, radians, 0 … π/2.
double ArcTheta(double degrees, const WeldPoint& u) {
  const double phi = degrees * (std::numbers::pi / 180.0);
  const double along = std::fabs(-std::sin(phi) * u.X + std::cos(phi) * u.Y);
  const double across = std::fabs(-std::sin(phi) * -u.Y + std::cos(phi) * u.X);
  return std::atan2(across, along);
}

// Whether the arc passes through the direction `degrees` (modulo a turn).
bool ArcPassesThrough(const WeldArc& arc, double degrees) {
  const double turns = std::ceil((arc.StartAngle - degrees) / 360.0);
  return degrees + 360.0 * turns <= arc.EndAngle;
}

// The refined model's strength under a load through the centroid, for a group with arcs: as
// CombinedConcentricStrength, every piece moved by the ultimate deformation of the weakest
// direction the welds take, with that direction found on the arcs themselves rather than among
// their chords (a chord is off the arc's tangent by up to half its angle, and the deformation
// changes steeply with the direction). Without arcs, CombinedConcentricStrength itself.
ConcentricResult CustomConcentricStrength(const CustomGroup& group, const CustomFrame& frame,
                                          double increase) {
  if (group.arcs.empty()) return ConcentricStrengthAndRule(frame.working, increase);
  const WeldPoint& u = frame.along;
  double largestTheta = 0.0;
  for (const WeldLine& piece : frame.working) {
    if (piece.StartJoined && piece.EndJoined) continue;  // inside an arc: the arcs decide below
    const double dy = piece.End.Y - piece.Start.Y;
    const double dx = piece.End.X - piece.Start.X;
    largestTheta = std::max(largestTheta, std::atan2(std::fabs(dx), std::fabs(dy)));
  }
  // Across the load where the radius lies along it.
  const double radial = std::atan2(u.Y, u.X) * (180.0 / std::numbers::pi);
  for (const WeldArc& arc : group.arcs) {
    if (ArcPassesThrough(arc, radial) || ArcPassesThrough(arc, radial + 180.0)) {
      largestTheta = kHalfPi;
    } else {
      largestTheta =
          std::max({largestTheta, ArcTheta(arc.StartAngle, u), ArcTheta(arc.EndAngle, u)});
    }
  }
  double smallestDeltaU = UltimateDeformation(largestTheta);
  if (HasOwnSizes(group)) {
    // Welds of different sizes: the first to reach its ultimate deformation is the one with the
    // least Δu, each weld's Δu scaled by its size (at its own largest angle to the load).
    const std::optional<double> reference = ReferenceWeldSize(group);
    smallestDeltaU = std::numeric_limits<double>::infinity();
    for (const WeldLine& piece : frame.working) {
      if (piece.StartJoined || piece.EndJoined) continue;  // an arc's chord: the arcs decide below
      const double dy = piece.End.Y - piece.Start.Y;
      const double dx = piece.End.X - piece.Start.X;
      smallestDeltaU = std::min(smallestDeltaU, UltimateDeformation(std::atan2(std::fabs(dx),
                                                                               std::fabs(dy))) *
                                                    piece.RelativeSize);
    }
    for (const WeldArc& arc : group.arcs) {
      const double theta = ArcPassesThrough(arc, radial) || ArcPassesThrough(arc, radial + 180.0)
                               ? kHalfPi
                               : std::max(ArcTheta(arc.StartAngle, u), ArcTheta(arc.EndAngle, u));
      smallestDeltaU = std::min(smallestDeltaU, UltimateDeformation(theta) *
                                                    RelativeWeldSize(arc.Size, reference));
    }
  }
  double translation = 0.0;
  double total = 0.0;
  for (const WeldLine& piece : frame.working) {
    const double dy = piece.End.Y - piece.Start.Y;
    const double dx = piece.End.X - piece.Start.X;
    const double length = LineLength(piece);
    if (length == 0) continue;
    total += length * piece.RelativeSize;
    WeldElement element;
    element.Theta = std::atan2(std::fabs(dx), std::fabs(dy));
    element.DeltaM = DeformationAtMaxStress(element.Theta) * piece.RelativeSize;
    element.Length = length;
    element.Size = piece.RelativeSize;
    translation += ElementForce(element, smallestDeltaU, increase);
  }
  const double unit = kNominalWeldStress * kThroatFactor * kWeldSize;
  // Without the increase (k_ds = 1.0), or where the translation gives less, every weld at its
  // plain nominal strength.
  if (translation < unit * total || increase == 0) return {unit * total, ConcentricRule::NoIncrease};
  return {translation, ConcentricRule::Translation};
}

}  // namespace

bool PrepareCustomFrame(const CustomGroup& group, const ElementModel& model, CustomFrame& frame,
                        double refinement) {
  frame.pieces = GroupPieces(group, refinement);
  double total = 0.0;
  double shortest = 0.0;
  for (const WeldLine& piece : frame.pieces) {
    const double length = LineLength(piece);
    if (!(length > 0)) continue;
    shortest = total == 0.0 ? length : std::min(shortest, length);
    total += length;
  }
  if (!(total > 0)) return false;
  frame.centroid = Centroid(frame.pieces);
  frame.l = CharacteristicLength(group);

  // The frame: y' = −(v · u) puts the load along −y; x' = v · (−u_y, u_x) completes a turn.
  const double norm = std::hypot(group.loadDirection.X, group.loadDirection.Y);
  const WeldPoint u{group.loadDirection.X / norm, group.loadDirection.Y / norm};
  frame.along = u;
  frame.across = {-u.Y, u.X};
  const auto toFrame = [&](const WeldPoint& p) {
    const double dx = p.X - frame.centroid.X;
    const double dy = p.Y - frame.centroid.Y;
    return WeldPoint{dx * frame.across.X + dy * frame.across.Y, -(dx * u.X + dy * u.Y)};
  };

  frame.radius = 0.0;
  for (const WeldLine& piece : frame.pieces) {
    for (const WeldPoint& p : {piece.Start, piece.End}) {
      frame.radius =
          std::max(frame.radius, std::hypot(p.X - frame.centroid.X, p.Y - frame.centroid.Y));
    }
  }
  double e = toFrame(group.loadPoint).X;
  if (std::fabs(e) <= kConcentricTolerance * frame.radius) e = 0.0;
  frame.mirror = e < 0 ? -1.0 : 1.0;
  frame.e = std::fabs(e);

  // Working units: the shorter of l and the shortest piece is kWorkingDimension units, as the
  // shorter dimension of a pattern is, so that no piece is as short as the one unit below which the line
  // preparation drops a line, and the search's force tolerance is at least as fine as for a
  // pattern.
  frame.scale = kWorkingDimension / std::min(frame.l, shortest);
  frame.working.clear();
  frame.working.reserve(frame.pieces.size());
  double workingTotal = 0.0;
  for (const WeldLine& piece : frame.pieces) {
    WeldLine w;
    const WeldPoint a = toFrame(piece.Start);
    const WeldPoint b = toFrame(piece.End);
    w.Start = {a.X * frame.mirror * frame.scale, a.Y * frame.scale};
    w.End = {b.X * frame.mirror * frame.scale, b.Y * frame.scale};
    // The joints between an arc's chords stay marked: they are inside the weld, not its ends.
    w.StartJoined = piece.StartJoined;
    w.EndJoined = piece.EndJoined;
    w.RelativeSize = piece.RelativeSize;
    workingTotal += LineLength(w);
    frame.working.push_back(w);
  }
  frame.model = model.kind == ModelKind::Refined
                    ? ElementModel::Refined(kCustomGroupElements / workingTotal)
                    : ElementModel::Reference();
  frame.model.directionalIncrease = model.directionalIncrease;
  return true;
}

WeldPoint FrameToFile(const CustomFrame& frame, double x, double y) {
  const double a = x * frame.mirror;
  // v = x'·across − y'·along
  return {a * frame.across.X - y * frame.along.X, a * frame.across.Y - y * frame.along.Y};
}

CustomCoefficientResult ComputeCustomCoefficient(const CustomGroup& group, SearchObserver& observer,
                                                 const SearchOptions& options, double refinement) {
  CustomCoefficientResult out;
  CoefficientResult& result = out.coefficient;
  CustomFrame frame;
  if (!PrepareCustomFrame(group, options.model, frame, refinement)) {
    result.search.status = SearchStatus::Failed;
    result.search.failure.kind = FailureKind::NoLength;
    observer.OnFailed(result.search.failure);
    return out;
  }
  out.centroid = frame.centroid;
  out.characteristicLength = frame.l;
  result.scale = frame.scale;
  result.Lp = frame.scale * frame.l;
  result.kLp = 0.0;
  result.e = frame.scale * frame.e;
  if (!std::isfinite(result.scale) || !std::isfinite(result.Lp) || !std::isfinite(result.e)) {
    result.search.status = SearchStatus::Failed;
    result.search.failure.kind = FailureKind::Unscalable;
    observer.OnFailed(result.search.failure);
    return out;
  }

  SearchOptions search = options;
  search.model = frame.model;
  // The fast search, a group file's default, ends near enough the root that C agrees with the
  // reference search's to the digits printed.
  if (search.method == SearchMethod::Fast) search.endPrecision = kCustomEndPrecision;
  if (frame.e == 0 && search.model.kind == ModelKind::Refined && !group.arcs.empty()) {
    result.search.status = SearchStatus::Concentric;
    const ConcentricResult concentric =
        CustomConcentricStrength(group, frame, DirectionalIncrease(options.model));
    result.search.P = concentric.P;
    result.search.concentricRule = concentric.rule;
    observer.OnConcentric(result.search.P);
    result.C = CoefficientOfLoad(result.search.P, result.Lp);
    if (options.withElements) result.solution = MakeCustomSolution(frame, result.search);
    return out;
  }
  FileOrientationObserver mapped(frame, observer);
  std::optional<OtherEquilibrium> other;
  result.search = search.checkEquilibrium
                      ? FindCheckedInstantaneousCenter(frame.working, result.Lp, result.e,
                                                       frame.scale, 0.0, mapped, search, other)
                      : FindInstantaneousCenter(frame.working, result.Lp, result.e, frame.scale,
                                                0.0, mapped, search);
  const WeldPoint center = FrameToFile(frame, result.search.centroidFromCenter.X,
                                       result.search.centroidFromCenter.Y);
  result.search.centroidFromCenter = center;
  const bool solved = result.search.status == SearchStatus::Converged ||
                      result.search.status == SearchStatus::Concentric;
  result.C = solved ? CoefficientOfLoad(result.search.P, result.Lp) : 0.0;
  if (solved && other) {
    const WeldPoint otherCenter =
        FrameToFile(frame, other->centroidFromCenter.X, other->centroidFromCenter.Y);
    result.secondEquilibrium =
        SecondEquilibrium{CoefficientOfLoad(other->P, result.Lp), otherCenter};
  }
  const bool haveCenter = result.search.status == SearchStatus::Converged ||
                          result.search.status == SearchStatus::TrialLimit;
  if (haveCenter) {
    out.ic = WeldPoint{frame.centroid.X - center.X, frame.centroid.Y - center.Y};
  }
  if (options.withElements && (solved || result.search.status == SearchStatus::TrialLimit)) {
    result.solution = MakeCustomSolution(frame, result.search);
  }
  return out;
}

}  // namespace orvanta
