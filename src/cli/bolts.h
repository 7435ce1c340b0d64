#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "geometry/bolt_group.h"
#include "design/weld_checks.h"
#include "report/solve_json.h"
#include "request/case_request.h"
#include "request/defaults.h"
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
  std::string method = std::string(MethodName(kDefaultBoltMethod));
  long long maxTrials = kDefaultMaxTrials;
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
  std::string tableMethod = std::string(MethodName(kDefaultBoltMethod));
  // design
  std::string rn;    // the available strength of one bolt, kips or kN: φr_n or r_n/Ω
  std::string load;  // the required strength, kips or kN: P_u or P_a
  std::vector<std::string> cases;  // --case LOAD,ANGLE,EX (a group file: LOAD,ANGLE), repeated
  std::string edition = std::string(EditionName(kDefaultEdition));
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

// The options of a standard pattern as text, as `bolts solve` reads them (see ReadBoltPattern).
using BoltPatternArgs = BoltPatternValues;

// Adds `bolts` with its subcommands `solve`, `table` and `design` to the command line.
BoltsCommands AddBoltsCommand(CLI::App& app, BoltsArgs& args);

// Runs the subcommand parsed. `progress`: a progress bar on `err` for the table (a terminal).
int RunBolts(const BoltsCommands& commands, const BoltsArgs& args, std::ostream& out,
             std::ostream& err, bool progress);

}  // namespace orvanta
