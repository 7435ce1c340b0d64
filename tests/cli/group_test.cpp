#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <cstdio>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "design/weld_design.h"
#include "solver/custom_coefficient.h"
#include "weld_file/weld_group_file.h"

namespace orvanta {
namespace {

using test_support::Cli;
using test_support::CliRun;

// Group files in a folder of their own, removed afterwards.
class GroupCli : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("orvanta-group-cli-test-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (folder_ / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // A C-shaped bracket with unequal flanges, turned by 30°, loaded at an angle.
  static CustomGroup Bracket(GroupUnits units) {
    CustomGroup group;
    group.units = units;
    const double c = std::cos(0.5235987755982988), s = std::sin(0.5235987755982988);
    const auto turn = [&](double x, double y) { return WeldPoint{x * c - y * s, x * s + y * c}; };
    group.lines = {{turn(0, 0), turn(0, 10)}, {turn(0, 10), turn(6, 10)}, {turn(0, 0), turn(3, 0)}};
    group.arcs = {{turn(9, 5), 2, 0, 180}};
    group.loadPoint = turn(14, 5);
    group.loadAngle = 20;
    group.loadDirection = DirectionFromAngle(20);
    return group;
  }

  std::filesystem::path folder_;
};

TEST_F(GroupCli, SolveReportsCTheStrengthAndTheCenterInTheFilesCoordinates) {
  for (GroupUnits units : {GroupUnits::Inch, GroupUnits::Millimetre}) {
    const CustomGroup group = Bracket(units);
    const std::string path = Write("bracket.json", WriteWeldGroup(group));
    const CliRun run = Cli({"solve", "--group", path, "--json", "--method", "fast"});
    ASSERT_EQ(run.code, 0) << run.err;
    const nlohmann::json j = nlohmann::json::parse(run.out);
    // The engine's own answer for the same group, read from the same file.
    CustomGroup read;
    ASSERT_EQ(LoadWeldGroupFile(path, read), "");
    SearchOptions options;
    options.method = SearchMethod::Fast;
    options.maxTrials = 100000;
    options.model = ElementModel::Refined();
    SearchObserver observer;
    const CustomCoefficientResult engine = ComputeCustomCoefficient(read, observer, options);
    EXPECT_EQ(j.at("C").get<double>(), engine.coefficient.C);
    EXPECT_EQ(j.at("model"), "refined");  // the default for a group
    EXPECT_EQ(j.at("status"), "converged");
    EXPECT_EQ(j.at("characteristic_length").get<double>(), 10.0);  // the longest weld
    const double C = j.at("C").get<double>();
    if (units == GroupUnits::Inch) {
      EXPECT_EQ(j.at("units"), "in");
      EXPECT_DOUBLE_EQ(j.at("strength").get<double>(), C * 10);
    } else {
      EXPECT_EQ(j.at("units"), "mm");
      EXPECT_DOUBLE_EQ(j.at("strength").get<double>(), C * 10 * kSiStrengthConstant);
    }
    ASSERT_TRUE(engine.ic.has_value());
    EXPECT_EQ(j.at("ic").at("x").get<double>(), engine.ic->X);
    EXPECT_EQ(j.at("ic").at("y").get<double>(), engine.ic->Y);
    EXPECT_GT(j.at("trials").get<int>(), 0);
  }
}

TEST_F(GroupCli, ElementsAndTheLoadAreInTheFilesCoordinatesAndBalanceIt) {
  const CustomGroup group = Bracket(GroupUnits::Inch);
  const std::string path = Write("bracket.json", WriteWeldGroup(group));
  const CliRun run = Cli({"solve", "--group", path, "--json", "--elements", "--method", "fast"});
  ASSERT_EQ(run.code, 0) << run.err;
  const nlohmann::json j = nlohmann::json::parse(run.out);
  const double C = j.at("C").get<double>();
  double fx = 0, fy = 0, moment = 0;
  const double px = group.loadPoint.X, py = group.loadPoint.Y;
  for (const nlohmann::json& e : j.at("elements")) {
    fx += e.at("fx").get<double>();
    fy += e.at("fy").get<double>();
    // The moment about the file's load point is zero when the forces balance the load.
    moment += (e.at("x").get<double>() - px) * e.at("fy").get<double>() -
              (e.at("y").get<double>() - py) * e.at("fx").get<double>();
  }
  EXPECT_NEAR(fx, C * group.loadDirection.X, 1e-4);
  EXPECT_NEAR(fy, C * group.loadDirection.Y, 1e-4);
  EXPECT_NEAR(moment, 0, 1e-3);
  // The load's point lies on the file's load line.
  const double lx = j.at("load").at("point").at("x").get<double>() - px;
  const double ly = j.at("load").at("point").at("y").get<double>() - py;
  EXPECT_NEAR(lx * group.loadDirection.Y - ly * group.loadDirection.X, 0, 1e-9);
}

TEST_F(GroupCli, TheReferenceModelIsAllowedAndNamed) {
  const std::string path = Write("bracket.json", WriteWeldGroup(Bracket(GroupUnits::Inch)));
  const CliRun run = Cli({"solve", "--group", path, "--json", "--model", "reference"});
  ASSERT_EQ(run.code, 0) << run.err;
  const nlohmann::json j = nlohmann::json::parse(run.out);
  EXPECT_EQ(j.at("model"), "reference");
  const CliRun refined = Cli({"solve", "--group", path, "--json"});
  // The two models agree to the reference model's coarser division.
  EXPECT_NEAR(j.at("C").get<double>() / nlohmann::json::parse(refined.out).at("C").get<double>(),
              1.0, 0.02);
}

TEST_F(GroupCli, PlainOutputNamesTheUnitsAndTheCenter) {
  const std::string path = Write("bracket.json", WriteWeldGroup(Bracket(GroupUnits::Millimetre)));
  const CliRun run = Cli({"solve", "--group", path});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("Characteristic length l: 10 mm\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(" kN per mm of weld size"), std::string::npos) << run.out;
  // The center from the centroid in the file's unit, the same point as the JSON's "ic" in the
  // file's coordinates less the centroid.
  const std::size_t at = run.out.find("\nInstantaneous center: ");
  ASSERT_NE(at, std::string::npos) << run.out;
  const std::size_t numbers = run.out.find("(x = ", at);
  ASSERT_NE(numbers, std::string::npos) << run.out;
  double x = 0, y = 0;
  ASSERT_EQ(std::sscanf(run.out.c_str() + numbers, "(x = %lf mm, y = %lf mm from it", &x, &y), 2)
      << run.out;
  const nlohmann::json j = nlohmann::json::parse(Cli({"solve", "--group", path, "--json"}).out);
  EXPECT_NEAR(x, j.at("ic").at("x").get<double>() - j.at("centroid").at("x").get<double>(), 5e-5);
  EXPECT_NEAR(y, j.at("ic").at("y").get<double>() - j.at("centroid").at("y").get<double>(), 5e-5);
}

// Welds that lie on one another are solved as given, with a warning on stderr naming them and
// the length counted twice; a group without any gives no warning.
TEST_F(GroupCli, OverlappingWeldsAreNamedInAWarning) {
  const std::string plain = Write("bracket.json", WriteWeldGroup(Bracket(GroupUnits::Inch)));
  const CliRun clean = Cli({"solve", "--group", plain, "--json"});
  ASSERT_EQ(clean.code, 0) << clean.err;
  EXPECT_EQ(clean.err, "");
  CustomGroup twice = Bracket(GroupUnits::Millimetre);
  twice.lines.push_back({twice.lines[1].End, twice.lines[1].Start});
  const std::string path = Write("twice.json", WriteWeldGroup(twice));
  const CliRun run = Cli({"solve", "--group", path, "--json"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, "Warning: " + path +
                         ": lines[1] and lines[3] are the same weld: its 6 mm count twice (right "
                         "for welds on both faces of a plate; remove one if it was repeated by "
                         "mistake).\n");
  // Solved as given: the repeated flange carries load twice.
  EXPECT_GT(nlohmann::json::parse(run.out).at("C").get<double>(),
            nlohmann::json::parse(clean.out).at("C").get<double>());
}

TEST_F(GroupCli, BadFilesAndOptionsExitWithTwoAndOneLine) {
  const std::string good = Write("good.json", WriteWeldGroup(Bracket(GroupUnits::Inch)));
  const std::string bad = Write(
      "bad.json",
      R"({"format": "orvanta-weld-group", "version": 1, "units": "in", "lines": [{"start": [0, 0], "end": [0, 10]}, {"start": [0, 0], "end": "x"}], "load": {"point": [5, 0], "angle": 0}})");
  const std::string missing = (folder_ / "none.json").string();
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"solve", "--group", bad},
       bad + ": lines[1].end: expected a point [x, y] of two numbers, found a text.\n"},
      {{"solve", "--group", missing}, "Cannot open " + missing + ": there is no such file.\n"},
      {{"solve", "--group", good, "--pattern", "0"},
       "--group and --pattern cannot be used together: the group file gives the welds and the "
       "load.\n"},
      {{"solve", "--group", good, "--aL", "3"},
       "--aL belongs to --pattern: a --group file gives its own dimensions and load.\n"},
      {{"solve", "--group", good, "--elements-per-unit", "8"},
       "--elements-per-unit applies to --pattern only: a group file is divided by the length of "
       "its welds.\n"},
      {{"design", "--group", bad, "--D", "5", "--load", "10"},
       bad + ": lines[1].end: expected a point [x, y] of two numbers, found a text.\n"},
      {{"design", "--group", good, "--D", "5", "--load", "10", "--units", "si"},
       "--units si does not match the group file, whose lengths are in in: use --units us or "
       "leave --units out.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[2] + " " + (c.args.size() > 3 ? c.args[3] : ""));
    const CliRun run = Cli(c.args);
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.message);
  }
}

TEST_F(GroupCli, DesignUsesTheGroupsCAndCharacteristicLength) {
  const std::string path = Write("bracket.json", WriteWeldGroup(Bracket(GroupUnits::Inch)));
  const CliRun solve = Cli({"solve", "--group", path, "--json"});
  ASSERT_EQ(solve.code, 0);
  const double C = nlohmann::json::parse(solve.out).at("C").get<double>();
  const CliRun run = Cli({"design", "--group", path, "--D", "5", "--load", "40", "--json"});
  ASSERT_EQ(run.code, 0) << run.err;
  const nlohmann::json j = nlohmann::json::parse(run.out);
  EXPECT_EQ(j.at("C").get<double>(), C);
  EXPECT_EQ(j.at("l").get<double>(), 10.0);
  EXPECT_DOUBLE_EQ(j.at("Rn").get<double>(), C * 5 * 10);
  EXPECT_EQ(j.at("units"), "us");
  EXPECT_TRUE(j.at("L_min").is_null());
  EXPECT_EQ(j.at("L_min_status"), "not-available");
  // Scaled as a whole, the group keeps its C: the estimate is the l that carries the load.
  EXPECT_DOUBLE_EQ(j.at("L_min_table_estimate").get<double>(), 40 / (0.75 * C * 5));
  const CliRun plain = Cli({"design", "--group", path, "--D", "5", "--load", "40"});
  EXPECT_NE(plain.out.find("L_min: not searched for a weld group file"), std::string::npos);
}

TEST_F(GroupCli, SvgOfAGroupIsWritten) {
  // The scale bar is labelled in the file's own unit.
  for (const auto& [units, unit] : {std::pair{GroupUnits::Inch, std::string(" in<")},
                                    std::pair{GroupUnits::Millimetre, std::string(" mm<")}}) {
    const std::string path = Write("bracket.json", WriteWeldGroup(Bracket(units)));
    const std::string svg = (folder_ / "bracket.svg").string();
    const CliRun run = Cli({"solve", "--group", path, "--svg", svg, "--method", "fast"});
    ASSERT_EQ(run.code, 0) << run.err;
    std::ifstream file(svg);
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("<svg"), std::string::npos);
    EXPECT_NE(text.find("class=\"force\""), std::string::npos);
    EXPECT_NE(text.find("class=\"ic\""), std::string::npos);
    EXPECT_NE(text.find(unit), std::string::npos) << unit;
    EXPECT_EQ(text.find("unit of L"), std::string::npos);
  }
}

// A group file is solved by the fast search unless --method says otherwise: the same C as the
// reference search's, in a few dozen trials where the plain step rule cycles to its safeguard.
TEST_F(GroupCli, AGroupIsSolvedByTheFastSearchByDefault) {
  const std::string path = Write("bracket.json", WriteWeldGroup(Bracket(GroupUnits::Inch)));
  const CliRun byDefault = Cli({"solve", "--group", path, "--json"});
  const CliRun reference = Cli({"solve", "--group", path, "--json", "--method", "reference"});
  ASSERT_EQ(byDefault.code, 0) << byDefault.err;
  ASSERT_EQ(reference.code, 0) << reference.err;
  const nlohmann::json fast = nlohmann::json::parse(byDefault.out);
  const nlohmann::json plain = nlohmann::json::parse(reference.out);
  EXPECT_EQ(fast.at("method"), "fast");
  EXPECT_LE(fast.at("trials").get<int>(), 50);
  EXPECT_NEAR(fast.at("C").get<double>(), plain.at("C").get<double>(), 1e-6);
}

}  // namespace
}  // namespace orvanta
