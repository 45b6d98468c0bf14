// The process entry on Linux: main() hands over to the program's WinMain as
// Windows' start-up code does, with the command line after the program name.
#include "platform/winapi.h"

#include <string>

int main(int argc, char** argv) {
  static char instance;  // any unique address serves as the program's instance
  std::string commandLine;
  for (int i = 1; i < argc; i++) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  return WinMain(reinterpret_cast<HINSTANCE>(&instance), nullptr, &commandLine[0], SW_SHOWDEFAULT);
}
