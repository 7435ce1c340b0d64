// The element pass without a vector math library: the scalar pass is the only one.

#include <cstddef>
#include <string>
#include <vector>

#include "solver/element_arrays.h"

namespace orvanta {

bool VectorPassAvailable() {
  return false;
}

const char* VectorPassTarget() {
  return "none";
}

std::vector<std::string> VectorPassTargets() {
  return {};
}

bool ForceVectorPassTarget(const std::string& name) {
  return name.empty();
}

void VectorElementGeometry(ElementArrays&, std::size_t, std::size_t, double, double, double&,
                           bool&) {}

void VectorElementForces(const ElementArrays&, std::size_t, std::size_t, double, bool, double,
                         double, double, ElementPassSums&) {}

}  // namespace orvanta
