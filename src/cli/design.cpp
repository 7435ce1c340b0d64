#include "cli/design.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <utility>
#include <nlohmann/json.hpp>

#include "cli/cli.h"
#include "design/load_cases.h"
#include "design/minimum_length.h"
#include "design/weld_checks.h"
#include "design/weld_design.h"
#include "format/number_format.h"
#include "format/quoted_text.h"
#include "geometry/patterns.h"
#include "presentation/design_texts.h"
#include "presentation/input_texts.h"
#include "presentation/texts.h"
#include "solver/solve_case.h"

namespace orvanta {
namespace {

std::string_view LengthStatusName(LengthSearchStatus status) {
  switch (status) {
    case LengthSearchStatus::Found:
      return "found";
    case LengthSearchStatus::BelowScan:
      return "below-scan";
    case LengthSearchStatus::NotFound:
      return "not-found";
    case LengthSearchStatus::Stopped:
      return "stopped";
    case LengthSearchStatus::Failed:
      return "failed";
  }
  return "failed";
}

}  // namespace

CLI::App* AddDesignCommand(CLI::App& app, DesignArgs& args) {
  CLI::App* design = app.add_subcommand(
      "design",
      "Compute C, then the strength of the weld: Rn = C\u00b7C1\u00b7D\u00b7l, the design (LRFD) "
      "or allowable (ASD) strength against the required strength, the minimum weld size and the "
      "minimum length L by a search over L (exit code 1 when a search for C inside it fails). "
      "The base metal's least thickness is checked when --base-fu and --base-thickness are "
      "given; the connected elements are not checked.");
  design->footer(
      "Exit codes: 0 with a result, 1 when the search for C, or one inside the L_min search, "
      "fails, 2 for bad input (one line on stderr naming the value and its range), 3 when C does "
      "not converge within --max-trials.");
  AddGroupOptions(*design, args.group);
  design
      ->add_option("--electrode", args.electrode,
                   "Electrode: E60, E70, E80, E90, E100 or E110 (C1 of the edition's Table 8-3: "
                   "0.857, 1.00, 1.14, 1.29, 1.43, 1.57 from 360-10 on; 1.03, 1.16, 1.21, 1.34 "
                   "for E80 to E110 in 360-05)")
      ->default_val(args.electrode);
  design
      ->add_option("--D", args.D,
                   "Weld size D, greater than 0: sixteenths of an inch (us) or mm (si)")
      ->required();
  design
      ->add_option("--load", args.load,
                   "Required strength, greater than 0: Pu (lrfd) or Pa (asd), kips (us) or kN (si); "
                   "required without --case");
  design
      ->add_option("--basis", args.basis,
                   "Design basis: lrfd (phi = 0.75, design strength phi*Rn) or asd (Omega = 2.00, "
                   "allowable strength Rn/Omega)")
      ->check(CLI::IsMember({"lrfd", "asd"}))
      ->default_val(args.basis);
  design
      ->add_option("--units", args.units,
                   "Units: us (D in sixteenths, lengths in in, forces in kips) or si (D and "
                   "lengths in mm, forces in kN, converted exactly)")
      ->check(CLI::IsMember({"us", "si"}))
      ->default_val(args.units);
  design
      ->add_option_function<std::string>(
          "--thickness", [&args](const std::string& text) { args.thickness = text; },
          "Thickness of the thinner part joined, greater than 0 (in or mm): adds the minimum "
          "fillet size of AISC 360 Table J2.4 and a warning when D is smaller")
      ->type_name("TEXT");
  design
      ->add_option("--edition", args.edition,
                   "Edition of AISC 360 the clauses are cited from: 360-05, 360-10, 360-16 or "
                   "360-22 (the 13th to 16th Edition Manuals)")
      ->default_val(args.edition);
  design
      ->add_option("--directional-increase", args.directionalIncrease,
                   "The directional strength increase 1 + 0.50 sin^1.5 theta (k_ds): on, or off "
                   "(k_ds = 1.0 in every element and for a load through the centroid: "
                   "single-sided welds to rectangular HSS ends in tension, or the engineer's "
                   "choice)")
      ->check(CLI::IsMember({"on", "off"}))
      ->default_val(args.directionalIncrease);
  design
      ->add_option_function<std::string>(
          "--edge-thickness", [&args](const std::string& text) { args.edgeThickness = text; },
          "Thickness of the part along whose edge the weld runs (in or mm): checks the maximum "
          "size along an edge, T under 1/4 in (6 mm), else T - 1/16 in (T - 2 mm)")
      ->type_name("TEXT");
  design
      ->add_option_function<std::string>(
          "--base-fu", [&args](const std::string& text) { args.baseFu = text; },
          "Tensile strength Fu of the base metal at the weld (ksi or MPa): with --base-thickness "
          "checks its minimum thickness 3.09*C1*D/Fu (one side) or 6.19*C1*D/Fu (both sides)")
      ->type_name("TEXT");
  design
      ->add_option_function<std::string>(
          "--base-thickness", [&args](const std::string& text) { args.baseThickness = text; },
          "Thickness of the base metal at the weld (in or mm), with --base-fu")
      ->type_name("TEXT");
  design
      ->add_option("--weld-sides", args.weldSides,
                   "Welds on 1 or 2 sides of the base metal, for its minimum thickness")
      ->check(CLI::IsMember({"1", "2"}))
      ->default_val(args.weldSides);
  design
      ->add_option_function<std::string>(
          "--fexx", [&args](const std::string& text) { args.fexx = text; },
          "Electrode strength FEXX (ksi or MPa): C1 = FEXX / 70 ksi in place of the electrode's "
          "C1 of Table 8-3")
      ->type_name("TEXT");
  design->add_option("--case", args.cases,
                     "A load case LOAD,ANGLE,AL (a group file: LOAD,ANGLE, the load through the "
                     "file's load point), repeated: each solved for its own C; the case with the "
                     "largest ratio governs");
  design->add_flag("--out-of-plane", args.outOfPlane,
                   "vertical-parallel only: the load acts normal to the plane of the two welds "
                   "at the eccentricity aL; C is taken at k = 0 (kL and the angle are not used)");
  design->add_flag("--json", args.json,
                   "Print one JSON object: C, C1, D, l, Rn, phi or omega, available, load, ratio, "
                   "ok, D_min, L_min, L_min_table_estimate, units, basis, model (and "
                   "D_min_fillet with --thickness), edition, directional_increase, checks, "
                   "cases, governing");
  args.search.method = std::string(MethodName(kDefaultPatternMethod));
  // C for a design comes from the refined model, the one that matches the Manual's tables of C;
  // --model reference gives the window's figures.
  args.search.model = std::string(ModelName(kDefaultDesignModel));
  AddSearchOptions(*design, args.search);
  return design;
}

int RunDesign(const DesignArgs& args, std::ostream& out, std::ostream& err,
              const CustomGroup* custom, bool unitsGiven) {
  if (args.outOfPlane && custom != nullptr) {
    err << "--out-of-plane is for the vertical-parallel pattern, not a weld group file.\n";
    return kExitBadInput;
  }
  if (!args.cases.empty() && !args.load.empty()) {
    err << "--load and --case: give the load in each --case, or one --load without --case.\n";
    return kExitBadInput;
  }
  if (!args.cases.empty()) {
    for (const auto& [name, given] : {std::pair{"--aL", args.aLGiven},
                                      std::pair{"--angle", args.angleGiven}}) {
      if (given) {
        err << name << " and --case: give the angle and aL in each --case LOAD,ANGLE,AL.\n";
        return kExitBadInput;
      }
    }
  }
  if (args.cases.empty() && args.load.empty()) {
    err << "--load is required (or give one --case or more)\n";
    return kExitBadInput;
  }
  std::optional<PatternCase> group;
  if (custom == nullptr) {
    group = ReadGroupArgs(args.group, err);
    if (!group) return kExitBadInput;
    if (args.outOfPlane) {
      if (group->kind != PatternKind::ParallelVertical) {
        err << "--out-of-plane is for the vertical-parallel pattern only (two parallel vertical "
               "welds loaded normal to their plane).\n";
        return kExitBadInput;
      }
      // The load normal to the plane of the welds: C at k = 0, the load at aL along the welds.
      *group = OutOfPlaneCase(*group);
    }
  }

  const std::optional<Edition> edition = ParseEdition(args.edition);
  if (!edition) {
    err << "Unknown edition " << QuotedInput(args.edition) << ": use 360-05, 360-10, 360-16 or 360-22\n";
    return kExitBadInput;
  }
  const bool increase = args.directionalIncrease != "off";

  DesignInput input;
  input.units = args.units == "si" ? UnitSystem::Si : UnitSystem::Us;
  if (custom != nullptr) {
    // The file's unit decides; --units, when given, must say the same.
    const UnitSystem fileUnits =
        custom->units == GroupUnits::Millimetre ? UnitSystem::Si : UnitSystem::Us;
    if (unitsGiven && input.units != fileUnits) {
      err << "--units " << args.units << " does not match the group file, whose lengths are in "
          << (fileUnits == UnitSystem::Si ? "mm: use --units si" : "in: use --units us")
          << " or leave --units out.\n";
      return kExitBadInput;
    }
    input.units = fileUnits;
  }
  // The pattern's L is the weld length l of the strength: a design length, from a millionth of
  // the unit (the solver alone takes any scale).
  if (group && !InDesignRange(group->L, MaxDesignLength(input.units))) {
    err << DesignInputProblemText(DesignInputProblem::Length, input.units, args.group.L) << "\n";
    return kExitBadInput;
  }
  input.basis = args.basis == "asd" ? DesignBasis::Asd : DesignBasis::Lrfd;
  const std::optional<Electrode> electrode = ParseElectrode(args.electrode);
  if (!electrode) {
    err << UnknownElectrodeText(args.electrode) << "\n";
    return kExitBadInput;
  }
  input.electrode = *electrode;
  input.edition = *edition;
  // A value that is not a number is reported with the range it must lie in.
  const auto readPositive = [&](const std::string& text, DesignInputProblem problem,
                                double& value) {
    const double limit = problem == DesignInputProblem::WeldSize ? MaxWeldSize(input.units)
                         : problem == DesignInputProblem::Load   ? MaxRequiredStrength(input.units)
                         : problem == DesignInputProblem::Fexx   ? MaxElectrodeStrength(input.units)
                                                                 : MaxThickness(input.units);
    if (ParseNumberStrict(text, value) && InDesignRange(value, limit)) return true;
    err << DesignInputProblemText(problem, input.units, text) << "\n";
    return false;
  };
  if (!readPositive(args.D, DesignInputProblem::WeldSize, input.D)) return kExitBadInput;
  if (!args.load.empty() && !readPositive(args.load, DesignInputProblem::Load, input.load)) {
    return kExitBadInput;
  }
  if (args.thickness) {
    double t = 0.0;
    if (!readPositive(*args.thickness, DesignInputProblem::Thickness, t)) return kExitBadInput;
    input.thickness = t;
  }
  if (args.fexx) {
    double f = 0.0;
    if (!readPositive(*args.fexx, DesignInputProblem::Fexx, f)) return kExitBadInput;
    input.fexx = f;
  }
  WeldCheckInput checkInput;
  checkInput.edition = *edition;
  checkInput.units = input.units;
  checkInput.D = input.D;
  checkInput.C1 = InputElectrodeCoefficient(input.electrode, input.fexx, input.units, *edition);
  checkInput.thickness = input.thickness;
  checkInput.weldSides = args.weldSides == "2" ? 2 : 1;
  const auto readOptional = [&](const std::optional<std::string>& text, std::string_view what,
                                double limit, std::string_view unit,
                                std::optional<double>& value) {
    if (!text) return true;
    double v = 0.0;
    if (ParseNumberStrict(*text, v) && InDesignRange(v, limit)) {
      value = v;
      return true;
    }
    err << what << " must be a number from " << MessageNumber(kLeastDesignValue) << " to "
        << FormatNumber(limit, 0, 4)
        << " (" << unit << "): " << QuotedInput(*text) << "\n";
    return false;
  };
  const std::string_view lengthUnit = LengthUnit(input.units);
  const std::string_view stressUnit = input.units == UnitSystem::Si ? "MPa" : "ksi";
  if (!readOptional(args.edgeThickness, "The thickness of the part along the edge",
                    MaxThickness(input.units), lengthUnit, checkInput.edgeThickness) ||
      !readOptional(args.baseThickness, "The thickness of the base metal",
                    MaxThickness(input.units), lengthUnit, checkInput.baseThickness) ||
      !readOptional(args.baseFu, "The tensile strength Fu of the base metal",
                    MaxMaterialStrength(input.units), stressUnit, checkInput.baseFu)) {
    return kExitBadInput;
  }
  if (checkInput.baseFu.has_value() != checkInput.baseThickness.has_value()) {
    err << "--base-fu and --base-thickness go together: give both for the base metal check.\n";
    return kExitBadInput;
  }
  std::optional<SearchOptions> options = MakeSearchOptions(args.search, err);
  if (!options) return kExitBadInput;
  options->model.directionalIncrease = increase;

  // The load cases: --case, or the one load of --load.
  std::vector<LoadCase> cases;
  if (args.cases.empty()) {
    LoadCase one;
    one.load = input.load;
    one.calculation = custom != nullptr ? WeldCase(*custom) : WeldCase(*group);
    if (group) {
      one.angle = group->angle;
      one.aL = group->aL;
    } else {
      one.angle = custom->loadAngle.value_or(0.0);
    }
    cases.push_back(one);
  }
  for (const std::string& text : args.cases) {
    const std::optional<std::vector<double>> numbers = ParseNumberList("--case", text, err);
    if (!numbers) return kExitBadInput;
    const std::size_t expected = custom != nullptr ? 2 : 3;
    if (numbers->size() != expected) {
      err << "--case " << QuotedInput(text) << ": give "
          << (custom != nullptr ? "LOAD,ANGLE for a weld group file" : "LOAD,ANGLE,AL") << "\n";
      return kExitBadInput;
    }
    LoadCase c;
    if (!InDesignRange((*numbers)[0], MaxRequiredStrength(input.units))) {
      err << DesignInputProblemText(DesignInputProblem::Load, input.units,
                                    FormatNumber((*numbers)[0], 0, 6))
          << "\n";
      return kExitBadInput;
    }
    c.load = (*numbers)[0];
    c.angle = (*numbers)[1];
    if (custom != nullptr) {
      if (!(std::fabs(c.angle) <= 360)) {
        err << "--case " << QuotedInput(text) << ": the angle must lie within -360 and 360 degrees\n";
        return kExitBadInput;
      }
      c.calculation = LoadedCase(*custom, c.angle, 0.0);
    } else {
      c.aL = (*numbers)[2];
      GroupArgs caseArgs = args.group;
      caseArgs.angle = FormatNumber(c.angle, 0, 17);
      caseArgs.aL = FormatNumber(c.aL, 0, 17);
      std::optional<PatternCase> p = ReadGroupArgs(caseArgs, err);
      if (!p) return kExitBadInput;
      if (args.outOfPlane) c.angle = 0;
      c.calculation = LoadedCase(*p, c.angle, c.aL, args.outOfPlane);
    }
    cases.push_back(c);
  }

  // The checks of the detailing are the same for every case: the welds do not change.
  DescribeWelds(cases.front().calculation, checkInput);
  const std::vector<WeldCheck> detailChecks = FilletWeldChecks(checkInput);

  LoadCasesRequest request;
  request.cases = cases;
  request.design = input;
  // The size as given: each case's strength counts the size of its short welds.
  request.options = *options;
  SearchObserver observer;
  const LoadCasesResult solved = SolveLoadCases(request, observer);
  switch (solved.status) {
    case LoadCasesStatus::Solved:
      break;
    case LoadCasesStatus::TooLarge:
      err << FailureMessage(solved.failedResult.failure) << "\n";
      return kExitBadInput;
    case LoadCasesStatus::TrialLimit:
      err << FailureMessage(solved.failedResult.failure)
          << " No design from a coefficient that has not converged.\n";
      return kExitTrialLimit;
    case LoadCasesStatus::Stopped:
    case LoadCasesStatus::Failed:
      err << FailureMessage(solved.failedResult.failure) << "\n";
      return kExitFailed;
    case LoadCasesStatus::InvalidInput:
      err << DesignInputProblemText(*solved.inputProblem, input.units,
                                    FormatNumber(solved.failedResult.C, 7, 7))
          << "\n";
      return kExitFailed;
  }
  const std::vector<LoadCaseOutcome>& outcomes = solved.outcomes;
  const std::size_t governing = solved.governing;
  const LoadCaseOutcome& g = outcomes[governing];
  const LoadCaseOutcome& lengthOutcome = outcomes[solved.lengthCase];
  const DesignInput& gi = g.input;
  const DesignResult& design = g.design;
  const LengthSearchResult& length = lengthOutcome.length;
  const bool lengthFailed =
      lengthOutcome.lengthSearched && length.status == LengthSearchStatus::Failed;

  std::vector<WeldCheck> checks;
  const bool strengthOk = solved.strengthOk;
  checks.push_back(StrengthCheck(gi.load, design));
  checks.back().status = strengthOk ? CheckStatus::Pass : CheckStatus::Fail;
  checks.insert(checks.end(), detailChecks.begin(), detailChecks.end());
  const bool adequate = ChecksPass(checks);
  // The smallest size that passes every check: the governing case's needs the most.
  // (A weld group whose C depends on the size has it confirmed by solving C at the candidates.)
  const MinimumWeldSize minimumSize = ConfirmMinimumWeldSize(
      checkInput, cases, input, request.options, design.D_required, observer);
  const auto sizeStatusName = [](MinimumSizeStatus status) {
    switch (status) {
      case MinimumSizeStatus::Found:
        return "found";
      case MinimumSizeStatus::ShortWeld:
        return "short-weld";
      case MinimumSizeStatus::NoSizeFits:
        return "no-size-fits";
    }
    return "found";
  };
  const auto sizeJson = [](const MinimumWeldSize& size) {
    return size.status == MinimumSizeStatus::Found ? nlohmann::ordered_json(size.D)
                                                   : nlohmann::ordered_json(nullptr);
  };
  const bool baseMetalChecked = checkInput.baseFu.has_value();

  const ModelKind model = options->model.kind;
  if (args.json) {
    nlohmann::ordered_json j;
    j["C"] = gi.C;
    j["C1"] = design.C1;
    j["D"] = gi.D;
    j["l"] = gi.l;
    j["Rn"] = design.Rn;
    j[input.basis == DesignBasis::Asd ? "omega" : "phi"] = design.factor;
    j["available"] = design.available;
    j["load"] = gi.load;
    j["ratio"] = design.ratio;
    j["ok"] = adequate;
    j["D_min"] = sizeJson(minimumSize);
    if (LengthFound(lengthOutcome)) {
      j["L_min"] = length.L_min;
    } else {
      j["L_min"] = nullptr;
    }
    j["L_min_status"] =
        lengthOutcome.lengthSearched ? std::string(LengthStatusName(length.status)) : "not-available";
    j["L_min_reference_searches"] = length.referenceFallbacks;
    if (lengthFailed) j["L_min_message"] = MinimumLengthLine(lengthOutcome.lengthInput, length);
    j["L_min_table_estimate"] = design.L_min_table_estimate;
    if (lengthOutcome.lengthRaised) j["L_min_raised_to_4D"] = true;
    j["units"] = std::string(UnitsName(input.units));
    j["basis"] = std::string(BasisName(input.basis));
    j["model"] = std::string(ModelName(model));
    j["electrode"] = std::string(ElectrodeName(input.electrode));
    if (design.D_min_fillet) {
      j["D_min_fillet"] = *design.D_min_fillet;
      j["D_below_fillet_minimum"] = design.D_below_fillet_minimum;
    }
    j["not_checked"] = std::string(baseMetalChecked ? kNotCheckedElementsText : kNotCheckedText);
    j["edition"] = std::string(EditionName(*edition));
    j["directional_increase"] = increase;
    j["strength_ok"] = strengthOk;
    j["D_given"] = input.D;
    if (input.fexx) j["FEXX"] = *input.fexx;
    j["C1_source"] = input.fexx ? "fexx" : "table-8-3";
    if (args.outOfPlane) j["out_of_plane"] = true;
    j["D_min_status"] = sizeStatusName(minimumSize.status);
    j["D_min_check"] = minimumSize.check;
    if (minimumSize.status != MinimumSizeStatus::Found) {
      j["D_min_message"] = MinimumWeldSizeLine(gi, minimumSize, *edition);
    }
    nlohmann::ordered_json checkList = nlohmann::ordered_json::array();
    for (const WeldCheck& c : checks) {
      nlohmann::ordered_json item;
      item["name"] = c.name;
      item["clause"] = std::string(ClauseText(*edition, c.clause));
      item["status"] = std::string(CheckStatusName(c.status));
      item["value"] = c.value ? nlohmann::ordered_json(*c.value) : nlohmann::ordered_json(nullptr);
      item["limit"] = c.limit ? nlohmann::ordered_json(*c.limit) : nlohmann::ordered_json(nullptr);
      item["unit"] = std::string(CheckUnitText(c.unit, input.units));
      if (c.effectiveSize) item["effective_size"] = *c.effectiveSize;
      checkList.push_back(item);
    }
    j["checks"] = checkList;
    if (custom != nullptr) {
      // Each weld's size and the size its strength counts with (J2.2b), in the size unit.
      nlohmann::ordered_json welds = nlohmann::ordered_json::array();
      const std::vector<double> effective = EffectiveWeldSizes(checkInput);
      for (std::size_t i = 0; i < effective.size(); ++i) {
        const std::size_t lines = custom->lines.size();
        nlohmann::ordered_json w;
        w["weld"] = i < lines ? "lines[" + std::to_string(i) + "]"
                              : "arcs[" + std::to_string(i - lines) + "]";
        w["length"] = checkInput.weldLengths[i];
        w["size"] = WeldSizeOf(checkInput, i);
        w["own_size"] = i < checkInput.weldOwnSizes.size() && checkInput.weldOwnSizes[i].has_value();
        w["effective_size"] = effective[i];
        welds.push_back(w);
      }
      j["weld_sizes"] = welds;
      j["short_welds_left_out"] = g.sizing.shortWeldsLeftOut;
    }
    nlohmann::ordered_json caseList = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
      const LoadCaseOutcome& o = outcomes[i];
      nlohmann::ordered_json item;
      item["load"] = o.input.load;
      item["angle"] = cases[i].angle;
      if (custom == nullptr) item["aL"] = cases[i].aL;
      item["C"] = o.input.C;
      item["Rn"] = o.design.Rn;
      item["available"] = o.design.available;
      item["ratio"] = o.design.ratio;
      item["ok"] = o.design.ok;
      item["D_min"] = sizeJson(ConfirmMinimumWeldSize(checkInput, {cases[i]}, input,
                                                      request.options, o.design.D_required,
                                                      observer));
      if (LengthFound(o)) {
        item["L_min"] = o.length.L_min;
      } else {
        item["L_min"] = nullptr;
      }
      caseList.push_back(item);
    }
    j["cases"] = caseList;
    j["governing"] = governing;
    out << j.dump() << "\n";
  } else {
    out << NominalStrengthLine(gi, design) << "\n";
    out << AvailableStrengthLine(gi, design) << "\n";
    out << RatioLine(gi, design) << "\n";
    out << VerdictText(gi, design) << "\n";
    out << MinimumWeldSizeLine(gi, minimumSize, *edition) << "\n";
    if (lengthOutcome.lengthSearched) {
      out << MinimumLengthLine(lengthOutcome.lengthInput, length) << "\n";
      if (lengthOutcome.lengthRaised) out << MinimumLengthRaisedText(*edition) << "\n";
    } else {
      out << kGroupMinimumLengthText << "\n";
    }
    out << TableEstimateLine(gi, design) << "\n";
    if (design.D_min_fillet) out << FilletMinimumLine(gi, design) << "\n";
    if (design.D_below_fillet_minimum) out << FilletWarning(gi, design) << "\n";
    out << ModelText(model) << ", electrode " << ElectrodeName(input.electrode) << "\n";
    out << (baseMetalChecked ? kNotCheckedElementsText : kNotCheckedText) << "\n";
    out << EditionLine(*edition) << "\n";
    out << DirectionalIncreaseLine(*edition, increase) << "\n";
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
      const std::optional<ConcentricRule>& rule = outcomes[i].coefficient.search.concentricRule;
      if (!rule) continue;
      if (outcomes.size() > 1) out << "Case " << i + 1 << ": ";
      out << ConcentricRuleLine(*rule, *edition) << "\n";
    }
    out << ElectrodeCoefficientLine(input, *edition) << "\n";
    if (args.outOfPlane) out << OutOfPlaneLine(*edition) << "\n";
    if (outcomes.size() > 1) {
      std::vector<CaseRow> rows;
      for (std::size_t i = 0; i < outcomes.size(); ++i) {
        const LoadCaseOutcome& o = outcomes[i];
        rows.push_back({cases[i].load, cases[i].angle,
                        custom == nullptr ? std::optional<double>(cases[i].aL) : std::nullopt,
                        o.input.C, o.design.available, o.design.ratio, o.design.ok});
      }
      out << CasesTable(rows, input.units, input.basis, governing);
    }
    for (const WeldCheck& c : checks) out << CheckLine(c, checkInput, input.basis) << "\n";
    if (custom != nullptr) {
      const std::string sizes = WeldSizesLine(checkInput, custom->lines.size(), *edition);
      if (!sizes.empty()) out << sizes << "\n";
      if (g.sizing.shortWeldsLeftOut) out << ShortWeldsLeftOutLine(*edition) << "\n";
    }
    out << OverallVerdictLine(checks, *edition) << "\n";
  }
  if (lengthFailed) {
    err << MinimumLengthLine(lengthOutcome.lengthInput, length) << "\n";
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace orvanta
