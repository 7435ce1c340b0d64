#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "request/defaults.h"
#include "request/names.h"
#include "solver/search.h"

namespace orvanta {

// The kind of case a search is for: it decides the default method and model.
enum class SearchFor { PatternSolve, GroupFile, Design, GroupFileDesign };

// The search and model choices of a weld request as named values; an empty text is a choice left
// to the default of the kind of case.
struct SearchValues {
  std::string method;           // "reference" or "fast"
  std::string model;            // "reference" or "refined"
  std::string elementsPerUnit;  // the refined model's division of a pattern
  long long maxTrials = kDefaultMaxTrials;
  std::string elementPass;  // "scalar" or "vector"
};

// The default method and model of a kind of case (see defaults.h).
SearchMethod DefaultMethod(SearchFor kind);
ModelKind DefaultModel(SearchFor kind);

// The search options of `values` for `kind`: every name a known one, max trials 1 or more, the
// elements per unit in their range and for the refined model only. Writes a one-line error that
// names the value in `style` and returns nullopt otherwise.
std::optional<SearchOptions> ReadSearchOptions(const SearchValues& values, SearchFor kind,
                                               NameStyle style, std::ostream& err);

// The search options of a bolt group: `method` "reference", "fast" or empty (the default), max
// trials 1 or more; nullopt after a one-line message.
std::optional<SearchOptions> ReadBoltSearchOptions(const std::string& method, long long maxTrials,
                                                   NameStyle style, std::ostream& err);

}  // namespace orvanta
