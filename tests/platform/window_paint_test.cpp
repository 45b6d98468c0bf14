// Painting: what an invalidation asks for and what the paint covers, the
// background erase, children drawn over a parent that paints their area,
// moves that repaint what they uncover, minimise and restore, the caption
// reaching SDL as UTF-8 and the framebuffer reaching SDL's window surface.
#include "tests/platform/windowtest.h"

#include "question/layout.h"

#include <gtest/gtest.h>

namespace {

using namespace windowtest;
using Log = std::vector<std::string>;

// Colours are written 0xRRGGBB, the form in which the pixel readers return them.
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kFrameGrey = 0x9E9E9E;  // the WS_BORDER line, as the reference draws it

// RECT has no comparison operator and no printer for GoogleTest; as text, rectangles can be
// compared and a failure shows all four sides.
std::string Show(const RECT& r) {
  return "{" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
         std::to_string(r.right) + "," + std::to_string(r.bottom) + "}";
}

// Every test starts with a main window that exists but is not yet shown, so handlers and children
// can be put in place before its first paint. Its client area is 724 x 480.
class Painting : public WindowTest {
 protected:
  void SetUp() override {
    // Goes first: it registers the class that the window needs and replaces the recorder, which
    // would lose a quitOn set earlier.
    WindowTest::SetUp();
    Rec().quitOn = "main";
    main = QuizSizedTop("main");
  }
  // Runs the steps, then closes the window, which ends the loop. A step runs only when no message
  // or paint is pending, so what one step invalidates has been painted when the next one looks.
  // Steps may capture the test's locals by reference, since Play returns only after the loop.
  void Play(std::vector<std::function<void()>> steps) {
    steps.push_back([this] { testdriver::ClickCloseBox(main); });
    Script(steps);
    RunLoop();
  }
  std::vector<std::string> PaintsOf(const char* name) {
    std::vector<std::string> out;
    for (const std::string& l : Rec().log)
      if (l == std::string(name) + " paint") out.push_back(l);
    return out;
  }
  HWND main = nullptr;
};

// One case of invalidation; `paint` is compared only when `painted` is true.
struct InvalidateCase {
  const char* what;
  std::vector<RECT> rects;  // invalidated one after the other
  bool painted;
  RECT paint;               // rcPaint of the paint that follows
};

TEST_F(Painting, InvalidationsMergeIntoOnePaintOfTheirUnion) {
  // For the union, each side is the outermost of the two: left 10 and top 5, right 40 and bottom
  // 20. The clipped case loses what lies beyond 724 and 480.
  const InvalidateCase cases[] = {
      {"one rectangle", {{10, 20, 30, 40}}, true, {10, 20, 30, 40}},
      {"union of two", {{10, 10, 20, 20}, {30, 5, 40, 15}}, true, {10, 5, 40, 20}},
      {"clipped to the client area", {{700, 470, 800, 600}}, true, {700, 470, 724, 480}},
      {"empty rectangle", {{5, 5, 5, 10}}, false, {}},
      {"inverted rectangle", {{20, 20, 10, 10}}, false, {}},
      {"outside the client area", {{800, 10, 900, 20}}, false, {}},
  };
  ShowNow(main);
  std::vector<std::function<void()>> steps;
  // Given its full size now, because the steps fill it by index while the loop runs.
  std::vector<size_t> paintsBefore(std::size(cases));
  for (size_t i = 0; i < std::size(cases); i++) {
    // The index is captured by value: the steps run after this for loop has ended, when a
    // reference to it would dangle.
    steps.push_back([&, i] {
      paintsBefore[i] = Rec().paintRects.size();
      for (const RECT& r : cases[i].rects) InvalidateRect(main, &r, TRUE);
      // A click on nothing, so the step counts as input when nothing paints.
      testdriver::MouseButtonAt(main, 1, 1, true);
      testdriver::MouseButtonAt(main, 1, 1, false);
    });
  }
  steps.push_back([] {});
  Play(steps);
  for (size_t i = 0; i < std::size(cases); i++) {
    // The paints of a case are those recorded between the start of its step and the start of the
    // next case's, or the end for the last. The first paint of the window makes the counts start
    // at 1; they then run 1, 2, 3, 4, 4, 4 and end at 4, which gives one paint for each of the
    // first three cases.
    size_t end = i + 1 < std::size(cases) ? paintsBefore[i + 1] : Rec().paintRects.size();
    size_t paints = end - paintsBefore[i];
    EXPECT_EQ(paints, cases[i].painted ? 1u : 0u) << cases[i].what;
    // Without exactly one paint the index below could lie past the end or belong to another case.
    if (cases[i].painted && paints == 1) {
      EXPECT_EQ(Show(Rec().paintRects[paintsBefore[i]]), Show(cases[i].paint)) << cases[i].what;
    }
  }
}

TEST_F(Painting, NullRectangleInvalidatesTheWholeClientArea) {
  ShowNow(main);
  ASSERT_EQ(Rec().paintRects.size(), 1u);
  EXPECT_EQ(Show(Rec().paintRects[0]), Show({0, 0, 724, 480})) << "first paint";
  // FALSE only leaves out the erase; the area asked for is still the whole client area.
  Play({[&] { InvalidateRect(main, nullptr, FALSE); }, [] {}});
  ASSERT_EQ(Rec().paintRects.size(), 2u);
  EXPECT_EQ(Show(Rec().paintRects[1]), Show({0, 0, 724, 480}));
}

TEST_F(Painting, APaintDrawsOnlyWhereItWasAskedToAndErasesWithTheClassBrush) {
  // Switches the handler between filling and a bare BeginPaint and EndPaint. In the bare form only
  // the background erase can change a pixel.
  bool fillRed = false;
  Rec().handlers[{"main", WM_PAINT}] = [&](HWND hwnd, WPARAM w, LPARAM l) -> LRESULT {
    // PaintColor fills the whole client area, so the white pixels outside the square prove that
    // drawing is clipped to the invalid part.
    if (fillRed) return PaintColor(kRed)(hwnd, w, l);
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    return 0;
  };
  ShowNow(main);
  std::vector<uint32_t> inside, outside, keptWithoutErase, erased;
  Play({[&] {
          fillRed = true;
          RECT r = {100, 100, 110, 110};
          InvalidateRect(main, &r, FALSE);
        },
        [&] {
          // Right and bottom are exclusive: 109 is the last pixel inside the square, 110 the first
          // outside.
          inside = {testdriver::GetPixel(main, 100, 100), testdriver::GetPixel(main, 109, 109)};
          outside = {testdriver::GetPixel(main, 99, 100), testdriver::GetPixel(main, 110, 109)};
          fillRed = false;
          RECT r = {100, 100, 105, 105};
          InvalidateRect(main, &r, FALSE);
        },
        [&] {
          keptWithoutErase = {testdriver::GetPixel(main, 100, 100)};
          RECT r = {100, 100, 105, 105};
          // Now with erase, over the smaller square only. Pixel 100 turns white, while 105 lies
          // just outside and keeps its red.
          InvalidateRect(main, &r, TRUE);
        },
        [&] {
          erased = {testdriver::GetPixel(main, 100, 100), testdriver::GetPixel(main, 105, 105)};
        }});
  EXPECT_EQ(inside, (std::vector<uint32_t>{kRed, kRed}));
  EXPECT_EQ(outside, (std::vector<uint32_t>{kWhite, kWhite}));
  EXPECT_EQ(keptWithoutErase, (std::vector<uint32_t>{kRed}));
  EXPECT_EQ(erased, (std::vector<uint32_t>{kWhite, kRed}));
}

TEST_F(Painting, ChildrenDrawOverAParentThatPaintsTheirArea) {
  Rec().handlers[{"main", WM_PAINT}] = PaintColor(kBlack);
  Rec().handlers[{"child", WM_PAINT}] = PaintColor(kGreen);
  // The list box paints itself; the other child is of the test class and paints through its
  // handler.
  HWND list = QuizControl(main, ID_LIST, WS_BORDER);
  HWND child = Child(main, kClass, "child", 0, 625, 100, 95, 100, 2);
  ASSERT_NE(list, nullptr);
  ASSERT_NE(child, nullptr);
  ShowNow(main);
  std::vector<uint32_t> first, again;
  auto look = [&] {
    return std::vector<uint32_t>{
        testdriver::GetPixel(main, 10, 10),    // parent
        testdriver::GetPixel(main, 35, 100),   // list border
        testdriver::GetPixel(main, 300, 300),  // list inside, where the parent painted black
        testdriver::GetPixel(main, 670, 150),  // test child
    };
  };
  Play({[&] {
          first = look();
          // Cleared so that the order checked at the end is that of the second paint, not of the
          // first.
          Rec().log.clear();
          InvalidateRect(main, nullptr, TRUE);
        },
        [&] { again = look(); }});
  // The same picture is expected both times: a repaint of the parent must not leave its black over
  // the children.
  const std::vector<uint32_t> expected = {kBlack, kFrameGrey, kWhite, kGreen};
  EXPECT_EQ(first, expected);
  EXPECT_EQ(again, expected);
  // The parent's paint came before the child's.
  auto log = Rec().log;
  auto parentPaint = std::find(log.begin(), log.end(), "main paint");
  auto childPaint = std::find(log.begin(), log.end(), "child paint");
  ASSERT_NE(parentPaint, log.end());
  ASSERT_NE(childPaint, log.end());
  EXPECT_LT(parentPaint - log.begin(), childPaint - log.begin());
}

TEST_F(Painting, MoveWithRepaintRepaintsWhatItUncoversAndTheMovedChild) {
  Rec().handlers[{"main", WM_PAINT}] = PaintColor(kBlack);
  HWND list = QuizControl(main, ID_LIST, WS_BORDER | LBS_MULTIPLESEL);
  ShowNow(main);
  std::vector<uint32_t> before, after;
  size_t paintsBefore = 0;
  auto look = [&] {
    return std::vector<uint32_t>{testdriver::GetPixel(main, 300, 200),
                                 testdriver::GetPixel(main, 300, 263),   // last list line
                                 testdriver::GetPixel(main, 300, 300),
                                 testdriver::GetPixel(main, 300, 461)};  // was the bottom line
  };
  Play({[&] {
          before = look();
          paintsBefore = Rec().paintRects.size();
          // The height asked for is 168, but the list ends up 164 high, because a list box without
          // LBS_NOINTEGRALHEIGHT is cut to whole lines.
          MoveWindow(list, 35, 100, 585, 168, TRUE);
        },
        [&] { after = look(); }});
  EXPECT_EQ(before, (std::vector<uint32_t>{kWhite, kWhite, kWhite, kFrameGrey}));
  // Row 200 is still inside the list and row 263 is now its bottom line. Rows 300 and 461 are
  // uncovered and show the parent's black.
  EXPECT_EQ(after, (std::vector<uint32_t>{kWhite, kFrameGrey, kBlack, kBlack}));
  // Exactly one paint of the parent, limited to the strip that the list gave up; 620 is 35 + 585.
  ASSERT_EQ(Rec().paintRects.size(), paintsBefore + 1);
  // The list was 362 high (100 to 462), now 164 (100 to 264).
  EXPECT_EQ(Show(Rec().paintRects.back()), Show({35, 264, 620, 462}));
}

TEST_F(Painting, MinimiseAndRestoreRepaintEverything) {
  struct Way {
    const char* how;
    std::function<void(HWND)> act;
  };
  const Way ways[] = {
      {"the display's window events", [](HWND top) { testdriver::MinimizeAndRestore(top); }},
      {"ShowWindow",
       [](HWND top) {
         ShowWindow(top, SW_MINIMIZE);
         ShowWindow(top, SW_RESTORE);
       }},
  };
  Rec().handlers[{"child", WM_PAINT}] = PaintColor(kGreen);
  Child(main, kClass, "child", 0, 10, 10, 50, 50, 1);
  ShowNow(main);
  std::vector<Log> logs;
  std::vector<std::function<void()>> steps;
  for (const Way& way : ways) {
    // `way` refers to an element of the array, which outlives Play, so capturing it by reference
    // is valid after the loop moves on.
    steps.push_back([&] {
      Rec().log.clear();
      way.act(main);
    });
    // A step of its own, because the repaints happen only after the step that acts has returned.
    steps.push_back([&] { logs.push_back(Rec().log); });
  }
  Play(steps);
  ASSERT_EQ(logs.size(), std::size(ways));
  for (size_t i = 0; i < std::size(ways); i++)
    EXPECT_EQ(logs[i], (Log{"main paint", "child paint"})) << ways[i].how;
}

TEST_F(Painting, UpdateWindowPaintsAtOnce) {
  ShowWindow(main, SW_SHOWDEFAULT);
  // Showing the window only marks it for painting, and no loop runs here to make the paint.
  EXPECT_TRUE(PaintsOf("main").empty());
  UpdateWindow(main);
  EXPECT_EQ(PaintsOf("main").size(), 1u);
  // The first call left nothing invalid, so this one must not send WM_PAINT again.
  UpdateWindow(main);
  EXPECT_EQ(PaintsOf("main").size(), 1u) << "nothing left to paint";
}

TEST_F(Painting, FramebufferReachesTheDisplaysWindowSurface) {
  Rec().handlers[{"main", WM_PAINT}] = PaintColor(kRed);
  ShowNow(main);
  uint32_t shown = 0;
  Play({[&] { shown = testdriver::GetDisplayedPixel(main, 50, 60); }});
  EXPECT_EQ(shown, kRed);
}

// The framebuffer lives in the display's window surface; a new size gets a
// new window surface, and what is painted after it must still be shown.
TEST_F(Painting, FramebufferReachesTheDisplayAfterTheWindowIsResized) {
  Rec().handlers[{"main", WM_PAINT}] = PaintColor(kRed);
  ShowNow(main);
  RECT client = {};
  std::vector<uint32_t> shown;
  Play({[&] { MoveWindow(main, 0, 0, 800, 600, TRUE); },
        [&] {
          GetClientRect(main, &client);
          // The second pixel is the last one of the new client area. It lies outside the old 724 x
          // 480, so red there can only come from a paint at the new size.
          shown = {testdriver::GetDisplayedPixel(main, 10, 10),
                   testdriver::GetDisplayedPixel(main, client.right - 1, client.bottom - 1)};
        }});
  // If the window had not grown, the corner pixel would prove nothing about the new surface.
  EXPECT_GT(client.right, 724) << "the client area grew";
  EXPECT_EQ(shown, (std::vector<uint32_t>{kRed, kRed}));
}

struct TitleCase {
  const char* cp932;
  const char* utf8;
};

TEST_F(Painting, Cp932CaptionReachesSdlAsUtf8) {
  // A hex escape takes in every hex digit after it, so in the last case plain digits after \x86
  // would be read as part of that escape; they are written as escapes too.
  const TitleCase cases[] = {
      {"Vantorel", "Vantorel"},
      {"\x83\x47\x83\x89\x81\x5B", "エラー"},
      {"\x91\x53\x96\xE2\x8F\x49\x97\xB9\x82\xB5\x82\xDC\x82\xB5\x82\xBD", "全問終了しました"},
      {"Vantorel   7/120 miss:2", "Vantorel   7/120 miss:2"},
      {"\x96\xE2\x91\xE8\x94\xD4\x8D\x86\x30\x30\x31", "問題番号001"},
  };
  for (const TitleCase& c : cases) {
    SetWindowTextA(main, c.cp932);
    // The program must read back the very bytes it set; only the title given to SDL is converted.
    EXPECT_EQ(testdriver::GetText(main), c.cp932);
    EXPECT_EQ(testdriver::GetTitleUtf8(main), c.utf8) << "for " << c.utf8;
  }
  // Creation is a second way for a caption to reach SDL, so it is checked apart from
  // SetWindowTextA.
  HWND other = Top("\x83\x65\x83\x58\x83\x67");
  EXPECT_EQ(testdriver::GetTitleUtf8(other), "テスト") << "the caption given at creation";
}

}  // namespace
