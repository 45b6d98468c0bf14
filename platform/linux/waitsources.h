// What the layer's wait for input watches besides the display and the
// signal pipe (displaywait.cpp): the accessibility bus, added for the screen
// readers' module (accessibilitymodule.cpp).
// Before each wait a source names its descriptors and its next deadline;
// after it, the source handles what came. Sources live for the process.
#pragma once

#include <poll.h>

#include <cstddef>
#include <vector>

namespace layer {

class WaitSource {
 public:
  virtual ~WaitSource() = default;
  // The program is about to wait: everything it had to do is done and on
  // screen. Called before Prepare, by the wait only.
  virtual void Waiting() {}
  // Appends the descriptors to watch; lowers *timeoutMs (-1: no deadline)
  // to the time until the source's next deadline.
  virtual void Prepare(std::vector<pollfd>* fds, int* timeoutMs) = 0;
  // After the poll: the `count` descriptors Prepare appended, with what came.
  virtual void Dispatch(const pollfd* fds, size_t count) = 0;
};

void AddWaitSource(WaitSource* source);

// Handles what the sources have ready, without waiting: the message loop
// calls it on every turn, so that a busy program still answers the bus.
void ServiceWaitSources();

}  // namespace layer
