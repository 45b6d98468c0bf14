// What a top-level window's display handle is, for the two files that speak
// SDL to a window: the display (display.cpp) and the window manager's hints
// (wmhints.cpp). Every other file holds the handle without knowing it.
#pragma once

#include <SDL.h>

#include "windowmodel.h"

namespace layer {

struct DisplayWindow {
  SDL_Window* sdl = nullptr;
};

inline SDL_Window* SdlWindowOf(const Window& top) {
  return top.display ? top.display->sdl : nullptr;
}

}  // namespace layer
