// What the sweep programs (one pass over a set of cells, with their own figures, not Google
// Benchmark programs) share: their command line, the reference and fast search they compare, and
// each search timed over a set of cells.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "solver/grid.h"
#include "solver/search.h"

namespace orvanta::bench {

struct SweepArgs {
  bool list = false;       // --list: every cell that differs
  unsigned jobs = 0;       // --jobs N: threads of the grid (0: one per core)
  int randomCount = 5000;  // --random N: random cells, for the programs that draw them
};

// Reads [--list] [--jobs N] and, when `takesRandom`, [--random N]; prints the usage and exits 2
// on anything else.
inline SweepArgs ReadSweepArgs(int argc, char** argv, bool takesRandom) {
  SweepArgs args;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--list") {
      args.list = true;
    } else if (arg == "--jobs" && i + 1 < argc) {
      args.jobs = static_cast<unsigned>(std::atoi(argv[++i]));
    } else if (takesRandom && arg == "--random" && i + 1 < argc) {
      args.randomCount = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: %s [--list] [--jobs N]%s\n", argv[0],
                   takesRandom ? " [--random N]" : "");
      std::exit(2);
    }
  }
  return args;
}

// The reference search as the tables are made (100,000 trials at most) and the fast search with
// the same limit.
inline SearchOptions ReferenceSweepSearch() {
  SearchOptions reference;
  reference.method = SearchMethod::Reference;
  reference.maxTrials = 100000;
  return reference;
}

inline SearchOptions FastSweepSearch() {
  SearchOptions fast = ReferenceSweepSearch();
  fast.method = SearchMethod::Fast;
  return fast;
}

inline bool Solved(SearchStatus status) {
  return status == SearchStatus::Converged || status == SearchStatus::Concentric;
}

// The cells solved with `options`, and the seconds it took.
struct TimedRun {
  std::vector<CellResult> results;
  double seconds = 0.0;
};

inline TimedRun RunTimed(const std::vector<GridCell>& cells, double L, const SearchOptions& options,
                         unsigned jobs) {
  const auto start = std::chrono::steady_clock::now();
  TimedRun run;
  run.results = RunGrid(cells, L, options, jobs);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return run;
}

}  // namespace orvanta::bench
