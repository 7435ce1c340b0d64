#include "solver/grid.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <thread>

#include "solver/coefficient.h"
#include "solver/weld_constants.h"

namespace orvanta {

const std::vector<double>& StandardKs() {
  static const std::vector<double> ks = {0,   0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7,
                                         0.8, 0.9, 1.0, 1.2, 1.4, 1.6, 1.8, 2.0};
  return ks;
}

const std::vector<double>& StandardAs() {
  static const std::vector<double> as = {0.10, 0.15, 0.20, 0.25, 0.30, 0.40, 0.50, 0.60,
                                         0.70, 0.80, 0.90, 1.0,  1.2,  1.4,  1.6,  1.8,
                                         2.0,  2.2,  2.4,  2.6,  2.8,  3.0};
  return as;
}

const std::vector<double>& StandardAngles() {
  static const std::vector<double> angles = {0, 15, 30, 45, 60, 75};
  return angles;
}

std::vector<GridCell> MakeGrid(const std::vector<PatternKind>& kinds,
                               const std::vector<double>& angles, const std::vector<double>& ks,
                               const std::vector<double>& as) {
  std::vector<GridCell> cells;
  cells.reserve(kinds.size() * angles.size() * ks.size() * as.size());
  for (PatternKind kind : kinds) {
    for (double angle : angles) {
      for (double k : ks) {
        for (double a : as) cells.push_back({kind, angle, k, a});
      }
    }
  }
  return cells;
}

unsigned DefaultJobs() {
  return std::max(1u, std::thread::hardware_concurrency());
}

namespace {

CellResult SolveCell(const GridCell& cell, double L, const SearchOptions& options) {
  CellResult result;
  try {
    SearchObserver quiet;
    const CoefficientResult r =
        ComputeCoefficient(cell.kind, L, cell.k * L, cell.a * L, cell.angle, quiet, options);
    result.status = r.search.status;
    result.trials = r.search.trials;
    result.elementEvaluations = r.search.elementEvaluations;
    result.failure = r.search.failure;
    if (r.secondEquilibrium) result.secondC = r.secondEquilibrium->C;
    // At the trial limit the last estimate stands, marked by the status.
    result.C =
        r.search.status == SearchStatus::TrialLimit ? CoefficientOfLoad(r.search.P, r.Lp) : r.C;
  } catch (const std::bad_alloc&) {
    result.status = SearchStatus::Failed;
    result.failure.kind = FailureKind::OutOfMemory;
  } catch (const std::exception&) {
    result.status = SearchStatus::Failed;
    result.failure.kind = FailureKind::Internal;
  }
  return result;
}

}  // namespace

std::vector<CellResult> RunGrid(const std::vector<GridCell>& cells, double L,
                                const SearchOptions& options, unsigned jobs,
                                const std::function<void(std::size_t done)>& progress) {
  std::vector<CellResult> results(cells.size());
  if (jobs == 0) jobs = DefaultJobs();
  const std::size_t threads = std::max<std::size_t>(1, std::min<std::size_t>(jobs, cells.size()));

  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> done{0};
  std::mutex mutex;
  std::condition_variable finished;
  auto work = [&] {
    for (std::size_t i = next++; i < cells.size(); i = next++) {
      results[i] = SolveCell(cells[i], L, options);
      if (++done == cells.size()) {
        std::lock_guard<std::mutex> lock(mutex);
        finished.notify_all();
      }
    }
  };

  std::vector<std::thread> workers;
  workers.reserve(threads);
  for (std::size_t t = 0; t < threads; ++t) workers.emplace_back(work);
  if (progress) {
    std::unique_lock<std::mutex> lock(mutex);
    while (!finished.wait_for(lock, std::chrono::milliseconds(100),
                              [&] { return done.load() == cells.size(); })) {
      const std::size_t count = done.load();
      lock.unlock();
      progress(count);
      lock.lock();
    }
  }
  for (std::thread& worker : workers) worker.join();
  if (progress) progress(cells.size());
  return results;
}

}  // namespace orvanta
