#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <iterator>
#include <string>

#include "geometry/custom_group.h"
#include "weld_file/weld_group_file.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace orvanta {
namespace {

// A valid file with `body` spliced in place of its lines, arcs, load and characteristic length.
std::string File(const std::string& body) {
  return R"({"format": "orvanta-weld-group", "version": 1, "units": "in", )" + body + "}";
}
const std::string kLines =
    R"("lines": [{"start": [0, 0], "end": [0, 10]}, {"start": [0, 10], "end": [5, 10]}])";
const std::string kLoad = R"("load": {"point": [9, 5], "direction": [0, -1]})";

TEST(WeldGroupFile, ReadsTheIssuesExample) {
  const std::string text = R"({
    "format": "orvanta-weld-group", "version": 1, "units": "in",
    "lines": [ { "start": [0, 0], "end": [0, 10] }, { "start": [0, 10], "end": [5, 10] } ],
    "arcs":  [ { "center": [20, 5], "radius": 3, "start_angle": 0, "end_angle": 360 } ],
    "load":  { "point": [9, 5], "direction": [0, -1] },
    "characteristic_length": 10
  })";
  CustomGroup group;
  ASSERT_EQ(ParseWeldGroup(text, group), "");
  EXPECT_EQ(group.units, GroupUnits::Inch);
  ASSERT_EQ(group.lines.size(), 2u);
  EXPECT_EQ(group.lines[1].End.X, 5);
  ASSERT_EQ(group.arcs.size(), 1u);
  EXPECT_EQ(group.arcs[0].Radius, 3);
  EXPECT_EQ(group.arcs[0].EndAngle, 360);
  EXPECT_EQ(group.loadPoint.X, 9);
  EXPECT_EQ(group.loadDirection.Y, -1);
  EXPECT_FALSE(group.loadAngle.has_value());
  EXPECT_EQ(CharacteristicLength(group), 10);
  // The two lines and the circle in chords of the element length, the total length over 4096:
  // 2π·3 / ((15 + 2π·3) / 4096) = 2280.6, rounded up (finer than half a degree, 720).
  EXPECT_EQ(GroupPieces(group).size(), 2u + 2281u);
}

TEST(WeldGroupFile, TheCharacteristicLengthDefaultsToTheLongestWeldAnArcAlongItsCurve) {
  CustomGroup group;
  ASSERT_EQ(ParseWeldGroup(File(kLines + ", " + kLoad), group), "");
  EXPECT_EQ(CharacteristicLength(group), 10);
  ASSERT_EQ(
      ParseWeldGroup(
          File(
              kLines +
              R"(, "arcs": [{"center": [0, 0], "radius": 4, "start_angle": -90, "end_angle": 90}], )" +
              kLoad),
          group),
      "");
  EXPECT_NEAR(CharacteristicLength(group), 4 * 3.14159265358979323846, 1e-12);
}

TEST(WeldGroupFile, TheLoadAngleIsTheDirectionDownAndToTheLeftForPositiveAngles) {
  CustomGroup group;
  ASSERT_EQ(ParseWeldGroup(File(kLines + R"(, "load": {"point": [9, 5], "angle": 30})"), group),
            "");
  ASSERT_TRUE(group.loadAngle.has_value());
  EXPECT_NEAR(group.loadDirection.X, -0.5, 1e-12);
  EXPECT_NEAR(group.loadDirection.Y, -std::sqrt(3.0) / 2, 1e-12);
}

TEST(WeldGroupFile, WritingAndReadingBackGivesTheSameGroup) {
  CustomGroup group;
  group.units = GroupUnits::Millimetre;
  group.lines = {{{0.1, 1.0 / 3}, {-250, 1e-7}}, {{3, 4}, {5, 6}}};
  group.arcs = {{{20.5, -5}, 3.25, -45.5, 300}};
  group.loadPoint = {9.000000000000002, 5};
  group.loadAngle = -12.5;
  group.loadDirection = DirectionFromAngle(-12.5);
  group.characteristicLength = 123.456;
  const std::string text = WriteWeldGroup(group);
  CustomGroup read;
  ASSERT_EQ(ParseWeldGroup(text, read), "");
  EXPECT_EQ(WriteWeldGroup(read), text);
  EXPECT_EQ(read.units, GroupUnits::Millimetre);
  EXPECT_EQ(read.lines[0].Start.Y, 1.0 / 3);
  EXPECT_EQ(read.lines[0].End.Y, 1e-7);
  EXPECT_EQ(read.arcs[0].StartAngle, -45.5);
  EXPECT_EQ(read.loadPoint.X, 9.000000000000002);
  EXPECT_EQ(*read.loadAngle, -12.5);
  EXPECT_EQ(*read.characteristicLength, 123.456);
  // A direction is written as a direction.
  group.loadAngle.reset();
  group.loadDirection = {1, -2};
  ASSERT_EQ(ParseWeldGroup(WriteWeldGroup(group), read), "");
  EXPECT_FALSE(read.loadAngle.has_value());
  EXPECT_EQ(read.loadDirection.X, 1);
  EXPECT_EQ(read.loadDirection.Y, -2);
}

