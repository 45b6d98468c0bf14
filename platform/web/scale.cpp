// The whole factor by which the page shows every window on a high-density
// screen, as Windows scales a program that does not declare itself
// DPI-aware: the browser's device pixel ratio, rounded down. Below 2 nothing
// is scaled. Read once, at the first window.
#include "windowmodel.h"

#include <emscripten.h>

namespace layer {
namespace {

constexpr int kMaxScale = 8;

// clang-format off
EM_JS(int, PageDevicePixels, (), {
  return Math.floor(window.devicePixelRatio || 1);
});
// clang-format on

int ReadScale() {
  int scale = PageDevicePixels();
  if (scale < 2) return 1;
  return scale > kMaxScale ? kMaxScale : scale;
}

}  // namespace

int DisplayScale() {
  static const int scale = ReadScale();
  return scale;
}

}  // namespace layer
