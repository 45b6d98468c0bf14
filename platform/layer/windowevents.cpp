// The one listener of the window model's reports and of the display's keys
// (windowevents.h).
#include "windowevents.h"

namespace layer {

WindowListener windowListener = nullptr;
KeyListener keyListener = nullptr;

}  // namespace layer
