// Whether the process has run short of file descriptors, for the
// diagnostics of what needs one (descriptors.cpp).
#pragma once

namespace layer {

// With too few file descriptors left to do what is named, says so on stderr
// and returns true: the failure that follows is theirs, not a missing
// display, font or converter's.
bool WarnIfFewDescriptors(const char* toDoWhat);

}  // namespace layer
