// Input routing: mouse buttons to the child under the pointer (or to the
// window that took the press), double-clicks for classes that ask for them,
// the wheel to the window under the pointer, keys to the focus window,
// close requests, minimise and restore; and which top-level window is
// active and which window holds the focus. Real display events and the test
// driver's synthetic ones both arrive here; disabled windows get nothing.
#include "platform.h"
#include "windowevents.h"
#include "program.h"

#include <cstdlib>

namespace layer {
namespace {

InputState& State() { return TheProgram().input; }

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

// A press is the second of a double-click when the display counts it so and
// it hits the same window, within the double-click rectangle, as the press
// before, which was not itself one; and only for classes with CS_DBLCLKS.
bool IsDoubleClick(const Window& target, POINT surfacePoint, int clicks) {
  const LastPress& last = State().press;
  if (clicks < 2 || last.wasDouble || last.target != target.handle) return false;
  if (!(target.cls->style & CS_DBLCLKS)) return false;
  return std::abs(surfacePoint.x - last.at.x) <= kDoubleClickSize / 2 &&
         std::abs(surfacePoint.y - last.at.y) <= kDoubleClickSize / 2;
}

// A press on a window that is not active activates it first.
void Press(Window& top, Window& target, POINT surfacePoint, POINT p, int clicks) {
  InputState& s = State();
  bool dbl = IsDoubleClick(target, surfacePoint, clicks);
  s.press = LastPress{target.handle, surfacePoint, dbl};
  s.capture = target.handle;
  Activate(top.handle);
  PostInput(target.handle, dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, kMkLButton, PointParam(p));
}

// A disabled window that owns an open message box brings the box to the
// front when it is clicked, as on Windows.
void RaiseOwnedBox(const Window& top) {
  for (const OpenBox& b : OpenBoxes())
    if (b.owner == top.handle)
      if (Window* box = Find(b.box)) RaiseDisplayWindow(*box);
}

// The key message's lParam: repeat count 1, the scan code, the Alt flag
// (bit 29), and for a key that was already down (bit 30) or is released
// (bits 30 and 31).
LPARAM KeyParam(int vk, bool down, bool repeat, bool alt) {
  DWORD p = 1 | (static_cast<DWORD>(ScanCodeOf(vk)) << 16);
  if (alt) p |= 1u << 29;
  if (repeat || !down) p |= 1u << 30;
  if (!down) p |= 1u << 31;
  return static_cast<LPARAM>(p);
}

}  // namespace

void MouseButton(Window& top, int x, int y, bool down, int clicks) {
  InputState& s = State();
  if (!IsShown(top)) return;
  if (!TakesInput(top)) {
    if (down) RaiseOwnedBox(top);
    return;
  }
  if (down) {
    POINT p = {x, y};
    Window* target = HitTest(top, &p);
    if (!target || !TakesInput(*target)) return;
    Press(top, *target, POINT{x, y}, p, clicks);
    return;
  }
  Window* target = Find(s.capture);
  s.capture = nullptr;
  POINT p = {x, y};
  if (target) p = RelativeTo(*target, x, y);
  else target = HitTest(top, &p);
  if (target && TakesInput(*target)) PostInput(target->handle, WM_LBUTTONUP, 0, PointParam(p));
}

// The tracked window hears WM_MOUSELEAVE once the pointer is over another
// window, its own or not, whether that one takes input or not.
void LeaveUnlessUnder(HWND under) {
  InputState& s = State();
  if (!s.tracking || s.tracking == under) return;
  HWND left = s.tracking;
  s.tracking = nullptr;
  PostInput(left, WM_MOUSELEAVE, 0, 0);
}

void MouseMove(Window& top, int x, int y) {
  if (!IsShown(top)) return;
  POINT p = {x, y};
  Window* target = HitTest(top, &p);
  LeaveUnlessUnder(target ? target->handle : nullptr);
  if (!TakesInput(top)) return;
  if (Window* captured = Find(State().capture)) {
    target = captured;
    p = RelativeTo(*captured, x, y);
  }
  if (target && TakesInput(*target))
    PostInput(target->handle, WM_MOUSEMOVE, State().capture ? kMkLButton : 0, PointParam(p));
}

void PointerLeft(Window& top) {
  if (IsWithin(State().tracking, top.handle)) LeaveUnlessUnder(nullptr);
}

void TrackMouseLeave(HWND hwnd) {
  LeaveUnlessUnder(hwnd);
  State().tracking = hwnd;
}

// The wheel goes to the window under the pointer, focused or not, as Wine
// and Windows 10 have it; lParam holds the pointer in display coordinates.
void MouseWheel(Window& top, int x, int y, int notches) {
  if (!TakesInput(top) || !IsShown(top) || notches == 0) return;
  POINT p = {x, y};
  Window* target = HitTest(top, &p);
  if (!target || !TakesInput(*target)) return;
  POINT screen = DisplayOrigin(top);
  WPARAM w = MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(notches * WHEEL_DELTA)));
  PostInput(target->handle, WM_MOUSEWHEEL, w,
            MAKELPARAM(static_cast<WORD>(screen.x + x), static_cast<WORD>(screen.y + y)));
}

