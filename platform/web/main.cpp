// The program's entry in a web page: main() hands over to WinMain with an
// empty command line, as the Linux entry does; a page sends no signals. The
// exit code is handed to the page, which offers to start again.
#include "platform/winapi.h"
#include "mirror.h"
#include "platform.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, PageProgramEnded, (int code), {
  if (Module.onProgramEnd) Module.onProgramEnd(code);
});
// clang-format on

int main() {
  static char instance;  // any unique address serves as the program's instance
  char commandLine[] = "";
  layer::StartMirror();  // screen readers, through the page's mirror of the windows
  int code = WinMain(reinterpret_cast<HINSTANCE>(&instance), nullptr, commandLine, SW_SHOWDEFAULT);
  if (layer::DisplayMissing()) code = 1;
  PageProgramEnded(code);
  return code;
}