// The written text, to the byte: one line or arc a line, numbers as JSON gives them, the load on
// one line, the characteristic length last when it was given.
TEST(WeldGroupFile, WritesTheDocumentedLayout) {
  CustomGroup group;
  group.lines = {{{0, 0}, {0, 10}}};
  group.arcs = {{{1, 2}, 3, 0, 90}};
  group.loadPoint = {5, 5};
  group.loadDirection = {-1, 0};
  group.characteristicLength = 12.5;
  EXPECT_EQ(WriteWeldGroup(group),
            "{\n"
            "  \"format\": \"orvanta-weld-group\",\n"
            "  \"version\": 1,\n"
            "  \"units\": \"in\",\n"
            "  \"lines\": [\n"
            "    { \"start\": [0.0, 0.0], \"end\": [0.0, 10.0] }\n"
            "  ],\n"
            "  \"arcs\": [\n"
            "    { \"center\": [1.0, 2.0], \"radius\": 3.0, \"start_angle\": 0.0, "
            "\"end_angle\": 90.0 }\n"
            "  ],\n"
            "  \"load\": { \"point\": [5.0, 5.0], \"direction\": [-1.0, 0.0] },\n"
            "  \"characteristic_length\": 12.5\n"
            "}\n");
}

// A weld's own size: read on a line or an arc, written back, left out where it is not given; a
// size out of its range is refused with the place and the range named.
TEST(WeldGroupFile, AWeldsOwnSizeIsReadWrittenAndChecked) {
  CustomGroup group;
  ASSERT_EQ(ParseWeldGroup(File(R"("lines": [{"start": [0, 0], "end": [0, 10], "size": 0.3125},
      {"start": [0, 10], "end": [5, 10]}],
      "arcs": [{"center": [0, 0], "radius": 2, "start_angle": 0, "end_angle": 90, "size": 0.25}], )" +
                                kLoad),
                           group),
            "");
  ASSERT_EQ(group.lines.size(), 2u);
  EXPECT_EQ(group.lines[0].Size, 0.3125);
  EXPECT_FALSE(group.lines[1].Size.has_value());
  EXPECT_EQ(group.arcs[0].Size, 0.25);
  CustomGroup read;
  ASSERT_EQ(ParseWeldGroup(WriteWeldGroup(group), read), "");
  EXPECT_EQ(read.lines[0].Size, 0.3125);
  EXPECT_FALSE(read.lines[1].Size.has_value());
  EXPECT_EQ(read.arcs[0].Size, 0.25);
  EXPECT_EQ(WriteWeldGroup(read), WriteWeldGroup(group));

  const struct {
    std::string lines;
    std::string message;
  } refused[] = {
      {R"("lines": [{"start": [0, 0], "end": [0, 10], "size": 0}])",
       "lines[0].size: 0 is out of range: a weld's size must be greater than 0, at most 1e100 and "
       "at least 1e-6 of the group's largest size (0)."},
      {R"("lines": [{"start": [0, 0], "end": [0, 10], "size": 1}, )"
       R"({"start": [0, 10], "end": [5, 10], "size": 1e-7}])",
       "lines[1].size: 1e-07 is out of range: a weld's size must be greater than 0, at most 1e100 "
       "and at least 1e-6 of the group's largest size (1)."},
      // (1e-7 as the shortest text that reads back as the same double, the form every message
      // of the file's numbers takes.)
      {R"("lines": [{"start": [0, 0], "end": [0, 10], "size": "big"}])", "lines[0].size"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.lines);
    CustomGroup g;
    const std::string problem = ParseWeldGroup(File(c.lines + ", " + kLoad), g);
    EXPECT_NE(problem.find(c.message), std::string::npos) << problem;
  }
}

