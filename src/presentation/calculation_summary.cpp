#include "presentation/calculation_summary.h"

#include <cmath>
#include <numbers>
#include <string>

#include "design/load_cases.h"
#include "format/number_format.h"
#include "presentation/design_texts.h"
#include "presentation/drawing_texts.h"
#include "presentation/input_texts.h"
#include "presentation/texts.h"

namespace orvanta {
namespace {

// An input as it was given: the shortest text that reads back as the same number.
std::string Given(double value, std::string_view sep) {
  std::string text = MessageNumber(value);
  if (const std::size_t dot = text.find('.'); dot != std::string::npos) {
    text.replace(dot, 1, sep);
  }
  return text;
}

std::string OneLine(std::string_view text) {
  std::string out(text);
  for (char& ch : out) {
    if (ch == '\t' || ch == '\n' || ch == '\r') ch = ' ';
  }
  return out;
}

}  // namespace

std::string_view StatusText(SearchStatus status) {
  switch (status) {
    case SearchStatus::Converged:
      return "converged";
    case SearchStatus::Concentric:
      return "the load passes through the centroid";
    case SearchStatus::Stopped:
      return "stopped";
    case SearchStatus::TrialLimit:
      return "not converged";
    case SearchStatus::Failed:
    case SearchStatus::TooLarge:
      return "failed";
  }
  return "failed";
}

std::string_view MethodText(SearchMethod method) {
  return method == SearchMethod::Fast ? "fast search (Newton steps from the elastic center)"
                                      : "reference search (step rule, Newton steps after 1,000 "
                                        "trials)";
}

std::string_view ModelWords(ModelKind model) {
  return model == ModelKind::Refined
             ? "refined: the welds divided finely (64 elements on a pattern's shorter dimension, "
               "about 4,096 over a custom group), each element counting its true length"
             : "reference: one element per working unit, rounded to whole elements, each "
               "counting its share of the line's true length (the refined model is the one that "
               "matches the Manual's tables of C)";
}

std::string CoefficientFromText(const CalculationRecord& r) {
  if (!r.designChecks || !r.designInput || !r.design) return std::string();
  const DesignRecord& c = *r.designChecks;
  std::string text;
  if (c.cases.size() > 1) {
    text = "case " + std::to_string(c.governing + 1) + " of " + std::to_string(c.cases.size()) +
           ", which governs the design (the largest ratio)";
  }
  if (c.outOfPlane) {
    if (!text.empty()) text += "; ";
    text += "k = 0, the load normal to the welds' plane";
  }
  if (!c.directionalIncrease) {
    if (!text.empty()) text += "; ";
    text += "without the directional strength increase (k_ds = 1.0)";
  }
  return text;
}

std::vector<SummaryLine> CalculationSummary(const CalculationRecord& r, std::string_view sep) {
  std::vector<SummaryLine> lines;
  const CustomGroup* custom = std::get_if<CustomGroup>(&r.calculation);
  const PatternCase* given = std::get_if<PatternCase>(&r.calculation);
  // With a design check the dimensions are in the panel's length unit.
  // A custom group's coordinates are in its own units.
  const std::string length = r.designInput ? std::string(LengthUnit(r.designInput->units))
                             : custom      ? std::string(GroupUnitsName(custom->units))
                                           : std::string("unit of L");
  std::string pattern =
      custom ? std::string("Custom Weld Group") : std::string(PatternItemText(given->kind));
  if (!pattern.empty() && pattern.front() == ' ') pattern.erase(0, 1);

  lines.push_back({"Program", r.program, ""});
  lines.push_back({"Date", r.date, ""});
  lines.push_back({"Pattern", pattern, ""});
  if (custom) {
    const CustomGroup& g = *custom;
    // The load's angle from the vertical in the window's sense: direction (−sin a, −cos a).
    const double angle =
        g.loadAngle ? *g.loadAngle
                    : std::atan2(-g.loadDirection.X, -g.loadDirection.Y) * 180.0 / std::numbers::pi;
    lines.push_back({"Lines", std::to_string(g.lines.size()), ""});
    lines.push_back({"Arcs", std::to_string(g.arcs.size()), ""});
    // Every weld with its coordinates, numbered as the group editor's tables number them.
    const auto point = [sep](const WeldPoint& p) {
      return "(" + Given(p.X, sep) + "; " + Given(p.Y, sep) + ")";
    };
    for (std::size_t i = 0; i < g.lines.size(); ++i) {
      lines.push_back({"Line " + std::to_string(i + 1),
                       point(g.lines[i].Start) + " to " + point(g.lines[i].End), length});
    }
    for (std::size_t i = 0; i < g.arcs.size(); ++i) {
      const WeldArc& a = g.arcs[i];
      lines.push_back({"Arc " + std::to_string(i + 1),
                       "center " + point(a.Center) + ", radius " + Given(a.Radius, sep) +
                           ", from " + Given(a.StartAngle, sep) + " to " + Given(a.EndAngle, sep) +
                           " deg counter-clockwise",
                       length});
    }
    lines.push_back({"Load point x", Given(g.loadPoint.X, sep), length});
    lines.push_back({"Load point y", Given(g.loadPoint.Y, sep), length});
    lines.push_back({"Load angle", Given(angle, sep), "deg"});
    lines.push_back({"Characteristic length l",
                     FormatNumber(CharacteristicLength(r.calculation), 0, 4, sep), length});
  } else {
    lines.push_back({"L", Given(given->L, sep), length});
    lines.push_back({"kL", Given(given->kL, sep), length});
    lines.push_back({"aL", Given(given->aL, sep), length});
    lines.push_back({"Load angle", Given(given->angle, sep), "deg"});
  }
  lines.push_back({"Model", r.model == ModelKind::Refined ? "refined" : "reference", ""});
  lines.push_back({"Model in words", std::string(ModelWords(r.model)), ""});
  lines.push_back({"Method", std::string(MethodText(r.method)), ""});
  lines.push_back({"C", FormatNumber(r.C, 7, 7, sep), ""});
  if (std::string from = CoefficientFromText(r); !from.empty()) {
    lines.push_back({"C from", std::move(from), ""});
  }
  lines.push_back({"Status", std::string(StatusText(r.status)), ""});
  lines.push_back({"Trials", std::to_string(r.trials), ""});
  if (r.concentricRule) {
    lines.push_back({"Concentric rule",
                     ConcentricRuleLine(*r.concentricRule,
                                        r.designChecks ? r.designChecks->edition : kDefaultEdition,
                                        !r.designChecks),
                     ""});
  }
  if (r.ic) {
    lines.push_back({"I.C. x from the centroid", FormatCenter(r.ic->X, sep), length});
    lines.push_back({"I.C. y from the centroid", FormatCenter(r.ic->Y, sep), length});
    lines.push_back({"I.C. place", CenterPlaceText(r.ic->X, r.ic->Y, sep), ""});
    lines.push_back({"I.C. sign convention", std::string(kCenterConvention), ""});
    lines.push_back({"xRo", FormatCenter(r.centroidFromCenter.X, sep), length});
    lines.push_back({"yRo", FormatCenter(r.centroidFromCenter.Y, sep), length});
    lines.push_back({"xRo, yRo", std::string(kSearchFrameNote), ""});
  }
  if (r.secondC) {
    lines.push_back({"Second equilibrium C", FormatNumber(*r.secondC, 7, 7, sep), ""});
    lines.push_back({"Note", SecondEquilibriumNote(*r.secondC, sep), ""});
  }
  if (r.designInput && r.design) {
    const DesignInput& in = *r.designInput;
    const DesignResult& d = *r.design;
    const std::string force(ForceUnit(in.units));
    lines.push_back({"Electrode", std::string(ElectrodeName(in.electrode)), ""});
    lines.push_back({"C1", FormatNumber(d.C1, 2, 3, sep), ""});
    lines.push_back({"D", Given(in.D, sep), std::string(WeldSizeUnit(in.units))});
    lines.push_back({"l", FormatNumber(in.l, 0, 4, sep), std::string(LengthUnit(in.units))});
    lines.push_back({"Basis", in.basis == DesignBasis::Asd ? "ASD" : "LRFD", ""});
    lines.push_back({std::string(LoadSymbol(in.basis)), Given(in.load, sep), force});
    lines.push_back({"Rn", FormatNumber(d.Rn, 2, 2, sep), force});
    lines.push_back(
        {std::string(AvailableSymbol(in.basis)), FormatNumber(d.available, 2, 2, sep), force});
    lines.push_back({"Ratio", FormatNumber(d.ratio, 3, 3, sep), ""});
    lines.push_back({"Verdict", VerdictText(in, d, sep), ""});
    const MinimumWeldSize size = RecordMinimumSize(r);
    lines.push_back({"D_min", MinimumSizeValue(size, sep),
                     size.status == MinimumSizeStatus::Found ? std::string(WeldSizeUnit(in.units))
                                                             : std::string()});
    lines.push_back({"D_min from",
                     MinimumWeldSizeLine(in, size,
                                         r.designChecks ? r.designChecks->edition : in.edition,
                                         sep),
                     ""});
    lines.push_back({"L_min table estimate", FormatNumber(d.L_min_table_estimate, 1, 4, sep),
                     std::string(LengthUnit(in.units))});
    lines.push_back({"L_min table estimate from", TableEstimateLine(in, d, sep), ""});
    if (r.minimumLength && r.lengthInput) {
      const LengthSearchResult& m = *r.minimumLength;
      const bool found =
          m.status == LengthSearchStatus::Found || m.status == LengthSearchStatus::BelowScan;
      lines.push_back({"L_min",
                       found ? (m.status == LengthSearchStatus::BelowScan ? "\u2264 " : "") +
                                   FormatNumber(m.L_min, 1, 4, sep)
                             : std::string("not found"),
                       found ? std::string(LengthUnit(in.units)) : std::string()});
      lines.push_back({"L_min search", MinimumLengthLine(*r.lengthInput, m, sep), ""});
    } else {
      lines.push_back({"L_min",
                       custom ? "not searched for a custom weld group: its welds have no one "
                                "length to vary (scaled as a whole with its load it keeps its C, "
                                "so the table estimate is the l it needs)"
                              : "not searched (the design panel's \"Find the minimum length\" "
                                "searches it)",
                       ""});
    }
    if (in.thickness && d.D_min_fillet) {
      lines.push_back({"Minimum fillet size", FormatNumber(*d.D_min_fillet, 0, 3, sep),
                       std::string(WeldSizeUnit(in.units))});
    }
    if (r.designChecks) {
      const DesignRecord& c = *r.designChecks;
      lines.push_back({"Edition", EditionText(c.edition), ""});
      lines.push_back(
          {"Directional increase", DirectionalIncreaseLine(c.edition, c.directionalIncrease), ""});
      lines.push_back({"C1 from", ElectrodeCoefficientLine(in, c.edition, sep), ""});
      if (c.outOfPlane) lines.push_back({"Out of plane", OutOfPlaneLine(c.edition), ""});
      for (const WeldCheck& check : c.checks) {
        lines.push_back({std::string(CheckTitle(check)),
                         CheckLine(check, c.checkInput, in.basis, sep), ""});
      }
      for (std::size_t i = 0; c.cases.size() > 1 && i < c.cases.size(); ++i) {
        const CaseRow& row = c.cases[i];
        lines.push_back({"Case " + std::to_string(i + 1),
                         CaseText(row, in.units, in.basis, sep) +
                             (i == c.governing ? " (governs)" : ""),
                         ""});
      }
      lines.push_back({"Verdict over every check", OverallVerdictLine(c.checks, c.edition), ""});
    }
  }
  return lines;
}

DesignRecord MakeDesignRecord(const WeldCase& calculation, const DesignInput& input,
                              const DesignResult& result, Edition edition,
                              bool directionalIncrease) {
  WeldCheckInput checks;
  checks.edition = edition;
  checks.D = input.D;
  return MakeDesignRecord(calculation, input, result, checks, directionalIncrease);
}

DesignRecord MakeDesignRecord(const WeldCase& calculation, const DesignInput& input,
                              const DesignResult& result, WeldCheckInput checks,
                              bool directionalIncrease) {
  DesignRecord record;
  record.edition = checks.edition;
  record.directionalIncrease = directionalIncrease;
  record.checkInput = std::move(checks);
  record.checkInput.units = input.units;
  record.checkInput.C1 = result.C1;
  record.checkInput.thickness = input.thickness;
  DescribeWelds(calculation, record.checkInput);
  record.checks.push_back(StrengthCheck(input.load, result));
  for (const WeldCheck& check : FilletWeldChecks(record.checkInput)) record.checks.push_back(check);
  // A weld group whose C depends on the size (welds of their own sizes, a short weld) has its
  // minimum size confirmed by solving C again at the candidates.
  LoadCase loaded;
  loaded.load = input.load;
  loaded.calculation = calculation;
  SearchObserver quiet;
  DesignInput typed = input;
  typed.D = record.checkInput.D;
  record.minimumSize = ConfirmMinimumWeldSize(record.checkInput, {loaded}, typed, SearchOptions{},
                                              result.D_required, quiet);
  return record;
}

MinimumWeldSize RecordMinimumSize(const CalculationRecord& r) {
  if (r.designChecks) return r.designChecks->minimumSize;
  if (!r.designInput || !r.design) return MinimumWeldSize{};
  return MakeDesignRecord(r.calculation, *r.designInput, *r.design, r.designInput->edition)
      .minimumSize;
}

std::string MinimumSizeValue(const MinimumWeldSize& size, std::string_view sep) {
  return size.status == MinimumSizeStatus::Found ? FormatNumber(size.D, 0, 0, sep)
                                                 : std::string(kNoWeldSizeText);
}

std::vector<std::string> DesignCheckLines(const CalculationRecord& r, std::string_view sep) {
  std::vector<std::string> lines;
  if (!r.designChecks || !r.designInput) return lines;
  const DesignRecord& c = *r.designChecks;
  const DesignInput& in = *r.designInput;
  lines.push_back(EditionLine(c.edition));
  lines.push_back(DirectionalIncreaseLine(c.edition, c.directionalIncrease));
  lines.push_back(ElectrodeCoefficientLine(in, c.edition, sep));
  if (c.outOfPlane) lines.push_back(OutOfPlaneLine(c.edition));
  for (const WeldCheck& check : c.checks) {
    lines.push_back(CheckLine(check, c.checkInput, in.basis, sep));
  }
  if (c.cases.size() > 1) {
    for (std::string& line : CaseLines(c.cases, in.units, in.basis, c.governing, sep)) {
      lines.push_back(std::move(line));
    }
  }
  lines.push_back(OverallVerdictLine(c.checks, c.edition));
  return lines;
}

std::string SummaryText(const std::vector<SummaryLine>& lines) {
  std::string text;
  for (const SummaryLine& line : lines) {
    text += OneLine(line.name) + '\t' + OneLine(line.value) + '\t' + OneLine(line.unit) + '\n';
  }
  return text;
}

}  // namespace orvanta
