// The focus and the keyboard, against small test windows, with the results
// measured on the real interface (Wine): where the focus is at start, after
// clicks, after a message box and after minimising; WM_KILLFOCUS and
// WM_SETFOCUS; keys and their characters at the focus window, the WM_SYS
// forms with Alt; Alt+F4; Space on a button.
#include "tests/platform/windowtest.h"

#include "question/layout.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using namespace windowtest;
using Log = std::vector<std::string>;

// What LogInput saw.
Log& Input() {
  // Built on the first call and kept for the whole run, so entries outlast the test that wrote
  // them until LogInput empties it.
  static Log log;
  return log;
}

std::string Hex(WPARAM w) {
  char s[16];
  snprintf(s, sizeof s, "%X", static_cast<unsigned>(w));
  return s;
}

class Focus : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Destroying main is what ends the loop, so a script has to close it as its last act for
    // RunLoop to return.
    Rec().quitOn = "main";
    main = QuizSizedTop("main");
    button = QuizControl(main, ID_OK, BS_PUSHBUTTON, "OK");
    list = QuizControl(main, ID_LIST, WS_BORDER | LBS_MULTIPLESEL | LBS_NOTIFY);
    text = Child(main, "STATIC", "question", WS_BORDER, 35, 0, 585, 95, 2);
    // A control reports through its parent: the low word is its id, the high word what happened.
    // Both are checked because the list's LBS_NOTIFY codes arrive here too.
    Rec().handlers[{"main", WM_COMMAND}] = [this](HWND, WPARAM w, LPARAM) -> LRESULT {
      if (HIWORD(w) == BN_CLICKED && LOWORD(w) == 4) clicks++;
      return 0;
    };
  }
  // Logs what reaches a test window: focus changes with the other window
  // involved, keys and characters with their codes.
  void LogInput(const std::string& name) {
    Input().clear();
    for (UINT m : {WM_SETFOCUS, WM_KILLFOCUS}) {
      // The handler outlives this call, so it holds name by value. For WM_SETFOCUS wParam is the
      // window that lost the focus, for WM_KILLFOCUS the one that gains it.
      Rec().handlers[{name, m}] = [name, m](HWND, WPARAM other, LPARAM) -> LRESULT {
        Input().push_back(name + (m == WM_SETFOCUS ? " setfocus from " : " killfocus to ") +
                            testdriver::GetText(reinterpret_cast<HWND>(other)));
        return 0;
      };
    }
    const std::pair<UINT, const char*> keys[] = {
        {WM_KEYDOWN, "keydown"},       {WM_KEYUP, "keyup"},       {WM_CHAR, "char"},
        {WM_SYSKEYDOWN, "syskeydown"}, {WM_SYSKEYUP, "syskeyup"}, {WM_SYSCHAR, "syschar"}};
    for (auto [m, what] : keys) {
      Rec().handlers[{name, m}] = [name, m, what = std::string(what)](HWND h, WPARAM w,
                                                                      LPARAM l) -> LRESULT {
        Input().push_back(name + " " + what + " " + Hex(w));
        return DefWindowProcA(h, m, w, l);
      };
    }
  }
  // The steps run one by one from inside the loop. Mouse and key input made in one step shows its
  // effect in the next, which is why the tests read a result at the start of the following step.
  void Play(std::vector<std::function<void()>> steps) {
    ShowNow(main);
    Script(steps);
    RunLoop();
  }
  HWND main = nullptr, button = nullptr, list = nullptr, text = nullptr;
  int clicks = 0;
};

