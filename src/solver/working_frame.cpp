#include "solver/working_frame.h"

#include <cmath>

#include "geometry/angles.h"
#include "solver/line_preparation.h"

namespace orvanta {

void SetLineDirection(WeldLine& line) {
  line.Angle = GetLineAngle(line);
  line.Slope = GetLineSlope(line.Start, line.End);
}

bool PrepareWorkingFrame(const WeldGroup& group, double e, double angle, double scale,
                         YieldPoint& yield, WorkingFrame& frame) {
  const double theta = DegToRad(angle);
  frame.angle = theta;
  frame.ePrime = std::fabs(std::cos(theta) * e);
  frame.mirror = std::cos(theta) < 0 ? -1.0 : 1.0;
  frame.scale = scale;
  frame.cosBack = std::cos(-theta);
  frame.sinBack = std::sin(-theta);
  frame.group = group;
  WeldGroup& work = frame.group;
  PrepareLines(work, yield);

  // A group without length has no centroid (0/0, not a number).
  const WeldPoint centroid = Centroid(work);
  const double xBar = centroid.X;
  const double yBar = centroid.Y;
  if (!std::isfinite(xBar) || !std::isfinite(yBar)) return false;
  for (WeldLine& line : work) {
    line.Start.X = line.Start.X - xBar;
    line.Start.Y = line.Start.Y - yBar;
    line.End.X = line.End.X - xBar;
    line.End.Y = line.End.Y - yBar;
    yield.Yield();
  }

  // The turn that brings the load along +y, then the mirror.
  const double cosT = std::cos(theta);
  const double sinT = std::sin(theta);
  for (WeldLine& line : work) {
    for (WeldPoint* p : {&line.Start, &line.End}) {
      const double x = p->X;
      const double y = p->Y;
      p->X = (x * cosT - y * sinT) * frame.mirror;
      p->Y = x * sinT + y * cosT;
    }
    SetLineDirection(line);
    yield.Yield();
  }
  return true;
}

WeldPoint MapToUser(const WorkingFrame& frame, double xRo, double yRo) {
  const double a = xRo / frame.scale * frame.mirror;
  const double b = yRo / frame.scale;
  return {a * frame.cosBack - frame.sinBack * b, a * frame.sinBack + frame.cosBack * b};
}

}  // namespace orvanta
