// The "BUTTON" control as a push button in the visual style: a white face
// in a grey border with its text centred; the border blue for the button
// that holds the focus (which also gets the dotted focus mark) and for the
// default button (BS_DEFPUSHBUTTON). It is drawn pushed in, all blue, while
// the left button that went down on it is held with the pointer over it;
// releasing over it sends WM_COMMAND (id in the low word, BN_CLICKED in the
// high word) to the parent. A press takes the focus; with the focus,
// Space pushes it in and releasing Space clicks it. Enter does nothing
// outside a dialog, and a double-click is two presses. While the pointer is
// over it (hot), it is drawn blue-bordered as when it has the focus, without
// the focus mark.
#include "windowmodel.h"

namespace layer {
namespace {

// The program asks for common controls 6, so its buttons take the visual
// style: a face in a one-pixel border with rounded corners. The focus mark
// lies this far inside the edge.
constexpr int kFocusInset = 3;

enum Look { kNormal, kActive, kPushed, kLookCount };  // active: focused, default or hot

// The 3 x 3 pixels at each corner (top left, top right, bottom left, bottom
// right), each counted from its corner inwards, as the style draws them.
constexpr uint32_t kCorners[kLookCount][4][3][3] = {
    // normal
    {
        {{0xECECEC, 0xC1C1C1, 0xAFAFAF},
         {0xC0C0C0, 0xD9D9D9, 0xFDFDFD},
         {0xAFAFAF, 0xFDFDFD, 0xFFFFFF}},
        {{0xECECEC, 0xC2C2C2, 0xAFAFAF},
         {0xC2C2C2, 0xD8D8D8, 0xFDFDFD},
         {0xAFAFAF, 0xFDFDFD, 0xFFFFFF}},
        {{0xECECEC, 0xC1C1C1, 0xAFAFAF},
         {0xC2C2C2, 0xD8D8D8, 0xFDFDFD},
         {0xAFAFAF, 0xFDFDFD, 0xFFFFFF}},
        {{0xECECEC, 0xC2C2C2, 0xAFAFAF},
         {0xC1C1C1, 0xD8D8D8, 0xFDFDFD},
         {0xB0B0B0, 0xFDFDFD, 0xFFFFFF}},
    },
    // active
    {
        {{0xDCE9F5, 0x64AFF9, 0x3598FA},
         {0x64AFF9, 0x9DCEFD, 0xFAFDFF},
         {0x3598FA, 0xFAFDFF, 0xFFFFFF}},
        {{0xDDE9F5, 0x64B0F9, 0x3598FA},
         {0x64B0F9, 0x9CCCFD, 0xFAFDFF},
         {0x3598FA, 0xF9FCFF, 0xFFFFFF}},
        {{0xDDE9F5, 0x66AFF9, 0x3598FA},
         {0x64B0F9, 0x9CCCFD, 0xFAFDFF},
         {0x3598FA, 0xFAFDFF, 0xFFFFFF}},
        {{0xDEEAF5, 0x67B1F9, 0x3598FA},
         {0x66AFF9, 0x9ACBFD, 0xFAFDFF},
         {0x3698FA, 0xF9FCFF, 0xFFFFFF}},
    },
    // pushed
    {
        {{0xDBE5F6, 0x5493FD, 0x2A79FF},
         {0x5292FD, 0x297AFF, 0x2979FF},
         {0x2A79FF, 0x2979FF, 0x2979FF}},
        {{0xDCE6F6, 0x5594FD, 0x2A79FF},
         {0x5594FD, 0x2B7AFF, 0x2979FF},
         {0x2A79FF, 0x2979FF, 0x2979FF}},
        {{0xDCE6F6, 0x5693FD, 0x2A79FF},
         {0x5594FD, 0x2B7AFF, 0x2979FF},
         {0x2A79FF, 0x2979FF, 0x2979FF}},
        {{0xDDE6F6, 0x5695FD, 0x2A79FF},
         {0x5693FD, 0x2B7AFF, 0x2979FF},
         {0x2D7CFF, 0x2979FF, 0x2979FF}},
    },
};

struct LookColors {
  uint32_t face, border, text;
};

LookColors ColorsOf(Look look) {
  switch (look) {
    case kPushed:
      return {SystemColor(kColorThemeButtonPushed), SystemColor(kColorThemeButtonPushed),
              SystemColor(kColorHighlightText)};
    case kActive:
      return {SystemColor(kColorThemeButtonFace), SystemColor(kColorThemeButtonBorderActive),
              SystemColor(kColorWindowText)};
    default:
      return {SystemColor(kColorThemeButtonFace), SystemColor(kColorThemeButtonBorder),
              SystemColor(kColorWindowText)};
  }
}

RECT Inset(RECT r, int by) { return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by}; }

void Corners(const PaintTarget& t, RECT r, Look look) {
  if (r.right - r.left < 6 || r.bottom - r.top < 6) return;
  const LONG xs[4] = {r.left, r.right - 1, r.left, r.right - 1};
  const LONG ys[4] = {r.top, r.top, r.bottom - 1, r.bottom - 1};
  for (int c = 0; c < 4; c++) {
    const int dx = c % 2 == 0 ? 1 : -1, dy = c < 2 ? 1 : -1;
    for (int j = 0; j < 3; j++)
      for (int i = 0; i < 3; i++) {
        LONG x = xs[c] + dx * i, y = ys[c] + dy * j;
        FillClient(t, RECT{x, y, x + 1, y + 1}, kCorners[look][c][j][i]);
      }
  }
}

Look LookOf(HWND hwnd, const Window& w) {
  if (w.pressed && w.pointerInside) return kPushed;
  if (GetFocus() == hwnd || (w.style & BS_DEFPUSHBUTTON) || w.hot) return kActive;
  return kNormal;
}

void Paint(HWND hwnd, Window& w) {
  PAINTSTRUCT ps;
  BeginPaint(hwnd, &ps);
  PaintTarget t = TargetOf(w);
  RECT r = ClientRectOf(w);
  const Look look = LookOf(hwnd, w);
  const LookColors colors = ColorsOf(look);
  FillClient(t, r, colors.face);
  FrameClient(t, r, colors.border);
  Corners(t, r, look);
  const PrefixedText shown = WithoutPrefixes(w.text);
  int x = (r.right - TextWidth(shown.text, w.font)) / 2;
  int y = (r.bottom - TextLineHeight(w.font)) / 2;
  TextClient(t, x, y, shown.text, colors.text, w.font);
  UnderlineMarked(t, x, y, shown.text, 0, shown.marked, colors.text, w.font);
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

// The first move over the button makes it hot until the pointer leaves.
void BecomeHot(HWND hwnd, Window& w) {
  if (w.hot) return;
  w.hot = true;
  TrackMouseLeave(hwnd);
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
      if (Inside(*w, lParam)) BecomeHot(hwnd, *w);
      if (w->pressed) TrackPointer(*w, lParam);
      return 0;
    case WM_MOUSELEAVE:
      w->hot = false;
      InvalidateAll(*w);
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
