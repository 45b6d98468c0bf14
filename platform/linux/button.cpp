// The "BUTTON" control as a push button (BS_DEFPUSHBUTTON adds the default
// button's frame): a grey raised face with its text centred and, while it
// holds the focus, the dotted focus mark inside the edge. It is drawn pushed
// in while the left button that went down on it is held with the pointer
// over it; releasing over it sends WM_COMMAND (id in the low word, BN_CLICKED
// in the high word) to the parent. A press takes the focus; with the focus,
// Space pushes it in and releasing Space clicks it. Enter does nothing
// outside a dialog, and a double-click is two presses.
#include "windowmodel.h"

namespace layer {
namespace {

// The focus mark lies this far inside the button's edge.
constexpr int kFocusInset = 2;

void Edge(const PaintTarget& t, RECT r, uint32_t topLeft, uint32_t bottomRight) {
  FillClient(t, RECT{r.left, r.top, r.right, r.top + 1}, topLeft);
  FillClient(t, RECT{r.left, r.top, r.left + 1, r.bottom}, topLeft);
  FillClient(t, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
  FillClient(t, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

RECT Inset(RECT r, int by) { return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by}; }

bool LooksPushed(const Window& w) { return w.pressed && w.pointerInside; }

void Paint(HWND hwnd, Window& w) {
  PAINTSTRUCT ps;
  BeginPaint(hwnd, &ps);
  PaintTarget t = TargetOf(w);
  RECT r = ClientRectOf(w);
  FillClient(t, r, SystemColor(kColorButtonFace));
  // The default button has a frame of its own around the edge.
  if (w.style & BS_DEFPUSHBUTTON) {
    Edge(t, r, SystemColor(kColorWindowFrame), SystemColor(kColorWindowFrame));
    r = Inset(r, 1);
  }
  int shift = 0;
  if (LooksPushed(w)) {
    Edge(t, r, SystemColor(kColorButtonDarkShadow), SystemColor(kColorButtonDarkShadow));
    Edge(t, Inset(r, 1), SystemColor(kColorButtonShadow), SystemColor(kColorButtonFace));
    shift = 1;
  } else {
    Edge(t, r, SystemColor(kColorButtonHighlight), SystemColor(kColorButtonDarkShadow));
    Edge(t, Inset(r, 1), SystemColor(kColorButtonLight), SystemColor(kColorButtonShadow));
  }
  int x = (r.left + r.right - TextWidth(w.text, w.font)) / 2 + shift;
  int y = (r.top + r.bottom - TextLineHeight(w.font)) / 2 + shift;
  TextClient(t, x, y, w.text, SystemColor(kColorWindowText), w.font);
  if (GetFocus() == hwnd) FocusRectClient(t, Inset(r, kFocusInset));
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
  w.pointerInside = in;
  InvalidateAll(w);
}

// While the mouse button is held, the pushed look follows the pointer.
void TrackPointer(Window& w, LPARAM point) {
  bool inside = Inside(w, point);
  if (inside == w.pointerInside) return;
  w.pointerInside = inside;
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
    case WM_MOUSEMOVE:
      if (w->pressed) TrackPointer(*w, lParam);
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
