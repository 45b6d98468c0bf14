// The controls against a small test parent: list messages and rows that
// stay in the order added, toggling and single selection by clicks with
// their notifications, push-button commands, client rectangles after
// creation and moves (lists shortened to whole 18-pixel rows).
#include "tests/platform/windowtest.h"

#include "question/layout.h"

#include <gtest/gtest.h>

namespace {

using namespace windowtest;
using Log = std::vector<std::string>;

class Controls : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    Rec().quitOn = "parent";
    Rec().handlers[{"parent", WM_COMMAND}] = [this](HWND, WPARAM w, LPARAM l) -> LRESULT {
      commands.push_back(Command{LOWORD(w), HIWORD(w), reinterpret_cast<HWND>(l)});
      return 0;
    };
    parent = QuizSizedTop("parent");
  }
  // Plays the steps, then closes the parent so the loop ends.
  void Play(std::vector<std::function<void()>> steps) {
    ShowNow(parent);
    steps.push_back([this] { testdriver::ClickCloseBox(parent); });
    Script(steps);
    RunLoop();
  }
  struct Command {
    int id;
    int code;
    HWND from;
  };
  HWND parent = nullptr;
  std::vector<Command> commands;
};

void AddRows(HWND list, const std::vector<std::string>& rows) {
  for (const std::string& r : rows) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(r.c_str()));
}

TEST_F(Controls, ListMessagesKeepRowsInTheOrderAdded) {
  HWND list = QuizControl(parent, ID_LIST, WS_BORDER | LBS_MULTIPLESEL);
  EXPECT_EQ(SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("pear")), 0);
  EXPECT_EQ(SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("apple")), 1);
  EXPECT_EQ(SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("\x81\x9B")), 2);
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(testdriver::GetListRows(list), (Log{"pear", "apple", "\x81\x9B"}));
  char text[16];
  EXPECT_EQ(SendMessageA(list, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(text)), 5);
  EXPECT_STREQ(text, "apple");
  EXPECT_EQ(SendMessageA(list, LB_GETTEXTLEN, 2, 0), 2);
  EXPECT_EQ(SendMessageA(list, LB_GETTEXTLEN, 3, 0), LB_ERR);
  EXPECT_EQ(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0), 18);

  EXPECT_EQ(SendMessageA(list, LB_SETSEL, TRUE, 1), 0);
  EXPECT_EQ(SendMessageA(list, LB_GETSEL, 0, 0), 0);
  EXPECT_EQ(SendMessageA(list, LB_GETSEL, 1, 0), 1);  // 1, not just non-zero
  EXPECT_EQ(SendMessageA(list, LB_GETSEL, 3, 0), LB_ERR);
  EXPECT_EQ(SendMessageA(list, LB_SETSEL, TRUE, -1), 0);
  EXPECT_EQ(testdriver::GetListSelections(list), (std::vector<int>{1, 1, 1}));

  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 0);
  EXPECT_TRUE(testdriver::GetListRows(list).empty());
  AddRows(list, {"again"});
  EXPECT_EQ(SendMessageA(list, LB_GETSEL, 0, 0), 0) << "a new row starts unselected";
}

TEST_F(Controls, MultipleSelectionClicksToggleAndNotifyTheParent) {
  HWND list = QuizControl(parent, ID_LIST, WS_BORDER | LBS_MULTIPLESEL | LBS_NOTIFY);
  AddRows(list, {"a", "b", "c"});
  std::vector<int> selections;
  Play({[&] { testdriver::ClickListRow(list, 0); }, [&] { testdriver::ClickListRow(list, 2); },
        [&] { testdriver::ClickListRow(list, 0); },
        [&] { testdriver::ClickListRow(list, 5); },  // below the last row: nothing
        [&] { selections = testdriver::GetListSelections(list); }});
  EXPECT_EQ(selections, (std::vector<int>{0, 0, 1}));
  // The first press also gives the list the focus, which it reports.
  std::vector<int> codes;
  for (const Command& c : commands) {
    EXPECT_EQ(c.id, 1);
    EXPECT_EQ(c.from, list);
    codes.push_back(c.code);
  }
  EXPECT_EQ(codes, (std::vector<int>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE}));
}

TEST_F(Controls, SingleSelectionListKeepsOneRowAndWithoutLbsNotifySaysNothing) {
  HWND marks = QuizControl(parent, ID_MARK, WS_BORDER);
  AddRows(marks, {"x", "y", "z"});
  std::vector<std::vector<int>> seen;
  EXPECT_EQ(SendMessageA(marks, LB_SETSEL, TRUE, 0), LB_ERR) << "LB_SETSEL is for multiple selection";
  Play({[&] { testdriver::ClickListRow(marks, 1); },
        [&] {
          seen.push_back(testdriver::GetListSelections(marks));
          testdriver::ClickListRow(marks, 2);
        },
        [&] { seen.push_back(testdriver::GetListSelections(marks)); }});
  EXPECT_EQ(seen, (std::vector<std::vector<int>>{{0, 1, 0}, {0, 0, 1}}));
  EXPECT_TRUE(commands.empty());
}

