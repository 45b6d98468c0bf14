// The whole factor by which the page shows every window on a high-density
// screen, as Windows scales a program that does not declare itself
// DPI-aware: the browser's device pixel ratio, rounded down. Read once, at
// the first window.
#include "platform.h"

#include <emscripten.h>

namespace layer {
namespace {

// clang-format off
EM_JS(int, PageDevicePixels, (), {
  return Math.floor(window.devicePixelRatio || 1);
});
// clang-format on

}  // namespace

int DisplayScale() {
  static const int scale = WholeScale(PageDevicePixels());
  return scale;
}

}  // namespace layer
