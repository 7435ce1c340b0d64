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
#include "solver/coefficient.h"

namespace orvanta {
namespace {

class Quiet final : public SearchObserver {};

CoefficientResult Solve(PatternKind kind, double L, double kL, double aL, double angle) {
  Quiet observer;
  SearchOptions options;
  options.method = SearchMethod::Fast;
  options.withElements = true;
  return ComputeCoefficient(kind, L, kL, aL, angle, observer, options);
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
  const CoefficientResult r = Solve(c.kind, c.L, c.kL, c.aL, c.angle);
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
  // centroid: the load lies at (|aL|, 0), so the centroid is on the −x side of it, turned.
  const double theta = DegToRad(c.angle);
  const double dx = -std::sin(theta);
  const double dy = std::cos(theta);  // the load's direction in picture coordinates
  double nx = -dy;
  double ny = dx;
  if (nx * 1.0 + ny * 0.0 > 0) {  // the load point is at +x from the centroid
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

// The "Load at Left" shapes are laid out mirrored; mirrored back they look like their sketches:
// the load on the left of the centroid, the center on the right, the web (C) or leg (inverted L)
// on the left of the group, and the mirrored forces still balance the mirrored load.
TEST(DrawingTest, LoadAtLeftShapesAreMirroredBackToTheirSketches) {
  for (const PatternKind kind : {PatternKind::CLoadLeft, PatternKind::InvertedLLeft}) {
    SCOPED_TRACE(static_cast<int>(kind));
    const CoefficientResult r = Solve(kind, 10, 5, 4, 30);
    ASSERT_TRUE(r.solution.has_value());
    ASSERT_TRUE(IsSketchedMirrored(kind));
    const Solution& solved = *r.solution;
    const Solution s = SolutionAsSketched(kind, solved);
    EXPECT_LT(s.loadPoint.X, 0.0);
    EXPECT_GT(s.center.X, 0.0);
    EXPECT_DOUBLE_EQ(s.center.Y, solved.center.Y);
    // The vertical line (web or leg) is the leftmost part of the group, as sketched.
    double left = 0.0, verticalX = 1e300;
    for (const WeldLine& line : s.lines) {
      left = std::min({left, line.Start.X, line.End.X});
      if (line.Start.X == line.End.X && line.Start.Y != line.End.Y) verticalX = line.Start.X;
    }
    EXPECT_DOUBLE_EQ(verticalX, left);
    // The centroid from the new lower left corner: the group's extent less its old distance.
    EXPECT_NEAR(s.centroid.X, -left, 1e-12);
    EXPECT_DOUBLE_EQ(s.centroid.Y, solved.centroid.Y);

    // Equilibrium in the mirrored frame: the forces add up to C times the load's direction, and
    // their moment about the centroid is C times the load's moment.
    double fx = 0, fy = 0, moment = 0;
    for (const ElementState& e : s.elements) {
      fx += e.fx;
      fy += e.fy;
      moment += e.x * e.fy - e.y * e.fx;
    }
    const double tolerance = 1e-5 * r.C;
    EXPECT_NEAR(fx, r.C * s.loadDirection.X, tolerance);
    EXPECT_NEAR(fy, r.C * s.loadDirection.Y, tolerance);
    EXPECT_NEAR(moment,
                r.C * (s.loadPoint.X * s.loadDirection.Y - s.loadPoint.Y * s.loadDirection.X),
                1e-4 * r.C);
    // Mirrored twice it is the solution again.
    const Solution back = MirroredSolution(s);
    ASSERT_EQ(back.elements.size(), solved.elements.size());
    for (std::size_t i = 0; i < back.elements.size(); ++i) {
      EXPECT_DOUBLE_EQ(back.elements[i].x, solved.elements[i].x);
      EXPECT_DOUBLE_EQ(back.elements[i].fx, solved.elements[i].fx);
    }
    EXPECT_DOUBLE_EQ(back.loadDirection.X, solved.loadDirection.X);
    EXPECT_DOUBLE_EQ(back.centroid.X, solved.centroid.X);
  }
  // The other shapes are sketched as they are laid out.
  for (const PatternKind kind : {PatternKind::ParallelVertical, PatternKind::CLoadRight,
                                 PatternKind::InvertedLRight, PatternKind::RectangleHorizontal}) {
    EXPECT_FALSE(IsSketchedMirrored(kind));
  }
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
  const CoefficientResult r = Solve(PatternKind::CLoadRight, 10, 5, 4, 30);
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
  const CoefficientResult r = Solve(PatternKind::ParallelHorizontal, 10, 50, 100, 0);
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

}  // namespace
}  // namespace orvanta
