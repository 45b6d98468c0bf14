// Small test windows for the window model's tests: one class whose procedure
// logs the messages it receives ("main paint") and runs per-test handlers,
// a message loop that runs until the quit message, and a script of steps that
// the idle hook plays one per wait, as a person would act.
#pragma once

#include "layer/testdriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace windowtest {

extern const char kClass[];  // "TestWindow", white background

using Handler = std::function<LRESULT(HWND, WPARAM, LPARAM)>;

// What the test windows do and saw. A window is named by its caption.
struct Recorder {
  std::vector<std::string> log;                 // "name message", "quit N"
  std::map<std::pair<std::string, UINT>, Handler> handlers;
  std::string quitOn;                           // this window's WM_DESTROY posts the quit
  int quitCode = 0;
  std::vector<RECT> paintRects;                 // rcPaint of each default paint
};
Recorder& Rec();

// Tests that run test windows derive from this: it registers the class,
// clears the recorder and afterwards destroys what a test left behind.
class WindowTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

HINSTANCE Instance();
// A top-level test window (not yet shown) of the given outer size.
HWND Top(const char* name, int width = 300, int height = 200);
// A child control or test window.
HWND Child(HWND parent, const char* cls, const char* text, DWORD style, int x, int y, int width,
           int height, int id);
// The quiz's main window as the layer's tests meet it: a top-level window of
// its outer size, and its controls at their places and with their ids
// (question/layout.h), each with the style given beyond WS_CHILD | WS_VISIBLE.
// ID_LIST and ID_MARK are in the full layout unless a height is given.
HWND QuizSizedTop(const char* name);
HWND QuizControl(HWND parent, int id, DWORD style, const char* text = nullptr, int height = 0);
// Shows and paints a top-level window.
void ShowNow(HWND top);
// Runs GetMessageA/TranslateMessage/DispatchMessageA until the quit
// message, logs "quit N" and returns N.
int RunLoop();
// The idle hook plays these steps, one each time the layer waits. Steps left
// over, or a wait after the last step, fail the test and end the loop.
void Script(std::vector<std::function<void()>> steps);
// Fills a window's whole client area from its WM_PAINT.
Handler PaintColor(uint32_t color);

}  // namespace windowtest
