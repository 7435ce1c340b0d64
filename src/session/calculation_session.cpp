#include "session/calculation_session.h"

#include <type_traits>
#include <utility>
#include <variant>

#include "solver/search.h"

namespace orvanta {
namespace {

// The pattern whose sketch a solution is drawn as: a custom group is drawn as it is given.
PatternKind SketchedPattern(const Case& solved) {
  if (const auto* pattern = std::get_if<PatternCase>(&solved)) return pattern->kind;
  return PatternKind::ParallelVertical;
}

}  // namespace

void DescribeCase(const Case& solved, CalculationRecord& record) {
  std::visit(
      [&record](const auto& c) {
        using T = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<T, PatternCase>) {
          record.pattern = c.kind;
          record.custom.reset();
          record.L = c.L;
          record.kL = c.kL;
          record.aL = c.aL;
          record.angle = c.angle;
        } else {
          // l, the group's characteristic length, in the group's units; the rest does not apply.
          record.pattern = PatternKind::ParallelVertical;
          record.custom = c;
          record.L = CharacteristicLength(c);
          record.kL = 0.0;
          record.aL = 0.0;
          record.angle = 0.0;
        }
      },
      solved);
}

CalculationSession::CalculationSession(std::string program) : program_(std::move(program)) {}

void CalculationSession::ChooseCase(std::optional<Case> inputs) {
  inputs_ = std::move(inputs);
  Withdraw(Withdrawal::CaseChosen);
}

void CalculationSession::ChangeInputs(std::optional<Case> inputs) {
  inputs_ = std::move(inputs);
  Withdraw(Withdrawal::InputsChanged);
}

void CalculationSession::ChangeModel(ElementModel model) {
  model_ = model;
  Withdraw(Withdrawal::InputsChanged);
}

bool CalculationSession::BeginRun(Case solved) {
  if (phase_ != RunPhase::Idle) return false;
  phase_ = RunPhase::Running;
  stopAsked_ = false;
  inputs_ = solved;
  running_ = std::move(solved);
  runningModel_ = model_;
  Withdraw(Withdrawal::NewRun);
  return true;
}

void CalculationSession::RequestStop() {
  stopAsked_ = true;
  if (phase_ == RunPhase::Running) phase_ = RunPhase::Stopping;
}

CloseAnswer CalculationSession::RequestClose() {
  switch (phase_) {
    case RunPhase::Idle:
      return CloseAnswer::Close;
    case RunPhase::Running:
      return CloseAnswer::Refuse;
    case RunPhase::Stopping:
    case RunPhase::Finishing:
    case RunPhase::ClosePending:
      phase_ = RunPhase::ClosePending;
      return CloseAnswer::WhenRunEnds;
  }
  return CloseAnswer::Refuse;
}

void CalculationSession::RunSolved(const CoefficientResult& result) {
  if (phase_ == RunPhase::Running || phase_ == RunPhase::Stopping) phase_ = RunPhase::Finishing;
  if (!running_) return;
  const SearchResult& search = result.search;
  const bool converged = search.status == SearchStatus::Converged;

  SessionResult kept;
  kept.solved = *running_;
  kept.model = runningModel_;
  kept.result = result;
  if (result.solution) {
    kept.solution = SolutionAsSketched(SketchedPattern(kept.solved), *result.solution);
  }

  CalculationRecord& record = kept.record;
  record.program = program_;
  DescribeCase(kept.solved, record);
  record.model = runningModel_.kind;
  record.method = SearchOptions{}.method;
  record.status = search.status;
  record.C = result.C;
  record.trials = search.trials;
  record.hasCenter = converged;
  if (converged) {
    // The search reports the centroid as seen from the center, in the solver's frame: the
    // center lies at the opposite offset, mirrored back for a "Load at Left" sketch.
    const double mirror = IsSketchedMirrored(record.pattern) ? -1.0 : 1.0;
    record.centerX = -search.centerX * mirror;
    record.centerY = -search.centerY;
    record.xRo = search.centerX;
    record.yRo = search.centerY;
  }
  if (result.secondEquilibrium) record.secondC = result.secondEquilibrium->C;

  running_.reset();
  result_ = std::move(kept);
}

void CalculationSession::RunEndedWithoutResult() {
  if (phase_ == RunPhase::Running || phase_ == RunPhase::Stopping) phase_ = RunPhase::Finishing;
  running_.reset();
  Withdraw(Withdrawal::NoResult);
}

bool CalculationSession::EndRun() {
  const bool closeNow = phase_ == RunPhase::ClosePending;
  phase_ = RunPhase::Idle;
  running_.reset();
  return closeNow;
}

std::optional<DesignSource> CalculationSession::Design() const {
  if (!result_) return std::nullopt;
  return DesignSource{result_->solved, result_->result.C, result_->model};
}

std::optional<CalculationRecord> CalculationSession::Record(
    std::string date, const std::optional<DesignInput>& designInput,
    const std::optional<DesignResult>& design) const {
  if (!result_) return std::nullopt;
  CalculationRecord record = result_->record;
  record.date = std::move(date);
  if (designInput && design) {
    record.designInput = designInput;
    record.design = design;
  }
  return record;
}

void CalculationSession::Withdraw(Withdrawal why) {
  result_.reset();
  if (listener_ != nullptr) listener_->OnResultWithdrawn(why);
}

}  // namespace orvanta
