// The picture of a solved group, its SVG and the saving of files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/drawing.h"
#include "drawing/svg_writer.h"
#include "geometry/angles.h"
#include "solver/bolt_search.h"
#include "solver/solve_case.h"

namespace orvanta {
namespace {

class Quiet final : public SearchObserver {};

// The case solved with its elements, in the frame the user sketched.
CaseResult Solve(PatternKind kind, double L, double kL, double aL, double angle) {
  Quiet observer;
  SearchOptions options;
  options.method = SearchMethod::Fast;
  options.withElements = true;
  return SolveCase(PatternCase{kind, L, kL, aL, angle}, observer, options);
}

// A small check of well-formedness: every tag is closed in order, attributes are quoted, and only
// the five entities appear. Returns "" or the first fault.
std::string XmlFault(const std::string& xml) {
  std::vector<std::string> open;
  std::size_t i = 0;
  if (xml.rfind("<?xml", 0) == 0) i = xml.find("?>") + 2;
  bool root = false;
  while (i < xml.size()) {
    const std::size_t lt = xml.find('<', i);
    const std::string text = xml.substr(i, lt == std::string::npos ? std::string::npos : lt - i);
    for (std::size_t a = text.find('&'); a != std::string::npos; a = text.find('&', a + 1)) {
      if (!std::regex_search(text.substr(a), std::regex("^&(amp|lt|gt|quot|apos);"))) {
        return "bad entity";
      }
    }
    if (text.find('>') != std::string::npos) return "stray >";
    if (lt == std::string::npos) break;
    const std::size_t gt = xml.find('>', lt);
    if (gt == std::string::npos) return "unclosed tag";
    const std::string tag = xml.substr(lt + 1, gt - lt - 1);
    if (tag.empty()) return "empty tag";
    if (tag[0] == '/') {
      if (open.empty() || open.back() != tag.substr(1))
        return "mismatched </" + tag.substr(1) + ">";
      open.pop_back();
    } else {
      static const std::regex element(
          R"(^([A-Za-z_][\w:.-]*)(\s+[A-Za-z_][\w:.-]*="[^"<]*")*\s*(/?)$)");
      std::smatch m;
      if (!std::regex_match(tag, m, element)) return "malformed tag <" + tag + ">";
      if (open.empty()) {
        if (root) return "two root elements";
        root = true;
      }
      if (m[3].str().empty()) open.push_back(m[1].str());
    }
    i = gt + 1;
  }
  return open.empty() && root ? "" : "unclosed elements";
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The first circle of the group with the given class.
bool CircleOf(const std::string& svg, const std::string& role, double& x, double& y) {
  const std::regex circle("<g class=\"" + role +
                          "\">\\s*<circle cx=\"([-0-9.]+)\" cy=\"([-0-9.]+)\"");
  std::smatch m;
  if (!std::regex_search(svg, m, circle)) return false;
  x = std::stod(m[1]);
  y = std::stod(m[2]);
  return true;
}

TEST(XmlFaultTest, CatchesWhatItShould) {
  EXPECT_EQ(XmlFault("<a><b x=\"1\"/></a>"), "");
  EXPECT_NE(XmlFault("<a><b></a></b>"), "");
  EXPECT_NE(XmlFault("<a x=1></a>"), "");
  EXPECT_NE(XmlFault("<a>&nbsp;</a>"), "");
  EXPECT_NE(XmlFault("<a>"), "");
}

struct PictureCase {
  PatternKind kind;
  double L, kL, aL, angle;
  bool far;  // the center is shown by its direction
};

class SvgTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(SvgTest, WellFormedOneForcePerElementAndTheCenterBeyondTheCentroidFromTheLoad) {
  const PictureCase c = GetParam();
  const CaseResult r = Solve(c.kind, c.L, c.kL, c.aL, c.angle);
  ASSERT_TRUE(r.solution.has_value());
  const Picture picture = DrawSolution(*r.solution, r.C, true);
  const std::string svg = WriteSvg(picture);
  EXPECT_EQ(XmlFault(svg), "");
  EXPECT_EQ(Count(svg, "<g class=\"force\">"), static_cast<int>(r.solution->elements.size()));
  for (const char* role : {"weld", "centroid", "load", "critical", "scale", "legend"}) {
    EXPECT_EQ(Count(svg, std::string("<g class=\"") + role + "\">"), 1) << role;
  }
  EXPECT_EQ(Count(svg, "<g class=\"ic\">"), c.far ? 0 : 1);
  EXPECT_EQ(Count(svg, "<g class=\"ic far\">"), c.far ? 1 : 0);
  EXPECT_EQ(picture.centerInside, !c.far);
  EXPECT_EQ(svg.find("nan"), std::string::npos);
  EXPECT_EQ(svg.find("inf"), std::string::npos);

  double gx = 0, gy = 0;
  ASSERT_TRUE(CircleOf(svg, "centroid", gx, gy));
  // The normal to the load's line, in the picture (y down), pointing from the line towards the
  // centroid: the load lies at (|aL|, 0) from the centroid, on the side the sketch shows it (the
  // left for the "Load at Left" shapes), its direction (−sin angle, −cos angle) mirrored with it.
  const double theta = DegToRad(c.angle);
  const bool left = c.kind == PatternKind::CLoadLeft || c.kind == PatternKind::InvertedLLeft;
  const double side = left ? -1.0 : 1.0;
  EXPECT_EQ(r.solution->loadPoint.X, side * std::fabs(c.aL));
  const double dx = -side * std::sin(theta);
  const double dy = std::cos(theta);  // the load's direction in picture coordinates
  EXPECT_NEAR(r.solution->loadDirection.X, dx, 1e-15);
  double nx = -dy;
  double ny = dx;
  if (nx * side + ny * 0.0 > 0) {  // the load point is at side·|aL| from the centroid
    nx = -nx;
    ny = -ny;
  }
  double cx = 0, cy = 0;
  if (c.far) {
    // The arrow's head points away from the centroid towards the center.
    const std::regex head("<g class=\"ic far\">\\s*<line x1=\"([-0-9.]+)\" y1=\"([-0-9.]+)\"");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(svg, m, head));
    EXPECT_NE(svg.find("I.C. "), std::string::npos);
    EXPECT_NE(svg.find(" from the centroid</text>"), std::string::npos);
    std::smatch line;
    ASSERT_TRUE(std::regex_search(
        svg, line,
        std::regex("<g class=\"ic far\">\\s*<line [^>]*x2=\"([-0-9.]+)\" y2=\"([-0-9.]+)\"")));
    cx = std::stod(line[1]);
    cy = std::stod(line[2]);
  } else {
    ASSERT_TRUE(CircleOf(svg, "ic", cx, cy));
  }
  EXPECT_GT((cx - gx) * nx + (cy - gy) * ny, 1.0) << "the center is not beyond the centroid";
  // And the picture keeps the group readable: its welds span at least a third of the area.
  double width = 0, height = 0;
  for (const WeldLine& line : r.solution->lines) {
    width = std::max(width, std::fabs(line.End.X - line.Start.X));
    height = std::max(height, std::fabs(line.End.Y - line.Start.Y));
  }
  EXPECT_GT(std::max(width, height) * picture.pixelsPerUnit, picture.height / 3);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, SvgTest,
    ::testing::Values(PictureCase{PatternKind::CLoadRight, 10, 5, 4, 30, false},
                      PictureCase{PatternKind::InvertedLRight, 10, 5, 4, 0, false},
                      PictureCase{PatternKind::RectangleHorizontal, 10, 5, 0.5, 0, false},
                      PictureCase{PatternKind::RectangleHorizontal, 10, 5, 0.05, 0, true},
                      PictureCase{PatternKind::ParallelVertical, 10, 10, 0.2, 20, true},
                      PictureCase{PatternKind::CLoadLeft, 10, 5, 40, -30, false}));

TEST(DrawingTest, UtilizationShadesFromPaleToDeepRed) {
  const Rgb low = UtilizationColor(0.0);
  const Rgb high = UtilizationColor(1.0);
  EXPECT_GT(low.b, low.r);
  EXPECT_GT(high.r, 150);
  EXPECT_LT(high.g, 60);
  const Rgb nan = UtilizationColor(std::nan(""));
  EXPECT_EQ(nan.r, low.r);
}

TEST(DrawingTest, TextsAreEscaped) {
  Picture picture;
  picture.width = 10;
  picture.height = 10;
  ShapeGroup group{"legend", {}};
  Shape text;
  text.kind = ShapeKind::Text;
  text.points = {{1, 1}};
  text.text = "a < b & \"c\"";
  group.shapes.push_back(text);
  picture.groups.push_back(group);
  const std::string svg = WriteSvg(picture);
  EXPECT_EQ(XmlFault(svg), "");
  EXPECT_NE(svg.find("a &lt; b &amp; &quot;c&quot;"), std::string::npos);
}

// Every text's anchor lies inside the picture, and nothing is drawn from a non-finite number.
void ExpectInside(const Picture& picture) {
  for (const ShapeGroup& group : picture.groups) {
    for (const Shape& shape : group.shapes) {
      for (const PicturePoint& p : shape.points) {
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << group.role;
        if (shape.kind == ShapeKind::Text) {
          EXPECT_GE(p.x, 0.0) << group.role << " " << shape.text;
          EXPECT_LE(p.x, picture.width) << group.role << " " << shape.text;
          EXPECT_GE(p.y - shape.fontSize, 0.0) << group.role << " " << shape.text;
          EXPECT_LE(p.y, picture.height) << group.role << " " << shape.text;
        }
      }
    }
  }
}

// The window's small picture: no legend, C alone in the caption, smaller texts, the group still
// as large as the box allows; the decimal separator is the caller's.
TEST(DrawingTest, CompactPictureForTheWindowsBox) {
  const CaseResult r = Solve(PatternKind::CLoadRight, 10, 5, 4, 30);
  ASSERT_TRUE(r.solution.has_value());
  PictureOptions options;
  options.width = 260;
  options.height = 248;
  options.compact = true;
  options.decimalSeparator = ",";
  const Picture small = DrawSolution(*r.solution, r.C, true, options);
  const std::string svg = WriteSvg(small);
  EXPECT_EQ(XmlFault(svg), "");
  EXPECT_EQ(Count(svg, "<g class=\"legend\">"), 0);
  EXPECT_EQ(Count(svg, "<g class=\"force\">"), static_cast<int>(r.solution->elements.size()));
  EXPECT_EQ(Count(svg, "<g class=\"ic\">"), 1);
  EXPECT_NE(svg.find(">C = 3,"), std::string::npos);
  EXPECT_EQ(svg.find("to the left of the centroid"), std::string::npos);
  ExpectInside(small);
  double height = 0;
  for (const WeldLine& line : r.solution->lines) {
    height = std::max(height, std::fabs(line.End.Y - line.Start.Y));
  }
  EXPECT_GT(height * small.pixelsPerUnit, small.height / 3);

  // The full picture with a "," keeps the SVG's coordinates in "." and writes its texts with ",".
  options = PictureOptions{};
  options.decimalSeparator = ",";
  const Picture full = DrawSolution(*r.solution, r.C, true, options);
  const std::string fullSvg = WriteSvg(full);
  EXPECT_EQ(XmlFault(fullSvg), "");
  EXPECT_NE(fullSvg.find(" to the left of the centroid, "), std::string::npos);
  EXPECT_NE(fullSvg.find(">C = 3,"), std::string::npos);
  EXPECT_EQ(Count(fullSvg, "<g class=\"legend\">"), 1);
  ExpectInside(full);
}

// A load line far from a tall, narrow group (two short lines far apart) is labelled at the edge
// of a small picture: its label stays inside, at least by the width of its narrowest letters.
TEST(DrawingTest, FarLoadLabelStaysInsideACompactPicture) {
  const CaseResult r = Solve(PatternKind::ParallelHorizontal, 10, 50, 100, 0);
  ASSERT_TRUE(r.solution.has_value());
  PictureOptions options;
  options.width = 278;
  options.height = 257;
  options.compact = true;
  const Picture picture = DrawSolution(*r.solution, r.C, true, options);
  ExpectInside(picture);
  bool found = false;
  for (const ShapeGroup& group : picture.groups) {
    for (const Shape& shape : group.shapes) {
      if (shape.kind != ShapeKind::Text || shape.text.rfind("load ", 0) != 0) continue;
      found = true;
      ASSERT_EQ(shape.anchor, TextAnchor::Middle);
      const double half = 0.25 * shape.fontSize * static_cast<double>(shape.text.size());
      EXPECT_GE(shape.points[0].x - half, 0.0);
      EXPECT_LE(shape.points[0].x + half, picture.width);
    }
  }
  EXPECT_TRUE(found);
}

// A dense group (a ring and a plate's two faces in the refined model: thousands of elements)
// draws arrows that can be told apart: no two tails closer than the spacing, none of the welds
// left without one nearby, the critical element's always, and the legend says how many are shown.
TEST(DrawingTest, DenseGroupsDrawAReadableNumberOfForceArrows) {
  CustomGroup group;
  group.arcs = {{{0, 0}, 6, 0, 360}};
  group.lines = {{{-8, -8}, {8, -8}}};
  group.loadPoint = {14, 0};
  group.loadAngle = 0;
  group.loadDirection = DirectionFromAngle(0);
  Quiet observer;
  SearchOptions search;
  search.method = SearchMethod::Fast;
  search.model = ElementModel::Refined();
  search.withElements = true;
  const CaseResult r = SolveCase(group, observer, search);
  ASSERT_TRUE(r.solution.has_value());
  const std::vector<ElementState>& elements = r.solution->elements;
  ASSERT_GT(elements.size(), 2000u);
  for (const bool compact : {false, true}) {
    PictureOptions options;
    if (compact) {
      options.width = 260;
      options.height = 248;
      options.compact = true;
    }
    const Picture picture = DrawSolution(*r.solution, r.C, true, options);
    const std::string svg = WriteSvg(picture);
    EXPECT_EQ(XmlFault(svg), "");
    const int forces = Count(svg, "<g class=\"force\">");
    EXPECT_EQ(static_cast<std::size_t>(forces), picture.forcesShown);
    EXPECT_GT(forces, 20);
    EXPECT_LT(forces, 400) << "compact " << compact;
    EXPECT_EQ(Count(svg, "<g class=\"critical\">"), 1);
    EXPECT_EQ(svg.find("Arrows of ") != std::string::npos, !compact);
    // The arrows' tails in the picture: each group starts with its shaft from the tail.
    std::vector<PicturePoint> tails;
    for (const ShapeGroup& g : picture.groups) {
      if (g.role == "force" && !g.shapes.empty()) tails.push_back(g.shapes.front().points.front());
    }
    const double spacing = compact ? 8.0 : 10.0;
    const double k = picture.pixelsPerUnit;
    const auto place = [&](const ElementState& e) {
      return PicturePoint{picture.centroid.x + k * e.x, picture.centroid.y - k * e.y};
    };
    const auto distance = [](PicturePoint a, PicturePoint b) {
      return std::hypot(a.x - b.x, a.y - b.y);
    };
    for (std::size_t i = 0; i < tails.size(); ++i) {
      for (std::size_t j = i + 1; j < tails.size(); ++j) {
        EXPECT_GE(distance(tails[i], tails[j]), spacing - 1e-9);
      }
    }
    bool criticalShown = false;
    for (const ElementState& e : elements) {
      double nearest = HUGE_VAL;
      for (const PicturePoint& t : tails) nearest = std::min(nearest, distance(place(e), t));
      EXPECT_LT(nearest, spacing);
      if (e.critical) criticalShown = nearest < 1e-9;
    }
    EXPECT_TRUE(criticalShown);
  }
}

// The labels of the center and the load ("I.C.", the far center's distance, "P") cross no weld
// and no force arrow, in the full picture and in the window's small one; nothing of the drawing
// reaches into the caption's strip or the scale bar's.
TEST(DrawingTest, LabelsKeepClearOfTheWeldsAndTheArrows) {
  const PictureCase cases[] = {{PatternKind::CLoadRight, 10, 5, 4, 30, false},
                               {PatternKind::InvertedLRight, 10, 5, 4, 0, false},
                               {PatternKind::RectangleHorizontal, 10, 5, 0.5, 0, false},
                               {PatternKind::RectangleVertical, 10, 2, 0.5, 75, true},
                               {PatternKind::ParallelVertical, 10, 10, 0.2, 20, true},
                               {PatternKind::CLoadLeft, 10, 5, 40, -30, false}};
  for (const PictureCase& c : cases) {
    const CaseResult r = Solve(c.kind, c.L, c.kL, c.aL, c.angle);
    ASSERT_TRUE(r.solution.has_value());
    for (const bool compact : {false, true}) {
      PictureOptions options;
      if (compact) {
        options.width = 260;
        options.height = 248;
        options.compact = true;
      }
      const Picture picture = DrawSolution(*r.solution, r.C, true, options);
      struct Segment {
        PicturePoint a, b;
      };
      std::vector<Segment> drawn;
      std::vector<const Shape*> labels;
      for (const ShapeGroup& g : picture.groups) {
        if (g.role == "weld" || g.role == "force") {
          for (const Shape& shape : g.shapes) {
            if (shape.kind == ShapeKind::Line) drawn.push_back({shape.points[0], shape.points[1]});
          }
        }
        if (g.role == "ic" || g.role == "ic far" || g.role == "load") {
          for (const Shape& shape : g.shapes) {
            if (shape.kind == ShapeKind::Text) labels.push_back(&shape);
          }
        }
      }
      ASSERT_FALSE(labels.empty());
      const std::string where = "pattern " + std::to_string(static_cast<int>(c.kind)) + " aL " +
                                std::to_string(c.aL) + (compact ? " compact" : "");
      for (const Shape* label : labels) {
        // The text's box: 0.6 em a character, from the capitals' top to the descenders.
        const double width = 0.6 * label->fontSize * static_cast<double>(label->text.size());
        const PicturePoint at = label->points[0];
        const double x0 = label->anchor == TextAnchor::Start    ? at.x
                          : label->anchor == TextAnchor::Middle ? at.x - width / 2
                                                                : at.x - width;
        const double y0 = at.y - 0.8 * label->fontSize, y1 = at.y + 0.25 * label->fontSize;
        for (const Segment& segment : drawn) {
          for (int i = 0; i <= 100; ++i) {
            const double t = i / 100.0;
            const double x = segment.a.x + t * (segment.b.x - segment.a.x);
            const double y = segment.a.y + t * (segment.b.y - segment.a.y);
            ASSERT_FALSE(x > x0 && x < x0 + width && y > y0 && y < y1)
                << where << ": \"" << label->text << "\" crosses the drawing at " << x << ", " << y;
          }
        }
      }
      // The welds and the arrows stay between the caption's strip and the scale bar's.
      for (const Segment& segment : drawn) {
        for (const PicturePoint& p : {segment.a, segment.b}) {
          EXPECT_GT(p.y, compact ? 20.0 : 30.0) << where;
          EXPECT_LT(p.y, picture.height - (compact ? 20.0 : 46.0)) << where;
        }
      }
    }
  }
}

}  // namespace
}  // namespace orvanta

