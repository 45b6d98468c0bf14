// The user-interface font in a web page: the page puts IPA Gothic, served
// unmodified beside it, at one fixed place of the program's file system.
#include "platform.h"

#include <cstdio>

namespace layer {

bool FindUiFontFile(FontFile* file) {
  file->path = "/fonts/ipag.ttf";
  file->index = 0;
  if (std::FILE* f = std::fopen(file->path.c_str(), "rb")) {
    std::fclose(f);
    return true;
  }
  std::fprintf(stderr, "vantorel: no font at %s; texts are not drawn\n", file->path.c_str());
  return false;
}

}  // namespace layer
