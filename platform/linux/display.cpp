// The display: one SDL window per top-level window, showing that window's
// framebuffer through the plain window surface (no renderer), enlarged by the
// desktop's whole scale factor on a high-density screen, and SDL's mouse, key
// and window events turned into input for the window model (their points
// brought back to unscaled client coordinates).
#include "descriptors.h"
#include "platform.h"
#include "sdlwindow.h"
#include "waitsources.h"
#include "warn.h"
#include "windowevents.h"
#include "linuxedges.h"

#include <SDL_syswm.h>
#include <X11/Xutil.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace layer {

KeyListener keyListener = nullptr;

void SetKeyListener(KeyListener listener) {
  keyListener = listener;
  // X's own key events, for the key listener (OfferX11Key).
  if (listener && SDL_WasInit(SDL_INIT_VIDEO)) SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

namespace {

// The display is the process's, not the program's (program.h): it is opened
// once and stays open across runs of the program in one process.
enum class DisplayState { kUnknown, kOpen, kMissing };

DisplayState& TheDisplayState() {
  static DisplayState state = DisplayState::kUnknown;
  return state;
}

// The top-level window each display window shows; an entry lives as long as
// its display window.
std::map<Uint32, HWND>& WindowsById() {
  static std::map<Uint32, HWND> windows;
  return windows;
}

Window* WindowOfEvent(Uint32 windowId) {
  auto it = WindowsById().find(windowId);
  return it == WindowsById().end() ? nullptr : Find(it->second);
}

// The pointer's place in the window that has the mouse, for the wheel.
bool PointerIn(const SDL_Event& e, Window** top, int* x, int* y) {
  *top = WindowOfEvent(e.wheel.windowID);
  *x = e.wheel.mouseX / DisplayScale();
  *y = e.wheel.mouseY / DisplayScale();
  return *top != nullptr;
}

// A key as X11 reported it, offered to the key listener (a screen reader)
// before SDL's own event for it reaches the program; a key the listener
// takes is dropped from SDL's queue, where SDL put it right behind this one.
// Behind it means next in the queue: SDL queues both while handling the one
// X event, though on a busy machine milliseconds apart. A release SDL takes
// for key repeat has no event of its own, and the next one is then no key.
void OfferX11Key(const SDL_SysWMmsg& msg) {
  if (!keyListener || msg.subsystem != SDL_SYSWM_X11) return;
  XEvent event = msg.msg.x11.event;
  if (event.type != KeyPress && event.type != KeyRelease) return;
  KeyReport key = {};
  key.pressed = event.type == KeyPress;
  key.keycode = event.xkey.keycode;
  key.state = event.xkey.state;
  key.time = static_cast<unsigned>(event.xkey.time);
  KeySym keysym = NoSymbol;
  char text[sizeof key.text];
  int n = XLookupString(&event.xkey, text, sizeof text - 1, &keysym, nullptr);
  key.keysym = static_cast<unsigned>(keysym);
  // A visible character as it is (Xlib gives Latin-1: only its ASCII part is
  // UTF-8 as it stands), other keys by their keysym's name ("Tab", "Down"),
  // as GTK names them to screen readers.
  if (n > 0 && text[0] > 0x20 && text[0] < 0x7F) {
    key.text[0] = text[0];
  } else if (const char* name = XKeysymToString(keysym)) {
    snprintf(key.text, sizeof key.text, "%s", name);
  }
  if (!keyListener(key)) return;
  const Uint32 type = key.pressed ? SDL_KEYDOWN : SDL_KEYUP;
  SDL_Event next;
  if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
      next.type == type)
    SDL_PeepEvents(&next, 1, SDL_GETEVENT, type, type);
}

bool OnDriver(const char* name) {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::string(driver) == name;
}

bool OnWayland() { return OnDriver("wayland"); }
bool OnX11() { return OnDriver("x11"); }

// True when the event was one the window model takes. On Wayland a window
// event comes with a new state of the window from the compositor (shown,
// activated, focused), upon which libdecor redraws the title bar; the
// compositor takes that only with the window's next frame, so the window is
// sent again, or an idle window would keep no title bar.
bool Translate(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT) return false;
      if (Window* top = WindowOfEvent(e.button.windowID)) {
        MouseButton(*top, e.button.x / DisplayScale(), e.button.y / DisplayScale(),
                    e.type == SDL_MOUSEBUTTONDOWN, e.button.clicks);
        return true;
      }
      return false;
    case SDL_MOUSEWHEEL: {
      Window* top;
      int x, y;
      if (!PointerIn(e, &top, &x, &y)) return false;
      int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      MouseWheel(*top, x, y, notches);
      return true;
    }
    case SDL_MOUSEMOTION:
      if (Window* top = WindowOfEvent(e.motion.windowID)) {
        MouseMove(*top, e.motion.x / DisplayScale(), e.motion.y / DisplayScale());
        return true;
      }
      return false;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Keys go to the focus window whichever of our windows SDL saw them in.
      if (int vk = VirtualKeyOfSdl(e.key.keysym.sym)) {
        Key(vk, e.type == SDL_KEYDOWN, e.key.repeat != 0, (e.key.keysym.mod & KMOD_ALT) != 0);
        return true;
      }
      return false;
    case SDL_SYSWMEVENT:
      OfferX11Key(*e.syswm.msg);
      return false;
    case SDL_QUIT:
      // SDL also sends it when its last window closes; only a signal counts.
      if (!EndingSignal()) return false;
      CloseForSignal();
      return true;
    case SDL_WINDOWEVENT: {
      Window* top = WindowOfEvent(e.window.windowID);
      if (!top) return false;
      if (OnWayland()) MarkAllForDisplay(*top);
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: CloseRequested(*top); return true;
        case SDL_WINDOWEVENT_MINIMIZED:
          if (!IconifiedByWindowManager(*top)) return false;
          Minimized(*top);
          return true;
        case SDL_WINDOWEVENT_RESTORED: Restored(*top); return true;
        // X's input focus, which SDL reports only when set to a window (by a
        // window manager, a tool), not when it follows the pointer: Wine
        // deactivates a window that loses it and activates one that gets it.
        // Screen readers hear of it on every display, before the program's
        // windows change; on X11 only where the focus went to another
        // program's window, not back to following the pointer.
        case SDL_WINDOWEVENT_FOCUS_LOST:
          if (OnX11() && !XFocusWentAway(*top)) return false;
          DesktopFocusChanged(*top, false);
          if (!OnX11()) return false;
          DisplayFocusLeft(*top);
          return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          DesktopFocusChanged(*top, true);
          if (!OnX11() || !top->enabled || !IsShown(*top)) return false;
          Activate(top->handle);
          return true;
        case SDL_WINDOWEVENT_EXPOSED: InvalidateAll(*top); return true;
        case SDL_WINDOWEVENT_LEAVE: PointerLeft(*top); return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // A size the framebuffer does not have (set from outside): SDL will
          // make a new window surface, so the pixels must not stay in the old.
          if (e.window.data1 != top->surface.width || e.window.data2 != top->surface.height)
            top->surface.TakeBackPixels();
          return false;
      }
      return false;
    }
  }
  return false;
}

