// Input quoted in a message: escaped, shortened, on one line.

#include <gtest/gtest.h>

#include <string>

#include "format/quoted_text.h"

namespace orvanta {
namespace {

TEST(QuotedInputTest, EscapesWhatATerminalWouldActOn) {
  struct Case {
    std::string input;
    std::string quoted;
  };
  const Case cases[] = {
      {"lines", "\"lines\""},
      {"a\nb", "\"a\\nb\""},
      {"\r\tC: 1.0", "\"\\r\\tC: 1.0\""},
      {"\x1b[2J", "\"\\u001b[2J\""},
      {std::string("n\0l", 3), "\"n\\u0000l\""},
      {"\x7f", "\"\\u007f\""},
      {"\xc2\x9b" "31m", "\"\\u009b31m\""},  // the one-character control sequence introducer
      {"say \"hi\" \\", "\"say \\\"hi\\\" \\\\\""},
      {"\xff\xfe", "\"\\xff\\xfe\""},
      {"\xc3\xbc" "ber", "\"\xc3\xbc" "ber\""},  // UTF-8 text stays as it is
  };
  for (const Case& c : cases) EXPECT_EQ(QuotedInput(c.input), c.quoted) << c.input;
}

TEST(QuotedInputTest, ShortensLongInputToOneLine) {
  const std::string huge(1 << 20, 'k');
  const std::string quoted = QuotedInput(huge);
  EXPECT_EQ(quoted, "\"" + std::string(kMaxQuotedCharacters, 'k') + "\u2026\"");
  // Counted in characters, never cut inside one.
  std::string wide;
  for (int i = 0; i < 100; ++i) wide += "\xc3\xa9";
  EXPECT_EQ(QuotedInput(wide, 3), "\"\xc3\xa9\xc3\xa9\xc3\xa9\u2026\"");
  EXPECT_EQ(QuotedInput("abc", 3), "\"abc\"");
  const std::string lines = OneLineText(std::string(200, '\n'), 80);
  EXPECT_EQ(lines.find('\n'), std::string::npos);
  EXPECT_EQ(lines.size(), 80 * 2 + std::string("\u2026").size());
}

}  // namespace
}  // namespace orvanta
