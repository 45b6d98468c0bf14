// The font file as SDL_ttf and FreeType read it: through a small cache of blocks.
#pragma once

#include <SDL.h>

namespace layer {

// A stream over the file at `path` that keeps the blocks read last in memory,
// or null. SDL_RWclose (TTF_CloseFont with freesrc) closes it.
SDL_RWops* OpenFontFile(const char* path);

}  // namespace layer
