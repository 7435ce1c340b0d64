// The element pass without a vector math library: the scalar pass is the only one.

#include <cstddef>

#include "solver/element_arrays.h"

namespace orvanta {

bool VectorPassAvailable() {
  return false;
}

const char* VectorPassTarget() {
  return "none";
}

void VectorElementGeometry(ElementArrays&, std::size_t, std::size_t, double, double, double&,
                           bool&) {}

void VectorElementForces(const ElementArrays&, std::size_t, std::size_t, double, bool, double,
                         double, ElementPassSums&) {}

}  // namespace orvanta
