#pragma once

namespace orvanta {

// The points where a long computation gives its host a chance to serve other work (a window
// repaints, a Stop click is recorded). The host decides how often it really yields; most calls
// should cost no more than a clock check.
class YieldPoint {
 public:
  virtual ~YieldPoint() = default;
  virtual void Yield() = 0;
};

// For callers that never yield.
class NoYield final : public YieldPoint {
 public:
  void Yield() override {}
};

}  // namespace orvanta
