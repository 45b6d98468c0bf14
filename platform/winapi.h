// The window-system interface the quiz is written against, spelled as Windows
// spells it. On Windows this is the real interface; elsewhere it is our own
// implementation of the same subset (platform/layer/, with platform/linux/ or
// platform/web/).
#pragma once

#ifdef _WIN32
#include <windows.h>
#include <mmsystem.h>
#else
#include "layer/win32.h"
#endif
