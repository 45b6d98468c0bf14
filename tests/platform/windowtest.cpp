// The test windows' class, loop and script (see windowtest.h).
#include "tests/platform/windowtest.h"

#include "layer/draw.h"
#include "layer/resources.h"
#include "question/layout.h"

#include <memory>

// The window model's tests load no pictures.
const EmbeddedBitmap embedded_bitmaps[] = {{nullptr, nullptr, 0}};

namespace windowtest {

// The class of the test windows, by which TearDown and the script's last resort also find those
// still open.
const char kClass[] = "TestWindow";

namespace {

// Returns null for messages that are not to be logged. A message added here appears in the logs of
// all tests that cause it, and those compare exactly.
const char* NameOf(UINT msg) {
  switch (msg) {
    case WM_CREATE: return "create";
    case WM_PAINT: return "paint";
    case WM_CLOSE: return "close";
    case WM_DESTROY: return "destroy";
    case WM_COMMAND: return "command";
    case WM_ENABLE: return "enable";
    case WM_KEYDOWN: return "keydown";
    case WM_CHAR: return "char";
  }
  return nullptr;
}

// Logs the message, then lets the test's handler for this caption and message answer it, and
// otherwise falls back to the defaults below. A handler replaces the default wholly: one for
// WM_DESTROY also takes over the quitOn check.
LRESULT CALLBACK TestProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Recorder& r = Rec();
  // At WM_CREATE the name is taken from the creation record, so a window of this class needs a
  // caption that is not null.
  std::string name = msg == WM_CREATE ? reinterpret_cast<CREATESTRUCTA*>(lParam)->lpszName
                                      : testdriver::GetText(hwnd);
  // Logged before the handler runs, so messages sent from inside it appear after this line.
  if (const char* what = NameOf(msg)) r.log.push_back(name + " " + what);
  auto handler = r.handlers.find({name, msg});
  if (handler != r.handlers.end()) return handler->second(hwnd, wParam, lParam);
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      r.paintRects.push_back(ps.rcPaint);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_DESTROY:
      if (name == r.quitOn) PostQuitMessage(r.quitCode);
      return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

struct ScriptState {
  std::vector<std::function<void()>> steps;
  size_t next = 0;
};

}  // namespace

Recorder& Rec() {
  static Recorder recorder;
  return recorder;
}

// The address of a static serves as a distinct handle that is not null; it is only passed on and
// compared.
HINSTANCE Instance() {
  static char tag;
  return reinterpret_cast<HINSTANCE>(&tag);
}

void WindowTest::SetUp() {
  // Registered by the first test, and again after a test that ended the
  // program took the class away; a second registration fails harmlessly.
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = TestProc;
  wc.hInstance = Instance();
  // The erased pixels that the paint tests expect to be white come from this brush.
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = kClass;
  RegisterClassExA(&wc);
  Rec() = Recorder();
}

void WindowTest::TearDown() {
  // "#32770" is the class of dialogs. Children need no search, as they go with their parents.
  for (const char* cls : {kClass, "#32770"})
    while (HWND top = testdriver::FindTopWindow(cls)) DestroyWindow(top);
  // Takes any quit message a test left behind, so the next test starts clean.
  testdriver::SetIdleHook([] { PostQuitMessage(0); });
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  testdriver::SetIdleHook(nullptr);
}

HWND Top(const char* name, int width, int height) {
  return CreateWindowExA(0, kClass, name, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, CW_USEDEFAULT,
                         CW_USEDEFAULT, width, height, nullptr, nullptr, Instance(), nullptr);
}

HWND Child(HWND parent, const char* cls, const char* text, DWORD style, int x, int y, int width,
           int height, int id) {
  // For a child window the menu parameter carries its id.
  return CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent,
                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), Instance(), nullptr);
}

HWND QuizSizedTop(const char* name) { return Top(name, WINDOW_WIDTH, WINDOW_HEIGHT); }

HWND QuizControl(HWND parent, int id, DWORD style, const char* text, int height) {
  struct Place {
    int id;
    const char* cls;
    // Width and height stand in `right` and `bottom`, so this is not a rectangle to hand to
    // drawing calls.
    RECT rect;  // left, top, width, height
  };
  static const Place kPlaces[] = {
      {ID_LIST, "LISTBOX", {LIST_X, LISTS_Y, LIST_WIDTH, FULL_LIST_HEIGHT}},
      {ID_STATIC, "STATIC", {STATIC_X, STATIC_Y, STATIC_WIDTH, STATIC_HEIGHT}},
      {ID_MARK, "LISTBOX", {MARK_X, LISTS_Y, MARK_WIDTH, FULL_LIST_HEIGHT}},
      {ID_OK, "BUTTON", {BUTTONS_X, OK_Y, BUTTON_WIDTH, OK_HEIGHT}},
      {ID_NEXT, "BUTTON", {BUTTONS_X, NEXT_Y, BUTTON_WIDTH, NEXT_HEIGHT}},
      {ID_END, "BUTTON", {BUTTONS_X, END_Y, BUTTON_WIDTH, END_HEIGHT}},
  };
  for (const Place& p : kPlaces) {
    if (p.id != id) continue;
    const RECT& r = p.rect;
    // A height of 0 means the one from the table.
    return Child(parent, p.cls, text, style, r.left, r.top, r.right, height ? height : r.bottom, id);
  }
  ADD_FAILURE() << "the quiz has no control " << id;
  return nullptr;
}

void ShowNow(HWND top) {
  ShowWindow(top, SW_SHOWDEFAULT);
  // Paints before returning, so the first paint is in the log when the test goes on.
  UpdateWindow(top);
}

int RunLoop() {
  MSG msg;
  BOOL result;
  // Stops at 0 for the quit message and at -1 for an error, which is reported below.
  while ((result = GetMessageA(&msg, nullptr, 0, 0)) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  EXPECT_EQ(result, 0) << "GetMessageA failed";
  Rec().log.push_back("quit " + std::to_string(msg.wParam));
  return static_cast<int>(msg.wParam);
}

void Script(std::vector<std::function<void()>> steps) {
  // Shared, because the hook must keep the steps and its position after Script has returned.
  auto state = std::make_shared<ScriptState>();
  state->steps = std::move(steps);
  testdriver::SetIdleHook([state] {
    if (state->next < state->steps.size()) {
      // The position moves on before the step is called, so if a step runs a loop of its own, the
      // next wait takes the following step and does not repeat this one.
      state->steps[state->next++]();
      return;
    }
    ADD_FAILURE() << "the layer waits for input after the script's last step";
    // Closes whatever is open and quits with -1, so that a script that is too short fails its test
    // instead of hanging.
    for (const char* cls : {"#32770", kClass})
      while (HWND top = testdriver::FindTopWindow(cls)) DestroyWindow(top);
    PostQuitMessage(-1);
  });
}

Handler PaintColor(uint32_t color) {
  return [color](HWND hwnd, WPARAM, LPARAM) -> LRESULT {
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    // Recorded here as well, because this handler takes the place of TestProc's own WM_PAINT case.
    Rec().paintRects.push_back(ps.rcPaint);
    testdriver::FillDuringPaint(hwnd, client, color);
    EndPaint(hwnd, &ps);
    return 0;
  };
}

}  // namespace windowtest
