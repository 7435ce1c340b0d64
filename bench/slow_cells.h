#pragma once

#include "geometry/patterns.h"

namespace orvanta::bench {

// The standard grid's cells with the most element evaluations in the reference search, the two
// searches that its plain step rule cannot finish, and a cell without an equilibrium at a finite
// distance. L = 10, kL = k·L, aL = a·L.
struct SlowCell {
  PatternKind kind;
  double k, a, angle;
  const char* label;
};

inline constexpr SlowCell kSlowCells[] = {
    {PatternKind::RectangleHorizontal, 0.1, 0.10, 75, "horizontal rectangle k=0.1 a=0.1 75deg"},
    {PatternKind::RectangleVertical, 0.1, 0.10, 75, "vertical rectangle k=0.1 a=0.1 75deg"},
    {PatternKind::ParallelVertical, 1.4, 1.0, 45, "vertical parallel k=1.4 a=1 45deg (cycles)"},
    {PatternKind::CLoadLeft, 1.8, 0.1, 75, "C load left k=1.8 a=0.1 75deg (creeps)"},
    {PatternKind::InvertedLLeft, 1.0, 0.2, 75, "inverted L left k=1 a=0.2 75deg (no finite IC)"},
};
inline constexpr int kSlowCellCount = sizeof(kSlowCells) / sizeof(kSlowCells[0]);

}  // namespace orvanta::bench
