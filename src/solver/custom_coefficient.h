#pragma once

#include <optional>

#include "geometry/custom_group.h"
#include "solver/coefficient.h"

namespace orvanta {

// In the refined model a custom group is divided into about kCustomGroupElements elements in all
// (custom_group.h), each counting its true share of its line (a line gets at least one, a chord of
// an arc exactly one). That is finer than the refined model divides any of the eight patterns of
// the standard grid (64 elements on the shorter dimension), and it depends only on the lengths, so
// C does not change when the group is moved, turned or mirrored.

// A load line closer to the centroid than this fraction of the group's radius (the farthest end
// of a line from the centroid) passes through it: the centroid itself is only known to the
// rounding of its sums.
inline constexpr double kConcentricTolerance = 1e-12;

// The fraction of the tolerances a custom group's fast search ends within (see
// SearchOptions::endPrecision): the residuals within 1e-9 leave C within about 1e-9 of the root,
// so its seven printed decimals are the reference search's wherever that one's C is as close.
inline constexpr double kCustomEndPrecision = 1e-3;

// How the solver sees a custom group: its straight pieces turned so that the load points down
// (−y), its centroid at the origin, mirrored in x when the load line lies left of the centroid,
// so that it passes through (e, 0) with e ≥ 0 as a pattern's does at 0°.
struct CustomFrame {
  WeldGroup pieces;     // the lines and the arcs' chords, in the file's coordinates
  WeldPoint centroid;   // in the file's coordinates
  WeldPoint across;     // unit vector of the frame's +x, in the file's coordinates
  WeldPoint along;      // the load's unit direction (the frame's −y) in the file's coordinates
  double mirror = 1.0;  // −1 when x is mirrored
  double e = 0.0;       // distance from the centroid to the load line, file units (0: concentric)
  double l = 0.0;       // the characteristic length, file units
  double scale = 1.0;   // working units per file unit
  double radius = 0.0;  // the farthest end of a piece from the centroid, file units
  WeldGroup working;    // the pieces in working units, in the frame
  ElementModel model;   // the model the options ask for, with the custom group's division
};

// The frame of a valid group (see FindGroupProblem in geometry) for the model kind of
// `model`, its arcs divided by GroupPieces with `refinement`. False when the group has no length.
bool PrepareCustomFrame(const CustomGroup& group, const ElementModel& model, CustomFrame& frame,
                        double refinement = 1);

// A vector of the frame (the solver's user-unit orientation) in the file's orientation.
WeldPoint FrameToFile(const CustomFrame& frame, double x, double y);

struct CustomCoefficientResult {
  // C relative to the characteristic length; the search's centroidFromCenter (as the log gives
  // it), the second equilibrium's and, with withElements, the solution, all in the file's
  // orientation and units. The solution's lines and elements are
  // relative to the centroid, and its centroid is in the file's coordinates.
  CoefficientResult coefficient;
  WeldPoint centroid;  // in the file's coordinates
  double characteristicLength = 0.0;
  std::optional<WeldPoint> ic;  // the instantaneous center in the file's coordinates
};

// The solver's custom group road behind SolveCase (solve_case.h), which callers use.
// C of any weld group under its load. The options' model kind chooses the model (a custom
// group's elements are always divided by kCustomGroupElements, or one per working unit in the
// reference model, whatever elementsPerUnit says); the rest of the options as for
// ComputeCoefficient. The observer sees trial centers in the file's orientation. The group must
// be valid (FindGroupProblem). `refinement` is for tests that refine the arcs' division.
CustomCoefficientResult ComputeCustomCoefficient(const CustomGroup& group, SearchObserver& observer,
                                                 const SearchOptions& options,
                                                 double refinement = 1);

}  // namespace orvanta