TEST_F(Focus, StartsOnTheMainWindowAndFollowsClicksOnButtonsAndLists) {
  HWND atStart = nullptr, afterButton = nullptr, afterText = nullptr, afterBlank = nullptr,
       afterList = nullptr;
  Play({[&] {
          atStart = GetFocus();
          testdriver::ClickControl(button);
        },
        [&] {
          afterButton = GetFocus();
          testdriver::ClickControl(text);  // a static takes no focus
        },
        [&] {
          afterText = GetFocus();
          // The static spans x 35 to 620 and y 0 to 95, so this point lies beyond both edges.
          testdriver::MouseButtonAt(main, 650, 350, true);  // the main window's blank area
          testdriver::MouseButtonAt(main, 650, 350, false);
        },
        [&] {
          afterBlank = GetFocus();
          testdriver::ClickControl(list);  // an empty list takes the focus too
        },
        [&] {
          afterList = GetFocus();
          testdriver::ClickCloseBox(main);
        }});
  EXPECT_EQ(atStart, main);
  EXPECT_EQ(afterButton, button);
  EXPECT_EQ(afterText, button);
  EXPECT_EQ(afterBlank, button);
  EXPECT_EQ(afterList, list);
}

TEST_F(Focus, MovingItSendsKillFocusThenSetFocusNamingTheOtherWindow) {
  HWND a = Child(main, kClass, "a", 0, 0, 0, 10, 10, 7);
  HWND b = Child(main, kClass, "b", 0, 20, 0, 10, 10, 8);
  LogInput("main");
  LogInput("a");
  LogInput("b");
  HWND previous = nullptr;
  Play({[&] {
          // ShowNow has already given main the focus and logged it; only the moves below are to be
          // compared.
          Input().clear();
          SetFocus(a);
          // SetFocus returns the window that had the focus and sends both messages before it
          // returns, so no further step is needed between the moves.
          previous = SetFocus(b);
          SetFocus(b);  // already there: no messages
          testdriver::ClickCloseBox(main);
        }});
  EXPECT_EQ(previous, a);
  EXPECT_EQ(Input(), (Log{"main killfocus to a", "a setfocus from main", "a killfocus to b",
                          "b setfocus from a"}));
}

TEST_F(Focus, KeysGoToTheFocusWindowWithCharactersAndAltGivesTheSysForms) {
  HWND a = Child(main, kClass, "a", 0, 0, 0, 10, 10, 7);
  LogInput("main");
  LogInput("a");
  Play({[&] {
          SetFocus(a);
          Input().clear();
          testdriver::PressKey('X');
          testdriver::PressKey('X', testdriver::kShift);
          testdriver::PressKey(VK_SPACE, testdriver::kControl);
          testdriver::PressKey('X', testdriver::kAlt);
        },
        [&] { testdriver::ClickCloseBox(main); }});
  // 0x58 is the X key and also the character X; 0x78 is x. Shift, Control and Alt log their own
  // keys as 10, 11 and 12. Alt goes down as a syskeydown but comes up as a plain keyup once X has
  // been pressed with it. No line begins with main, so the parent sees none of the keys.
  EXPECT_EQ(Input(),
            (Log{"a keydown 58", "a char 78", "a keyup 58",                             // x
                 "a keydown 10", "a keydown 58", "a char 58", "a keyup 58", "a keyup 10",  // X
                 "a keydown 11", "a keydown 20", "a char 20", "a keyup 20", "a keyup 11",
                 "a syskeydown 12", "a syskeydown 58", "a syschar 78", "a syskeyup 58",
                 "a keyup 12"}));
}

// Wherever the focus is, Alt+F4 asks the main window to close, with or
// without a window manager.
TEST_F(Focus, AltF4ClosesTheTopLevelWindowFromAnyFocus) {
  for (int where = 0; where < 3; where++) {
    SCOPED_TRACE(where);
    if (where > 0) {
      // The round before destroyed the windows, so the fixture is rebuilt by hand. GoogleTest's
      // own SetUp and TearDown supply the first and last calls, which keeps the pairs balanced.
      TearDown();
      SetUp();
    }
    HWND target = where == 0 ? main : where == 1 ? button : list;
    Play({[&] {
      SetFocus(target);
      Rec().log.clear();
      testdriver::PressKey(VK_F4, testdriver::kAlt);
    }});
    EXPECT_EQ(Rec().log, (Log{"main close", "main destroy", "quit 0"}));
  }
}

