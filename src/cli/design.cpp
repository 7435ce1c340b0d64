#include "cli/design.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "cli/cli.h"
#include "design/minimum_length.h"
#include "design/weld_design.h"
#include "format/number_format.h"
#include "presentation/design_texts.h"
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
      "The base metal and the connected elements are not checked.");
  AddGroupOptions(*design, args.group);
  design
      ->add_option("--electrode", args.electrode,
                   "Electrode: E60, E70, E80, E90, E100 or E110 (C1 = 0.857, 1.00, 1.03, 1.16, "
                   "1.21, 1.34)")
      ->default_val(args.electrode);
  design
      ->add_option("--D", args.D,
                   "Weld size D, greater than 0: sixteenths of an inch (us) or mm (si)")
      ->required();
  design
      ->add_option("--load", args.load,
                   "Required strength, greater than 0: Pu (lrfd) or Pa (asd), kips (us) or kN (si)")
      ->required();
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
  design->add_flag("--json", args.json,
                   "Print one JSON object: C, C1, D, l, Rn, phi or omega, available, load, ratio, "
                   "ok, D_min, L_min, L_min_table_estimate, units, basis, model (and "
                   "D_min_fillet with --thickness)");
  args.search.method = "reference";
  AddSearchOptions(*design, args.search);
  return design;
}

int RunDesign(const DesignArgs& args, std::ostream& out, std::ostream& err,
              const CustomGroup* custom, bool unitsGiven) {
  std::optional<PatternCase> group;
  if (custom == nullptr) {
    group = ReadGroupArgs(args.group, err);
    if (!group) return kExitBadInput;
  }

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
  input.basis = args.basis == "asd" ? DesignBasis::Asd : DesignBasis::Lrfd;
  const std::optional<Electrode> electrode = ParseElectrode(args.electrode);
  if (!electrode) {
    err << UnknownElectrodeText(args.electrode) << "\n";
    return kExitBadInput;
  }
  input.electrode = *electrode;
  // A value that is not a number is reported with the range it must lie in.
  const auto readPositive = [&](const std::string& text, DesignInputProblem problem,
                                double& value) {
    const double limit = problem == DesignInputProblem::WeldSize ? MaxWeldSize(input.units)
                         : problem == DesignInputProblem::Load   ? MaxRequiredStrength(input.units)
                                                                 : MaxThickness(input.units);
    if (ParseNumberStrict(text, value) && value > 0 && value <= limit) return true;
    err << DesignInputProblemText(problem, input.units, text) << "\n";
    return false;
  };
  if (!readPositive(args.D, DesignInputProblem::WeldSize, input.D)) return kExitBadInput;
  if (!readPositive(args.load, DesignInputProblem::Load, input.load)) return kExitBadInput;
  if (args.thickness) {
    double t = 0.0;
    if (!readPositive(*args.thickness, DesignInputProblem::Thickness, t)) return kExitBadInput;
    input.thickness = t;
  }
  const std::optional<SearchOptions> options = MakeSearchOptions(args.search, err);
  if (!options) return kExitBadInput;

  SearchObserver observer;
  const Case calculation = custom != nullptr ? Case(*custom) : Case(*group);
  const CaseResult coefficient = SolveCase(calculation, observer, *options);
  switch (coefficient.status) {
    case SearchStatus::Converged:
    case SearchStatus::Concentric:
      break;
    case SearchStatus::TooLarge:
      err << FailureMessage(coefficient.failure) << "\n";
      return kExitBadInput;
    case SearchStatus::TrialLimit:
      err << FailureMessage(coefficient.failure)
          << " No design from a coefficient that has not converged.\n";
      return kExitTrialLimit;
    case SearchStatus::Stopped:
    case SearchStatus::Failed:
      err << FailureMessage(coefficient.failure) << "\n";
      return kExitFailed;
  }
  input.C = coefficient.C;
  input.l = coefficient.characteristicLength;
  if (const auto problem = CheckDesignInput(input)) {
    err << DesignInputProblemText(*problem, input.units, FormatNumber(input.C, 7, 7)) << "\n";
    return kExitFailed;
  }
  const DesignResult design = ComputeDesign(input);

  LengthSearchInput lengthInput;
  if (group) lengthInput.pattern = *group;
  lengthInput.electrode = input.electrode;
  lengthInput.D = input.D;
  lengthInput.load = input.load;
  lengthInput.basis = input.basis;
  lengthInput.units = input.units;
  lengthInput.model = options->model;
  lengthInput.checkMethod = options->method;
  SearchObserver lengthObserver;
  LengthSearchResult length;
  if (group) length = FindMinimumLength(lengthInput, lengthObserver);
  const bool lengthFailed = group && length.status == LengthSearchStatus::Failed;

  const ModelKind model = options->model.kind;
  if (args.json) {
    nlohmann::ordered_json j;
    j["C"] = input.C;
    j["C1"] = design.C1;
    j["D"] = input.D;
    j["l"] = input.l;
    j["Rn"] = design.Rn;
    j[input.basis == DesignBasis::Asd ? "omega" : "phi"] = design.factor;
    j["available"] = design.available;
    j["load"] = input.load;
    j["ratio"] = design.ratio;
    j["ok"] = design.ok;
    j["D_min"] = design.D_min;
    if (group && (length.status == LengthSearchStatus::Found ||
                  length.status == LengthSearchStatus::BelowScan)) {
      j["L_min"] = length.L_min;
    } else {
      j["L_min"] = nullptr;
    }
    j["L_min_status"] = group ? std::string(LengthStatusName(length.status)) : "not-available";
    j["L_min_reference_searches"] = length.referenceFallbacks;
    if (lengthFailed) j["L_min_message"] = MinimumLengthLine(lengthInput, length);
    j["L_min_table_estimate"] = design.L_min_table_estimate;
    j["units"] = std::string(UnitsName(input.units));
    j["basis"] = std::string(BasisName(input.basis));
    j["model"] = std::string(ModelName(model));
    j["electrode"] = std::string(ElectrodeName(input.electrode));
    if (design.D_min_fillet) {
      j["D_min_fillet"] = *design.D_min_fillet;
      j["D_below_fillet_minimum"] = design.D_below_fillet_minimum;
    }
    j["not_checked"] = std::string(kNotCheckedText);
    out << j.dump() << "\n";
  } else {
    out << NominalStrengthLine(input, design) << "\n";
    out << AvailableStrengthLine(input, design) << "\n";
    out << RatioLine(input, design) << "\n";
    out << VerdictText(input, design) << "\n";
    out << MinimumSizeLine(input, design) << "\n";
    if (group) {
      out << MinimumLengthLine(lengthInput, length) << "\n";
    } else {
      out << kGroupMinimumLengthText << "\n";
    }
    out << TableEstimateLine(input, design) << "\n";
    if (design.D_min_fillet) out << FilletMinimumLine(input, design) << "\n";
    if (design.D_below_fillet_minimum) out << FilletWarning(input, design) << "\n";
    out << ModelText(model) << ", electrode " << ElectrodeName(input.electrode) << "\n";
    out << kNotCheckedText << "\n";
  }
  if (lengthFailed) {
    err << MinimumLengthLine(lengthInput, length) << "\n";
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace orvanta
