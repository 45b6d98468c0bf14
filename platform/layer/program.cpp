// The one value that holds the running program's state (program.h), and its
// end: once no window is alive, everything the end of a process would take
// away is forgotten at once.
#include "program.h"

namespace layer {

Program& TheProgram() {
  static Program program;
  return program;
}

bool ForgetEndedProgram() {
  if (!TheProgram().windows.empty()) return false;
  TheProgram() = Program();
  return true;
}

}  // namespace layer
