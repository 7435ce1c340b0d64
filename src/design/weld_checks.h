#pragma once

// The edition of AISC 360 a design is checked to, the clause of each check in every
// edition (one table), and the fillet-weld checks besides the strength: minimum size, maximum
// size along an edge, minimum length, the base metal's thickness. Each check is data (name,
// clause, status, value, limit, unit); the presentation library words it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/weld_design.h"
#include "geometry/calculation_case.h"

namespace orvanta {

// The editions of AISC 360 (Edition) are in weld_design.h.

// "360-22": the command line's and the settings' name of the edition.
std::string_view EditionName(Edition edition);
// "16th": the edition of the Steel Construction Manual that goes with the edition of AISC 360.
std::string_view ManualEditionName(Edition edition);
// "AISC 360-22 with the Steel Construction Manual, 16th Edition".
std::string EditionText(Edition edition);
// "360-22" or "AISC 360-22" (any case); nullopt for any other text.
std::optional<Edition> ParseEdition(std::string_view text);

// What a clause is cited for.
enum class Clause {
  Strength,             // the available strength of fillet welds, φ = 0.75 / Ω = 2.00
  DirectionalIncrease,  // the directional increase 1 + 0.50 sin^1.5 θ (k_ds)
  InstantaneousCenter,  // the instantaneous center method's element law
  ConcentricRule,       // longitudinal + transverse welds, 0.85 / 1.5
  MinimumSize,          // Table J2.4
  MaximumSize,          // along an edge
  MinimumLength,        // 4 × size, or the size taken as a quarter of the length
  BaseMetal,            // the base metal's minimum thickness for the weld
  Electrode,            // C1 of the electrode
  OutOfPlane,           // two vertical welds loaded normal to their plane: C at k = 0
};
inline constexpr int kClauseCount = 10;

// The clause for the edition: "J2.2b, Table J2.4", "Manual Part 8, Table 8-3", … The one table
// of clause numbers.
std::string_view ClauseText(Edition edition, Clause clause);

enum class CheckStatus { Pass, Fail, Warning, NotChecked };
// "pass", "fail", "warning", "not-checked".
std::string_view CheckStatusName(CheckStatus status);

// The unit of a check's value and limit.
enum class CheckUnit {
  Force,     // kips or kN
  WeldSize,  // sixteenths of an inch or mm
  Length,    // in or mm
};

struct WeldCheck {
  Clause clause = Clause::Strength;
  std::string name;  // "strength", "minimum-size", … (the JSON name)
  CheckStatus status = CheckStatus::NotChecked;
  std::optional<double> value;  // what the weld has
  std::optional<double> limit;  // what the check asks
  CheckUnit unit = CheckUnit::WeldSize;
  // Minimum length, a short line: the size taken for the strength, a quarter of the line.
  std::optional<double> effectiveSize;
};

// ---- The rules --------------------------------------------------------------------------------

// Table J2.4's minimum fillet size for the thinner part joined: MinimumFilletSize (weld_design.h).

// Along the edge of a part of thickness T (in or mm), the largest fillet (sixteenths or mm): T
// for T under 1/4 in (6 mm), T − 1/16 in (T − 2 mm) otherwise.
inline constexpr double kEdgeThicknessLimitInches = 0.25;
inline constexpr double kEdgeThicknessLimitMm = 6;
inline constexpr double kEdgeReductionSixteenths = 1;
inline constexpr double kEdgeReductionMm = 2;
double MaximumEdgeFilletSize(double T, UnitSystem units);

// A fillet weld designed for strength is at least this many times its size long; a shorter one
// counts with an effective size of a quarter of its length.
inline constexpr double kMinimumLengthPerSize = 4;
// The weld size D (sixteenths or mm) as a length (in or mm), and back.
double WeldSizeAsLength(double D, UnitSystem units);
double LengthAsWeldSize(double length, UnitSystem units);

// The base metal's minimum thickness so that its shear rupture strength (0.6·Fu·t per face)
// matches the weld's (0.6·FEXX·0.707·w per weld, E70): t_min = 3.09·D/Fu for welds on one side,
// 6.19·D/Fu for welds on both sides of the part (D in sixteenths, Fu in ksi, t in inches), times
// C1 for an electrode other than E70. In SI the same with D in mm, Fu in MPa and t in mm: the
// factor times 16 × 6.894757 (3.09 → 340.87 mm·MPa/mm).
inline constexpr double kBaseMetalOneSide = 3.09;
inline constexpr double kBaseMetalTwoSides = 6.19;
double BaseMetalMinimumThickness(double D, double C1, double Fu, int sides, UnitSystem units);

// The largest tensile strength Fu of the base metal accepted: MaxElectrodeStrength's 300 ksi.
constexpr double MaxMaterialStrength(UnitSystem units) {
  return MaxElectrodeStrength(units);
}

// ---- The checks -------------------------------------------------------------------------------

struct WeldCheckInput {
  Edition edition = kDefaultEdition;
  UnitSystem units = UnitSystem::Us;
  double D = 0.0;   // sixteenths or mm
  double C1 = 1.0;  // of the electrode or of FEXX
  std::optional<double> thickness;      // of the thinner part joined
  std::optional<double> edgeThickness;  // of the part whose edge the weld runs along
  // The length of every weld (line or arc) of the group, in or mm; a weld of no length is left
  // out.
  std::vector<double> weldLengths;
  // The own size of every weld, in the order of weldLengths, sixteenths or mm (WeldOwnSizes);
  // empty, or nullopt for a weld, where the weld has D. Where a group gives sizes, the checks take
  // each weld at its own size: the minimum size the smallest, the size at an edge and the base
  // metal the largest, the minimum length each weld against four times its own size.
  std::vector<std::optional<double>> weldOwnSizes;
  // The short-weld rule is in C (a weld group solved with each weld's effective size,
  // EffectiveWeldSizes): the strength takes D itself, and no short weld caps the whole group.
  bool sizePerWeld = false;
  std::optional<double> baseFu;         // ksi or MPa
  std::optional<double> baseThickness;  // in or mm
  int weldSides = 1;                    // 1 or 2: welds on one or both sides of the base metal
};

// The length of every weld of a case, in its length unit: a pattern's lines (for its L and kL),
// or a group's lines and arcs (along their curves).
std::vector<double> WeldLengths(const WeldCase& calculation);

// The own size of every weld of a case in the design's size unit (sixteenths of an inch for a
// group in inches, mm for one in mm), in the order of WeldLengths; nullopt where the weld has the
// design's D (every weld of a pattern).
std::vector<std::optional<double>> WeldOwnSizes(const WeldCase& calculation);

// The size of weld i: its own, else D.
double WeldSizeOf(const WeldCheckInput& input, std::size_t i);

// The size taken for the strength: D, or a quarter of the shortest weld where that is less (the
// whole group capped by its shortest weld, as a pattern's C is found with one size). With
// sizePerWeld, D: each weld's own cap is in C.
double EffectiveWeldSize(const WeldCheckInput& input);

// The size each weld counts with (J2.2b): its size, or a quarter of its length where that is
// less; only that weld is reduced.
std::vector<double> EffectiveWeldSizes(const WeldCheckInput& input);

// The checks besides the strength, in a fixed order: minimum size, maximum size along an edge,
// minimum length, base metal. A check whose inputs were not given is NotChecked.
std::vector<WeldCheck> FilletWeldChecks(const WeldCheckInput& input);

// The strength check: the required strength against the available strength.
WeldCheck StrengthCheck(double load, const DesignResult& result);

// ---- The minimum size --------------------------------------------------------------------------

// How the search for the smallest weld size that passes every check ended.
enum class MinimumSizeStatus {
  Found,       // the size passes the strength and every given check
  ShortWeld,   // no size reaches the load: a short weld counts with at most a quarter of its length
  NoSizeFits,  // the size the strength (or Table J2.4) needs is above what another check allows
};

struct MinimumWeldSize {
  MinimumSizeStatus status = MinimumSizeStatus::Found;
  // Found: the smallest whole size (sixteenths or mm) that passes every check, and the check that
  // sets it ("strength" or "minimum-size"): one unit less fails that check.
  double D = 0.0;
  // The size the load needs, not rounded (the strength's lower bound).
  double required = 0.0;
  // Found: the governing lower bound; NoSizeFits: the check that allows no size as large as the
  // lower bound ("maximum-size-at-edge" or "base-metal-thickness"); ShortWeld: "minimum-length".
  std::string check;
  Clause clause = Clause::Strength;
  // NoSizeFits: the smallest size the lower bounds ask (whole) and the largest the barring check
  // allows (not rounded); ShortWeld: the largest size the short weld counts with, a quarter of
  // its length, and the length of that weld.
  double lowerBound = 0.0;
  double upperBound = 0.0;
  double shortestWeld = 0.0;
};

// The smallest whole weld size (a sixteenth of an inch or a mm) with which the design passes every
// check of `checks` (its D is not used) and the strength: D_required is the size the load needs
// at the strength per unit size of the design (ComputeDesign's D_required), and the strength
// counts the size a short weld is reduced to (EffectiveWeldSize). Every candidate is confirmed
// with the checks themselves.
MinimumWeldSize FindMinimumWeldSize(const WeldCheckInput& checks, double D_required);

// Adequate only when the strength check and every given check pass (a warning is not a failure:
// a short weld's reduced size is already in the strength).
bool ChecksPass(const std::vector<WeldCheck>& checks);

}  // namespace orvanta
