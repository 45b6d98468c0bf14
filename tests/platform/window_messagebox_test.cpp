// MessageBoxA: its own top-level window with title, text and OK button,
// modal to its owner (disabled, no input, still painted while the box is
// open), dismissed by OK, Enter, Escape or its close button, and working
// without an owner.
#include "tests/platform/windowtest.h"

#include "question/layout.h"

#include <gtest/gtest.h>

namespace {

using namespace windowtest;
using Log = std::vector<std::string>;

class MessageBoxes : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    Rec().quitOn = "main";
    Rec().handlers[{"main", WM_COMMAND}] = [this](HWND hwnd, WPARAM w, LPARAM) -> LRESULT {
      if (LOWORD(w) != 4) return 0;
      Rec().log.push_back("box opens");
      results.push_back(MessageBoxA(hwnd, "\x96\xE2\x91\xE8", "title", MB_OK));
      Rec().log.push_back("box closed");
      return 0;
    };
    main = QuizSizedTop("main");
    button = QuizControl(main, ID_OK, BS_PUSHBUTTON, "OK");
    ShowNow(main);
  }
  HWND main = nullptr;
  HWND button = nullptr;
  std::vector<int> results;
};

TEST_F(MessageBoxes, BoxIsModalToItsOwnerWhichKeepsBeingPainted) {
  testdriver::MessageBoxView view = {};
  bool ownerEnabled = true, boxEnabled = false;
  HWND active = nullptr, box = nullptr;
  Log duringBox;
  Script({[&] {
            Rec().log.clear();
            testdriver::ClickControl(button);
          },
          [&] {
            view = testdriver::GetOpenMessageBox();
            box = testdriver::FindTopWindow("#32770");
            ownerEnabled = testdriver::IsEnabled(main);
            boxEnabled = testdriver::IsEnabled(box);
            active = testdriver::GetActiveTopWindow();
            // Asked to repaint and clicked while the box is open: the paint
            // comes, the click does not.
            InvalidateRect(main, nullptr, TRUE);
            testdriver::ClickControl(button);
            testdriver::ClickCloseBox(main);
          },
          [&] {
            duringBox = Rec().log;
            testdriver::DismissMessageBox();
          },
          [&] {
            EXPECT_FALSE(testdriver::GetOpenMessageBox().open);
            EXPECT_TRUE(testdriver::IsEnabled(main));
            EXPECT_EQ(testdriver::GetActiveTopWindow(), main);
            testdriver::ClickCloseBox(main);
          }});
  RunLoop();
  EXPECT_TRUE(view.open);
  EXPECT_EQ(view.owner, main);
  EXPECT_EQ(view.title, "title");
  EXPECT_EQ(view.text, "\x96\xE2\x91\xE8");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(testdriver::GetTitleUtf8(box), "") << "the box is gone";
  EXPECT_FALSE(ownerEnabled);
  EXPECT_TRUE(boxEnabled);
  EXPECT_EQ(active, box);
  EXPECT_EQ(duringBox, (Log{"main command", "box opens", "main enable", "main paint"}));
  EXPECT_EQ(results, (std::vector<int>{IDOK}));
  auto closed = std::find(Rec().log.begin(), Rec().log.end(), "box closed");
  ASSERT_NE(closed, Rec().log.end());
  EXPECT_EQ(std::count(Rec().log.begin(), Rec().log.end(), "main command"), 1);
  EXPECT_EQ(std::count(Rec().log.begin(), Rec().log.end(), "main close"), 1) << "only the last";
}

struct Dismissal {
  const char* how;
  std::function<void(HWND box)> act;
};

TEST_F(MessageBoxes, OkEnterEscapeAndTheCloseButtonAllReturnIdok) {
  const Dismissal ways[] = {
      {"OK button", [](HWND) { testdriver::DismissMessageBox(); }},
      {"Enter", [](HWND) { testdriver::PressKey(VK_RETURN); }},
      {"Escape", [](HWND) { testdriver::PressKey(VK_ESCAPE); }},
      {"close button", [](HWND box) { testdriver::ClickCloseBox(box); }},
  };
  std::vector<std::function<void()>> steps;
  for (const Dismissal& way : ways) {
    steps.push_back([&] { testdriver::ClickControl(button); });
    steps.push_back([&] {
      ASSERT_TRUE(testdriver::GetOpenMessageBox().open) << way.how;
      way.act(testdriver::FindTopWindow("#32770"));
    });
  }
  steps.push_back([&] {
    EXPECT_FALSE(testdriver::GetOpenMessageBox().open);
    testdriver::ClickCloseBox(main);
  });
  Script(steps);
  RunLoop();
  EXPECT_EQ(results, (std::vector<int>{IDOK, IDOK, IDOK, IDOK}));
}

