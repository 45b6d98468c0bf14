// Input routing: mouse buttons to the child under the pointer (or to the
// window that took the press), keys and close requests to their top-level
// window, minimise and restore. Real display events and the test driver's
// synthetic ones both arrive here; disabled windows get nothing.
#include "windowmodel.h"

namespace layer {
namespace {

struct InputState {
  HWND capture = nullptr;  // the window that took the last button press
  HWND active = nullptr;   // the top-level window that receives keys
};

InputState& State() {
  static InputState state;
  return state;
}

// The window whose client area holds (x, y), given in w's client coordinates;
// the point is turned into that window's coordinates. Null on a border.
Window* HitTest(Window& w, POINT* p) {
  for (HWND c : w.children) {
    Window& child = *Find(c);
    if (!child.visible) continue;
    const RECT& r = child.rect;
    if (p->x < r.left || p->x >= r.right || p->y < r.top || p->y >= r.bottom) continue;
    int b = BorderOf(child);
    POINT inner = {p->x - r.left - b, p->y - r.top - b};
    RECT client = ClientRectOf(child);
    if (inner.x < 0 || inner.y < 0 || inner.x >= client.right || inner.y >= client.bottom)
      return nullptr;
    *p = inner;
    return HitTest(child, p);
  }
  return &w;
}

LPARAM PointParam(POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }

POINT RelativeTo(const Window& w, int x, int y) {
  POINT o = ClientOriginOnSurface(w);
  return POINT{x - o.x, y - o.y};
}

}  // namespace

void MouseButton(Window& top, int x, int y, bool down) {
  InputState& s = State();
  if (!TakesInput(top) || !IsShown(top)) return;
  if (down) {
    POINT p = {x, y};
    Window* target = HitTest(top, &p);
    if (!target || !TakesInput(*target)) return;
    s.capture = target->handle;
    SetActiveWindow(top.handle);
    PostInput(target->handle, WM_LBUTTONDOWN, kMkLButton, PointParam(p));
    return;
  }
  Window* target = Find(s.capture);
  s.capture = nullptr;
  POINT p = {x, y};
  if (target) p = RelativeTo(*target, x, y);
  else target = HitTest(top, &p);
  if (target && TakesInput(*target)) PostInput(target->handle, WM_LBUTTONUP, 0, PointParam(p));
}

void MouseMove(Window& top, int x, int y) {
  if (!TakesInput(top) || !IsShown(top)) return;
  POINT p = {x, y};
  Window* target = Find(State().capture);
  if (target) p = RelativeTo(*target, x, y);
  else target = HitTest(top, &p);
  if (target && TakesInput(*target))
    PostInput(target->handle, WM_MOUSEMOVE, State().capture ? kMkLButton : 0, PointParam(p));
}

void KeyDown(Window& top, int vk) {
  if (TakesInput(top)) PostInput(top.handle, WM_KEYDOWN, static_cast<WPARAM>(vk), 1);
}

// The close button reaches WM_CLOSE as on Windows: WM_SYSCOMMAND with
// SC_CLOSE, which DefWindowProcA turns into WM_CLOSE.
void CloseRequested(Window& top) {
  if (TakesInput(top)) PostInput(top.handle, kWmSysCommand, kScClose, 0);
}

void Minimized(Window& top) { top.minimized = true; }

void Restored(Window& top) {
  if (!top.minimized) return;
  top.minimized = false;
  InvalidateAll(top);
}

HWND ActiveWindow() {
  if (Window* w = Find(State().active))
    if (IsShown(*w)) return w->handle;
  HWND last = nullptr;
  for (Window* top : TopWindows())
    if (IsShown(*top) && top->enabled) last = top->handle;
  return last;
}

void SetActiveWindow(HWND hwnd) { State().active = hwnd; }

void ForgetInputWindow(HWND hwnd) {
  if (State().capture == hwnd) State().capture = nullptr;
  if (State().active == hwnd) State().active = nullptr;
}

}  // namespace layer