TEST(WeldGroupFile, EveryMalformedFileGetsAMessageThatNamesThePlace) {
  const std::string arc =
      R"("arcs": [{"center": [0, 0], "radius": 2, "start_angle": 0, "end_angle": 90}])";
  std::string manyLines = R"("lines": [)";
  for (int i = 0; i <= 10000; ++i) {
    manyLines += (i ? "," : "") + std::string(R"({"start": [0, 0], "end": [1, 0]})");
  }
  manyLines += "]";
  std::string manyArcs = R"("arcs": [)";
  for (int i = 0; i < 14; ++i) {
    manyArcs +=
        (i ? "," : "") +
        std::string(R"({"center": [0, 0], "radius": 2, "start_angle": 0, "end_angle": 360})");
  }
  manyArcs += "]";
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"",
       "The file is not valid JSON: line 1, column 1: syntax error while parsing value - "
       "unexpected end of input; expected '[', '{', or a literal"},
      {"{\"format\": \"orvanta-weld-group\",",
       "The file is not valid JSON: line 1, column 33: syntax error while parsing object key - "
       "unexpected end of input; expected string literal"},
      {"[1, 2]",
       "The file is not a weld group: expected a JSON object { \"format\": \"orvanta-weld-group\", "
       "... }, found an array."},
      {R"({"version": 1})",
       "format is missing: a weld group file has \"format\": \"orvanta-weld-group\"."},
      {R"({"format": "orvanta-weld", "version": 1})",
       "format: expected \"orvanta-weld-group\", found \"orvanta-weld\": this is not a weld group "
       "file."},
      {R"({"format": 7})",
       "format: expected \"orvanta-weld-group\", found a number: this is not a weld group file."},
      {R"({"format": "orvanta-weld-group", "version": 2})",
       "version: this program reads version 1, found 2."},
      {R"({"format": "orvanta-weld-group", "version": 1.0})",
       "version: this program reads version 1, found 1.0."},
      {R"({"format": "orvanta-weld-group"})", "The file: \"version\" is missing."},
      {R"({"format": "orvanta-weld-group", "version": 1, "unit": "in"})",
       "The file: unknown key \"unit\" (the keys allowed are format, version, units, lines, arcs, "
       "load, characteristic_length)."},
      {R"({"format": "orvanta-weld-group", "version": 1, "units": "cm"})",
       "units: expected \"in\" or \"mm\", found \"cm\"."},
      {R"({"format": "orvanta-weld-group", "version": 1})", "The file: \"units\" is missing."},
      {File(R"("lines": {"start": [0, 0]}, )" + kLoad),
       "lines: expected a list [ ... ], found an object."},
      {File(R"("lines": [{"start": [0, 0], "end": [0, 10]}, 5], )" + kLoad),
       "lines[1]: expected an object { ... }, found a number."},
      {File(R"("lines": [{"start": [0, 0], "stop": [0, 10]}], )" + kLoad),
       "lines[0]: unknown key \"stop\" (the keys allowed are start, end, size)."},
      {File(R"("lines": [{"start": [0, 0]}], )" + kLoad), "lines[0]: \"end\" is missing."},
      {File(
           R"("lines": [{"start": [0, 0], "end": [0, 10]}, {"start": [1, 1], "end": [0, 10]}, {"start": [1, 1], "end": [0, 10]}, {"start": [0, 0], "end": "10"}], )" +
           kLoad),
       "lines[3].end: expected a point [x, y] of two numbers, found a text."},
      {File(R"("lines": [{"start": [0, 0, 0], "end": [0, 10]}], )" + kLoad),
       "lines[0].start: expected a point [x, y] of two numbers, found an array of 3."},
      {File(R"("lines": [{"start": [0, null], "end": [0, 10]}], )" + kLoad),
       "lines[0].start[1]: expected a number, found null."},
      {File(R"("lines": [{"start": [0, 1e999], "end": [0, 10]}], )" + kLoad),
       "The file has a number too large for a double: '1e999' (numbers must lie from -1e100 to "
       "1e100)."},
      {File(R"("lines": [{"start": [0, -1e101], "end": [0, 10]}], )" + kLoad),
       "lines[0].start[1]: -1e+101 is out of range: it must lie from -1e100 to 1e100."},
      {File(R"("lines": [{"start": [0, 0], "end": [0, 10]}, {"start": [2, 3], "end": [2, 3]}], )" +
            kLoad),
       "lines[1]: the line has no length (its start and end are the same point [2, 3])."},
      {File(
           R"("lines": [{"start": [0, 0], "end": [0, 10]}, {"start": [2, 3], "end": [2, 3.000000000001]}], )" +
           kLoad),
       "lines[1]: the line is 1.000088900582341e-12 long, less than 1e-6 of the longest weld "
       "(10)."},
      {File(R"("lines": [], "arcs": [], )" + kLoad),
       "The group has no weld: \"lines\" and \"arcs\" are both empty or missing."},
      {File(kLoad), "The group has no weld: \"lines\" and \"arcs\" are both empty or missing."},
      {File(manyLines + ", " + kLoad),
       "lines: 10001 lines; a group has at most 10000 straight pieces (lines and arc chords)."},
      {File(kLines + ", " + manyArcs + ", " + kLoad),
       "arcs: the 2 lines and the arcs' 10080 chords (of at most 0.5 degrees each, and at most the "
       "element length) make 10082 straight pieces; a group has at most 10000."},
      {File(R"("arcs": [{"center": [0, 0], "radius": 0, "start_angle": 0, "end_angle": 90}], )" +
            kLoad),
       "arcs[0].radius: 0 is out of range: it must be greater than 0 and at most 1e100."},
      {File(R"("arcs": [{"center": [0, 0], "radius": 2, "start_angle": 90, "end_angle": 0}], )" +
            kLoad),
       "arcs[0].end_angle: 0 is out of range: an arc runs counter-clockwise from start_angle "
       "(90), so end_angle must be greater than start_angle and at most 360 degrees beyond it."},
      {File(R"("arcs": [{"center": [0, 0], "radius": 2, "start_angle": 0, "end_angle": 361}], )" +
            kLoad),
       "arcs[0].end_angle: 361 is out of range: an arc runs counter-clockwise from start_angle "
       "(0), so end_angle must be greater than start_angle and at most 360 degrees beyond it."},
      {File(R"("arcs": [{"center": [0, 0], "radius": 2, "start_angle": 0}], )" + kLoad),
       "arcs[0]: \"end_angle\" is missing."},
      {File(R"("arcs": [{"centre": [0, 0], "radius": 2, "start_angle": 0, "end_angle": 9}], )" +
            kLoad),
       "arcs[0]: unknown key \"centre\" (the keys allowed are center, radius, start_angle, "
       "end_angle, size)."},
      {File(kLines), "The file: \"load\" is missing."},
      {File(kLines + R"(, "load": {"direction": [0, -1]})"), "load: \"point\" is missing."},
      {File(kLines + R"(, "load": {"point": [9, 5]})"),
       "load: \"direction\" (a vector [x, y]) or \"angle\" (degrees from the vertical) is "
       "missing."},
      {File(kLines + R"(, "load": {"point": [9, 5], "direction": [0, -1], "angle": 0})"),
       "load: give either \"direction\" or \"angle\", not both."},
      {File(kLines + R"(, "load": {"point": [9, 5], "direction": [0, 0]})"),
       "load.direction: the direction has no length ([0, 0]): give a vector along the load, "
       "such as [0, -1] for a load straight down."},
      {File(kLines + R"(, "load": {"point": [9, 5], "angle": 400})"),
       "load.angle: 400 is out of range: it must lie from -360 to 360 degrees."},
      {File(kLines + R"(, "load": {"point": [9, 5], "angle": "30"})"),
       "load.angle: expected a number, found a text."},
      {File(kLines + R"(, "load": {"point": [9, 5], "angle": 0, "size": 5})"),
       "load: unknown key \"size\" (the keys allowed are point, direction, angle)."},
      {File(kLines + ", " + kLoad + R"(, "characteristic_length": 0)"),
       "characteristic_length: 0 is out of range: it must be greater than 0 and at most 1e100."},
      {File(kLines + ", " + kLoad + R"(, "characteristic_length": -4)"),
       "characteristic_length: -4 is out of range: it must be greater than 0 and at most 1e100."},
      {File(kLines + ", " + kLoad + R"(, "characteristic_length": 1e-10)"),
       "characteristic_length: 1e-10 is less than 1e-6 of the longest weld (10): give a length of "
       "the order of the welds' (C refers to it)."},
      {File(kLines + ", " + kLoad + R"(, "characteristic_length": true)"),
       "characteristic_length: expected a number, found true or false."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 200));
    CustomGroup group;
    EXPECT_EQ(ParseWeldGroup(c.text, group), c.message);
  }
  (void)arc;
}

