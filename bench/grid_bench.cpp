// Speed of the coefficient tables: the whole standard grid (8 patterns × 6 angles × 16 k × 22 a,
// L = 10: 16,896 cells) with the reference and the fast search, on one thread and on all cores,
// and with the refined model; and the slowest cells one by one. The counters give the element
// evaluations of one pass over the grid and the mean trials per cell.
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DORVANTA_BUILD_BENCH=ON
//   cmake --build build-bench --target orvanta_grid_bench && build-bench/bin/orvanta_grid_bench

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "slow_cells.h"
#include "solver/coefficient.h"
#include "solver/grid.h"

namespace orvanta {
namespace {

const std::vector<GridCell>& StandardGrid() {
  static const std::vector<GridCell> cells =
      MakeGrid(std::vector<PatternKind>(AllPatterns().begin(), AllPatterns().end()),
               StandardAngles(), StandardKs(), StandardAs());
  return cells;
}

// Arguments: the method (0 reference, 1 fast), the model (0 reference, 1 refined), the number of
// threads (0: all cores) and the element pass (0 scalar, 1 vector).
void BM_StandardGrid(benchmark::State& state) {
  SearchOptions options;
  options.method = state.range(0) == 1 ? SearchMethod::Fast : SearchMethod::Reference;
  if (state.range(1) == 1) options.model = ElementModel::Refined();
  options.maxTrials = 100000;
  const auto jobs = static_cast<unsigned>(state.range(2));
  options.elementPass = state.range(3) == 1 ? ElementPass::Vector : ElementPass::Scalar;
  long long evaluations = 0;
  long long trials = 0;
  std::size_t unsolved = 0;
  for (auto _ : state) {
    const std::vector<CellResult> results = RunGrid(StandardGrid(), 10, options, jobs);
    evaluations = 0;
    trials = 0;
    unsolved = 0;
    for (const CellResult& r : results) {
      evaluations += r.elementEvaluations;
      trials += r.trials;
      if (r.status != SearchStatus::Converged) ++unsolved;
    }
  }
  const auto cells = static_cast<double>(StandardGrid().size());
  state.counters["element_evals"] = static_cast<double>(evaluations);
  state.counters["trials_per_cell"] = static_cast<double>(trials) / cells;
  state.counters["unsolved"] = static_cast<double>(unsolved);
  state.counters["threads"] = static_cast<double>(jobs == 0 ? DefaultJobs() : jobs);
  state.SetLabel(std::string(options.method == SearchMethod::Fast ? "fast" : "reference") +
                 (options.model.kind == ModelKind::Refined ? " refined" : "") +
                 (options.elementPass == ElementPass::Vector
                      ? std::string(" vector ") + VectorElementPassTarget()
                      : std::string(" scalar")));
}
// The reference search takes about a minute of CPU per pass with the scalar element pass: one
// pass is enough.
BENCHMARK(BM_StandardGrid)
    ->ArgsProduct({{0}, {0}, {1, 0}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK(BM_StandardGrid)
    ->ArgsProduct({{1}, {0, 1}, {1, 0}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The slowest cells of the reference search, and the two it cannot finish by the plain step rule,
// with the fast search.
void BM_FastCell(benchmark::State& state) {
  const bench::SlowCell& c = bench::kSlowCells[state.range(0)];
  SearchOptions options;
  options.method = SearchMethod::Fast;
  long long evaluations = 0;
  long long trials = 0;
  for (auto _ : state) {
    SearchObserver quiet;
    const CoefficientResult r =
        ComputeCoefficient(c.kind, 10, c.k * 10, c.a * 10, c.angle, quiet, options);
    evaluations = r.search.elementEvaluations;
    trials = r.search.trials;
    benchmark::DoNotOptimize(r);
  }
  state.counters["element_evals"] = static_cast<double>(evaluations);
  state.counters["trials"] = static_cast<double>(trials);
  state.SetLabel(c.label);
}
BENCHMARK(BM_FastCell)->DenseRange(0, bench::kSlowCellCount - 1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvanta
