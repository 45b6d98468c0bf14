// The message rules of the window model, against small test windows: the
// order from creation to the quit message, sent messages nested inside each
// other, creation that fails, destruction with children, dropped messages,
// class registration and GetMessageA's results.
#include "tests/platform/windowtest.h"

#include <gtest/gtest.h>

namespace {

using namespace windowtest;
using Log = std::vector<std::string>;

// TestProc logs each message it has a name for as caption and message, and the tests compare the
// whole log, so a missing, extra or misplaced message fails them alike. Scripted steps run one at
// a time when the loop has nothing left to deliver; tests that only send messages need no loop,
// since the results are there when the call returns.
class WindowMessages : public WindowTest {};

TEST_F(WindowMessages, RunFromCreationToQuitInWindowsOrder) {
  // The destruction of the window with this caption posts the quit message; without it RunLoop
  // would go on waiting after the window is gone.
  Rec().quitOn = "main";
  Rec().quitCode = 7;
  HWND main = Top("main");
  ASSERT_NE(main, nullptr);
  ShowNow(main);
  // The step runs at the loop's first wait, when the paint made by ShowNow is already in the log.
  Script({[&] { testdriver::ClickCloseBox(main); }});
  EXPECT_EQ(RunLoop(), 7);
  EXPECT_EQ(Rec().log, (Log{"main create", "main paint", "main close", "main destroy", "quit 7"}));
}

TEST_F(WindowMessages, PaintWaitsUntilNoPostedMessageIsLeft) {
  Rec().quitOn = "main";
  HWND main = Top("main");
  ShowNow(main);
  Script({[&] {
    // Both requests are made in one step, so the loop finds them pending together and must choose
    // the posted close first.
    InvalidateRect(main, nullptr, TRUE);
    testdriver::ClickCloseBox(main);
  }});
  RunLoop();
  // The close request was queued before the paint could be made, and the
  // window is gone by then: no paint at all.
  EXPECT_EQ(Rec().log, (Log{"main create", "main paint", "main close", "main destroy", "quit 0"}));
}

TEST_F(WindowMessages, KeysGoToTheActiveWindowAndTranslateToCharacters) {
  // Only the second window ends the loop. The first one stays open and is destroyed by TearDown.
  Rec().quitOn = "second";
  HWND first = Top("first");
  HWND second = Top("second");
  ShowNow(first);
  ShowNow(second);
  Script({[&] {
            // Drops the creations and paints of both windows, so the expected log begins with the
            // first key.
            Rec().log.clear();
            testdriver::PressKey(VK_RETURN);
            testdriver::PressKey(VK_ESCAPE);
          },
          [&] { testdriver::ClickCloseBox(second); }});
  RunLoop();
  // TranslateMessage in RunLoop makes the character from each key press, and it arrives before the
  // next key's WM_KEYDOWN. Return and Escape both have characters, 13 and 27.
  EXPECT_EQ(Rec().log, (Log{"second keydown", "second char", "second keydown", "second char",
                            "second close", "second destroy", "quit 0"}));
}

TEST_F(WindowMessages, SentMessagesRunAtOnceNestedInTheSender) {
  HWND outer = Top("outer");
  HWND inner = Top("inner");
  // A handler replaces the default treatment, so this WM_CLOSE does not destroy the window and
  // outer can still take the nested command.
  Rec().handlers[{"outer", WM_CLOSE}] = [&](HWND, WPARAM, LPARAM) -> LRESULT {
    LRESULT r = SendMessageA(inner, WM_COMMAND, 1, 0);
    Rec().log.push_back("outer got " + std::to_string(r));
    return 0;
  };
  Rec().handlers[{"inner", WM_COMMAND}] = [&](HWND, WPARAM w, LPARAM) -> LRESULT {
    // Only parameter 1 is sent on. Outer's command handler sends nothing back, so the nesting ends
    // three deep.
    if (w == 1) SendMessageA(outer, WM_COMMAND, 2, 0);
    return 40 + static_cast<LRESULT>(w);
  };
  Rec().handlers[{"outer", WM_COMMAND}] = [&](HWND, WPARAM, LPARAM) -> LRESULT {
    Rec().log.push_back("outer in command");
    return 0;
  };
  Rec().log.clear();
  EXPECT_EQ(SendMessageA(outer, WM_CLOSE, 0, 0), 0);
  // Outer's WM_CLOSE sends command 1 to inner, which sends command 2 to outer before returning 40
  // + 1. The line with 41 therefore comes last, after both inner calls have returned.
  EXPECT_EQ(Rec().log, (Log{"outer close", "inner command", "outer command", "outer in command",
                            "outer got 41"}));
}

TEST_F(WindowMessages, CreationRecordCarriesTheInstanceAndParameter) {
  int param = 0;
  CREATESTRUCTA seen = {};
  Rec().handlers[{"main", WM_CREATE}] = [&](HWND, WPARAM, LPARAM l) -> LRESULT {
    // The record is copied because it is valid only while WM_CREATE is being handled, and the
    // checks come after the creation.
    seen = *reinterpret_cast<CREATESTRUCTA*>(l);
    return 0;
  };
  HWND main = CreateWindowExA(0, kClass, "main", WS_CAPTION, CW_USEDEFAULT, CW_USEDEFAULT, 320,
                              240, nullptr, nullptr, Instance(), &param);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(seen.hInstance, Instance());
  EXPECT_EQ(seen.lpCreateParams, &param);
  EXPECT_EQ(seen.cx, 320);
  EXPECT_EQ(seen.cy, 240);
  EXPECT_STREQ(seen.lpszClass, kClass);
  EXPECT_EQ(GetWindowLongPtrA(main, GWLP_HINSTANCE), reinterpret_cast<LONG_PTR>(Instance()));
}

TEST_F(WindowMessages, CreationFailsWhenWmCreateReturnsMinusOne) {
  Rec().handlers[{"refuses", WM_CREATE}] = [](HWND, WPARAM, LPARAM) -> LRESULT { return -1; };
  EXPECT_EQ(Top("refuses"), nullptr);
  // The refused window still gets WM_DESTROY, so a window procedure can release there what it set
  // up before returning -1.
  EXPECT_EQ(Rec().log, (Log{"refuses create", "refuses destroy"}));
  EXPECT_EQ(testdriver::FindTopWindow(kClass), nullptr);
}

TEST_F(WindowMessages, ChildrenAreCreatedInsideTheParentsCreation) {
  HWND child = nullptr;
  Rec().handlers[{"main", WM_CREATE}] = [&](HWND hwnd, WPARAM, LPARAM l) -> LRESULT {
    // Created while CreateWindowExA for the parent is still running, so the parent's handle must
    // already work as a parent here. The 3 is the id by which GetChild finds it below.
    child = Child(hwnd, kClass, "child", 0, 10, 10, 50, 50, 3);
    EXPECT_EQ(reinterpret_cast<CREATESTRUCTA*>(l)->hInstance, Instance());
    return 0;
  };
  HWND main = Top("main");
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(testdriver::GetChild(main, 3), child);
  EXPECT_EQ(Rec().log, (Log{"main create", "child create"}));
}

TEST_F(WindowMessages, DestroyWindowSendsWmDestroyToParentThenChildrenBeforeReturning) {
  HWND main = Top("main");
  HWND child = Child(main, kClass, "child", 0, 0, 0, 50, 50, 1);
  // The list box has its own window procedure and so leaves no line in the log; only its handle is
  // checked afterwards.
  HWND list = Child(main, "LISTBOX", nullptr, WS_BORDER, 60, 0, 50, 100, 2);
  HWND grandchild = Child(child, kClass, "grandchild", 0, 0, 0, 10, 10, 1);
  Rec().log.clear();
  EXPECT_TRUE(DestroyWindow(main));
  EXPECT_EQ(Rec().log, (Log{"main destroy", "child destroy", "grandchild destroy"}));
  // GetClientRect serves as a probe: it fails for a handle that no longer names a window.
  for (HWND gone : {main, child, list, grandchild}) {
    RECT r;
    EXPECT_FALSE(GetClientRect(gone, &r));
  }
  EXPECT_FALSE(DestroyWindow(main));
}

TEST_F(WindowMessages, MessagesToADestroyedWindowAreDropped) {
  HWND main = Top("main");
  HWND list = Child(main, "LISTBOX", nullptr, 0, 0, 0, 50, 100, 1);
  DestroyWindow(main);
  Rec().log.clear();
  EXPECT_EQ(SendMessageA(main, WM_CLOSE, 0, 0), 0);
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 0);
  // Built by hand, like a message fetched from the queue just before its window was destroyed.
  MSG msg = {main, WM_CLOSE, 0, 0, 0, {0, 0}};
  EXPECT_EQ(DispatchMessageA(&msg), 0);
  EXPECT_FALSE(SetWindowTextA(main, "x"));
  EXPECT_FALSE(InvalidateRect(main, nullptr, TRUE));
  // An empty log shows that TestProc was not entered by any of the calls above.
  EXPECT_TRUE(Rec().log.empty());
}

