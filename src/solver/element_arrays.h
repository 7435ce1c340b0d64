#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "solver/element_law.h"

namespace orvanta {

// The elements of a group in structure-of-arrays form for the vector element pass: what stays the
// same from trial to trial (the centres in the working frame and the lengths, as LayOutElements
// places them, the lines' kinds and directions) is laid out once; each trial fills the rest. Every array holds `padded` entries, a
// multiple of kElementBlock; the entries past `n` repeat the last element with no length, so that
// whole vectors can be read and they add nothing to the sums.
struct ElementArrays {
  static constexpr std::size_t kLanePadding = 8;     // the widest vector of doubles used
  static constexpr std::size_t kElementBlock = 256;  // elements between two yield points

  std::size_t n = 0;
  std::size_t padded = 0;

  // Fixed for the group.
  std::vector<double> cx, cy;  // element centre in the working frame
  std::vector<double> length;  // the weld length the element stands for
  std::vector<double> size;    // its line's size over the reference size (WeldLine::RelativeSize)
  std::vector<double> kind;    // 0 horizontal, 1 vertical, 2 inclined line
  std::vector<double> slope;   // the line's Slope (inclined lines)
  std::vector<double>
      levelTheta;  // π/2 − |Angle|: θ of an inclined line's element level with the center
  std::vector<double> ux, uy;  // the line's unit direction
  std::vector<int> line;       // position of the line in the group plus 1
  bool axisLines = false;      // some line is horizontal or vertical
  bool inclinedLines = false;  // some line is neither

  // Filled by each trial.
  std::vector<double> X, Y, radius, theta, degrees, deltaU, deltaM, ratio, sinTheta;
};

// The vector element pass is built in (the vector math library was found at build time).
bool VectorPassAvailable();
// The instruction set the vector pass runs on, chosen at run time ("AVX2", "AVX3", "SSE4", …), or
// "none" when the pass is not built in.
const char* VectorPassTarget();

// For tests: the instruction sets the vector pass is built for that this processor supports, by
// name, and a way to run it on one of them (an empty name: the best one again, as at start).
// Returns false for a name not in the list. Not to be called while a search runs.
std::vector<std::string> VectorPassTargets();
bool ForceVectorPassTarget(const std::string& name);

// The geometry of the elements [begin, end) of the arrays about the trial center (−xRo, −yRo):
// X, Y, the radius, θ and its degrees, Δu, Δm, Δu/r and sin θ. Lowers `minRatio` to the smallest
// Δu/r of the block and sets `onCenter` when an element's centre is the trial center (r = 0).
// begin and end are multiples of kLanePadding. Only when VectorPassAvailable().
void VectorElementGeometry(ElementArrays& a, std::size_t begin, std::size_t end, double xRo,
                           double yRo, double& minRatio, bool& onCenter);

// Adds the force sums of the elements [begin, end) at deformation ratio·r to `sums`; with
// `slopes` their derivatives with respect to the trial center as well, the critical ratio moving
// by (ratioX, ratioY). Only when VectorPassAvailable().
void VectorElementForces(const ElementArrays& a, std::size_t begin, std::size_t end, double ratio,
                         bool slopes, double ratioX, double ratioY, double increase,
                         ElementPassSums& sums);

}  // namespace orvanta
