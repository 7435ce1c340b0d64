#include "presentation/table_texts.h"

#include "format/number_format.h"

namespace orvanta {

namespace {

std::string Join(std::initializer_list<std::string_view> names, char separator) {
  std::string line;
  for (std::string_view name : names) {
    if (!line.empty()) line += separator;
    line += name;
  }
  return line;
}

}  // namespace

std::string WeldTableHeader(const SpreadsheetStyle& style) {
  return Join({"pattern", "angle (deg)", "k", "a", "C (kip/(1/16 in)/in)", "trials", "status"},
              style.separator);
}

std::string BoltTableHeader(const SpreadsheetStyle& style) {
  return Join({"columns", "gage (in)", "pitch (in)", "angle (deg)", "ex (in)", "rows", "C (bolts)",
               "trials", "status"},
              style.separator);
}

std::vector<std::string> WeldTableNotes(double L, std::string_view method, std::string_view model,
                                        double elementsPerUnit, const SpreadsheetStyle& style) {
  std::string modelLine = "# model: " + std::string(model);
  if (elementsPerUnit > 0) {
    modelLine += " (" + FormatNumber(elementsPerUnit, 0, 6, style.decimal) + " elements per in)";
  }
  return {
      "# Orvanta: C of weld groups by the instantaneous center of rotation method",
      "# edition: Steel Construction Manual 16th Edition Part 8 with AISC 360-22 (the element law "
      "is the same back to the 13th Edition with 360-05)",
      "# search: " + std::string(method),
      modelLine,
      "# length unit: in (L = " + FormatNumber(L, 0, 6, style.decimal) +
          " in with kL = k·L and aL = a·L)",
      "# C: Rn = C·C1·D·l in kips for D in sixteenths of an inch and l in inches (E70: C1 = 1)",
      "# an empty C: the cell failed or reached the trial limit (its status says which)",
  };
}

std::vector<std::string> BoltTableNotes(std::string_view method) {
  return {
      "# Orvanta: C of bolt groups by the instantaneous center of rotation method",
      "# edition: Steel Construction Manual 16th Edition Part 7 (the bolt's load-deformation "
      "relation is the same back to the 13th Edition)",
      "# search: " + std::string(method),
      "# length unit: in",
      "# C: the group's strength in units of one bolt's (available strength = C · rn)",
      "# an empty C: status single-bolt is one bolt under an eccentric load (no moment to carry: "
      "no C as expected)",
      "# other statuses without C: the cell failed or reached the trial limit",
  };
}

}  // namespace orvanta