TEST_F(Controls, ButtonSendsItsIdAndBnClickedWhenReleasedOverIt) {
  HWND ok = QuizControl(parent, ID_OK, BS_PUSHBUTTON, "OK");
  HWND next = QuizControl(parent, ID_NEXT, BS_PUSHBUTTON, "NEXT");
  HWND off = QuizControl(parent, ID_END, BS_PUSHBUTTON | WS_DISABLED, "off");
  Play({[&] { testdriver::ClickControl(next); }, [&] { testdriver::ClickControl(ok); },
        [&] { testdriver::ClickControl(off); },
        // Pressed on OK, released beside it: no command, as on Windows.
        [&] { testdriver::MouseButtonAt(parent, 670, 150, true); },
        [&] { testdriver::MouseButtonAt(parent, 400, 150, false); }});
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].id, 5);
  EXPECT_EQ(commands[0].code, BN_CLICKED);
  EXPECT_EQ(commands[0].from, next);
  EXPECT_EQ(commands[1].id, 4);
  EXPECT_EQ(commands[1].from, ok);
}

// The visual style's faces: white, all blue while pushed in.
constexpr uint32_t kFaceWhite = 0xFFFFFF;
constexpr uint32_t kPushedBlue = 0x2979FF;

TEST_F(Controls, ButtonLooksPushedOnlyWhileHeldWithThePointerOverIt) {
  HWND ok = QuizControl(parent, ID_OK, BS_PUSHBUTTON, "OK");
  std::vector<uint32_t> faces;
  auto face = [&] { faces.push_back(testdriver::GetPixel(parent, 640, 120)); };
  Play({[&] {
          face();
          testdriver::MouseButtonAt(parent, 670, 150, true);
        },
        [&] {
          face();
          testdriver::MouseMoveTo(parent, 400, 150);  // dragged off, still held
        },
        [&] {
          face();
          testdriver::MouseMoveTo(parent, 660, 160);  // back over it
        },
        [&] {
          face();
          testdriver::MouseButtonAt(parent, 660, 160, false);
        },
        [&] { face(); }});
  EXPECT_EQ(faces, (std::vector<uint32_t>{kFaceWhite, kPushedBlue, kFaceWhite, kPushedBlue,
                                          kFaceWhite}));
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].from, ok);
}

// The hover look: the border blue, as with the focus, but no focus mark.
// OK's top border runs through (672, 100), NEXT's through (672, 210); NEXT's
// focus mark would begin at (628, 213).
TEST_F(Controls, ButtonUnderThePointerLooksHotUntilThePointerLeavesIt) {
  HWND ok = QuizControl(parent, ID_OK, BS_PUSHBUTTON, "OK");
  HWND next = QuizControl(parent, ID_NEXT, BS_PUSHBUTTON, "NEXT");
  struct Look {
    uint32_t okBorder, nextBorder, nextMark;
    bool operator==(const Look& o) const {
      return okBorder == o.okBorder && nextBorder == o.nextBorder && nextMark == o.nextMark;
    }
  };
  std::vector<Look> seen;
  auto look = [&] {
    seen.push_back(Look{testdriver::GetPixel(parent, 672, 100), testdriver::GetPixel(parent, 672, 210),
                        testdriver::GetPixel(parent, 628, 213)});
  };
  Play({[&] {
          look();
          testdriver::MovePointerOver(ok);
        },
        [&] {
          look();
          testdriver::MovePointerOver(next);  // straight from one button to the other
        },
        [&] {
          look();
          testdriver::MouseMoveTo(parent, 400, 350);  // the window's blank place
        },
        [&] {
          look();
          testdriver::MovePointerOver(next);
        },
        [&] {
          look();
          testdriver::MovePointerOff(parent);
        },
        [&] {
          look();
          testdriver::MovePointerOver(ok);
        },
        [&] {
          look();
          testdriver::MinimizeAndRestore(parent);  // the pointer no longer over it meanwhile
        },
        [&] { look(); }});
  const uint32_t grey = 0xAEAEAE, blue = 0x3096FA, white = 0xFFFFFF;
  std::vector<Look> expected = {{grey, grey, white}, {blue, grey, white}, {grey, blue, white},
                                {grey, grey, white}, {grey, blue, white}, {grey, grey, white},
                                {blue, grey, white}, {grey, grey, white}};
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); i++)
    EXPECT_TRUE(seen[i] == expected[i])
        << "step " << i << ": expected OK " << std::hex << expected[i].okBorder << " NEXT "
        << expected[i].nextBorder << " mark " << expected[i].nextMark << ", got OK "
        << seen[i].okBorder << " NEXT " << seen[i].nextBorder << " mark " << seen[i].nextMark;
  EXPECT_TRUE(commands.empty());
  EXPECT_EQ(testdriver::GetFocusWindow(), nullptr);
}

