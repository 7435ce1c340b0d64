#include "geometry/angles.h"

namespace orvanta {

double DegToRad(double degrees) {
  return degrees * kPi / 180;
}

double RadToDeg(double radians) {
  return radians * 180 / kPi;
}

}  // namespace orvanta
