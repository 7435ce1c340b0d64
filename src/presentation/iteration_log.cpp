#include "presentation/iteration_log.h"

#include <chrono>
#include <cstdlib>

#include "format/number_format.h"

namespace orvanta {

std::int64_t SystemClock::NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

IterationLog::IterationLog(Clock& clock, LogSink& sink, std::string decimalSeparator)
    : clock_(clock), sink_(sink), decimalSeparator_(std::move(decimalSeparator)) {}

void IterationLog::StartRun() {
  startTime_ = clock_.NowSeconds();
  clearCount_ = 0;
}

std::string IterationLog::ClearingNotice(std::int64_t count) {
  return "**Previous Iteration DELETED...[" + std::to_string(count) +
         "]\r\n[Iteration Display is cleared every\r\n" + std::to_string(kClearSeconds) +
         " sec to maintain iteration speed]";
}

std::string IterationLog::EntryText(double x, double y) const {
  std::string text(kEntryTitle);
  text += "\r\n      xRo    =     ";
  text += FormatLogCoordinate(x, decimalSeparator_);
  text += "\r\n      yRo    =     ";
  text += FormatLogCoordinate(y, decimalSeparator_);
  return text;
}

void IterationLog::LogIteration(double x, double y) {
  const std::int64_t elapsed = clock_.NowSeconds() - startTime_;
  if (std::llabs(elapsed) >= kClearSeconds) {
    ++clearCount_;
    startTime_ = clock_.NowSeconds();
    sink_.Replace(ClearingNotice(clearCount_));
  }
  std::string text;
  if (!sink_.IsBlank()) text = "\r\n\r\n";
  text += EntryText(x, y);
  sink_.Append(text);
}

void IterationLog::LogNotice(std::string_view text) {
  std::string block;
  if (!sink_.IsBlank()) block = "\r\n\r\n";
  block += text;
  sink_.Append(block);
}

}  // namespace orvanta
