#include "geometry/angles.h"

namespace orvanta {

double DegToRad(double degrees) {
  return degrees * kTruncatedPi / 180;
}

double RadToDeg(double radians) {
  return radians * 180 / kTruncatedPi;
}

}  // namespace orvanta
