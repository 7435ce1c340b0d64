#pragma once

#include <ostream>
#include <sstream>
#include <string_view>

#include "presentation/iteration_log.h"
#include "solver/search.h"

namespace orvanta {

// Writes the iteration log to a stream when the search has ended. A stream cannot be rewritten,
// so a clearing of the log starts the notice on a new line instead of erasing what was written.
// The text waits in memory until Finish, so that the log of a search whose result came from a
// checking search can be replaced by that search's trials (Discard): the log then shows as many
// trials as the result counts.
class StreamLogSink final : public LogSink {
 public:
  explicit StreamLogSink(std::ostream& out) : out_(out) {}
  void Append(std::string_view text) override {
    text_ << text;
    blank_ = blank_ && text.find_first_not_of(' ') == std::string_view::npos;
  }
  void Replace(std::string_view text) override {
    if (!blank_) text_ << "\r\n";
    text_ << text;
    blank_ = text.find_first_not_of(' ') == std::string_view::npos;
  }
  bool IsBlank() const override { return blank_; }
  // Forgets what was written since the start or the last Discard.
  void Discard() {
    text_.str({});
    blank_ = true;
  }
  void Finish() {
    if (!blank_) text_ << "\r\n";
    out_ << text_.str();
    out_.flush();
  }

 private:
  std::ostream& out_;
  std::ostringstream text_;
  bool blank_ = true;
};

class CliObserver final : public SearchObserver {
 public:
  // Without a log (nullptr) the trials are not written; `sink` is the log's.
  CliObserver(IterationLog* log, StreamLogSink* sink = nullptr) : log_(log), sink_(sink) {}
  void OnTrial(const TrialReport& report) override {
    if (log_ == nullptr) return;
    log_->LogIteration(report.centroidFromCenter.X, report.centroidFromCenter.Y);
  }
  // The log keeps the notice and the trials of the search that gave the result.
  void OnResultFromCheck() override {
    if (log_ == nullptr) return;
    if (sink_ != nullptr) sink_->Discard();
    log_->StartRun();
    log_->LogNotice(IterationLog::kCheckSearchNotice);
  }

 private:
  IterationLog* log_;
  StreamLogSink* sink_;
};

}  // namespace orvanta