// The window surface becomes the framebuffer itself when it has the
// framebuffer's size and 0x00RRGGBB packed rows (SDL's RGB888, as X11 and the
// dummy driver give), so nothing is converted and the pixels are held once.
void ShareWindowSurface(Window& top) {
  if (top.surface.SharesDisplayPixels() || DisplayScale() != 1) return;
  SDL_Surface* target = SDL_GetWindowSurface(SdlWindowOf(top));
  if (!target || target->format->format != SDL_PIXELFORMAT_RGB888 ||
      target->w != top.surface.width || target->h != top.surface.height ||
      target->pitch != target->w * 4 || SDL_MUSTLOCK(target))
    return;
  top.surface.ShareDisplayPixels(static_cast<uint32_t*>(target->pixels));
}

// With a framebuffer of its own (another format) the changed areas are
// converted into the window surface first.
void CopyToWindowSurface(Window& top, const std::vector<SDL_Rect>& rects) {
  SDL_Surface* target = SDL_GetWindowSurface(SdlWindowOf(top));
  if (!target) return;
  if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
  for (SDL_Rect r : rects) {
    r.w = std::min(r.w, target->w - r.x);
    r.h = std::min(r.h, target->h - r.y);
    if (r.w <= 0 || r.h <= 0) continue;
    const uint32_t* from = top.surface.pixels.data() + r.y * top.surface.width + r.x;
    Uint8* to = static_cast<Uint8*>(target->pixels) + r.y * target->pitch +
                r.x * target->format->BytesPerPixel;
    SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_RGB888, from, top.surface.width * 4,
                      target->format->format, to, target->pitch);
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

// On a scaled display each framebuffer pixel becomes a square of scale x
// scale window-surface pixels.
void CopyScaledToWindowSurface(Window& top, std::vector<SDL_Rect>* rects) {
  SDL_Surface* target = SDL_GetWindowSurface(SdlWindowOf(top));
  if (!target) return;
  const int scale = DisplayScale();
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
      top.surface.pixels.data(), top.surface.width, top.surface.height, 32, top.surface.width * 4,
      SDL_PIXELFORMAT_RGB888);
  if (!source) return;
  for (SDL_Rect& r : *rects) {
    SDL_Rect to{r.x * scale, r.y * scale, r.w * scale, r.h * scale};
    SDL_BlitScaled(source, &r, target, &to);  // nearest pixel: whole squares
    r = to;
  }
  SDL_FreeSurface(source);
}

