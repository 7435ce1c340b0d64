// The fast search against the reference search outside the standard grid, where some groups have
// two equilibria: the extended grid (8 patterns × angles 0–75° × k 2.2–5 × a 3.5–10, 2,688 cells)
// and the load angles near the vertical (−5° … 5° in steps of 0.5°, k 1–5, a 1–10, 1,512 cells
// for each of the two parallel-line patterns). For every cell where the reference search
// converges, the fast search must end within 1e-6 of it. Prints, per sweep, the cells, the
// agreements, the worst difference, the cells where a second equilibrium was found and the time
// of each method; with --list, every cell that does not agree. Exits 1 when a cell disagrees.
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DORVANTA_BUILD_BENCH=ON
//   cmake --build build-bench --target orvanta_equilibria_sweep
//   build-bench/bin/orvanta_equilibria_sweep [--list] [--jobs N]

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "solver/coefficient.h"
#include "solver/grid.h"
#include "sweep_support.h"

namespace orvanta {
namespace {

struct Sweep {
  const char* name;
  std::vector<GridCell> cells;
};

std::vector<double> Steps(double from, double to, double step) {
  std::vector<double> values;
  const auto count = static_cast<int>(std::lround((to - from) / step));
  for (int i = 0; i <= count; ++i) values.push_back(from + i * step);
  return values;
}

std::vector<Sweep> Sweeps() {
  const std::vector<PatternKind> all(AllPatterns().begin(), AllPatterns().end());
  // 7 k × 8 a = 56 cells per pattern and angle; 48 tables.
  const std::vector<double> ks = {2.2, 2.5, 3, 3.5, 4, 4.5, 5};
  const std::vector<double> as = {3.5, 4, 5, 6, 7, 8, 9, 10};
  // 21 angles × 9 k × 8 a = 1,512 cells per pattern.
  const std::vector<double> nearAngles = Steps(-5, 5, 0.5);
  const std::vector<double> nearKs = Steps(1, 5, 0.5);
  const std::vector<double> nearAs = {1, 2, 3, 4, 5, 6, 8, 10};
  return {
      {"extended grid", MakeGrid(all, StandardAngles(), ks, as)},
      {"near the vertical, vertical-parallel",
       MakeGrid({PatternKind::ParallelVertical}, nearAngles, nearKs, nearAs)},
      {"near the vertical, horizontal-parallel",
       MakeGrid({PatternKind::ParallelHorizontal}, nearAngles, nearKs, nearAs)},
  };
}

}  // namespace
}  // namespace orvanta

int main(int argc, char** argv) {
  using namespace orvanta;
  using bench::Solved;
  const bench::SweepArgs args = bench::ReadSweepArgs(argc, argv, /*takesRandom=*/false);
  const bool list = args.list;

  SearchOptions reference = bench::ReferenceSweepSearch();
  const SearchOptions fast = bench::FastSweepSearch();
  // The reference search as it ends, and the fast search as it was, without the check.
  reference.checkEquilibrium = false;
  SearchOptions unchecked = fast;
  unchecked.checkEquilibrium = false;

  bool allAgree = true;
  for (const Sweep& sweep : Sweeps()) {
    const bench::TimedRun refRun = bench::RunTimed(sweep.cells, 10, reference, args.jobs);
    const bench::TimedRun fastRun = bench::RunTimed(sweep.cells, 10, fast, args.jobs);
    const std::vector<CellResult>& ref = refRun.results;
    const std::vector<CellResult>& fst = fastRun.results;
    const double refSeconds = refRun.seconds;
    const double fastSeconds = fastRun.seconds;
    const std::vector<CellResult> before = RunGrid(sweep.cells, 10, unchecked, args.jobs);

    std::size_t refSolved = 0, agree = 0, fastUnsolved = 0, second = 0, lowerThanRef = 0;
    std::size_t beforeUnsolved = 0, beforeApart = 0;
    double worst = 0.0, beforeWorst = 0.0;
    for (std::size_t i = 0; i < sweep.cells.size(); ++i) {
      const CellResult& r = ref[i];
      const CellResult& f = fst[i];
      if (f.secondC) ++second;
      if (!Solved(r.status)) continue;
      ++refSolved;
      if (!Solved(before[i].status)) {
        ++beforeUnsolved;
      } else if (std::fabs(before[i].C - r.C) > 1e-6) {
        ++beforeApart;
        beforeWorst = std::max(beforeWorst, std::fabs(before[i].C - r.C) / r.C);
      }
      const double diff = Solved(f.status) ? std::fabs(f.C - r.C) : INFINITY;
      if (!Solved(f.status)) ++fastUnsolved;
      bool lower = false;
      if (diff <= 1e-6) {
        ++agree;
      } else if (Solved(f.status) && f.C < r.C) {
        // The reference search ended at the higher of two equilibria: with the check, it reports
        // the fast search's lower one too.
        const GridCell& c = sweep.cells[i];
        SearchOptions checked = reference;
        checked.checkEquilibrium = true;
        SearchObserver quiet;
        const CoefficientResult again =
            ComputeCoefficient(c.kind, 10, c.k * 10, c.a * 10, c.angle, quiet, checked);
        lower = std::fabs(again.C - f.C) <= 1e-6 && f.secondC;
        if (lower) ++lowerThanRef;
      }
      if (Solved(f.status) && !lower && diff > worst) worst = diff;
      const bool beforeApartHere = !Solved(before[i].status) || std::fabs(before[i].C - r.C) > 1e-6;
      if (list && (!(diff <= 1e-6) || beforeApartHere)) {
        const GridCell& c = sweep.cells[i];
        std::printf(
            "  %-22s angle %5.1f k %4.2f a %5.2f  reference %.7f  unchecked %s  fast %s%s\n",
            std::string(PatternSlug(c.kind)).c_str(), c.angle, c.k, c.a, r.C,
            Solved(before[i].status) ? std::to_string(before[i].C).c_str() : "-",
            Solved(f.status) ? std::to_string(f.C).c_str() : "-",
            f.secondC ? "  (second equilibrium)" : "");
      }
    }
    const std::size_t disagree = refSolved - agree - lowerThanRef;
    if (disagree > 0) allAgree = false;
    std::printf(
        "%s: %zu cells, reference converged on %zu; fast within 1e-6 on %zu, lower than the "
        "reference on %zu (where both report the lower of two equilibria), otherwise %zu (unsolved "
        "%zu); worst difference otherwise %.2e; second "
        "equilibrium found on %zu; reference %.1f s, fast %.2f s\n",
        sweep.name, sweep.cells.size(), refSolved, agree, lowerThanRef, disagree, fastUnsolved,
        worst, second, refSeconds, fastSeconds);
    std::printf(
        "  without the check: %zu of those cells unsolved, %zu more than 1e-6 from the reference "
        "(at worst %.1f %%)\n",
        beforeUnsolved, beforeApart, 100 * beforeWorst);
  }
  return allAgree ? 0 : 1;
}
