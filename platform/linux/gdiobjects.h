// What the bitmap loader hands to the GDI object table: a decoded picture
// becomes a live, counted bitmap object.
#pragma once

#include "win32.h"

#include <cstdint>
#include <vector>

namespace layer {

// Takes `pixels` (0x00RRGGBB, top row first, width * height of them) as a new
// bitmap object that lives until DeleteObject.
HBITMAP CreateBitmapObject(int width, int height, std::vector<uint32_t> pixels);

}  // namespace layer
