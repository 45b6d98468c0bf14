// The program's bitmap resources on Linux: what windres puts into a Windows
// executable, here a table the build generates from resources/ and links in.
#pragma once

#include <cstddef>

struct EmbeddedBitmap {
  const char* name;           // resource name, matched without regard to letter case
  const unsigned char* dib;   // BITMAPINFOHEADER, colour table, then the pixel rows
  size_t size;
};

// Ends with an entry whose name is null. Defined by the program (or a test).
extern const EmbeddedBitmap embedded_bitmaps[];
