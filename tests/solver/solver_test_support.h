#pragma once

#include <string>
#include <vector>

#include "geometry/weld_group.h"
#include "presentation/texts.h"
#include "solver/search.h"
#include "solver/working_frame.h"

namespace orvanta::test_support {

// Records what a search reports, and asks for a stop once a given number of trials is reported.
class RecordingObserver : public SearchObserver {
 public:
  void OnTrial(const TrialReport& report) override { trials.push_back(report); }
  bool StopRequested() override {
    ++stopChecks;
    return stopAfter > 0 && static_cast<long long>(trials.size()) >= stopAfter;
  }
  void OnStopped() override { ++stopped; }
  void OnConverged(const TrialReport& report) override { converged.push_back(report); }
  void OnConcentric(double P) override { concentric.push_back(P); }
  void OnFailed(const SearchFailure& failure) override {
    failureStates.push_back(failure);
    failures.push_back(FailureMessage(failure));
  }
  void Yield() override { ++yields; }
  void OnResultFromCheck() override { ++resultFromCheck; }

  std::vector<TrialReport> trials;
  std::vector<TrialReport> converged;
  std::vector<double> concentric;
  std::vector<SearchFailure> failureStates;
  std::vector<std::string> failures;  // as worded for the user
  long long stopAfter = 0;
  long long stopChecks = 0;
  int stopped = 0;
  long long yields = 0;
  int resultFromCheck = 0;
};

// A line in the solver's working frame, with its Angle and Slope filled in.
inline WeldLine PreparedLine(double x1, double y1, double x2, double y2) {
  WeldLine line;
  line.Start = {x1, y1};
  line.End = {x2, y2};
  SetLineDirection(line);
  return line;
}

}  // namespace orvanta::test_support