namespace orvanta {
namespace {

// The texts of a picture's groups of one role.
std::vector<std::string> TextsOf(const Picture& picture, const std::string& role) {
  std::vector<std::string> texts;
  for (const ShapeGroup& g : picture.groups) {
    if (g.role != role) continue;
    for (const Shape& shape : g.shapes) {
      if (shape.kind == ShapeKind::Text) texts.push_back(shape.text);
    }
  }
  return texts;
}

// The weld group's picture and the bolt group's name the instantaneous center alike.
TEST(DrawingTest, WeldAndBoltPicturesNameTheCenterAlike) {
  const CaseResult weld = Solve(PatternKind::CLoadRight, 10, 5, 4, 30);
  ASSERT_TRUE(weld.solution.has_value());
  const std::vector<std::string> weldTexts =
      TextsOf(DrawSolution(*weld.solution, weld.C, true), "ic");
  ASSERT_EQ(weldTexts.size(), 1U);

  BoltGroup group;
  group.bolts = {{0, 0}, {0, 3}, {0, 6}, {3, 0}, {3, 3}, {3, 6}};
  group.loadPoint = {8, 3};
  Quiet observer;
  SearchOptions options;
  options.withElements = true;
  const BoltResult bolts = SolveBoltCase(group, observer, options);
  ASSERT_TRUE(bolts.ic.has_value());
  EXPECT_EQ(TextsOf(DrawBoltSolution(group, bolts), "ic"), weldTexts);
  EXPECT_EQ(weldTexts.front(), "I.C.");
}

}  // namespace
}  // namespace orvanta
