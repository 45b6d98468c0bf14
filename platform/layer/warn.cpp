// Warn (warn.h): the process's name, the message, a line end, in one write
// of the C library's stderr.
#include "warn.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>

namespace layer {

void Warn(const char* format, ...) {
  char line[512];
  va_list args;
  va_start(args, format);
  vsnprintf(line, sizeof line, format, args);
  va_end(args);
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, line);
}

}  // namespace layer
