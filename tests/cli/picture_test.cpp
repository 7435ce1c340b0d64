// orvanta-cli solve --elements and --svg.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "cli_test_support.h"

namespace orvanta {
namespace {

using test_support::Cli;
using test_support::CliRun;

// Reads the whole file as bytes into a string. A file that cannot be opened gives an empty string,
// so a later find check fails instead of the test throwing.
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
  // Every element must carry a numeric position, force and utilization. Across all elements
  // exactly one is flagged critical.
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
  // At --angle 30 the load direction is (-sin 30°, -cos 30°) = (-0.5, -0.866…), a unit vector, so
  // the element forces must add up to C times it.
  EXPECT_NEAR(dx, -0.5, 1e-12);
  EXPECT_NEAR(dy, -std::sqrt(3.0) / 2, 1e-12);
  EXPECT_NEAR(fx, C * dx, 1e-6);
  EXPECT_NEAR(fy, C * dy, 1e-6);
  // The load point sits at x = 4, the value given as --aL.
  EXPECT_DOUBLE_EQ(j["load"]["point"]["x"].get<double>(), 4.0);
  // The center relative to the centroid, against the centroid relative to the center.
  EXPECT_DOUBLE_EQ(j["ic"]["x"].get<double>(), -j["center"]["x"].get<double>());
  EXPECT_DOUBLE_EQ(j["ic"]["y"].get<double>(), -j["center"]["y"].get<double>());
  // x̄ of a C of flanges 5 and web 10: 2 · 5 · 2.5 / 20 = 1.25.
  EXPECT_NEAR(j["centroid"]["x"].get<double>(), 1.25, 1e-12);
  // The centroid's y is half of the web of 10.
  EXPECT_NEAR(j["centroid"]["y"].get<double>(), 5.0, 1e-12);

  // Without --elements none of it but the center, which every result offers.
  const CliRun plain = Cli({"solve", "--pattern", "c-load-right", "--L", "10", "--kL", "5", "--aL",
                            "4", "--angle", "30", "--json"});
  const nlohmann::json p = nlohmann::json::parse(plain.out);
  // --elements adds elements, centroid and load to the output but must not change the center or C.
  EXPECT_FALSE(p.contains("elements"));
  EXPECT_FALSE(p.contains("centroid"));
  EXPECT_FALSE(p.contains("load"));
  EXPECT_EQ(p["ic"], j["ic"]);
  EXPECT_EQ(p["C"], j["C"]);
}

TEST(CliElements, AConcentricLoadHasNoCenter) {
  // Without --aL the run still succeeds: ic is null, and elements is present but empty.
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
    // The folder is named after the running test, so each test gets its own. remove_all first
    // clears anything left by an earlier run that stopped before TearDown.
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
  // The target is pre-filled, so the check below, that the file begins with the XML declaration,
  // shows the picture replaced the old content rather than being appended to it.
  std::ofstream(file) << "old";
  const CliRun run = Cli({"solve", "--pattern", "c-load-right", "--L", "10", "--kL", "5", "--aL",
                          "4", "--angle", "30", "--svg", file.string()});
  ASSERT_EQ(run.code, 0) << run.err;
  // Writing the picture still prints the result on stdout, and the picture's caption carries the
  // same C.
  EXPECT_NE(run.out.find("C: 3.3996"), std::string::npos);
  const std::string svg = Read(file);
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  // Each drawn role has its own group, found by its exact opening tag.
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
  // The search runs from the group's opening tag onward and takes the first cx attribute found.
  // stod reads the number after cx=" and stops at the closing quote. A missing group or attribute
  // gives NaN, which the caller asserts against.
  const std::size_t cx = svg.find("cx=\"", group);
  return cx == std::string::npos ? std::nan("") : std::stod(svg.substr(cx + 4));
}

// A "Load at Left" shape is drawn as its sketch: the load on the left of the centroid, so the
// center on its right, while the JSON keeps the frame the group is built in.
TEST_F(CliSvg, LoadAtLeftShapesAreDrawnAsSketched) {
  for (const char* pattern : {"c-load-left", "inverted-l-left", "c-load-right"}) {
    SCOPED_TRACE(pattern);
    // Left is read from the pattern's name; c-load-right is the control case that is drawn
    // unmirrored.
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
    // The JSON center's x is positive for all three patterns, yet in the picture the center lies
    // right of the centroid only for the left patterns, so only the drawing is flipped.
    EXPECT_EQ(center > centroid, left);
    // The caption must describe the side as it is drawn.
    EXPECT_NE(svg.find(left ? " to the right of the centroid, " : " to the left of the centroid, "),
              std::string::npos);
  }
}

TEST_F(CliSvg, AFolderThatCannotBeWrittenIsNamedWithExitOne) {
  // The folder "missing" is never created, so opening the file must fail.
  const std::filesystem::path file = folder_ / "missing" / "c.svg";
  const CliRun run = Cli(
      {"solve", "--pattern", "4", "--L", "10", "--kL", "5", "--aL", "4", "--svg", file.string()});
  // This failure only appears when the file is written, after solving. It exits 1 and ends the
  // message with the system's reason in parentheses.
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, "Cannot write " + file.string() + ": the folder " +
                         file.parent_path().string() +
                         " cannot be written to (No such file or directory).\n");
  EXPECT_NE(run.out.find("C: "), std::string::npos);  // the result is still given
  // No file is created, not even an empty one.
  EXPECT_FALSE(std::filesystem::exists(file));
}

