// The scalar and the vector element pass side by side on the standard grid (8 patterns × 6 angles
// × 16 k × 22 a, L = 10: 16,896 cells): the time of each, one after the other in the same run, and
// how far the vector pass's C and trial counts lie from the scalar pass's.
//
//   build-bench/bin/orvanta_element_pass_compare [reference|fast] [reference|refined] [JOBS]
//
// Not a Google Benchmark program: one pass over the grid with each element pass.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "solver/grid.h"

namespace orvanta {
namespace {

struct Pass {
  std::vector<CellResult> results;
  double seconds = 0.0;
  double cpuSeconds = 0.0;  // of every thread: on a shared machine the steadier figure
  long long evaluations = 0;
};

Pass Run(const std::vector<GridCell>& cells, SearchOptions options, ElementPass pass,
         unsigned jobs) {
  options.elementPass = pass;
  Pass out;
  const auto start = std::chrono::steady_clock::now();
  const std::clock_t cpuStart = std::clock();
  out.results = RunGrid(cells, 10, options, jobs);
  out.cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (const CellResult& r : out.results) out.evaluations += r.elementEvaluations;
  return out;
}

int Main(int argc, char** argv) {
  const std::string method = argc > 1 ? argv[1] : "reference";
  const std::string model = argc > 2 ? argv[2] : "reference";
  const unsigned jobs = argc > 3 ? static_cast<unsigned>(std::atoi(argv[3])) : 1;
  SearchOptions options;
  options.method = method == "fast" ? SearchMethod::Fast : SearchMethod::Reference;
  if (model == "refined") options.model = ElementModel::Refined();
  options.maxTrials = 100000;
  const std::vector<GridCell> cells =
      MakeGrid(std::vector<PatternKind>(AllPatterns().begin(), AllPatterns().end()),
               StandardAngles(), StandardKs(), StandardAs());

  std::printf("vector pass: %s\n", VectorElementPassTarget());
  const Pass scalar = Run(cells, options, ElementPass::Scalar, jobs);
  const Pass vector = Run(cells, options, ElementPass::Vector, jobs);
  double worst = 0.0;
  std::size_t worstCell = 0;
  std::size_t sameC = 0;
  std::size_t sameTrials = 0;
  long long worstTrials = 0;
  std::size_t statusDiffers = 0;
  const double limits[] = {1e-13, 1e-12, 1e-11, 1e-10, 1e-9, 1e-8, 1e-7, 2e-7};
  std::size_t beyond[8] = {};
  std::size_t trialsBeyondOne = 0;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const CellResult& s = scalar.results[i];
    const CellResult& v = vector.results[i];
    if (s.status != v.status) ++statusDiffers;
    if (s.C == v.C) ++sameC;
    if (s.trials == v.trials) ++sameTrials;
    worstTrials = std::max(worstTrials, std::llabs(s.trials - v.trials));
    if (std::llabs(s.trials - v.trials) > 1) ++trialsBeyondOne;
    const double relative = s.C != 0 ? std::fabs(v.C - s.C) / std::fabs(s.C) : std::fabs(v.C);
    for (int k = 0; k < 8; ++k) {
      if (relative > limits[k]) ++beyond[k];
    }
    if (relative > worst) {
      worst = relative;
      worstCell = i;
    }
  }
  std::printf("%s search, %s model, %u thread(s), %zu cells\n", method.c_str(), model.c_str(), jobs,
              cells.size());
  std::printf("  scalar: %.3f s (CPU %.3f s), %lld element evaluations, %.1f M/s of CPU\n",
              scalar.seconds, scalar.cpuSeconds, scalar.evaluations,
              static_cast<double>(scalar.evaluations) / scalar.cpuSeconds / 1e6);
  std::printf(
      "  vector: %.3f s (CPU %.3f s), %lld element evaluations, %.1f M/s of CPU "
      "(%.2f x in time, %.2f x in CPU)\n",
      vector.seconds, vector.cpuSeconds, vector.evaluations,
      static_cast<double>(vector.evaluations) / vector.cpuSeconds / 1e6,
      scalar.seconds / vector.seconds, scalar.cpuSeconds / vector.cpuSeconds);
  std::printf("  same C: %zu, same trials: %zu, status differs: %zu\n", sameC, sameTrials,
              statusDiffers);
  std::printf("  cells whose C differs by more than (relative):");
  for (int k = 0; k < 8; ++k) std::printf(" %g: %zu;", limits[k], beyond[k]);
  std::printf(" trials differing by more than 1: %zu\n", trialsBeyondOne);
  const GridCell& c = cells[worstCell];
  std::printf(
      "  worst relative difference of C: %.3g (pattern %d, angle %g, k %g, a %g: %.10f / "
      "%.10f, trials %lld / %lld); worst trial difference %lld\n",
      worst, static_cast<int>(c.kind), c.angle, c.k, c.a, scalar.results[worstCell].C,
      vector.results[worstCell].C, scalar.results[worstCell].trials,
      vector.results[worstCell].trials, worstTrials);
  return 0;
}

}  // namespace
}  // namespace orvanta

int main(int argc, char** argv) {
  return orvanta::Main(argc, argv);
}
