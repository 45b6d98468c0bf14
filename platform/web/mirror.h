// The accessible mirror of the program's windows on the page (mirror.cpp,
// with the page's web/mirror.js): elements over each canvas that screen
// readers read and act on, kept current from the window model's reports.
#pragma once

#include "windowmodel.h"

namespace layer {

// Before the program's first window: the model's reports go to the page's
// mirror, when the page has one.
void StartMirror();

// A screen reader acted on a mirrored control (row -1) or list row: a left
// click at its middle, through the pointer's own path, after scrolling a row
// out of view into it as the wheel would.
void MirrorClick(HWND control, int row);

}  // namespace layer
