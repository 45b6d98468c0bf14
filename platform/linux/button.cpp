// The "BUTTON" control as a push button: a grey raised face with its text
// centred, pushed in while the mouse button is down on it; releasing inside
// sends WM_COMMAND (id in the low word, BN_CLICKED in the high word) to the
// parent. A press takes the focus; with the focus, Space pushes it in and
// releasing Space clicks it. Enter does nothing outside a dialog, and a
// double-click is two presses.
#include "windowmodel.h"

namespace layer {
namespace {

void Edge(const PaintTarget& t, RECT r, uint32_t topLeft, uint32_t bottomRight) {
  FillClient(t, RECT{r.left, r.top, r.right, r.top + 1}, topLeft);
  FillClient(t, RECT{r.left, r.top, r.left + 1, r.bottom}, topLeft);
  FillClient(t, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
  FillClient(t, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

RECT Inset(RECT r) { return RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}; }

void Paint(HWND hwnd, Window& w) {
  PAINTSTRUCT ps;
  BeginPaint(hwnd, &ps);
  PaintTarget t = TargetOf(w);
  RECT r = ClientRectOf(w);
  FillClient(t, r, kButtonFace);
  int shift = 0;
  if (w.pressed) {
    Edge(t, r, kButtonDarkShadow, kButtonDarkShadow);
    Edge(t, Inset(r), kButtonShadow, kButtonFace);
    shift = 1;
  } else {
    Edge(t, r, kButtonLight, kButtonDarkShadow);
    Edge(t, Inset(r), kButtonFace, kButtonShadow);
  }
  int x = (r.right - TextWidth(w.text)) / 2 + shift;
  int y = (r.bottom - TextLineHeight()) / 2 + shift;
  TextClient(t, x, y, w.text, kBlack);
  EndPaint(hwnd, &ps);
}

bool Inside(const Window& w, LPARAM point) {
  int x = static_cast<short>(LOWORD(point)), y = static_cast<short>(HIWORD(point));
  RECT r = ClientRectOf(w);
  return x >= 0 && y >= 0 && x < r.right && y < r.bottom;
}

void Push(Window& w, bool in) {
  if (w.pressed == in) return;
  w.pressed = in;
  InvalidateAll(w);
}

void Release(HWND hwnd, Window& w, bool click) {
  Push(w, false);
  if (click)
    SendMessageA(w.parent, WM_COMMAND, MAKEWPARAM(w.id, BN_CLICKED), reinterpret_cast<LPARAM>(hwnd));
}

}  // namespace

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  switch (msg) {
    case WM_SETTEXT:
      DefWindowProcA(hwnd, msg, wParam, lParam);
      InvalidateAll(*w);
      return TRUE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      SetFocus(hwnd);
      Push(*w, true);
      return 0;
    case WM_LBUTTONUP:
      if (w->pressed) Release(hwnd, *w, Inside(*w, lParam));
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE && !w->pressed) Push(*w, true);
      return 0;
    case WM_KEYUP:
      if (wParam == VK_SPACE && w->pressed) Release(hwnd, *w, true);
      return 0;
    case WM_SETFOCUS:
      InvalidateAll(*w);
      return 0;
    case WM_KILLFOCUS:
      // Losing the focus while pushed in lets the button out without a click.
      Push(*w, false);
      InvalidateAll(*w);
      return 0;
    case WM_PAINT:
      Paint(hwnd, *w);
      return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace layer
