#include "app/design/length_run.h"

#include <utility>

namespace orvanta::app {

void LengthRun::Run() {
  const LengthSearchResult result = FindMinimumLength(input_, *this, [this](int done, int total) {
    const std::lock_guard<std::mutex> lock(mutex_);
    progress_ = LengthProgress{done, total};
  });
  const std::lock_guard<std::mutex> lock(mutex_);
  result_ = result;
}

LengthProgress LengthRun::Progress() {
  const std::lock_guard<std::mutex> lock(mutex_);
  return progress_;
}

LengthSearchResult LengthRun::TakeResult() {
  const std::lock_guard<std::mutex> lock(mutex_);
  return std::move(result_);
}

}  // namespace orvanta::app
