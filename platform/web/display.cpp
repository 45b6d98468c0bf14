// The display in a web page: every top-level window is a frame on the page
// (its caption, a close box, a canvas of its client area), drawn by
// windowframes.js; the framebuffer's changed rectangles are copied to the
// canvas, enlarged by the display's whole scale factor on a high-density
// screen. The page's mouse, key and close events wait in a queue on the page
// side and become input for the window model here, when the program takes
// them; when there are none the program sleeps on a promise (ASYNCIFY), so an
// idle quiz costs no CPU.
#include "windowmodel.h"
#include "mirror.h"
#include "pageevents.h"
#include "platform.h"

#include <emscripten.h>

#include <cstdint>

namespace layer {

// A frame on the page. It holds nothing: the page names it by the window's
// handle (PageIdOf).
struct DisplayWindow {};

namespace {

// Window handles are numbers that are never reused: the page names its
// frames by them.
int PageIdOf(const Window& top) {
  return static_cast<int>(reinterpret_cast<uintptr_t>(top.handle));
}

Window* WindowOfPageId(int id) {
  return Find(reinterpret_cast<HWND>(static_cast<uintptr_t>(id)));
}

// clang-format off
EM_JS(int, PageDisplayOpen, (), {
  return Module.vantorelFrames ? 1 : 0;
});
EM_JS(void, PageCreateFrame, (int id, const char* title, int width, int height, int scale,
                              int ownerId, int minimizeBox), {
  Module.vantorelFrames.create(id, UTF8ToString(title), width, height, scale, ownerId,
                               minimizeBox !== 0);
});
EM_JS(void, PageMinimizeFrame, (int id, int minimized), {
  Module.vantorelFrames.minimize(id, minimized !== 0);
});
EM_JS(void, PageDestroyFrame, (int id), { Module.vantorelFrames.destroy(id); });
EM_JS(void, PageResizeFrame, (int id, int width, int height, int scale), {
  Module.vantorelFrames.resize(id, width, height, scale);
});
EM_JS(void, PageShowFrame, (int id, int show), { Module.vantorelFrames.show(id, show !== 0); });
EM_JS(void, PageRaiseFrame, (int id), { Module.vantorelFrames.raise(id); });
EM_JS(void, PageSetTitle, (int id, const char* title), {
  Module.vantorelFrames.setTitle(id, UTF8ToString(title));
});
EM_JS(void, PageSetEnabled, (int id, int enabled), {
  Module.vantorelFrames.setEnabled(id, enabled !== 0);
});
EM_JS(void, PageFrameOrigin, (int id, int* x, int* y), {
  const at = Module.vantorelFrames.origin(id);
  HEAP32[x >> 2] = at.x;
  HEAP32[y >> 2] = at.y;
});
EM_JS(void, PagePresent, (int id, const uint32_t* pixels, int width, int x, int y, int w, int h,
                          int scale), {
  Module.vantorelFrames.present(id, HEAPU32, pixels >> 2, width, x, y, w, h, scale);
});
EM_JS(int, PagePixel, (int id, int x, int y), {
  return Module.vantorelFrames.pixel(id, x, y);
});
EM_JS(void, PageViewSize, (int* width, int* height), {
  HEAP32[width >> 2] = window.innerWidth;
  HEAP32[height >> 2] = window.innerHeight;
});
EM_JS(int, PageTakeEvent, (PageEventFields* out, int fields), {
  const e = Module.vantorelFrames.take();
  if (!e) return 0;
  for (let i = 0; i < fields; i++) HEAP32[(out >> 2) + i] = e[i] | 0;
  return 1;
});
EM_ASYNC_JS(void, PageWaitForEvent, (), {
  await Module.vantorelFrames.wait();
});
// clang-format on

bool Translate(const PageEventFields& e) {
  Window* top = WindowOfPageId(e.window);
  switch (e.kind) {
    case kKeyDown:
    case kKeyUp:
      // Keys go to the focus window whichever frame the page saw them in.
      Key(e.a, e.kind == kKeyDown, e.b != 0, e.c != 0);
      return true;
  }
  if (top == nullptr) return false;
  switch (e.kind) {
    case kMouseDown:
    case kMouseUp:
      MouseButton(*top, e.a, e.b, e.kind == kMouseDown, e.c);
      return true;
    case kMouseMove: MouseMove(*top, e.a, e.b); return true;
    case kWheel: MouseWheel(*top, e.a, e.b, e.c); return true;
    case kClose: CloseRequested(*top); return true;
    case kExpose: InvalidateAll(*top); return true;
    case kMinimized: Minimized(*top); return true;
    case kRestored: Restored(*top); return true;
    case kPointerLeft: PointerLeft(*top); return true;
    case kAccessibleClick:
      MirrorClick(reinterpret_cast<HWND>(static_cast<uintptr_t>(e.a)), e.b);
      return true;
  }
  return false;
}

}  // namespace

// A page that has no frames for the windows (a program started without
// windowframes.js) has no display.
bool EnsureDisplay() {
  static const bool open = PageDisplayOpen() != 0;
  return open;
}

bool DisplayMissing() { return !EnsureDisplay(); }

// The page's view; the page itself keeps a box in its middle and the main
// window in the page's flow.
RECT WorkAreaFor(HWND) {
  int width = 0, height = 0;
  PageViewSize(&width, &height);
  return RECT{0, 0, width, height};
}

bool CreateDisplayWindow(Window& top) {
  RECT client = ClientRectOf(top);
  Window* owner = Find(top.owner);
  PageCreateFrame(PageIdOf(top), Cp932ToUtf8(top.text).c_str(), client.right, client.bottom,
                  DisplayScale(), owner ? PageIdOf(*owner) : 0,
                  (top.style & WS_MINIMIZEBOX) != 0 ? 1 : 0);
  top.display = new DisplayWindow{};
  MarkAllForDisplay(top);
  return true;
}

void DestroyDisplayWindow(Window& top) {
  PageDestroyFrame(PageIdOf(top));
  delete top.display;
  top.display = nullptr;
}

void ResizeDisplayWindow(Window& top) {
  RECT client = ClientRectOf(top);
  PageResizeFrame(PageIdOf(top), client.right, client.bottom, DisplayScale());
  MarkAllForDisplay(top);
}

void ShowDisplayWindow(Window& top, bool show) {
  PageShowFrame(PageIdOf(top), show ? 1 : 0);
  if (show) MarkAllForDisplay(top);
}

// A minimised frame shows its caption alone.
void MinimizeDisplayWindow(Window& top, bool minimize) {
  PageMinimizeFrame(PageIdOf(top), minimize ? 1 : 0);
}

void RaiseDisplayWindow(Window& top) { PageRaiseFrame(PageIdOf(top)); }

// The page keeps a box's frame over its owner's by itself.
void MarkModalFor(Window&) {}

// A disabled frame looks inactive and offers no close box.
void TellWindowManager(const Window& top) { PageSetEnabled(PageIdOf(top), top.enabled ? 1 : 0); }

POINT DisplayOrigin(const Window& top) {
  int x = 0, y = 0;
  PageFrameOrigin(PageIdOf(top), &x, &y);
  return POINT{x, y};
}

void SetDisplayTitle(Window& top) { PageSetTitle(PageIdOf(top), Cp932ToUtf8(top.text).c_str()); }

std::string DisplayTitle(const Window& top) { return Cp932ToUtf8(top.text); }

unsigned DisplayWindowId(const Window& top) {
  return top.display ? static_cast<unsigned>(PageIdOf(top)) : 0;
}

uint32_t DisplayedPixel(const Window& top, int x, int y) {
  return top.display ? static_cast<uint32_t>(PagePixel(PageIdOf(top), x, y)) : 0xFF000000;
}

void PresentChangedSurfaces() {
  for (Window* top : TopWindows()) {
    if (top->changed.empty() || !IsShown(*top)) continue;
    for (const RECT& r : top->changed)
      PagePresent(PageIdOf(*top), top->surface.pixels.data(), top->surface.width, r.left, r.top,
                  r.right - r.left, r.bottom - r.top, DisplayScale());
    top->changed.clear();
  }
}

bool PumpDisplayEvents() {
  bool any = false;
  PageEventFields e;
  constexpr int kFields = sizeof e / sizeof(int);
  while (PageTakeEvent(&e, kFields)) any = Translate(e) || any;
  return any;
}

void WaitForDisplayEvent() { PageWaitForEvent(); }

}  // namespace layer
