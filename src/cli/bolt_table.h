#pragma once

#include <ostream>

#include "cli/bolts.h"

namespace orvanta {

// `bolts table`: C of every pattern of the lists of columns, rows, gages, pitches, angles and
// e_x, in CSV, JSON or Markdown. `progress`: a progress bar on `err` (a terminal).
int RunBoltTable(const BoltsArgs& args, std::ostream& out, std::ostream& err, bool progress);

}  // namespace orvanta
