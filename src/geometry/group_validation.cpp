#include "geometry/group_validation.h"

#include <algorithm>
#include <cmath>

namespace orvanta {

std::optional<GroupProblem> FindGroupProblem(const CustomGroup& group) {
  using What = GroupProblem::What;
  const auto problem = [](What what, std::size_t index = 0, double value = 0.0,
                          double other = 0.0) {
    GroupProblem p;
    p.what = what;
    p.index = index;
    p.value = value;
    p.other = other;
    return std::optional<GroupProblem>(p);
  };
  if (group.lines.empty() && group.arcs.empty()) return problem(What::NoWeld);
  const auto finite = [](const WeldPoint& p) {
    return std::isfinite(p.X) && std::isfinite(p.Y) && std::fabs(p.X) <= kMaxGroupCoordinate &&
           std::fabs(p.Y) <= kMaxGroupCoordinate;
  };
  double longest = 0.0;
  for (std::size_t i = 0; i < group.lines.size(); ++i) {
    const WeldLine& line = group.lines[i];
    if (!finite(line.Start) || !finite(line.End)) return problem(What::LineEndNotFinite, i);
    const double length = LineLength(line);
    if (!(length > 0)) {
      return problem(What::LineWithoutLength, i, line.Start.X, line.Start.Y);
    }
    longest = std::max(longest, length);
  }
  for (std::size_t i = 0; i < group.arcs.size(); ++i) {
    const WeldArc& arc = group.arcs[i];
    if (!finite(arc.Center)) return problem(What::ArcCenterNotFinite, i);
    if (!std::isfinite(arc.Radius) || !(arc.Radius > 0) || arc.Radius > kMaxGroupCoordinate) {
      return problem(What::ArcRadiusOutOfRange, i, arc.Radius);
    }
    if (!std::isfinite(arc.StartAngle) || std::fabs(arc.StartAngle) > kMaxGroupAngle) {
      return problem(What::ArcStartAngleOutOfRange, i, arc.StartAngle);
    }
    const double sweep = ArcSweep(arc);
    if (!std::isfinite(arc.EndAngle) || !(sweep > 0) || sweep > 360) {
      return problem(What::ArcEndAngleOutOfRange, i, arc.EndAngle, arc.StartAngle);
    }
    longest = std::max(longest, ArcLength(arc));
  }
  const double pieces = GroupPieceCount(group);
  if (pieces > static_cast<double>(kMaxGroupPieces)) {
    std::optional<GroupProblem> p = problem(What::TooManyPieces, group.lines.size());
    p->count = pieces;
    return p;
  }
  // Every piece at least kMinPieceRatio of the longest weld.
  const double shortestAllowed = kMinPieceRatio * longest;
  for (std::size_t i = 0; i < group.lines.size(); ++i) {
    const double length = LineLength(group.lines[i]);
    if (length < shortestAllowed) return problem(What::LineTooShort, i, length, longest);
  }
  for (std::size_t i = 0; i < group.arcs.size(); ++i) {
    const WeldArc& arc = group.arcs[i];
    const double chord =
        ArcLength(arc) / ArcChordCount(arc, kArcChordDegrees, ChordLengthLimit(group));
    if (chord < shortestAllowed) return problem(What::ArcChordsTooShort, i, chord, longest);
  }
  if (!finite(group.loadPoint)) return problem(What::LoadPointNotFinite);
  {
    // The group's extent: the box around its lines and its arcs' full circles.
    double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
    const auto take = [&](double x, double y) {
      minX = std::min(minX, x);
      minY = std::min(minY, y);
      maxX = std::max(maxX, x);
      maxY = std::max(maxY, y);
    };
    for (const WeldLine& line : group.lines) {
      take(line.Start.X, line.Start.Y);
      take(line.End.X, line.End.Y);
    }
    for (const WeldArc& arc : group.arcs) {
      take(arc.Center.X - arc.Radius, arc.Center.Y - arc.Radius);
      take(arc.Center.X + arc.Radius, arc.Center.Y + arc.Radius);
    }
    const double size = std::hypot(maxX - minX, maxY - minY);
    const double distance = std::hypot(group.loadPoint.X - (minX + maxX) / 2,
                                       group.loadPoint.Y - (minY + maxY) / 2);
    if (distance > kMaxLoadDistanceRatio * size) {
      std::optional<GroupProblem> far =
          problem(What::LoadPointTooFar, 0, group.loadPoint.X, group.loadPoint.Y);
      far->count = distance / size;
      return far;
    }
  }
  if (group.loadAngle &&
      (!std::isfinite(*group.loadAngle) || std::fabs(*group.loadAngle) > kMaxGroupAngle)) {
    return problem(What::LoadAngleOutOfRange, 0, *group.loadAngle);
  }
  const WeldPoint& d = group.loadDirection;
  if (!finite(d)) return problem(What::LoadDirectionNotFinite);
  if (!(std::hypot(d.X, d.Y) > 0)) return problem(What::LoadDirectionWithoutLength, 0, d.X, d.Y);
  {
    // The welds' own sizes, after the geometry: each within its range and not far below the
    // largest.
    double largest = 0.0;
    const auto sizeOk = [](const std::optional<double>& size) {
      return !size || (std::isfinite(*size) && *size > 0 && *size <= kMaxGroupCoordinate);
    };
    for (std::size_t i = 0; i < group.lines.size(); ++i) {
      const std::optional<double>& size = group.lines[i].Size;
      if (!sizeOk(size)) return problem(What::LineSizeOutOfRange, i, *size, largest);
      if (size) largest = std::max(largest, *size);
    }
    for (std::size_t i = 0; i < group.arcs.size(); ++i) {
      const std::optional<double>& size = group.arcs[i].Size;
      if (!sizeOk(size)) return problem(What::ArcSizeOutOfRange, i, *size, largest);
      if (size) largest = std::max(largest, *size);
    }
    for (std::size_t i = 0; i < group.lines.size(); ++i) {
      const std::optional<double>& size = group.lines[i].Size;
      if (size && *size < kMinWeldSizeRatio * largest) {
        return problem(What::LineSizeOutOfRange, i, *size, largest);
      }
    }
    for (std::size_t i = 0; i < group.arcs.size(); ++i) {
      const std::optional<double>& size = group.arcs[i].Size;
      if (size && *size < kMinWeldSizeRatio * largest) {
        return problem(What::ArcSizeOutOfRange, i, *size, largest);
      }
    }
  }
  if (group.characteristicLength) {
    const double l = *group.characteristicLength;
    if (!std::isfinite(l) || !(l > 0) || l > kMaxGroupCoordinate) {
      return problem(What::CharacteristicLengthOutOfRange, 0, l);
    }
    if (l < shortestAllowed) return problem(What::CharacteristicLengthTooShort, 0, l, longest);
  }
  return std::nullopt;
}

}  // namespace orvanta
