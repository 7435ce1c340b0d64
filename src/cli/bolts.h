#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "geometry/bolt_group.h"
#include "solver/search.h"

namespace CLI {
class App;
}

namespace orvanta {

// The options of `orvanta-cli bolts solve` and `bolts table`, as given on the command line.
struct BoltsArgs {
  // solve
  std::string columns = "1";
  std::string rows;
  std::string gage;
  std::string pitch = "3";
  std::string ex;
  std::string angle = "0";
  std::string group;  // --group FILE
  bool json = false;
  bool elements = false;
  bool log = false;
  std::string svg;
  std::string method = "fast";
  long long maxTrials = 100000;
  // table
  std::string tableColumns = "1,2,3,4";
  std::string tableRows = "1,2,3,4,5,6,7,8,9,10,11,12";
  std::string tableGages = "3";
  std::string tablePitches = "3,6";
  std::string tableAngles = "0,15,30,45,60,75";
  std::string tableEx = "2,3,4,5,6,7,8,10,12,14,16,18,20,24,28,32,36";
  std::string format = "csv";
  bool spreadsheet = false;   // CSV with the notes and the units of the columns
  bool decimalComma = false;  // CSV for a decimal-comma spreadsheet: ';' and ','
  std::string jobs;  // empty: all cores
  std::string tableMethod = "fast";
  // design
  std::string rn;    // the available strength of one bolt, kips or kN: φr_n or r_n/Ω
  std::string load;  // the required strength, kips or kN: P_u or P_a
  std::vector<std::string> cases;  // --case LOAD,ANGLE,EX (a group file: LOAD,ANGLE), repeated
  std::string edition = "360-22";
  std::string units = "us";
  bool asd = false;
  // One bolt's strength by AISC 360, in place of --rn.
  std::string boltGroup = "A";
  std::string threads = "N";
  std::string diameter;
  std::string shearPlanes = "1";
  std::string plyThickness;
  std::string plyFu;
  std::string edgeDistance;
  std::string lc;
  std::string deformation = "considered";
};

struct BoltsCommands {
  CLI::App* bolts = nullptr;
  CLI::App* solve = nullptr;
  CLI::App* table = nullptr;
  CLI::App* design = nullptr;
};

// The options of a standard pattern as text, as `bolts solve` reads them: none where the option
// was not given (the others have their defaults).
struct BoltPatternArgs {
  std::string columns = "1";
  std::optional<std::string> rows;
  std::optional<std::string> gage;
  std::string pitch = "3";
  std::optional<std::string> ex;
  std::string angle = "0";
};

// The pattern checked as `bolts solve` checks it (the Python module's solve_bolts too); nullopt
// after a one-line message on `err` that names the option and the allowed range.
std::optional<BoltPattern> ReadBoltPattern(const BoltPatternArgs& args, std::ostream& err);

// The search options of `bolts solve`: `method` "reference" or "fast" (checked by the caller),
// `maxTrials` 1 or more; nullopt after a one-line message on `err`.
std::optional<SearchOptions> BoltSearchOptions(const std::string& method, long long maxTrials,
                                               std::ostream& err);

// Adds `bolts` with its subcommands `solve`, `table` and `design` to the command line.
BoltsCommands AddBoltsCommand(CLI::App& app, BoltsArgs& args);

// Runs the subcommand parsed. `progress`: a progress bar on `err` for the table (a terminal).
int RunBolts(const BoltsCommands& commands, const BoltsArgs& args, std::ostream& out,
             std::ostream& err, bool progress);

}  // namespace orvanta
