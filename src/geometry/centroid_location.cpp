#include "geometry/centroid_location.h"

#include <cmath>

#include "geometry/weld_group.h"

namespace orvanta {

CentroidLocation LocateCentroid(PatternKind kind, double L, double kL) {
  CentroidLocation location;
  if (!IsUnsymmetrical(kind)) return location;
  if (L == 0 && kL == 0) {
    location.state = CentroidState::NoWeld;
    return location;
  }

  const WeldGroup group = MakePatternGroup(kind, L, kL);
  const bool fromFarSide = kind == PatternKind::CLoadLeft || kind == PatternKind::InvertedLLeft;
  const WeldPoint centroid = Centroid(group);
  const double x = centroid.X;
  const double xL = fromFarSide ? kL - x : x;
  double yL = 0.0;
  const bool isC = kind == PatternKind::CLoadRight || kind == PatternKind::CLoadLeft;
  if (!isC) yL = L - centroid.Y;

  if (!std::isfinite(xL) || !std::isfinite(yL)) {
    location.state = CentroidState::Overflow;
    return location;
  }
  location.state = CentroidState::Located;
  location.x = xL;
  location.y = yL;
  location.atMidHeight = isC;
  return location;
}

}  // namespace orvanta
