// The list's keyboard, wheel and double-click, against a list of the quiz's
// picture layout (168 high: nine rows shown) in a small test parent. Every
// expected caret, top row and selection was measured on the real interface
// (Wine) with the same rows and keys.
#include "tests/platform/windowtest.h"

#include "question/layout.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using namespace windowtest;

struct Expect {
  int vk;
  unsigned modifiers;
  int caret;
  int top;
  const char* selected;  // one digit a row
};

// Row 0 comes first: "010" means only the second of three rows is selected, and a list without
// rows gives an empty string.
std::string Selection(HWND list) {
  std::string s;
  for (int on : testdriver::GetListSelections(list)) s += on ? '1' : '0';
  return s;
}

class ListInput : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    Rec().quitOn = "parent";
    Rec().handlers[{"parent", WM_COMMAND}] = [this](HWND, WPARAM w, LPARAM) -> LRESULT {
      if (LOWORD(w) == 1) codes.push_back(HIWORD(w));
      return 0;
    };
    parent = QuizSizedTop("parent");
    button = QuizControl(parent, ID_OK, BS_PUSHBUTTON, "OK");
  }
  HWND MakeList(DWORD style, int rows) {
    // LBS_NOTIFY is always added, as codes is filled from the notifications. A style of 0 makes a
    // single-selection list.
    HWND list = QuizControl(parent, ID_LIST, WS_BORDER | LBS_NOTIFY | style, nullptr, PICTURE_LIST_HEIGHT);
    for (int i = 0; i < rows; i++) {
      std::string text = "c" + std::to_string(i);
      SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    return list;
  }
  // Clicks row 0, then presses each key and compares after each.
  void PlayKeys(HWND list, const std::vector<Expect>& table) {
    std::vector<std::function<void()>> steps = {[=] { testdriver::ClickListRow(list, 0); }};
    for (size_t i = 0; i < table.size(); i++) {
      steps.push_back([=] {
        // A key's effect is read one step later. With two keys the steps are: click row 0; press
        // key 0; compare key 0 and press key 1; compare key 1 and close.
        if (i > 0) Compare(list, table[i - 1], i - 1);
        testdriver::PressKey(table[i].vk, table[i].modifiers);
      });
    }
    steps.push_back([=] {
      // The last key has no following press to check it, so it is compared here; the table needs
      // at least one entry for back() to be valid.
      Compare(list, table.back(), table.size() - 1);
      testdriver::ClickCloseBox(parent);
    });
    ShowNow(parent);
    Script(steps);
    RunLoop();
  }
  static void Compare(HWND list, const Expect& e, size_t index) {
    // The expectations are shared by every key, so the trace names the one that failed, counted
    // from 0 and with its code in decimal: VK_END shows as 35.
    SCOPED_TRACE("key " + std::to_string(index) + " (vk " + std::to_string(e.vk) + ")");
    EXPECT_EQ(testdriver::GetListCaret(list), e.caret);
    EXPECT_EQ(testdriver::GetListTopRow(list), e.top);
    EXPECT_EQ(Selection(list), e.selected);
  }
  HWND parent = nullptr, button = nullptr;
  std::vector<int> codes;
};

constexpr unsigned kNone = 0;

TEST_F(ListInput, NavigationKeysMoveTheCaretAPageIsOneRowShortAndTheListScrolls) {
  HWND list = MakeList(LBS_MULTIPLESEL, 10);
  // With ten rows and nine shown the top row can only be 0 or 1. A page is eight rows: from 0 Page
  // Down reaches 8, then stops at the last row, 9, which scrolls the top to 1. Page Up from 9
  // gives 1, and from 7 it stops at 0. The leading 1 in each string is row 0, selected by the
  // opening click.
  PlayKeys(list, {{VK_END, kNone, 9, 1, "1000000000"},   {VK_HOME, kNone, 0, 0, "1000000000"},
                  {VK_NEXT, kNone, 8, 0, "1000000000"},  {VK_NEXT, kNone, 9, 1, "1000000000"},
                  {VK_PRIOR, kNone, 1, 1, "1000000000"}, {VK_DOWN, kNone, 2, 1, "1000000000"},
                  {VK_UP, kNone, 1, 1, "1000000000"},    {VK_UP, kNone, 0, 0, "1000000000"},
                  {VK_UP, kNone, 0, 0, "1000000000"},    {VK_DOWN, kNone, 1, 0, "1000000000"},
                  {VK_DOWN, kNone, 2, 0, "1000000000"},  {VK_NEXT, kNone, 9, 1, "1000000000"},
                  {VK_DOWN, kNone, 9, 1, "1000000000"},  {VK_UP, kNone, 8, 1, "1000000000"},
                  {VK_UP, kNone, 7, 1, "1000000000"},    {VK_PRIOR, kNone, 0, 0, "1000000000"},
                  {VK_PRIOR, kNone, 0, 0, "1000000000"}, {VK_RIGHT, kNone, 1, 0, "1000000000"},
                  {VK_LEFT, kNone, 0, 0, "1000000000"}});
  EXPECT_EQ(codes, (std::vector<int>{LBN_SETFOCUS, LBN_SELCHANGE})) << "moving the caret says nothing";
}