TEST_F(WindowMessages, CloseBoxReachesWmCloseAndDefWindowProcDestroys) {
  Rec().quitOn = "main";
  HWND main = Top("main");
  HWND child = Child(main, kClass, "child", 0, 0, 0, 20, 20, 1);
  ShowNow(main);
  // No handler is set for WM_CLOSE, so TestProc passes it to DefWindowProcA. The destruction then
  // posts the quit message that ends the loop.
  Script({[&] { testdriver::ClickCloseBox(main); }});
  RunLoop();
  EXPECT_EQ(testdriver::FindTopWindow(kClass), nullptr);
  RECT r;
  EXPECT_FALSE(GetClientRect(child, &r));
}

TEST_F(WindowMessages, ClassNamesAreRegisteredOnceWithoutRegardToCase) {
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcA;
  // Differs from kClass, which SetUp has registered, in case alone.
  wc.lpszClassName = "testwindow";
  EXPECT_EQ(RegisterClassExA(&wc), 0);
  wc.lpszClassName = "AnotherTestClass";
  EXPECT_NE(RegisterClassExA(&wc), 0);
  EXPECT_EQ(RegisterClassExA(&wc), 0);
  EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "x", WS_CAPTION, 0, 0, 100, 100, nullptr, nullptr,
                            Instance(), nullptr),
            nullptr);
}