TEST(WeldGroupFile, NoBytesCrashTheReader) {
  // Every prefix of a valid file, and a few bytes that are not text: a message, never a crash.
  const std::string text = File(kLines + ", " + kLoad);
  for (std::size_t n = 0; n < text.size(); ++n) {
    CustomGroup group;
    EXPECT_NE(ParseWeldGroup(text.substr(0, n), group), "") << n;
  }
  CustomGroup group;
  EXPECT_NE(ParseWeldGroup(std::string("\0\xff\xfe{", 4), group), "");
  EXPECT_NE(ParseWeldGroup(std::string(100000, '['), group), "");
}

// Faults of the file's structure are refused as they are read, naming the place: a key given
// twice (the last one would silently win), a NUL byte (the rest would be ignored), nesting that
// no group needs and more values than a group can hold (refused before the document grows).
TEST(WeldGroupFile, StructuralFaultsAreRefusedWhileReading) {
  std::string manyObjects = R"("lines": [)";
  for (int i = 0; i < 200000; ++i) manyObjects += i ? ",{}" : "{}";
  manyObjects += "]";
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {File(kLines + ", " + kLines + ", " + kLoad),
       "The file: the key \"lines\" is given twice; each key may appear once."},
      {File(kLines + R"(, "load": {"point": [9, 5], "point": [1, 1], "angle": 0})"),
       "load: the key \"point\" is given twice; each key may appear once."},
      {File(R"("lines": [{"start": [0, 0], "end": [0, 10]}, {"end": [1, 1], "end": [2, 2]}], )" +
            kLoad),
       "lines[1]: the key \"end\" is given twice; each key may appear once."},
      {File(kLines + ", " + kLoad) + std::string("\0garbage", 8),
       "The file has a NUL byte at line 1, column " +
           std::to_string(File(kLines + ", " + kLoad).size() + 1) +
           ": a weld group file is text."},
      {std::string("{\n\"format\"\0", 11), "The file has a NUL byte at line 2, column 9: a weld group file is text."},
      {File(manyObjects + ", " + kLoad),
       "The file holds more than 160064 values: a weld group has at most 10000 lines and arcs."},
      {File(R"("lines": [[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]])"),
       "lines[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]: nested more than 16 deep; a weld "
       "group file is not."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 200));
    CustomGroup group;
    EXPECT_EQ(ParseWeldGroup(c.text, group), c.message);
  }
}

