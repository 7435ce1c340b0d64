#include "geometry/custom_group.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "geometry/angles.h"

namespace orvanta {
namespace {

// With π to full double precision: arcs are geometry of the user's file, not of the model's
// formulas (see kTruncatedPi).
double Radians(double degrees) {
  return degrees * (std::numbers::pi / 180.0);
}

}  // namespace

double ArcSweep(const WeldArc& arc) {
  return arc.EndAngle - arc.StartAngle;
}

double ArcLength(const WeldArc& arc) {
  return arc.Radius * Radians(ArcSweep(arc));
}

double ArcChordCount(const WeldArc& arc, double chordDegrees, double chordLength) {
  const double n =
      std::max(std::ceil(ArcSweep(arc) / chordDegrees), std::ceil(ArcLength(arc) / chordLength));
  return n < 1 ? 1 : n;
}

double TotalWeldLength(const CustomGroup& group) {
  double total = 0.0;
  for (const WeldLine& line : group.lines) total += LineLength(line);
  for (const WeldArc& arc : group.arcs) total += ArcLength(arc);
  return total;
}

double ChordLengthLimit(const CustomGroup& group) {
  return TotalWeldLength(group) / kCustomGroupElements;
}

bool HasOwnSizes(const CustomGroup& group) {
  return std::any_of(group.lines.begin(), group.lines.end(),
                     [](const WeldLine& l) { return l.Size.has_value(); }) ||
         std::any_of(group.arcs.begin(), group.arcs.end(),
                     [](const WeldArc& a) { return a.Size.has_value(); });
}

std::optional<double> ReferenceWeldSize(const CustomGroup& group) {
  if (group.referenceSize) return group.referenceSize;
  std::optional<double> largest;
  const auto take = [&](const std::optional<double>& size) {
    if (size && (!largest || *size > *largest)) largest = size;
  };
  for (const WeldLine& line : group.lines) take(line.Size);
  for (const WeldArc& arc : group.arcs) take(arc.Size);
  return largest;
}

double RelativeWeldSize(const std::optional<double>& size, const std::optional<double>& reference) {
  if (!size || !reference) return 1.0;
  return *size / *reference;
}

WeldGroup GroupPieces(const CustomGroup& group, double refinement) {
  const double chordDegrees = kArcChordDegrees / refinement;
  const double chordLength = ChordLengthLimit(group) / refinement;
  WeldGroup pieces;
  pieces.reserve(static_cast<std::size_t>(
      std::min(GroupPieceCount(group, refinement), static_cast<double>(kMaxGroupPieces))));
  const std::optional<double> reference = ReferenceWeldSize(group);
  for (const WeldLine& line : group.lines) {
    WeldLine piece;
    piece.Start = line.Start;
    piece.End = line.End;
    piece.Size = line.Size;
    piece.RelativeSize = RelativeWeldSize(line.Size, reference);
    pieces.push_back(piece);
  }
  for (const WeldArc& arc : group.arcs) {
    const double n = ArcChordCount(arc, chordDegrees, chordLength);
    const double start = Radians(arc.StartAngle);
    const double step = Radians(ArcSweep(arc)) / n;
    const auto at = [&](double k) {
      // The last point is the end angle itself, so that a full circle closes on its start.
      const double phi = k == n ? Radians(arc.EndAngle) : start + k * step;
      return WeldPoint{arc.Center.X + arc.Radius * std::cos(phi),
                       arc.Center.Y + arc.Radius * std::sin(phi)};
    };
    // A full circle has no ends: its last chord joins its first.
    const bool closed = ArcSweep(arc) >= 360;
    WeldPoint previous = at(0);
    for (double k = 1; k <= n; ++k) {
      WeldLine chord;
      chord.Start = previous;
      chord.End = at(k);
      chord.StartJoined = k > 1 || closed;
      chord.EndJoined = k < n || closed;
      chord.Size = arc.Size;
      chord.RelativeSize = RelativeWeldSize(arc.Size, reference);
      previous = chord.End;
      pieces.push_back(chord);
    }
  }
  return pieces;
}

double GroupPieceCount(const CustomGroup& group, double refinement) {
  const double chordLength = ChordLengthLimit(group) / refinement;
  double count = static_cast<double>(group.lines.size());
  for (const WeldArc& arc : group.arcs) {
    count += ArcChordCount(arc, kArcChordDegrees / refinement, chordLength);
  }
  return count;
}

double DefaultCharacteristicLength(const CustomGroup& group) {
  double longest = 0.0;
  for (const WeldLine& line : group.lines) longest = std::max(longest, LineLength(line));
  for (const WeldArc& arc : group.arcs) longest = std::max(longest, ArcLength(arc));
  return longest;
}

double CharacteristicLength(const CustomGroup& group) {
  return group.characteristicLength ? *group.characteristicLength
                                    : DefaultCharacteristicLength(group);
}

WeldPoint DirectionFromAngle(double degrees) {
  // Turned as the patterns' load angle is, so that an angle means the same load in both.
  const double theta = DegToRad(degrees);
  return {-std::sin(theta), -std::cos(theta)};
}

}  // namespace orvanta
