#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli_test_support.h"

namespace orvanta {
namespace {

using test_support::Cli;
using test_support::CliRun;

TEST(BoltsCli, SolveGivesTheHandSolvedTwoBoltCase) {
  const CliRun run = Cli({"bolts", "solve", "--rows", "2", "--pitch", "3", "--ex", "2"});
  ASSERT_EQ(run.code, 0) << run.err;
  // C = 1.2·R(0.34) (the hand solution in bolt_search_test.cpp).
  EXPECT_NE(run.out.find("C: 1.1778055"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("x = -1.1250 in"), std::string::npos) << run.out;
  // On the axis between the two bolts, on the side away from the load.
  EXPECT_NE(run.out.find("Instantaneous center: 1.1250 in left of the centroid (x = -1.1250 in, "
                         "y = 0.0000 in from it"),
            std::string::npos)
      << run.out;
}

TEST(BoltsCli, JsonWithElementsBalancesTheLoad) {
  const CliRun run = Cli({"bolts", "solve", "--columns", "2", "--rows", "4", "--gage", "3",
                          "--ex", "6", "--angle", "30", "--json", "--elements"});
  ASSERT_EQ(run.code, 0) << run.err;
  const nlohmann::json j = nlohmann::json::parse(run.out);
  EXPECT_EQ(j["status"], "converged");
  const double C = j["C"].get<double>();
  double fx = 0, fy = 0;
  int critical = 0;
  ASSERT_EQ(j["bolts"].size(), 8u);
  for (const auto& b : j["bolts"]) {
    fx += b["fx"].get<double>();
    fy += b["fy"].get<double>();
    critical += b["critical"].get<bool>() ? 1 : 0;
  }
  // The load at 30° from the vertical, down and to the left.
  const double t = 30 * std::numbers::pi / 180;
  EXPECT_NEAR(fx, -C * std::sin(t), 1e-8);
  EXPECT_NEAR(fy, -C * std::cos(t), 1e-8);
  EXPECT_EQ(critical, 1);
  EXPECT_TRUE(j["ic"].is_object());
  EXPECT_GT(j["trials"].get<long long>(), 0);
}

TEST(BoltsCli, BothMethodsAndTheLogAgree) {
  const CliRun fast = Cli({"bolts", "solve", "--rows", "5", "--ex", "4", "--angle", "45", "--json"});
  const CliRun reference = Cli({"bolts", "solve", "--rows", "5", "--ex", "4", "--angle", "45",
                                "--json", "--method", "reference", "--log"});
  ASSERT_EQ(fast.code, 0);
  ASSERT_EQ(reference.code, 0);
  const nlohmann::json a = nlohmann::json::parse(fast.out);
  const nlohmann::json b = nlohmann::json::parse(reference.out);
  EXPECT_NEAR(a["C"].get<double>(), b["C"].get<double>(), 1e-8);
  EXPECT_EQ(b["method"], "reference");
  // The log shows as many trials as the count.
  std::size_t entries = 0;
  for (std::size_t at = 0; (at = reference.err.find("Iterating", at)) != std::string::npos; ++at) ++entries;
  EXPECT_EQ(static_cast<long long>(entries), b["trials"].get<long long>());
}

TEST(BoltsCli, BadInputIsOneLineNamingTheValue) {
  const struct {
    std::vector<std::string> args;
    std::string expected;
  } cases[] = {
      {{"bolts", "solve", "--rows", "3", "--gage", "3", "--ex", "2"}, "--gage is the distance between columns"},
      {{"bolts", "solve", "--columns", "2", "--rows", "3", "--ex", "2"}, "--gage is missing"},
      {{"bolts", "solve", "--rows", "0", "--ex", "2"}, "--rows \"0\" is out of range"},
      {{"bolts", "solve", "--rows", "3", "--ex", "2", "--pitch", "-1"}, "--pitch -1 in is out of range"},
      {{"bolts", "solve", "--rows", "3", "--ex", "x"}, "--ex"},
      {{"bolts", "solve", "--rows", "3"}, "--ex is missing"},
      {{"bolts", "solve", "--rows", "1", "--ex", "2"}, "one bolt carries no moment"},
      {{"bolts", "solve", "--group", "/nonexistent/b.json"}, "there is no such file"},
      {{"bolts", "table", "--pitch", "0"}, "--pitch 0 is out of range"},
      {{"bolts", "table", "--rows", "2.5"}, "--rows 2.5 is not a whole number"},
  };
  for (const auto& c : cases) {
    const CliRun run = Cli(c.args);
    EXPECT_EQ(run.code, 2) << c.expected;
    EXPECT_NE(run.err.find(c.expected), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

TEST(BoltsCli, GroupFileSolvesAsThePattern) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "orvanta_bolts_cli_test.json";
  {
    std::ofstream f(path);
    // Three bolts in a column, 3 in apart, in millimetres, moved away from the origin; the load
    // 4 in to the right of their centroid.
    f << R"({"format": "orvanta-bolt-group", "version": 1, "units": "mm",
             "bolts": [[1000, 500], [1000, 576.2], [1000, 652.4]],
             "load": {"point": [1101.6, 0], "angle": 0}})";
  }
  const CliRun file = Cli({"bolts", "solve", "--group", path.string(), "--json"});
  const CliRun pattern = Cli({"bolts", "solve", "--rows", "3", "--ex", "4", "--json"});
  std::filesystem::remove(path);
  ASSERT_EQ(file.code, 0) << file.err;
  ASSERT_EQ(pattern.code, 0);
  EXPECT_NEAR(nlohmann::json::parse(file.out)["C"].get<double>(),
              nlohmann::json::parse(pattern.out)["C"].get<double>(), 1e-9);
  EXPECT_EQ(nlohmann::json::parse(file.out)["units"], "mm");
}

TEST(BoltsCli, TableIsTheSameOnAnyNumberOfThreadsAndMatchesSolve) {
  const std::vector<std::string> args = {"bolts", "table", "--columns", "1,2", "--rows", "2,6",
                                         "--pitch", "3", "--angle", "0,45", "--ex", "2,12"};
  std::vector<std::string> one = args, two = args;
  one.insert(one.end(), {"--jobs", "1"});
  two.insert(two.end(), {"--jobs", "2"});
  const CliRun a = Cli(one);
  const CliRun b = Cli(two);
  ASSERT_EQ(a.code, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
  // columns 2, gage 3, pitch 3, angle 45, e_x 12, rows 6: the row as bolts solve gives it.
  const CliRun solve = Cli({"bolts", "solve", "--columns", "2", "--gage", "3", "--rows", "6",
                            "--angle", "45", "--ex", "12"});
  const std::string C = solve.out.substr(3, solve.out.find('\n') - 3);
  EXPECT_NE(a.out.find("2,3,3,45,12,6," + C + ","), std::string::npos) << a.out << C;
  const CliRun json = Cli({"bolts", "table", "--columns", "1", "--rows", "2,3", "--pitch", "3",
                           "--angle", "0", "--ex", "2", "--format", "json"});
  ASSERT_EQ(json.code, 0);
  const nlohmann::json j = nlohmann::json::parse(json.out);
  ASSERT_EQ(j["cells"].size(), 2u);
  EXPECT_NEAR(j["cells"][0]["C"].get<double>(), 1.1778055, 1e-7);
}

TEST(BoltsCli, SvgDrawsEveryBoltAndMarksTheCritical) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "orvanta_bolts_cli_test.svg";
  const CliRun run = Cli({"bolts", "solve", "--columns", "2", "--gage", "3", "--rows", "3",
                          "--ex", "5", "--svg", path.string()});
  ASSERT_EQ(run.code, 0) << run.err;
  std::stringstream text;
  {
    // Closed before the file is removed: Windows refuses to remove an open file.
    std::ifstream f(path);
    text << f.rdbuf();
  }
  std::filesystem::remove(path);
  const std::string svg = text.str();
  const std::size_t bolts = svg.find("class=\"bolt\"");
  ASSERT_NE(bolts, std::string::npos);
  std::size_t circles = 0;
  for (std::size_t at = svg.find("<circle", bolts); at < svg.find("</g>", bolts);
       at = svg.find("<circle", at + 1)) {
    ++circles;
  }
  EXPECT_EQ(circles, 6u);
  EXPECT_NE(svg.find("class=\"critical\""), std::string::npos);
  EXPECT_NE(svg.find("class=\"ic\""), std::string::npos);
  EXPECT_NE(svg.find("C = "), std::string::npos);
}

TEST(BoltsCli, DesignGivesTheRatioAndTheRowsNeeded) {
  // 2 columns × 6 at a 5.5 in gage, e_x 16 in: C = 3.5535. With rn = 17.9 kips the group gives
  // 63.61 kips.
  const CliRun run = Cli({"bolts", "design", "--columns", "2", "--gage", "5.5", "--rows", "6",
                          "--ex", "16", "--rn", "17.9", "--load", "70", "--json"});
  ASSERT_EQ(run.code, 0) << run.err;
  const nlohmann::json j = nlohmann::json::parse(run.out);
  const double C = j["C"].get<double>();
  EXPECT_NEAR(C, 3.5535373, 1e-7);
  EXPECT_NEAR(j["available"].get<double>(), C * 17.9, 1e-9);
  EXPECT_NEAR(j["ratio"].get<double>(), 70 / (C * 17.9), 1e-12);
  EXPECT_FALSE(j["ok"].get<bool>());
  EXPECT_NEAR(j["C_min"].get<double>(), 70 / 17.9, 1e-12);
  // The rows needed: the first count whose C reaches C_min, and the one before it does not.
  ASSERT_EQ(j["rows_min_status"], "found");
  const int rows = j["rows_min"].get<int>();
  EXPECT_GT(rows, 6);
  EXPECT_GE(j["rows_min_C"].get<double>(), j["C_min"].get<double>());
  const CliRun fewer = Cli({"bolts", "solve", "--columns", "2", "--gage", "5.5", "--rows",
                            std::to_string(rows - 1), "--ex", "16", "--json"});
  EXPECT_LT(nlohmann::json::parse(fewer.out)["C"].get<double>(), j["C_min"].get<double>());
  // Bad input: one line naming the value.
  const CliRun bad = Cli({"bolts", "design", "--rows", "3", "--ex", "2", "--rn", "0", "--load", "5"});
  EXPECT_EQ(bad.code, 2);
  EXPECT_NE(bad.err.find("--rn 0 kips is out of range"), std::string::npos) << bad.err;
}

// The options of one bolt by AISC 360 that give the same figures as a row of the design tests:
// 3/4 in A325-N, 1/2 in ply of Fu 58 ksi, Le 1.25 in: shear governs, φrn = 17.8924 kips.
std::vector<std::string> BoltDesignArgs(std::vector<std::string> extra) {
  std::vector<std::string> args = {"bolts", "design", "--columns", "2", "--gage", "3", "--rows",
                                   "4", "--diameter", "0.75", "--ply-thickness", "0.5",
                                   "--ply-fu", "58", "--edge-distance", "1.25", "--json"};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

TEST(BoltsCli, DesignFromAisc360AgreesWithTheSameStrengthGiven) {
  const CliRun byAisc = Cli(BoltDesignArgs({"--ex", "6", "--load", "60"}));
  ASSERT_EQ(byAisc.code, 0) << byAisc.err;
  const nlohmann::json j = nlohmann::json::parse(byAisc.out);
  EXPECT_EQ(j["rn_source"], "aisc-360");
  EXPECT_EQ(j["limit"], "shear");
  EXPECT_EQ(j["edition"], "360-22");
  // 0.75 × 54 ksi × π·0.75²/4 in².
  const double rn = 0.75 * 54 * std::numbers::pi * 0.75 * 0.75 / 4;
  EXPECT_NEAR(j["rn"].get<double>(), rn, 1e-12);
  // lc = min(1.25 − 13/32, 3 − 13/16) from the standard hole and the pattern's 3 in spacing.
  EXPECT_DOUBLE_EQ(j["bolt"]["lc"].get<double>(), 1.25 - 0.8125 / 2);
  EXPECT_DOUBLE_EQ(j["bolt"]["hole"].get<double>(), 0.8125);
  // The checks: the group, then each limit of one bolt against P / C, the least one the shear.
  ASSERT_EQ(j["checks"].size(), 4u);
  const double C = j["C"].get<double>();
  for (const auto& c : j["checks"]) {
    EXPECT_EQ(c["status"], "pass") << c.dump();
    EXPECT_EQ(c["unit"], "kips");
    if (c["name"] != "strength") {
      EXPECT_NEAR(c["value"].get<double>(), 60 / C, 1e-12);
    }
  }
  // The same rn given directly: every figure the same.
  std::ostringstream rnText;
  rnText.precision(17);
  rnText << rn;
  const CliRun given = Cli({"bolts", "design", "--columns", "2", "--gage", "3", "--rows", "4",
                            "--ex", "6", "--load", "60", "--rn", rnText.str(), "--json"});
  ASSERT_EQ(given.code, 0) << given.err;
  const nlohmann::json g = nlohmann::json::parse(given.out);
  EXPECT_EQ(g["rn_source"], "given");
  for (const char* key : {"C", "available", "ratio", "C_min", "rows_min", "rows_min_C"}) {
    EXPECT_NEAR(g[key].get<double>(), j[key].get<double>(), 1e-12) << key;
  }
}

TEST(BoltsCli, DesignVerdictTurnsOneStepEitherSideOfRatioOne) {
  const CliRun probe = Cli(BoltDesignArgs({"--ex", "6", "--load", "60"}));
  ASSERT_EQ(probe.code, 0) << probe.err;
  const double available = nlohmann::json::parse(probe.out)["available"].get<double>();
  for (const auto& [delta, ok] : {std::pair{-0.01, true}, std::pair{0.01, false}}) {
    const CliRun run = Cli(BoltDesignArgs(
        {"--ex", "6", "--load", std::to_string(available + delta)}));
    ASSERT_EQ(run.code, 0) << run.err;
    const nlohmann::json j = nlohmann::json::parse(run.out);
    EXPECT_EQ(j["ok"].get<bool>(), ok) << delta;
    EXPECT_EQ(j["checks"][0]["status"], ok ? "pass" : "fail");
    EXPECT_EQ(j["checks"][1]["status"], ok ? "pass" : "fail");  // the shear governs
  }
}

TEST(BoltsCli, DesignCasesGoverningAndRowsAgreeWithSingleRuns) {
  const CliRun run = Cli(BoltDesignArgs({"--case", "40,0,4", "--case", "35,30,12", "--case",
                                         "50,0,2"}));
  ASSERT_EQ(run.code, 0) << run.err;
  const nlohmann::json j = nlohmann::json::parse(run.out);
  ASSERT_EQ(j["cases"].size(), 3u);
  std::size_t largest = 0;
  int rowsMost = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& c = j["cases"][i];
    // Each case as a run of its own.
    const CliRun one = Cli(BoltDesignArgs(
        {"--load", c["load"].dump(), "--angle", c["angle"].dump(), "--ex", c["ex"].dump()}));
    ASSERT_EQ(one.code, 0) << one.err;
    const nlohmann::json o = nlohmann::json::parse(one.out);
    EXPECT_NEAR(o["C"].get<double>(), c["C"].get<double>(), 1e-12);
    EXPECT_NEAR(o["ratio"].get<double>(), c["ratio"].get<double>(), 1e-12);
    if (c["ratio"].get<double>() > j["cases"][largest]["ratio"].get<double>()) largest = i;
    rowsMost = std::max(rowsMost, c["rows_min"].get<int>());
    // The rows needed: the count before does not reach C_min.
    const int rows = c["rows_min"].get<int>();
    if (rows > 1) {
      const CliRun fewer = Cli({"bolts", "solve", "--columns", "2", "--gage", "3", "--rows",
                                std::to_string(rows - 1), "--ex", c["ex"].dump(), "--angle",
                                c["angle"].dump(), "--json"});
      EXPECT_LT(nlohmann::json::parse(fewer.out)["C"].get<double>(), c["C_min"].get<double>());
    }
  }
  EXPECT_EQ(j["governing"].get<std::size_t>(), largest);
  EXPECT_EQ(j["ratio"], j["cases"][largest]["ratio"]);
  EXPECT_EQ(j["rows_min"].get<int>(), rowsMost);
}

TEST(BoltsCli, DesignInMillimetresGivesTheSameC) {
  // 3 in = 76.2 mm, 6 in = 152.4 mm: C depends on the group's size in inches only.
  const CliRun us = Cli(BoltDesignArgs({"--ex", "6", "--load", "60"}));
  const CliRun si = Cli({"bolts", "design", "--units", "si", "--columns", "2", "--gage", "76.2",
                         "--pitch", "76.2", "--rows", "4", "--ex", "152.4", "--diameter", "20",
                         "--ply-thickness", "10", "--ply-fu", "400", "--lc", "24", "--load",
                         "200", "--json"});
  ASSERT_EQ(us.code, 0) << us.err;
  ASSERT_EQ(si.code, 0) << si.err;
  const nlohmann::json a = nlohmann::json::parse(us.out);
  const nlohmann::json b = nlohmann::json::parse(si.out);
  EXPECT_NEAR(a["C"].get<double>(), b["C"].get<double>(), 1e-9);
  EXPECT_EQ(b["units"], "si");
  EXPECT_EQ(b["checks"][0]["unit"], "kN");
  // M20 A-N: shear 0.75 × 372 MPa × 314.16 mm² = 87.65 kN; tear-out 0.75 × 1.2 × 24 × 10 × 400
  // N = 86.4 kN governs.
  EXPECT_EQ(b["limit"], "tear-out");
  EXPECT_NEAR(b["rn"].get<double>(), 86.4, 1e-9);
}

TEST(BoltsCli, DesignBadInputIsOneLineNamingTheValue) {
  struct Row {
    std::vector<std::string> extra;
    const char* message;
  };
  const Row rows[] = {
      {{"--ex", "6", "--load", "60", "--rn", "17.9"}, "--rn and --diameter"},
      {{"--ex", "6", "--load", "60", "--lc", "1"}, "--edge-distance and --lc"},
      {{"--ex", "6", "--load", "60", "--bolt-group", "C", "--edition", "360-16"},
       "--bolt-group C"},
      {{"--ex", "6", "--load", "60", "--shear-planes", "9"},
       "--shear-planes \"9\" is out of range: it must be a whole number from 1 to 8"},
      {{"--ex", "6", "--load", "60", "--edition", "360-99"}, "--edition \"360-99\""},
      {{"--ex", "6", "--load", "60", "--case", "10,0,2"}, "--load and --case"},
      {{"--case", "10,0"}, "--case \"10,0\": give LOAD,ANGLE,EX"},
  };
  for (const Row& row : rows) {
    const CliRun run = Cli(BoltDesignArgs(row.extra));
    EXPECT_EQ(run.code, 2) << row.message;
    EXPECT_NE(run.err.find(row.message), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
  const CliRun thin = Cli({"bolts", "design", "--rows", "3", "--ex", "2", "--load", "5",
                           "--diameter", "0", "--ply-thickness", "0.5", "--ply-fu", "58", "--lc",
                           "1"});
  EXPECT_EQ(thin.code, 2);
  EXPECT_NE(thin.err.find("--diameter 0 in is out of range: it must lie from 1e-6 to 10 in."),
            std::string::npos)
      << thin.err;
}

// Values that cannot be computed are refused at input, exit 2, one line naming the value and its
// range: never "*ERROR*" with exit 0, never a verdict from subnormal numbers.
TEST(BoltsCli, DesignRefusesWhatCannotBeComputed) {
  struct Row {
    std::vector<std::string> args;
    const char* message;
  };
  const std::vector<std::string> bolt{"--diameter", "0.75", "--ply-thickness", "0.5",
                                      "--ply-fu", "58"};
  const auto with = [&](std::vector<std::string> head, bool aisc) {
    std::vector<std::string> a{"bolts", "design"};
    a.insert(a.end(), head.begin(), head.end());
    if (aisc) a.insert(a.end(), bolt.begin(), bolt.end());
    return a;
  };
  const Row rows[] = {
      {with({"--rows", "3", "--ex", "3", "--rn", "5e-324", "--load", "1e-323"}, false),
       "--rn 5e-324 kips is out of range: it must lie from 1e-6 to 1e6 kips."},
      {with({"--rows", "3", "--ex", "3", "--rn", "5", "--load", "1e-323"}, false),
       "--load 1e-323 kips is out of range: it must lie from 1e-6 to 1e9 kips."},
      {with({"--rows", "3", "--ex", "3", "--load", "10", "--lc", "0"}, true),
       "--lc 0 in is out of range: it must lie from 1e-6 to 1000 in."},
      {with({"--rows", "3", "--ex", "3", "--load", "10", "--lc", "1e-310"}, true),
       "--lc 1e-310 in is out of range"},
      // dh = 13/16 in: holes 0.8125 in apart touch; an edge distance of 0.4 in cuts the hole.
      {with({"--rows", "3", "--pitch", "0.8125", "--ex", "3", "--load", "10", "--edge-distance",
             "1.5"}, true),
       "The bolt spacing s \"0.8125\" in cannot be used: the standard holes (dh = 0.8125 in"},
      {with({"--rows", "3", "--ex", "3", "--load", "10", "--edge-distance", "0.4"}, true),
       "The edge distance Le \"0.4\" in cannot be used: the standard hole (dh = 0.8125 in"},
      // In SI the inch default of the pitch would mean 3 mm.
      {with({"--units", "si", "--rows", "3", "--ex", "76.2", "--rn", "50", "--load", "100"}, false),
       "--pitch is missing: with --units si"},
  };
  for (const Row& row : rows) {
    const CliRun run = Cli(row.args);
    EXPECT_EQ(run.code, 2) << row.message << "\n" << run.out;
    EXPECT_NE(run.err.find(row.message), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.out.find("*ERROR*"), std::string::npos) << run.out;
  }
}

// One bolt's strength for the least spacing of the group as it is, by hand: the same three designs
// go through the window's panel and Python against the same figures.
//  - One row, gage 6 in, pitch 3 in (not a spacing of a one-row group), 1 in bolt (dh = 1-1/16 in),
//    t = 1/4 in, Fu = 58 ksi, Le = 4 in: lc = min(4 − 0.53125, 6 − 1.0625) = 3.46875 in; tear-out
//    0.75 × 1.2 × 3.46875 × 0.25 × 58 = 45.27, bearing 0.75 × 2.4 × 1 × 0.25 × 58 = 26.10 kips
//    governs (the pitch gave tear-out 25.28 kips).
//  - A group of four 3/4 in bolts 1.5 in apart vertically and 3 in horizontally, t = 1/4 in,
//    Le = 2 in: lc = min(2 − 0.40625, 1.5 − 0.8125) = 0.6875 in; tear-out 0.75 × 1.2 × 0.6875 ×
//    0.25 × 58 = 8.971875 kips governs.
//  - SI, one row at a gage of 150 mm and a pitch of 40 mm, M20 (dh = 22), t = 10, Fu = 400 MPa,
//    Le = 35 mm: lc = min(35 − 11, 150 − 22) = 24 mm; tear-out 0.75 × 1.2 × 24 × 10 × 400 N =
//    86.4 kN governs (the pitch gave lc = 18 mm, 64.8 kN).
TEST(BoltsCli, OneBoltTakesTheLeastSpacingOfTheGroupAsItIs) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / "orvanta_bolts_cli_spacing_test.json";
  {
    std::ofstream f(path);
    f << R"({"format": "orvanta-bolt-group", "version": 1, "units": "in",
             "bolts": [[0, 0], [0, 1.5], [3, 0], [3, 1.5]],
             "load": {"point": [6, 0.75], "angle": 0}})";
  }
  struct Row {
    std::vector<std::string> args;
    const char* limit;
    double rn;
    double spacing;
  };
  const Row rows[] = {
      {{"--columns", "2", "--rows", "1", "--gage", "6", "--ex", "3", "--load", "20",
        "--diameter", "1", "--ply-thickness", "0.25", "--ply-fu", "58", "--edge-distance", "4"},
       "bearing", 26.1, 6},
      {{"--group", path.string(), "--load", "20", "--diameter", "0.75", "--ply-thickness", "0.25",
        "--ply-fu", "58", "--edge-distance", "2"},
       "tear-out", 8.971875, 1.5},
      {{"--units", "si", "--columns", "2", "--rows", "1", "--gage", "150", "--pitch", "40",
        "--ex", "75", "--load", "100", "--diameter", "20", "--ply-thickness", "10", "--ply-fu",
        "400", "--edge-distance", "35"},
       "tear-out", 86.4, 150},
  };
  for (const Row& row : rows) {
    std::vector<std::string> args{"bolts", "design", "--json"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    const CliRun run = Cli(args);
    ASSERT_EQ(run.code, 0) << run.err;
    const nlohmann::json j = nlohmann::json::parse(run.out);
    EXPECT_EQ(j["limit"], row.limit);
    EXPECT_NEAR(j["rn"].get<double>(), row.rn, 1e-9);
    EXPECT_NEAR(j["bolt"]["spacing"].get<double>(), row.spacing, 1e-9);
    EXPECT_NEAR(j["geometry"]["leastSpacing"].get<double>(), row.spacing, 1e-9);
    // The verdict follows from C and rn alone.
    EXPECT_EQ(j["ok"].get<bool>(), j["load"].get<double>() <= j["C"].get<double>() * row.rn * (1 + 1e-9));
  }
  std::filesystem::remove(path);
}

// The worked example of the docs under 360-05, whose Table J3.2 gives 48 ksi for Group A with the
// threads included: φrn = 0.75 × 48 × 0.441786 = 15.904 kips (shear governs: tear-out 22.02,
// bearing 39.15); C = 3.6867, φRn = 58.64 kips, 60 / 58.64 = 1.023: NOT adequate; C_min = 3.7726
// > C(4 rows), so five bolts per column. Under 360-22 (54 ksi) the same group is adequate (0.910).
TEST(BoltsCli, TheWorkedExampleUnderEachEdition) {
  const std::vector<std::string> example{"bolts", "design", "--columns", "2", "--gage", "3",
                                         "--rows", "4", "--ex", "6", "--diameter", "0.75",
                                         "--ply-thickness", "0.5", "--ply-fu", "58",
                                         "--edge-distance", "1.25", "--load", "60"};
  struct Row {
    const char* edition;
    double rn;
    const char* ratio;
    bool ok;
    int rows;
  };
  const Row rows[] = {{"360-05", 15.904, "1.023", false, 5},
                      {"360-10", 17.892, "0.910", true, 4},
                      {"360-22", 17.892, "0.910", true, 4}};
  for (const Row& row : rows) {
    std::vector<std::string> args = example;
    args.insert(args.end(), {"--edition", row.edition});
    const CliRun plain = Cli(args);
    ASSERT_EQ(plain.code, 0) << plain.err;
    EXPECT_NE(plain.out.find(std::string("Required / available = 60.00 / ")), std::string::npos);
    EXPECT_NE(plain.out.find(std::string(" = ") + row.ratio + "\n"), std::string::npos)
        << plain.out;
    EXPECT_NE(plain.out.find(row.ok ? "\nAdequate\n" : "\nNOT adequate"), std::string::npos)
        << plain.out;
    EXPECT_NE(plain.out.find("Rows needed: " + std::to_string(row.rows) + " bolts per column"),
              std::string::npos)
        << plain.out;
    EXPECT_NE(plain.out.find("Group: 2 columns \u00d7 4 rows, gage 3 in, pitch 3 in; load at "
                             "e_x = 6 in, 0\u00b0 from the vertical; least spacing s = 3 in\n"),
              std::string::npos)
        << plain.out;
    args.push_back("--json");
    const nlohmann::json j = nlohmann::json::parse(Cli(args).out);
    EXPECT_NEAR(j["rn"].get<double>(), row.rn, 5e-4);
    EXPECT_EQ(j["limit"], "shear");
    EXPECT_EQ(j["rows_min"], row.rows);
    EXPECT_EQ(j["geometry"]["kind"], "pattern");
    EXPECT_EQ(j["geometry"]["rows"], 4);
  }
}

// A single bolt under an eccentric load carries no moment: a cell without C, as expected, not a
// failure; the table exits 0 and says which cells those are.
TEST(BoltsCli, TableSingleBoltsAreExpectedNotFailures) {
  const CliRun run = Cli({"bolts", "table", "--columns", "1", "--rows", "1,2", "--pitch", "3",
                          "--angle", "0", "--ex", "2,4", "--jobs", "1"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.err.find("2 cells are a single bolt under an eccentric load"), std::string::npos)
      << run.err;
  EXPECT_EQ(run.err.find("have no C"), std::string::npos) << run.err;
}

// Every form of the table marks a single bolt's cell as expected, not as a failed search, and a
// decimal-comma table holds the same cells as the default one.
TEST(BoltsCli, TableMarksSingleBoltsInEveryFormAndWritesForSpreadsheets) {
  const std::vector<std::string> base = {"bolts", "table", "--columns", "1,2", "--rows", "1,3",
                                         "--gage", "5.5", "--pitch", "3", "--angle", "0,15",
                                         "--ex", "2.5", "--jobs", "1"};
  const CliRun csv = Cli(base);
  ASSERT_EQ(csv.code, 0) << csv.err;
  std::vector<std::string> lines;
  std::istringstream in(csv.out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], "columns,gage,pitch,angle,ex,rows,C,trials,status");
  EXPECT_EQ(lines[1], "1,,3,0,2.5,1,,0,single-bolt");
  EXPECT_EQ(lines[3], "1,,3,15,2.5,1,,0,single-bolt");
  for (int i : {2, 4, 5, 6, 7, 8}) {
    EXPECT_NE(lines[i].find(",converged"), std::string::npos) << lines[i];
  }
  EXPECT_EQ(csv.out.find("failed"), std::string::npos);

  std::vector<std::string> args = base;
  args.insert(args.end(), {"--format", "json"});
  const nlohmann::json j = nlohmann::json::parse(Cli(args).out);
  EXPECT_EQ(j["cells"][0]["status"], "single-bolt");
  EXPECT_TRUE(j["cells"][0]["C"].is_null());
  EXPECT_EQ(j["cells"][1]["status"], "converged");

  args = base;
  args.insert(args.end(), {"--format", "markdown"});
  const std::string markdown = Cli(args).out;
  EXPECT_NE(markdown.find("| 2.5 | n/a | "), std::string::npos) << markdown;
  EXPECT_NE(markdown.find("\nn/a: one bolt under an eccentric load carries no moment"),
            std::string::npos)
      << markdown;
  EXPECT_EQ(markdown.find(" - |"), std::string::npos) << markdown;

  args = base;
  args.push_back("--decimal-comma");
  const CliRun comma = Cli(args);
  EXPECT_EQ(comma.code, 0);
  std::string rows;  // the decimal-comma table's rows, read back with commas and points
  std::string notes;
  std::string header;
  std::istringstream commaIn(comma.out);
  for (std::string line; std::getline(commaIn, line);) {
    if (line.rfind('#', 0) == 0) {
      EXPECT_EQ(line.find(';'), std::string::npos) << line;
      notes += line + "\n";
    } else if (header.empty()) {
      header = line;
    } else {
      std::replace(line.begin(), line.end(), ',', '.');
      std::replace(line.begin(), line.end(), ';', ',');
      rows += line + "\n";
    }
  }
  EXPECT_EQ(header, "columns;gage (in);pitch (in);angle (deg);ex (in);rows;C (bolts);trials;status");
  EXPECT_EQ(rows, csv.out.substr(csv.out.find('\n') + 1));
  EXPECT_NE(notes.find("# search: fast\n"), std::string::npos) << notes;
  EXPECT_NE(notes.find("single-bolt"), std::string::npos) << notes;
  EXPECT_NE(notes.find("Part 7"), std::string::npos) << notes;
}

}  // namespace
}  // namespace orvanta
