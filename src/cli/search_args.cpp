/*
 * Connects CLI11 command options to the request layer: AddSearchOptions and AddGroupOptions bind
 * each option to a text or number field of SearchArgs or GroupArgs, and after parsing the readers
 * turn those fields into checked search options, a pattern case or a loaded weld group. Values
 * mostly stay as text until MakeSearchOptions, ReadGroupArgs or ReadGroupFileArgs reads them, and
 * each reader writes one error line to `err` and returns nullopt on failure. ReadGroupFileArgs
 * must run after parsing, since it asks the command which options were given. Its change of
 * `search.model` reaches only a MakeSearchOptions call made afterwards.
 */
#include "cli/search_args.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <limits>
#include <string>

#include "format/number_format.h"
#include "format/quoted_text.h"
#include "presentation/input_texts.h"
#include "presentation/texts.h"
#include "request/case_request.h"
#include "request/search_request.h"
#include "solver/input_range.h"
#include "weld_file/weld_group_file.h"

namespace orvanta {

void AddSearchOptions(CLI::App& command, SearchArgs& args) {
  // default_val shows whatever args.method holds when the option is added, so the command sets its
  // default method before this call; IsMember refuses any other word while parsing.
  command
      .add_option("--method", args.method,
                  "Search: reference (the fixed-point step rule, as in the window) or fast "
                  "(Newton steps, the same equilibrium in a few trials); a --group file uses "
                  "fast unless told otherwise")
      ->check(CLI::IsMember({"reference", "fast"}))
      ->default_val(args.method);
  command
      .add_option("--model", args.model,
                  "Weld model: reference (one element per unit, each counting its share of the "
                  "line's true length, as in the window) or refined (finer elements, critical "
                  "deformation at the line ends); a load through the centroid takes the "
                  "strain-compatible strength in both")
      ->check(CLI::IsMember({"reference", "refined"}))
      ->default_val(args.model);
  // No default_val: an option left out keeps the field empty, which later stands for the refined
  // model's default, and the text is read only in MakeSearchOptions.
  command
      .add_option("--elements-per-unit", args.elementsPerUnit,
                  "Elements per working unit of line in the refined model, from " +
                      MessageNumber(kMinElementsPerUnit) + " to " +
                      MessageNumber(kMaxElementsPerUnit) +
                      " (the shorter dimension is 16 units; default " +
                      FormatNumber(kRefinedElementsPerUnit, 0, 6) + ")")
      ->type_name("NUMBER");
  // The transform rewrites the text before CLI11 converts it to long long, so the conversion only
  // ever sees plain decimal digits.
  command.add_option("--max-trials", args.maxTrials, "Give up after N trials (1 or more)")
      ->transform(WholeNumberValidator())
      ->type_name("INT")
      ->default_val(args.maxTrials);
  // The callback stores the text only when the option is given, so elementPass stays empty
  // otherwise and the command can pick its own pass, as `table` does by format.
  command
      .add_option_function<std::string>(
          "--element-pass", [&args](const std::string& text) { args.elementPass = text; },
          std::string("How each trial evaluates its weld elements: scalar (one at a time, the "
                      "definition of every result and the window's pass) or vector (several at a "
                      "time, the same arithmetic with a vector math library: on the standard "
                      "grid the same trials and C to within 1e-13). Default scalar; for table "
                      "vector, except with --format json, which prints C to every digit") +
              (VectorElementPassAvailable()
                   ? std::string(". Here the vector pass runs on ") + VectorElementPassTarget()
                   : std::string(". This build has no vector pass: vector runs the scalar pass")))
      ->check(CLI::IsMember({"scalar", "vector"}))
      ->type_name("PASS");
}

std::optional<SearchOptions> MakeSearchOptions(const SearchArgs& args, std::ostream& err) {
  // The command sets every choice to its default before it reads the options: the kind of case
  // decides nothing here.
  SearchValues values{args.method, args.model, args.elementsPerUnit, args.maxTrials,
                      args.elementPass};
  // Every check of the values, including the elements-per-unit range and the pass names, happens
  // inside ReadSearchOptions; nothing here rejects input.
  return ReadSearchOptions(values, SearchFor::PatternSolve, NameStyle::Option, err);
}

CLI::Validator WholeNumberValidator() {
  // CLI11 would read "0x10" as 16, "010" as 8 and "0b11" as 3, and saturate a number too large;
  // a count is read as plain decimal digits, and one too large for a long long is refused.
  return CLI::Validator(
      [](std::string& text) -> std::string {
        long long value = 0;
        // ParseWholeNumber fills `value` only from decimal digits; hexadecimal, binary or an
        // overflowing number makes it fail.
        if (!ParseWholeNumber(text, value)) {
          return "must be a whole number written with the digits 0-9, at most " +
                 std::to_string(std::numeric_limits<long long>::max()) + ": " + QuotedInput(text);
        }
        text = std::to_string(value);  // "010" is ten, which CLI11 would read as octal
        // An empty string tells CLI11 the text passed; a non-empty one is shown as the error.
        return {};
      },
      "");
}

}  // namespace orvanta

