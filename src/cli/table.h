#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>

#include "cli/search_args.h"

namespace CLI {
class App;
}

namespace orvanta {

// The options of `orvanta-cli table`, as given on the command line.
struct TableArgs {
  std::string pattern;
  std::optional<std::string> angles;  // not given: 0, or the six standard angles with --all
  bool all = false;
  std::optional<std::string> ks;  // not given: the standard list
  std::optional<std::string> as;  // not given: the standard list
  std::string L = "10";
  std::string format = "csv";
  bool spreadsheet = false;   // CSV with the notes and the units of the columns
  bool decimalComma = false;  // CSV for a decimal-comma spreadsheet: ';' and ','
  std::string jobs;  // empty: all cores
  SearchArgs search;
};

// Adds the `table` command and its options to the command line.
CLI::App* AddTableCommand(CLI::App& app, TableArgs& args);

// Computes and writes the table. `progress`: draw a progress bar on `err` (a terminal).
int RunTable(const TableArgs& args, std::ostream& out, std::ostream& err, bool progress);

// One frame of the progress bar, without the carriage return that starts it:
// "[#########-----------]  8448/16896 cells  5632 cells/s  1.5 s left".
std::string ProgressText(std::size_t done, std::size_t total, double seconds);

}  // namespace orvanta
