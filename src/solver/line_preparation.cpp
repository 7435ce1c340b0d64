#include "solver/line_preparation.h"

#include <cmath>
#include <limits>
#include <utility>

#include "geometry/angles.h"

namespace orvanta {

void PrepareLines(WeldGroup& group, YieldPoint& yield) {
  WeldGroup kept;
  kept.reserve(group.size());
  for (WeldLine& line : group) {
    const double angle = GetLineAngle(line);
    if (angle == kHalfPi) {
      if (line.Start.Y > line.End.Y) {
        std::swap(line.Start, line.End);
        std::swap(line.StartJoined, line.EndJoined);
      }
    } else {
      if (line.Start.X > line.End.X) {
        std::swap(line.Start, line.End);
        std::swap(line.StartJoined, line.EndJoined);
      }
    }
    if (LineLength(line) > 1) kept.push_back(line);
    yield.Yield();
  }
  if (!kept.empty()) group = std::move(kept);
}

double GetLineAngle(const WeldLine& line) {
  if (line.Start.X == line.End.X) return kHalfPi;
  if (line.Start.Y == line.End.Y) return 0.0;
  const WeldPoint& a = line.Start.X < line.End.X ? line.Start : line.End;
  const WeldPoint& b = line.Start.X < line.End.X ? line.End : line.Start;
  return std::atan((a.Y - b.Y) / (a.X - b.X));
}

double GetLineSlope(const WeldPoint& p, const WeldPoint& q) {
  const WeldPoint& first = p.X < q.X ? p : q;
  const WeldPoint& second = p.X < q.X ? q : p;
  const double rise = second.Y - first.Y;
  if (second.X == first.X) {
    // A vertical line has no finite slope. Spelled out rather than divided by zero, so that a
    // build that traps floating-point divisions by zero still runs.
    if (rise == 0) return std::numeric_limits<double>::quiet_NaN();
    return std::copysign(std::numeric_limits<double>::infinity(), rise);
  }
  return rise / (second.X - first.X);
}

}  // namespace orvanta
