// MessageBoxA with MB_OK: a small top-level window with the text and one OK
// button, modal to its owner (disabled while the box is open, and marked so
// for the window manager), with its own message loop that keeps every other
// window painted. The OK button takes the focus. OK (clicked, or Space on
// it), Enter, Escape, Alt+F4 and the box's close button all dismiss it with
// IDOK.
#include "windowmodel.h"

#include <algorithm>

namespace layer {

const char kMessageBoxClass[] = "#32770";  // Windows' dialog class

namespace {

constexpr int kMargin = 24;         // around the text
constexpr int kMaxTextWidth = 480;  // longer lines wrap
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonBand = kButtonHeight + 2 * 11;  // grey strip at the bottom
constexpr int kMinClientWidth = 160;

struct BoxState {
  std::vector<std::string> lines;
  HWND ok = nullptr;  // the OK button
  bool done = false;
};

std::vector<OpenBox>& Boxes() {
  static std::vector<OpenBox> boxes;
  return boxes;
}

BoxState* StateOf(HWND box) {
  Window* w = Find(box);
  return w ? static_cast<BoxState*>(w->userData) : nullptr;
}

// The box's loop looks at `done` after each message; the posted null
// message wakes it when nothing else is waiting.
void Finish(HWND box) {
  BoxState* state = StateOf(box);
  if (!state || state->done) return;
  state->done = true;
  Post(box, 0 /* WM_NULL */, 0, 0);
}

int TextWidthOf(const std::vector<std::string>& lines) {
  int width = 0;
  for (const std::string& line : lines) width = std::max(width, TextWidth(line));
  return width;
}

void Paint(HWND hwnd, Window& w) {
  PAINTSTRUCT ps;
  BeginPaint(hwnd, &ps);
  PaintTarget t = TargetOf(w);
  RECT client = ClientRectOf(w);
  FillClient(t, RECT{0, 0, client.right, client.bottom - kButtonBand}, kWhite);
  FillClient(t, RECT{0, client.bottom - kButtonBand, client.right, client.bottom}, kButtonFace);
  int y = kMargin;
  for (const std::string& line : static_cast<BoxState*>(w.userData)->lines) {
    TextClient(t, kMargin, y, line, kBlack);
    y += TextLineHeight();
  }
  EndPaint(hwnd, &ps);
}

HWND CreateBox(HWND owner, const char* text, const char* caption, BoxState* state) {
  state->lines = WrapText(text ? text : "", kMaxTextWidth);
  int lines = std::max<int>(static_cast<int>(state->lines.size()), 1);
  int width = std::max({TextWidthOf(state->lines) + 2 * kMargin, kButtonWidth + 2 * kMargin,
                        kMinClientWidth});
  int height = kMargin + lines * TextLineHeight() + kMargin + kButtonBand;
  HWND box = CreateWindowExA(0, kMessageBoxClass, caption ? caption : "Error",
                             WS_CAPTION | WS_SYSMENU, CW_USEDEFAULT, CW_USEDEFAULT,
                             width + kFrameWidth, height + kFrameHeight, owner, nullptr, nullptr,
                             state);
  if (!box) return nullptr;
  state->ok = CreateWindowExA(0, "BUTTON", "OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                  (width - kButtonWidth) / 2, height - kButtonBand + 11, kButtonWidth,
                  kButtonHeight, box, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDOK)),
                  nullptr, nullptr);
  return box;
}

bool IsInBox(HWND hwnd, HWND box) {
  for (Window* w = Find(hwnd); w; w = Find(w->parent))
    if (w->handle == box) return true;
  return false;
}

// Enter and Escape anywhere in the box dismiss it, as a dialog's keyboard
// handling does before the key reaches the focused control.
bool IsDismissKey(const MSG& msg, HWND box) {
  return msg.message == WM_KEYDOWN && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE) &&
         IsInBox(msg.hwnd, box);
}

// Runs the box's own loop until it is dismissed or destroyed; a quit message
// ends it early and is posted again for the loop outside, as on Windows.
void RunModalLoop(HWND box, const BoxState& state) {
  MSG msg;
  while (!state.done && Find(box)) {
    if (!NextMessage(&msg, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    if (IsDismissKey(msg, box)) {
      Finish(box);
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

}  // namespace

const std::vector<OpenBox>& OpenBoxes() { return Boxes(); }

LRESULT CALLBACK MessageBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  switch (msg) {
    case WM_CREATE:
      w->userData = reinterpret_cast<const CREATESTRUCTA*>(lParam)->lpCreateParams;
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) Finish(hwnd);
      return 0;
    case WM_CLOSE:
      Finish(hwnd);
      return 0;
    case WM_PAINT:
      Paint(hwnd, *w);
      return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace layer

using namespace layer;

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT) {
  HWND ownerTop = nullptr;
  if (Window* o = Find(owner)) ownerTop = TopOf(*o).handle;

  BoxState state;
  HWND box = CreateBox(ownerTop, text, caption, &state);
  if (!box) return 0;
  Boxes().push_back(OpenBox{box, ownerTop, caption ? caption : "Error", text ? text : ""});
  if (Window* o = Find(ownerTop)) SetEnabled(*o, false);
  if (Window* b = Find(box)) MarkModalFor(*b);
  ShowWindow(box, SW_SHOW);
  SetFocus(state.ok);
  UpdateWindow(box);

  RunModalLoop(box, state);

  Boxes().erase(std::remove_if(Boxes().begin(), Boxes().end(),
                               [box](const OpenBox& b) { return b.box == box; }),
                Boxes().end());
  // The owner is enabled before the box goes, so that it becomes active
  // again; it repaints what the box covered.
  if (Window* o = Find(ownerTop)) {
    SetEnabled(*o, true);
    Activate(ownerTop);
    if (IsShown(*o)) InvalidateAll(*o);
  }
  DestroyWindow(box);
  return state.done ? IDOK : 0;
}
