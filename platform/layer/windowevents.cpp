// The one listener of the window model's reports (windowevents.h).
#include "windowevents.h"

namespace layer {

WindowListener windowListener = nullptr;

}  // namespace layer
