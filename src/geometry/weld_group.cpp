#include "geometry/weld_group.h"

#include <cmath>
#include <limits>

namespace orvanta {

double LineLength(const WeldLine& line) {
  const double dy = std::fabs(line.End.Y - line.Start.Y);
  const double dx = std::fabs(line.End.X - line.Start.X);
  return std::sqrt(dy * dy + dx * dx);
}

WeldPoint Centroid(const WeldGroup& group) {
  double total = 0.0;
  double momentX = 0.0;
  double momentY = 0.0;
  for (const WeldLine& line : group) {
    // A weld of another size than the reference weighs its length times its relative size (its
    // throat): the centroid of the throats, about which a load through it is concentric.
    const double length = LineLength(line) * line.RelativeSize;
    total = total + length;
    momentX = momentX + (line.End.X + line.Start.X) * length / 2;
    momentY = momentY + (line.End.Y + line.Start.Y) * length / 2;
  }
  // A group without length has no centroid: not a number, with no division by its zero length.
  if (!(total > 0)) {
    return {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
  }
  return {momentX / total, momentY / total};
}

}  // namespace orvanta
