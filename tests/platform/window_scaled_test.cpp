// A high-density screen (GDK_SCALE=2, set for this program): the display
// shows every framebuffer pixel as a 2 x 2 square and takes clicks in its own
// pixels, while the program still sees its unscaled sizes and coordinates.
// The window is small enough to fit the test display (1024 x 768) twice as
// large; window_scale_fit_test.cpp has one that does not.
#include "tests/platform/windowtest.h"

#include "question/layout.h"

#include <gtest/gtest.h>

namespace {

using namespace windowtest;

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBlue = 0x0000FF;

class Scaled : public WindowTest {};

TEST_F(Scaled, EachPixelBecomesASquareAndClicksLandWhereTheyAreShown) {
  Rec().quitOn = "main";
  Rec().handlers[{"main", WM_PAINT}] = [](HWND hwnd, WPARAM, LPARAM) -> LRESULT {
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    testdriver::FillDuringPaint(hwnd, RECT{0, 0, 494, 345}, kRed);
    testdriver::FillDuringPaint(hwnd, RECT{100, 50, 101, 51}, kBlue);  // one pixel
    EndPaint(hwnd, &ps);
    return 0;
  };
  std::vector<int> clicked;
  Rec().handlers[{"main", WM_COMMAND}] = [&](HWND, WPARAM w, LPARAM) -> LRESULT {
    clicked.push_back(LOWORD(w));
    return 0;
  };
  HWND main = Top("main", 500, 370);  // 1000 x 740 on the display
  HWND button = Child(main, "BUTTON", "OK", BS_PUSHBUTTON, 300, 100, 95, 100, ID_OK);
  ShowNow(main);
  RECT client = {};
  std::vector<uint32_t> shown;
  Script({[&] {
            GetClientRect(main, &client);
            shown = {testdriver::GetDisplayedPixel(main, 200, 100),   // the blue pixel's square
                     testdriver::GetDisplayedPixel(main, 201, 101),
                     testdriver::GetDisplayedPixel(main, 202, 100),   // beside it
                     testdriver::GetDisplayedPixel(main, 199, 101),
                     testdriver::GetDisplayedPixel(main, 987, 689),   // the last display pixel
                     testdriver::GetDisplayedPixel(main, 988, 689)};  // beyond the window
            testdriver::ClickControl(button);
          },
          [&] { testdriver::ClickCloseBox(main); }});
  RunLoop();
  EXPECT_EQ(client.right, 494);
  EXPECT_EQ(client.bottom, 345);
  EXPECT_EQ(shown, (std::vector<uint32_t>{kBlue, kBlue, kRed, kRed, kRed, 0xFF000000u}));
  EXPECT_EQ(clicked, std::vector<int>{4});
}

}  // namespace
