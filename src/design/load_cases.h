#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "design/minimum_length.h"
#include "design/weld_checks.h"
#include "design/weld_design.h"
#include "geometry/calculation_case.h"
#include "solver/search.h"
#include "solver/solve_case.h"

namespace orvanta {

// One load case of a design: the required strength and the load's line (its angle, and for a
// pattern its eccentricity aL; a weld group file's load passes through the file's load point),
// and the case that is solved for it.
struct LoadCase {
  double load = 0.0;   // Pu (LRFD) or Pa (ASD): kips (US) or kN (SI)
  double angle = 0.0;  // degrees from the vertical
  double aL = 0.0;     // a pattern's; 0 for a weld group file
  WeldCase calculation;
  // C of this very case when it is already known (the window's shown case): it is used as it is
  // and the case is not solved again. Never set it for a case other than the one it was found for.
  std::optional<double> knownC;
};

// Two parallel vertical welds loaded normal to their plane: the Manual takes C of the pattern at
// k = 0 with the load at the eccentricity aL along the welds, so kL and the angle are not used.
PatternCase OutOfPlaneCase(PatternCase pattern);

// `base` with the load of a case: a pattern's angle and aL (out of plane: the pattern at k = 0,
// angle 0, OutOfPlaneCase); a weld group file's load angle, through its load point (aL unused).
WeldCase LoadedCase(const WeldCase& base, double angle, double aL, bool outOfPlane = false);

// How a weld group's welds were sized for a design (SolveCaseAtSize).
struct CaseSizing {
  // The group's welds were given sizes: its C is not the group's C as it stands.
  bool resized = false;
  // C is the group's without the welds the short-weld rule cuts down.
  bool shortWeldsLeftOut = false;
};

// The result of one load case.
struct LoadCaseOutcome {
  CaseResult coefficient;  // the search for C (only C and characteristicLength for a known C)
  DesignInput input;       // the design's input with this case's C, l and load
  DesignResult design;     // its strength, ratio, verdict and D_min
  LengthSearchInput lengthInput;
  LengthSearchResult length;
  bool lengthSearched = false;  // a pattern, with the length search asked for
  bool lengthRaised = false;    // L_min raised to 4 × D
  CaseSizing sizing;            // a weld group's welds at their own sizes (SolveCaseAtSize)
};

// Whether a case's length search found a length (Found, or BelowScan).
bool LengthFound(const LoadCaseOutcome& outcome);

// How the solving of the cases ended.
enum class LoadCasesStatus {
  Solved,       // every case has its C and its design
  TooLarge,     // a case's group is beyond what the solver accepts
  TrialLimit,   // a case's search for C did not converge within its trials
  Stopped,      // the observer asked to stop
  Failed,       // a case's search for C failed
  InvalidInput  // a case's C or l gives no design (inputProblem names the value)
};

struct LoadCasesRequest {
  std::vector<LoadCase> cases;  // at least one
  // Electrode, FEXX, edition, basis, units, thickness and the weld size D as given; C, l and the
  // load are each case's, and so is the size the strength counts (a weld shorter than 4 × D
  // counts a quarter of its length, EffectiveWeldSize), which each outcome's input holds.
  DesignInput design;
  SearchOptions options;  // of every search for C (and the model of the length searches)
  // Search each pattern case's minimum length L_min (FindMinimumLength, raised to 4 × D where the
  // strength needs less).
  bool searchLength = true;
};

struct LoadCasesResult {
  LoadCasesStatus status = LoadCasesStatus::Failed;
  // Solved: one per case, in order. Otherwise the cases solved before the one that ended it.
  std::vector<LoadCaseOutcome> outcomes;
  // Not Solved: the case that ended the solving, its search's result and, for InvalidInput, the
  // value that cannot be used.
  std::size_t failedCase = 0;
  CaseResult failedResult;
  std::optional<DesignInputProblem> inputProblem;
  // Solved: the governing case, the largest ratio (the first of equals), whose C, strength and
  // D_min the design reports.
  std::size_t governing = 0;
  // Solved: the case whose L_min is reported: the longest over the cases whose search found one,
  // and a case whose search found none before any that did.
  std::size_t lengthCase = 0;
  // Solved: every case's strength adequate.
  bool strengthOk = false;
};

// The welds of a case as the checks take them: their lengths, their own sizes, and for a weld
// group whether the short-weld rule is each weld's own (always, for a group: it is solved with
// each weld's effective size, SizeWeldsForDesign).
void DescribeWelds(const WeldCase& calculation, WeldCheckInput& checks);

// A weld group made ready for a design at weld size D (sixteenths or mm, the group's unit
// system): every weld gets its size, its own or D, reduced to a quarter of its length where that
// is less (J2.2b: only that weld), and C is per unit of D (referenceSize). False, and the group
// unchanged, where every weld has D: C is then the group's C as it stands.
bool SizeWeldsForDesign(CustomGroup& group, double D);

// How many whole sizes ConfirmMinimumWeldSize tries on either side of its estimate.
inline constexpr int kMinimumSizeSteps = 64;

// C of a case for a design at weld size D. A pattern: its C (one size; the design caps the whole
// group by a short line, EffectiveWeldSize). A weld group: solved with each weld's effective size
// (SizeWeldsForDesign); where the short-weld rule cuts welds down, also without them, and the
// larger C is taken: a weld a fraction of its neighbours' size reaches its ultimate deformation
// long before they do, and the instantaneous center method would let it end the group's
// strength, while the rest of the group carries the load once it has fractured. `resized` tells
// how the group was sized (CaseSizing).
CaseResult SolveCaseAtSize(const WeldCase& calculation, double D, SearchObserver& observer,
                           const SearchOptions& options, CaseSizing* sizing = nullptr);

// The smallest whole size with which every case passes: FindMinimumWeldSize for `checks`, and,
// for a weld group whose C depends on D (welds with sizes of their own, or a weld short at some
// size: the strength is then not D times a constant), C solved again at each candidate, the
// candidate raised one unit at a time until every case's strength and every check pass and
// lowered while the one below passes. The welds without a size of their own take the candidate;
// the others keep theirs. `cases` are the load cases (their C is found with `options`).
MinimumWeldSize ConfirmMinimumWeldSize(const WeldCheckInput& checks,
                                       const std::vector<LoadCase>& cases,
                                       const DesignInput& design, const SearchOptions& options,
                                       double D_required, SearchObserver& observer);

// Solves every case for its own C (or takes its known C), then its design; the searches report
// to `observer` (stop requests end the solving with Stopped). The first case whose search does
// not give a C ends the solving.
LoadCasesResult SolveLoadCases(const LoadCasesRequest& request, SearchObserver& observer);

// The governing case of the outcomes: the largest ratio, the first of equals; 0 for none.
std::size_t GoverningCase(const std::vector<LoadCaseOutcome>& outcomes);

}  // namespace orvanta
