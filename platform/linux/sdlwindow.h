// What a top-level window's display handle is, for the files that speak SDL
// to a window: the display (display.cpp), its wait (displaywait.cpp) and the
// window manager's hints (wmhints.cpp). Every other file holds the handle
// without knowing it.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

#include "windowmodel.h"

namespace layer {

struct DisplayWindow {
  SDL_Window* sdl = nullptr;
};

inline SDL_Window* SdlWindowOf(const Window& top) {
  return top.display ? top.display->sdl : nullptr;
}

// The X display and window showing a top-level window; false when it has no
// display window yet or the display is not X11.
inline bool X11Of(const Window& top, Display** display, ::Window* xwindow) {
  SDL_Window* sdl = SdlWindowOf(top);
  if (!sdl) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(sdl, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  *display = info.info.x11.display;
  *xwindow = info.info.x11.window;
  return true;
}

}  // namespace layer
