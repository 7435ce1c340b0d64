#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "request/table_request.h"

namespace orvanta {
namespace {

std::optional<TableRequest> Read(const TableValues& values, NameStyle style, std::string& message) {
  std::ostringstream err;
  std::optional<TableRequest> request = ReadTableRequest(values, style, err);
  message = err.str();
  return request;
}

// A pattern alone is the Manual's table: the standard k and a at the angle 0, L = 10, the fast
// search on the reference model, all cores; --all is every pattern at the six standard angles.
TEST(TableRequest, ValuesLeftOpenAreTheStandardTable) {
  std::string message;
  TableValues one;
  one.pattern = "c-load-right";
  const auto table = Read(one, NameStyle::Keyword, message);
  ASSERT_TRUE(table) << message;
  EXPECT_EQ(message, "");
  EXPECT_EQ(table->shape.kinds, std::vector<PatternKind>{PatternKind::CLoadRight});
  EXPECT_EQ(table->shape.angles, std::vector<double>{0.0});
  EXPECT_EQ(table->shape.ks, StandardKs());
  EXPECT_EQ(table->shape.as, StandardAs());
  EXPECT_EQ(table->L, 10.0);
  EXPECT_EQ(table->options.method, SearchMethod::Fast);
  EXPECT_EQ(table->options.model.kind, ModelKind::Reference);
  EXPECT_EQ(table->options.elementPass, ElementPass::Scalar);
  EXPECT_EQ(table->jobs, 0u);

  TableValues all;
  all.all = true;
  all.ks = "0.5";
  all.as = "1, 2";
  all.jobs = "3";
  all.search.method = "reference";
  const auto every = Read(all, NameStyle::Option, message);
  ASSERT_TRUE(every) << message;
  EXPECT_EQ(every->shape.kinds.size(), 8u);
  EXPECT_EQ(every->shape.angles, StandardAngles());
  EXPECT_EQ(every->shape.count(), 8u * 6u * 1u * 2u);
  EXPECT_EQ(every->options.method, SearchMethod::Reference);
  EXPECT_EQ(every->jobs, 3u);
}

// The order of the cells: k before a gives every cell once in the CSV's order (pattern, angle, k,
// a); a before k (the Markdown tables) gives the same cells, each once, whose CSV positions
// name them.
TEST(TableRequest, BothOrdersVisitEveryCellOnce) {
  TableShape shape;
  shape.kinds = {PatternKind::ParallelVertical, PatternKind::InvertedLLeft};
  shape.angles = {0.0, 30.0, 60.0};
  shape.ks = {0.0, 0.5, 1.0, 2.0};
  shape.as = {0.1, 0.2, 3.0};
  std::vector<GridCell> csv;
  for (PatternKind kind : shape.kinds) {
    for (double angle : shape.angles) {
      for (double k : shape.ks) {
        for (double a : shape.as) csv.push_back({kind, angle, k, a});
      }
    }
  }
  ASSERT_EQ(shape.count(), csv.size());
  const auto same = [](const GridCell& x, const GridCell& y) {
    return x.kind == y.kind && x.angle == y.angle && x.k == y.k && x.a == y.a;
  };
  for (bool aOutside : {false, true}) {
    shape.aOutside = aOutside;
    std::vector<int> seen(csv.size(), 0);
    for (std::size_t i = 0; i < shape.count(); ++i) {
      std::size_t position = 0;
      const GridCell cell = shape.Cell(i, &position);
      ASSERT_LT(position, csv.size());
      EXPECT_TRUE(same(cell, csv[position])) << i;
      if (!aOutside) {
        EXPECT_EQ(position, i);
      }
      ++seen[position];
    }
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; }));
  }
  // a before k: within a table the first row is a's first value over every k.
  shape.aOutside = true;
  EXPECT_EQ(shape.Cell(1).k, 0.5);
  EXPECT_EQ(shape.Cell(1).a, 0.1);
  EXPECT_EQ(shape.Cell(4).a, 0.2);
}

