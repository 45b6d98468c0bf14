// wsprintfA: the program's conversions (%d, %3d, %5d, %03d, %s, %%) mean the
// same in C's printf, so vsnprintf does the work; the output stops at 1023
// bytes and a terminating zero, as on Windows.
#include "layer/win32.h"

#include <cstdarg>
#include <cstdio>

int wsprintfA(LPSTR buffer, LPCSTR format, ...) {
  constexpr int kLimit = 1024;
  va_list args;
  va_start(args, format);
  int n = vsnprintf(buffer, kLimit, format, args);
  va_end(args);
  if (n < 0) {
    buffer[0] = '\0';
    return 0;
  }
  return n < kLimit ? n : kLimit - 1;
}
