#include "drawing/drawing.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

#include "format/number_format.h"
#include "presentation/drawing_texts.h"
#include "solver/bolt_law.h"

namespace orvanta {
namespace {

constexpr Rgb kInk{33, 37, 41};
constexpr Rgb kWeld{40, 40, 40};
constexpr Rgb kLoad{0, 92, 175};
constexpr Rgb kCenter{120, 40, 160};
constexpr Rgb kCritical{214, 0, 0};
constexpr Rgb kMuted{110, 110, 110};

// The frame of the drawing area: the legend's strip on the right, the caption above, the scale
// bar's strip below, and the sizes of the texts.
struct Frame {
  double legendWidth = 226.0;
  double margin = 28.0;
  double captionHeight = 30.0;
  double bottom = 46.0;  // the scale bar's strip
  double captionSize = 15.0;
  double labelSize = 12.0;
  double markSize = 13.0;  // "P" is two points larger
  double loadArrowMin = 40.0;
  double loadArrowMax = 110.0;
  // The scale bar in the lower right corner, its label left of it (the window's picture box
  // keeps its lower left corner for its controls).
  bool scaleAtRight = false;
};

// Force arrows: every element's is drawn while the welds give each element kDenseArrowGap pixels
// of their length in the picture (compact: kCompactDenseArrowGap); a denser group is thinned to tails at
// least kArrowSpacing (kCompactArrowSpacing) pixels apart, so that its arrows can be told apart.
constexpr double kDenseArrowGap = 5.0;
// The longest force arrow, as a fraction of the group's radius.
constexpr double kForceArrowReach = 0.32;
constexpr double kCompactDenseArrowGap = 4.0;
constexpr double kArrowSpacing = 10.0;
constexpr double kCompactArrowSpacing = 8.0;

Frame FrameFor(const PictureOptions& options) {
  if (!options.compact) return {};
  return {0.0, 10.0, 20.0, 20.0, 12.0, 10.0, 11.0, 26.0, 60.0, true};
}

Shape Line(PicturePoint a, PicturePoint b, Rgb color, double width, bool dashed = false) {
  Shape s;
  s.kind = ShapeKind::Line;
  s.points = {a, b};
  s.stroke = color;
  s.strokeWidth = width;
  s.dashed = dashed;
  return s;
}

Shape Circle(PicturePoint c, double radius, Rgb stroke, double width, bool filled = false,
             Rgb fill = {}) {
  Shape s;
  s.kind = ShapeKind::Circle;
  s.points = {c};
  s.radius = radius;
  s.stroke = stroke;
  s.strokeWidth = width;
  s.filled = filled;
  s.fill = fill;
  return s;
}

Shape Text(PicturePoint at, std::string text, double size, TextAnchor anchor = TextAnchor::Start,
           Rgb color = kInk, bool bold = false) {
  Shape s;
  s.kind = ShapeKind::Text;
  s.points = {at};
  s.text = std::move(text);
  s.fontSize = size;
  s.anchor = anchor;
  s.stroked = false;
  s.filled = true;
  s.fill = color;
  s.bold = bold;
  return s;
}

// A text centred on `at` as far as it fits between x0 and x1, else moved inside them. The width
// is estimated (0.6 em a character, wider than the sans serif's digits and lower case letters),
// since the picture is made without a font.
Shape TextInside(PicturePoint at, std::string text, double size, double x0, double x1, Rgb color) {
  const double half = 0.3 * size * static_cast<double>(text.size());
  at.x = std::max(x0 + half, std::min(at.x, x1 - half));
  return Text(at, std::move(text), size, TextAnchor::Middle, color);
}

// A segment the drawing occupies (a weld, a force arrow, the load's arrow), and how far on each
// side of its line it reaches.
struct Occupied {
  PicturePoint a;
  PicturePoint b;
  double half = 1.0;
};

// The box a text takes, estimated as TextInside does (0.6 em a character, the height of its
// capitals and descenders about its baseline).
struct Box {
  double x0, y0, x1, y1;
};

Box TextBox(const Shape& text) {
  const double width = 0.6 * text.fontSize * static_cast<double>(text.text.size());
  const PicturePoint at = text.points[0];
  const double x0 = text.anchor == TextAnchor::Start    ? at.x
                    : text.anchor == TextAnchor::Middle ? at.x - width / 2
                                                        : at.x - width;
  return {x0, at.y - 0.8 * text.fontSize, x0 + width, at.y + 0.25 * text.fontSize};
}

// Whether a segment, widened by `half`, crosses a box: the box grown by `half` is clipped against
// the segment (Liang–Barsky).
bool Crosses(const Occupied& s, const Box& box) {
  const double x0 = box.x0 - s.half, x1 = box.x1 + s.half;
  const double y0 = box.y0 - s.half, y1 = box.y1 + s.half;
  const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
  double t0 = 0.0, t1 = 1.0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {s.a.x - x0, x1 - s.a.x, s.a.y - y0, y1 - s.a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  return true;
}

// Of the candidate places of a label (texts alike but for their point and anchor), the first that
// crosses nothing the drawing occupies and stays inside `area`; else the one that crosses least.
Shape PlaceLabel(const std::vector<Shape>& candidates, const std::vector<Occupied>& occupied,
                 const Box& area) {
  std::size_t best = 0;
  std::size_t fewest = static_cast<std::size_t>(-1);
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const Box box = TextBox(candidates[i]);
    std::size_t hits = box.x0 < area.x0 || box.x1 > area.x1 || box.y0 < area.y0 ||
                               box.y1 > area.y1
                           ? 1000
                           : 0;
    for (const Occupied& s : occupied) hits += Crosses(s, box) ? 1 : 0;
    if (hits == 0) return candidates[i];
    if (hits < fewest) {
      fewest = hits;
      best = i;
    }
  }
  return candidates[best];
}

// An arrow from `tail` to `tip`: a shaft and a filled head of the given length.
void Arrow(std::vector<Shape>& out, PicturePoint tail, PicturePoint tip, Rgb color, double width,
           double head) {
  const double dx = tip.x - tail.x;
  const double dy = tip.y - tail.y;
  const double length = std::hypot(dx, dy);
  if (!(length > 0)) return;
  const double ux = dx / length;
  const double uy = dy / length;
  head = std::min(head, length * 0.6);
  const PicturePoint base{tip.x - ux * head, tip.y - uy * head};
  out.push_back(Line(tail, base, color, width));
  Shape h;
  h.kind = ShapeKind::Polygon;
  const double half = head * 0.38;
  h.points = {
      tip, {base.x - uy * half, base.y + ux * half}, {base.x + uy * half, base.y - ux * half}};
  h.stroked = false;
  h.filled = true;
  h.fill = color;
  out.push_back(h);
}

// A length of 1, 2 or 5 times a power of ten near `target`.
double RoundLength(double target) {
  const double power = std::pow(10.0, std::floor(std::log10(target)));
  for (const double m : {5.0, 2.0, 1.0}) {
    if (m * power <= target) return m * power;
  }
  return power;
}

// Where a ray from `from` along (ux, uy) leaves the rectangle [x0, x1] × [y0, y1] (from inside).
PicturePoint EdgePoint(PicturePoint from, double ux, double uy, double x0, double y0, double x1,
                       double y1) {
  double t = 1e300;
  if (ux > 0) t = std::min(t, (x1 - from.x) / ux);
  if (ux < 0) t = std::min(t, (x0 - from.x) / ux);
  if (uy > 0) t = std::min(t, (y1 - from.y) / uy);
  if (uy < 0) t = std::min(t, (y0 - from.y) / uy);
  return {from.x + ux * t, from.y + uy * t};
}

}  // namespace

// The elements whose force arrows are drawn: all of them where the welds (`weldPixels` long in
// the picture) give each element at least `denseGap` pixels; else as many as keep `spacing` between any
// two tails, taken in the elements' order along the welds, the critical element's first, so that
// a dense group (a custom group's refined model has thousands of elements) shows arrows that can
// be told apart and the critical one always.
template <typename At>
std::vector<std::size_t> ShownForces(const std::vector<ElementState>& elements, const At& at,
                                     double weldPixels, double denseGap, double spacing) {
  std::vector<std::size_t> all(elements.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
  if (weldPixels >= denseGap * static_cast<double>(elements.size())) return all;

  // Tails kept, hashed by the cell of side `spacing` they lie in.
  std::unordered_map<long long, std::vector<PicturePoint>> cells;
  const auto cellOf = [spacing](double v) { return static_cast<long long>(std::floor(v / spacing)); };
  const auto key = [](long long cx, long long cy) { return cx * 2000003LL + cy; };
  const auto clear = [&](const PicturePoint& p) {
    const long long cx = cellOf(p.x), cy = cellOf(p.y);
    for (long long dx = -1; dx <= 1; ++dx) {
      for (long long dy = -1; dy <= 1; ++dy) {
        const auto found = cells.find(key(cx + dx, cy + dy));
        if (found == cells.end()) continue;
        for (const PicturePoint& q : found->second) {
          if (std::hypot(p.x - q.x, p.y - q.y) < spacing) return false;
        }
      }
    }
    return true;
  };
  const auto keep = [&](const PicturePoint& p) { cells[key(cellOf(p.x), cellOf(p.y))].push_back(p); };
  std::vector<std::size_t> shown;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (!elements[i].critical) continue;
    keep(at(elements[i].x, elements[i].y));
    shown.push_back(i);
  }
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (elements[i].critical) continue;
    const PicturePoint p = at(elements[i].x, elements[i].y);
    if (!clear(p)) continue;
    keep(p);
    shown.push_back(i);
  }
  std::sort(shown.begin(), shown.end());
  return shown;
}

