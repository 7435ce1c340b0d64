#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvanta {

// The current date and time in whole seconds.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t NowSeconds() = 0;
};

class SystemClock final : public Clock {
 public:
  std::int64_t NowSeconds() override;
};

// Where the log's text lives: the window's rich text box, a terminal, a string in a test.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Append(std::string_view text) = 0;   // insert at the end of the text
  virtual void Replace(std::string_view text) = 0;  // replace the whole text
  // True when the text holds nothing but space characters.
  virtual bool IsBlank() const = 0;
};

// A sink that keeps the text in memory.
class StringLogSink final : public LogSink {
 public:
  void Append(std::string_view text) override { text_ += text; }
  void Replace(std::string_view text) override { text_ = text; }
  bool IsBlank() const override { return text_.find_first_not_of(' ') == std::string::npos; }
  const std::string& text() const { return text_; }
  void Clear() { text_.clear(); }

 private:
  std::string text_;
};

// The iteration log: one block of three lines per trial center, CR LF line breaks, blocks
// separated by an empty line. So that appending stays fast however long a search runs, the log
// empties itself every 10 seconds of a run and says so:
//   **Previous Iteration DELETED...[n]
//   [Iteration Display is cleared every
//   10 sec to maintain iteration speed]
class IterationLog {
 public:
  static constexpr std::int64_t kClearSeconds = 10;
  static constexpr std::string_view kEntryTitle =
      "\u2022\u00bb\u00bb Iterating Instantaneous Center:";

  IterationLog(Clock& clock, LogSink& sink, std::string decimalSeparator = ".");

  // Begins a run: the clearing period counts from now and the clearing count restarts at 0.
  void StartRun();
  // Appends the entry of one trial center (in the user's units), clearing first when 10 seconds
  // or more have passed, either way, since the run began or the log was last cleared.
  void LogIteration(double x, double y);

  // Appends a line of text as its own block: what the entries that follow are.
  void LogNotice(std::string_view text);
  // The notice before the trials of a checking search that gave the result.
  static constexpr std::string_view kCheckSearchNotice =
      "The result comes from a checking search: its trials follow.";
  // Clearings in this run. Unlike a 16-bit count it does not run out in a long search.
  std::int64_t clearCount() const { return clearCount_; }

  // The text of one entry, without the empty line that separates it from the previous one.
  std::string EntryText(double x, double y) const;
  static std::string ClearingNotice(std::int64_t count);

 private:
  Clock& clock_;
  LogSink& sink_;
  std::string decimalSeparator_;
  std::int64_t startTime_ = 0;
  std::int64_t clearCount_ = 0;
};

}  // namespace orvanta
