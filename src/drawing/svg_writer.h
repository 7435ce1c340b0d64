#pragma once

#include <string>

#include "drawing/drawing.h"

namespace orvanta {

// The picture as one SVG document: every group a <g> with its role as `class`.
std::string WriteSvg(const Picture& picture);

}  // namespace orvanta