TEST_F(Focus, AfterAMessageBoxTheOwnerHasTheFocusItself) {
  // Replaces the fixture's handler, so clicks is not counted here. MessageBoxA runs a loop of its
  // own inside this handler, and the second step runs in that loop, before the click has been
  // fully handled.
  Rec().handlers[{"main", WM_COMMAND}] = [](HWND hwnd, WPARAM w, LPARAM) -> LRESULT {
    if (LOWORD(w) == 4 && HIWORD(w) == BN_CLICKED) MessageBoxA(hwnd, "text", "title", MB_OK);
    return 0;
  };
  HWND inBox = nullptr, afterBox = nullptr;
  std::string inBoxText;
  Play({[&] { testdriver::ClickControl(button); },
        [&] {
          inBox = GetFocus();
          inBoxText = testdriver::GetText(inBox);
          testdriver::PressKey(VK_RETURN);
        },
        [&] {
          afterBox = GetFocus();
          testdriver::ClickCloseBox(main);
        }});
  HWND box = testdriver::FindTopWindow("#32770");
  EXPECT_EQ(box, nullptr) << "the box is gone";
  // Without this a null handle would pass the comparison with button below.
  ASSERT_NE(inBox, nullptr);
  EXPECT_NE(inBox, button);
  EXPECT_EQ(inBoxText, "OK") << "the box's own OK button";
  EXPECT_EQ(afterBox, main);
}

TEST_F(Focus, MinimisingAndRestoringLeavesItOnTheMainWindow) {
  HWND restored = nullptr;
  // The focus starts on the list, so finding it on main afterwards shows that restoring moved it.
  Play({[&] { testdriver::ClickControl(list); },
        [&] { testdriver::MinimizeAndRestore(main); },
        [&] {
          restored = GetFocus();
          testdriver::ClickCloseBox(main);
        }});
  EXPECT_EQ(restored, main);
}

TEST_F(Focus, SpaceOnAButtonClicksItWhenReleasedAndEnterDoesNothing) {
  bool pushedWhileDown = false;
  int clicksWhileDown = -1, afterSpace = -1, afterEnter = -1;
  Play({[&] { testdriver::ClickControl(button); },
        [&] {
          // The mouse click that gave the button the focus has already counted as one.
          clicks = 0;
          testdriver::KeyDown(VK_SPACE);
        },
        [&] {
          pushedWhileDown = testdriver::IsButtonPushed(button);
          clicksWhileDown = clicks;
          testdriver::KeyUp(VK_SPACE);
        },
        [&] {
          afterSpace = clicks;
          testdriver::PressKey(VK_RETURN);
          testdriver::PressKey(VK_ESCAPE);
        },
        [&] {
          afterEnter = clicks;
          testdriver::ClickCloseBox(main);
        }});
  EXPECT_TRUE(pushedWhileDown);
  EXPECT_EQ(clicksWhileDown, 0);
  EXPECT_EQ(afterSpace, 1);
  EXPECT_EQ(afterEnter, 1);
  EXPECT_FALSE(testdriver::IsButtonPushed(button));
}

TEST_F(Focus, AButtonThatLosesTheFocusWhilePushedComesOutWithoutAClick) {
  // Starts true so that the expectation of false needs the step to have run.
  bool pushedAfter = true;
  Play({[&] { testdriver::ClickControl(button); },
        [&] { testdriver::KeyDown(VK_SPACE); },
        [&] { testdriver::ClickControl(list); },
        [&] {
          pushedAfter = testdriver::IsButtonPushed(button);
          // By now the list has the focus and gets this release, so the button never sees the end
          // of the press.
          testdriver::KeyUp(VK_SPACE);
        },
        [&] { testdriver::ClickCloseBox(main); }});
  EXPECT_FALSE(pushedAfter);
  EXPECT_EQ(clicks, 1) << "only the mouse click";
}

TEST_F(Focus, ADoubleClickOnAButtonIsTwoClicks) {
  Play({[&] { testdriver::DoubleClickControl(button); },
        [&] { testdriver::ClickCloseBox(main); }});
  // The second press counts as a full one: each press and release sends its own BN_CLICKED.
  EXPECT_EQ(clicks, 2);
}

}  // namespace