Rgb UtilizationColor(double utilization) {
  const double u = std::clamp(std::isfinite(utilization) ? utilization : 0.0, 0.0, 1.0);
  // Pale blue-grey (170, 190, 215) through amber (235, 160, 40) to deep red (190, 20, 20).
  const auto mix = [](double a, double b, double t) {
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
  };
  if (u < 0.5) {
    const double t = u / 0.5;
    return {mix(150, 235, t), mix(175, 160, t), mix(210, 40, t)};
  }
  const double t = (u - 0.5) / 0.5;
  return {mix(235, 190, t), mix(160, 20, t), mix(40, 20, t)};
}

Picture DrawSolution(const Solution& solution, double C, bool converged,
                     const PictureOptions& options) {
  Picture picture;
  picture.width = options.width;
  picture.height = options.height;
  const Frame frame = FrameFor(options);
  const std::string_view sep = options.decimalSeparator;

  // The drawing area, left of the legend, below the caption, above the scale bar.
  const double ax0 = frame.margin;
  const double ay0 = frame.captionHeight + frame.margin;
  const double ax1 = picture.width - frame.legendWidth - frame.margin;
  const double ay1 = picture.height - frame.bottom - frame.margin;

  // The group's extent and radius about the centroid.
  double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0, radius = 0.0;
  for (const WeldLine& line : solution.lines) {
    for (const WeldPoint& p : {line.Start, line.End}) {
      minX = std::min(minX, p.X);
      maxX = std::max(maxX, p.X);
      minY = std::min(minY, p.Y);
      maxY = std::max(maxY, p.Y);
      radius = std::max(radius, std::hypot(p.X, p.Y));
    }
  }
  if (!(radius > 0)) radius = 1.0;
  const double centerDistance =
      solution.hasCenter ? std::hypot(solution.center.X, solution.center.Y) : 0.0;
  const bool centerInside = solution.hasCenter && centerDistance <= options.farCenter * radius;
  const double loadDistance = std::hypot(solution.loadPoint.X, solution.loadPoint.Y);
  const bool loadInside = loadDistance <= options.farLoad * radius;
  // The load's point, the center and a margin about the group for the arrows.
  const double pad = 0.25 * radius;
  minX -= pad;
  maxX += pad;
  minY -= pad;
  maxY += pad;
  // The force arrows' tips, so that no arrow reaches into the caption or the scale bar's strip.
  {
    double largestForce = 0.0;
    for (const ElementState& e : solution.elements) {
      largestForce = std::max(largestForce, std::hypot(e.fx, e.fy));
    }
    const double reach = largestForce > 0 ? kForceArrowReach * radius / largestForce : 0.0;
    for (const ElementState& e : solution.elements) {
      minX = std::min(minX, e.x + reach * e.fx);
      maxX = std::max(maxX, e.x + reach * e.fx);
      minY = std::min(minY, e.y + reach * e.fy);
      maxY = std::max(maxY, e.y + reach * e.fy);
    }
  }
  if (loadInside) {
    minX = std::min(minX, solution.loadPoint.X - pad);
    maxX = std::max(maxX, solution.loadPoint.X + pad);
    minY = std::min(minY, solution.loadPoint.Y - pad);
    maxY = std::max(maxY, solution.loadPoint.Y + pad);
  }
  if (centerInside) {
    minX = std::min(minX, solution.center.X - pad);
    maxX = std::max(maxX, solution.center.X + pad);
    minY = std::min(minY, solution.center.Y - pad);
    maxY = std::max(maxY, solution.center.Y + pad);
  }
  const double k = std::min((ax1 - ax0) / (maxX - minX), (ay1 - ay0) / (maxY - minY));
  const double ox = (ax0 + ax1) / 2 - k * (minX + maxX) / 2;
  const double oy = (ay0 + ay1) / 2 + k * (minY + maxY) / 2;
  const auto at = [&](double x, double y) { return PicturePoint{ox + k * x, oy - k * y}; };
  picture.pixelsPerUnit = k;
  picture.centroid = at(0.0, 0.0);
  picture.centerInside = centerInside;

  // Caption.
  {
    ShapeGroup g{"caption", {}};
    std::string caption = PictureCaption(C, converged, sep);
    if (options.compact) {
      // C alone: the center's place is written beside the picture.
    } else if (solution.hasCenter) {
      caption += "    I.C. " + CenterPlaceText(solution.center.X, solution.center.Y, sep);
    } else {
      caption += "    " + std::string(kCaptionConcentric);
    }
    g.shapes.push_back(Text({frame.margin, frame.captionHeight * 0.8}, caption, frame.captionSize,
                            TextAnchor::Start, kInk, true));
    picture.groups.push_back(std::move(g));
  }

  // What the labels keep clear of: the welds, the force arrows and the load's arrow.
  std::vector<Occupied> occupied;
  const Box labelArea{0.0, frame.captionHeight, picture.width - frame.legendWidth,
                      picture.height - frame.bottom};

  // Welds.
  {
    ShapeGroup g{"weld", {}};
    for (const WeldLine& line : solution.lines) {
      Shape s = Line(at(line.Start.X, line.Start.Y), at(line.End.X, line.End.Y), kWeld, 7.0);
      s.stroke = {200, 200, 200};
      g.shapes.push_back(s);
      g.shapes.push_back(
          Line(at(line.Start.X, line.Start.Y), at(line.End.X, line.End.Y), kWeld, 2.0));
      occupied.push_back({at(line.Start.X, line.Start.Y), at(line.End.X, line.End.Y), 4.0});
    }
    picture.groups.push_back(std::move(g));
  }

  // The element forces, the longest arrow a third of the group's radius.
  double largest = 0.0;
  for (const ElementState& e : solution.elements) {
    largest = std::max(largest, std::hypot(e.fx, e.fy));
  }
  const double arrowScale = largest > 0 ? kForceArrowReach * radius * k / largest : 0.0;
  const double head = std::clamp(0.05 * radius * k, 4.0, 9.0);
  const ElementState* critical = nullptr;
  double weldPixels = 0.0;
  for (const WeldLine& line : solution.lines) {
    weldPixels += k * std::hypot(line.End.X - line.Start.X, line.End.Y - line.Start.Y);
  }
  const std::vector<std::size_t> shown =
      ShownForces(solution.elements, at, weldPixels,
                  options.compact ? kCompactDenseArrowGap : kDenseArrowGap,
                  options.compact ? kCompactArrowSpacing : kArrowSpacing);
  for (std::size_t i : shown) {
    const ElementState& e = solution.elements[i];
    ShapeGroup g{"force", {}};
    const PicturePoint tail = at(e.x, e.y);
    const PicturePoint tip{tail.x + arrowScale * e.fx, tail.y - arrowScale * e.fy};
    Arrow(g.shapes, tail, tip, UtilizationColor(e.utilization), 1.6, head);
    occupied.push_back({tail, tip, 2.0});
    picture.groups.push_back(std::move(g));
  }
  for (const ElementState& e : solution.elements) {
    if (e.critical) critical = &e;
  }
  picture.forcesShown = shown.size();
  if (critical != nullptr) {
    ShapeGroup g{"critical", {}};
    g.shapes.push_back(Circle(at(critical->x, critical->y), 8.0, kCritical, 2.2));
    picture.groups.push_back(std::move(g));
  }

  // The centroid: a circle with a cross.
  {
    ShapeGroup g{"centroid", {}};
    const PicturePoint c = picture.centroid;
    g.shapes.push_back(Circle(c, 6.0, kInk, 1.5, true, {255, 255, 255}));
    g.shapes.push_back(Line({c.x - 10, c.y}, {c.x + 10, c.y}, kInk, 1.2));
    g.shapes.push_back(Line({c.x, c.y - 10}, {c.x, c.y + 10}, kInk, 1.2));
    picture.groups.push_back(std::move(g));
  }

  // The load: its line of action across the drawing area, and an arrow that ends at its point.
  {
    ShapeGroup g{"load", {}};
    const double ux = solution.loadDirection.X;
    const double uy = -solution.loadDirection.Y;  // picture y points down
    PicturePoint point = at(solution.loadPoint.X, solution.loadPoint.Y);
    const double length = std::clamp(0.45 * radius * k, frame.loadArrowMin, frame.loadArrowMax);
    if (loadInside) {
      g.shapes.push_back(Line(EdgePoint(point, -ux, -uy, ax0, ay0, ax1, ay1),
                              EdgePoint(point, ux, uy, ax0, ay0, ax1, ay1), kLoad, 1.2, true));
    } else {
      // The line of action lies outside the drawing: the arrow stands inside its edge, on the
      // load's side, with a short piece of the line and the distance written above it.
      const double dx = solution.loadPoint.X / loadDistance;
      const double dy = -solution.loadPoint.Y / loadDistance;
      const double inset = length + 14;
      point =
          EdgePoint(picture.centroid, dx, dy, ax0 + inset, ay0 + inset, ax1 - inset, ay1 - inset);
      const PicturePoint a{point.x - ux * (length + 24), point.y - uy * (length + 24)};
      g.shapes.push_back(Line(a, {point.x + ux * 36, point.y + uy * 36}, kLoad, 1.2, true));
      // Its distance above the piece of line, else below it, else in a corner of the drawing
      // area on the load's side: where it crosses no weld or arrow.
      const std::string text = FarLoadText(loadDistance, sep);
      const double x1 = picture.width - frame.legendWidth - frame.margin;
      const double top = ay0 + frame.labelSize, bottom = ay1;
      const double first = dy < 0 ? top : bottom, second = dy < 0 ? bottom : top;
      const double near = dx < 0 ? ax0 : ax1;
      const TextAnchor nearAnchor = dx < 0 ? TextAnchor::Start : TextAnchor::End;
      g.shapes.push_back(PlaceLabel(
          {TextInside({point.x, std::min(a.y, point.y + uy * 36) - 10}, text, frame.labelSize,
                      frame.margin, x1, kLoad),
           TextInside({point.x, std::max(a.y, point.y + uy * 36) + 20}, text, frame.labelSize,
                      frame.margin, x1, kLoad),
           Text({near, first}, text, frame.labelSize, nearAnchor, kLoad),
           Text({near, second}, text, frame.labelSize, nearAnchor, kLoad)},
          occupied, labelArea));
    }
    Arrow(g.shapes, {point.x - ux * length, point.y - uy * length}, point, kLoad, 3.0, 14.0);
    // "P" beside the arrow's tail, on the side away from the centroid, unless a weld or an arrow
    // is there: then the other side, beyond the tail, or beside the middle of the arrow.
    const double side =
        (point.x - picture.centroid.x) * -uy + (point.y - picture.centroid.y) * ux >= 0 ? 1.0
                                                                                        : -1.0;
    std::vector<Shape> places;
    for (const double along : {length, length + 16, length + 30, length / 2, length / 5}) {
      for (const double off : {14.0 * side, -14.0 * side, 26.0 * side, -26.0 * side}) {
        const double beside = along > length ? 0.0 : off;
        places.push_back(
            Text({point.x - ux * along - uy * beside, point.y - uy * along + ux * beside + 5}, "P",
                 frame.markSize + 2, TextAnchor::Middle, kLoad, true));
      }
    }
    g.shapes.push_back(PlaceLabel(places, occupied, labelArea));
    occupied.push_back({{point.x - ux * length, point.y - uy * length}, point, 3.0});
    picture.groups.push_back(std::move(g));
  }

  // The instantaneous center: in place, or an arrow at the edge towards it with its distance.
  if (solution.hasCenter) {
    if (centerInside) {
      ShapeGroup g{"ic", {}};
      const PicturePoint c = at(solution.center.X, solution.center.Y);
      g.shapes.push_back(Circle(c, 5.0, kCenter, 2.0, true, kCenter));
      g.shapes.push_back(Circle(c, 10.0, kCenter, 1.5));
      // "I.C." below the mark, else where it crosses no weld or arrow.
      std::vector<Shape> places;
      for (const PicturePoint place : {PicturePoint{c.x, c.y + 26}, PicturePoint{c.x, c.y - 15},
                                       PicturePoint{c.x + 14, c.y + 5}, PicturePoint{c.x - 14, c.y + 5},
                                       PicturePoint{c.x, c.y + 40}, PicturePoint{c.x, c.y - 29},
                                       PicturePoint{c.x + 28, c.y + 5}, PicturePoint{c.x - 28, c.y + 5}}) {
        const TextAnchor anchor = place.x > c.x + 1   ? TextAnchor::Start
                                  : place.x < c.x - 1 ? TextAnchor::End
                                                      : TextAnchor::Middle;
        places.push_back(Text(place, "I.C.", frame.markSize, anchor, kCenter, true));
      }
      g.shapes.push_back(PlaceLabel(places, occupied, labelArea));
      picture.groups.push_back(std::move(g));
    } else {
      ShapeGroup g{"ic far", {}};
      const double dx = solution.center.X / centerDistance;
      const double dy = -solution.center.Y / centerDistance;
      const PicturePoint edge =
          EdgePoint(picture.centroid, dx, dy, ax0 + 6, ay0 + 6, ax1 - 6, ay1 - 6);
      const PicturePoint start{edge.x - dx * 60, edge.y - dy * 60};
      Shape dashedLine = Line(picture.centroid, start, kCenter, 1.2, true);
      g.shapes.push_back(dashedLine);
      Arrow(g.shapes, start, edge, kCenter, 2.5, 13.0);
      // The label beside the arrow, inside the area.
      const TextAnchor anchor = dx > 0.3    ? TextAnchor::End
                                : dx < -0.3 ? TextAnchor::Start
                                            : TextAnchor::Middle;
      // Beside the arrow's start, on the side away from its head; else the other side, or
      // beside its middle, where it crosses no weld or arrow.
      const double ly = dy > 0 ? start.y - 10 : start.y + 22;
      const double other = dy > 0 ? start.y + 22 : start.y - 10;
      const PicturePoint middle{(start.x + edge.x) / 2, (start.y + edge.y) / 2};
      std::vector<Shape> places;
      for (const PicturePoint place :
           {PicturePoint{start.x, ly}, PicturePoint{start.x, other}, PicturePoint{middle.x, ly},
            PicturePoint{middle.x, other}, PicturePoint{middle.x - 14, middle.y + 5},
            PicturePoint{middle.x + 14, middle.y + 5}}) {
        const TextAnchor side = place.x < middle.x - 1 && place.y > middle.y ? TextAnchor::End
                              : place.x > middle.x + 1 && place.y > middle.y ? TextAnchor::Start
                                                                           : anchor;
        places.push_back(Text(place, FarCenterText(centerDistance, sep), frame.labelSize + 0.5,
                              side, kCenter, true));
      }
      // Last, the corners of the drawing area on the arrow's side, where a tall group leaves room.
      const double top = ay0 + frame.labelSize, bottom = ay1;
      const double first = dy < 0 ? top : bottom, second = dy < 0 ? bottom : top;
      for (const double y : {first, second}) {
        places.push_back(Text({ax0, y}, FarCenterText(centerDistance, sep), frame.labelSize + 0.5,
                              TextAnchor::Start, kCenter, true));
        places.push_back(Text({ax1, y}, FarCenterText(centerDistance, sep), frame.labelSize + 0.5,
                              TextAnchor::End, kCenter, true));
      }
      g.shapes.push_back(PlaceLabel(places, occupied, labelArea));
      picture.groups.push_back(std::move(g));
    }
  }

  // The scale bar: a round length near a fifth of the drawing area's width.
  {
    ShapeGroup g{"scale", {}};
    const double length = RoundLength((ax1 - ax0) / 5 / k);
    const double y = picture.height - frame.margin - (frame.scaleAtRight ? 2.0 : 0.0);
    const double x0 = frame.scaleAtRight ? picture.width - frame.margin - length * k : frame.margin;
    const double x1 = x0 + length * k;
    g.shapes.push_back(Line({x0, y}, {x1, y}, kInk, 2.0));
    g.shapes.push_back(Line({x0, y - 5}, {x0, y + 5}, kInk, 1.5));
    g.shapes.push_back(Line({x1, y - 5}, {x1, y + 5}, kInk, 1.5));
    if (frame.scaleAtRight) {
      g.shapes.push_back(Text({x0 - 8, y + 4}, ScaleBarText(length, sep, options.lengthUnit),
                              frame.labelSize, TextAnchor::End));
    } else {
      g.shapes.push_back(
          Text({x1 + 8, y + 4}, ScaleBarText(length, sep, options.lengthUnit), frame.labelSize));
    }
    picture.groups.push_back(std::move(g));
  }

  // The legend, on the right (none in a compact picture).
  if (!options.compact) {
    ShapeGroup g{"legend", {}};
    const double x = picture.width - frame.legendWidth + 4;
    double y = frame.captionHeight + frame.margin + 8;
    const double step = 30.0;
    const double tx = x + 44;
    Shape box;
    box.kind = ShapeKind::Polygon;
    const bool thinned = picture.forcesShown < solution.elements.size();
    const double extra = thinned ? 20.0 : 0.0;
    box.points = {{x - 10, y - 22},
                  {picture.width - 10, y - 22},
                  {picture.width - 10, y + 7 * step - 6 + extra},
                  {x - 10, y + 7 * step - 6 + extra}};
    box.stroke = {205, 205, 205};
    box.filled = true;
    box.fill = {250, 250, 250};
    g.shapes.push_back(box);

    Shape weld = Line({x, y - 4}, {x + 32, y - 4}, {200, 200, 200}, 7.0);
    g.shapes.push_back(weld);
    g.shapes.push_back(Line({x, y - 4}, {x + 32, y - 4}, kWeld, 2.0));
    g.shapes.push_back(Text({tx, y}, std::string(kLegendWeld), 12.5));
    y += step;
    g.shapes.push_back(Circle({x + 16, y - 4}, 6.0, kInk, 1.5, true, {255, 255, 255}));
    g.shapes.push_back(Line({x + 6, y - 4}, {x + 26, y - 4}, kInk, 1.2));
    g.shapes.push_back(Line({x + 16, y - 14}, {x + 16, y + 6}, kInk, 1.2));
    g.shapes.push_back(Text({tx, y}, std::string(kLegendCentroid), 12.5));
    y += step;
    Arrow(g.shapes, {x, y - 4}, {x + 32, y - 4}, kLoad, 3.0, 11.0);
    g.shapes.push_back(Text({tx, y}, std::string(kLegendLoad), 12.5));
    y += step;
    g.shapes.push_back(Circle({x + 16, y - 4}, 4.0, kCenter, 2.0, true, kCenter));
    g.shapes.push_back(Circle({x + 16, y - 4}, 8.0, kCenter, 1.5));
    g.shapes.push_back(Text({tx, y}, std::string(kLegendCenter), 12.5));
    y += step;
    Arrow(g.shapes, {x, y - 4}, {x + 32, y - 4}, UtilizationColor(0.75), 1.6, 7.0);
    g.shapes.push_back(Text({tx, y}, std::string(kLegendForce), 12.5));
    y += 18;
    for (int i = 0; i < 10; ++i) {
      Shape cell;
      cell.kind = ShapeKind::Polygon;
      const double cx = tx + i * 13.0;
      cell.points = {{cx, y - 9}, {cx + 13, y - 9}, {cx + 13, y}, {cx, y}};
      cell.stroked = false;
      cell.filled = true;
      cell.fill = UtilizationColor((i + 0.5) / 10);
      g.shapes.push_back(cell);
    }
    g.shapes.push_back(
        Text({tx, y + 14}, std::string(kLegendUtilization), 10.5, TextAnchor::Start, kMuted));
    y += step + 12;
    g.shapes.push_back(Circle({x + 16, y - 4}, 8.0, kCritical, 2.2));
    g.shapes.push_back(Text({tx, y}, std::string(kLegendCritical), 12.5));
    if (thinned) {
      g.shapes.push_back(Text({x, y + 24},
                              ForcesShownText(picture.forcesShown, solution.elements.size()),
                              10.5, TextAnchor::Start, kMuted));
    }
    picture.groups.push_back(std::move(g));
  }
  return picture;
}

