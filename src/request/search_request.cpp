#include "request/search_request.h"

#include "format/number_format.h"
#include "format/quoted_text.h"
#include "presentation/input_texts.h"
#include "solver/input_range.h"

namespace orvanta {
namespace {

// A choice of two words: false after "<name> must be <a> or <b>: "<text>"".
bool OneOf(const std::string& text, const char* a, const char* b, const std::string& name,
           std::ostream& err) {
  if (text.empty() || text == a || text == b) return true;
  err << name << " must be " << a << " or " << b << ": \"" << text << "\"\n";
  return false;
}

}  // namespace

SearchMethod DefaultMethod(SearchFor kind) {
  switch (kind) {
    case SearchFor::PatternSolve:
    case SearchFor::Design:
      return kDefaultPatternMethod;
    case SearchFor::GroupFile:
    case SearchFor::GroupFileDesign:
      return kDefaultGroupMethod;
  }
  return kDefaultPatternMethod;
}

ModelKind DefaultModel(SearchFor kind) {
  switch (kind) {
    case SearchFor::PatternSolve:
      return kDefaultPatternSolveModel;
    case SearchFor::GroupFile:
      return kDefaultGroupModel;
    case SearchFor::Design:
    case SearchFor::GroupFileDesign:
      return kDefaultDesignModel;
  }
  return kDefaultPatternSolveModel;
}

std::optional<SearchOptions> ReadSearchOptions(const SearchValues& values, SearchFor kind,
                                               NameStyle style, std::ostream& err) {
  if (!OneOf(values.method, "reference", "fast", ValueName(style, "method"), err) ||
      !OneOf(values.model, "reference", "refined", ValueName(style, "model"), err) ||
      !OneOf(values.elementPass, "scalar", "vector", ValueName(style, "element-pass"), err)) {
    return std::nullopt;
  }
  SearchOptions options;
  options.method = values.method.empty()     ? DefaultMethod(kind)
                   : values.method == "fast" ? SearchMethod::Fast
                                             : SearchMethod::Reference;
  if (values.maxTrials < 1) {
    err << ValueName(style, "max-trials") << " must be 1 or more.\n";
    return std::nullopt;
  }
  options.maxTrials = values.maxTrials;
  options.elementPass = values.elementPass == "vector" ? ElementPass::Vector : ElementPass::Scalar;
  const ModelKind model = values.model.empty()        ? DefaultModel(kind)
                          : values.model == "refined" ? ModelKind::Refined
                                                      : ModelKind::Reference;
  const std::string perUnitName = ValueName(style, "elements-per-unit");
  if (model == ModelKind::Refined) {
    double perUnit = kRefinedElementsPerUnit;
    if (!values.elementsPerUnit.empty() && (!ParseNumberStrict(values.elementsPerUnit, perUnit) ||
                                            !ValidateElementsPerUnit(perUnit).ok())) {
      err << perUnitName << " must be a number from " << MessageNumber(kMinElementsPerUnit)
          << " to " << MessageNumber(kMaxElementsPerUnit) << ": "
          << QuotedInput(values.elementsPerUnit) << "\n";
      return std::nullopt;
    }
    options.model = ElementModel::Refined(perUnit);
  } else if (!values.elementsPerUnit.empty()) {
    err << perUnitName << " applies to " << ValueName(style, "model") << " refined only.\n";
    return std::nullopt;
  }
  return options;
}

std::optional<SearchOptions> ReadBoltSearchOptions(const std::string& method, long long maxTrials,
                                                   NameStyle style, std::ostream& err) {
  if (!OneOf(method, "reference", "fast", ValueName(style, "method"), err)) return std::nullopt;
  if (maxTrials < 1) {
    err << ValueName(style, "max-trials") << " " << maxTrials
        << " is out of range: it must be 1 or more.\n";
    return std::nullopt;
  }
  SearchOptions options;
  options.method = method.empty()           ? kDefaultBoltMethod
                   : method == "reference" ? SearchMethod::Reference
                                           : SearchMethod::Fast;
  options.maxTrials = maxTrials;
  return options;
}

}  // namespace orvanta