TEST_F(WindowMessages, EndingTheProgramForgetsItsClassesAndSoundsOnceNoWindowIsLeft) {
  HWND main = Top("main");
  PlaySoundA("seikai.wav", NULL, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
  // With a window open the call is refused and forgets nothing: the class still creates a second
  // window and the sound is still listed.
  EXPECT_FALSE(testdriver::EndProgram());
  EXPECT_NE(Top("second"), nullptr);
  EXPECT_EQ(testdriver::GetSoundsRequested().size(), 1u);

  while (HWND top = testdriver::FindTopWindow(kClass)) DestroyWindow(top);
  RECT r;
  EXPECT_FALSE(GetClientRect(main, &r));
  EXPECT_TRUE(testdriver::EndProgram());
  // The class went with the program, so creation fails. SetUp registers it again for the next
  // test.
  EXPECT_EQ(Top("third"), nullptr);
  EXPECT_TRUE(testdriver::GetSoundsRequested().empty());
}

// A key still held when the program ends is not down for the next one.
TEST_F(WindowMessages, EndingTheProgramForgetsTheKeysHeldDown) {
  HWND first = Top("first");
  ShowNow(first);
  Rec().quitOn = "first";
  // Shift goes down and is not released before the window is destroyed, which ends this first
  // loop.
  Script({[] { testdriver::KeyDown(VK_SHIFT); }, [first] { DestroyWindow(first); }});
  RunLoop();
  ASSERT_TRUE(testdriver::EndProgram());

  // Must come before the handler and quitOn below, because SetUp also replaces the recorder and
  // would drop them.
  SetUp();  // the class again, as the next program registers it
  std::string typed;
  Rec().handlers[{"second", WM_CHAR}] = [&typed](HWND, WPARAM c, LPARAM) -> LRESULT {
    typed += static_cast<char>(c);
    return 0;
  };
  HWND second = Top("second");
  ShowNow(second);
  Rec().quitOn = "second";
  Script({[] { testdriver::PressKey('A'); }, [second] { DestroyWindow(second); }});
  RunLoop();
  // A Shift still held would have made this a capital A.
  EXPECT_EQ(typed, "a");
}

TEST_F(WindowMessages, GetMessageFailsForAWindowThatDoesNotExist) {
  HWND main = Top("main");
  DestroyWindow(main);
  MSG msg;
  // The result for an error is -1, not 0, which is why message loops here test for greater than 0:
  // a plain test for nonzero would take the error for a message.
  EXPECT_EQ(GetMessageA(&msg, main, 0, 0), -1);
}

TEST_F(WindowMessages, QuitCodeArrivesInWParam) {
  // Each round takes its quit message out before the next is posted. The -3 is a large unsigned
  // number in wParam, and the cast to int brings it back.
  for (int code : {0, 1, 255, -3}) {
    PostQuitMessage(code);
    MSG msg;
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), 0);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(static_cast<int>(msg.wParam), code);
  }
}

TEST_F(WindowMessages, SetTextReachesTheWindowAndGoesThroughWmSetText) {
  HWND main = Top("main");
  HWND label = Child(main, "STATIC", "old", SS_LEFT, 0, 0, 100, 30, 2);
  EXPECT_TRUE(SetDlgItemTextA(main, 2, "new"));
  EXPECT_EQ(testdriver::GetText(label), "new");
  // No child has the id 9, so there is no window to set the text of.
  EXPECT_FALSE(SetDlgItemTextA(main, 9, "none"));
  char buffer[8];
  // The size passed counts the terminating null, the result does not: "new" gives 3.
  EXPECT_EQ(SendMessageA(label, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer)), 3);
  EXPECT_STREQ(buffer, "new");
}

using WindowMessagesDeathTest = WindowMessages;

// GoogleTest runs suites whose names end in DeathTest before the others, hence the alias of the
// fixture.
TEST_F(WindowMessagesDeathTest, AnIdleHookThatNeverActsEndsTheProcess) {
  // This style runs the test program anew for the death test instead of only forking, so the child
  // does not inherit a half-copied state of other threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        HWND main = Top("main");
        ShowNow(main);
        testdriver::SetIdleHook([] {});
        MSG msg;
        GetMessageA(&msg, nullptr, 0, 0);
      },
      "idle hook returned 1000 times in a row");
}

}  // namespace
