/*
 * Registers the `bolts` command with its three subcommands and runs `solve` and `design`, handing
 * `table` to RunBoltTable. AddBoltsCommand binds every option to one shared BoltsArgs, and
 * RunBolts then dispatches to whichever subcommand CLI11 parsed. `solve` reads a standard pattern
 * or a group file, runs the instantaneous-center search once, and prints C, the center and the
 * critical bolt (or JSON), with an optional SVG picture. `design` checks the load, gets one bolt's
 * strength either as given or from AISC 360 limits, builds one or more load cases, runs
 * DesignBoltGroup, and reports the checks, ratio, C_min and rows needed as text or JSON. Bad input
 * writes one line on err and returns kExitBadInput; search outcomes map through SearchExitCode.
 */
#include "cli/bolts.h"

#include <CLI/CLI.hpp>
#include <tuple>
#include <numbers>
#include <cctype>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <string>
#include <system_error>
#include <vector>

#include "cli/bolt_table.h"
#include "cli/cli.h"
#include "cli/search_args.h"
#include "cli/search_log.h"
#include "cli/table.h"
#include "drawing/drawing.h"
#include "drawing/svg_writer.h"
#include "format/number_format.h"
#include "format/quoted_text.h"
#include "design/bolt_design.h"
#include "design/weld_checks.h"
#include "geometry/bolt_group.h"
#include "geometry/custom_group.h"
#include "presentation/bolt_record.h"
#include "presentation/design_texts.h"
#include "io/atomic_save.h"
#include "presentation/input_texts.h"
#include "presentation/iteration_log.h"
#include "presentation/texts.h"
#include "report/bolt_solve_json.h"
#include "report/solve_json.h"
#include "request/case_request.h"
#include "request/number_reading.h"
#include "request/search_request.h"
#include "solver/bolt_law.h"
#include "solver/bolt_search.h"
#include "solver/solve_case.h"
#include "solver/grid.h"
#include "weld_file/bolt_group_file.h"

