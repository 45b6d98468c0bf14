// A high-density screen, the desktop's scale set for each program built from
// this file. platform_window_scaled_test (GDK_SCALE=2): the display shows
// every framebuffer pixel as a 2 x 2 square and takes clicks in its own
// pixels, while the program still sees its unscaled sizes and coordinates;
// its window fits the test display (1024 x 768) twice as large.
// platform_window_scale_fit_test (GDK_SCALE=3): the quiz's window (730 x 505)
// fits neither three nor two times, so the scale is lowered to 1 and the
// window shown as it is, wholly on the screen; and the rule case by case.
#include "tests/platform/windowtest.h"

#include "question/layout.h"
#include "linuxedges.h"
#include "platform.h"
#include "windowmodel.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using namespace windowtest;

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBlue = 0x0000FF;

class Scaled : public WindowTest {
 protected:
  // The main window paints `fills` in order and records its commands' ids.
  void PaintAndRecord(std::vector<std::pair<RECT, uint32_t>> fills) {
    Rec().quitOn = "main";
    Rec().handlers[{"main", WM_PAINT}] = [fills](HWND hwnd, WPARAM, LPARAM) -> LRESULT {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      for (const auto& fill : fills) testdriver::FillDuringPaint(hwnd, fill.first, fill.second);
      EndPaint(hwnd, &ps);
      return 0;
    };
    Rec().handlers[{"main", WM_COMMAND}] = [this](HWND, WPARAM w, LPARAM) -> LRESULT {
      clicked.push_back(LOWORD(w));
      return 0;
    };
  }
  std::vector<int> clicked;
};

TEST_F(Scaled, EachPixelBecomesASquareAndClicksLandWhereTheyAreShown) {
  PaintAndRecord({{RECT{0, 0, 494, 345}, kRed}, {RECT{100, 50, 101, 51}, kBlue}});  // one pixel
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
  EXPECT_EQ(clicked, std::vector<int>{ID_OK});
}

TEST_F(Scaled, AWindowTooLargeWhenScaledIsShownAsItIs) {
  PaintAndRecord({{RECT{0, 0, 724, 480}, kRed}});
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

}  // namespace
