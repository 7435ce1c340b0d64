#pragma once

#include <ostream>
#include <string_view>

#include "presentation/iteration_log.h"
#include "solver/search.h"

namespace orvanta {

// Writes the iteration log to a stream. A stream cannot be rewritten, so a clearing of the log
// starts the notice on a new line instead of erasing what was written.
class StreamLogSink final : public LogSink {
 public:
  explicit StreamLogSink(std::ostream& out) : out_(out) {}
  void Append(std::string_view text) override {
    out_ << text;
    blank_ = blank_ && text.find_first_not_of(' ') == std::string_view::npos;
  }
  void Replace(std::string_view text) override {
    if (!blank_) out_ << "\r\n";
    out_ << text;
    blank_ = text.find_first_not_of(' ') == std::string_view::npos;
  }
  bool IsBlank() const override { return blank_; }
  void Finish() {
    if (!blank_) out_ << "\r\n";
    out_.flush();
  }

 private:
  std::ostream& out_;
  bool blank_ = true;
};

class CliObserver final : public SearchObserver {
 public:
  explicit CliObserver(IterationLog* log) : log_(log) {}
  void OnTrial(const TrialReport& report) override {
    if (log_ == nullptr) return;
    log_->LogIteration(report.centroidFromCenter.X, report.centroidFromCenter.Y);
  }

 private:
  IterationLog* log_;
};

}  // namespace orvanta