// A target that must not be replaced is refused before anything is solved, with exit 2, and left
// as it was: no name, something that is not a regular file, the group file the command reads.
TEST_F(CliSvg, TargetsThatMustNotBeReplacedAreRefusedBeforeSolving) {
  const std::filesystem::path group = folder_ / "group.json";
  // The group file is copied into the test folder so a wrong write could only harm the copy, and
  // its text is kept for comparison at the end.
  std::filesystem::copy_file(ORVANTA_EXAMPLES "/bracket-three-sides.json", group);
  const std::string groupText = Read(group);
  const std::vector<std::string> pattern = {"solve", "--pattern", "4", "--L", "10", "--kL", "5",
                                            "--aL", "4"};
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // An empty name and an existing folder are refused on every platform.
  std::vector<Case> cases = {
      {{"--svg", ""}, "--svg: give the name of the file to write the picture to.\n"},
      {{"--svg", folder_.string()}, "Cannot write " + folder_.string() + ": it is a folder.\n"},
  };
#ifndef _WIN32
  const std::filesystem::path fifo = folder_ / "pipe.svg";
  // The FIFO stays in place after the loop, so the end of the test can check it is still a FIFO.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  cases.push_back({{"--svg", fifo.string()},
                   "Cannot write " + fifo.string() +
                       ": it is a FIFO (named pipe), not a regular file; it is left as it is.\n"});
  // /dev/null is added only where it exists as a character device.
  if (std::filesystem::is_character_file("/dev/null")) {
    cases.push_back({{"--svg", "/dev/null"},
                     "Cannot write /dev/null: it is a device, not a regular file; it is left as "
                     "it is.\n"});
  }
#endif
  for (Case c : cases) {
    std::vector<std::string> args = pattern;
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliRun run = Cli(args);
    // Exit 2 with empty stdout shows the refusal came before any result was printed.
    EXPECT_EQ(run.code, 2) << c.err;
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
  }
  // The group file under another name (./group.json): refused, left whole.
  const std::string same = (folder_ / "." / "group.json").string();
  const CliRun run = Cli({"solve", "--group", group.string(), "--svg", same});
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.err, "Cannot write " + same +
                         ": it is the group file this command reads (--group); it is left as it "
                         "is.\n");
  // The group file must still hold exactly what it held before the run.
  EXPECT_EQ(Read(group), groupText);
#ifndef _WIN32
  // symlink_status looks at the path itself, so this confirms the FIFO was not replaced by a
  // regular file.
  EXPECT_TRUE(std::filesystem::is_fifo(std::filesystem::symlink_status(fifo)));
  if (std::filesystem::exists("/dev/null")) {
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
  }
#endif
}

#ifndef _WIN32
// A picture written over one kept private keeps its permissions.
TEST_F(CliSvg, AnExistingPictureKeepsItsPermissions) {
  const std::filesystem::path file = folder_ / "c.svg";
  std::ofstream(file) << "old";
  // The existing file is made owner-only before it is overwritten.
  ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
  const CliRun run = Cli(
      {"solve", "--pattern", "4", "--L", "10", "--kL", "5", "--aL", "4", "--svg", file.string()});
  EXPECT_EQ(run.code, 0) << run.err;
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  // Masking with 07777 keeps the permission bits together with setuid, setgid and sticky, so any
  // change to them shows.
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  // The old "old" content is replaced by the picture.
  EXPECT_NE(Read(file).find("<svg"), std::string::npos);
}
#endif

}  // namespace
}  // namespace orvanta
