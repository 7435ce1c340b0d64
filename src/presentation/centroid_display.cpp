#include "presentation/centroid_display.h"

#include "format/number_format.h"
#include "geometry/centroid_location.h"

namespace orvanta {

CentroidDisplay ComputeCentroidDisplay(PatternKind kind, double L, double kL,
                                       std::string_view sep) {
  CentroidDisplay display;
  const CentroidLocation location = LocateCentroid(kind, L, kL);
  switch (location.state) {
    case CentroidState::NotShown:
      return display;
    case CentroidState::NoWeld: {
      const char* text = kind == PatternKind::CLoadLeft ? "*ERROR*" : "N.A.";
      display.xText = text;
      display.yText = text;
      break;
    }
    case CentroidState::Overflow:
      display.xText = "Too large";
      display.yText = "Too large";
      break;
    case CentroidState::Located:
      display.xText = FormatCentroidDimension(location.x, sep);
      display.yText = location.atMidHeight ? "Midpoint" : FormatCentroidDimension(location.y, sep);
      break;
  }
  display.enabled = true;
  return display;
}

}  // namespace orvanta
