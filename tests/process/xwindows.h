// What the process tests read of an X display: a top-level window found by
// its size, and a window's pixels read back as the X server holds them.
#pragma once

#include <X11/Xlib.h>

#include <vector>

// The first viewable child of the root window that is `width` x `height`;
// 0 when there is none.
::Window ViewableWindowOfSize(Display* display, int width, int height);

// The rectangle (x, y, width, height) of `window`, one 0xRRGGBB a pixel, row
// by row; empty when it cannot be read.
std::vector<unsigned long> ReadPixels(Display* display, ::Window window, int x, int y, int width,
                                      int height);
