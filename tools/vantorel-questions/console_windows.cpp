// UseUtf8Output for Windows: stdout and stderr in binary mode, and the
// console's output code page set to UTF-8 while the tool runs, the one it
// had restored when it ends.
#include "tools/vantorel-questions/console.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

UINT previousCodePage = 0;

void RestoreConsole() { SetConsoleOutputCP(previousCodePage); }

}  // namespace

void UseUtf8Output() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  previousCodePage = GetConsoleOutputCP();
  // 0 when the process has no console (its output goes to files or pipes).
  if (previousCodePage == 0 || previousCodePage == CP_UTF8) return;
  if (SetConsoleOutputCP(CP_UTF8)) std::atexit(RestoreConsole);
}
