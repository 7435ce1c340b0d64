// The two searches against each other near a concentric load, where a group may balance the load
// in two states: the rotation about a center near the group, and the nearly translating group whose
// elements are all past their peak, whose center lies far away. Two sets of cases, L = 10:
//
// - the sweep: the eight patterns × k ∈ {0.5, 1, 2} × angles 0°, 5°, … 90° × eccentricities of
//   1e-6 … 1e-1 of the group's size (the farthest end of a line from the centroid), two per decade;
// - random cases: pattern, k uniform in 0.1 … 3, the angle uniform in 0 … 90°, the eccentricity
//   log-uniform in 1e-6 … 1 of the group's size (a fixed seed, so every run draws the same cases).
//
// For each set it prints the cells, those where both searches converge, those where their C differ
// by more than 1e-6 and by more than 1e-4, the worst difference (relative), the cells where the
// fast search is the higher one, the cells reported with a second equilibrium and the time of each
// method. With --list, every cell that differs by more than 1e-6. Exits 1 when a cell differs by
// more than 1e-6.
//
//   build-bench/bin/orvanta_near_concentric_sweep [--list] [--jobs N] [--random N]

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/patterns.h"
#include "geometry/weld_group.h"
#include "solver/coefficient.h"
#include "sweep_support.h"
#include "solver/grid.h"

namespace orvanta {
namespace {

constexpr double kL = 10.0;

// The farthest end of a line from the centroid, in units of L.
double SizeOverL(PatternKind kind, double k) {
  const WeldGroup group = MakePatternGroup(kind, kL, k * kL);
  const WeldPoint c = Centroid(group);
  double size = 0.0;
  for (const WeldLine& line : group) {
    for (const WeldPoint& p : {line.Start, line.End}) {
      size = std::max(size, std::hypot(p.X - c.X, p.Y - c.Y));
    }
  }
  return size / kL;
}

std::vector<GridCell> SweepCells() {
  std::vector<GridCell> cells;
  for (const PatternKind kind : AllPatterns()) {
    for (const double k : {0.5, 1.0, 2.0}) {
      const double size = SizeOverL(kind, k);
      for (int angle = 0; angle <= 90; angle += 5) {
        for (int tenth = -60; tenth <= -10; tenth += 5) {
          cells.push_back({kind, static_cast<double>(angle), k,
                           size * std::pow(10.0, tenth / 10.0)});
        }
      }
    }
  }
  return cells;
}

std::vector<GridCell> RandomCells(int count) {
  std::mt19937_64 random(20261214);
  std::uniform_int_distribution<int> pattern(0, 7);
  std::uniform_real_distribution<double> k(0.1, 3.0);
  std::uniform_real_distribution<double> angle(0.0, 90.0);
  std::uniform_real_distribution<double> decade(-6.0, 0.0);
  std::vector<GridCell> cells;
  for (int i = 0; i < count; ++i) {
    GridCell cell;
    cell.kind = AllPatterns()[static_cast<std::size_t>(pattern(random))];
    cell.k = k(random);
    cell.angle = angle(random);
    cell.a = SizeOverL(cell.kind, cell.k) * std::pow(10.0, decade(random));
    cells.push_back(cell);
  }
  return cells;
}

}  // namespace
}  // namespace orvanta

int main(int argc, char** argv) {
  using namespace orvanta;
  using bench::Solved;
  const bench::SweepArgs args = bench::ReadSweepArgs(argc, argv, /*takesRandom=*/true);
  const bool list = args.list;
  const SearchOptions reference = bench::ReferenceSweepSearch();
  const SearchOptions fast = bench::FastSweepSearch();

  struct Set {
    const char* name;
    std::vector<GridCell> cells;
  };
  const std::vector<Set> sets = {{"sweep", SweepCells()}, {"random", RandomCells(args.randomCount)}};
  bool allAgree = true;
  for (const Set& set : sets) {
    const bench::TimedRun refRun = bench::RunTimed(set.cells, kL, reference, args.jobs);
    const bench::TimedRun fastRun = bench::RunTimed(set.cells, kL, fast, args.jobs);
    const std::vector<CellResult>& ref = refRun.results;
    const std::vector<CellResult>& fst = fastRun.results;
    const double refSeconds = refRun.seconds;
    const double fastSeconds = fastRun.seconds;
    std::size_t both = 0, apart6 = 0, apart4 = 0, fastHigher = 0, second = 0;
    double worst = 0.0;
    for (std::size_t i = 0; i < set.cells.size(); ++i) {
      const CellResult& r = ref[i];
      const CellResult& f = fst[i];
      if (r.secondC || f.secondC) ++second;
      if (!Solved(r.status) || !Solved(f.status)) {
        if (list) {
          const GridCell& c = set.cells[i];
          std::printf("  unsolved: %-22s angle %6.3f k %.4f a %.4e  reference %d  fast %d\n",
                      std::string(PatternSlug(c.kind)).c_str(), c.angle, c.k, c.a,
                      static_cast<int>(r.status), static_cast<int>(f.status));
        }
        continue;
      }
      ++both;
      const double diff = std::fabs(f.C - r.C);
      if (diff > 1e-6) ++apart6;
      if (diff > 1e-4) ++apart4;
      if (diff > 1e-6 && f.C > r.C) ++fastHigher;
      worst = std::max(worst, diff / std::min(f.C, r.C));
      if (list && diff > 1e-6) {
        const GridCell& c = set.cells[i];
        std::printf(
            "  %-22s angle %6.3f k %.4f a %.4e  reference %.7f%s  fast %.7f%s\n",
            std::string(PatternSlug(c.kind)).c_str(), c.angle, c.k, c.a, r.C,
            r.secondC ? " (second)" : "", f.C, f.secondC ? " (second)" : "");
      }
    }
    if (apart6 > 0) allAgree = false;
    std::printf(
        "%s: %zu cells, both converged on %zu; apart by more than 1e-6 on %zu, more than 1e-4 on "
        "%zu (worst %.2f %%), the fast search higher on %zu; second equilibrium on %zu; "
        "reference %.1f s, fast %.1f s\n",
        set.name, set.cells.size(), both, apart6, apart4, 100 * worst, fastHigher, second,
        refSeconds, fastSeconds);
  }
  return allAgree ? 0 : 1;
}
