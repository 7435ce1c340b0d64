#pragma once

// What a table of C written for a spreadsheet carries besides its numbers: the header with the
// unit of every column, and lines before it that name how C was found (the method, the search,
// the model, the length unit, the edition of the Manual). The lines hold no semicolon, and a comma
// only as the decimal comma of a table separated by semicolons, so that a spreadsheet reads each
// into one cell; each begins with "#" so that a reader told to skip comments (pandas:
// comment="#") does so.

#include <string>
#include <string_view>
#include <vector>

namespace orvanta {

// How a table for a spreadsheet writes its cells.
struct SpreadsheetStyle {
  char separator = ',';           // ';' with the decimal comma
  std::string_view decimal = ".";  // "," for decimal-comma spreadsheets
};

// The weld table's header: pattern, angle (deg), k, a, C (kip/(1/16 in)/in), trials, status.
std::string WeldTableHeader(const SpreadsheetStyle& style);
// The bolt table's header: columns, gage (in), pitch (in), angle (deg), ex (in), rows, C (bolts),
// trials, status.
std::string BoltTableHeader(const SpreadsheetStyle& style);

// The lines before a weld table's header: `L` the main dimension in inches, `method` and `model`
// as the options name them, `elementsPerUnit` of the refined model (0 for the reference model).
std::vector<std::string> WeldTableNotes(double L, std::string_view method, std::string_view model,
                                        double elementsPerUnit, const SpreadsheetStyle& style);
// The lines before a bolt table's header.
std::vector<std::string> BoltTableNotes(std::string_view method);

// The status of a cell that has no C by its nature: one bolt under an eccentric load carries no
// moment. Not a failure: the table's exit code stays 0 for it.
inline constexpr std::string_view kSingleBoltStatus = "single-bolt";

}  // namespace orvanta
