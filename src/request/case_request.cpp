#include "request/case_request.h"

#include "format/quoted_text.h"
#include "presentation/input_texts.h"
#include "request/number_reading.h"
#include "solver/input_range.h"

namespace orvanta {

const std::string_view kPatternNames =
    "0-7 or vertical-parallel, horizontal-parallel, vertical-rectangular, "
    "horizontal-rectangular, c-load-right, c-load-left, inverted-l-right, inverted-l-left";

std::optional<PatternCase> ReadPatternCase(const PatternValues& values, NameStyle style,
                                           std::ostream& err, const ElementModel& model) {
  if (values.pattern.empty()) {
    err << ValueName(style, "pattern") << " is required\n";
    return std::nullopt;
  }
  if (values.L.empty()) {
    err << ValueName(style, "L") << " is required\n";
    return std::nullopt;
  }
  const std::optional<PatternKind> kind = ParsePatternKind(values.pattern);
  if (!kind) {
    err << "Unknown pattern " << QuotedInput(values.pattern) << ": use " << kPatternNames << "\n";
    return std::nullopt;
  }
  const auto L = ReadNumberOption("L", values.L, err);
  if (!L) return std::nullopt;
  const auto kL = ReadNumberOption("kL", values.kL, err);
  if (!kL) return std::nullopt;
  const auto aL = ReadNumberOption("aL", values.aL, err);
  if (!aL) return std::nullopt;
  const auto angle = ReadNumberOption("the angle", values.angle, err);
  if (!angle) return std::nullopt;
  if (const InputCheck check = ValidateInputs(*kind, *L, *kL, *aL, *angle, model); !check.ok()) {
    err << InputMessage(check, model) << "\n";
    return std::nullopt;
  }
  return PatternCase{*kind, *L, *kL, *aL, *angle};
}

std::optional<BoltPattern> ReadBoltPattern(const BoltPatternValues& values, NameStyle style,
                                           std::ostream& err) {
  const auto name = [style](std::string_view option) { return ValueName(style, option); };
  BoltPattern p;
  const std::optional<int> columns =
      ReadCount(name("columns"), values.columns, 1, kMaxBoltColumns, err);
  if (!columns) return std::nullopt;
  p.columns = *columns;
  if (!values.rows) {
    err << name("rows") << " is missing: give the bolts in each column (1 to " << kMaxBoltRows
        << "), or " << InStyle(style, "--group FILE") << ".\n";
    return std::nullopt;
  }
  const std::optional<int> rows = ReadCount(name("rows"), *values.rows, 1, kMaxBoltRows, err);
  if (!rows) return std::nullopt;
  p.rows = *rows;
  if (p.columns == 1 && values.gage) {
    err << name("gage") << " is the distance between columns: give it only with "
        << InStyle(style, "--columns 2") << " or more.\n";
    return std::nullopt;
  }
  if (p.columns > 1) {
    if (!values.gage) {
      err << name("gage") << " is missing: with "
          << InStyle(style, "--columns " + std::to_string(p.columns))
          << " give the distance between the columns, in.\n";
      return std::nullopt;
    }
    const std::optional<double> gage = ReadNumberOption(name("gage"), *values.gage, err);
    if (!gage) return std::nullopt;
    p.gage = *gage;
  }
  const std::optional<double> pitch = ReadNumberOption(name("pitch"), values.pitch, err);
  if (!pitch) return std::nullopt;
  p.pitch = *pitch;
  if (!values.ex) {
    err << name("ex") << " is missing: give the load's horizontal distance from the centroid, in.\n";
    return std::nullopt;
  }
  const std::optional<double> ex = ReadNumberOption(name("ex"), *values.ex, err);
  if (!ex) return std::nullopt;
  p.ex = *ex;
  const std::optional<double> angle = ReadNumberOption(name("angle"), values.angle, err);
  if (!angle) return std::nullopt;
  p.angle = *angle;
  if (const std::string problem = ValidateBoltPattern(p); !problem.empty()) {
    err << InStyle(style, problem) << "\n";
    return std::nullopt;
  }
  return p;
}

}  // namespace orvanta