// Sizes measured on the reference: the client area is the text's width in the
// 12 px message font plus 12 px each side, and 63 high for one line; the OK
// button, 52 x 26, holds the focus.
TEST_F(MessageBoxes, BoxIsSizedFromItsTextWithTheFocusedOkButtonBelowIt) {
  struct Case {
    const char* text;
    LONG width, height;
  };
  const Case cases[] = {
      // ファイルオープンエラー: 11 full-width characters
      {"\x83\x74\x83\x40\x83\x43\x83\x8b\x83\x49\x81\x5b\x83\x76\x83\x93\x83\x47\x83\x89\x81\x5b",
       156, 63},
      {"one\ntwo", 76, 76},  // two lines; never narrower than the button and margins
  };
  for (const Case& c : cases) {
    RECT client = {}, button = {};
    HWND focus = nullptr, ok = nullptr;
    POINT at = {};
    Script({[&] {
      HWND box = testdriver::FindTopWindow("#32770");
      client = testdriver::GetClient(box);
      at = testdriver::GetDisplayPosition(box);
      ok = testdriver::GetChild(box, IDOK);
      button = testdriver::GetWindowRectInParent(ok);
      focus = GetFocus();
      testdriver::PressKey(VK_RETURN);
    }});
    EXPECT_EQ(MessageBoxA(main, c.text, "t", MB_OK), IDOK);
    EXPECT_EQ(client.right, c.width) << c.text;
    EXPECT_EQ(client.bottom, c.height) << c.text;
    EXPECT_EQ(button.right - button.left, 52);
    EXPECT_EQ(button.bottom - button.top, 26);
    EXPECT_EQ(button.bottom, c.height - 8);
    EXPECT_EQ(focus, ok);
    // The whole window, its 3 px frame and 22 px caption included, in the
    // middle of the screen (SDL's dummy display is 1024 x 768), as measured
    // under Wine: a box of client 174 x 63 has its window at (422, 340) and
    // its client area at (425, 362).
    EXPECT_EQ(at.x, (1024 - (c.width + 6)) / 2 + 3) << c.text;
    EXPECT_EQ(at.y, (768 - (c.height + 25)) / 2 + 22) << c.text;
  }
}

// A window created without a place of its own opens in the screen's
// corner, as under Wine (with or without a window manager): its frame at
// (0, 0), so its client area at (3, 22).
TEST_F(MessageBoxes, WindowWithoutPlaceOpensInTheCorner) {
  POINT at = testdriver::GetDisplayPosition(main);
  EXPECT_EQ(at.x, 3);
  EXPECT_EQ(at.y, 22);
}

TEST_F(MessageBoxes, BoxWithoutOwnerWorksTheSameAndDisablesNothing) {
  testdriver::MessageBoxView view = {};
  bool mainEnabled = false;
  uint32_t textArea = 0, buttonBand = 0;
  Script({[&] {
    view = testdriver::GetOpenMessageBox();
    mainEnabled = testdriver::IsEnabled(main);
    HWND box = testdriver::FindTopWindow("#32770");
    textArea = testdriver::GetPixel(box, 2, 2);
    RECT client = testdriver::GetClient(box);
    buttonBand = testdriver::GetPixel(box, 2, client.bottom - 2);
    testdriver::PressKey(VK_RETURN);
  }});
  EXPECT_EQ(MessageBoxA(nullptr, "GetMessage error", "Error", MB_OK), IDOK);
  EXPECT_TRUE(view.open);
  EXPECT_EQ(view.owner, nullptr);
  EXPECT_EQ(view.title, "Error");
  EXPECT_EQ(view.text, "GetMessage error");
  EXPECT_TRUE(mainEnabled);
  // The whole body in the face colour, as the reference draws a box.
  EXPECT_EQ(textArea, 0xF5F5F5u);
  EXPECT_EQ(buttonBand, 0xF5F5F5u);
  EXPECT_EQ(testdriver::FindTopWindow("#32770"), nullptr);
}

TEST_F(MessageBoxes, AQuitMessageEndsTheBoxAndReachesTheOuterLoop) {
  Script({[&] { PostQuitMessage(5); }});
  EXPECT_EQ(MessageBoxA(main, "text", "title", MB_OK), 0);
  EXPECT_FALSE(testdriver::GetOpenMessageBox().open);
  EXPECT_TRUE(testdriver::IsEnabled(main));
  Script({});
  MSG msg;
  EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), 0);
  EXPECT_EQ(msg.wParam, 5u);
}

}  // namespace
