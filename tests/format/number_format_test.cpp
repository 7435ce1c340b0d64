#include "format/number_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace orvanta {
namespace {

struct FormatCase {
  double value;
  std::string dimension;    // "0.000### "
  std::string coefficient;  // "0.0000000 "
  std::string centroid;     // "0.0### "
  std::string center;       // "0.000"
  std::string log;          // "0.000000000"
};

TEST(NumberFormat, DisplayPatterns) {
  const FormatCase cases[] = {
      {12, "12.000 ", "12.0000000 ", "12.0 ", "12.000", "12.000000000"},
      {5.25, "5.250 ", "5.2500000 ", "5.25 ", "5.250", "5.250000000"},
      {3.1415, "3.1415 ", "3.1415000 ", "3.1415 ", "3.142", "3.141500000"},
      {0.1234567, "0.123457 ", "0.1234567 ", "0.1235 ", "0.123", "0.123456700"},
      {5.0 / 6.0, "0.833333 ", "0.8333333 ", "0.8333 ", "0.833", "0.833333333"},
      {-0.5, "-0.500 ", "-0.5000000 ", "-0.5 ", "-0.500", "-0.500000000"},
      {0, "0.000 ", "0.0000000 ", "0.0 ", "0.000", "0.000000000"},
      {1234567.5, "1234567.500 ", "1234567.5000000 ", "1234567.5 ", "1234567.500",
       "1234567.500000000"},
      // A negative value that rounds to zero is written without its sign.
      {-0.0001, "-0.0001 ", "-0.0001000 ", "-0.0001 ", "0.000", "-0.000100000"},
      {-1e-12, "0.000 ", "0.0000000 ", "0.0 ", "0.000", "0.000000000"},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(FormatDimension(c.value), c.dimension);
    EXPECT_EQ(FormatCoefficient(c.value), c.coefficient);
    EXPECT_EQ(FormatCentroidDimension(c.value), c.centroid);
    EXPECT_EQ(FormatCenter(c.value), c.center);
    EXPECT_EQ(FormatLogCoordinate(c.value), c.log);
  }
}

TEST(NumberFormat, RegionalDecimalSeparator) {
  EXPECT_EQ(FormatCoefficient(2.5, ","), "2,5000000 ");
  EXPECT_EQ(FormatCentroidDimension(3, ","), "3,0 ");
  EXPECT_EQ(FormatCenter(-1.25, ","), "-1,250");
  EXPECT_EQ(FormatLogCoordinate(0.5, "\u066b"), "0\u066b500000000");
  EXPECT_EQ(FormatCentroidDimension(1000000, ","), "1000000,0 ");  // never a thousands separator
}

TEST(NumberFormat, NonFiniteValuesAreNeverWrittenAsNumbers) {
  EXPECT_EQ(FormatNumber(std::numeric_limits<double>::infinity(), 3, 6), "*ERROR*");
  EXPECT_EQ(FormatNumber(std::nan(""), 3, 6), "*ERROR*");
}

TEST(NumberFormat, TheLargestDoubleIsWrittenInFull) {
  const std::string text = FormatNumber(-1.7976931348623157e308, 9, 9);
  EXPECT_EQ(text.size(), 1 + 309 + 1 + 9u);
  EXPECT_EQ(text.substr(0, 6), "-17976");
  EXPECT_EQ(text.substr(text.size() - 10), ".000000000");
}

struct ReadCase {
  const char* text;
  double value;
};

TEST(ReadNumber, ReadsTheLeadingNumber) {
  const ReadCase cases[] = {
      {"", 0},           {"12.5", 12.5},
      {"12.500 ", 12.5}, {"12.5mm", 12.5},
      {"mm12", 0},       {"007", 7},
      {".", 0},          {".5", 0.5},
      {"1.2.3", 1.2},    {" 1 2\t3\n4 ", 1234},  // blanks, tabs and line feeds are ignored anywhere
      {"- 5", -5},       {"+5", 5},
      {"-", 0},          {"1,000", 1},
      {"1.5E3", 1500},   {"1.5e-2", 0.015},
      {"2D2", 200},      {"2d+1", 20},
      {"1e", 1},         {"1e+", 1},
      {"1ex", 1},        {"&H1F", 31},
      {"&hff", 255},     {"& H 1 0", 16},
      {"&O17", 15},      {"&o78", 7},  // 8 is not an octal digit
      {"&H", 0},         {"&X12", 0},
      {"abc", 0},        {"\r5", 0},  // a carriage return is not ignored
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_DOUBLE_EQ(ReadNumber(c.text), c.value);
  }
}

TEST(ReadNumber, TooLargeForADoubleReadsAsInfinity) {
  EXPECT_TRUE(std::isinf(ReadNumber("1e999")));
  EXPECT_TRUE(std::isinf(ReadNumber(std::string(400, '9'))));
}

TEST(ReadNumber, BeyondTheRangeOfADouble) {
  EXPECT_EQ(ReadNumber("-1e999"), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(ReadNumber("1000e306"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(ReadNumber("1e99999999999999999999"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(ReadNumber("1e-400"), 0.0);
  EXPECT_EQ(ReadNumber("123456e-330"), 0.0);
  EXPECT_EQ(ReadNumber("1e-99999999999999999999"), 0.0);
  EXPECT_TRUE(std::signbit(ReadNumber("-1e-400")));
  EXPECT_EQ(ReadNumber("4.9e-324"), std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(ReadNumber("1.7976931348623157e308"), std::numeric_limits<double>::max());
  EXPECT_EQ(ReadNumber("0e99999"), 0.0);
}

// The window's toolkit sets the C locale from the user's regional settings, where the decimal
// separator may be a comma; the fields and the command line still read "." as the point.
// Sets the C library's numeric locale for the lifetime of the object, back when it ends.
class NumericLocale {
 public:
  NumericLocale() : previous_(std::setlocale(LC_NUMERIC, nullptr)) {}
  ~NumericLocale() { std::setlocale(LC_NUMERIC, previous_.c_str()); }
  NumericLocale(const NumericLocale&) = delete;
  NumericLocale& operator=(const NumericLocale&) = delete;
  bool Set(const char* name) { return std::setlocale(LC_NUMERIC, name) != nullptr; }

 private:
  std::string previous_;
};

TEST(ReadNumber, ThePointIsTheDecimalSeparatorInEveryLocale) {
  NumericLocale locale;
  const char* comma = nullptr;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8",
                           "German_Germany.1252", "German", "de-DE"}) {
    if (locale.Set(name)) {
      comma = name;
      break;
    }
  }
  if (comma == nullptr) GTEST_SKIP() << "no locale with a decimal comma is installed";
  SCOPED_TRACE(comma);
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  EXPECT_EQ(ReadNumber("12.5"), 12.5);
  EXPECT_EQ(ReadNumber("1,5"), 1);
  double strict = 0;
  EXPECT_TRUE(ParseNumberStrict("-0.25e1", strict));
  EXPECT_EQ(strict, -2.5);
  EXPECT_FALSE(ParseNumberStrict("2,5", strict));
}

TEST(ParseNumberStrict, AcceptsOnlyAWholeFiniteNumber) {
  const ReadCase good[] = {{"10", 10},   {" 2.5 ", 2.5}, {"-3", -3}, {"+4", 4},
                           {"1e2", 100}, {".5", 0.5},    {"5.", 5}};
  for (const ReadCase& c : good) {
    SCOPED_TRACE(c.text);
    double value = -1;
    ASSERT_TRUE(ParseNumberStrict(c.text, value));
    EXPECT_DOUBLE_EQ(value, c.value);
  }
  for (const char* bad : {"", " ", "abc", "12.5mm", "1.2.3", "1e", "1e999", "nan", "inf", "&H10",
                          "--1", ".", "1,5"}) {
    SCOPED_TRACE(bad);
    double value = 0;
    EXPECT_FALSE(ParseNumberStrict(bad, value));
  }
}

}  // namespace
}  // namespace orvanta
