// The process entry on Linux: main() hands over to the program's WinMain as
// Windows' start-up code does, with the command line after the program name.
// Two ends differ from the program's own result: without a display, or on
// one that cannot show its window, the process fails (WinMain would report
// success, with nothing shown), and after
// SIGINT or SIGTERM it ends by that signal once the program has closed.
// SIGPIPE is ignored from the start, before the first diagnostic.
#include "layer/accessibility.h"
#include "platform/winapi.h"
#include "platform.h"
#include "linuxedges.h"

#include <string>

int main(int argc, char** argv) {
  layer::IgnoreBrokenPipes();
  static char instance;  // any unique address serves as the program's instance
  std::string commandLine;
  for (int i = 1; i < argc; i++) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  layer::StartAccessibility();  // screen readers, when the session has a bus
  int code = WinMain(reinterpret_cast<HINSTANCE>(&instance), nullptr, &commandLine[0], SW_SHOWDEFAULT);
  if (layer::DisplayMissing()) return 1;
  layer::EndBySignalIfAny();
  return code;
}
