// The font file as FreeType reads it: through a small cache of blocks.
#pragma once

#include <SDL.h>

namespace layer {

// A stream over the file at `path` that keeps the blocks read last in memory,
// or null. SDL_RWclose closes it (FreeType, through its stream, with the face).
SDL_RWops* OpenFontFile(const char* path);

}  // namespace layer
