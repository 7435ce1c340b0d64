#include "session/calculation_session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "solver/search.h"

namespace orvanta {
namespace {

// Counts the withdrawals the session reports.
class CountingListener final : public SessionListener {
 public:
  void OnResultWithdrawn(Withdrawal why) override {
    ++withdrawn;
    last = why;
  }
  int withdrawn = 0;
  std::optional<Withdrawal> last;
};

CaseResult Solve(const Case& c, ElementModel model = ElementModel::Reference()) {
  SearchObserver quiet;
  SearchOptions options;
  options.model = model;
  options.withElements = true;
  return SolveCase(c, quiet, options);
}

// A short search: a C-shaped group loaded from the right.
const PatternCase kCRight{PatternKind::CLoadRight, 10.0, 5.0, 2.5, 0.0};
// Two horizontal lines 50 apart with aL = 100 at 0°: two equilibria, the lower C kept.
const PatternCase kTwoEquilibria{PatternKind::ParallelHorizontal, 10.0, 50.0, 100.0, 0.0};

// A session whose last run found C for `c`.
void SolveIn(CalculationSession& session, const Case& c) {
  ASSERT_TRUE(session.BeginRun(c));
  session.RunSolved(Solve(c, session.Model()));
  ASSERT_TRUE(session.EndRun() == false);
}

TEST(CalculationSession, KeepsTheFoundResultWithEverythingThatGoesWithIt) {
  CalculationSession session("Orvanta 1.0");
  CountingListener listener;
  session.SetListener(&listener);
  SolveIn(session, kTwoEquilibria);

  ASSERT_TRUE(session.Result().has_value());
  const CaseResult engine = Solve(kTwoEquilibria);
  EXPECT_EQ(session.Result()->result.C, engine.C);
  ASSERT_TRUE(session.Result()->result.secondEquilibrium.has_value());
  EXPECT_TRUE(session.Result()->result.solution.has_value());
  const std::optional<DesignSource> design = session.Design();
  ASSERT_TRUE(design.has_value());
  EXPECT_EQ(design->C, engine.C);
  EXPECT_TRUE(IsPattern(design->solved));

  const std::optional<CalculationRecord> record = session.Record("2026-12-13 19:00", {}, {});
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->program, "Orvanta 1.0");
  EXPECT_EQ(record->date, "2026-12-13 19:00");
  const auto* solved = std::get_if<PatternCase>(&record->calculation);
  ASSERT_NE(solved, nullptr);
  EXPECT_EQ(solved->kind, PatternKind::ParallelHorizontal);
  EXPECT_EQ(solved->L, 10.0);
  EXPECT_EQ(solved->kL, 50.0);
  EXPECT_EQ(solved->aL, 100.0);
  EXPECT_EQ(solved->angle, 0.0);
  EXPECT_EQ(record->C, engine.C);
  EXPECT_EQ(record->trials, engine.trials);
  ASSERT_TRUE(record->ic.has_value());
  EXPECT_EQ(record->ic->X, engine.ic->X);
  EXPECT_EQ(record->ic->Y, engine.ic->Y);
  ASSERT_TRUE(record->secondC.has_value());
  EXPECT_EQ(*record->secondC, engine.secondEquilibrium->C);
  EXPECT_FALSE(record->design.has_value());
  // Only the run's own start withdrew (there was nothing yet).
  EXPECT_EQ(listener.withdrawn, 1);
}

// Every change that invalidates the result goes through the one withdrawal: the result, the
// second equilibrium, the solution, the design's C and the record go together, and the listener
// hears of it. The pattern change after a two-equilibria result is among them.
TEST(CalculationSession, EveryChangeOfTheInputsWithdrawsTheResult) {
  struct Change {
    std::string name;
    std::function<void(CalculationSession&)> apply;
    Withdrawal why;
  };
  const std::vector<Change> changes = {
      {"another pattern",
       [](CalculationSession& s) {
         s.ChooseCase(PatternCase{PatternKind::ParallelVertical, 10.0, 50.0, 100.0, 0.0});
       },
       Withdrawal::CaseChosen},
      {"the custom group chosen", [](CalculationSession& s) { s.ChooseCase(CustomGroup{}); },
       Withdrawal::CaseChosen},
      {"another dimension",
       [](CalculationSession& s) {
         PatternCase c = kTwoEquilibria;
         c.angle = 3.0;
         s.ChangeInputs(c);
       },
       Withdrawal::InputsChanged},
      {"the same values again", [](CalculationSession& s) { s.ChangeInputs(kTwoEquilibria); },
       Withdrawal::InputsChanged},
      {"no pattern", [](CalculationSession& s) { s.ChangeInputs(std::nullopt); },
       Withdrawal::InputsChanged},
      {"a custom group", [](CalculationSession& s) { s.ChangeInputs(CustomGroup{}); },
       Withdrawal::InputsChanged},
      {"the refined model", [](CalculationSession& s) { s.ChangeModel(ElementModel::Refined()); },
       Withdrawal::InputsChanged},
      {"a new run", [](CalculationSession& s) { EXPECT_TRUE(s.BeginRun(kCRight)); },
       Withdrawal::NewRun},
      {"a stopped run",
       [](CalculationSession& s) {
         EXPECT_TRUE(s.BeginRun(kCRight));
         s.RequestStop();
         s.RunEndedWithoutResult();
         EXPECT_FALSE(s.EndRun());
       },
       Withdrawal::NoResult},
  };
  const CaseResult engine = Solve(kTwoEquilibria);
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    CalculationSession session("Orvanta 1.0");
    CountingListener listener;
    session.SetListener(&listener);
    ASSERT_TRUE(session.BeginRun(kTwoEquilibria));
    session.RunSolved(engine);
    session.EndRun();
    ASSERT_TRUE(session.Result().has_value());
    const int before = listener.withdrawn;

    change.apply(session);

    EXPECT_FALSE(session.Result().has_value());
    EXPECT_FALSE(session.Design().has_value());
    EXPECT_FALSE(session.Record("", {}, {}).has_value());
    EXPECT_GT(listener.withdrawn, before);
    EXPECT_EQ(listener.last, change.why);
  }
}