// Every refusal, with the value named as its user typed it: the option on the command line, the
// keyword in a script. The cells' range is checked before a thread starts, naming the cell.
TEST(TableRequest, RefusalsNameTheValueInTheFrontEndsWords) {
  struct Case {
    TableValues values;
    const char* option;
    const char* keyword;
  };
  const auto pattern = [](auto change) {
    TableValues v;
    v.pattern = "4";
    change(v);
    return v;
  };
  const Case cases[] = {
      {pattern([](TableValues& v) { v.all = true; }),
       "--all takes every pattern and the standard angles: give it without --pattern and --angle.",
       "all takes every pattern and the standard angles: give it without pattern and angle."},
      {pattern([](TableValues& v) { v.pattern.clear(); }),
       "Give --pattern (0-7 or vertical-parallel, horizontal-parallel, vertical-rectangular, "
       "horizontal-rectangular, c-load-right, c-load-left, inverted-l-right, inverted-l-left) or "
       "--all.",
       "Give pattern (0-7 or vertical-parallel, horizontal-parallel, vertical-rectangular, "
       "horizontal-rectangular, c-load-right, c-load-left, inverted-l-right, inverted-l-left) or "
       "all."},
      {pattern([](TableValues& v) { v.angles = "0,x"; }),
       "--angle must be a comma-separated list of numbers: \"0,x\"",
       "angle must be a comma-separated list of numbers: \"0,x\""},
      {pattern([](TableValues& v) { v.as = "0.5,-0.25"; }),
       "--a cannot hold negative values: -0.25", "a cannot hold negative values: -0.25"},
      {pattern([](TableValues& v) { v.L = "-3"; }),
       "The value for L cannot be negative: -3; it must be from 1e-100 to 1e100.",
       "The value for L cannot be negative: -3; it must be from 1e-100 to 1e100."},
      {pattern([](TableValues& v) { v.jobs = "4097"; }),
       "--jobs must be a whole number from 1 to 4096: \"4097\"",
       "jobs must be a whole number from 1 to 4096: \"4097\""},
      {pattern([](TableValues& v) { v.jobs = "0"; }),
       "--jobs must be a whole number from 1 to 4096: \"0\"",
       "jobs must be a whole number from 1 to 4096: \"0\""},
      {pattern([](TableValues& v) { v.search.maxTrials = 0; }), "--max-trials must be 1 or more.",
       "max_trials must be 1 or more."},
      {pattern([](TableValues& v) {
         v.ks = "0.5,1e300";
         v.as = "1";
       }),
       "k = 1e300, a = 1, angle 0: kL = 1e301 is out of range: it must be 0 or from 1e-100 to "
       "1e100.",
       "k = 1e300, a = 1, angle 0: kL = 1e301 is out of range: it must be 0 or from 1e-100 to "
       "1e100."},
      {pattern([](TableValues& v) {
         v.ks = "0.5";
         v.as = "1,1e300";
       }),
       "k = 0.5, a = 1e300, angle 0: aL = 1e301 is out of range: its size must be 0 or from "
       "1e-100 to 1e100.",
       "k = 0.5, a = 1e300, angle 0: aL = 1e301 is out of range: its size must be 0 or from "
       "1e-100 to 1e100."},
  };
  for (const Case& c : cases) {
    std::string option;
    std::string keyword;
    EXPECT_FALSE(Read(c.values, NameStyle::Option, option));
    EXPECT_FALSE(Read(c.values, NameStyle::Keyword, keyword));
    EXPECT_EQ(option, std::string(c.option) + "\n");
    EXPECT_EQ(keyword, std::string(c.keyword) + "\n");
  }
}

// A table over the limit of cells is refused from the lists' sizes, before any list of cells is
// made; one cell under it is not refused for its size. A cell with more elements than a trial may
// hold is kept, for the search to report it as failed while the others have their C.
TEST(TableRequest, SizeLimitsAndCellsTooLargeToSolve) {
  std::string many;
  for (int i = 0; i < 5000; ++i) many += (i == 0 ? "" : ",") + std::to_string(i);
  TableValues huge;
  huge.all = true;
  huge.ks = many;
  huge.as = many;  // 8 · 6 · 5000 · 5000 = 1.2e9 cells
  std::string message;
  EXPECT_FALSE(Read(huge, NameStyle::Keyword, message));
  EXPECT_EQ(message,
            "The table would have 8 \u00d7 6 \u00d7 5000 \u00d7 5000 cells (patterns \u00d7 "
            "angles \u00d7 k \u00d7 a), more than the limit of 1000000000: give shorter lists.\n");

  TableValues tooFine;
  tooFine.pattern = "4";
  tooFine.ks = "0.5,100000";
  tooFine.as = "1";
  const auto kept = Read(tooFine, NameStyle::Option, message);
  ASSERT_TRUE(kept) << message;
  EXPECT_EQ(kept->shape.count(), 2u);
}

}  // namespace
}  // namespace orvanta