namespace orvanta {
namespace {

// The short number form used in range messages and in the design report's inputs, such as d, t, Fu
// and the clear distances.
std::string Number(double value) {
  return FormatNumber(value, 0, 6);
}

}  // namespace

namespace {

// The pattern of `bolts solve` and `bolts design` as given on the command line.
std::optional<BoltPattern> ReadPattern(const CLI::App& command, const BoltsArgs& args,
                                       std::ostream& err) {
  // Yields the option's text only when the option was typed on the command line. Rows, gage and
  // e_x therefore stay empty when absent, so ReadBoltPattern can tell a missing value from a given
  // one; columns, pitch and angle always pass their values, defaults included.
  const auto given = [&command](const char* name, const std::string& text) {
    return command.count(name) > 0 ? std::optional<std::string>(text) : std::nullopt;
  };
  BoltPatternArgs pattern;
  pattern.columns = args.columns;
  pattern.rows = given("--rows", args.rows);
  pattern.gage = given("--gage", args.gage);
  pattern.pitch = args.pitch;
  pattern.ex = given("--ex", args.ex);
  pattern.angle = args.angle;
  // ReadBoltPattern checks the whole pattern; on a bad value it writes its own one-line message on
  // err and returns an empty optional.
  return ReadBoltPattern(pattern, NameStyle::Option, err);
}

// The case of `bolts solve` or `bolts design`: the --group file, or the pattern. False after a
// one-line message.
bool ReadBoltCase(const CLI::App& command, const BoltsArgs& args, std::ostream& err,
                  BoltCase& boltCase, std::optional<std::string>& file) {
  if (!args.group.empty()) {
    // The pattern options are refused with --group because the file already fixes the bolts and
    // the load. command.count counts only options typed on the command line, so the options'
    // defaults do not trip this check.
    for (const char* name : {"--columns", "--rows", "--gage", "--pitch", "--ex", "--angle"}) {
      if (command.count(name) > 0) {
        err << name << " describes a standard pattern: give it without --group (the file holds "
                       "the bolts and the load).\n";
        return false;
      }
    }
    BoltGroup group;
    // A non-empty text from the loader is the complete message; the group is then discarded.
    if (std::string problem = LoadBoltGroupFile(args.group, group); !problem.empty()) {
      err << problem << "\n";
      return false;
    }
    // file is set only for a group file, so later output can name it; with a pattern it stays
    // empty.
    boltCase = group;
    file = args.group;
  } else {
    const std::optional<BoltPattern> pattern = ReadPattern(command, args, err);
    if (!pattern) return false;
    boltCase = *pattern;
  }
  return true;
}

int RunBoltSolve(const CLI::App& command, const BoltsArgs& args, std::ostream& out,
                 std::ostream& err) {
  // The method and trial limit are checked first, so a bad --max-trials fails before any file is
  // read.
  std::optional<SearchOptions> options = ReadBoltSearchOptions(args.method, args.maxTrials, NameStyle::Option, err);
  if (!options) return kExitBadInput;
  // The result keeps each bolt's state: the critical-bolt line, --elements in JSON and the SVG
  // picture all read r.bolts.
  options->withElements = true;
  // The SVG target is checked before the search, so a bad path fails at once rather than after a
  // possibly long search.
  if (command.count("--svg") > 0) {
    if (args.svg.empty()) {
      err << "--svg: give the name of the file to write the picture to.\n";
      return kExitBadInput;
    }
    if (std::string problem = CheckSaveTarget(args.svg); !problem.empty()) {
      err << problem << "\n";
      return kExitBadInput;
    }
    // Writing the picture over the group file would replace the input, so the same file for --svg
    // and --group is rejected.
    if (!args.group.empty() && IsSameFile(args.svg, args.group)) {
      err << "Cannot write " << args.svg
          << ": it is the group file this command reads (--group); it is left as it is.\n";
      return kExitBadInput;
    }
  }
  BoltCase boltCase;
  std::optional<std::string> file;
  if (!ReadBoltCase(command, args, err, boltCase, file)) return kExitBadInput;
  const BoltGroup group = BoltGroupOfCase(boltCase);

  // The iteration log goes to err through the sink. The observer receives the log only with --log,
  // but it always receives the sink.
  SystemClock clock;
  StreamLogSink sink(err);
  IterationLog log(clock, sink);
  log.StartRun();
  CliObserver observer(args.log ? &log : nullptr, &sink);
  const CaseResult solved = SolveCase(Case(boltCase), observer, *options);
  const BoltResult& r = *solved.bolts;
  // The sink is finished only when the log was written to it.
  if (args.log) sink.Finish();
  // When the search gave no result at all, only the failure message is written, nothing on out,
  // and the exit code comes from the status.
  if (SearchGaveNoResult(r.status)) {
    err << BoltFailureMessage(r.failure) << "\n";
    return SearchExitCode(r.status);
  }
  // At the trial limit the search still has an estimate: the text prints estimateC marked "(not
  // converged)", and the failure message follows the output, with the exit code from
  // SearchExitCode (3 per the footer).
  const bool limit = r.status == SearchStatus::TrialLimit;
  const std::string unit(GroupUnitsName(group.units));
  if (args.json) {
    out << BoltSolveJson(boltCase, group, file, r, *options, args.elements).dump() << "\n";
  } else {
    out << "C: " << FormatNumber(limit ? r.estimateC : r.C, 7, 7) << (limit ? " (not converged)" : "")
        << "\n";
    // A concentric load has no instantaneous center, so a note replaces the center line.
    if (r.status == SearchStatus::Concentric) {
      out << "Instantaneous center: none, the load passes through the centroid (every bolt at "
             "\u0394max, C = n \u00b7 R(\u0394max))\n";
    } else if (r.ic) {
      out << CenterLine(r.ic->X, r.ic->Y, 4, unit) << "\n";
    }
    // critical is negative when there is no critical bolt. The printed number is one-based, e.g.
    // index 2 of 8 bolts prints "3 of 8". R is the magnitude of the bolt's force components, in
    // units of the bolt's ultimate strength.
    if (r.critical >= 0) {
      const BoltState& b = r.bolts[static_cast<std::size_t>(r.critical)];
      out << "Critical bolt: " << r.critical + 1 << " of " << r.boltCount << ", at x = "
          << FormatNumber(b.x, 4, 4) << " " << unit << ", y = " << FormatNumber(b.y, 4, 4) << " "
          << unit << " from the centroid (\u0394 = " << FormatNumber(b.deformation, 3, 3) << " "
          << unit << ", R = " << FormatNumber(std::hypot(b.fx, b.fy), 4, 4) << " R_ult)\n";
    }
    out << "Trials: " << r.trials << "\n";
    out << BoltGeometryLine(boltCase, UnitSystemOf(group.units), file) << "\n";
  }
  // The picture is written after the result is printed. A failed write changes the exit code to
  // kExitFailed even though the result is already on out.
  if (!args.svg.empty()) {
    PictureOptions pictureOptions;
    pictureOptions.lengthUnit = unit;
    const std::string problem =
        SaveFileAtomically(args.svg, WriteSvg(DrawBoltSolution(group, r, pictureOptions)));
    if (!problem.empty()) {
      err << problem << "\n";
      return kExitFailed;
    }
  }
  // At the trial limit the failure message comes after the result, so the estimate is printed
  // first.
  if (limit) err << BoltFailureMessage(r.failure) << "\n";
  return SearchExitCode(r.status);
}



// ---- bolts design ------------------------------------------------------------------------------

// The options of one bolt's strength by AISC 360; --rn gives it directly instead.
constexpr const char* kBoltStrengthOptions[] = {
    "--bolt-group", "--threads", "--diameter", "--shear-planes", "--ply-thickness",
    "--ply-fu",     "--edge-distance", "--lc", "--deformation"};

// The stress unit used for --ply-fu and the Fu values in the report: MPa with si, ksi otherwise.
std::string StressUnit(UnitSystem units) {
  return units == UnitSystem::Si ? "MPa" : "ksi";
}

// With --units si the pattern's lengths are in mm; the search takes the pattern in inches.
std::string MillimetresAsInches(const std::string& text) {
  // A text that is not a number is returned unchanged, so ReadBoltPattern reports the bad value as
  // typed. A number is divided by millimetres per inch, e.g. "76.2" becomes "3".
  double v = 0.0;
  if (!ParseNumberStrict(text, v)) return text;
  return FormatNumber(v / kMillimetresPerInch, 0, 17);
}

// A number of `bolts design` from `low` to `high`; else one line naming the value and the
// allowed range.
std::optional<double> ReadBounded(const char* name, const std::string& text, double low,
                                  double high, const std::string& unit, std::ostream& err) {
  const std::optional<double> v = ReadNumberOption(name, text, err);
  if (!v) return std::nullopt;
  // Both bounds are inclusive; any value outside them, or one that fails both comparisons, gets
  // the range message.
  if (*v >= low && *v <= high) return v;
  err << name << " " << MessageNumber(*v) << " " << unit << " is out of range: it must lie from "
      << MessageNumber(low) << " to " << Number(high) << " " << unit << ".\n";
  return std::nullopt;
}

// "φrn" (LRFD) or "rn/Ω" (ASD).
std::string OneBoltName(DesignBasis basis) {
  return basis == DesignBasis::Asd ? "rn/\u03a9" : "\u03c6rn";
}

std::string FactorText(DesignBasis basis) {
  // The resistance factor or safety factor with two decimals, shown in the report's one-bolt line.
  return basis == DesignBasis::Asd ? "\u03a9 = " + FormatNumber(kBoltOmega, 2, 2)
                                   : "\u03c6 = " + FormatNumber(kBoltPhi, 2, 2);
}

double AvailableOf(const BoltStrengthValue& v, DesignBasis basis) {
  // The same strength value holds both forms: ASD reads the allowable one and LRFD reads the
  // design one.
  return basis == DesignBasis::Asd ? v.allowable : v.design;
}

// A check of the design as data, in the style of the weld design's checks.
struct BoltCheck {
  std::string name;
  std::string clause;
  CheckStatus status = CheckStatus::NotChecked;
  // value and limit stay empty for a check that is not run, so the JSON prints null for both.
  std::optional<double> value;
  std::optional<double> limit;
};

CheckStatus StatusOf(double value, double limit) {
  // A value above the limit by no more than the relative tolerance still passes, so a value that
  // differs only by rounding does not fail. For example, with a limit of 20 a value passes up to
  // 20 · (1 + kDesignTolerance).
  return value <= limit * (1 + kDesignTolerance) ? CheckStatus::Pass : CheckStatus::Fail;
}

int RunBoltDesign(const CLI::App& command, const BoltsArgs& args, std::ostream& out,
                  std::ostream& err) {
  // Any value except "si" means US units; the option's check admits only us and si.
  const UnitSystem units = args.units == "si" ? UnitSystem::Si : UnitSystem::Us;
  const bool si = units == UnitSystem::Si;
  const std::string force(ForceUnit(units));
  const std::string length(LengthUnit(units));
  const DesignBasis basis = args.asd ? DesignBasis::Asd : DesignBasis::Lrfd;
  const char* strengthOption = nullptr;
  // The first AISC strength option found, in list order, names the conflict with --rn. Options
  // that have defaults count only when they are typed.
  for (const char* name : kBoltStrengthOptions) {
    if (command.count(name) > 0) {
      strengthOption = name;
      break;
    }
  }
  const bool rnGiven = command.count("--rn") > 0;
  // There must be exactly one route to one bolt's strength: both routes together and neither route
  // are each rejected.
  if (rnGiven && strengthOption != nullptr) {
    err << "--rn and " << strengthOption << ": give one bolt's strength either directly (--rn) "
        << "or from AISC 360 (--diameter, --ply-thickness, --ply-fu, --edge-distance or --lc), "
           "not both.\n";
    return kExitBadInput;
  }
  if (!rnGiven && strengthOption == nullptr) {
    err << "--rn is missing: give the available strength of one bolt, " << force
        << " (phi*r_n for LRFD, r_n/Omega for ASD), or --diameter, --ply-thickness, --ply-fu "
           "and --edge-distance or --lc for its strength by AISC 360.\n";
    return kExitBadInput;
  }
  const bool casesGiven = !args.cases.empty();
  // The load follows the same rule: either one --load, or the loads inside the --case options, but
  // not both and not neither.
  if (casesGiven && command.count("--load") > 0) {
    err << "--load and --case: give the load in each --case, or one --load without --case.\n";
    return kExitBadInput;
  }
  if (!casesGiven && command.count("--load") == 0) {
    err << "--load is missing: give the required strength, " << force
        << " (P_u for LRFD, P_a for ASD), or one --case or more.\n";
    return kExitBadInput;
  }
  std::optional<double> rn;
  if (rnGiven) {
    rn = ReadNumberOption("--rn", args.rn, err);
    if (!rn) return kExitBadInput;
    // The comparisons are negated so a NaN also fails. The upper bound prints from the limit with
    // si and as fixed text for US units.
    if (!(*rn >= MinBoltRn(units)) || !(*rn <= MaxBoltRn(units))) {
      err << "--rn " << MessageNumber(*rn) << " " << force << " is out of range: it must lie from "
          << MessageNumber(MinBoltRn(units)) << " to "
          << (si ? Number(MaxBoltRn(units)) : std::string("1e6")) << " " << force << ".\n";
      return kExitBadInput;
    }
  }
  // Checks a required strength that is already parsed. It is shared by --load and by each --case's
  // first number; a NaN fails both comparisons and is rejected.
  const auto readLoad = [&](const char* name, double value) {
    if (value >= MinRequiredStrength(units) && value <= MaxRequiredStrength(units)) return true;
    err << name << " " << MessageNumber(value) << " " << force << " is out of range: it must lie from "
        << MessageNumber(MinRequiredStrength(units)) << " to "
        << (si ? Number(MaxRequiredStrength(units)) : std::string("1e9")) << " " << force
        << ".\n";
    return false;
  };
  // With --case, load stays 0 and is not used; each case carries its own load.
  double load = 0.0;
  if (!casesGiven) {
    const std::optional<double> given = ReadNumberOption("--load", args.load, err);
    if (!given) return kExitBadInput;
    if (!readLoad("--load", *given)) return kExitBadInput;
    load = *given;
  }
  // The edition is parsed even with --rn, because the output and the clauses name it.
  const std::optional<Edition> edition = ParseEdition(args.edition);
  if (!edition) {
    err << "--edition " << QuotedInput(args.edition)
        << " is not an edition of AISC 360: use 360-05, 360-10, 360-16 or 360-22.\n";
    return kExitBadInput;
  }
  std::optional<SearchOptions> options = ReadBoltSearchOptions(args.method, args.maxTrials, NameStyle::Option, err);
  if (!options) return kExitBadInput;

  // The cases: the one load of --load on the group as given, or each --case.
  std::vector<BoltLoadCase> cases;
  // caseAngles runs parallel to cases, one pair per case in the same order. The report indexes it
  // with the design's case index, so both vectors must grow together.
  std::vector<std::pair<double, double>> caseAngles;  // angle, e_x (e_x 0 for a group file)
  std::optional<std::string> file;
  if (!args.group.empty()) {
    BoltCase boltCase;
    if (!ReadBoltCase(command, args, err, boltCase, file)) return kExitBadInput;
    // The case is a BoltGroup here, because --group was given and ReadBoltCase stored the file's
    // group.
    const BoltGroup group = std::get<BoltGroup>(boltCase);
    // Without --case, the file's own load is the single case, with an angle of 0 when the file
    // gives none. e_x is recorded as 0 because a group file has no e_x option.
    if (!casesGiven) {
      cases.push_back({load, boltCase});
      caseAngles.emplace_back(group.loadAngle.value_or(0.0), 0.0);
    }
    for (const std::string& text : args.cases) {
      const std::optional<std::vector<double>> numbers = ParseNumberList("--case", text, err);
      if (!numbers) return kExitBadInput;
      // A group file fixes the load point, so each case gives exactly two numbers: the load and
      // the angle.
      if (numbers->size() != 2) {
        err << "--case " << QuotedInput(text)
            << ": give LOAD,ANGLE for a bolt group file (the load through the file's load "
               "point).\n";
        return kExitBadInput;
      }
      if (!readLoad("--case load", (*numbers)[0])) return kExitBadInput;
      const double angle = (*numbers)[1];
      // The angle must lie within ±360 degrees of the vertical; the negated test also rejects a
      // NaN.
      if (!(std::fabs(angle) <= 360)) {
        err << "--case " << QuotedInput(text)
            << ": the angle must lie from -360 to 360 degrees from the vertical.\n";
        return kExitBadInput;
      }
      // Each case copies the file's group and changes only the load angle and direction. The group
      // is then validated again with that direction.
      BoltGroup g = group;
      g.loadAngle = angle;
      g.loadDirection = DirectionFromAngle(angle);
      if (std::string problem = ValidateBoltGroup(g); !problem.empty()) {
        err << "--case " << QuotedInput(text) << ": " << problem << "\n";
        return kExitBadInput;
      }
      cases.push_back({(*numbers)[0], g});
      caseAngles.emplace_back(angle, 0.0);
    }
  } else {
    const auto given = [&command](const char* name, const std::string& text) {
      return command.count(name) > 0 ? std::optional<std::string>(text) : std::nullopt;
    };
    if (casesGiven) {
      // With --case, e_x and the angle come from each case, so a typed --ex or --angle would be
      // ignored; both are refused instead.
      for (const char* name : {"--ex", "--angle"}) {
        if (command.count(name) > 0) {
          err << name << " and --case: give e_x and the angle in each --case LOAD,ANGLE,EX.\n";
          return kExitBadInput;
        }
      }
    }
    // In mm the Manual's default pitch of 3 (in) would silently mean 3 mm: with --units si the
    // pitch of a pattern is always given.
    if (si && command.count("--pitch") == 0) {
      err << "--pitch is missing: with --units si give the distance between the bolts of a "
             "column, mm (the default of 3 is in inches; the rows needed are added at this "
             "pitch).\n";
      return kExitBadInput;
    }
    // Converts typed lengths to inches only with si, because the pattern reader and the search
    // work in inches; US text passes through as typed.
    const auto lengthText = [si](const std::string& text) {
      return si ? MillimetresAsInches(text) : text;
    };
    BoltPatternArgs patternArgs;
    patternArgs.columns = args.columns;
    patternArgs.rows = given("--rows", args.rows);
    patternArgs.gage = given("--gage", args.gage);
    // Only a given gage or e_x is converted; an empty one stays empty, so ReadBoltPattern still
    // sees it as absent.
    if (patternArgs.gage) patternArgs.gage = lengthText(*patternArgs.gage);
    // The pitch is always converted. With si it was required above, so its text is never the inch
    // default.
    patternArgs.pitch = lengthText(args.pitch);
    patternArgs.ex = given("--ex", args.ex);
    if (patternArgs.ex) patternArgs.ex = lengthText(*patternArgs.ex);
    patternArgs.angle = args.angle;
    if (!casesGiven) {
      const std::optional<BoltPattern> pattern = ReadBoltPattern(patternArgs, NameStyle::Option, err);
      if (!pattern) return kExitBadInput;
      cases.push_back({load, *pattern});
      // e_x as given: in, or mm with --units si.
      double ex = pattern->ex;
      if (si) ParseNumberStrict(args.ex, ex);
      caseAngles.emplace_back(pattern->angle, ex);
    }
    for (const std::string& text : args.cases) {
      const std::optional<std::vector<double>> numbers = ParseNumberList("--case", text, err);
      if (!numbers) return kExitBadInput;
      // A pattern case gives exactly three numbers: the load, the angle and e_x in the design's
      // length unit.
      if (numbers->size() != 3) {
        err << "--case " << QuotedInput(text) << ": give LOAD,ANGLE,EX (e_x in " << length
            << ").\n";
        return kExitBadInput;
      }
      if (!readLoad("--case load", (*numbers)[0])) return kExitBadInput;
      BoltPatternArgs caseArgs = patternArgs;
      // The case's numbers are turned back into text, so each case passes the same ReadBoltPattern
      // checks as typed options. Its e_x is converted from mm to inches like --ex.
      caseArgs.angle = FormatNumber((*numbers)[1], 0, 17);
      caseArgs.ex = lengthText(FormatNumber((*numbers)[2], 0, 17));
      const std::optional<BoltPattern> pattern = ReadBoltPattern(caseArgs, NameStyle::Option, err);
      if (!pattern) return kExitBadInput;
      cases.push_back({(*numbers)[0], *pattern});
      // The recorded e_x is the case's third number as typed, in mm with si.
      caseAngles.emplace_back((*numbers)[1], (*numbers)[2]);
    }
  }
  // The least centre-to-centre distance of the group as designed, in the design's unit.
  const std::optional<double> spacing = LeastBoltSpacing(cases.front().calculation, units);

  // One bolt's strength.
  OneBoltStrength bolt;
  BoltAiscInput aisc;
  if (rn) {
    // With --rn, one bolt's strength is the given value; aisc stays at its defaults.
    bolt = GivenBoltStrength(*rn);
  } else {
    // An upper-case copy of --bolt-group. Anything other than B or C maps to A; the option's check
    // admits A, B and C in either case.
    const std::string upper = [&] {
      std::string t = args.boltGroup;
      for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      return t;
    }();
    aisc.group = upper == "B" ? BoltMaterialGroup::B
                 : upper == "C" ? BoltMaterialGroup::C
                                : BoltMaterialGroup::A;
    // Group C is accepted only with edition 360-22.
    if (aisc.group == BoltMaterialGroup::C && *edition != Edition::Aisc360_22) {
      err << "--bolt-group C (ASTM F3043, F3111) is in Table J3.2 from AISC 360-22 on: give "
             "--edition 360-22, or group A or B.\n";
      return kExitBadInput;
    }
    // X or x excludes the threads from the shear planes; any other value means they are included.
    aisc.threads = args.threads == "X" || args.threads == "x" ? ThreadCondition::Excluded
                                                              : ThreadCondition::Included;
    // Diameter, ply thickness and Fu have no defaults on the AISC route, so each one must be
    // typed. Shear planes, threads, group and deformation fall back to their defaults.
    for (const auto& [name, what] :
         {std::pair{"--diameter", "the nominal bolt diameter"},
          std::pair{"--ply-thickness", "the thickness of the ply"},
          std::pair{"--ply-fu", "the tensile strength Fu of the ply"}}) {
      if (command.count(name) == 0) {
        err << name << " is missing: give " << what << ", "
            << (std::string(name) == "--ply-fu" ? StressUnit(units) : length)
            << ", for one bolt's strength by AISC 360 (or its strength directly with --rn).\n";
        return kExitBadInput;
      }
    }
    const std::optional<double> d =
        ReadBounded("--diameter", args.diameter, MinBoltLength(units), MaxBoltDiameter(units),
                    length, err);
    if (!d) return kExitBadInput;
    aisc.d = *d;
    const std::optional<int> planes =
        ReadCount("--shear-planes", args.shearPlanes, 1, kMaxShearPlanes, err);
    if (!planes) return kExitBadInput;
    aisc.shearPlanes = *planes;
    const std::optional<double> t =
        ReadBounded("--ply-thickness", args.plyThickness, MinBoltLength(units),
                    MaxThickness(units), length, err);
    if (!t) return kExitBadInput;
    aisc.t = *t;
    const std::optional<double> fu = ReadBounded("--ply-fu", args.plyFu, MinBoltStress(units),
                                                 MaxMaterialStrength(units), StressUnit(units),
                                                 err);
    if (!fu) return kExitBadInput;
    aisc.Fu = *fu;
    const bool edgeGiven = command.count("--edge-distance") > 0;
    const bool lcGiven = command.count("--lc") > 0;
    // The two values are equal when both options are given or when neither is; either way the
    // input is rejected.
    if (edgeGiven == lcGiven) {
      err << (edgeGiven ? "--edge-distance and --lc: give one of them"
                        : "--edge-distance or --lc is missing: give one")
          << " (the edge distance, lc then from Table J3.3's standard hole, or the clear "
             "distance lc itself), "
          << length << ".\n";
      return kExitBadInput;
    }
    if (edgeGiven) {
      const std::optional<double> le = ReadBounded("--edge-distance", args.edgeDistance,
                                                   MinBoltLength(units), MaxBoltDistance(units),
                                                   length, err);
      if (!le) return kExitBadInput;
      aisc.edgeDistance = le;
      // With an edge distance, the group's least spacing goes with it, so lc can be the lesser of
      // Le − dh/2 and s − dh. With --lc given directly, no spacing is needed.
      aisc.spacing = spacing;
    } else {
      const std::optional<double> lc =
          ReadBounded("--lc", args.lc, MinBoltLength(units), MaxBoltDistance(units), length, err);
      if (!lc) return kExitBadInput;
      aisc.lc = lc;
    }
    // Any value other than "not-considered" counts as considered, the default; the option's check
    // admits only these two.
    aisc.deformationConsidered = args.deformation != "not-considered";
    const OneBoltOutcome outcome = BoltStrengthByAisc(aisc, *edition, units, basis);
    // With no strength, the problem names the bad input, and Diameter stands in when none is
    // named. The switch picks which value read from the input the message quotes, using the
    // group's least spacing for spacing problems.
    if (!outcome.strength) {
      // The value the problem is about, as read (the spacing: the group's least).
      const BoltInputProblem problem = outcome.problem.value_or(BoltInputProblem::Diameter);
      double value = aisc.d;
      switch (problem) {
        case BoltInputProblem::EdgeDistance:
        case BoltInputProblem::HoleAtEdge: value = aisc.edgeDistance.value_or(0.0); break;
        case BoltInputProblem::Spacing:
        case BoltInputProblem::HolesOverlap: value = aisc.spacing.value_or(0.0); break;
        case BoltInputProblem::ClearDistance: value = aisc.lc.value_or(0.0); break;
        case BoltInputProblem::Thickness: value = aisc.t; break;
        case BoltInputProblem::Fu: value = aisc.Fu; break;
        case BoltInputProblem::Rn:
        case BoltInputProblem::Group:
        case BoltInputProblem::Diameter:
        case BoltInputProblem::ShearPlanes: break;
      }
      // The message also receives the standard hole diameter for d, for the texts about holes.
      err << BoltInputProblemText(problem, units, *edition, Number(value),
                                  StandardHoleDiameter(aisc.d, units, *edition))
          << "\n";
      return kExitBadInput;
    }
    bolt = *outcome.strength;
  }

  BoltDesignInput input;
  input.bolt = bolt;
  input.cases = cases;
  input.options = *options;
  // The design search runs with a default observer, so no iteration log is written.
  SearchObserver quiet;
  const BoltDesignResult design = DesignBoltGroup(input, quiet);
  // The first failing case stops the command. The case number is printed only when there are
  // several cases, and the exit code comes from that case's status.
  if (design.status != BoltDesignStatus::Done) {
    const BoltResult& failed = design.cases.at(design.failedCase).coefficient;
    err << (cases.size() > 1 ? "Case " + std::to_string(design.failedCase + 1) + ": " : "")
        << BoltFailureMessage(failed.failure) << "\n";
    return SearchExitCode(failed.status);
  }
  // The governing case is the one whose check the headline figures use: C, available strength,
  // ratio and C_min.
  const BoltCaseDesign& g = design.cases[design.governing];
  const BoltStrengthCheck& gc = g.check;
  // All cases are either patterns or copies of one file's group, so the first case decides whether
  // e_x and rows needed apply.
  const bool pattern = std::holds_alternative<BoltPattern>(cases.front().calculation);
  const RowsNeeded& rows = design.rows;

  // The checks: the group's strength, then each limit of one bolt against the force per bolt
  // that the governing case asks, P / C (not checked with rn given).
  std::vector<BoltCheck> checks;
  // The group check passes or fails with design.ok. Its value is the governing load and its limit
  // is the available strength C · rn.
  checks.push_back(BoltCheck{"strength", "Manual Part 7, C \u00b7 " + OneBoltName(basis),
                            design.ok ? CheckStatus::Pass : CheckStatus::Fail, gc.load,
                            gc.available});
  // The force per bolt in the governing case. For example, a load of 60 with C = 3 gives 20 per
  // bolt, which is compared with each one-bolt limit.
  const double perBolt = gc.load / gc.C;
  // The shear, bearing and tear-out limits are checked only when one bolt's strength carries its
  // detail. Otherwise they are listed as not checked, under their clauses, with no value or limit.
  if (bolt.detail) {
    const SingleBoltStrength& s = *bolt.detail;
    for (const auto& [name, value] :
         {std::pair{"shear", &s.shear}, std::pair{"bearing", &s.bearing.bearing},
          std::pair{"tear-out", &s.bearing.tearOut}}) {
      const double limit = AvailableOf(*value, basis);
      checks.push_back(BoltCheck{name, value->clause, StatusOf(perBolt, limit), perBolt, limit});
    }
  } else {
    checks.push_back(BoltCheck{"shear", "J3.6", CheckStatus::NotChecked, {}, {}});
    checks.push_back(BoltCheck{"bearing", "J3.10", CheckStatus::NotChecked, {}, {}});
    checks.push_back(BoltCheck{"tear-out", "J3.10", CheckStatus::NotChecked, {}, {}});
  }

  // The JSON output ends the command here; the text report follows below.
  if (args.json) {
    nlohmann::ordered_json j;
    j["C"] = gc.C;
    j["status"] = std::string(StatusName(g.coefficient.status));
    j["rn"] = bolt.rn;
    j["available"] = gc.available;
    j["load"] = gc.load;
    j["ratio"] = gc.ratio;
    j["ok"] = design.ok;
    j["C_min"] = gc.cMin;
    // rows_min and rows_min_C are null unless a row count reaching C_min was found.
    const bool found = rows.status == RowsNeededStatus::Found;
    j["rows_min"] = found ? nlohmann::ordered_json(rows.rows) : nlohmann::ordered_json();
    j["rows_min_C"] = found ? nlohmann::ordered_json(rows.C) : nlohmann::ordered_json();
    j["rows_min_status"] = std::string(RowsNeededStatusName(rows.status));
    j["method"] = std::string(MethodName(options->method));
    j["boltCount"] = g.coefficient.boltCount;
    j["rows_min_case"] = design.rowsCase;
    j["units"] = std::string(UnitsName(units));
    j["basis"] = std::string(BasisName(basis));
    j["edition"] = std::string(EditionName(*edition));
    j["rn_source"] = rn ? "given" : "aisc-360";
    j["limit"] = std::string(BoltLimitName(bolt.limit));
    // The AISC inputs and derivation are written only when the strength was not given with --rn.
    if (!rn) {
      j["clause"] = bolt.clause;
      j["rn_nominal"] = bolt.nominal;
      j[basis == DesignBasis::Asd ? "omega" : "phi"] =
          basis == DesignBasis::Asd ? kBoltOmega : kBoltPhi;
      nlohmann::ordered_json b;
      // The group letter is taken from "ABC" by the enum's underlying value, so the enum order A,
      // B, C matters.
      b["group"] = std::string(1, "ABC"[static_cast<int>(aisc.group)]);
      b["threads"] = aisc.threads == ThreadCondition::Excluded ? "X" : "N";
      b["d"] = aisc.d;
      b["shear_planes"] = aisc.shearPlanes;
      b["t"] = aisc.t;
      b["Fu"] = aisc.Fu;
      b["deformation_considered"] = aisc.deformationConsidered;
      // lc is the clear distance used: derived from the edge distance when available, otherwise
      // the --lc value. It is null without the strength detail.
      b["lc"] = bolt.detail ? nlohmann::ordered_json(bolt.clearDistance ? bolt.clearDistance->lc
                                                                       : *aisc.lc)
                            : nlohmann::ordered_json();
      // The edge-distance fields appear only when lc was derived from --edge-distance; otherwise
      // lc_source is "given".
      if (const auto& c = bolt.clearDistance) {
        b["lc_source"] = "edge-distance";
        b["edge_distance"] = c->edgeDistance;
        b["hole"] = c->hole;
        b["spacing"] = c->spacing ? nlohmann::ordered_json(*c->spacing) : nlohmann::ordered_json();
        b["edge_clear"] = c->edgeClear;
        b["spacing_clear"] =
            c->spacingClear ? nlohmann::ordered_json(*c->spacingClear) : nlohmann::ordered_json();
      } else {
        b["lc_source"] = "given";
      }
      j["bolt"] = b;
    }
    nlohmann::ordered_json checkList = nlohmann::ordered_json::array();
    for (const BoltCheck& c : checks) {
      nlohmann::ordered_json item;
      item["name"] = c.name;
      item["clause"] = c.clause;
      item["status"] = std::string(CheckStatusName(c.status));
      item["value"] = c.value ? nlohmann::ordered_json(*c.value) : nlohmann::ordered_json();
      item["limit"] = c.limit ? nlohmann::ordered_json(*c.limit) : nlohmann::ordered_json();
      item["unit"] = force;
      checkList.push_back(item);
    }
    j["checks"] = checkList;
    nlohmann::ordered_json caseList = nlohmann::ordered_json::array();
    // One item per case, taking the angle and e_x from caseAngles by the same index; ex appears
    // only for patterns.
    for (std::size_t i = 0; i < design.cases.size(); ++i) {
      const BoltCaseDesign& o = design.cases[i];
      nlohmann::ordered_json item;
      item["load"] = o.check.load;
      item["angle"] = caseAngles[i].first;
      if (pattern) item["ex"] = caseAngles[i].second;
      item["C"] = o.check.C;
      item["status"] = std::string(StatusName(o.coefficient.status));
      item["available"] = o.check.available;
      item["ratio"] = o.check.ratio;
      item["ok"] = o.check.ok;
      item["C_min"] = o.check.cMin;
      const bool caseFound = o.rows.status == RowsNeededStatus::Found;
      item["rows_min"] = caseFound ? nlohmann::ordered_json(o.rows.rows) : nlohmann::ordered_json();
      item["rows_min_status"] = std::string(RowsNeededStatusName(o.rows.status));
      caseList.push_back(item);
    }
    j["cases"] = caseList;
    j["governing"] = design.governing;
    // The governing case's geometry, a pattern's lengths in the design's unit.
    j["geometry"] = BoltGeometryJson(cases[design.governing].calculation,
                                     si ? kMillimetresPerInch : 1.0, length, spacing);
    out << j.dump() << "\n";
    return kExitOk;
  }

  // The text report starts with C and the bolt count of the governing case.
  out << "C = " << FormatNumber(gc.C, 4, 4)
      << (g.coefficient.status == SearchStatus::Concentric
              ? " (load through the centroid, C = n \u00b7 R(\u0394max))"
              : "")
      << ", " << g.coefficient.boltCount << " bolts\n";
  if (bolt.detail) {
    const SingleBoltStrength& s = *bolt.detail;
    const std::string available = OneBoltName(basis);
    out << "One bolt by AISC " << EditionName(*edition) << ", "
        << (basis == DesignBasis::Asd ? "ASD" : "LRFD") << " ("
        << FactorText(basis) << "): d = " << Number(aisc.d) << " " << length << ", Group "
        << "ABC"[static_cast<int>(aisc.group)] << ", threads "
        << (aisc.threads == ThreadCondition::Excluded ? "excluded (X)" : "included (N)") << ", "
        << aisc.shearPlanes << (aisc.shearPlanes == 1 ? " shear plane" : " shear planes")
        << "; ply t = " << Number(aisc.t) << " " << length << ", Fu = " << Number(aisc.Fu) << " "
        << StressUnit(units) << "\n";
    // The nominal shear stress is looked up again here for the formula line; this path runs only
    // when the AISC detail exists.
    const double Fnv = *NominalShearStress(*edition, units, aisc.group, aisc.threads);
    out << "Shear: rn = Fnv \u00b7 Ab \u00b7 n = " << Number(Fnv) << " "
        << StressUnit(units) << " \u00d7 " << FormatNumber(std::numbers::pi * aisc.d * aisc.d / 4, 4, 4)
        << " " << length << "\u00b2 \u00d7 " << aisc.shearPlanes << " = "
        << FormatNumber(s.shear.nominal, 2, 2) << " " << force << ", " << available << " = "
        << FormatNumber(AvailableOf(s.shear, basis), 2, 2) << " " << force << " ("
        << s.shear.clause << ")\n";
    // The printed factors only label the formulas; the nominal and available values come from the
    // computed detail s.
    const char* bearingFactor = aisc.deformationConsidered ? "2.4" : "3.0";
    const char* tearOutFactor = aisc.deformationConsidered ? "1.2" : "1.5";
    out << "Bearing: rn = " << bearingFactor << " \u00b7 d \u00b7 t \u00b7 Fu = "
        << FormatNumber(s.bearing.bearing.nominal, 2, 2) << " " << force << ", " << available
        << " = " << FormatNumber(AvailableOf(s.bearing.bearing, basis), 2, 2) << " " << force
        << " (" << s.bearing.bearing.clause << "; deformation at the hole "
        << (aisc.deformationConsidered ? "a design consideration" : "not a design consideration")
        << ")\n";
    // The clear-distance line appears only when lc was derived from the edge distance, and the
    // between-holes term only when a spacing exists.
    if (const auto& c = bolt.clearDistance) {
      out << "Clear distance: standard hole dh = " << Number(c->hole) << " " << length
          << " (" << kStandardHoleClause << "); at the edge Le \u2212 dh/2 = "
          << Number(c->edgeDistance) << " \u2212 " << Number(c->hole / 2) << " = "
          << Number(c->edgeClear) << " " << length;
      if (c->spacing) {
        out << ", between holes s \u2212 dh = " << Number(*c->spacing) << " \u2212 "
            << Number(c->hole) << " = " << Number(*c->spacingClear) << " "
            << length;
      }
      out << "; lc = " << Number(c->lc) << " " << length
          << ", the least, for every bolt\n";
    }
    out << "Tear-out: rn = " << tearOutFactor << " \u00b7 lc \u00b7 t \u00b7 Fu = "
        << FormatNumber(s.bearing.tearOut.nominal, 2, 2) << " " << force << ", " << available
        << " = " << FormatNumber(AvailableOf(s.bearing.tearOut, basis), 2, 2) << " " << force
        << " (" << s.bearing.tearOut.clause << ")\n";
    out << "One bolt: " << available << " = " << FormatNumber(bolt.rn, 2, 2) << " " << force
        << ", " << BoltLimitName(bolt.limit)
        << " governs (the least of the three, used for every bolt as in Manual Part 7)\n";
  }
  out << "Available strength = C \u00b7 rn = " << FormatNumber(gc.C, 4, 4) << " \u00d7 "
      << FormatNumber(bolt.rn, 2, 2) << " = " << FormatNumber(gc.available, 2, 2) << " " << force
      << "\n";
  out << "Required / available = " << FormatNumber(gc.load, 2, 2) << " / "
      << FormatNumber(gc.available, 2, 2) << " = " << FormatNumber(gc.ratio, 3, 3) << "\n";
  // When the design fails, the excess is printed as a percentage, e.g. a ratio of 1.125 prints
  // 12.5 %.
  if (design.ok) {
    out << "Adequate\n";
  } else {
    out << "NOT adequate: the required strength exceeds the available strength by "
        << FormatNumber((gc.ratio - 1) * 100, 1, 1) << " %.\n";
  }
  out << "C_min = load / rn = " << FormatNumber(gc.cMin, 4, 4) << "\n";
  // Rows needed applies only to patterns; for a group file the status is NotAPattern and nothing
  // is printed. With several cases the line names the case whose rows were searched.
  if (pattern) {
    const std::string which =
        cases.size() > 1 ? " for case " + std::to_string(design.rowsCase + 1) : "";
    switch (rows.status) {
      case RowsNeededStatus::Found:
        out << "Rows needed" << which << ": " << rows.rows << " bolts per column (C = "
            << FormatNumber(rows.C, 4, 4)
            << "; the columns, gage, pitch, e_x and angle as given)\n";
        break;
      case RowsNeededStatus::None:
        out << "Rows needed" << which << ": none up to " << kMaxBoltRows
            << " bolts per column reaches C_min; add columns or reduce e_x.\n";
        break;
      case RowsNeededStatus::Failed:
        out << "Rows needed" << which << ": not found; the search for C with " << rows.failedRows
            << " bolts per column did not converge.\n";
        break;
      case RowsNeededStatus::NotAPattern:
        break;
    }
  }
  // Per-case lines appear only with several cases, and the governing case is marked.
  if (cases.size() > 1) {
    for (std::size_t i = 0; i < design.cases.size(); ++i) {
      const BoltStrengthCheck& c = design.cases[i].check;
      out << "Case " << i + 1 << ": P = " << FormatNumber(c.load, 2, 2) << " " << force
          << ", angle " << Number(caseAngles[i].first) << "\u00b0";
      if (pattern) out << ", e_x = " << Number(caseAngles[i].second) << " " << length;
      out << ": C = " << FormatNumber(c.C, 4, 4) << ", C \u00b7 rn = "
          << FormatNumber(c.available, 2, 2) << " " << force << ", ratio "
          << FormatNumber(c.ratio, 3, 3) << ", " << (c.ok ? "adequate" : "NOT adequate")
          << (i == design.governing ? " (governing)" : "") << "\n";
    }
  }
  // With --rn no one-bolt limit is checked, and the text says so; otherwise the edition and the
  // checks left out are listed.
  if (rn) {
    out << "rn is the available strength of one bolt as given (phi*r_n for LRFD, r_n/Omega for "
           "ASD, AISC 360 J3.6 and J3.10, the least value for every bolt): not checked here.\n";
  } else {
    out << EditionLine(*edition) << "\n";
    out << "Not checked: slip resistance (J3.8), tension and combined forces (J3.7), spacing and "
           "edge distance minimums (J3.3, J3.4), block shear and the connected elements.\n";
  }
  // The geometry line describes the governing case, followed by the least spacing when one exists.
  out << BoltGeometryLine(cases[design.governing].calculation, units, file);
  if (spacing) out << "; least spacing s = " << Number(*spacing) << " " << length;
  out << "\n";
  return kExitOk;
}
}  // namespace

BoltsCommands AddBoltsCommand(CLI::App& app, BoltsArgs& args) {
  // Every option writes into the shared BoltsArgs. solve and design share the pattern fields, and
  // table has its own list fields; --max-trials writes the same field in all three subcommands.
  BoltsCommands c;
  c.bolts = app.add_subcommand(
      "bolts",
      "Bolt groups by the instantaneous center method: C in units of one bolt's strength.");
  // Exactly one of solve, table or design must follow `bolts`.
  c.bolts->require_subcommand(1);
  c.bolts->footer("Each command's --help gives its options and exit codes.");
  c.solve = c.bolts->add_subcommand(
      "solve", "Compute C for one bolt group and load: a standard pattern or --group FILE.");
  c.solve->footer(
      "Exit codes: 0 with a result, 1 when the search fails or the --svg file cannot be written, 2 "
      "for bad input (one line on stderr naming the value and its range), 3 when the trial limit "
      "is reached.");
  c.solve->add_option("--columns", args.columns, "Vertical rows (columns) of bolts, 1 to 20 (default 1)")
      ->type_name("N");
  c.solve->add_option("--rows", args.rows, "Bolts in each column, 1 to 50")->type_name("M");
  c.solve->add_option("--gage", args.gage, "Distance between the columns, in (only with --columns 2 or more)")
      ->type_name("G");
  c.solve->add_option("--pitch", args.pitch, "Distance between the bolts of a column, in (default 3)")
      ->type_name("S");
  c.solve->add_option("--ex", args.ex,
                      "The load's horizontal distance from the centroid, in, measured along the "
                      "horizontal through it")
      ->type_name("E");
  c.solve->add_option("--angle", args.angle, "The load's angle from the vertical, degrees, -90 to 90 (default 0)")
      ->type_name("A");
  c.solve->add_option("--group", args.group, "A bolt group file (\"format\": \"orvanta-bolt-group\")")
      ->type_name("FILE");
  c.solve->add_flag("--json", args.json, "Print one JSON object");
  c.solve->add_flag("--elements", args.elements,
                    "With --json: add every bolt's position, force, deformation and whether it is "
                    "the critical one");
  c.solve->add_flag("--log", args.log, "Write the iteration log to stderr");
  c.solve->add_option("--svg", args.svg, "Write the picture of the solved group to FILE as SVG")
      ->type_name("FILE");
  c.solve->add_option("--method", args.method,
                      "fast (Newton's steps from the elastic center, the default) or reference "
                      "(the plain step rule from the centroid)")
      ->check(CLI::IsMember({"reference", "fast"}));
  // WholeNumberValidator transforms the --max-trials text before it is stored in args.maxTrials.
  c.solve->add_option("--max-trials", args.maxTrials,
                       "Give up after N trials (1 or more)")
        ->transform(WholeNumberValidator())
        ->type_name("INT");

  c.table = c.bolts->add_subcommand(
      "table", "Write C over columns, gages, pitches, angles, eccentricities and rows (the "
               "defaults are the Manual's family: 1-4 columns at a 3 in gage, 1-12 rows at 3 and "
               "6 in, 0-75 degrees, e_x 2-36 in).");
  c.table->footer(
      "CSV columns: columns,gage,pitch,angle,ex,rows,C,trials,status; a comma between cells and "
      "a decimal point, whatever the machine's locale, unless --decimal-comma. A single bolt "
      "under an eccentric load has no C and the status single-bolt, as expected. Exit codes: 0 "
      "when every other cell has its C, 1 when a search failed, 2 for bad options, 3 when a "
      "search reached the trial limit.");
  // The table's options are lists given as text, stored in their own fields so they do not clash
  // with solve's single values.
  c.table->add_option("--columns", args.tableColumns, "Columns, a list (default 1,2,3,4)")->type_name("LIST");
  c.table->add_option("--rows", args.tableRows, "Bolts per column, a list (default 1,...,12)")->type_name("LIST");
  c.table->add_option("--gage", args.tableGages, "Gages, in, a list (default 3)")->type_name("LIST");
  c.table->add_option("--pitch", args.tablePitches, "Pitches, in, a list (default 3,6)")->type_name("LIST");
  c.table->add_option("--angle", args.tableAngles, "Angles, degrees, a list (default 0,15,...,75)")
      ->type_name("LIST");
  c.table->add_option("--ex", args.tableEx, "Eccentricities e_x, in, a list (default the Manual's 2 to 36)")
      ->type_name("LIST");
  c.table->add_option("--format", args.format, "Output: csv (one row per cell), markdown or json")
      ->check(CLI::IsMember({"csv", "markdown", "json"}));
  c.table->add_flag("--spreadsheet", args.spreadsheet,
                    "CSV for a spreadsheet: lines starting with # before the header name the "
                    "method, search, length unit and edition, and the header gives the columns' "
                    "units");
  c.table->add_flag("--decimal-comma", args.decimalComma,
                    "CSV for a spreadsheet that reads decimal commas: as --spreadsheet, with the "
                    "cells separated by ';' and a decimal comma");
  c.table->add_option("--jobs", args.jobs, "Threads (default: all cores); the output is the same for any number")
      ->type_name("N");
  c.table->add_option("--method", args.tableMethod, "fast (default) or reference")
      ->check(CLI::IsMember({"reference", "fast"}));
  c.table->add_option("--max-trials", args.maxTrials,
                       "Give up a cell after N trials (1 or more)")
        ->transform(WholeNumberValidator())
        ->type_name("INT");
  c.design = c.bolts->add_subcommand(
      "design", "Check a bolt group for a load with the available strength of one bolt: "
                "C, the ratio, C_min and the bolts per column needed.");
  c.design->footer(
      "Exit codes: 0 with a result, 1 when a search for C fails, 2 for bad input (one line on "
      "stderr naming the value and its range), 3 when C does not converge within --max-trials.");
  c.design->add_option("--rn", args.rn,
                       "The available strength of one bolt, kips (kN with --units si): phi*r_n "
                       "(LRFD) or r_n/Omega (ASD), given directly; or give the bolt and the ply "
                       "below for its strength by AISC 360")
      ->type_name("KIPS");
  c.design->add_option("--load", args.load,
                       "The required strength, kips (kN with --units si): P_u (LRFD) or P_a (ASD)")
      ->type_name("KIPS");
  c.design->add_option("--case", args.cases,
                       "A load case LOAD,ANGLE,EX (a group file: LOAD,ANGLE, the load through the "
                       "file's load point), repeated, in place of --load, --ex and --angle: each "
                       "solved for its own C; the case with the largest ratio governs")
      ->type_name("CASE");
  // default_val shows the field's current value as the default in --help.
  c.design->add_option("--edition", args.edition,
                       "Edition of AISC 360 for one bolt's strength and the clauses: 360-05, "
                       "360-10, 360-16 or 360-22")
      ->default_val(args.edition);
  c.design->add_option("--units", args.units,
                       "us (in, ksi, kips) or si (mm, MPa, kN; the pattern's gage, pitch and e_x "
                       "in mm too)")
      ->check(CLI::IsMember({"us", "si"}))
      ->default_val(args.units);
  c.design->add_flag("--asd", args.asd,
                     "ASD: rn and the load are allowable (r_n/Omega, Omega = 2.00) and P_a; "
                     "LRFD (phi = 0.75) otherwise");
  c.design->add_option("--bolt-group", args.boltGroup,
                       "Bolt group of Table J3.2: A (e.g. F3125 A325), B (A490) or C (F3043, "
                       "F3111; 360-22 only)")
      ->check(CLI::IsMember({"A", "B", "C"}, CLI::ignore_case))
      ->default_val(args.boltGroup);
  c.design->add_option("--threads", args.threads,
                       "N: threads included in the shear planes, X: excluded")
      ->check(CLI::IsMember({"N", "X"}, CLI::ignore_case))
      ->default_val(args.threads);
  c.design->add_option("--diameter", args.diameter, "Nominal bolt diameter d, in (mm)")
      ->type_name("D");
  c.design->add_option("--shear-planes", args.shearPlanes, "Shear planes through each bolt, 1 to 8")
      ->type_name("N")
      ->default_val(args.shearPlanes);
  c.design->add_option("--ply-thickness", args.plyThickness,
                       "Thickness t of the ply the bolts bear on, in (mm)")
      ->type_name("T");
  c.design->add_option("--ply-fu", args.plyFu, "Tensile strength Fu of the ply, ksi (MPa)")
      ->type_name("FU");
  c.design->add_option("--edge-distance", args.edgeDistance,
                       "Edge distance Le, in (mm): lc is the lesser of Le - dh/2 and s - dh, dh "
                       "the standard hole of Table J3.3 and s the least bolt spacing")
      ->type_name("LE");
  c.design->add_option("--lc", args.lc,
                       "The clear distance lc itself, in (mm), in place of --edge-distance")
      ->type_name("LC");
  c.design->add_option("--deformation", args.deformation,
                       "Deformation at the bolt hole at service load: considered (2.4 d t Fu, "
                       "1.2 lc t Fu, the default) or not-considered (3.0, 1.5)")
      ->check(CLI::IsMember({"considered", "not-considered"}))
      ->default_val(args.deformation);
  // This loop covers only the design command. It adds the same pattern, group, JSON, method and
  // trial options as solve, with shorter help texts.
  for (CLI::App* command : {c.design}) {
    command->add_option("--columns", args.columns, "Columns of bolts, 1 to 20 (default 1)")->type_name("N");
    command->add_option("--rows", args.rows, "Bolts in each column, 1 to 50")->type_name("M");
    command->add_option("--gage", args.gage, "Distance between the columns, in")->type_name("G");
    command->add_option("--pitch", args.pitch, "Distance between the bolts of a column, in (default 3)")
        ->type_name("S");
    command->add_option("--ex", args.ex, "The load's horizontal distance from the centroid, in")->type_name("E");
    command->add_option("--angle", args.angle, "The load's angle from the vertical, degrees (default 0)")
        ->type_name("A");
    command->add_option("--group", args.group, "A bolt group file")->type_name("FILE");
    command->add_flag("--json", args.json, "Print one JSON object");
    command->add_option("--method", args.method, "fast (default) or reference")
        ->check(CLI::IsMember({"reference", "fast"}));
    command->add_option("--max-trials", args.maxTrials,
                       "Give up after N trials (1 or more)")
        ->transform(WholeNumberValidator())
        ->type_name("INT");
  }
  return c;
}

// Runs whichever subcommand CLI11 marked as parsed; only one can be parsed, because `bolts`
// requires exactly one.
int RunBolts(const BoltsCommands& commands, const BoltsArgs& args, std::ostream& out,
             std::ostream& err, bool progress) {
  if (commands.solve->parsed()) return RunBoltSolve(*commands.solve, args, out, err);
  if (commands.design->parsed()) return RunBoltDesign(*commands.design, args, out, err);
  if (commands.table->parsed()) {
    // An allocation failure while building the table is treated as bad input with a hint to
    // shorten the lists; the other commands do not catch it.
    try {
      return RunBoltTable(args, out, err, progress);
    } catch (const std::bad_alloc&) {
      err << "Not enough memory for the table: give shorter lists.\n";
      return kExitBadInput;
    }
  }
  // Reached only when none of the three subcommands was parsed.
  return kExitBadInput;
}

}  // namespace orvanta
