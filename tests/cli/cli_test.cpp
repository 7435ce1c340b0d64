#include "cli/cli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <streambuf>
#include <sstream>
#include <cstdio>
#include <string>
#include <vector>

#include "cli_test_support.h"

namespace orvanta {
namespace {

using test_support::Cli;
using test_support::CliRun;

// A stream buffer that takes `room` bytes and then fails, as a full disk or a closed pipe does.
class FullBuffer : public std::streambuf {
 public:
  explicit FullBuffer(std::size_t room) : room_(room) {}
  std::size_t taken = 0;

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (taken >= room_) return traits_type::eof();
    ++taken;
    return c;
  }
  std::streamsize xsputn(const char*, std::streamsize n) override {
    const std::streamsize fits =
        std::min<std::streamsize>(n, static_cast<std::streamsize>(room_ - taken));
    taken += static_cast<std::size_t>(fits);
    return fits;
  }

 private:
  std::size_t room_;
};

int RunInto(std::ostream& out, std::ostream& err, std::vector<std::string> args) {
  args.insert(args.begin(), "orvanta-cli");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  return RunCli(static_cast<int>(argv.size()), argv.data(), out, err);
}

const std::string kWriteFailure =
    "Cannot write the output (standard output): the disk is full, or the reader of the output "
    "has gone; what was written is incomplete.\n";

// Every command checks its output: a write that fails, at the start or in the middle, gives exit 1
// and one line on stderr, never a success.
TEST(CliOutput, AFailedWriteIsAnErrorForEveryCommand) {
  const std::vector<std::vector<std::string>> commands = {
      {"solve", "--pattern", "4", "--L", "10", "--kL", "5", "--aL", "4"},
      {"solve", "--pattern", "4", "--L", "10", "--kL", "5", "--aL", "4", "--json", "--elements"},
      {"solve", "--group", ORVANTA_EXAMPLES "/bracket-three-sides.json", "--json"},
      {"table", "--pattern", "4", "--k", "0.5", "--a", "0.4,1"},
      {"design", "--pattern", "4", "--L", "10", "--kL", "5", "--aL", "4", "--D", "5", "--load",
       "100"},
      {"--help"},
      {"--version"},
  };
  for (const std::size_t room : {std::size_t{0}, std::size_t{10}}) {
    for (const auto& args : commands) {
      FullBuffer buffer(room);
      std::ostream out(&buffer);
      std::ostringstream err;
      EXPECT_EQ(RunInto(out, err, args), 1) << args[0] << " " << room;
      EXPECT_EQ(err.str().substr(err.str().size() - std::min(err.str().size(), kWriteFailure.size())),
                kWriteFailure);
      EXPECT_EQ(buffer.taken, room);
    }
  }
}

// The real device: /dev/full takes nothing ("No space left on device").
TEST(CliOutput, ARealFullDeviceIsAnError) {
  std::ofstream full("/dev/full");
  if (!full.is_open()) GTEST_SKIP() << "no /dev/full here";
  std::ostringstream err;
  EXPECT_EQ(RunInto(full, err, {"solve", "--pattern", "4", "--L", "10", "--json"}), 1);
  EXPECT_EQ(err.str(), kWriteFailure);
}

// A table whose output is gone stops: the rows after the failed one are never computed, so a
// table of every pattern ends at once (a table runs for seconds to hours).
TEST(CliOutput, ATableStopsWhenItsOutputIsGone) {
  FullBuffer buffer(100);
  std::ostream out(&buffer);
  std::ostringstream err;
  EXPECT_EQ(RunInto(out, err, {"table", "--all", "--k", "0,0.5,1,1.5,2", "--a",
                               "0.1,0.5,1,1.5,2,2.5,3", "--jobs", "1"}),
            1);
  EXPECT_EQ(err.str(), kWriteFailure);
  EXPECT_EQ(buffer.taken, 100u);
}

TEST(Cli, PlainOutput) {
  const CliRun run = Cli({"solve", "--pattern", "c-load-right", "--L", "10", "--kL", "5", "--aL",
                          "4", "--angle", "0"});
  ASSERT_EQ(run.code, 0) << run.err;
  ASSERT_EQ(run.out.rfind("C: ", 0), 0u) << run.out;
  EXPECT_NEAR(std::stod(run.out.substr(3)), 3.2435, 0.00005);
  EXPECT_EQ(run.out.find('\n'), 3 + 9u);  // seven decimals
  // The load on the right turns the group clockwise about a center left of the centroid, on its
  // axis of symmetry.
  EXPECT_NE(run.out.find("\nInstantaneous center: "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(" left of the centroid (x = -"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Trials: "), std::string::npos);
  EXPECT_EQ(run.err, "");
}

// solve keeps the scalar pass unless asked; the vector pass prints the same C (seven decimals),
// center, trials and log for the reference cases.
TEST(Cli, VectorElementPassPrintsTheSameResultAndLog) {
  for (const char* pattern : {"vertical-parallel", "c-load-right", "inverted-l-left"}) {
    for (const char* angle : {"0", "30"}) {
      SCOPED_TRACE(std::string(pattern) + " at " + angle);
      const std::vector<std::string> args = {"solve", "--pattern", pattern, "--L",
                                             "10",    "--kL",      "5",     "--aL",
                                             "4",     "--angle",   angle,   "--log"};
      const CliRun byDefault = Cli(args);
      std::vector<std::string> vectorArgs = args;
      vectorArgs.insert(vectorArgs.end(), {"--element-pass", "vector"});
      const CliRun vector = Cli(vectorArgs);
      std::vector<std::string> scalarArgs = args;
      scalarArgs.insert(scalarArgs.end(), {"--element-pass", "scalar"});
      const CliRun scalar = Cli(scalarArgs);
      ASSERT_EQ(scalar.code, 0) << scalar.err;
      EXPECT_EQ(byDefault.out, scalar.out);
      EXPECT_EQ(byDefault.err, scalar.err);
      EXPECT_EQ(vector.code, 0);
      EXPECT_EQ(vector.out, scalar.out);
      EXPECT_EQ(vector.err, scalar.err);
    }
  }
}

TEST(Cli, JsonOutput) {
  const CliRun run = Cli({"solve", "--pattern", "6", "--L", "10", "--kL", "5", "--aL", "4",
                          "--angle", "30", "--json"});
  ASSERT_EQ(run.code, 0) << run.err;
  const nlohmann::json j = nlohmann::json::parse(run.out);
  EXPECT_NEAR(j.at("C").get<double>(), 2.4770, 0.00005);
  EXPECT_NEAR(j.at("P").get<double>(), j.at("C").get<double>() * 32, 1e-9);
  EXPECT_TRUE(j.at("trials").is_number_integer());
  EXPECT_GT(j.at("trials").get<int>(), 1);
  EXPECT_EQ(j.at("status"), "converged");
  EXPECT_TRUE(j.at("center").at("x").is_number());
  EXPECT_TRUE(j.at("center").at("y").is_number());
  // The instantaneous center from the centroid, the opposite of the centroid seen from it.
  EXPECT_EQ(j.at("ic").at("x").get<double>(), -j.at("center").at("x").get<double>());
  EXPECT_EQ(j.at("ic").at("y").get<double>(), -j.at("center").at("y").get<double>());
  EXPECT_EQ(j.at("pattern"), "inverted-l-right");
  EXPECT_TRUE(j.at("secondEquilibrium").is_null());
}

// Two horizontal lines 50 apart, the load on their axis of symmetry far out: the searches end on
// the axis (C = 0.9347130), an equilibrium with a lower one on either side of it.
TEST(Cli, SecondEquilibriumIsNamedAndTheLowerCReported) {
  const std::vector<std::string> solve = {"solve", "--pattern", "1",    "--L", "10",
                                          "--kL",  "50",        "--aL", "100"};
  for (const char* method : {"reference", "fast"}) {
    SCOPED_TRACE(method);
    std::vector<std::string> args = solve;
    args.insert(args.end(), {"--method", method, "--json"});
    const CliRun json = Cli(args);
    ASSERT_EQ(json.code, 0) << json.err;
    const nlohmann::json j = nlohmann::json::parse(json.out);
    EXPECT_NEAR(j.at("C").get<double>(), 0.8914493, 5e-8);
    EXPECT_EQ(j.at("status"), "converged");
    const nlohmann::json& second = j.at("secondEquilibrium");
    EXPECT_NEAR(second.at("C").get<double>(), 0.934713, 1e-6);
    EXPECT_NEAR(second.at("center").at("x").get<double>(), 6.389, 0.001);
    EXPECT_NEAR(second.at("center").at("y").get<double>(), 0, 0.001);
    // Its instantaneous center from the centroid, the opposite of the centroid seen from it.
    EXPECT_EQ(second.at("ic").at("x").get<double>(), -second.at("center").at("x").get<double>());
    EXPECT_EQ(second.at("ic").at("y").get<double>(), -second.at("center").at("y").get<double>());

    args.pop_back();
    const CliRun plain = Cli(args);
    ASSERT_EQ(plain.code, 0) << plain.err;
    EXPECT_EQ(plain.out.rfind("C: 0.8914493\n", 0), 0u) << plain.out;
    EXPECT_NE(plain.out.find("\nTwo equilibria were found: C is the lower one; the other gives "
                             "C = 0.9347130. Its center: 6.389 left of the centroid (x = -6.389, y = "
                             "0.000 from it; x to the right, y up)\n"),
              std::string::npos)
        << plain.out;
  }
}

// The center in words is where the group was sketched: for a "Load at Left" shape the search
// turns the sketch over so that the load lies on the right, and the JSON's "ic" stays in that
// search frame; the plain line turns it back. A load on the right pushing down turns the group
// clockwise about a center left of the centroid, a load on the left about one on the right.
TEST(Cli, PlainCenterIsFromTheCentroidAsSketched) {
  struct Case {
    const char* pattern;
    const char* angle;
    double mirror;  // -1: the search's frame is the sketch mirrored in x
    const char* side;
  };
  for (const Case& c : {Case{"c-load-right", "0", 1.0, " left of "},
                        Case{"c-load-left", "0", -1.0, " right of "},
                        Case{"inverted-l-right", "30", 1.0, " left of "},
                        Case{"inverted-l-left", "-30", -1.0, " right of "}}) {
    SCOPED_TRACE(std::string(c.pattern) + " at " + c.angle);
    std::vector<std::string> args = {"solve", "--pattern", c.pattern, "--angle", c.angle,
                                     "--L",   "10",        "--kL",    "5",       "--aL",
                                     "4"};
    const CliRun plain = Cli(args);
    ASSERT_EQ(plain.code, 0) << plain.err;
    const std::size_t at = plain.out.find("\nInstantaneous center: ");
    ASSERT_NE(at, std::string::npos) << plain.out;
    EXPECT_EQ(plain.out.find(c.side, at), plain.out.find(' ', at + 24)) << plain.out;
    const std::size_t numbers = plain.out.find("(x = ", at);
    ASSERT_NE(numbers, std::string::npos) << plain.out;
    double x = 0, y = 0;
    ASSERT_EQ(std::sscanf(plain.out.c_str() + numbers, "(x = %lf, y = %lf", &x, &y), 2);
    args.push_back("--json");
    const nlohmann::json j = nlohmann::json::parse(Cli(args).out);
    EXPECT_NEAR(x, c.mirror * j.at("ic").at("x").get<double>(), 0.0005);
    EXPECT_NEAR(y, j.at("ic").at("y").get<double>(), 0.0005);
  }
}

TEST(Cli, ConcentricJson) {
  const CliRun run =
      Cli({"solve", "--pattern", "vertical-parallel", "--L", "10", "--kL", "10", "--json"});
  ASSERT_EQ(run.code, 0) << run.err;
  const nlohmann::json j = nlohmann::json::parse(run.out);
  EXPECT_EQ(j.at("status"), "concentric");
  EXPECT_EQ(j.at("trials"), 0);
  EXPECT_TRUE(j.at("ic").is_null());
  EXPECT_NEAR(j.at("C").get<double>(), 3.7123, 0.00005);
}

// A load through the centroid names the rule that gave C, with its clause: the rule depends on how
// the welds meet the load, and `design` cites the clause of its edition.
TEST(Cli, ConcentricLoadNamesItsRuleAndClause) {
  struct Case {
    std::vector<std::string> args;
    std::string line;
  };
  const Case cases[] = {
      {{"solve", "--pattern", "0", "--L", "10", "--kL", "10", "--aL", "0", "--angle", "20"},
       "Load through the centroid: every weld parallel (a linear group), each at its full "
       "directional strength 1 + 0.50 sin^1.5 θ [360-22 J2.4(a), k_ds]"},
      {{"solve", "--pattern", "4", "--L", "10", "--kL", "5", "--aL", "0"},
       "Load through the centroid: longitudinal and transverse welds, the larger of Rwl + Rwt "
       "and 0.85 Rwl + 1.5 Rwt, each without the directional increase [360-22 J2.4(b)]"},
      {{"solve", "--pattern", "2", "--L", "10", "--kL", "1", "--aL", "0", "--angle", "10"},
       "Load through the centroid: welds at different angles, with strain compatibility: the "
       "group moves along the load until its first weld reaches its ultimate deformation, each "
       "weld at its force there [360-22 Manual Part 8]"},
      {{"design", "--pattern", "4", "--L", "10", "--kL", "5", "--aL", "0", "--D", "4", "--load",
        "50", "--edition", "360-05"},
       "Load through the centroid: longitudinal and transverse welds, the larger of Rwl + Rwt "
       "and 0.85 Rwl + 1.5 Rwt, each without the directional increase [Manual Part 8]"},
      {{"design", "--pattern", "4", "--L", "10", "--kL", "5", "--aL", "0", "--D", "4", "--load",
        "50", "--edition", "360-10"},
       "Load through the centroid: longitudinal and transverse welds, the larger of Rwl + Rwt "
       "and 0.85 Rwl + 1.5 Rwt, each without the directional increase [J2.4(c)]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[2]);
    const CliRun run = Cli(c.args);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("\n" + c.line + "\n"), std::string::npos) << run.out;
  }
  // An eccentric load has no such line.
  const CliRun eccentric = Cli({"solve", "--pattern", "4", "--L", "10", "--kL", "5", "--aL", "2"});
  ASSERT_EQ(eccentric.code, 0) << eccentric.err;
  EXPECT_EQ(eccentric.out.find("Load through the centroid"), std::string::npos);
}

TEST(Cli, LogGoesToStandardError) {
  const CliRun run =
      Cli({"solve", "--pattern", "0", "--L", "10", "--kL", "10", "--aL", "10", "--log", "--json"});
  ASSERT_EQ(run.code, 0);
  EXPECT_EQ(run.err.rfind("\u2022\u00bb\u00bb Iterating Instantaneous Center:\r\n"
                          "      xRo    =     0.000000000\r\n"
                          "      yRo    =     0.000000000\r\n\r\n",
                          0),
            0u);
  const nlohmann::json j = nlohmann::json::parse(run.out);
  std::size_t entries = 0;
  for (std::size_t pos = 0; (pos = run.err.find("Iterating", pos)) != std::string::npos; ++pos) {
    ++entries;
  }
  EXPECT_EQ(entries, j.at("trials").get<std::size_t>());
}

// The log shows the trials of the search that gave the result, as many as it counts, whichever
// search that was; the searches that checked it are counted apart.
TEST(Cli, TheLogShowsAsManyTrialsAsTheResultCounts) {
  const std::vector<std::vector<std::string>> cases = {
      // The fast search's equilibrium repels the plain rule: checking searches follow.
      {"solve", "--pattern", "1", "--L", "16", "--kL", "0", "--aL", "4.8", "--angle", "270"},
      // The search from a far-field state to the equilibrium beyond the load's line.
      {"solve", "--pattern", "6", "--L", "10", "--kL", "20", "--aL", "1", "--method", "fast"},
  };
  for (std::vector<std::string> args : cases) {
    args.insert(args.end(), {"--log", "--json"});
    const CliRun run = Cli(args);
    ASSERT_EQ(run.code, 0) << run.err;
    const nlohmann::json j = nlohmann::json::parse(run.out);
    std::size_t entries = 0;
    for (std::size_t pos = 0; (pos = run.err.find("Iterating", pos)) != std::string::npos;
         ++pos) {
      ++entries;
    }
    EXPECT_EQ(entries, j.at("trials").get<std::size_t>()) << args[2];
    EXPECT_TRUE(j.at("checkTrials").is_number_integer());
  }
}

struct BadInput {
  std::vector<std::string> args;
  std::string message;
};

TEST(Cli, BadInputExitsWithTwoAndOneLine) {
  const BadInput cases[] = {
      {{"solve", "--pattern", "0", "--L", "0", "--kL", "5"}, "The value for L cannot be ZERO!\n"},
      {{"solve", "--pattern", "0", "--L", "0.000"}, "The value for L cannot be ZERO!\n"},
      {{"solve", "--pattern", "0", "--L", "12.5mm"},
       "The value for L is not a number: \"12.5mm\"\n"},
      {{"solve", "--pattern", "0", "--L", "10", "--aL", "x"},
       "The value for aL is not a number: \"x\"\n"},
      {{"solve", "--pattern", "0", "--L", "-10"},
       "The value for L cannot be negative: -10; it must be from 1e-100 to 1e100.\n"},
      {{"solve", "--pattern", "9", "--L", "10"}, ""},
      {{"solve", "--L", "10"}, ""},
      {{"solve", "--pattern", "0", "--L", "10", "--bogus"}, ""},
      {{"solve", "--pattern", "0", "--L", "10", "--max-trials", "0"}, ""},
      {{}, ""},
      {{"solve", "--pattern", "2", "--L", "80000", "--kL", "16", "--aL", "1"}, ""},
  };
  for (const BadInput& c : cases) {
    std::string joined;
    for (const std::string& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    const CliRun run = Cli(c.args);
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.out, "");
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;  // exactly one line
    if (!c.message.empty()) {
      EXPECT_EQ(run.err, c.message);
    }
  }
}

TEST(Cli, TrialLimitExitsWithThree) {
  const CliRun run = Cli({"solve", "--pattern", "4", "--L", "10", "--kL", "5", "--aL", "4",
                          "--max-trials", "5", "--json"});
  EXPECT_EQ(run.code, 3);
  EXPECT_EQ(run.err, "The search did not converge within 5 trials.\n");
  const nlohmann::json j = nlohmann::json::parse(run.out);
  EXPECT_EQ(j.at("status"), "not-converged");
  EXPECT_EQ(j.at("trials"), 5);
}

TEST(Cli, HelpAndVersion) {
  const CliRun help = Cli({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("solve"), std::string::npos);
  const CliRun solveHelp = Cli({"solve", "--help"});
  EXPECT_EQ(solveHelp.code, 0);
  for (const char* option : {"--pattern", "--L", "--kL", "--aL", "--angle", "--json", "--log",
                             "--max-trials", "c-load-right"}) {
    EXPECT_NE(solveHelp.out.find(option), std::string::npos) << option;
  }
  // The program's line names both kinds of group; each command's help gives the exit codes of
  // what it does: --svg only where there is one, the weld group file by its page.
  EXPECT_NE(help.out.find("weld groups and bolt groups"), std::string::npos) << help.out;
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"solve"}, {"table"}, {"design"}, {"bolts"}, {"bolts", "solve"},
        {"bolts", "table"}, {"bolts", "design"}}) {
    std::vector<std::string> args = command;
    args.push_back("--help");
    const CliRun commandHelp = Cli(args);
    SCOPED_TRACE(commandHelp.out);
    EXPECT_EQ(commandHelp.code, 0);
    const bool drawsPicture = commandHelp.out.find("\n  --svg") != std::string::npos;
    EXPECT_EQ(commandHelp.out.find("--svg file") != std::string::npos, drawsPicture);
    EXPECT_EQ(commandHelp.out.find("README"), std::string::npos);
  }
  EXPECT_NE(solveHelp.out.find("docs/file-formats.md"), std::string::npos);
  const CliRun designHelp = Cli({"design", "--help"});
  EXPECT_EQ(designHelp.out.find("base metal and the connected elements are not checked"),
            std::string::npos);
  EXPECT_NE(designHelp.out.find("--base-fu"), std::string::npos);
  const CliRun version = Cli({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_NE(version.out.find("1.0"), std::string::npos);
}


// A group file is solved by the fast search by default; it ends near enough the root that every
// printed digit of C is the reference search's, and the bracket takes a handful of trials (the
// plain step rule cycles to its 1,000-trial safeguard on it), each of them in the log.
TEST(Cli, GroupExamplesFastAgreesWithReferenceToThePrintedDigits) {
  for (const char* name : {"bracket-three-sides.json", "plate-around-pipe.json"}) {
    const std::string file = std::string(ORVANTA_EXAMPLES "/") + name;
    SCOPED_TRACE(file);
    const CliRun fast = Cli({"solve", "--group", file});
    const CliRun reference = Cli({"solve", "--group", file, "--method", "reference"});
    ASSERT_EQ(fast.code, 0) << fast.err;
    ASSERT_EQ(reference.code, 0) << reference.err;
    const auto firstLine = [](const std::string& text) { return text.substr(0, text.find('\n')); };
    EXPECT_EQ(firstLine(fast.out), firstLine(reference.out));
  }
  const CliRun bracket =
      Cli({"solve", "--group", ORVANTA_EXAMPLES "/bracket-three-sides.json", "--json", "--log"});
  ASSERT_EQ(bracket.code, 0) << bracket.err;
  const nlohmann::json j = nlohmann::json::parse(bracket.out);
  EXPECT_NEAR(j["C"].get<double>(), 1.9128931, 0.5e-7);
  EXPECT_LE(j["trials"].get<long long>(), 50);
  std::size_t logged = 0;
  for (std::size_t at = bracket.err.find("Iterating"); at != std::string::npos;
       at = bracket.err.find("Iterating", at + 1)) {
    ++logged;
  }
  EXPECT_EQ(logged, j["trials"].get<std::size_t>());
}

}  // namespace
}  // namespace orvanta
