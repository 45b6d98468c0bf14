// The page's events, as windowframes.js queues them and display.cpp takes
// them: their kinds and fields. The build writes the kinds for
// windowframes.js from this file (sharednumbers.js), so they are stated here
// alone.
#pragma once

namespace layer {

// One kind a line, with its number, as the build reads them.
enum PageEvent {
  kMouseDown = 1,
  kMouseUp = 2,
  kMouseMove = 3,
  kWheel = 4,
  kKeyDown = 5,
  kKeyUp = 6,
  kClose = 7,
  kExpose = 8,
  kMinimized = 9,
  kRestored = 10,
  kPointerLeft = 11,
  kAccessibleClick = 12,
};

// The fields of one event: kind, window, then two to four numbers by kind (a
// press's point and click count, a wheel's point and notches, a key's
// virtual key, repeat and Alt; a screen reader's click the control's handle
// and the row, -1 for none).
struct PageEventFields {
  int kind, window, a, b, c, d;
};

}  // namespace layer