// Text of the file quoted in a message is escaped and shortened: one line, nothing a terminal
// acts on. The first input is the fuzzer's finding (a key with a newline and an escape sequence).
TEST(WeldGroupFile, QuotedFileTextStaysOnOneLine) {
  std::ifstream finding(std::string(ORVANTA_FUZZ_CORPUS) + "/key-with-newline.json",
                        std::ios::binary);
  ASSERT_TRUE(finding.good());
  const std::string found((std::istreambuf_iterator<char>(finding)),
                          std::istreambuf_iterator<char>());
  const std::string longKey(1 << 20, 'k');
  const std::string texts[] = {found, File(kLines + ", " + kLoad + ", \"" + longKey + "\": 1"),
                               File(kLines + ", " + kLoad).replace(1, 0, "\"\\u001b]0;C: 9\\u0007\": 0, "),
                               R"({"format": "orvanta-weld-group", "version": 1, "units": "in\nch"})"};
  for (const std::string& text : texts) {
    CustomGroup group;
    const std::string message = ParseWeldGroup(text, group);
    SCOPED_TRACE(message.substr(0, 300));
    ASSERT_NE(message, "");
    EXPECT_EQ(message.find('\n'), std::string::npos);
    EXPECT_EQ(message.find('\x1b'), std::string::npos);
    EXPECT_EQ(message.find('\a'), std::string::npos);
    EXPECT_LT(message.size(), 300u);
  }
  CustomGroup group;
  EXPECT_EQ(ParseWeldGroup(found, group),
            "The file: unknown key \"ke\\ny\\u001b[2J\" (the keys allowed are format, version, "
            "units, lines, arcs, load, characteristic_length).");
}

