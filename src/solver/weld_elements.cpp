#include "solver/weld_elements.h"

#include <cmath>

#include "geometry/angles.h"

namespace orvanta {

double ElementCount(double lineLength, const ElementModel& model) {
  if (!model.trueLength) {
    // One element per unit, a tie rounding to the even count (2.5 gives 2, 3.5 gives 4).
    return std::nearbyint(lineLength);
  }
  if (!(lineLength > 0)) return 0;
  const double n = std::nearbyint(lineLength * model.elementsPerUnit);
  return n < 1 ? 1 : n;
}

double ElementCount(const WeldGroup& group, const ElementModel& model) {
  double total = 0;
  for (const WeldLine& line : group) {
    const double dy = line.End.Y - line.Start.Y;
    const double dx = line.End.X - line.Start.X;
    total += ElementCount(std::sqrt(dy * dy + dx * dx), model);
  }
  return total;
}

double ElementTheta(double X, double Y, double lineAngle, double lineSlope, double& radiusAngle) {
  double theta;
  if (lineAngle == 0) {  // horizontal line
    if (X == 0) {
      radiusAngle = kHalfPi;
      theta = 0;
    } else {
      radiusAngle = std::atan(std::fabs(Y / X));
      theta = kHalfPi - radiusAngle;
    }
  } else if (lineAngle == kHalfPi) {  // vertical line
    if (X == 0) {
      radiusAngle = kHalfPi;
      theta = kHalfPi;
    } else {
      radiusAngle = std::atan(std::fabs(Y / X));
      theta = radiusAngle;
    }
  } else {  // inclined line: the angle between the force direction and the line from their slopes
    radiusAngle = X == 0 ? kHalfPi : std::atan(Y / X);
    if (Y == 0) {
      // Radius level with the center: the force is vertical, at π/2 − |Angle| from the line.
      theta = kHalfPi - std::fabs(lineAngle);
    } else {
      const double m = lineSlope;
      const double mPerp = -X / Y;
      const double denominator = 1 + m * mPerp;
      if (denominator == 0) {
        theta = kHalfPi;  // radius along the line: the force is perpendicular to it
      } else {
        theta = std::fabs(std::atan((m - mPerp) / denominator));
      }
    }
  }
  theta = MinOf(theta, kPi - theta);
  // Rounding with the truncated π can leave θ a few ulps outside 0 … π/2.
  if (theta < 0) theta = 0;
  if (theta > kHalfPi) theta = kHalfPi;
  return theta;
}

double UltimateDeformation(double theta) {
  const double degrees = RadToDeg(theta);
  return kWeldSize *
         MinOf(kUltimateDeformationFactor *
                   std::pow(degrees + kUltimateDeformationOffset, kUltimateDeformationExponent),
               kUltimateDeformationCap);
}

double DeformationAtMaxStress(double theta) {
  const double degrees = RadToDeg(theta);
  return (kMaxStressDeformationFactor * kWeldSize) *
         std::pow(degrees + kMaxStressDeformationOffset, kMaxStressDeformationExponent);
}

namespace {
constexpr double kDegreesPerRadian = 180 / kPi;
}  // namespace

double UltimateDeformationSlope(double deltaU, double theta) {
  if (deltaU == kWeldSize * kUltimateDeformationCap) return 0.0;
  return deltaU * kUltimateDeformationExponent / (RadToDeg(theta) + kUltimateDeformationOffset) *
         kDegreesPerRadian;
}

double DeformationAtMaxStressSlope(double deltaM, double theta) {
  return deltaM * kMaxStressDeformationExponent / (RadToDeg(theta) + kMaxStressDeformationOffset) *
         kDegreesPerRadian;
}

namespace {

// The element (or end point) at (X, Y) from the trial center on the given line. Returns false, and
// records nothing, when the point is the trial center itself.
bool MakeElement(const WeldLine& line, int lineNumber, double X, double Y, double length,
                 WeldElement& e) {
  double radiusAngle = 0.0;
  const double theta = ElementTheta(X, Y, line.Angle, line.Slope, radiusAngle);
  const double r = std::sqrt(X * X + Y * Y);
  if (r == 0) return false;
  e.Radius = r;
  e.RadiusAngle = radiusAngle;
  e.DeltaM = DeformationAtMaxStress(theta);
  e.LineAngle = line.Angle;
  e.LineNumber = lineNumber;
  e.Theta = theta;
  e.Length = length;
  e.DeltaU = UltimateDeformation(theta);
  e.DeltaURatio = e.DeltaU / r;
  e.X = X;
  e.Y = Y;
  return true;
}

}  // namespace

void BuildElements(const WeldGroup& group, double xRo, double yRo,
                   std::vector<WeldElement>& elements, YieldPoint& yield,
                   const ElementModel& model) {
  elements.clear();
  int lineNumber = 0;
  for (const WeldLine& line : group) {
    ++lineNumber;
    const double ddy = line.End.Y - line.Start.Y;
    const double ddx = line.End.X - line.Start.X;
    const double length = std::sqrt(ddy * ddy + ddx * ddx);
    // The count stays a double: a whole number, exact up to 2^53, where a conversion to an
    // integer type would be undefined for a count out of its range (or not a number).
    const double n = ElementCount(length, model);
    if (n > 0) {
      // The reference model's element counts one unit (the rounded length over n is exactly 1).
      const double elementLength = model.trueLength ? length / n : std::nearbyint(length) / n;
      const double dx = (line.End.X - line.Start.X) / n;
      const double dy = (line.End.Y - line.Start.Y) / n;
      for (double jj = 0; jj < n; ++jj) {
        const double cx = line.Start.X + dx / 2 + jj * dx;
        const double cy = line.Start.Y + dy / 2 + jj * dy;
        WeldElement e;
        if (MakeElement(line, lineNumber, cx + xRo, cy + yRo, elementLength, e)) {
          elements.push_back(e);
        }
        yield.Yield();
      }
    }
    yield.Yield();
  }
}

void BuildEndPoints(const WeldGroup& group, double xRo, double yRo,
                    std::vector<WeldElement>& ends) {
  ends.clear();
  int lineNumber = 0;
  for (const WeldLine& line : group) {
    ++lineNumber;
    // The joints between the chords of an arc are inside the weld: left out.
    if (!line.StartJoined) {
      WeldElement e;
      if (MakeElement(line, lineNumber, line.Start.X + xRo, line.Start.Y + yRo, 0.0, e)) {
        ends.push_back(e);
      }
    }
    if (!line.EndJoined) {
      WeldElement e;
      if (MakeElement(line, lineNumber, line.End.X + xRo, line.End.Y + yRo, 0.0, e)) {
        ends.push_back(e);
      }
    }
  }
}

double CriticalRatio(const std::vector<WeldElement>& elements, YieldPoint& yield) {
  if (elements.empty()) return 0.0;
  double ratio = elements[0].DeltaURatio;
  for (std::size_t i = 1; i < elements.size(); ++i) {
    ratio = MinOf(ratio, elements[i].DeltaURatio);
    yield.Yield();
  }
  return ratio;
}

}  // namespace orvanta
