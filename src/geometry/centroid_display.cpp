#include "geometry/centroid_display.h"

#include <cmath>

#include "format/number_format.h"

namespace orvanta {

CentroidDisplay ComputeCentroidDisplay(PatternKind kind, double L, double kL,
                                       std::string_view sep) {
  CentroidDisplay display;
  if (!IsUnsymmetrical(kind)) return display;
  display.enabled = true;

  if (L == 0 && kL == 0) {
    const char* text = kind == PatternKind::CLoadLeft ? "*ERROR*" : "N.A.";
    display.xText = text;
    display.yText = text;
    return display;
  }

  const WeldGroup group = MakePatternGroup(kind, L, kL);
  const bool fromFarSide = kind == PatternKind::CLoadLeft || kind == PatternKind::InvertedLLeft;
  const double x = CentroidX(group);
  const double xL = fromFarSide ? kL - x : x;
  double yL = 0.0;
  const bool isC = kind == PatternKind::CLoadRight || kind == PatternKind::CLoadLeft;
  if (!isC) yL = L - CentroidY(group);

  if (!std::isfinite(xL) || !std::isfinite(yL)) {
    display.xText = "Too large";
    display.yText = "Too large";
    return display;
  }
  display.xText = FormatCentroidDimension(xL, sep);
  display.yText = isC ? "Midpoint" : FormatCentroidDimension(yL, sep);
  return display;
}

}  // namespace orvanta
