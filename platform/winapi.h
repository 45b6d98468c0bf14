// The window-system interface the quiz is written against, spelled as Windows
// spells it. On Windows this is the real interface; elsewhere it is our own
// implementation of the same subset (platform/layer/, with platform/linux/ or
// platform/web/). On Windows the calls that carry the quiz's CP932 texts go
// through platform/windows/cp932calls.h, which keeps them working where the
// ANSI code page is not 932.
#pragma once

#ifdef _WIN32
#include <windows.h>
#include <mmsystem.h>
#include "platform/windows/cp932calls.h"
#else
#include "layer/win32.h"
#endif