// Shows the changed areas only: the display copies no more than was drawn.
void Present(Window& top) {
  std::vector<SDL_Rect> rects;
  for (const RECT& c : top.changed)
    rects.push_back(SDL_Rect{c.left, c.top, c.right - c.left, c.bottom - c.top});
  top.changed.clear();
  ShareWindowSurface(top);
  if (DisplayScale() != 1) CopyScaledToWindowSurface(top, &rects);
  else if (!top.surface.SharesDisplayPixels()) CopyToWindowSurface(top, rects);
  SDL_UpdateWindowSurfaceRects(SdlWindowOf(top), rects.data(), static_cast<int>(rects.size()));
}

// The window on the display: the client area, scaled.
void SetDisplaySize(Window& top) {
  RECT client = ClientRectOf(top);
  SDL_SetWindowSize(SdlWindowOf(top), std::max<int>(client.right, 1) * DisplayScale(),
                    std::max<int>(client.bottom, 1) * DisplayScale());
}


// Wayland's client library, given no runtime folder to find the compositor
// in, says so on stderr before SDL can move on; it could not connect anyway.
bool WaylandCanBeFound() {
  const char* display = getenv("WAYLAND_DISPLAY");
  return getenv("XDG_RUNTIME_DIR") || (display && display[0] == '/');
}

// SDL's Wayland driver fails at its start (SDL 2.26 crashes) on a compositor
// that offers no seat, no pointer and no keyboard (weston's headless backend):
// such a compositor is asked first, and not tried when it has none.
bool WaylandHasSeat() {
  wl_display* display = wl_display_connect(nullptr);
  if (!display) return true;  // none to reach: SDL finds that out itself
  bool seat = false;
  static const wl_registry_listener listener = {
      [](void* found, wl_registry*, uint32_t, const char* interface, uint32_t) {
        if (strcmp(interface, wl_seat_interface.name) == 0) *static_cast<bool*>(found) = true;
      },
      [](void*, wl_registry*, uint32_t) {}};
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &listener, &seat);
  wl_display_roundtrip(display);
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  if (!seat) Warn("the Wayland display offers no pointer or keyboard (no seat); not using it");
  return seat;
}

