// The program on an X display with no window manager, as under Xvfb: a
// window unmapped and mapped again from outside (xdotool windowunmap and
// windowmap) is hidden and shown, not minimised, so it comes back as it
// was, the dotted focus mark on the list's caret row included, as under
// Wine; only when X's input focus was set to the window does the unmap take
// it away, and the window, deactivated as Wine deactivates it, loses the
// mark. The program's window is found on the display, clicked through XTest
// and read back with XGetImage.
#include "processrun.h"

#include "question/layout.h"

#include <gtest/gtest.h>

// After GoogleTest: Xlib defines names such as None and Bool as macros.
#include "xwindows.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <csignal>
#include <unistd.h>

namespace {

// The choice list's row 1 (18 px rows inside its 1 px border).
constexpr int kRowHeight = 18;
constexpr int kRow1Top = LISTS_Y + 1 + kRowHeight;
constexpr int kRow1Y = kRow1Top + kRowHeight / 2;

// A left click at (x, y) of the window's client area.
void ClickAt(Display* display, ::Window window, int x, int y) {
  ::Window child;
  int screenX, screenY;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &screenX, &screenY,
                        &child);
  XTestFakeMotionEvent(display, -1, screenX, screenY, CurrentTime);
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  XSync(display, False);
  usleep(500 * 1000);  // the program's answer, repainted
}

// The window's pixels before and after it is unmapped and mapped again (a
// second each), once NEXT has shown the question and a click on the list's
// row 1 has put the list's caret, with the focus mark, there. With
// `focusFirst` X's input focus is set to the window before, as xdotool
// windowfocus (or a window manager) sets it; the unmap then takes it away.
struct Unmapped {
  bool shown = false;
  std::vector<unsigned long> before, after;
  std::string err;
};

Unmapped UnmapAndMap(bool focusFirst) {
  Unmapped u;
  XServer x = StartXvfb();
  if (x.display < 0) return u;
  const std::string name = ":" + std::to_string(x.display);
  ProgramRun run = Start({"DISPLAY=" + name, "SDL_AUDIODRIVER=dummy"},
                         {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "DBUS_SESSION_BUS_ADDRESS",
                          "AT_SPI_BUS_ADDRESS"});
  Display* display = XOpenDisplay(name.c_str());
  ::Window window = 0;
  for (int waited = 0; display && waited < kStartMs && !window; waited += 100) {
    usleep(100 * 1000);
    window = ViewableWindowOfSize(display, CLIENT_WIDTH, CLIENT_HEIGHT);
  }
  usleep(500 * 1000);  // its first paint
  if (window) {
    u.shown = true;
    ClickAt(display, window, BUTTONS_X + BUTTON_WIDTH / 2, NEXT_Y + NEXT_HEIGHT / 2);
    ClickAt(display, window, LIST_X + LIST_WIDTH / 2, kRow1Y);
    if (focusFirst) {
      XSetInputFocus(display, window, RevertToParent, CurrentTime);
      XSync(display, False);
      usleep(500 * 1000);
    }
    u.before = ReadPixels(display, window, 0, 0, CLIENT_WIDTH, CLIENT_HEIGHT);
    XUnmapWindow(display, window);
    XSync(display, False);
    sleep(1);
    XMapWindow(display, window);
    XSync(display, False);
    sleep(1);
    u.after = ReadPixels(display, window, 0, 0, CLIENT_WIDTH, CLIENT_HEIGHT);
  }
  if (display) XCloseDisplay(display);
  kill(run.pid, SIGTERM);
  WaitEnd(&run, kEndMs);
  u.err = run.err;
  StopXvfb(&x);
  Clean(&run);
  return u;
}

// The differing pixels' bounds, or an empty rectangle when none differ.
struct Bounds {
  int left = CLIENT_WIDTH, top = CLIENT_HEIGHT, right = 0, bottom = 0, count = 0;
};

Bounds Differing(const Unmapped& u) {
  Bounds b;
  for (size_t i = 0; i < u.before.size() && i < u.after.size(); i++) {
    if (u.before[i] == u.after[i]) continue;
    const int x = static_cast<int>(i) % CLIENT_WIDTH, y = static_cast<int>(i) / CLIENT_WIDTH;
    b.left = std::min(b.left, x), b.right = std::max(b.right, x + 1);
    b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y + 1);
    b.count++;
  }
  return b;
}

// X's focus followed the pointer (no window manager set it): the unmap takes
// nothing from the program, and the window comes back as it was.
TEST(NoWindowManager, AWindowUnmappedAndMappedAgainKeepsItsFocusMark) {
  Unmapped u = UnmapAndMap(false);
  if (!u.shown && u.err.empty()) GTEST_SKIP() << "no Xvfb to start";
  ASSERT_TRUE(u.shown) << "no program window on the display; it said: " << u.err;
  ASSERT_FALSE(u.before.empty());
  EXPECT_EQ(u.after.size(), u.before.size());
  EXPECT_EQ(Differing(u).count, 0) << "pixels that differ after the window came back";
}

// X's focus set to the window: the unmap takes it away, which deactivates the
// window, as under Wine; the list's focus mark around row 1 is gone, and
// nothing else changes.
TEST(NoWindowManager, AWindowThatHadXsFocusLosesItsFocusMark) {
  Unmapped u = UnmapAndMap(true);
  if (!u.shown && u.err.empty()) GTEST_SKIP() << "no Xvfb to start";
  ASSERT_TRUE(u.shown) << "no program window on the display; it said: " << u.err;
  ASSERT_EQ(u.after.size(), u.before.size());
  Bounds b = Differing(u);
  EXPECT_GT(b.count, 0) << "the focus mark stayed";
  EXPECT_GE(b.left, LIST_X);
  EXPECT_LE(b.right, LIST_X + LIST_WIDTH);
  EXPECT_GE(b.top, kRow1Top);
  EXPECT_LE(b.bottom, kRow1Top + kRowHeight);
}

}  // namespace