// The run protocol: the phases a calculation passes through, what a close gets in each, and the
// commands that change nothing where they do not apply.
TEST(CalculationSession, RunPhases) {
  struct Step {
    std::string command;
    RunPhase phase;  // after the command
  };
  struct Sequence {
    std::string name;
    std::vector<Step> steps;
    bool closesAtEnd;  // EndRun's answer at the end
  };
  const std::vector<Sequence> sequences = {
      {"found", {{"begin", RunPhase::Running}, {"solved", RunPhase::Finishing}}, false},
      {"refused inputs", {{"begin", RunPhase::Running}, {"none", RunPhase::Finishing}}, false},
      {"stopped",
       {{"begin", RunPhase::Running}, {"stop", RunPhase::Stopping}, {"none", RunPhase::Finishing}},
       false},
      {"close refused while running",
       {{"begin", RunPhase::Running},
        {"close", RunPhase::Running},
        {"solved", RunPhase::Finishing}},
       false},
      {"close after stop waits",
       {{"begin", RunPhase::Running},
        {"stop", RunPhase::Stopping},
        {"close", RunPhase::ClosePending},
        {"none", RunPhase::ClosePending},
        {"stop", RunPhase::ClosePending}},
       true},
      {"close while the outcome shows",
       {{"begin", RunPhase::Running},
        {"none", RunPhase::Finishing},
        {"close", RunPhase::ClosePending}},
       true},
      {"second begin ignored",
       {{"begin", RunPhase::Running},
        {"begin", RunPhase::Running},
        {"solved", RunPhase::Finishing}},
       false},
  };
  const CaseResult engine = Solve(kCRight);
  for (const Sequence& sequence : sequences) {
    SCOPED_TRACE(sequence.name);
    CalculationSession session("Orvanta 1.0");
    for (const Step& step : sequence.steps) {
      SCOPED_TRACE(step.command);
      if (step.command == "begin") {
        const bool wasIdle = !session.Calculating();
        EXPECT_EQ(session.BeginRun(kCRight), wasIdle);
      } else if (step.command == "stop") {
        session.RequestStop();
        EXPECT_TRUE(session.StopAsked());
      } else if (step.command == "close") {
        const RunPhase before = session.Phase();
        const CloseAnswer answer = session.RequestClose();
        EXPECT_EQ(answer,
                  before == RunPhase::Running ? CloseAnswer::Refuse : CloseAnswer::WhenRunEnds);
      } else if (step.command == "solved") {
        session.RunSolved(engine);
      } else {
        session.RunEndedWithoutResult();
      }
      EXPECT_EQ(session.Phase(), step.phase);
      EXPECT_TRUE(session.Calculating());
      EXPECT_EQ(session.Running(), step.phase == RunPhase::Running);
    }
    EXPECT_EQ(session.EndRun(), sequence.closesAtEnd);
    EXPECT_EQ(session.Phase(), RunPhase::Idle);
    EXPECT_FALSE(session.Calculating());
    EXPECT_EQ(session.RequestClose(), CloseAnswer::Close);
    EXPECT_EQ(session.Phase(), RunPhase::Idle);
  }
}

