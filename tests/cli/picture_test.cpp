// orvanta-cli solve --elements and --svg.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "cli_test_support.h"

namespace orvanta {
namespace {

using test_support::Cli;
using test_support::CliRun;

std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(CliElements, JsonHoldsTheElementsTheCenterTheCentroidAndTheLoad) {
  const CliRun run = Cli({"solve", "--pattern", "c-load-right", "--L", "10", "--kL", "5", "--aL",
                          "4", "--angle", "30", "--json", "--elements"});
  ASSERT_EQ(run.code, 0) << run.err;
  const nlohmann::json j = nlohmann::json::parse(run.out);
  const double C = j["C"].get<double>();
  ASSERT_TRUE(j["elements"].is_array());
  ASSERT_FALSE(j["elements"].empty());
  double fx = 0, fy = 0;
  int critical = 0;
  for (const auto& e : j["elements"]) {
    for (const char* key : {"x", "y", "fx", "fy", "utilization"}) {
      ASSERT_TRUE(e[key].is_number()) << key;
    }
    fx += e["fx"].get<double>();
    fy += e["fy"].get<double>();
    critical += e["critical"].get<bool>() ? 1 : 0;
  }
  EXPECT_EQ(critical, 1);
  const double dx = j["load"]["direction"]["x"].get<double>();
  const double dy = j["load"]["direction"]["y"].get<double>();
  EXPECT_NEAR(dx, -0.5, 1e-12);
  EXPECT_NEAR(dy, -std::sqrt(3.0) / 2, 1e-12);
  EXPECT_NEAR(fx, C * dx, 1e-6);
  EXPECT_NEAR(fy, C * dy, 1e-6);
  EXPECT_DOUBLE_EQ(j["load"]["point"]["x"].get<double>(), 4.0);
  // The center relative to the centroid, against the centroid relative to the center.
  EXPECT_DOUBLE_EQ(j["ic"]["x"].get<double>(), -j["center"]["x"].get<double>());
  EXPECT_DOUBLE_EQ(j["ic"]["y"].get<double>(), -j["center"]["y"].get<double>());
  // x̄ of a C of flanges 5 and web 10: 2 · 5 · 2.5 / 20 = 1.25.
  EXPECT_NEAR(j["centroid"]["x"].get<double>(), 1.25, 1e-12);
  EXPECT_NEAR(j["centroid"]["y"].get<double>(), 5.0, 1e-12);

  // Without --elements none of it but the center, which every result offers.
  const CliRun plain = Cli({"solve", "--pattern", "c-load-right", "--L", "10", "--kL", "5", "--aL",
                            "4", "--angle", "30", "--json"});
  const nlohmann::json p = nlohmann::json::parse(plain.out);
  EXPECT_FALSE(p.contains("elements"));
  EXPECT_FALSE(p.contains("centroid"));
  EXPECT_FALSE(p.contains("load"));
  EXPECT_EQ(p["ic"], j["ic"]);
  EXPECT_EQ(p["C"], j["C"]);
}

TEST(CliElements, AConcentricLoadHasNoCenter) {
  const CliRun run =
      Cli({"solve", "--pattern", "2", "--L", "10", "--kL", "5", "--json", "--elements"});
  ASSERT_EQ(run.code, 0) << run.err;
  const nlohmann::json j = nlohmann::json::parse(run.out);
  EXPECT_TRUE(j["ic"].is_null());
  EXPECT_TRUE(j["elements"].empty());
}

class CliSvg : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("orvanta-cli-svg-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
};

TEST_F(CliSvg, WritesThePictureWithItsClasses) {
  const std::filesystem::path file = folder_ / "c.svg";
  std::ofstream(file) << "old";
  const CliRun run = Cli({"solve", "--pattern", "c-load-right", "--L", "10", "--kL", "5", "--aL",
                          "4", "--angle", "30", "--svg", file.string()});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("C: 3.3996"), std::string::npos);
  const std::string svg = Read(file);
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  for (const char* role : {"weld", "centroid", "load", "ic", "force", "critical"}) {
    EXPECT_NE(svg.find(std::string("<g class=\"") + role + "\">"), std::string::npos) << role;
  }
  EXPECT_NE(svg.find("C = 3.3996"), std::string::npos);
}

// The first circle of a group of the SVG: its centre's x.
double CircleX(const std::string& svg, const std::string& role) {
  const std::string start = "<g class=\"" + role + "\">";
  const std::size_t group = svg.find(start);
  if (group == std::string::npos) return std::nan("");
  const std::size_t cx = svg.find("cx=\"", group);
  return cx == std::string::npos ? std::nan("") : std::stod(svg.substr(cx + 4));
}

// A "Load at Left" shape is drawn as its sketch: the load on the left of the centroid, so the
// center on its right, while the JSON keeps the frame the group is built in.
TEST_F(CliSvg, LoadAtLeftShapesAreDrawnAsSketched) {
  for (const char* pattern : {"c-load-left", "inverted-l-left", "c-load-right"}) {
    SCOPED_TRACE(pattern);
    const bool left = std::string(pattern).find("left") != std::string::npos;
    const std::filesystem::path file = folder_ / (std::string(pattern) + ".svg");
    const CliRun run = Cli({"solve", "--pattern", pattern, "--L", "10", "--kL", "5", "--aL", "4",
                            "--angle", "30", "--json", "--svg", file.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    const nlohmann::json j = nlohmann::json::parse(run.out);
    // The search's frame: the center always left of the centroid (x of the centroid from it > 0).
    EXPECT_GT(j["center"]["x"].get<double>(), 0.0);
    const std::string svg = Read(file);
    const double centroid = CircleX(svg, "centroid");
    const double center = CircleX(svg, "ic");
    ASSERT_FALSE(std::isnan(centroid) || std::isnan(center));
    EXPECT_EQ(center > centroid, left);
    EXPECT_NE(svg.find(left ? " to the right of the centroid, " : " to the left of the centroid, "),
              std::string::npos);
  }
}

TEST_F(CliSvg, AFolderThatCannotBeWrittenIsNamedWithExitOne) {
  const std::filesystem::path file = folder_ / "missing" / "c.svg";
  const CliRun run = Cli(
      {"solve", "--pattern", "4", "--L", "10", "--kL", "5", "--aL", "4", "--svg", file.string()});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, "Cannot write " + file.string() + ": the folder " +
                         file.parent_path().string() + " cannot be written to.\n");
  EXPECT_NE(run.out.find("C: "), std::string::npos);  // the result is still given
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace orvanta
