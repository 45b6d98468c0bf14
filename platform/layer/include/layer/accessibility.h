// Screen readers on Linux: the program's windows and controls offered over
// AT-SPI, through ATK and its bridge, in a module of their own
// (platform/linux/accessibility/, vantorel-accessibility.so), which the
// program loads only when the session has a bus; the tests' builds of the
// layer never load it.
#pragma once

namespace layer {

// Before the program's first window: when the session has a bus (one named,
// or a socket where the session's bus lives) and NO_AT_BRIDGE is not 1, has
// the module loaded and started the first time the program waits, after its
// first frame. Without a bus it loads nothing and never starts a bus of its
// own; the program then runs without accessibility, as it does when the
// module is missing or fails to load. The bridge joins the bus as the module
// starts and gives up quietly if the bus does not answer.
void StartAccessibility();

class WaitSource;

}  // namespace layer

// The module's entry, looked up by this name once it is loaded: starts it and
// returns what the program's wait is to watch for it.
extern "C" layer::WaitSource* vantorel_accessibility_start();
