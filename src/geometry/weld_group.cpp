#include "geometry/weld_group.h"

#include <cmath>

namespace orvanta {

double LineLength(const WeldLine& line) {
  const double dy = std::fabs(line.End.Y - line.Start.Y);
  const double dx = std::fabs(line.End.X - line.Start.X);
  return std::sqrt(dy * dy + dx * dx);
}

double CentroidX(const WeldGroup& group) {
  double total = 0.0;
  double moment = 0.0;
  for (const WeldLine& line : group) {
    const double length = LineLength(line);
    total = total + length;
    moment = moment + (line.End.X + line.Start.X) * length / 2;
  }
  return moment / total;
}

double CentroidY(const WeldGroup& group) {
  double total = 0.0;
  double moment = 0.0;
  for (const WeldLine& line : group) {
    const double length = LineLength(line);
    total = total + length;
    moment = moment + (line.End.Y + line.Start.Y) * length / 2;
  }
  return moment / total;
}

}  // namespace orvanta
