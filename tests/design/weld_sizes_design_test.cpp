// The design of a weld group whose welds have sizes of their own, and the short-weld rule of
// J2.2b applied to each weld alone: a weld shorter than four times its size counts with a quarter
// of its length as its size, and its neighbours keep theirs.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "design/load_cases.h"
#include "design/weld_checks.h"
#include "solver/solve_case.h"

namespace orvanta {
namespace {

WeldLine Line(double x1, double y1, double x2, double y2,
              std::optional<double> size = std::nullopt) {
  WeldLine line;
  line.Start = {x1, y1};
  line.End = {x2, y2};
  line.Size = size;
  return line;
}

// The bracket of three sides of the examples: a 12 in vertical, a 6 in top and a 4 in bottom
// return, loaded 10 in from the vertical weld.
CustomGroup Bracket() {
  CustomGroup g;
  g.lines = {Line(0, 0, 0, 12), Line(0, 12, 6, 12), Line(0, 0, 4, 0)};
  g.loadPoint = {10, 6};
  g.loadAngle = 0;
  g.loadDirection = DirectionFromAngle(0);
  g.characteristicLength = 12;
  return g;
}

LoadCasesResult Design(const CustomGroup& group, double D, double load) {
  LoadCasesRequest request;
  LoadCase c;
  c.load = load;
  c.calculation = group;
  request.cases = {c};
  request.design.D = D;
  request.searchLength = false;
  SearchObserver observer;
  return SolveLoadCases(request, observer);
}

// A 0.01 in stub beside the bracket's welds (J2.2b: it counts with 0.04/16 in) no longer takes
// the whole group down to that size: the ratio stays that of the bracket without the stub, where
// the whole-group cap made it some 125 times larger.
TEST(WeldSizesDesign, AStubCountsWithItsOwnReducedSizeAndItsNeighboursKeepTheirs) {
  const CustomGroup bracket = Bracket();
  CustomGroup stubbed = bracket;
  stubbed.lines.push_back(Line(6, 12, 6, 11.99));
  const LoadCasesResult plain = Design(bracket, 5, 40);
  const LoadCasesResult stub = Design(stubbed, 5, 40);
  ASSERT_EQ(plain.status, LoadCasesStatus::Solved);
  ASSERT_EQ(stub.status, LoadCasesStatus::Solved);
  const LoadCaseOutcome& p = plain.outcomes.front();
  const LoadCaseOutcome& s = stub.outcomes.front();
  EXPECT_FALSE(p.sizing.resized);
  EXPECT_TRUE(s.sizing.resized);
  // The strength takes D itself; the stub's reduction is in C.
  EXPECT_EQ(s.input.D, 5);
  EXPECT_NEAR(s.design.ratio / p.design.ratio, 1.0, 0.01);
  EXPECT_LE(s.design.ratio, p.design.ratio * (1 + 1e-9));

  // The checks name the stub and its effective size; the others keep D.
  WeldCheckInput checks;
  checks.D = 5;
  DescribeWelds(stubbed, checks);
  const std::vector<double> effective = EffectiveWeldSizes(checks);
  ASSERT_EQ(effective.size(), 4u);
  EXPECT_EQ(effective[0], 5);
  EXPECT_EQ(effective[1], 5);
  EXPECT_EQ(effective[2], 5);
  EXPECT_NEAR(effective[3], 0.04, 1e-12);
  for (const WeldCheck& check : FilletWeldChecks(checks)) {
    if (check.name != "minimum-length") continue;
    EXPECT_EQ(check.status, CheckStatus::Warning);
    EXPECT_NEAR(*check.value, 0.01, 1e-12);
    EXPECT_NEAR(*check.effectiveSize, 0.04, 1e-12);
  }
}

// A group whose welds give one and the same size designs as the group without sizes at that D:
// the same C and ratio to the bit, and a short weld of a group without sizes cuts down that weld
// alone (a whole-group cap gives the larger ratio).
TEST(WeldSizesDesign, OneGivenSizeIsTheGroupWithoutSizes) {
  CustomGroup sized = Bracket();
  for (WeldLine& line : sized.lines) line.Size = 5.0 / 16;
  const LoadCasesResult a = Design(Bracket(), 5, 40);
  const LoadCasesResult b = Design(sized, 5, 40);
  ASSERT_EQ(a.status, LoadCasesStatus::Solved);
  ASSERT_EQ(b.status, LoadCasesStatus::Solved);
  EXPECT_EQ(b.outcomes[0].input.C, a.outcomes[0].input.C);
  EXPECT_EQ(b.outcomes[0].design.ratio, a.outcomes[0].design.ratio);
}

// Every size doubled (D and each weld's own) doubles the strength: the ratio halves.
TEST(WeldSizesDesign, DoublingEverySizeDoublesTheStrength) {
  CustomGroup sized = Bracket();
  sized.lines[1].Size = 0.25;
  sized.lines[2].Size = 0.1875;
  CustomGroup doubled = sized;
  for (WeldLine& line : doubled.lines) {
    if (line.Size) line.Size = *line.Size * 2;
  }
  const LoadCasesResult a = Design(sized, 5, 40);
  const LoadCasesResult b = Design(doubled, 10, 40);
  ASSERT_EQ(a.status, LoadCasesStatus::Solved);
  ASSERT_EQ(b.status, LoadCasesStatus::Solved);
  EXPECT_NEAR(b.outcomes[0].design.Rn / a.outcomes[0].design.Rn, 2.0, 1e-7);
}

// The minimum size of a group whose welds have sizes of their own (the welds without one take
// it) passes its design, and one sixteenth less fails, with C solved at each.
TEST(WeldSizesDesign, MinimumSizePassesAndOneLessFails) {
  CustomGroup g = Bracket();
  g.lines[2].Size = 0.125;                       // the bottom return: 1/8 in
  g.lines.push_back(Line(6, 12, 6, 11.6));       // a 0.4 in stub: short from D = 2 on
  for (double load : {20.0, 45.0, 80.0}) {
    SCOPED_TRACE(load);
    const LoadCasesResult at5 = Design(g, 5, load);
    ASSERT_EQ(at5.status, LoadCasesStatus::Solved);
    WeldCheckInput checks;
    checks.D = 5;
    DescribeWelds(g, checks);
    LoadCase c;
    c.load = load;
    c.calculation = g;
    DesignInput design;
    design.D = 5;
    SearchObserver observer;
    const MinimumWeldSize m = ConfirmMinimumWeldSize(checks, {c}, design, SearchOptions{},
                                                     at5.outcomes[0].design.D_required, observer);
    ASSERT_EQ(m.status, MinimumSizeStatus::Found);
    const LoadCasesResult atMin = Design(g, m.D, load);
    ASSERT_EQ(atMin.status, LoadCasesStatus::Solved);
    EXPECT_TRUE(atMin.outcomes[0].design.ok) << "D_min " << m.D;
    if (m.D > 1) {
      const LoadCasesResult below = Design(g, m.D - 1, load);
      ASSERT_EQ(below.status, LoadCasesStatus::Solved);
      EXPECT_FALSE(below.outcomes[0].design.ok) << "D_min " << m.D;
    }
  }
}

}  // namespace
}  // namespace orvanta
