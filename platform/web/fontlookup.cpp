// The user-interface font in a web page: IPA Gothic, served unmodified
// beside the page, which offers it to the program under one fixed name
// (fontfile.cpp reads it from the page).
#include "fontfile.h"
#include "platform.h"

#include <cstdio>

namespace layer {

bool FindUiFontFile(FontFile* file) {
  file->path = "/fonts/ipag.ttf";
  file->index = 0;
  if (CachedFontFile* f = OpenFontFile(file->path.c_str())) {
    CloseFontFile(f);
    return true;
  }
  std::fprintf(stderr, "vantorel: no font at %s; texts are not drawn\n", file->path.c_str());
  return false;
}

}  // namespace layer