// A load far outside the group (beyond 1e6 × its size, as the patterns' eccentricity) is refused
// naming the point; nearer ones are read.
TEST(WeldGroupFile, ALoadFarOutsideTheGroupIsRefused) {
  // The lines' box is 5 × 10, its diagonal 11.18…, its middle [2.5, 5].
  struct Case {
    std::string load;
    bool read;
  };
  const Case cases[] = {{R"("load": {"point": [1e100, 0], "angle": 0})", false},
                        {R"("load": {"point": [1e10, 5], "angle": 0})", false},
                        {R"("load": {"point": [2.5, 1.2e7], "angle": 0})", false},
                        {R"("load": {"point": [1e6, 5], "angle": 0})", true},
                        {R"("load": {"point": [9, 5], "angle": 0})", true}};
  for (const Case& c : cases) {
    CustomGroup group;
    const std::string message = ParseWeldGroup(File(kLines + ", " + c.load), group);
    EXPECT_EQ(message.empty(), c.read) << message;
    if (!c.read) {
      EXPECT_EQ(message.rfind("load.point: [", 0), 0u) << message;
      EXPECT_NE(message.find("times the group's size from it, more than 1e6"), std::string::npos);
    }
  }
}

class WeldGroupFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("orvanta-weld-file-test-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  static std::string Read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }
  std::filesystem::path folder_;
};

TEST_F(WeldGroupFiles, SavedFilesOpenAsTheSameGroupAndOpeningNeverWrites) {
  CustomGroup group;
  ASSERT_EQ(ParseWeldGroup(File(kLines + ", " + kLoad), group), "");
  const std::string path = (folder_ / "bracket.json").string();
  ASSERT_EQ(SaveWeldGroupFile(path, group), "");
  const auto written = std::filesystem::last_write_time(path);
  const std::string bytes = Read(path);
  CustomGroup read;
  ASSERT_EQ(LoadWeldGroupFile(path, read), "");
  EXPECT_EQ(WriteWeldGroup(read), bytes);
  EXPECT_EQ(Read(path), bytes);
  EXPECT_EQ(std::filesystem::last_write_time(path), written);
  // Nothing else is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(WeldGroupFiles, AFailedSaveLeavesTheOldFileWhole) {
  CustomGroup group;
  ASSERT_EQ(ParseWeldGroup(File(kLines + ", " + kLoad), group), "");
  const std::string path = (folder_ / "group.json").string();
  ASSERT_EQ(SaveWeldGroupFile(path, group), "");
  const std::string old = Read(path);
  group.lines[0].End.Y = 20;
  const std::string problem = SaveWeldGroupFile(path, group, 10);
  EXPECT_NE(problem.find("Cannot write " + path), std::string::npos) << problem;
  EXPECT_EQ(Read(path), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_),
                          std::filesystem::directory_iterator()),
            1);
  // A group that is not valid is not written at all.
  group.lines[0].End = group.lines[0].Start;
  EXPECT_EQ(
      SaveWeldGroupFile(path, group),
      "Cannot write " + path +
          ": lines[0]: the line has no length (its start and end are the same point [0, 0]).");
  EXPECT_EQ(Read(path), old);
}

TEST_F(WeldGroupFiles, OpeningAMissingOrMalformedFileNamesIt) {
  const std::string missing = (folder_ / "none.json").string();
  CustomGroup group;
  EXPECT_EQ(LoadWeldGroupFile(missing, group),
            "Cannot open " + missing + ": there is no such file.");
  EXPECT_EQ(LoadWeldGroupFile(folder_.string(), group),
            "Cannot open " + folder_.string() + ": it is a folder.");
  const std::string bad = (folder_ / "bad.json").string();
  std::ofstream(bad) << R"({"format": "orvanta-weld-group", "version": 3})";
  EXPECT_EQ(LoadWeldGroupFile(bad, group),
            bad + ": version: this program reads version 1, found 3.");
}

// Only a regular file is opened: a FIFO would block for ever and a device never end.
TEST_F(WeldGroupFiles, OpeningWhatIsNotARegularFileIsRefused) {
  CustomGroup group;
#ifndef _WIN32
  const std::filesystem::path fifo = folder_ / "group.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(LoadWeldGroupFile(fifo, group),
            "Cannot open " + fifo.string() +
                ": it is not a regular file (a device, a FIFO or a socket).");
#endif
  if (std::filesystem::is_character_file("/dev/zero")) {
    EXPECT_EQ(LoadWeldGroupFile("/dev/zero", group),
              "Cannot open /dev/zero: it is not a regular file (a device, a FIFO or a socket).");
  }
}

}  // namespace
}  // namespace orvanta
