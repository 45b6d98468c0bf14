// What the window manager is told beyond SDL's own hints, on X11, as Wine
// tells it for the same styles: the functions and decorations a window's
// style allows (_MOTIF_WM_HINTS), so that a window without a maximise box or
// a sizing border offers neither, and a disabled window offers only moving;
// a window with an owner (a message box) is a dialog kept over its owner
// (WM_TRANSIENT_FOR, _NET_WM_WINDOW_TYPE_DIALOG) and left off the task bar.
// And whether the window manager iconified a window (WM_STATE), as Wine asks;
// X's input focus left to follow the pointer where it did, as Wine leaves it.
#include "platform.h"
#include "linuxedges.h"
#include "sdlwindow.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace layer {
namespace {

// Window styles the program does not use, with Windows' values.
constexpr DWORD kWsThickFrame = 0x00040000;
constexpr DWORD kWsMaximizeBox = 0x00010000;

// The Motif hints, as window managers read them.
enum : unsigned long {
  kHintFunctions = 1, kHintDecorations = 2,
  kFuncResize = 2, kFuncMove = 4, kFuncMinimize = 8, kFuncMaximize = 16, kFuncClose = 32,
  kDecorBorder = 2, kDecorResize = 4, kDecorTitle = 8, kDecorMenu = 16, kDecorMinimize = 32,
  kDecorMaximize = 64,
};

struct MotifHints {
  unsigned long flags, functions, decorations;
  long inputMode;
  unsigned long status;
};

MotifHints HintsOf(const Window& w) {
  DWORD s = w.style;
  bool caption = (s & WS_CAPTION) == WS_CAPTION;
  MotifHints h = {kHintFunctions | kHintDecorations, 0, 0, 0, 0};
  if (caption) h.functions |= kFuncMove, h.decorations |= kDecorBorder | kDecorTitle;
  if (s & WS_SYSMENU) h.functions |= kFuncClose, h.decorations |= kDecorMenu;
  if (s & WS_MINIMIZEBOX) h.functions |= kFuncMinimize, h.decorations |= kDecorMinimize;
  if (s & kWsMaximizeBox) h.functions |= kFuncMaximize, h.decorations |= kDecorMaximize;
  if (s & kWsThickFrame) h.functions |= kFuncResize, h.decorations |= kDecorResize;
  if (!w.enabled) h.functions &= kFuncMove;
  return h;
}

// X's input focus, with the display and the window that shows `top`.
struct XFocus {
  Display* display;
  ::Window window, focus;
};

bool FocusOf(const Window& top, XFocus* f) {
  if (!X11Of(top, &f->display, &f->window)) return false;
  int revert;
  XGetInputFocus(f->display, &f->focus, &revert);
  return true;
}

}  // namespace

bool IconifiedByWindowManager(const Window& top) {
  Display* display;
  ::Window xwindow;
  if (!X11Of(top, &display, &xwindow)) return true;
  Atom wmState = XInternAtom(display, "WM_STATE", False);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  bool iconic = false;
  if (XGetWindowProperty(display, xwindow, wmState, 0, 2, False, wmState, &type, &format, &count,
                         &after, &data) == Success &&
      data && format == 32 && count >= 1)
    iconic = reinterpret_cast<long*>(data)[0] == IconicState;
  if (data) XFree(data);
  return iconic;
}

bool XFocusFollowsPointer(const Window& top) {
  XFocus f;
  return FocusOf(top, &f) && f.focus == PointerRoot;
}

void LetXFocusFollowPointer(const Window& top) {
  XFocus f;
  if (!FocusOf(top, &f) || f.focus != f.window) return;
  XSetInputFocus(f.display, PointerRoot, RevertToPointerRoot, CurrentTime);
  XFlush(f.display);
}

bool XFocusWentAway(const Window& top) {
  XFocus f;
  if (!FocusOf(top, &f) || f.focus == PointerRoot) return false;
  Display* display;
  for (Window* other : TopWindows()) {
    ::Window ours;
    if (X11Of(*other, &display, &ours) && ours == f.focus) return false;
  }
  return true;
}

void TellWindowManager(const Window& top) {
  Display* display;
  ::Window xwindow;
  if (!X11Of(top, &display, &xwindow)) return;
  MotifHints hints = HintsOf(top);
  Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(display, xwindow, motif, motif, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&hints), 5);
  if (top.owner) {
    Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    XChangeProperty(display, xwindow, type, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&dialog), 1);
  }
  XFlush(display);
}

}  // namespace layer
