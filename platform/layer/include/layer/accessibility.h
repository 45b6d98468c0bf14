// Screen readers on Linux: the program's windows and controls offered over
// AT-SPI, through ATK and its bridge (platform/linux/accessibility/, library
// vantorel_accessibility, linked into the program, never into the tests'
// builds of the layer).
#pragma once

namespace layer {

// Before the program's first window: joins the desktop's accessibility bus
// when the session has a bus. Without one (none named, no socket where the
// session's bus lives) it does nothing and never starts a bus of its own;
// the program then runs without accessibility. With a bus, the bridge joins
// it the first time the program waits, after its first frame, and gives up
// quietly if the bus does not answer.
void StartAccessibility();

}  // namespace layer