// SDL's video drivers less the ones that show nothing, as a list for
// SDL_HINT_VIDEODRIVER.
std::string RealVideoDrivers() {
  std::string list;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); i++) {
    std::string name = SDL_GetVideoDriver(i);
    if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
    if (name == "wayland" && (!WaylandCanBeFound() || !WaylandHasSeat())) continue;
    list += (list.empty() ? "" : ",") + name;
  }
  return list;
}

// The scale is settled at the first window, for the work area of the screen
// it opens on (the first one: the position is left to the window manager).
void FitScaleToWorkArea(const Window& top) {
  SDL_Rect area;
  if (SDL_GetDisplayUsableBounds(0, &area) != 0) return;
  FitDisplayScale(top.rect.right - top.rect.left, top.rect.bottom - top.rect.top, area.w, area.h);
}

// Where the driver has window surfaces of its own (X11, dummy), SDL is kept
// from putting a renderer behind them, so that the framebuffer can be the
// surface's own pixels. Wayland's driver has none: there the surface SDL
// makes is always a renderer's texture, and without one there is no surface.
void KeepWindowSurfacePlain() {
  if (!OnWayland()) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

// Set when a top-level window could not be put on the display: the program
// then runs without being seen, and the process fails as without a display.
bool& WindowNotShown() {
  static bool failed = false;
  return failed;
}

}  // namespace

bool DisplayMissing() {
  return TheDisplayState() == DisplayState::kMissing || WindowNotShown();
}

bool EnsureDisplay() {
  DisplayState& state = TheDisplayState();
  if (state == DisplayState::kUnknown) {
    // A click on a window that is not yet focused still counts, as on Windows.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Presses count as a double-click within Windows' time and rectangle.
    SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_TIME, std::to_string(kDoubleClickMs).c_str());
    SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_RADIUS, std::to_string(kDoubleClickSize / 2).c_str());
    // Only real displays, unless SDL_VIDEODRIVER names one (the tests ask
    // for "dummy" so): SDL would fall back to its offscreen driver and run
    // with no window at all.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, RealVideoDrivers().c_str());
    SDL_SetMainReady();
    KeepDbusFromStartingABus();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      state = DisplayState::kOpen;
      KeepWindowSurfacePlain();
      WatchEndingSignals();
      // X's own key events, for the key listener (OfferX11Key).
      if (keyListener) SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    } else {
      if (!WarnIfFewDescriptors("open the display"))
        Warn("no display to open the window on (%s); set DISPLAY or WAYLAND_DISPLAY",
             SDL_GetError());
      state = DisplayState::kMissing;
    }
  }
  return state == DisplayState::kOpen;
}

RECT WorkAreaFor(HWND owner) {
  if (!EnsureDisplay()) return RECT{0, 0, 0, 0};
  Window* o = Find(owner);
  int display = o && o->display ? SDL_GetWindowDisplayIndex(SdlWindowOf(*o)) : 0;
  SDL_Rect area;
  if (display < 0 || SDL_GetDisplayUsableBounds(display, &area) != 0) return RECT{0, 0, 0, 0};
  int scale = DisplayScale();
  return RECT{area.x / scale, area.y / scale, (area.x + area.w) / scale, (area.y + area.h) / scale};
}

bool CreateDisplayWindow(Window& top) {
  FitScaleToWorkArea(top);
  RECT client = ClientRectOf(top);
  // The display window is the client area alone (a window manager adds its
  // own frame around it), so it goes where the frame's inside would be.
  int px = (top.rect.left + kClientLeftInFrame) * DisplayScale();
  int py = (top.rect.top + kClientTopInFrame) * DisplayScale();
  SDL_Window* sdl = SDL_CreateWindow(Cp932ToUtf8(top.text).c_str(), px, py,
                                     std::max<int>(client.right, 1) * DisplayScale(),
                                     std::max<int>(client.bottom, 1) * DisplayScale(),
                                     SDL_WINDOW_HIDDEN | (top.owner ? SDL_WINDOW_SKIP_TASKBAR : 0));
  if (!sdl) {
    Warn("cannot open a window (%s)", SDL_GetError());
    WindowNotShown() = true;
    return false;
  }
  // A window with nothing to draw into would never show: the display
  // offers it no surface (on Wayland, when no renderer can be made).
  if (!SDL_GetWindowSurface(sdl)) {
    Warn("cannot show a window on this display (no window surface: %s)", SDL_GetError());
    SDL_DestroyWindow(sdl);
    WindowNotShown() = true;
    return false;
  }
  top.display = new DisplayWindow{sdl};
  WindowsById()[SDL_GetWindowID(sdl)] = top.handle;
  TellWindowManager(top);
  ShareWindowSurface(top);
  MarkAllForDisplay(top);
  return true;
}