namespace orvanta {

void AddGroupOptions(CLI::App& command, GroupArgs& args) {
  // --pattern and --L are checked after parsing, so that a mistyped option is named first.
  command
      .add_option("--pattern", args.pattern,
                  "Required (or --group). Weld pattern: " + std::string(kPatternNames))
      ->type_name("TEXT");
  command
      .add_option("--L", args.L,
                  "Required with --pattern. Main dimension L, from " +
                      MessageNumber(kMinDimension) + " to " + MessageNumber(kMaxDimension))
      ->type_name("NUMBER");
  // No default_val: GroupArgs starts kL, aL and angle at "0", so ReadGroupArgs reads 0 for each
  // one left out.
  command
      .add_option("--kL", args.kL,
                  "Secondary dimension kL: 0 (default), or from " +
                      MessageNumber(kMinDimensionRatio) + " to " +
                      MessageNumber(kMaxDimensionRatio) + " times L")
      ->type_name("NUMBER");
  command
      .add_option("--aL", args.aL,
                  "Load eccentricity aL from the centroid (its sign is ignored): 0 (default), or "
                  "from " +
                      MessageNumber(kMinEccentricityRatio) + " to " +
                      MessageNumber(kMaxEccentricityRatio) + " times the larger of L and kL")
      ->type_name("NUMBER");
  command
      .add_option("--angle", args.angle,
                  "Load angle from the vertical, degrees, from " + MessageNumber(-kMaxAngle) +
                      " to " + MessageNumber(kMaxAngle) + " (default 0)")
      ->type_name("NUMBER");
  command
      .add_option("--group", args.file,
                  "A weld group file (JSON: lines, arcs, the load; see docs/file-formats.md) in place of "
                  "--pattern and its dimensions; solved with the refined model unless --model "
                  "says otherwise")
      ->type_name("FILE");
}

std::optional<PatternCase> ReadGroupArgs(const GroupArgs& args, std::ostream& err,
                                         const ElementModel& model) {
  // All five values go on as text; ReadPatternCase parses them and checks their range for `model`.
  return ReadPatternCase(PatternValues{args.pattern, args.L, args.kL, args.aL, args.angle},
                         NameStyle::Option, err, model);
}

std::optional<CustomGroup> ReadGroupFileArgs(const CLI::App& command, const GroupArgs& args,
                                             SearchArgs& search, std::ostream& err) {
  // --pattern has no default, so a non-empty value means it was given.
  if (!args.pattern.empty()) {
    err << "--group and --pattern cannot be used together: the group file gives the welds and "
           "the load.\n";
    return std::nullopt;
  }
  // count is used instead of the value, since a given "0" for kL, aL or angle would look the same
  // as the default.
  for (const char* option : {"--L", "--kL", "--aL", "--angle"}) {
    if (command.count(option) > 0) {
      err << option
          << " belongs to --pattern: a --group file gives its own dimensions and "
             "load.\n";
      return std::nullopt;
    }
  }
  // These refusals come before the file is read, so a wrong option is reported even when the file
  // is missing.
  if (command.count("--elements-per-unit") > 0) {
    err << "--elements-per-unit applies to --pattern only: a group file is divided by the length "
           "of its welds.\n";
    return std::nullopt;
  }
  // An explicit --model, even "reference", is kept; only an absent one is replaced by the group
  // default.
  if (command.count("--model") == 0) search.model = std::string(ModelName(kDefaultGroupModel));
  CustomGroup group;
  // LoadWeldGroupFile fills `group` and returns an empty text on success; any other text is its
  // message, written as it stands.
  if (const std::string problem = LoadWeldGroupFile(args.file, group); !problem.empty()) {
    err << problem << "\n";
    return std::nullopt;
  }
  return group;
}

}  // namespace orvanta
