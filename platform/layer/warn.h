// The layer's one way to say something on stderr.
#pragma once

namespace layer {

// One line on stderr, after the name the process was started by, as command
// line tools write theirs: the layer knows nothing of the program it runs.
// The format is printf's; the line end is added.
void Warn(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace layer
