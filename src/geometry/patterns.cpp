#include "geometry/patterns.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "geometry/angles.h"

namespace orvanta {
namespace {

constexpr std::array<std::string_view, kPatternCount> kItemTexts = {
    " Vertical Parallel",          " Horizontal Parallel",       " Vertical Rectangular",
    " Horizontal Rectangular",     " C Shape - Load at Right",   " C Shape - Load at Left",
    " Inverted L - Load at Right", " Inverted L - Load at Left",
};

constexpr std::array<std::string_view, kPatternCount> kSlugs = {
    "vertical-parallel", "horizontal-parallel", "vertical-rectangular", "horizontal-rectangular",
    "c-load-right",      "c-load-left",         "inverted-l-right",     "inverted-l-left",
};

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

WeldLine Line(double x1, double y1, double x2, double y2) {
  WeldLine line;
  line.Start = {x1, y1};
  line.End = {x2, y2};
  return line;
}

}  // namespace

std::string_view PatternItemText(PatternKind kind) {
  return kItemTexts[static_cast<std::size_t>(kind)];
}

std::string_view PatternSlug(PatternKind kind) {
  return kSlugs[static_cast<std::size_t>(kind)];
}

const std::array<PatternKind, kPatternCount>& AllPatterns() {
  static const std::array<PatternKind, kPatternCount> all = {
      PatternKind::ParallelVertical,  PatternKind::ParallelHorizontal,
      PatternKind::RectangleVertical, PatternKind::RectangleHorizontal,
      PatternKind::CLoadRight,        PatternKind::CLoadLeft,
      PatternKind::InvertedLRight,    PatternKind::InvertedLLeft,
  };
  return all;
}

std::optional<PatternKind> ParsePatternKind(std::string_view text) {
  const std::string wanted = Lower(text);
  if (wanted.size() == 1 && wanted[0] >= '0' && wanted[0] <= '7') {
    return static_cast<PatternKind>(wanted[0] - '0');
  }
  for (PatternKind kind : AllPatterns()) {
    if (wanted == PatternSlug(kind) || wanted == Lower(PatternItemText(kind).substr(1))) {
      return kind;
    }
  }
  return std::nullopt;
}

bool IsUnsymmetrical(PatternKind kind) {
  return static_cast<int>(kind) >= 4;
}

double ScaleFactor(double L, double kL) {
  if (kL != 0) return kWorkingDimension / MinOf(L, kL);
  return L > kWorkingDimension ? 1.0 : kWorkingDimension / L;
}

WeldGroup MakePatternGroup(PatternKind kind, double L, double kL) {
  switch (kind) {
    case PatternKind::ParallelVertical:
      if (kL == 0) return {Line(0, 0, 0, L), Line(0, 0, 0, L)};
      return {Line(0, 0, 0, L), Line(kL, 0, kL, L)};
    case PatternKind::ParallelHorizontal:
      return {Line(0, 0, L, 0), Line(0, kL, L, kL)};
    case PatternKind::RectangleVertical:
      return {Line(0, 0, kL, 0), Line(kL, 0, kL, L), Line(0, L, kL, L), Line(0, 0, 0, L)};
    case PatternKind::RectangleHorizontal:
      return {Line(0, 0, L, 0), Line(L, 0, L, kL), Line(0, kL, L, kL), Line(0, 0, 0, kL)};
    case PatternKind::CLoadRight:
      if (kL == 0) return {Line(0, 0, 0, L)};
      return {Line(0, 0, kL, 0), Line(0, 0, 0, L), Line(0, L, kL, L)};
    case PatternKind::CLoadLeft:
      if (kL == 0) return {Line(0, 0, 0, L)};
      return {Line(0, 0, kL, 0), Line(kL, 0, kL, L), Line(0, L, kL, L)};
    case PatternKind::InvertedLRight:
      if (kL == 0) return {Line(0, 0, 0, L)};
      return {Line(0, 0, 0, L), Line(0, L, kL, L)};
    case PatternKind::InvertedLLeft:
      if (kL == 0) return {Line(0, 0, 0, L)};
      return {Line(0, L, kL, L), Line(kL, 0, kL, L)};
  }
  return {};
}

bool IsLaidOutMirrored(PatternKind kind) {
  return kind == PatternKind::CLoadLeft || kind == PatternKind::InvertedLLeft;
}

}  // namespace orvanta
