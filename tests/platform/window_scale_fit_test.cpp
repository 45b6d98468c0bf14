// The scale is limited so that the window fits the screen's work area: the
// quiz's window (730 x 505) asked to be shown three times as large
// (GDK_SCALE=3, set for this program) on the test display of 1024 x 768
// fits neither three nor two times, so it is shown as it is, wholly on the
// screen, its clicks where they are shown. The rule itself, case by case.
#include "tests/platform/windowtest.h"

#include "question/layout.h"
#include "windowmodel.h"

#include <gtest/gtest.h>

namespace {

using namespace windowtest;

constexpr uint32_t kRed = 0xFF0000;

TEST(ScaleThatFits, TheWantedFactorLoweredUntilTheWindowFits) {
  struct Case {
    int wanted, width, height, areaWidth, areaHeight, scale;
  };
  const Case cases[] = {
      {2, 730, 505, 1024, 768, 1},    // 1460 x 1010: too large
      {2, 730, 505, 1920, 1040, 2},   // fits a full-HD work area under a panel
      {2, 730, 505, 1460, 1010, 2},   // exactly
      {2, 730, 505, 1459, 1010, 1},   // a pixel short
      {3, 730, 505, 1920, 1080, 2},   // 2190 wide at 3: one step down
      {4, 730, 505, 3840, 2160, 4},
      {8, 730, 505, 3840, 2160, 4},
      {1, 730, 505, 640, 480, 1},     // never below 1, even when it does not fit
      {3, 730, 505, 0, 0, 1},         // no work area known
  };
  for (const Case& c : cases) {
    EXPECT_EQ(layer::ScaleThatFits(c.wanted, c.width, c.height, c.areaWidth, c.areaHeight),
              c.scale)
        << c.wanted << " for " << c.width << " x " << c.height << " on " << c.areaWidth << " x "
        << c.areaHeight;
  }
}

class ScaleFit : public WindowTest {};

TEST_F(ScaleFit, AWindowTooLargeWhenScaledIsShownAsItIs) {
  Rec().quitOn = "main";
  Rec().handlers[{"main", WM_PAINT}] = [](HWND hwnd, WPARAM, LPARAM) -> LRESULT {
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    testdriver::FillDuringPaint(hwnd, RECT{0, 0, 724, 480}, kRed);
    EndPaint(hwnd, &ps);
    return 0;
  };
  std::vector<int> clicked;
  Rec().handlers[{"main", WM_COMMAND}] = [&](HWND, WPARAM w, LPARAM) -> LRESULT {
    clicked.push_back(LOWORD(w));
    return 0;
  };
  HWND main = QuizSizedTop("main");
  HWND button = QuizControl(main, ID_OK, BS_PUSHBUTTON, "OK");
  ShowNow(main);
  std::vector<uint32_t> shown;
  POINT at = {};
  Script({[&] {
            shown = {testdriver::GetDisplayedPixel(main, 723, 479),  // the last client pixel
                     testdriver::GetDisplayedPixel(main, 724, 479)}; // beyond the window
            at = testdriver::GetDisplayPosition(main);
            testdriver::ClickControl(button);
          },
          [&] { testdriver::ClickCloseBox(main); }});
  RunLoop();
  EXPECT_EQ(layer::DisplayScale(), 1);
  EXPECT_EQ(shown, (std::vector<uint32_t>{kRed, 0xFF000000u}));
  EXPECT_GE(at.x, 0);
  EXPECT_GE(at.y, 0);
  EXPECT_EQ(clicked, std::vector<int>{ID_OK});
}

}  // namespace
