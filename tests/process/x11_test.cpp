// The program on an X display with no window manager, as under Xvfb: a
// window unmapped and mapped again from outside (xdotool windowunmap and
// windowmap) is hidden and shown, not minimised, so it comes back as it
// was, the dotted focus mark on the list's caret row included, as under
// Wine. The program's window is found on the display, clicked through XTest
// and read back with XGetImage.
#include "processrun.h"

#include "question/layout.h"

#include <gtest/gtest.h>

// After GoogleTest: Xlib defines names such as None and Bool as macros.
#include "xwindows.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <unistd.h>

namespace {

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

TEST(NoWindowManager, AWindowUnmappedAndMappedAgainKeepsItsFocusMark) {
  XServer x = StartXvfb();
  if (x.display < 0) {
    StopXvfb(&x);
    GTEST_SKIP() << "no Xvfb to start";
  }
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
  std::vector<unsigned long> before, after;
  if (window) {
    // NEXT shows the question; a click on the list's row 1 selects it and
    // puts the list's caret, with the focus mark, there.
    ClickAt(display, window, BUTTONS_X + BUTTON_WIDTH / 2, NEXT_Y + NEXT_HEIGHT / 2);
    ClickAt(display, window, LIST_X + LIST_WIDTH / 2, LISTS_Y + 2 + 18 + 9);
    before = ReadPixels(display, window, 0, 0, CLIENT_WIDTH, CLIENT_HEIGHT);
    XUnmapWindow(display, window);
    XSync(display, False);
    sleep(1);
    XMapWindow(display, window);
    XSync(display, False);
    sleep(1);
    after = ReadPixels(display, window, 0, 0, CLIENT_WIDTH, CLIENT_HEIGHT);
  }
  if (display) XCloseDisplay(display);
  kill(run.pid, SIGTERM);
  EXPECT_NE(WaitEnd(&run, kEndMs), -1);
  StopXvfb(&x);
  Clean(&run);
  ASSERT_NE(window, 0u) << "no program window on the display; it said: " << run.err;
  ASSERT_FALSE(before.empty());
  int differ = 0;
  for (size_t i = 0; i < before.size() && i < after.size(); i++) differ += before[i] != after[i];
  EXPECT_EQ(after.size(), before.size());
  EXPECT_EQ(differ, 0) << "pixels that differ after the window came back";
}

}  // namespace
