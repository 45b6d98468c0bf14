// Rectangle clipping shared by the drawing code. Rectangles are half-open, as
// on Windows: `right` and `bottom` lie just outside.
#pragma once

#include "layer/draw.h"

#include <algorithm>

namespace layer {

inline RECT Intersect(const RECT& a, const RECT& b) {
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

inline bool IsEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

// The part of `clip` that lies on the surface.
inline RECT ClipToSurface(const Surface& s, const RECT& clip) {
  return Intersect(clip, RECT{0, 0, s.width, s.height});
}

}  // namespace layer
