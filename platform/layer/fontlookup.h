// Where the user-interface font's file is: found through fontconfig on Linux
// (fontlookup.cpp), at a fixed place of the page's file system in a browser.
#pragma once

#include <string>

namespace layer {

struct FontFile {
  std::string path;
  int index = 0;  // the face in a collection
};

// The one font file of both sizes, looked for once by text.cpp; false, after
// a line on stderr, when there is none.
bool FindUiFontFile(FontFile* file);

}  // namespace layer
