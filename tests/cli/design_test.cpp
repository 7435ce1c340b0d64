#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "format/number_format.h"

namespace orvanta {
namespace {

using test_support::Cli;
using test_support::CliRun;

// The C shape of Table 8-8 at k = 0.5, a = 0.25 with D = 5, Pu = 140 kips; an option in `more`
// replaces the one of the same name.
std::vector<std::string> CShape(std::vector<std::string> more) {
  std::vector<std::string> base = {"--pattern", "c-load-right", "--L", "10", "--kL",   "5",
                                   "--aL",      "2.5",          "--D", "5",  "--load", "140"};
  std::vector<std::string> args = {"design"};
  for (std::size_t i = 0; i < base.size(); i += 2) {
    if (std::find(more.begin(), more.end(), base[i]) == more.end()) {
      args.push_back(base[i]);
      args.push_back(base[i + 1]);
    }
  }
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

std::vector<std::string> Keys(const nlohmann::ordered_json& j) {
  std::vector<std::string> keys;
  for (const auto& item : j.items()) keys.push_back(item.key());
  return keys;
}

TEST(CliDesign, JsonKeysLrfd) {
  const CliRun run = Cli(CShape({"--json"}));
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const auto j = nlohmann::ordered_json::parse(run.out);
  const std::vector<std::string> expected = {"C",
                                             "C1",
                                             "D",
                                             "l",
                                             "Rn",
                                             "phi",
                                             "available",
                                             "load",
                                             "ratio",
                                             "ok",
                                             "D_min",
                                             "L_min",
                                             "L_min_status",
                                             "L_min_reference_searches",
                                             "L_min_table_estimate",
                                             "units",
                                             "basis",
                                             "model",
                                             "electrode",
                                             "not_checked"};
  EXPECT_EQ(Keys(j), expected);
  const double C = j.at("C");
  EXPECT_NEAR(C, 3.90, 0.02);  // Table 8-8, k = 0.5, a = 0.25
  EXPECT_EQ(j.at("C1"), 1.0);
  EXPECT_NEAR(j.at("Rn").get<double>(), C * 1.00 * 5 * 10, 1e-9);
  EXPECT_EQ(j.at("phi"), 0.75);
  EXPECT_NEAR(j.at("available").get<double>(), 0.75 * C * 50, 1e-9);
  EXPECT_NEAR(j.at("ratio").get<double>(), 140 / (0.75 * C * 50), 1e-12);
  EXPECT_EQ(j.at("ok"), true);
  EXPECT_EQ(j.at("D_min"), 5.0);
  EXPECT_EQ(j.at("L_min_status"), "found");
  EXPECT_LT(j.at("L_min").get<double>(), 10.0);
  EXPECT_NEAR(j.at("L_min_table_estimate").get<double>(), 140 / (0.75 * C * 5), 1e-9);
  EXPECT_EQ(j.at("units"), "us");
  EXPECT_EQ(j.at("basis"), "lrfd");
  EXPECT_EQ(j.at("model"), "reference");
  EXPECT_FALSE(j.contains("D_min_fillet"));
  EXPECT_FALSE(j.contains("omega"));
}

TEST(CliDesign, JsonAsdWithThickness) {
  const CliRun run = Cli(CShape({"--json", "--basis", "asd", "--thickness", "0.5", "--electrode",
                                 "E80", "--model", "refined"}));
  ASSERT_EQ(run.code, 0) << run.err;
  const auto j = nlohmann::ordered_json::parse(run.out);
  EXPECT_FALSE(j.contains("phi"));
  EXPECT_EQ(j.at("omega"), 2.0);
  EXPECT_EQ(j.at("C1"), 1.03);
  const double C = j.at("C");
  EXPECT_NEAR(C, 3.90, 0.005);  // the refined model matches the table closely
  EXPECT_NEAR(j.at("available").get<double>(), C * 1.03 * 5 * 10 / 2.00, 1e-9);
  EXPECT_EQ(j.at("ok"), false);   // 140 > 100.4
  EXPECT_EQ(j.at("D_min"), 7.0);  // 5 × 1.394 = 6.97
  EXPECT_GT(j.at("L_min").get<double>(), 10.0);
  EXPECT_EQ(j.at("D_min_fillet"), 3.0);
  EXPECT_EQ(j.at("D_below_fillet_minimum"), false);
  EXPECT_EQ(j.at("basis"), "asd");
  EXPECT_EQ(j.at("model"), "refined");
}

TEST(CliDesign, SiEqualsUsConverted) {
  const CliRun us = Cli(CShape({"--json"}));
  const CliRun si =
      Cli({"design", "--pattern", "c-load-right", "--L", "254", "--kL", "127", "--aL", "63.5",
           "--D", "7.9375", "--load", "622.751024", "--units", "si", "--json"});
  ASSERT_EQ(us.code, 0) << us.err;
  ASSERT_EQ(si.code, 0) << si.err;
  const auto a = nlohmann::json::parse(us.out);
  const auto b = nlohmann::json::parse(si.out);
  EXPECT_EQ(b.at("units"), "si");
  EXPECT_NEAR(b.at("C").get<double>(), a.at("C").get<double>(), 1e-9);
  EXPECT_NEAR(b.at("Rn").get<double>(), a.at("Rn").get<double>() * 4.4482216, 1e-9);
  EXPECT_NEAR(b.at("available").get<double>(), a.at("available").get<double>() * 4.4482216, 1e-9);
  EXPECT_NEAR(b.at("ratio").get<double>(), a.at("ratio").get<double>(), 1e-9);
  // Each rounded up to its own last printed decimal (1e-4 in or 1e-4 mm).
  EXPECT_NEAR(b.at("L_min").get<double>(), a.at("L_min").get<double>() * 25.4,
              2e-6 * b.at("L_min").get<double>() + 25.4e-4);
  EXPECT_NEAR(b.at("L_min_table_estimate").get<double>(),
              a.at("L_min_table_estimate").get<double>() * 25.4, 1e-9);
}

TEST(CliDesign, PlainOutputHasTheFormulaAndUnits) {
  const CliRun run = Cli(CShape({"--thickness", "0.375", "--D", "2"}));
  ASSERT_EQ(run.code, 0) << run.err;
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < run.out.size()) {
    const std::size_t end = run.out.find('\n', start);
    lines.push_back(run.out.substr(start, end - start));
    start = end + 1;
  }
  ASSERT_GE(lines.size(), 10u) << run.out;
  EXPECT_EQ(lines[0].rfind("Rn = C\u00b7C1\u00b7D\u00b7l = ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find(" \u00d7 1.00 \u00d7 2 \u00d7 10 = "), std::string::npos) << lines[0];
  EXPECT_TRUE(lines[0].ends_with(" kips")) << lines[0];
  EXPECT_EQ(lines[1].rfind("\u03c6Rn = 0.75 \u00d7 ", 0), 0u) << lines[1];
  EXPECT_TRUE(lines[1].ends_with(" kips"));
  EXPECT_EQ(lines[2].rfind("Pu / \u03c6Rn = 140.00 / ", 0), 0u) << lines[2];
  EXPECT_EQ(lines[3].rfind("NOT adequate", 0), 0u) << lines[3];
  EXPECT_EQ(lines[4].rfind("D_min = 5/16 in", 0), 0u) << lines[4];
  EXPECT_EQ(lines[5].rfind("L_min = ", 0), 0u) << lines[5];
  EXPECT_NE(lines[5].find(" in "), std::string::npos);
  EXPECT_EQ(lines[6].rfind("L_min table estimate = ", 0), 0u) << lines[6];
  EXPECT_NE(lines[7].find("3/16 in"), std::string::npos) << lines[7];
  EXPECT_EQ(lines[8].rfind("Warning: D = 2/16 in", 0), 0u) << lines[8];
  EXPECT_EQ(lines[9], "C from the reference model, electrode E70");
  EXPECT_EQ(lines[10].rfind("Not checked: ", 0), 0u);
}

TEST(CliDesign, BadInputIsOneLineAndExitTwo) {
  struct Case {
    std::vector<std::string> more;
    std::string mentions;
  };
  const std::vector<Case> cases = {
      {{"--D", "0"},
       "weld size D must be a number greater than 0 and at most 1000 (sixteenths of an inch): "
       "\"0\""},
      {{"--D", "1e308"}, "at most 1000 (sixteenths of an inch): \"1e308\""},
      {{"--D", "1001"}, "\"1001\""},
      {{"--load", "1.5e9"}, "at most 1000000000 (kips): \"1.5e9\""},
      {{"--thickness", "101"}, "at most 100 (in): \"101\""},
      {{"--D", "-3"}, "\"-3\""},
      {{"--D", "five"}, "\"five\""},
      {{"--D", "0", "--units", "si"}, "(mm)"},
      {{"--electrode", "E75"}, "Unknown electrode \"E75\": use E60, E70"},
      {{"--load", "0"},
       "required strength must be a number greater than 0 and at most 1000000000 (kips): \"0\""},
      {{"--load", "-140"}, "\"-140\""},
      {{"--load", "1e400"}, "\"1e400\""},
      {{"--thickness", "-0.5"},
       "thinner part must be a number greater than 0 and at most 100 (in): \"-0.5\""},
      {{"--thickness", "0"}, "\"0\""},
      {{"--thickness", "abc"}, "\"abc\""},
      {{"--basis", "wsd"}, "wsd"},
      {{"--units", "metric"}, "metric"},
      {{"--L", "0"}, "The value for L cannot be ZERO!"},
      {{"--kL", "x"}, "The value for kL is not a number: \"x\""},
      {{"--pattern", "9"}, "Unknown pattern \"9\""},
  };
  for (const Case& c : cases) {
    const CliRun run = Cli(CShape(c.more));
    SCOPED_TRACE(c.more.back());
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.mentions), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  }
  const CliRun missing = Cli({"design", "--pattern", "4", "--L", "10", "--D", "5"});
  EXPECT_EQ(missing.code, 2);
  EXPECT_NE(missing.err.find("--load"), std::string::npos) << missing.err;
}

TEST(CliDesign, NoDesignFromACoefficientThatDidNotConverge) {
  const CliRun run = Cli(CShape({"--max-trials", "2", "--json"}));
  EXPECT_EQ(run.code, 3);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("No design"), std::string::npos) << run.err;
}

TEST(CliDesign, LengthSearchBeyondTheAcceptedLengthsIsReported) {
  const CliRun run =
      Cli({"design", "--pattern", "vertical-parallel", "--L", "1000", "--aL", "100", "--D", "5",
           "--load", "1e9", "--model", "refined", "--json", "--method", "fast"});
  EXPECT_EQ(run.code, 0) << run.err;
  const auto j = nlohmann::json::parse(run.out);
  EXPECT_TRUE(j.at("L_min").is_null());
  EXPECT_EQ(j.at("L_min_status"), "not-found");
  const CliRun text =
      Cli({"design", "--pattern", "vertical-parallel", "--L", "1000", "--aL", "100", "--D", "5",
           "--load", "1e9", "--model", "refined", "--method", "fast"});
  EXPECT_NE(text.out.find("the longest that the solver accepts for this group, suffices"),
            std::string::npos)
      << text.out;
}

// The minimum length as printed is adequate when the design is run again at it, with the same
// method and model (the default reference method, and the fast one).
TEST(CliDesign, ThePrintedMinimumLengthPassesItsOwnCheck) {
  struct Case {
    std::vector<std::string> args;
  };
  const std::vector<std::vector<std::string>> cases = {
      {"--pattern", "c-load-right", "--L", "10", "--kL", "5", "--aL", "2.5", "--D", "5", "--load",
       "140"},
      {"--pattern", "4", "--L", "8", "--kL", "3", "--aL", "6", "--angle", "45", "--D", "4",
       "--load", "37.3"},
      {"--pattern", "inverted-l-left", "--L", "12", "--kL", "4", "--aL", "9", "--angle", "15",
       "--D", "6", "--load", "55", "--method", "fast"},
      {"--pattern", "0", "--L", "6", "--aL", "3", "--D", "3", "--load", "19.1", "--basis", "asd"},
  };
  for (const auto& args : cases) {
    std::vector<std::string> first = {"design"};
    first.insert(first.end(), args.begin(), args.end());
    first.push_back("--json");
    const CliRun run = Cli(first);
    ASSERT_EQ(run.code, 0) << run.err;
    const auto j = nlohmann::json::parse(run.out);
    ASSERT_EQ(j.at("L_min_status"), "found") << run.out;
    // Printed with four decimals, as the text shows it.
    const std::string printed = FormatNumber(j.at("L_min").get<double>(), 1, 4);
    std::vector<std::string> again = first;
    const auto at = std::find(again.begin(), again.end(), "--L");
    *(at + 1) = printed;
    const CliRun check = Cli(again);
    ASSERT_EQ(check.code, 0) << check.err;
    EXPECT_TRUE(nlohmann::json::parse(check.out).at("ok").get<bool>()) << printed;
  }
}

TEST(CliDesign, NoLengthSuffices) {
  const CliRun run = Cli(CShape({"--load", "100000"}));
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("L_min: no length up to 100 \u00d7 L = 1000.0 in suffices"),
            std::string::npos)
      << run.out;
}

TEST(CliDesign, HelpDescribesTheCommand) {
  const CliRun run = Cli({"--help"});
  EXPECT_EQ(run.code, 0);
  EXPECT_NE(run.out.find("design"), std::string::npos);
}

}  // namespace
}  // namespace orvanta
