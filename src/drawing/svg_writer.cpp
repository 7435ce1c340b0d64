#include "drawing/svg_writer.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace orvanta {
namespace {

// A coordinate with two decimals, "." whatever the locale.
std::string Num(double v) {
  char buffer[64];
  const long long hundredths = static_cast<long long>(v * 100 + (v < 0 ? -0.5 : 0.5));
  const long long whole = (hundredths < 0 ? -hundredths : hundredths) / 100;
  const long long fraction = (hundredths < 0 ? -hundredths : hundredths) % 100;
  std::snprintf(buffer, sizeof buffer, "%s%lld.%02lld", hundredths < 0 ? "-" : "", whole, fraction);
  return buffer;
}

std::string Color(const Rgb& c) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", c.r, c.g, c.b);
  return buffer;
}

std::string Escape(std::string_view text) {
  std::string out;
  for (const char ch : text) {
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += ch;
    }
  }
  return out;
}

std::string Paint(const Shape& s) {
  std::string out;
  out += s.filled ? " fill=\"" + Color(s.fill) + "\"" : " fill=\"none\"";
  if (s.stroked) {
    out += " stroke=\"" + Color(s.stroke) + "\" stroke-width=\"" + Num(s.strokeWidth) + "\"";
    if (s.dashed) out += " stroke-dasharray=\"8 5\"";
  }
  return out;
}

std::string Points(const Shape& s) {
  std::string out;
  for (const PicturePoint& p : s.points) {
    if (!out.empty()) out += ' ';
    out += Num(p.x) + "," + Num(p.y);
  }
  return out;
}

// The finite shapes only: a shape with a coordinate that is not a number is left out.
bool Finite(const Shape& s) {
  for (const PicturePoint& p : s.points) {
    if (!(p.x == p.x) || !(p.y == p.y) || p.x > 1e12 || p.x < -1e12 || p.y > 1e12 || p.y < -1e12) {
      return false;
    }
  }
  return !s.points.empty();
}

}  // namespace

std::string WriteSvg(const Picture& picture) {
  std::string out;
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(picture.width) +
         "\" height=\"" + Num(picture.height) + "\" viewBox=\"0 0 " + Num(picture.width) + " " +
         Num(picture.height) + "\" font-family=\"DejaVu Sans, Arial, Helvetica, sans-serif\">\n";
  out += "<rect width=\"100%\" height=\"100%\" fill=\"" + Color(picture.background) + "\"/>\n";
  for (const ShapeGroup& group : picture.groups) {
    out += "<g class=\"" + Escape(group.role) + "\">\n";
    for (const Shape& s : group.shapes) {
      if (!Finite(s)) continue;
      switch (s.kind) {
        case ShapeKind::Line:
          out += "  <line x1=\"" + Num(s.points[0].x) + "\" y1=\"" + Num(s.points[0].y) +
                 "\" x2=\"" + Num(s.points[1].x) + "\" y2=\"" + Num(s.points[1].y) + "\"" +
                 Paint(s) + " stroke-linecap=\"round\"/>\n";
          break;
        case ShapeKind::Polyline:
          out += "  <polyline points=\"" + Points(s) + "\"" + Paint(s) + "/>\n";
          break;
        case ShapeKind::Polygon:
          out += "  <polygon points=\"" + Points(s) + "\"" + Paint(s) + "/>\n";
          break;
        case ShapeKind::Circle:
          out += "  <circle cx=\"" + Num(s.points[0].x) + "\" cy=\"" + Num(s.points[0].y) +
                 "\" r=\"" + Num(s.radius) + "\"" + Paint(s) + "/>\n";
          break;
        case ShapeKind::Text: {
          const char* anchor = s.anchor == TextAnchor::Middle ? "middle"
                               : s.anchor == TextAnchor::End  ? "end"
                                                              : "start";
          out += "  <text x=\"" + Num(s.points[0].x) + "\" y=\"" + Num(s.points[0].y) +
                 "\" font-size=\"" + Num(s.fontSize) + "\" text-anchor=\"" + anchor + "\"" +
                 (s.bold ? " font-weight=\"bold\"" : "") + " xml:space=\"preserve\" fill=\"" +
                 Color(s.fill) + "\">" + Escape(s.text) + "</text>\n";
          break;
        }
      }
    }
    out += "</g>\n";
  }
  out += "</svg>\n";
  return out;
}

}  // namespace orvanta