TEST_F(ListInput, SpaceTogglesTheCaretRowAndModifiersChangeNothing) {
  HWND list = MakeList(LBS_MULTIPLESEL, 10);
  PlayKeys(list, {{VK_DOWN, kNone, 1, 0, "1000000000"},
                  {VK_SPACE, kNone, 1, 0, "1100000000"},
                  {VK_SPACE, kNone, 1, 0, "1000000000"},
                  {VK_DOWN, testdriver::kShift, 2, 0, "1000000000"},
                  {VK_DOWN, testdriver::kControl, 3, 0, "1000000000"},
                  {VK_SPACE, testdriver::kControl, 3, 0, "1001000000"},
                  {VK_SPACE, testdriver::kShift, 3, 0, "1000000000"},
                  {VK_END, testdriver::kShift, 9, 1, "1000000000"},
                  {VK_HOME, testdriver::kControl, 0, 0, "1000000000"}});
  // One LBN_SELCHANGE for the opening click and one for each of the four Space presses, whether
  // the row goes on or off.
  EXPECT_EQ(codes, (std::vector<int>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE,
                                     LBN_SELCHANGE, LBN_SELCHANGE}));
}

TEST_F(ListInput, ATypedCharacterMovesToTheNextRowBeginningWithIt) {
  HWND list = QuizControl(parent, ID_LIST, WS_BORDER | LBS_MULTIPLESEL, nullptr, PICTURE_LIST_HEIGHT);
  for (const char* t : {"apple", "Banana", "avocado", "cherry"})
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  // The search starts below the caret, wraps round and ignores case. From apple, A finds avocado
  // in row 2; A again passes cherry and wraps to apple; B finds Banana; X matches nothing and the
  // caret stays in row 1.
  PlayKeys(list, {{'A', kNone, 2, 0, "1000"},
                  {'A', kNone, 0, 0, "1000"},
                  {'B', kNone, 1, 0, "1000"},
                  {'X', kNone, 1, 0, "1000"}});
}

TEST_F(ListInput, ASingleSelectionListSelectsWhereTheCaretGoes) {
  HWND list = MakeList(0, 3);
  // The selection moves with the caret, so the old row is cleared each time. Space finds row 2
  // already selected and leaves it so instead of toggling it.
  PlayKeys(list, {{VK_DOWN, kNone, 1, 0, "010"},
                  {VK_END, kNone, 2, 0, "001"},
                  {VK_SPACE, kNone, 2, 0, "001"},
                  {VK_HOME, kNone, 0, 0, "100"}});
}

TEST_F(ListInput, KeysWithoutRowsDoNothing) {
  HWND list = MakeList(LBS_MULTIPLESEL, 0);
  // Caret and top row read 0 in an empty list, and no key may change that.
  PlayKeys(list, {{VK_DOWN, kNone, 0, 0, ""}, {VK_SPACE, kNone, 0, 0, ""}, {VK_END, kNone, 0, 0, ""}});
}

TEST_F(ListInput, TheWheelScrollsTheListUnderThePointerThreeRowsANotch) {
  HWND list = MakeList(LBS_MULTIPLESEL, 30);
  std::vector<int> tops;
  int caret = -1;
  auto note = [&] { tops.push_back(testdriver::GetListTopRow(list)); };
  ShowNow(parent);
  Script({[&] { testdriver::TurnWheelOver(list, -1); },  // the focus is elsewhere: still scrolls
          [&] {
            note();
            testdriver::TurnWheelOver(list, -1);
          },
          [&] {
            note();
            // Seven notches would be 21 rows, from 6 to 27, but with 30 rows and nine shown the
            // top stops at 21.
            testdriver::TurnWheelOver(list, -7);
          },
          [&] {
            note();
            testdriver::TurnWheelOver(list, 1);
          },
          [&] {
            note();
            // This hits the middle of the list: with rows 18 to 26 shown, that is row 22.
            testdriver::ClickControl(list);
          },
          [&] {
            note();
            testdriver::TurnWheelOver(button, 1);  // over another window: the list stays
          },
          [&] {
            note();
            caret = testdriver::GetListCaret(list);
            testdriver::ClickCloseBox(parent);
          }});
  RunLoop();
  EXPECT_EQ(tops, (std::vector<int>{3, 6, 21, 18, 18, 18}));
  EXPECT_EQ(caret, 18 + 4) << "the click set the caret on the row shown";
}

// The second press of a double-click only notifies: the row keeps what the
// first press made of it.
TEST_F(ListInput, ADoubleClickTogglesOnce) {
  HWND list = MakeList(LBS_MULTIPLESEL, 3);
  std::string afterFirst, afterSecond;
  ShowNow(parent);
  Script({[&] { testdriver::DoubleClickListRow(list, 1); },
          [&] {
            afterFirst = Selection(list);
            testdriver::DoubleClickListRow(list, 1);
          },
          [&] {
            afterSecond = Selection(list);
            testdriver::ClickCloseBox(parent);
          }});
  RunLoop();
  EXPECT_EQ(afterFirst, "010");
  EXPECT_EQ(afterSecond, "000");
  // Each double-click gives LBN_SELCHANGE for its first press and LBN_DBLCLK for its second. The
  // third press in a row thus begins a new pair, and the focus notification comes only once, as
  // the list keeps the focus.
  EXPECT_EQ(codes, (std::vector<int>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_DBLCLK, LBN_SELCHANGE,
                                     LBN_DBLCLK}));
}

}  // namespace