Picture DrawBoltSolution(const BoltGroup& group, const BoltResult& result,
                         const PictureOptions& options) {
  const Frame frame = FrameFor(options);
  Picture picture;
  picture.width = options.width;
  picture.height = options.height;
  const std::string unit(GroupUnitsName(group.units));
  const std::string sep = options.decimalSeparator;
  // Lengths from the centroid, the user's unit; the size is the farthest bolt.
  double size = 0.0;
  for (const BoltState& b : result.bolts) size = std::max(size, std::hypot(b.x, b.y));
  if (!(size > 0)) size = 1.0;
  const bool converged = result.status == SearchStatus::Converged;
  const bool centerInside =
      result.ic && std::hypot(result.ic->X, result.ic->Y) <= options.farCenter * size;
  double x0 = -size, x1 = size, y0 = -size, y1 = size;
  if (centerInside) {
    x0 = std::min(x0, result.ic->X);
    x1 = std::max(x1, result.ic->X);
    y0 = std::min(y0, result.ic->Y);
    y1 = std::max(y1, result.ic->Y);
  }
  const double left = frame.margin;
  const double right = options.width - frame.margin;
  const double top = frame.margin + frame.captionHeight;
  const double bottom = options.height - frame.bottom;
  const double pad = frame.loadArrowMax;
  const double scale = std::min((right - left - 2 * pad) / (x1 - x0), (bottom - top - 2 * pad) / (y1 - y0));
  picture.pixelsPerUnit = scale;
  const double cx = 0.5 * (left + right) - 0.5 * (x0 + x1) * scale;
  const double cy = 0.5 * (top + bottom) + 0.5 * (y0 + y1) * scale;
  const auto at = [&](double x, double y) { return PicturePoint{cx + x * scale, cy - y * scale}; };
  picture.centroid = at(0, 0);
  picture.centerInside = centerInside;

  // The bolts, a tenth of the smallest spacing wide at most.
  const double boltRadius = std::clamp(0.06 * size * scale, 4.0, 12.0);
  {
    ShapeGroup g{"bolt", {}};
    for (const BoltState& b : result.bolts) g.shapes.push_back(Circle(at(b.x, b.y), boltRadius, kWeld, 1.6, true, {235, 235, 235}));
    picture.groups.push_back(std::move(g));
  }
  // The forces: the largest as long as a third of the group's radius on the page, each shaded by
  // its share of one bolt's ultimate strength.
  double largest = 0.0;
  for (const BoltState& b : result.bolts) largest = std::max(largest, std::hypot(b.fx, b.fy));
  if (largest > 0) {
    ShapeGroup g{"force", {}};
    const double length = std::max(24.0, 0.45 * size * scale);
    for (const BoltState& b : result.bolts) {
      const double f = std::hypot(b.fx, b.fy);
      const PicturePoint tail = at(b.x, b.y);
      const PicturePoint tip{tail.x + b.fx / largest * length, tail.y - b.fy / largest * length};
      Arrow(g.shapes, tail, tip, UtilizationColor(f / kBoltUltimateStrength), 1.6, 8.0);
    }
    picture.groups.push_back(std::move(g));
  }
  if (result.critical >= 0) {
    ShapeGroup g{"critical", {}};
    const BoltState& b = result.bolts[static_cast<std::size_t>(result.critical)];
    g.shapes.push_back(Circle(at(b.x, b.y), boltRadius + 5.0, kCritical, 2.2));
    picture.groups.push_back(std::move(g));
  }
  {
    ShapeGroup g{"centroid", {}};
    const PicturePoint c = at(0, 0);
    g.shapes.push_back(Circle(c, 5.0, kInk, 1.2));
    g.shapes.push_back(Line({c.x - 8, c.y}, {c.x + 8, c.y}, kInk, 1.0));
    g.shapes.push_back(Line({c.x, c.y - 8}, {c.x, c.y + 8}, kInk, 1.0));
    picture.groups.push_back(std::move(g));
  }
  if (result.ic) {
    const double distance = std::hypot(result.ic->X, result.ic->Y);
    if (centerInside) {
      ShapeGroup g{"ic", {}};
      const PicturePoint o = at(result.ic->X, result.ic->Y);
      g.shapes.push_back(Line({o.x - 7, o.y - 7}, {o.x + 7, o.y + 7}, kCenter, 2.0));
      g.shapes.push_back(Line({o.x - 7, o.y + 7}, {o.x + 7, o.y - 7}, kCenter, 2.0));
      g.shapes.push_back(Text({o.x + 10, o.y - 8}, "I.C.", frame.labelSize, TextAnchor::Start, kCenter, true));
      picture.groups.push_back(std::move(g));
    } else if (distance > 0) {
      ShapeGroup g{"ic far", {}};
      const double ux = result.ic->X / distance;
      const double uy = result.ic->Y / distance;
      const PicturePoint c = at(0, 0);
      const PicturePoint edge = EdgePoint(c, ux, -uy, left + 20, top + 20, right - 20, bottom - 20);
      Arrow(g.shapes, c, edge, kCenter, 1.2, 9.0);
      g.shapes.push_back(Text({edge.x, edge.y - 10},
                              "IC " + FormatNumber(distance, 0, 3, sep) + " " + unit + " away",
                              frame.labelSize, TextAnchor::Middle, kCenter));
      picture.groups.push_back(std::move(g));
    }
  }
  // The load: an arrow along its line of action ending at the point where it was given, drawn
  // from the side it comes from.
  {
    ShapeGroup g{"load", {}};
    const double len = std::hypot(group.loadDirection.X, group.loadDirection.Y);
    const double dx = group.loadDirection.X / len;
    const double dy = group.loadDirection.Y / len;
    const WeldPoint q{group.loadPoint.X - result.centroid.X, group.loadPoint.Y - result.centroid.Y};
    PicturePoint tip = at(q.X, q.Y);
    tip.x = std::clamp(tip.x, left + 10, right - 10);
    tip.y = std::clamp(tip.y, top + 10, bottom - 10);
    const PicturePoint tail{tip.x - dx * frame.loadArrowMax, tip.y + dy * frame.loadArrowMax};
    Arrow(g.shapes, tail, tip, kLoad, 2.4, 14.0);
    g.shapes.push_back(Text({tail.x + 6, tail.y}, "P", frame.markSize + 2, TextAnchor::Start, kLoad, true));
    picture.groups.push_back(std::move(g));
  }
  {
    ShapeGroup g{"caption", {}};
    std::string caption = result.status == SearchStatus::Concentric
                              ? "C = " + FormatNumber(result.C, 4, 4, sep) + " (load through the centroid)"
                          : converged ? "C = " + FormatNumber(result.C, 4, 4, sep)
                                      : "C = " + FormatNumber(result.estimateC, 4, 4, sep) + " (not converged)";
    caption += "   " + std::to_string(result.bolts.size()) + " bolts, " + unit;
    g.shapes.push_back(Text({left, frame.margin + frame.captionSize}, caption, frame.captionSize,
                            TextAnchor::Start, converged || result.status == SearchStatus::Concentric ? kInk : kCritical, true));
    picture.groups.push_back(std::move(g));
  }
  return picture;
}

}  // namespace orvanta
