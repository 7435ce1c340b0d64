#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "request/case_request.h"
#include "request/defaults.h"
#include "request/names.h"
#include "request/search_request.h"

namespace orvanta {
namespace {

// Every choice left open takes the default of its kind of case: the reference search and model
// for a pattern's solve (the window's figures), the fast search and refined model for a group
// file, the refined model for a design, the fast search for a bolt group.
TEST(SearchRequest, AChoiceLeftOpenTakesTheDefaultOfItsKindOfCase) {
  struct Case {
    SearchFor kind;
    SearchMethod method;
    ModelKind model;
  };
  for (const Case& c : {Case{SearchFor::PatternSolve, SearchMethod::Reference, ModelKind::Reference},
                        Case{SearchFor::GroupFile, SearchMethod::Fast, ModelKind::Refined},
                        Case{SearchFor::Design, SearchMethod::Reference, ModelKind::Refined},
                        Case{SearchFor::GroupFileDesign, SearchMethod::Fast, ModelKind::Refined}}) {
    std::ostringstream err;
    const auto options = ReadSearchOptions(SearchValues{}, c.kind, NameStyle::Keyword, err);
    ASSERT_TRUE(options) << err.str();
    EXPECT_EQ(options->method, c.method);
    EXPECT_EQ(options->model.kind, c.model);
    EXPECT_EQ(options->maxTrials, 100000);
    EXPECT_EQ(err.str(), "");
  }
  std::ostringstream err;
  const auto bolts = ReadBoltSearchOptions("", kDefaultMaxTrials, NameStyle::Keyword, err);
  ASSERT_TRUE(bolts) << err.str();
  EXPECT_EQ(bolts->method, SearchMethod::Fast);
  // A choice given is kept whatever the kind.
  SearchValues given;
  given.method = "fast";
  given.model = "reference";
  const auto options = ReadSearchOptions(given, SearchFor::Design, NameStyle::Option, err);
  ASSERT_TRUE(options);
  EXPECT_EQ(options->method, SearchMethod::Fast);
  EXPECT_EQ(options->model.kind, ModelKind::Reference);
}

// One message for each refusal, naming the value as its user typed it: the option on the command
// line, the keyword in a script.
TEST(SearchRequest, MessagesNameTheValueInTheFrontEndsWords) {
  struct Case {
    SearchValues values;
    const char* option;
    const char* keyword;
  };
  SearchValues trials;
  trials.maxTrials = 0;
  SearchValues perUnit;
  perUnit.model = "reference";
  perUnit.elementsPerUnit = "4";
  SearchValues perUnitRange;
  perUnitRange.model = "refined";
  perUnitRange.elementsPerUnit = "0";
  SearchValues method;
  method.method = "quick";
  const Case cases[] = {
      {trials, "--max-trials must be 1 or more.\n", "max_trials must be 1 or more.\n"},
      {perUnit, "--elements-per-unit applies to --model refined only.\n",
       "elements_per_unit applies to model refined only.\n"},
      {method, "--method must be reference or fast: \"quick\"\n",
       "method must be reference or fast: \"quick\"\n"},
  };
  for (const Case& c : cases) {
    for (const auto& [style, expected] :
         {std::pair{NameStyle::Option, c.option}, std::pair{NameStyle::Keyword, c.keyword}}) {
      std::ostringstream err;
      EXPECT_FALSE(ReadSearchOptions(c.values, SearchFor::PatternSolve, style, err));
      EXPECT_EQ(err.str(), expected);
    }
  }
  std::ostringstream option;
  std::ostringstream keyword;
  EXPECT_FALSE(ReadSearchOptions(perUnitRange, SearchFor::PatternSolve, NameStyle::Option, option));
  EXPECT_FALSE(ReadSearchOptions(perUnitRange, SearchFor::PatternSolve, NameStyle::Keyword, keyword));
  EXPECT_EQ(option.str().rfind("--elements-per-unit must be a number from ", 0), 0u) << option.str();
  EXPECT_EQ(keyword.str().rfind("elements_per_unit must be a number from ", 0), 0u) << keyword.str();
}

TEST(CaseRequest, PatternValuesReadOrAreRefusedInTheFrontEndsWords) {
  std::ostringstream err;
  const auto read = ReadPatternCase({"c-load-right", "10", "5", "4", "30"}, NameStyle::Keyword, err);
  ASSERT_TRUE(read) << err.str();
  EXPECT_EQ(read->kind, PatternKind::CLoadRight);
  EXPECT_EQ(read->kL, 5.0);
  EXPECT_EQ(read->angle, 30.0);
  struct Case {
    PatternValues values;
    const char* option;
    const char* keyword;
  };
  const Case cases[] = {
      {{"", "10"}, "--pattern is required\n", "pattern is required\n"},
      {{"1", ""}, "--L is required\n", "L is required\n"},
      {{"1", "ten"}, "The value for L is not a number: \"ten\"\n",
       "The value for L is not a number: \"ten\"\n"},
  };
  for (const Case& c : cases) {
    std::ostringstream option;
    std::ostringstream keyword;
    EXPECT_FALSE(ReadPatternCase(c.values, NameStyle::Option, option));
    EXPECT_FALSE(ReadPatternCase(c.values, NameStyle::Keyword, keyword));
    EXPECT_EQ(option.str(), c.option);
    EXPECT_EQ(keyword.str(), c.keyword);
  }
}

// The bolt pattern's own rules (the engine's check) reach a script in its keywords too.
TEST(CaseRequest, BoltPatternRefusalsNameTheKeyword) {
  struct Case {
    const char* rows;
    const char* gage;  // "": not given
    const char* option;
    const char* keyword;
  };
  const Case cases[] = {
      {"3", "3", "--gage is the distance between columns: give it only with --columns 2 or more.\n",
       "gage is the distance between columns: give it only with columns 2 or more.\n"},
      {"1", "",
       "--ex 3 in: one bolt carries no moment; with a single bolt the load must pass through it "
       "(--ex 0).\n",
       "ex 3 in: one bolt carries no moment; with a single bolt the load must pass through it "
       "(ex 0).\n"},
      {"0", "", "--rows \"0\" is out of range: it must be a whole number from 1 to 50.\n",
       "rows \"0\" is out of range: it must be a whole number from 1 to 50.\n"},
  };
  for (const Case& c : cases) {
    BoltPatternValues values;
    values.rows = std::string(c.rows);
    if (*c.gage != '\0') values.gage = std::string(c.gage);
    values.ex = std::string("3");
    std::ostringstream option;
    std::ostringstream keyword;
    EXPECT_FALSE(ReadBoltPattern(values, NameStyle::Option, option));
    EXPECT_FALSE(ReadBoltPattern(values, NameStyle::Keyword, keyword));
    EXPECT_EQ(option.str(), c.option);
    EXPECT_EQ(keyword.str(), c.keyword);
  }
  BoltPatternValues good;
  good.columns = "2";
  good.rows = "3";
  good.gage = "5.5";
  good.ex = "16";
  std::ostringstream err;
  const auto pattern = ReadBoltPattern(good, NameStyle::Keyword, err);
  ASSERT_TRUE(pattern) << err.str();
  EXPECT_EQ(pattern->gage, 5.5);
  EXPECT_EQ(pattern->pitch, 3.0);
}

}  // namespace
}  // namespace orvanta
