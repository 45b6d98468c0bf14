// MessageBoxA with MB_OK: a small top-level window with the text and one OK
// button, modal to its owner (disabled while the box is open, and marked so
// for the window manager), with its own message loop that keeps every other
// window painted. The OK button takes the focus. OK (clicked, or Space on
// it), Enter, Escape, Alt+F4 and the box's close button all dismiss it with
// IDOK.
#include "platform.h"
#include "program.h"

#include <algorithm>

namespace layer {

const char kMessageBoxClass[] = "#32770";  // Windows' dialog class

namespace {

// The layout measured on the reference: the text in the message font, 12 px
// from the sides and 8 from the top; below it the default OK button, 52 x 26
// with its frame, centred on the box's outer width, and 8 px under it.
constexpr int kTextLeft = 12;
constexpr int kTextTop = 8;
constexpr int kMaxTextWidth = 480;  // longer lines wrap
constexpr int kTextToButton = 8;
constexpr int kButtonWidth = 52;
constexpr int kButtonHeight = 26;
constexpr int kBottomMargin = 8;

struct BoxState {
  std::vector<std::string> lines;
  HWND ok = nullptr;  // the OK button
  bool done = false;
};

std::vector<OpenBox>& Boxes() { return TheProgram().boxes; }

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
  for (const std::string& line : lines)
    width = std::max(width, TabbedTextWidth(line, Font::kMessage));
  return width;
}

void Paint(HWND hwnd, Window& w) {
  PAINTSTRUCT ps;
  BeginPaint(hwnd, &ps);
  PaintTarget t = TargetOf(w);
  RECT client = ClientRectOf(w);
  FillClient(t, client, SystemColor(kColorButtonFace));
  int y = kTextTop;
  for (const std::string& line : static_cast<BoxState*>(w.userData)->lines) {
    TabbedTextClient(t, kTextLeft, y, line, SystemColor(kColorWindowText), Font::kMessage);
    y += TextLineHeight(Font::kMessage);
  }
  EndPaint(hwnd, &ps);
}

HWND CreateBox(HWND owner, const char* text, const char* caption, BoxState* state) {
  state->lines = WrapText(text ? text : "", kMaxTextWidth, Font::kMessage);
  int lines = std::max<int>(static_cast<int>(state->lines.size()), 1);
  int width = std::max(TextWidthOf(state->lines), kButtonWidth) + 2 * kTextLeft;
  int buttonTop = kTextTop + lines * TextLineHeight(Font::kMessage) + kTextToButton;
  int height = buttonTop + kButtonHeight + kBottomMargin;
  // As Windows places it: the whole window, frame and caption included,
  // centred on the work area of the owner's screen.
  int outerWidth = width + kFrameWidth, outerHeight = height + kFrameHeight;
  RECT area = WorkAreaFor(owner);
  int x = area.left + (area.right - area.left - outerWidth) / 2;
  int y = area.top + (area.bottom - area.top - outerHeight) / 2;
  HWND box = CreateWindowExA(0, kMessageBoxClass, caption ? caption : "Error",
                             WS_CAPTION | WS_SYSMENU, x, y, outerWidth, outerHeight, owner,
                             nullptr, nullptr, state);
  if (!box) return nullptr;
  HWND ok = CreateWindowExA(0, "BUTTON", "OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON,
                            (width + kFrameWidth - kButtonWidth) / 2, buttonTop, kButtonWidth,
                            kButtonHeight, box,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDOK)), nullptr, nullptr);
  if (Window* button = Find(ok)) button->font = Font::kMessage;
  state->ok = ok;
  return box;
}

// Enter and Escape anywhere in the box dismiss it, as a dialog's keyboard
// handling does before the key reaches the focused control.
bool IsDismissKey(const MSG& msg, HWND box) {
  return msg.message == WM_KEYDOWN && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE) &&
         IsWithin(msg.hwnd, box);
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

bool BoxTextShown(HWND box, ShownText* shown) {
  BoxState* state = StateOf(box);
  if (!state) return false;
  shown->text.clear();
  for (const OpenBox& b : Boxes())
    if (b.box == box) shown->text = b.text;
  shown->lines = state->lines;
  shown->origin = POINT{kTextLeft, kTextTop};
  shown->font = Font::kMessage;
  return true;
}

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
