#pragma once

#include <atomic>
#include <mutex>

#include "design/minimum_length.h"
#include "solver/search.h"

namespace orvanta::app {

// How far a minimum-length search has come: `done` of about `total` coefficient searches; total
// is 0 until the search has said.
struct LengthProgress {
  int done = 0;
  int total = 0;
};

// One minimum-length search for the design panel, run on a worker thread, in the same pattern as
// the window's SearchRun: it is the search's observer there, the panel's Cancel sets a flag that
// every coefficient search reads once per trial, and its progress is kept under a lock for the
// panel's timer to show. The panel keeps the run until its worker has ended.
class LengthRun final : public SearchObserver {
 public:
  explicit LengthRun(const LengthSearchInput& input) : input_(input) {}

  // Runs the search; called once, on the worker thread.
  void Run();

  // Thread-safe: asks the search to stop at the end of its trial.
  void RequestStop() { stop_.store(true, std::memory_order_relaxed); }
  // Thread-safe: the progress so far.
  LengthProgress Progress();
  // How the search ended; called once, after Run() has returned.
  LengthSearchResult TakeResult();

  // SearchObserver, on the worker thread.
  bool StopRequested() override { return stop_.load(std::memory_order_relaxed); }

 private:
  const LengthSearchInput input_;
  std::atomic<bool> stop_{false};
  // Guards progress_ and result_.
  std::mutex mutex_;
  LengthProgress progress_;
  LengthSearchResult result_;
};

}  // namespace orvanta::app
