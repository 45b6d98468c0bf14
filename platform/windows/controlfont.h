// The font the controls draw in where the ANSI code page is not 932.
#pragma once

#include <windows.h>

// Made at the first call and kept for the process; null if none could be made.
HFONT JapaneseControlFont();
