#pragma once

// The default of every choice a request leaves open, once for every front end (the command line,
// the Python module and the window's panels read them here). The table in docs/command-line.md,
// "Defaults", lists them.

#include "design/weld_design.h"
#include "solver/search.h"

namespace orvanta {

// The search for a standard weld pattern: the fixed-point step rule, whose trials the iteration
// log and the window show, one for one.
inline constexpr SearchMethod kDefaultPatternMethod = SearchMethod::Reference;
// The search for a weld group file: Newton steps, checked. The plain step rule of the reference
// search cycles on many groups until its safeguard takes over after 1,000 trials.
inline constexpr SearchMethod kDefaultGroupMethod = SearchMethod::Fast;
// The search of a table of C: its cells are independent cases, and Newton steps give each the
// reference search's C to within 1e-6 in a fraction of the trials.
inline constexpr SearchMethod kDefaultTableMethod = SearchMethod::Fast;
// The search for a bolt group, a pattern or a file: Newton steps, the same equilibrium in a few
// trials.
inline constexpr SearchMethod kDefaultBoltMethod = SearchMethod::Fast;

// The element model of `solve` for a standard pattern: one element per working unit, the
// window's figures.
inline constexpr ModelKind kDefaultPatternSolveModel = ModelKind::Reference;
// The element model of a weld group file: divided by the length of its welds.
inline constexpr ModelKind kDefaultGroupModel = ModelKind::Refined;
// The element model of a design: the refined one, which matches the Manual's tables of C.
inline constexpr ModelKind kDefaultDesignModel = ModelKind::Refined;

// The trials a search may take before it gives up with an estimate.
inline constexpr long long kDefaultMaxTrials = 100000;

// The edition of AISC 360 a design cites: kDefaultEdition of the design library.

}  // namespace orvanta