void DestroyDisplayWindow(Window& top) {
  top.surface.TakeBackPixels();
  SDL_Window* sdl = SdlWindowOf(top);
  WindowsById().erase(SDL_GetWindowID(sdl));
  SDL_DestroyWindow(sdl);
  delete top.display;
  top.display = nullptr;
}

void ResizeDisplayWindow(Window& top) {
  SetDisplaySize(top);
  ShareWindowSurface(top);
  MarkAllForDisplay(top);
}

void ShowDisplayWindow(Window& top, bool show) {
  if (show) {
    const bool focusFollowedPointer = XFocusFollowsPointer(top);
    SDL_ShowWindow(SdlWindowOf(top));
    SDL_RaiseWindow(SdlWindowOf(top));
    if (focusFollowedPointer) LetXFocusFollowPointer(top);
    MarkAllForDisplay(top);
  } else {
    SDL_HideWindow(SdlWindowOf(top));
  }
}

// Under a window manager the box stays in front of its owner.
void MarkModalFor(Window& box) {
  Window* owner = Find(box.owner);
  if (box.display && owner && owner->display) SDL_SetWindowModalFor(SdlWindowOf(box), SdlWindowOf(*owner));
}

void RaiseDisplayWindow(Window& top) {
  if (top.display) SDL_RaiseWindow(SdlWindowOf(top));
}

POINT DisplayOrigin(const Window& top) {
  int x = 0, y = 0;
  if (top.display) SDL_GetWindowPosition(SdlWindowOf(top), &x, &y);
  return POINT{x / DisplayScale(), y / DisplayScale()};
}

void MinimizeDisplayWindow(Window& top, bool minimize) {
  if (minimize) SDL_MinimizeWindow(SdlWindowOf(top));
  else SDL_RestoreWindow(SdlWindowOf(top));
}

void SetDisplayTitle(Window& top) {
  if (top.display) SDL_SetWindowTitle(SdlWindowOf(top), Cp932ToUtf8(top.text).c_str());
}

std::string DisplayTitle(const Window& top) {
  return top.display ? SDL_GetWindowTitle(SdlWindowOf(top)) : "";
}

uint32_t DisplayedPixel(const Window& top, int x, int y) {
  SDL_Surface* s = top.display ? SDL_GetWindowSurface(SdlWindowOf(top)) : nullptr;
  if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return 0xFF000000;
  Uint32 raw = 0;
  SDL_ConvertPixels(1, 1, s->format->format,
                    static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                    s->pitch, SDL_PIXELFORMAT_RGB888, &raw, 4);
  return raw & 0xFFFFFF;
}

unsigned DisplayWindowId(const Window& top) { return top.display ? SDL_GetWindowID(SdlWindowOf(top)) : 0; }

void PresentChangedSurfaces() {
  for (Window* top : TopWindows())
    if (top->display && !top->changed.empty() && IsShown(*top)) Present(*top);
}

// The other sources the wait watches (the accessibility bus) are looked at
// here too, so that a program kept busy by the display still answers them.
bool PumpDisplayEvents() {
  if (TheDisplayState() != DisplayState::kOpen) return false;
  bool any = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) any = Translate(e) || any;
  ServiceWaitSources();
  return any;
}

}  // namespace layer
