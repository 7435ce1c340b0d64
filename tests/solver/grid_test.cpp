/*
 * Tests MakeGrid, which crosses lists of patterns, angles, k and a into cells, and the two runners
 * that solve them. RunGrid returns a vector of results, while StreamGrid pulls cells from a
 * callback and pushes results to a sink. The tests check the sizes of the standard lists and the
 * order of the cells. They also check that results are identical for any thread count and match
 * ComputeCoefficient cell by cell, that progress and failure status are reported, and that
 * streaming keeps order, bounds how far the threads lead and passes a sink's exception on.
 */
#include "solver/grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <vector>

#include "presentation/texts.h"
#include "solver/coefficient.h"

namespace orvanta {
namespace {

TEST(Grid, StandardListsMakeSixteenThousandCells) {
  EXPECT_EQ(StandardKs().size(), 16u);
  EXPECT_EQ(StandardAs().size(), 22u);
  EXPECT_EQ(StandardAngles(), (std::vector<double>{0, 15, 30, 45, 60, 75}));
  EXPECT_EQ(StandardKs().front(), 0);
  EXPECT_EQ(StandardKs().back(), 2.0);
  EXPECT_EQ(StandardAs().front(), 0.10);
  EXPECT_EQ(StandardAs()[4], 0.30);
  EXPECT_EQ(StandardAs()[5], 0.40);
  EXPECT_EQ(StandardAs().back(), 3.0);
  const std::vector<PatternKind> all(AllPatterns().begin(), AllPatterns().end());
  // Each pattern gives 6 × 16 × 22 = 2112 cells, so the expected 16896 holds only with eight
  // patterns.
  EXPECT_EQ(MakeGrid(all, StandardAngles(), StandardKs(), StandardAs()).size(), 16896u);
}

TEST(Grid, CellsNestPatternAngleKThenA) {
  const std::vector<GridCell> cells = MakeGrid(
      {PatternKind::CLoadLeft, PatternKind::ParallelVertical}, {30, 0}, {0.5, 0.1}, {1, 2, 3});
  // The product is 2 × 2 × 2 × 3 = 24. The indices show a changing fastest, k every 3 cells, angle
  // every 6 and pattern every 12. Each list keeps its given order, so 30 comes before 0 and 0.5
  // before 0.1.
  ASSERT_EQ(cells.size(), 24u);
  EXPECT_EQ(cells[0].kind, PatternKind::CLoadLeft);
  EXPECT_EQ(cells[0].angle, 30);
  EXPECT_EQ(cells[0].k, 0.5);
  EXPECT_EQ(cells[0].a, 1);
  EXPECT_EQ(cells[1].a, 2);
  EXPECT_EQ(cells[3].k, 0.1);
  EXPECT_EQ(cells[6].angle, 0);
  EXPECT_EQ(cells[12].kind, PatternKind::ParallelVertical);
  EXPECT_EQ(cells[23].a, 3);
}

// The cells are shared out among the threads as they come free, so each thread count takes them
// in a different order; the results must not depend on it.
TEST(Grid, ResultsDoNotDependOnTheNumberOfThreads) {
  const std::vector<GridCell> cells =
      MakeGrid({PatternKind::RectangleHorizontal, PatternKind::InvertedLLeft}, {0, 45},
               {0, 0.3, 1.4}, {0.1, 0.5, 2.0});
  SearchOptions options;
  options.method = SearchMethod::Fast;
  options.maxTrials = 100;
  // The 10 is the length that scales each cell's k and a, as the direct computation below does
  // with c.k * 10 and c.a * 10.
  const std::vector<CellResult> one = RunGrid(cells, 10, options, 1);
  ASSERT_EQ(one.size(), cells.size());
  for (unsigned jobs : {2u, 3u, 7u, 100u}) {
    SCOPED_TRACE(jobs);
    const std::vector<CellResult> many = RunGrid(cells, 10, options, jobs);
    ASSERT_EQ(many.size(), cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
      // The doubles are compared exactly, so every thread count must give bit-identical results,
      // not merely close ones.
      EXPECT_EQ(many[i].C, one[i].C) << i;
      EXPECT_EQ(many[i].trials, one[i].trials) << i;
      EXPECT_EQ(many[i].status, one[i].status) << i;
    }
  }
  // Each result is the cell's own.
  for (std::size_t i = 0; i < cells.size(); ++i) {
    SearchObserver quiet;
    const GridCell& c = cells[i];
    const CoefficientResult r =
        ComputeCoefficient(c.kind, 10, c.k * 10, c.a * 10, c.angle, quiet, options);
    EXPECT_EQ(one[i].C, r.C) << i;
    // With the Fast method and 100 trials, every cell of this small grid is expected to converge.
    EXPECT_EQ(one[i].status, SearchStatus::Converged);
    EXPECT_EQ(one[i].elementEvaluations, r.search.elementEvaluations);
  }
}

TEST(Grid, ProgressCountsUpToTheLastCell) {
  const std::vector<GridCell> cells =
      MakeGrid({PatternKind::CLoadRight}, {0, 30}, StandardKs(), {0.2, 1.0});
  std::vector<std::size_t> reports;
  SearchOptions options;
  options.method = SearchMethod::Fast;
  // The callback receives the number of cells finished so far.
  RunGrid(cells, 10, options, 2, [&](std::size_t done) { reports.push_back(done); });
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back(), cells.size());
  // Reports may repeat a count but never go back.
  for (std::size_t i = 1; i < reports.size(); ++i) EXPECT_GE(reports[i], reports[i - 1]);
  // No cells: one report of 0.
  reports.clear();
  // An empty grid returns no results but still reports once.
  EXPECT_TRUE(
      RunGrid({}, 10, options, 4, [&](std::size_t done) { reports.push_back(done); }).empty());
  EXPECT_EQ(reports, std::vector<std::size_t>{0});
}

TEST(Grid, CellsThatCannotBeSolvedAreMarked) {
  // A rectangle ten thousand times as long as it is wide has too many elements; a trial limit of
  // two leaves the last estimate.
  const std::vector<GridCell> cells = {{PatternKind::RectangleVertical, 0, 0.0001, 0.5},
                                       {PatternKind::CLoadRight, 0, 0.5, 0.5}};
  SearchOptions options;
  options.maxTrials = 2;
  const std::vector<CellResult> results = RunGrid(cells, 10, options, 2);
  // A cell refused as too large carries a C of 0 and a failure that has a message.
  EXPECT_EQ(results[0].status, SearchStatus::TooLarge);
  EXPECT_EQ(results[0].C, 0);
  EXPECT_NE(results[0].failure.kind, FailureKind::None);
  EXPECT_FALSE(FailureMessage(results[0].failure).empty());
  // Stopping at the trial limit still leaves a positive C from the last estimate.
  EXPECT_EQ(results[1].status, SearchStatus::TrialLimit);
  EXPECT_EQ(results[1].trials, 2);
  EXPECT_GT(results[1].C, 0);
}

// Results reach the sink in the order of the cells, however many threads compute them, and the
// threads never run far ahead of the sink: the memory held does not grow with the table.
TEST(Grid, StreamHandsResultsOnInOrderAndKeepsTheThreadsClose) {
  // Concentric cells (a = 0) need no search, so many of them are quick.
  constexpr std::size_t kCount = 30000;
  // Each cell is a pure function of its index, so the sink can rebuild the same cell. k steps
  // through 0 to 2.0 in 0.1 over 21 values, and a is 0.5 on every seventh index and 0 otherwise.
  const auto cellAt = [](std::size_t i) {
    return GridCell{AllPatterns()[i % kPatternCount], 0.0, 0.1 * static_cast<double>(i % 21),
                    i % 7 == 0 ? 0.5 : 0.0};
  };
  SearchOptions options;
  options.method = SearchMethod::Fast;
  for (unsigned jobs : {1u, 3u}) {
    SCOPED_TRACE(jobs);
    // The highest index the cell callback has been asked for. It is atomic because worker threads
    // call that callback.
    std::atomic<std::size_t> furthest{0};
    // handed and inOrder are plain variables, so the test relies on the sink being called by one
    // thread at a time.
    std::size_t handed = 0;
    std::size_t widestGap = 0;
    bool inOrder = true;
    StreamGrid(
        kCount,
        [&](std::size_t i) {
          std::size_t seen = furthest.load();
          // On failure compare_exchange_weak reloads seen. The loop ends once this index is stored
          // or a larger one already is.
          while (i > seen && !furthest.compare_exchange_weak(seen, i)) {
          }
          return cellAt(i);
        },
        10, options, jobs,
        [&](std::size_t i, CellResult&& result) {
          inOrder = inOrder && i == handed;
          // How far cell requests have run ahead of the result now being handed on.
          widestGap = std::max(widestGap, furthest.load() - i);
          ++handed;
          SearchObserver quiet;
          const GridCell c = cellAt(i);
          // Only indices 0, 1000, …, 29000 are recomputed directly, which is 30 checks for each
          // thread count.
          if (i % 1000 == 0) {
            const CoefficientResult r =
                ComputeCoefficient(c.kind, 10, c.k * 10, c.a * 10, c.angle, quiet, options);
            EXPECT_EQ(result.C, r.C) << i;
          }
        });
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(handed, kCount);
    // The lead may be at most 4096 cells plus one per thread.
    EXPECT_LE(widestGap, 4096u + jobs);
  }
}

TEST(Grid, StreamPassesOnTheSinksExceptionAndEndsItsThreads) {
  SearchOptions options;
  options.method = SearchMethod::Fast;
  std::size_t handed = 0;
  EXPECT_THROW(StreamGrid(
                   1000,
                   [](std::size_t) {
                     return GridCell{PatternKind::CLoadRight, 0, 0.5, 0};
                   },
                   10, options, 2,
                   [&](std::size_t i, CellResult&&) {
                     ++handed;
                     // The sink throws on index 10, which is the eleventh result.
                     if (i == 10) throw std::runtime_error("disk full");
                   }),
               std::runtime_error);
  // Indices 0 to 10 reached the sink, and none did after the throw.
  EXPECT_EQ(handed, 11u);
}

}  // namespace
}  // namespace orvanta
