#include "presentation/iteration_log.h"

#include <gtest/gtest.h>

#include <string>

namespace orvanta {
namespace {

class FakeClock final : public Clock {
 public:
  std::int64_t NowSeconds() override { return now; }
  std::int64_t now = 1000;
};

const std::string kEntryZero =
    "\u2022\u00bb\u00bb Iterating Instantaneous Center:\r\n"
    "      xRo    =     0.000000000\r\n"
    "      yRo    =     0.000000000";

class IterationLogTest : public testing::Test {
 protected:
  FakeClock clock;
  StringLogSink sink;
  IterationLog log{clock, sink};
};

TEST_F(IterationLogTest, FirstEntryHasNoLeadingEmptyLine) {
  log.StartRun();
  log.LogIteration(0, 0);
  EXPECT_EQ(sink.text(), kEntryZero);
}

TEST_F(IterationLogTest, ALogOfSpacesCountsAsEmpty) {
  sink.Replace("   ");
  log.StartRun();
  log.LogIteration(0, 0);
  EXPECT_EQ(sink.text(), "   " + kEntryZero);
}

TEST_F(IterationLogTest, EntriesAreSeparatedByOneEmptyLineAndFollowEarlierRuns) {
  sink.Replace("old run");
  log.StartRun();
  log.LogIteration(1.25, -0.5);
  log.LogIteration(0, 0);
  EXPECT_EQ(sink.text(),
            "old run\r\n\r\n"
            "\u2022\u00bb\u00bb Iterating Instantaneous Center:\r\n"
            "      xRo    =     1.250000000\r\n"
            "      yRo    =     -0.500000000\r\n\r\n" +
                kEntryZero);
}

TEST_F(IterationLogTest, ClearsEveryTenSeconds) {
  log.StartRun();
  log.LogIteration(0, 0);
  clock.now += 9;
  log.LogIteration(0, 0);
  EXPECT_EQ(sink.text(), kEntryZero + "\r\n\r\n" + kEntryZero);
  EXPECT_EQ(log.clearCount(), 0);

  clock.now += 1;  // 10 seconds after the start
  log.LogIteration(0, 0);
  EXPECT_EQ(sink.text(),
            "**Previous Iteration DELETED...[1]\r\n"
            "[Iteration Display is cleared every\r\n"
            "10 sec to maintain iteration speed]\r\n\r\n" +
                kEntryZero);
  EXPECT_EQ(log.clearCount(), 1);

  clock.now += 9;  // counted from the clearing, not from the start
  log.LogIteration(0, 0);
  EXPECT_EQ(log.clearCount(), 1);
  clock.now += 1;
  log.LogIteration(0, 0);
  EXPECT_EQ(log.clearCount(), 2);
  EXPECT_EQ(sink.text().rfind("**Previous Iteration DELETED...[2]\r\n", 0), 0u);
}

TEST_F(IterationLogTest, AClockSetBackAlsoClears) {
  log.StartRun();
  clock.now -= 10;
  log.LogIteration(0, 0);
  EXPECT_EQ(log.clearCount(), 1);
}

TEST_F(IterationLogTest, ANewRunRestartsTheCountAndThePeriod) {
  log.StartRun();
  clock.now += 25;
  log.LogIteration(0, 0);
  EXPECT_EQ(log.clearCount(), 1);
  log.StartRun();
  clock.now += 5;
  log.LogIteration(0, 0);
  EXPECT_EQ(log.clearCount(), 0);
}

TEST_F(IterationLogTest, TheCountDoesNotRunOutInALongSearch) {
  log.StartRun();
  for (int i = 0; i < 40000; ++i) {
    clock.now += 10;
    log.LogIteration(0, 0);
  }
  EXPECT_EQ(log.clearCount(), 40000);
  EXPECT_EQ(sink.text().rfind("**Previous Iteration DELETED...[40000]", 0), 0u);
}

TEST(IterationLog, RegionalDecimalSeparator) {
  FakeClock clock;
  StringLogSink sink;
  IterationLog log(clock, sink, ",");
  log.StartRun();
  log.LogIteration(-0.5, 2);
  EXPECT_NE(sink.text().find("xRo    =     -0,500000000\r\n"), std::string::npos);
  EXPECT_NE(sink.text().find("yRo    =     2,000000000"), std::string::npos);
}

}  // namespace
}  // namespace orvanta