// Stop between runs (as Exit asks it) is remembered until the next Calculate, and changes no
// phase; the next run starts afresh.
TEST(CalculationSession, StopBetweenRunsIsRememberedUntilTheNextRun) {
  CalculationSession session("Orvanta 1.0");
  EXPECT_FALSE(session.StopAsked());
  session.RequestStop();
  EXPECT_TRUE(session.StopAsked());
  EXPECT_EQ(session.Phase(), RunPhase::Idle);
  ASSERT_TRUE(session.BeginRun(kCRight));
  EXPECT_FALSE(session.StopAsked());
}

// The record describes the center as the user sketched the group: the center the picture draws,
// on the far side of the centroid from a vertical load (the group turns away from it), so to the
// right for the "Load at Left" shapes. The log's pair stays in the search's frame, where the load
// always lies to the right: the centroid lies to the right of the center for both.
TEST(CalculationSession, RecordShowsTheCenterAsSketched) {
  struct Row {
    PatternKind kind;
    double loadSide;  // the sign of the load point's x in the sketch
  };
  for (const Row& row :
       {Row{PatternKind::CLoadRight, 1.0}, Row{PatternKind::CLoadLeft, -1.0},
        Row{PatternKind::InvertedLRight, 1.0}, Row{PatternKind::InvertedLLeft, -1.0}}) {
    SCOPED_TRACE(static_cast<int>(row.kind));
    PatternCase c = kCRight;
    c.kind = row.kind;
    CalculationSession session("Orvanta 1.0");
    SolveIn(session, c);
    const std::optional<CalculationRecord> record = session.Record("", {}, {});
    ASSERT_TRUE(record.has_value());
    ASSERT_TRUE(record->ic.has_value());
    ASSERT_TRUE(session.Result()->result.solution.has_value());
    const Solution& sketched = *session.Result()->result.solution;
    ASSERT_TRUE(sketched.hasCenter);
    EXPECT_EQ(record->ic->X, sketched.center.X);
    EXPECT_EQ(record->ic->Y, sketched.center.Y);
    EXPECT_GT(sketched.loadPoint.X * row.loadSide, 0.0);
    EXPECT_LT(record->ic->X * row.loadSide, -1e-6);
    // The log's numbers stay those of the search.
    EXPECT_EQ(record->centroidFromCenter.X, session.Result()->result.centroidFromCenter.X);
    EXPECT_EQ(record->centroidFromCenter.Y, session.Result()->result.centroidFromCenter.Y);
    EXPECT_GT(record->centroidFromCenter.X, 1e-6);
  }
}

// A custom group's result and record carry the group itself; the design's l is its
// characteristic length.
TEST(CalculationSession, CustomGroupIsKeptWithItsOwnFacts) {
  CustomGroup group;
  for (const double x : {0.0, 4.0}) {
    WeldLine line;
    line.Start = WeldPoint{x, 0.0};
    line.End = WeldPoint{x, 8.0};
    group.lines.push_back(line);
  }
  group.loadPoint = WeldPoint{10.0, 4.0};
  CalculationSession session("Orvanta 1.0");
  SolveIn(session, group);
  const std::optional<CalculationRecord> record = session.Record("", {}, {});
  ASSERT_TRUE(record.has_value());
  const auto* kept = std::get_if<CustomGroup>(&record->calculation);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->lines.size(), 2u);
  EXPECT_EQ(record->C, Solve(group).C);
  EXPECT_GT(record->C, 0.0);
  const std::optional<DesignSource> design = session.Design();
  ASSERT_TRUE(design.has_value());
  EXPECT_TRUE(IsCustomGroup(design->solved));
  EXPECT_EQ(CharacteristicLength(design->solved), 8.0);
}

}  // namespace
}  // namespace orvanta
