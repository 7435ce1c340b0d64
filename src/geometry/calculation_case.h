#pragma once

#include <variant>

#include "geometry/custom_group.h"
#include "geometry/patterns.h"

namespace orvanta {

// One of the eight standard patterns with the user's dimensions, in any one length unit, and the
// load's angle. The load's line of action passes at the horizontal distance aL from the centroid,
// on the side the pattern's sketch shows (the right, or the left for the "Load at Left" shapes);
// its sign is ignored.
struct PatternCase {
  PatternKind kind = PatternKind::ParallelVertical;
  double L = 0.0;
  double kL = 0.0;
  double aL = 0.0;
  double angle = 0.0;  // degrees from the vertical, in the sense the sketches show
};

// What is solved: a standard pattern, or any group of lines and arcs with its load. Every part
// of the program that takes a calculation (the window's session, the design, the record, the
// command line, the grid, the tests) takes it as a Case. A new kind of connection joins as one
// more alternative; code that must treat every kind visits the variant, so that the compiler
// names each place a new alternative has to be handled.
using Case = std::variant<PatternCase, CustomGroup>;

inline bool IsPattern(const Case& c) { return std::holds_alternative<PatternCase>(c); }
inline bool IsCustomGroup(const Case& c) { return std::holds_alternative<CustomGroup>(c); }

// Several lambdas as one visitor: std::visit(Overloaded{[](const PatternCase&) {…}, …}, c).
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
// Spelled out for compilers without class template argument deduction for aggregates (Clang 14).
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// The length C refers to (l of Rn = C·C1·D·l), in the case's own length unit: L of a pattern,
// the characteristic length of a custom group (see CharacteristicLength(const CustomGroup&)).
inline double CharacteristicLength(const Case& c) {
  return std::visit(Overloaded{[](const PatternCase& p) { return p.L; },
                               [](const CustomGroup& g) { return CharacteristicLength(g); }},
                    c);
}

}  // namespace orvanta
