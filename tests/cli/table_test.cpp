/*
 * Runs the CLI's table command, plus a few solve runs, through the test-support Cli helper and
 * checks the exit code, stdout and stderr of each run. Lines, Fields, Split and DataRows turn the
 * CSV output back into rows and cells, so a test can compare cell values across formats, job
 * counts, element passes, methods and models. The tests cover row order and the default lists, the
 * Markdown and JSON forms, cells that have two equilibria or no coefficient, and refused options.
 * They also cover the progress line, the help text and the spreadsheet CSV forms. ProgressText is
 * called directly to pin its exact wording and numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli_test_support.h"

#include "cli/cli.h"
#include "cli/table.h"

namespace orvanta {
namespace {

using test_support::Cli;
using test_support::CliRun;

// Splits text at newlines; getline drops each newline, and a final newline adds no empty line, so
// an output ending in a newline gives exactly one entry per row.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Splits at every comma with no quoting. Empty fields are kept, so "a,,b" gives three fields and a
// row whose C is empty still has seven fields, with an empty fifth one.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1) {
    fields.push_back(line.substr(start, comma - start));
  }
  fields.push_back(line.substr(start));
  return fields;
}

TEST(Table, CsvRowsInPatternAngleKAOrder) {
  // Two values each of angle, k and a give 2 · 2 · 2 = 8 cells plus the header, nine lines in all.
  const CliRun run = Cli({"table", "--pattern", "c-load-right", "--angle", "0,30", "--k", "0.5,0.1",
                          "--a", "0.4,0.2"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], "pattern,angle,k,a,C,trials,status");
  // The expected order puts angle outermost, then k, then a innermost: a changes on every row and
  // k every second row.
  const char* expected[][4] = {{"0", "0.5", "0.4"},  {"0", "0.5", "0.2"},  {"0", "0.1", "0.4"},
                               {"0", "0.1", "0.2"},  {"30", "0.5", "0.4"}, {"30", "0.5", "0.2"},
                               {"30", "0.1", "0.4"}, {"30", "0.1", "0.2"}};
  for (std::size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(lines[i + 1]);
    const std::vector<std::string> f = Fields(lines[i + 1]);
    ASSERT_EQ(f.size(), 7u);
    EXPECT_EQ(f[0], "c-load-right");
    EXPECT_EQ(f[1], expected[i][0]);
    EXPECT_EQ(f[2], expected[i][1]);
    EXPECT_EQ(f[3], expected[i][2]);
    // Seven decimals means the string ends eight characters after its point. For example
    // "3.2435012" has its point at 1 and a size of 9.
    EXPECT_EQ(f[4].size(), f[4].find('.') + 8);  // seven decimals
    EXPECT_GT(std::stoi(f[5]), 0);
    EXPECT_EQ(f[6], "converged");
  }
  // L = 10, kL = 5, aL = 4 at 0 and 30 degrees: the builder's coefficients.
  EXPECT_NEAR(std::stod(Fields(lines[1])[4]), 3.2435, 0.00005);
  EXPECT_NEAR(std::stod(Fields(lines[5])[4]), 3.3996, 0.00005);
}

TEST(Table, DefaultsAreTheStandardListsAtAngleZero) {
  const CliRun run = Cli({"table", "--pattern", "5"});
  ASSERT_EQ(run.code, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 1u + 16 * 22);
  EXPECT_EQ(lines[1].rfind("c-load-left,0,0,0.1,", 0), 0u);
  EXPECT_EQ(lines[22].rfind("c-load-left,0,0,3,", 0), 0u);
  EXPECT_EQ(lines[23].rfind("c-load-left,0,0.1,0.1,", 0), 0u);
  EXPECT_EQ(lines.back().rfind("c-load-left,0,2,3,", 0), 0u);
}

TEST(Table, AllPatternsAndAngles) {
  // --all gives 8 patterns × 6 angles from 0 to 75 with a single k and a single a. The pattern is
  // the outer loop, so the first six rows all belong to the first pattern.
  const CliRun run = Cli({"table", "--all", "--k", "0.5", "--a", "1"});
  ASSERT_EQ(run.code, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 1u + 8 * 6);
  EXPECT_EQ(lines[1].rfind("vertical-parallel,0,0.5,1,", 0), 0u);
  EXPECT_EQ(lines[6].rfind("vertical-parallel,75,0.5,1,", 0), 0u);
  EXPECT_EQ(lines[7].rfind("horizontal-parallel,0,", 0), 0u);
  EXPECT_EQ(lines.back().rfind("inverted-l-left,75,", 0), 0u);
}

// The cells are computed in parallel; the output must be the same byte for byte.
TEST(Table, OutputDoesNotDependOnTheNumberOfJobs) {
  const std::vector<std::string> args = {"table",     "--all", "--k",
                                         "0,0.3,1.8", "--a",   "0.1,0.5,2.6"};
  std::string previous;
  // Each run is compared with the one before it, so 1, 2 and 5 jobs must all give the same bytes.
  // The first run has nothing to compare with, so it is skipped.
  for (const char* jobs : {"1", "2", "5"}) {
    std::vector<std::string> withJobs = args;
    withJobs.insert(withJobs.end(), {"--jobs", jobs});
    const CliRun run = Cli(withJobs);
    ASSERT_EQ(run.code, 0) << run.err;
    if (!previous.empty()) {
      EXPECT_EQ(run.out, previous) << "--jobs " << jobs;
    }
    previous = run.out;
  }
}

// The vector element pass, table's default for CSV and Markdown, writes the same rows as the
// scalar pass (C to seven decimals, the trials), for both methods and both models; JSON, which
// prints C to every digit, keeps the scalar pass unless asked.
TEST(Table, ElementPassesWriteTheSameRows) {
  const std::vector<std::string> cells = {"table",   "--pattern", "c-load-left",
                                          "--angle", "0,45",      "--k",
                                          "0.3,1.4", "--a",       "0.15,0.8,2.6"};
  for (const std::vector<std::string>& extra : {std::vector<std::string>{},
                                                {"--method", "reference"},
                                                {"--model", "refined"},
                                                {"--format", "markdown"}}) {
    std::vector<std::string> args = cells;
    args.insert(args.end(), extra.begin(), extra.end());
    // Each of the four option sets runs three ways: with no --element-pass, with scalar and with
    // vector. Both the default and the vector output must match the scalar output.
    const CliRun byDefault = Cli(args);
    args.insert(args.end(), {"--element-pass", "scalar"});
    const CliRun scalar = Cli(args);
    // The "scalar" just appended is swapped in place for "vector", so the args stay otherwise
    // identical.
    args.back() = "vector";
    const CliRun vector = Cli(args);
    ASSERT_EQ(scalar.code, 0) << scalar.err;
    EXPECT_EQ(vector.code, 0);
    EXPECT_EQ(byDefault.out, scalar.out);
    EXPECT_EQ(vector.out, scalar.out);
  }
  std::vector<std::string> json = cells;
  json.insert(json.end(), {"--format", "json"});
  const CliRun byDefault = Cli(json);
  json.insert(json.end(), {"--element-pass", "scalar"});
  // For JSON only the default is checked against scalar, since JSON prints C to every digit.
  EXPECT_EQ(byDefault.out, Cli(json).out);
}

TEST(Table, UnknownElementPassIsRefused) {
  // The refusal must name the bad value, exit 2 and print nothing to stdout.
  const CliRun run = Cli({"table", "--pattern", "0", "--element-pass", "simd"});
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.err.find("simd"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

TEST(Table, MarkdownPrintsATablePerPatternAndAngle) {
  const CliRun run = Cli({"table", "--pattern", "4", "--angle", "0,15", "--k", "0,0.2", "--a",
                          "0.1,0.15,0.2", "--format", "markdown"});
  ASSERT_EQ(run.code, 0) << run.err;
  const CliRun csv =
      Cli({"table", "--pattern", "4", "--angle", "0,15", "--k", "0,0.2", "--a", "0.1,0.15,0.2"});
  const std::vector<std::string> lines = Lines(run.out);
  std::vector<std::string> headings;
  std::vector<std::string> rows;
  for (const std::string& line : lines) {
    if (line.rfind("### ", 0) == 0) headings.push_back(line);
    if (line.rfind("| 0.", 0) == 0) rows.push_back(line);
  }
  EXPECT_EQ(headings, (std::vector<std::string>{"### C Shape - Load at Right, angle 0\u00b0",
                                                "### C Shape - Load at Right, angle 15\u00b0"}));
  // The k values in the column heads take one decimal, with right-aligned numeric columns.
  EXPECT_NE(run.out.find("| a \\ k | 0.0 | 0.2 |\n|---|---:|---:|\n"), std::string::npos);
  // Three a values × two angles give six data rows.
  ASSERT_EQ(rows.size(), 6u);
  // a in rows, k in columns, to four decimals: row a = 0.15 at angle 0 holds k = 0 and k = 0.2.
  const std::vector<std::string> csvLines = Lines(csv.out);
  // The CSV order is angle, k, a, so after the header, row 2 is k = 0 with a = 0.15 and row 5 is k
  // = 0.2 with a = 0.15, both at angle 0.
  const double k0 = std::stod(Fields(csvLines[2])[4]);  // k = 0, a = 0.15
  const double k2 = std::stod(Fields(csvLines[5])[4]);  // k = 0.2, a = 0.15
  char expected[64];
  // The Markdown cell must be the CSV value rounded to four decimals; the second Markdown row is a
  // = 0.15 at angle 0.
  std::snprintf(expected, sizeof expected, "| 0.15 | %.4f | %.4f |", k0, k2);
  EXPECT_EQ(rows[1], expected);
}

TEST(Table, Json) {
  const CliRun run = Cli({"table", "--pattern", "inverted-l-left", "--k", "0.5", "--a", "0.4,1",
                          "--format", "json", "--model", "refined"});
  ASSERT_EQ(run.code, 0) << run.err;
  const nlohmann::json j = nlohmann::json::parse(run.out);
  EXPECT_EQ(j.at("L"), 10);
  // The table defaults to the fast search, while solve defaults to reference (see the Solve test);
  // elementsPerUnit is 4 when it is not given.
  EXPECT_EQ(j.at("method"), "fast");
  EXPECT_EQ(j.at("model"), "refined");
  EXPECT_EQ(j.at("elementsPerUnit"), 4);
  const nlohmann::json& cells = j.at("cells");
  // One k × two a values at the default angle 0 give two cells.
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0].at("pattern"), "inverted-l-left");
  EXPECT_EQ(cells[0].at("angle"), 0);
  EXPECT_EQ(cells[0].at("k"), 0.5);
  EXPECT_EQ(cells[1].at("a"), 1);
  EXPECT_EQ(cells[1].at("status"), "converged");
  EXPECT_TRUE(cells[1].at("C").is_number());
  EXPECT_TRUE(cells[1].at("trials").is_number_integer());
  // The field is present but null when the cell has one equilibrium.
  EXPECT_TRUE(cells[1].at("secondEquilibrium").is_null());
}

// The cells: horizontal lines with k = 5, a = 10 at 0° and 3°, where the fast search used
// to end at the higher of two equilibria. Each cell's C is the lower one's; the other is named in
// JSON, counted on stderr, and the CSV keeps its columns.
TEST(Table, TwoEquilibriaGiveTheLowerCAndAreNamed) {
  const std::vector<std::string> cells = {
      "table", "--pattern", "horizontal-parallel", "--angle", "0,3", "--k", "5", "--a", "10"};
  std::vector<std::string> args = cells;
  args.insert(args.end(), {"--format", "json"});
  const CliRun json = Cli(args);
  ASSERT_EQ(json.code, 0) << json.err;
  const nlohmann::json rows = nlohmann::json::parse(json.out).at("cells");
  ASSERT_EQ(rows.size(), 2u);
  // The CSV prints seven decimals, so a tolerance of 5e-8, half the last digit, ties this value to
  // the CSV row checked below.
  EXPECT_NEAR(rows[0].at("C").get<double>(), 0.8914493, 5e-8);
  EXPECT_NEAR(rows[0].at("secondEquilibrium").get<double>(), 0.934713, 1e-6);
  EXPECT_NEAR(rows[1].at("C").get<double>(), 0.8761394, 5e-8);
  // At 3° only the order of the two values is fixed: the second equilibrium lies above C.
  EXPECT_GT(rows[1].at("secondEquilibrium").get<double>(), 0.8761394);
  // A single stderr line counts the cells that have two equilibria and points to the JSON field.
  // The CSV run must print the same line.
  EXPECT_EQ(json.err,
            "2 of 2 cells have two equilibria: their C is the lower one's (the other's is the "
            "field secondEquilibrium of --format json).\n");

  const CliRun csv = Cli(cells);
  ASSERT_EQ(csv.code, 0) << csv.err;
  // rfind at position 0 tests that the output begins with the header followed by the first row, so
  // the CSV keeps its seven columns.
  EXPECT_EQ(
      csv.out.rfind("pattern,angle,k,a,C,trials,status\nhorizontal-parallel,0,5,10,0.8914493,", 0),
      0u)
      << csv.out;
  EXPECT_NE(csv.out.find("\nhorizontal-parallel,3,5,10,0.8761394,"), std::string::npos);
  EXPECT_EQ(csv.err, json.err);
}

TEST(Table, MethodsAndModelsAgreeOrDifferAsTheyShould) {
  const std::vector<std::string> cell = {"table", "--pattern", "1", "--angle",  "45",  "--k",
                                         "1.4",   "--a",       "1", "--format", "json"};
  // Runs one JSON cell with the extra options and returns its C. A failed run is recorded by
  // EXPECT_EQ before the parse.
  auto C = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = cell;
    args.insert(args.end(), extra.begin(), extra.end());
    const CliRun run = Cli(args);
    EXPECT_EQ(run.code, 0) << run.err;
    return nlohmann::json::parse(run.out).at("cells")[0].at("C").get<double>();
  };
  const double fast = C({});
  const double reference = C({"--method", "reference"});
  const double refined = C({"--model", "refined"});
  const double finer = C({"--model", "refined", "--elements-per-unit", "16"});
  // The two searches must reach the same C, while the refined model must move C by more than 1e-4.
  EXPECT_NEAR(fast, reference, 1e-6);
  EXPECT_GT(std::fabs(refined - fast), 1e-4);  // a different model
  // Going from 4 to 16 elements per unit may change the refined C by at most 0.03 % of it.
  EXPECT_NEAR(refined, finer, 3e-4 * finer);
}

TEST(Table, CellsWithoutACoefficientSetTheExitCode) {
  // At two trials the reference search stops short: exit code 3; the estimate is no C, so the
  // CSV's C is empty, and Markdown shows it marked.
  const CliRun limited = Cli({"table", "--pattern", "4", "--k", "0.5", "--a", "0.4,1", "--method",
                              "reference", "--max-trials", "2"});
  EXPECT_EQ(limited.code, 3);
  const std::vector<std::string> lines = Lines(limited.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(Fields(lines[1])[6], "not-converged");
  EXPECT_EQ(Fields(lines[1])[5], "2");
  EXPECT_TRUE(Fields(lines[1])[4].empty()) << lines[1];
  // One stderr line summarises both cells rather than one line per cell.
  EXPECT_EQ(Lines(limited.err).size(), 1u);
  EXPECT_NE(limited.err.find("2 of 2 cells"), std::string::npos);
  const CliRun markdown = Cli({"table", "--pattern", "4", "--k", "0.5", "--a", "0.4", "--method",
                               "reference", "--max-trials", "2", "--format", "markdown"});
  // In Markdown the unconverged cell ends with "*", and a note explains the mark.
  EXPECT_NE(markdown.out.find("* |"), std::string::npos);
  EXPECT_NE(markdown.out.find("did not converge within 2 trials"), std::string::npos);

  // A rectangle ten thousand times as long as it is wide is too large to solve: no C, exit 1.
  const CliRun failed = Cli({"table", "--pattern", "2", "--k", "0.0001,0.5", "--a", "1"});
  EXPECT_EQ(failed.code, 1);
  const std::vector<std::string> rows = Lines(failed.out);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1], "vertical-rectangular,0,0.0001,1,,0,failed");
  EXPECT_EQ(Fields(rows[2])[6], "converged");
  EXPECT_NE(failed.err.find("too large"), std::string::npos);
  const nlohmann::json j = nlohmann::json::parse(
      Cli({"table", "--pattern", "2", "--k", "0.0001", "--a", "1", "--format", "json"}).out);
  // In JSON the failed cell's C is null rather than absent.
  EXPECT_TRUE(j.at("cells")[0].at("C").is_null());
}

TEST(Table, BadOptionsExitWithTwoAndOneLine) {
  const std::vector<std::vector<std::string>> cases = {
      {"table"},
      {"table", "--pattern", "9"},
      {"table", "--all", "--pattern", "0"},
      {"table", "--all", "--angle", "15"},
      {"table", "--pattern", "0", "--k", "0.1,,0.2"},
      {"table", "--pattern", "0", "--k", ""},
      {"table", "--pattern", "0", "--angle", ""},
      {"table", "--all", "--angle", ""},
      {"table", "--pattern", "0", "--a", "0.1;0.2"},
      {"table", "--pattern", "0", "--a", "0.1,x"},
      {"table", "--pattern", "0", "--a", "-0.5"},
      {"table", "--pattern", "0", "--k", "-1"},
      {"table", "--pattern", "0", "--angle", "0,abc"},
      {"table", "--pattern", "0", "--L", "0"},
      {"table", "--pattern", "0", "--L", "-3"},
      {"table", "--pattern", "0", "--L", "ten"},
      {"table", "--pattern", "0", "--format", "xml"},
      {"table", "--pattern", "0", "--jobs", "0"},
      {"table", "--pattern", "0", "--jobs", "1.5"},
      {"table", "--pattern", "0", "--jobs", "many"},
      {"table", "--pattern", "0", "--method", "quick"},
      {"table", "--pattern", "0", "--model", "exact"},
      {"table", "--pattern", "0", "--elements-per-unit", "8"},
      {"table", "--pattern", "0", "--model", "refined", "--elements-per-unit", "0"},
      {"table", "--pattern", "0", "--max-trials", "0"},
      {"table", "--pattern", "0", "--bogus"},
  };
  // Every case must exit 2, print nothing to stdout and write exactly one line to stderr: the
  // first newline must be the last character.
  for (const std::vector<std::string>& c : cases) {
    std::string joined;
    for (const std::string& a : c) joined += a + " ";
    SCOPED_TRACE(joined);
    const CliRun run = Cli(c);
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.out, "");
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;  // exactly one line
  }
  // One message is pinned word for word, including its capitals.
  EXPECT_EQ(Cli({"table", "--pattern", "0", "--L", "0"}).err, "The value for L cannot be ZERO!\n");
}

TEST(Table, ProgressBarOnlyForATerminal) {
  const std::vector<std::string> args = {"table", "--pattern", "0", "--k", "0.5", "--a", "1,2"};
  // When the run is not a terminal, stderr stays empty.
  EXPECT_EQ(Cli(args).err, "");
  // With the second argument set, stderr carries the progress line.
  const CliRun shown = Cli(args, true);
  ASSERT_EQ(shown.code, 0);
  // The line starts with a carriage return, so each update overwrites the last, and it ends with a
  // newline once all cells are done. Stdout is unaffected.
  EXPECT_EQ(shown.err.front(), '\r');
  EXPECT_EQ(shown.err.back(), '\n');
  EXPECT_NE(shown.err.find("2/2 cells"), std::string::npos);
  EXPECT_EQ(shown.out, Cli(args).out);
}

TEST(Table, ProgressText) {
  // The bar is 30 characters wide. With no time elapsed the rate and the time left are left out.
  EXPECT_EQ(ProgressText(0, 100, 0), "[------------------------------]  0/100 cells");
  // At 50 of 100 cells in 2 s: 15 of 30 marks filled, 50 / 2 = 25 cells/s, and the 50 remaining
  // cells take 50 / 25 = 2.0 s.
  EXPECT_EQ(ProgressText(50, 100, 2),
            "[###############---------------]  50/100 cells  25 cells/s  2.0 s left");
  // At 100 of 100 cells in 4 s the rate is 100 / 4 = 25 cells/s and nothing is left.
  EXPECT_EQ(ProgressText(100, 100, 4),
            "[##############################]  100/100 cells  25 cells/s  0.0 s left");
}

TEST(Table, HelpDocumentsEveryOption) {
  const CliRun help = Cli({"table", "--help"});
  EXPECT_EQ(help.code, 0);
  // The list also holds the format and method values, so the help must name the choices as well as
  // the options.
  for (const char* option : {"--pattern", "--angle", "--all", "--k", "--a", "--L", "--format",
                             "csv", "markdown", "json", "--jobs", "--method", "fast", "--model",
                             "refined", "--elements-per-unit", "--max-trials", "progress",
                             "--spreadsheet", "--decimal-comma"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  // The top-level help must list the table command, and solve's help must list the options it
  // shares with table.
  EXPECT_NE(Cli({"--help"}).out.find("table"), std::string::npos);
  const CliRun solveHelp = Cli({"solve", "--help"});
  for (const char* option : {"--method", "--model", "--elements-per-unit"}) {
    EXPECT_NE(solveHelp.out.find(option), std::string::npos) << option;
  }
}

// Fields of a row split at `separator`.
std::vector<std::string> Split(const std::string& line, char separator) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  // Like Fields, but at any separator. Empty fields are kept, so "a;;b" gives three fields.
  for (std::size_t at; (at = line.find(separator, start)) != std::string::npos; start = at + 1) {
    fields.push_back(line.substr(start, at - start));
  }
  fields.push_back(line.substr(start));
  return fields;
}

// The rows of a CSV table after its notes and header; the decimal comma read back as a point.
std::vector<std::vector<std::string>> DataRows(const std::string& text, char separator,
                                               std::vector<std::string>* notes = nullptr,
                                               std::string* header = nullptr) {
  std::vector<std::vector<std::string>> rows;
  bool headerSeen = false;
  // '#' lines before the header are notes, and the first other line is the header. After it every
  // line is a data row, even one that begins with '#'.
  for (const std::string& line : Lines(text)) {
    if (!headerSeen && line.rfind('#', 0) == 0) {
      if (notes != nullptr) notes->push_back(line);
      continue;
    }
    if (!headerSeen) {
      headerSeen = true;
      if (header != nullptr) *header = line;
      continue;
    }
    std::vector<std::string> fields = Split(line, separator);
    // Only in the semicolon form is a comma a decimal point, so turning it into '.' lets those
    // rows compare equal to the plain CSV's.
    if (separator == ';') {
      for (std::string& f : fields) std::replace(f.begin(), f.end(), ',', '.');
    }
    rows.push_back(fields);
  }
  return rows;
}

// The forms for a spreadsheet hold the default CSV's cells, digit for digit (a comma for the
// point with --decimal-comma), an empty C where it has none, and notes that name how C was found
// without a separator a spreadsheet would split them at.
TEST(Table, SpreadsheetFormsHoldTheSameCellsWithNotesAndUnits) {
  struct Form {
    const char* option;
    char separator;
    const char* lengthNote;
  };
  // Pattern 2 with 2 angles × 2 k × 2 a gives eight cells. L = 2.5 shows up in the length note, as
  // 2,5 in the comma form.
  const std::vector<std::string> base = {"table", "--pattern", "2", "--angle", "0,30", "--k",
                                         "0.0001,0.5", "--a", "0.25,1.5", "--L", "2.5",
                                         "--method", "reference", "--model", "refined"};
  const CliRun plain = Cli(base);
  ASSERT_EQ(plain.code, 1) << plain.err;  // k = 0.0001 is beyond the element bound: no C
  EXPECT_EQ(Lines(plain.out)[0], "pattern,angle,k,a,C,trials,status");
  const auto expected = DataRows(plain.out, ',');
  ASSERT_EQ(expected.size(), 8u);
  // The first cell (angle 0, k = 0.0001, a = 0.25) fails, so its C is empty and the run exits 1.
  EXPECT_EQ(expected[0][4], "");
  EXPECT_EQ(expected[0][6], "failed");
  for (const Form& form : {Form{"--spreadsheet", ',', "# length unit: in (L = 2.5 in "},
                           Form{"--decimal-comma", ';', "# length unit: in (L = 2,5 in "}}) {
    SCOPED_TRACE(form.option);
    std::vector<std::string> args = base;
    args.push_back(form.option);
    const CliRun run = Cli(args);
    EXPECT_EQ(run.code, 1);
    std::vector<std::string> notes;
    std::string header;
    // After turning decimal commas back into points, the data rows must equal the plain CSV's
    // exactly, and the header gains units.
    EXPECT_EQ(DataRows(run.out, form.separator, &notes, &header), expected);
    EXPECT_EQ(header, form.separator == ','
                          ? "pattern,angle (deg),k,a,C (kip/(1/16 in)/in),trials,status"
                          : "pattern;angle (deg);k;a;C (kip/(1/16 in)/in);trials;status");
    ASSERT_FALSE(notes.empty());
    std::string all;
    for (const std::string& note : notes) {
      // No note may hold a semicolon. The comma check is made only for the comma form, because the
      // decimal-comma form's length note writes L as "2,5".
      EXPECT_EQ(note.find(';'), std::string::npos) << note;
      if (form.separator == ',') {
        EXPECT_EQ(note.find(','), std::string::npos) << note;
      }
      all += note + "\n";
    }
    // The notes must name the search, the model, the length unit with L, and the specification
    // references the test looks for.
    for (const std::string& named :
         {std::string("# search: reference\n"), std::string("# model: refined ("),
          std::string(form.lengthNote), std::string("16th Edition"), std::string("AISC 360-22")}) {
      EXPECT_NE(all.find(named), std::string::npos) << named << " in\n" << all;
    }
  }
  // The defaults named as they are when no option chooses them.
  const CliRun defaults =
      Cli({"table", "--pattern", "0", "--k", "0.5", "--a", "0.25", "--spreadsheet"});
  // With neither --method nor --model given, the notes name fast and reference and L = 10.
  EXPECT_NE(defaults.out.find("# search: fast\n# model: reference\n# length unit: in (L = 10 in "),
            std::string::npos)
      << defaults.out;
}

TEST(Table, SpreadsheetFormsAreForCsvOnly) {
  for (const char* option : {"--spreadsheet", "--decimal-comma"}) {
    for (const char* format : {"markdown", "json"}) {
      const CliRun run = Cli({"table", "--pattern", "0", "--k", "0.5", "--a", "0.25", option,
                              "--format", format});
      // Each spreadsheet option must be refused with either of the other formats: exit 2, nothing
      // on stdout, and one stderr line that names the option.
      EXPECT_EQ(run.code, 2) << option << ' ' << format;
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
      EXPECT_NE(run.err.find(option), std::string::npos) << run.err;
    }
  }
}

TEST(Solve, MethodAndModel) {
  const std::vector<std::string> base = {"solve", "--pattern", "c-load-right", "--L", "10",
                                         "--kL",  "5",         "--aL",         "4",   "--json"};
  auto run = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = base;
    args.insert(args.end(), extra.begin(), extra.end());
    const CliRun r = Cli(args);
    EXPECT_EQ(r.code, 0) << r.err;
    return nlohmann::json::parse(r.out);
  };
  // Solve defaults to the reference search; fast must agree to 1e-6 with under a twentieth of its
  // trials.
  const nlohmann::json reference = run({});
  const nlohmann::json fast = run({"--method", "fast"});
  const nlohmann::json refined = run({"--model", "refined", "--method", "fast"});
  EXPECT_EQ(reference.at("method"), "reference");
  EXPECT_EQ(fast.at("method"), "fast");
  EXPECT_EQ(refined.at("model"), "refined");
  EXPECT_NEAR(fast.at("C").get<double>(), reference.at("C").get<double>(), 1e-6);
  EXPECT_LT(fast.at("trials").get<int>() * 20, reference.at("trials").get<int>());
  // The refined model must give a different C.
  EXPECT_NE(refined.at("C"), fast.at("C"));
  // The refined model's concentric strength: 1.856 × max(1 + 2k, 0.85 + 3k) at k = 0.2.
  const CliRun concentric =
      Cli({"solve", "--pattern", "4", "--L", "10", "--kL", "2", "--model", "refined", "--json"});
  // Here k = kL / L = 2 / 10 = 0.2, so the maximum takes 0.85 + 3 · 0.2 = 1.45 over 1 + 2 · 0.2 =
  // 1.4.
  EXPECT_NEAR(nlohmann::json::parse(concentric.out).at("C").get<double>(), 2.6914, 0.00005);
}

// A refused table names a cell of the table: the k and angle checks are made at its first a.
TEST(CliTable, ARefusedValueNamesACellOfTheTable) {
  const CliRun run = Cli({"table", "--pattern", "4", "--k", "1e7", "--a", "0.5,1"});
  EXPECT_EQ(run.code, 2);
  // The message starts with the cell it was checked at: k as typed, the first a (0.5) and the
  // default angle 0.
  EXPECT_EQ(run.err.rfind("k = 1e7, a = 0.5, angle 0: ", 0), 0u) << run.err;
}

}  // namespace
}  // namespace orvanta