// The dotted focus mark: every other pixel of a rectangle inside the control
// inverted, those whose x + y is odd in the window's client area.
TEST_F(Controls, TheClickedControlShowsTheFocusMarkAndLosesItToTheNext) {
  HWND ok = QuizControl(parent, ID_OK, BS_PUSHBUTTON, "OK");
  HWND list = QuizControl(parent, ID_LIST, WS_BORDER | LBS_MULTIPLESEL);
  AddRows(list, {"a", "b", "c"});
  struct Marks {
    uint32_t buttonOn, buttonOff, rowOn, rowOff;
  };
  std::vector<Marks> seen;
  auto look = [&] {
    // OK's mark begins 3 pixels inside it, at (628, 103); (629, 103) lies
    // between two dots. Row 1 of the list spans (36, 119) to (618, 136).
    seen.push_back(Marks{testdriver::GetPixel(parent, 628, 103),
                         testdriver::GetPixel(parent, 629, 103),
                         testdriver::GetPixel(parent, 36, 119),
                         testdriver::GetPixel(parent, 37, 119)});
  };
  Play({[&] {
          look();
          testdriver::ClickControl(ok);
        },
        [&] {
          look();
          testdriver::ClickListRow(list, 1);
        },
        [&] { look(); }});
  ASSERT_EQ(seen.size(), 3u);
  // Nothing focused at first: plain white face and row.
  EXPECT_EQ(seen[0].buttonOn, kFaceWhite);
  EXPECT_EQ(seen[0].rowOn, 0xFFFFFFu);
  // OK clicked: its mark shows (white inverted to black), the list has none.
  EXPECT_EQ(seen[1].buttonOn, 0x000000u);
  EXPECT_EQ(seen[1].buttonOff, kFaceWhite);
  EXPECT_EQ(seen[1].rowOn, 0xFFFFFFu);
  // Row 1 clicked (and so selected): the mark moves to it, over the highlight.
  EXPECT_EQ(seen[2].buttonOn, kFaceWhite);
  EXPECT_EQ(seen[2].rowOn, 0x3096FAu ^ 0xFFFFFFu);
  EXPECT_EQ(seen[2].rowOff, 0x3096FAu);
}

struct ClientCase {
  const char* cls;
  DWORD style;
  int height;
  int movedTo;        // 0: not moved
  LONG clientRight;
  LONG clientBottom;
};

TEST_F(Controls, ClientRectanglesAfterCreationAndMoves) {
  const ClientCase cases[] = {
      {"LISTBOX", WS_BORDER | LBS_MULTIPLESEL, 370, 0, 583, 360},
      {"LISTBOX", WS_BORDER | LBS_MULTIPLESEL, 168, 0, 583, 162},
      {"LISTBOX", WS_BORDER | LBS_MULTIPLESEL, 370, 168, 583, 162},
      {"LISTBOX", WS_BORDER, 168, 370, 583, 360},
      {"LISTBOX", 0, 370, 0, 585, 360},
      {"LISTBOX", WS_BORDER | LBS_NOINTEGRALHEIGHT, 370, 0, 583, 368},
      {"STATIC", WS_BORDER, 95, 0, 583, 93},
      {"BUTTON", 0, 100, 0, 585, 100},
  };
  for (const ClientCase& c : cases) {
    HWND w = Child(parent, c.cls, nullptr, c.style, 35, 100, 585, c.height, 9);
    if (c.movedTo) MoveWindow(w, 35, 100, 585, c.movedTo, TRUE);
    RECT r = testdriver::GetClient(w);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, c.clientRight) << c.cls << " style " << c.style << " height " << c.height;
    EXPECT_EQ(r.bottom, c.clientBottom)
        << c.cls << " style " << c.style << " height " << c.height << " moved to " << c.movedTo;
    DestroyWindow(w);
  }
  RECT top = testdriver::GetClient(parent);
  EXPECT_EQ(top.right, 724);
  EXPECT_EQ(top.bottom, 480);
}

TEST_F(Controls, StaticTextBreaksAtNewlinesAndWrapsToItsWidth) {
  ASSERT_NE(QuizControl(parent, ID_STATIC, WS_BORDER | SS_LEFT), nullptr);
  auto inkRows = [&] {
    // Rows of the label with any dark pixel, in its client coordinates.
    std::vector<int> rows;
    for (int y = 0; y < 93; y++)
      for (int x = 0; x < 683; x++)
        if ((testdriver::GetPixel(parent, 36 + x, 1 + y) & 0xFF) < 0xC0) {
          rows.push_back(y);
          break;
        }
    return rows;
  };
  std::vector<int> empty, twoLines;
  Play({[&] {
          empty = inkRows();
          SetDlgItemTextA(parent, 2, "first\nsecond");
        },
        [&] { twoLines = inkRows(); }});
  EXPECT_TRUE(empty.empty());
  ASSERT_FALSE(twoLines.empty());
  // Two bands of ink, the second starting a line height further down.
  int line = 0;
  for (size_t i = 1; i < twoLines.size(); i++)
    if (twoLines[i] != twoLines[i - 1] + 1) line = twoLines[i] - twoLines[0];
  EXPECT_GE(line, 10);
  EXPECT_LE(line, 20);
  EXPECT_LT(twoLines.back(), 40);
}

}  // namespace