// A key waits in the queue without a window: as on Windows, the focus at the
// time the program takes it decides where it goes.
void Key(int vk, bool down, bool repeat, bool alt) {
  PostInput(nullptr, down ? WM_KEYDOWN : WM_KEYUP, static_cast<WPARAM>(vk),
            KeyParam(vk, down, repeat, alt));
}

// Keys go to the focus window; with Alt down, or for F10, in their WM_SYS
// forms. Without a focus window they go to the active window, all in the
// WM_SYS forms, as on Windows when the active window is minimised.
bool AddressKey(MSG* msg) {
  bool sys = (msg->lParam & (1 << 29)) || msg->wParam == VK_F10;
  HWND target = FocusWindow();
  if (!target) {
    target = ActiveWindow();
    sys = true;
  }
  Window* w = Find(target);
  if (!w || !TakesInput(*w)) return false;
  bool down = msg->message == WM_KEYDOWN;
  msg->hwnd = target;
  msg->message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  return true;
}

// The close button reaches WM_CLOSE as on Windows: WM_SYSCOMMAND with
// SC_CLOSE, which DefWindowProcA turns into WM_CLOSE.
void CloseRequested(Window& top) {
  if (TakesInput(top)) PostInput(top.handle, WM_SYSCOMMAND, SC_CLOSE, 0);
}

// A minimised window keeps no focus, nor a window under the pointer;
// restored, it takes the focus itself, as its activation does on Windows.
void Minimized(Window& top) {
  top.minimized = true;
  PointerLeft(top);
  Tell(WindowEvent::kHidden, top.handle);
  if (IsWithin(FocusWindow(), top.handle)) MoveFocus(nullptr);
}

void Restored(Window& top) {
  if (!top.minimized) return;
  top.minimized = false;
  InvalidateAll(top);
  Tell(WindowEvent::kShown, top.handle);
  if (State().active == top.handle) MoveFocus(top.handle);
}

void DesktopFocusChanged(Window& top, bool has) {
  Tell(WindowEvent::kDesktopFocus, top.handle, has ? 1 : 0);
}

// The display gave the keyboard to a window that is not the program's (X's
// input focus moved away): the window is no longer active and none of its
// windows keeps the focus, as under Wine; activated again (a click, the
// display's focus coming back), it takes the focus itself.
void DisplayFocusLeft(Window& top) {
  InputState& s = State();
  if (s.active != top.handle) return;
  s.active = nullptr;
  if (IsWithin(FocusWindow(), top.handle)) MoveFocus(nullptr);
}

HWND ActiveWindow() {
  if (Window* w = Find(State().active))
    if (IsShown(*w)) return w->handle;
  HWND last = nullptr;
  for (Window* top : TopWindows())
    if (IsShown(*top) && top->enabled) last = top->handle;
  return last;
}

void Activate(HWND top) {
  InputState& s = State();
  if (s.active == top && IsWithin(s.focus, top)) return;
  if (s.active != top) {
    s.active = top;
    Tell(WindowEvent::kActivated, top);
  }
  Window* w = Find(top);
  if (w && !w->minimized && !IsWithin(s.focus, top)) MoveFocus(top);
}

HWND FocusWindow() { return Find(State().focus) ? State().focus : nullptr; }

void MoveFocus(HWND hwnd) {
  InputState& s = State();
  HWND old = FocusWindow();
  if (old == hwnd) return;
  s.focus = hwnd;
  Tell(WindowEvent::kFocused, hwnd);
  if (old) SendMessageA(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  // The old window's handler may have moved the focus on again.
  if (hwnd && s.focus == hwnd && Find(hwnd))
    SendMessageA(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
}

void ForgetInputWindow(HWND hwnd) {
  InputState& s = State();
  if (s.capture == hwnd) s.capture = nullptr;
  if (s.active == hwnd) s.active = nullptr;
  if (s.focus == hwnd) s.focus = nullptr;
  if (s.tracking == hwnd) s.tracking = nullptr;
  if (s.press.target == hwnd) s.press = LastPress();
}

}  // namespace layer

using namespace layer;

// A window that is gone or disabled cannot take the focus; one in a
// top-level window that is not active activates that window first.
HWND WINAPI SetFocus(HWND hwnd) {
  HWND old = FocusWindow();
  if (!hwnd) {
    MoveFocus(nullptr);
    return old;
  }
  Window* w = Find(hwnd);
  if (!w || !TakesInput(*w)) return nullptr;
  Window& top = TopOf(*w);
  if (ActiveWindow() != top.handle) Activate(top.handle);
  MoveFocus(hwnd);
  return old;
}

HWND WINAPI GetFocus(void) { return FocusWindow(); }
