// The program in a Wayland session alone (no DISPLAY for it): on weston its
// first frame reaches the compositor's screen and a person's clicks reach its
// buttons, and with libdecor's plugin it has a title bar with its caption
// and a close box; where the display gives it no window surface, no
// compositor answers or the compositor goes, it says so and fails within
// seconds instead of waiting unseen.
//
// Weston runs on its X11 backend inside an Xvfb of the test's own: its
// headless backend offers no seat, and SDL's Wayland driver cannot start
// without one. The X11 backend gives a real seat, so a click made with XTest
// on weston's output window travels as a learner's does (compositor, Wayland
// pointer events, SDL, the layer, the quiz), and the output window holds what
// the compositor shows, read back with XGetImage. The output has exactly the
// client area's size and no panel, so that weston puts the window at (0, 0).
#include "processrun.h"

#include "question/layout.h"

#include <gtest/gtest.h>

// After GoogleTest: Xlib defines names such as None and Bool as macros.
#include "xwindows.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr unsigned long kDesktop = 0x204060;  // weston's background, from the test's weston.ini
constexpr const char* kSocket = "wayland-vantorel-test";
// What would let the program reach another display or the caller's bus.
const std::vector<std::string> kNotInSession = {"DISPLAY", "SDL_VIDEODRIVER",
                                                "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"};

// A pixel of the read-back is dark where text is drawn.
bool Dark(unsigned long pixel) {
  return ((pixel >> 16) & 0xFF) < 0x80 && ((pixel >> 8) & 0xFF) < 0x80 && (pixel & 0xFF) < 0x80;
}

class Compositor {
 public:
  // Xvfb, then weston on it, its output `height` high; ready() is false
  // when either could not start.
  explicit Compositor(int height = CLIENT_HEIGHT) : height_(height) {
    if (access("/usr/bin/weston", X_OK) != 0) return;
    x_ = StartXvfb();
    if (x_.display < 0) return;
    char dir[] = "/tmp/vantorel-wayland-XXXXXX";
    if (!mkdtemp(dir)) return;
    runtimeDir_ = dir;
    chmod(dir, 0700);
    std::ofstream(runtimeDir_ + "/weston.ini")
        << "[core]\nidle-time=0\n[shell]\npanel-position=none\nbackground-color=0xff204060\n";
    const std::string displayName = ":" + std::to_string(x_.display);
    weston_ = fork();
    if (weston_ == 0) {
      setenv("DISPLAY", displayName.c_str(), 1);
      setenv("XDG_RUNTIME_DIR", runtimeDir_.c_str(), 1);
      int log = open((runtimeDir_ + "/weston.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (log >= 0) dup2(log, STDERR_FILENO);
      const std::string width = "--width=" + std::to_string(CLIENT_WIDTH);
      const std::string height = "--height=" + std::to_string(height_);
      const std::string socket = std::string("--socket=") + kSocket;
      const std::string config = "--config=" + runtimeDir_ + "/weston.ini";
      execl("/usr/bin/weston", "weston", "--backend=x11-backend.so", "--use-pixman",
            width.c_str(), height.c_str(), socket.c_str(), config.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    display_ = XOpenDisplay(displayName.c_str());
    if (!display_) return;
    // Ready once the shell has painted the desktop into the output window.
    for (int waited = 0; waited < kStartMs; waited += 50) {
      if (FindOutput() && Pixel(CLIENT_WIDTH / 2, height_ / 2) == kDesktop) {
        ready_ = true;
        return;
      }
      usleep(50 * 1000);
    }
  }

  ~Compositor() {
    if (display_) XCloseDisplay(display_);
    StopWeston();
    StopXvfb(&x_);
    if (!runtimeDir_.empty()) {
      unlink((runtimeDir_ + "/weston.ini").c_str());
      unlink((runtimeDir_ + "/weston.log").c_str());
      rmdir(runtimeDir_.c_str());
    }
  }

  bool ready() const { return ready_; }

  // The compositor ends, as when the session does.
  void StopWeston() {
    if (weston_ <= 0) return;
    kill(weston_, SIGTERM);
    waitpid(weston_, nullptr, 0);
    weston_ = -1;
  }

  // The environment of a program in this session: Wayland only. Without
  // `titleBar` there is none even where a decoration plugin is installed:
  // the client area then fills the output from (0, 0).
  std::vector<std::string> Session(bool titleBar = false) const {
    std::vector<std::string> env = {"WAYLAND_DISPLAY=" + std::string(kSocket),
                                    "XDG_RUNTIME_DIR=" + runtimeDir_, "SDL_AUDIODRIVER=dummy"};
    if (!titleBar) env.push_back("SDL_VIDEO_WAYLAND_ALLOW_LIBDECOR=0");
    return env;
  }

  // The output as the compositor shows it, one 0xRRGGBB per pixel.
  std::vector<unsigned long> ReadBack() {
    return ReadPixels(display_, output_, 0, 0, CLIENT_WIDTH, height_);
  }

  // Weston follows the X pointer by its moves, not its place: pushed past two
  // opposite corners, its pointer stops at the output's (0, 0) with X's, and
  // from there both agree.
  void Click(int x, int y) {
    MoveFromCorner(x, y);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XSync(display_, False);
  }

  // Moves the window under (x, y) down by `dy`, as weston lets a person
  // do: Super held while dragging it.
  void DragWindowDown(int x, int y, int dy) {
    MoveFromCorner(x, y);
    const KeyCode super = XKeysymToKeycode(display_, XK_Super_L);
    XTestFakeKeyEvent(display_, super, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    Move(x, y + dy);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XTestFakeKeyEvent(display_, super, False, CurrentTime);
    XSync(display_, False);
  }

 private:
  bool FindOutput() {
    if (!output_) output_ = ViewableWindowOfSize(display_, CLIENT_WIDTH, height_);
    return output_ != 0;
  }

  unsigned long Pixel(int x, int y) {
    std::vector<unsigned long> pixel = ReadPixels(display_, output_, x, y, 1, 1);
    return pixel.empty() ? ~0ul : pixel[0];
  }

  void MoveFromCorner(int x, int y) {
    const int far = 4096;
    for (int corner : {0, far, 0}) Move(corner, corner);
    Move(x, y);
  }

  void Move(int x, int y) {
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
    XSync(display_, False);
    usleep(100 * 1000);  // one X event at a time for weston
  }

  int height_;
  XServer x_;
  pid_t weston_ = -1;
  std::string runtimeDir_;
  Display* display_ = nullptr;
  ::Window output_ = 0;
  bool ready_ = false;
};

#define REQUIRE_COMPOSITOR(c) \
  if (!(c).ready()) GTEST_SKIP() << "no weston on Xvfb to start"

// Kills the program when a test ends before it: no run outlives its test.
struct Reaper {
  ProgramRun* run;
  ~Reaper() {
    if (run->pid > 0 && waitpid(run->pid, nullptr, WNOHANG) == 0) {
      kill(run->pid, SIGKILL);
      waitpid(run->pid, nullptr, 0);
    }
  }
};

// Waits, within the start bound, for the program's first frame to cover the
// desktop's rows from `top` to `bottom`; the last read-back.
std::vector<unsigned long> FirstFrame(Compositor* weston, int top = 0, int bottom = CLIENT_HEIGHT);

// How many pixels of the client rectangle (x, y, w, h) pass `test`.
template <typename Test>
int Count(const std::vector<unsigned long>& pixels, int x, int y, int w, int h, Test test) {
  int n = 0;
  for (int row = y; row < y + h; row++)
    for (int col = x; col < x + w; col++) n += test(pixels[row * CLIENT_WIDTH + col]) ? 1 : 0;
  return n;
}

bool OfDesktop(unsigned long pixel) { return pixel == kDesktop; }

std::vector<unsigned long> FirstFrame(Compositor* weston, int top, int bottom) {
  std::vector<unsigned long> shown;
  for (int waited = 0; waited < kStartMs; waited += 100) {
    shown = weston->ReadBack();
    if (!shown.empty() && Count(shown, 0, top, CLIENT_WIDTH, bottom - top, OfDesktop) == 0) break;
    usleep(100 * 1000);
  }
  return shown;
}

// The question box inside its border.
int DarkInQuestionBox(const std::vector<unsigned long>& pixels) {
  return Count(pixels, STATIC_X + 2, STATIC_Y + 2, STATIC_WIDTH - 4, STATIC_HEIGHT - 4, Dark);
}

// Waits for the run to end by itself, as it must `when`: with a failure,
// within the end bound, after a line that holds `said`.
void ExpectFailureSaying(ProgramRun* run, const char* when, const char* said) {
  int status = WaitEnd(run, kEndMs);
  ASSERT_NE(status, -1) << "still running " << when;
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_NE(run->err.find(said), std::string::npos) << run->err;
}

// The program started on weston, Wayland alone, and its first frame, which
// covers the desktop, read back.
class WaylandShown : public testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_COMPOSITOR(weston);
    run = Start(weston.Session(), kNotInSession);
    ASSERT_GT(run.pid, 0);
    shown = FirstFrame(&weston);
    ReadErr(&run, 0);
    ASSERT_FALSE(shown.empty());
    ASSERT_EQ(Count(shown, 0, 0, CLIENT_WIDTH, CLIENT_HEIGHT, OfDesktop), 0)
        << "no frame of the program on the compositor's screen; it said: " << run.err;
  }
  void TearDown() override { Clean(&run); }

  Compositor weston;
  ProgramRun run;
  Reaper reaper{&run};
  std::vector<unsigned long> shown;
};

TEST_F(WaylandShown, TheFirstFrameShowsAndClicksReachTheButtons) {
  // The first frame has the buttons labelled and no question yet.
  EXPECT_GT(Count(shown, BUTTONS_X, NEXT_Y, BUTTON_WIDTH, NEXT_HEIGHT, Dark), 0) << "NEXT unlabelled";
  EXPECT_GT(Count(shown, BUTTONS_X, END_Y, BUTTON_WIDTH, END_HEIGHT, Dark), 0) << "End unlabelled";
  EXPECT_EQ(DarkInQuestionBox(shown), 0) << "a question before NEXT";

  // NEXT shows the first question ("問題番号001" and its text).
  weston.Click(BUTTONS_X + BUTTON_WIDTH / 2, NEXT_Y + NEXT_HEIGHT / 2);
  for (int waited = 0; waited < kEndMs && DarkInQuestionBox(shown) == 0; waited += 100) {
    usleep(100 * 1000);
    shown = weston.ReadBack();
  }
  EXPECT_GT(DarkInQuestionBox(shown), 0) << "the click on NEXT showed no question";

  // End closes the program, which ends as after any normal run.
  weston.Click(BUTTONS_X + BUTTON_WIDTH / 2, END_Y + END_HEIGHT / 2);
  int status = WaitEnd(&run, kEndMs);
  ASSERT_NE(status, -1) << "still running after the click on End";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_EQ(run.err.find("vantorel:"), std::string::npos) << run.err;
}

// libdecor's cairo plugin, where it is installed: the title bar it draws
// above the client area, and where its close box lies in it (as measured).
constexpr int kTitleBar = 24;
constexpr int kCloseBoxX = CLIENT_WIDTH - 16, kCloseBoxY = 12;

bool DecorationPluginInstalled() {
  for (const char* dir : {"/usr/lib/x86_64-linux-gnu", "/usr/lib/aarch64-linux-gnu", "/usr/lib"})
    if (access((std::string(dir) + "/libdecor/plugins-1/libdecor-cairo.so").c_str(), R_OK) == 0)
      return true;
  return false;
}

// The client area's top row on the output, from its right margin (white
// from top to bottom, where no pointer is); -1 when it is not all there.
int ClientTop(const std::vector<unsigned long>& pixels, int height) {
  const int x = CLIENT_WIDTH - 2;
  for (int top = 0; top + CLIENT_HEIGHT <= height; top++) {
    int row = top;
    while (row < top + CLIENT_HEIGHT && pixels[row * CLIENT_WIDTH + x] == 0xFFFFFF) row++;
    if (row == top + CLIENT_HEIGHT) return top;
  }
  return -1;
}

// Weston draws no title bars; with the decoration plugin the window has one,
// with the caption the program sets and a close box that closes it. Weston puts the client area anywhere on the
// output, the title bar above it: the window is dragged down until the bar
// is on the output too.
TEST(Wayland, TheTitleBarShowsTheCaptionAndItsCloseBoxCloses) {
  if (!DecorationPluginInstalled()) GTEST_SKIP() << "no libdecor-0-plugin-1-cairo";
  const int height = CLIENT_HEIGHT + 2 * kTitleBar;
  Compositor weston(height);
  REQUIRE_COMPOSITOR(weston);
  ProgramRun run = Start(weston.Session(true), kNotInSession);
  Reaper reaper{&run};
  ASSERT_GT(run.pid, 0);

  std::vector<unsigned long> shown;
  int top = -1;
  for (int waited = 0; waited < kStartMs && top < 0; waited += 100) {
    usleep(100 * 1000);
    shown = weston.ReadBack();
    top = shown.empty() ? -1 : ClientTop(shown, height);
  }
  ReadErr(&run, 0);
  ASSERT_GE(top, 0) << "no window on the compositor's screen; it said: " << run.err;
  if (top < kTitleBar) {
    weston.DragWindowDown(CLIENT_WIDTH / 2, top + LISTS_Y + 50, kTitleBar - top);
    for (int waited = 0; waited < kEndMs && top < kTitleBar; waited += 100) {
      usleep(100 * 1000);
      shown = weston.ReadBack();
      top = ClientTop(shown, height);
    }
    ASSERT_EQ(top, kTitleBar) << "the window was not dragged down";
  }
  const int bar = top - kTitleBar;
  auto light = [](unsigned long p) { return !Dark(p); };
  EXPECT_GT(Count(shown, 0, bar, CLIENT_WIDTH, kTitleBar, Dark), CLIENT_WIDTH * kTitleBar / 2)
      << "no title bar";
  EXPECT_GT(Count(shown, 0, bar, CLIENT_WIDTH, kTitleBar, light), 0) << "no caption";
  const auto firstBar = shown.begin() + bar * CLIENT_WIDTH;
  const std::vector<unsigned long> before(firstBar, firstBar + CLIENT_WIDTH * kTitleBar);

  // NEXT sets the caption to the title line, which the bar shows.
  weston.Click(BUTTONS_X + BUTTON_WIDTH / 2, top + NEXT_Y + NEXT_HEIGHT / 2);
  bool changed = false;
  for (int waited = 0; waited < kEndMs && !changed; waited += 100) {
    usleep(100 * 1000);
    shown = weston.ReadBack();
    changed = !shown.empty() &&
              !std::equal(before.begin(), before.end(), shown.begin() + bar * CLIENT_WIDTH);
  }
  EXPECT_TRUE(changed) << "the caption did not follow the title line";

  weston.Click(kCloseBoxX, bar + kCloseBoxY);
  int status = WaitEnd(&run, kEndMs);
  ASSERT_NE(status, -1) << "still running after the click on the close box";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_EQ(run.err.find("vantorel:"), std::string::npos) << run.err;
  Clean(&run);
}

// SDL's Wayland driver has no window surface of its own; told to put no
// renderer behind one, it gives none. The program must not wait unseen.
TEST(Wayland, NoWindowSurfaceEndsWithAMessage) {
  Compositor weston;
  REQUIRE_COMPOSITOR(weston);
  std::vector<std::string> env = weston.Session();
  env.push_back("SDL_FRAMEBUFFER_ACCELERATION=0");
  ProgramRun run = Start(env, kNotInSession);
  Reaper reaper{&run};
  ASSERT_GT(run.pid, 0);
  ExpectFailureSaying(&run, "without a window surface", "vantorel: cannot show a window");
  Clean(&run);
}

// SIGTERM (a logout) ends a program idle in SDL's wait on Wayland as on X11:
// its window closed, then by that signal.
TEST_F(WaylandShown, SigtermEndsTheIdleProgram) {
  kill(run.pid, SIGTERM);
  int status = WaitEnd(&run, kEndMs);
  ASSERT_NE(status, -1) << "still running " << kEndMs << " ms after SIGTERM";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
}

// When the compositor goes (the session ends, the compositor crashes) the
// program can show nothing any more: it ends too, saying why, rather than
// wait on a connection that has closed.
TEST_F(WaylandShown, TheCompositorGoneEndsTheProgram) {
  weston.StopWeston();
  ExpectFailureSaying(&run, "after the compositor ended",
                      "vantorel: lost the connection to the display");
}

// Weston's headless backend offers no seat (no pointer, no keyboard), on
// which SDL's Wayland driver cannot start: the program does not try it, and
// without another display says why and fails.
TEST(Wayland, ACompositorWithoutASeatIsNotUsed) {
  if (access("/usr/bin/weston", X_OK) != 0) GTEST_SKIP() << "no weston";
  char dir[] = "/tmp/vantorel-wayland-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string socket = std::string(dir) + "/" + kSocket;
  pid_t weston = fork();
  if (weston == 0) {
    setenv("XDG_RUNTIME_DIR", dir, 1);
    int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, STDERR_FILENO);
    const std::string option = std::string("--socket=") + kSocket;
    execl("/usr/bin/weston", "weston", "--backend=headless-backend.so", "--no-config",
          option.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  for (int waited = 0; waited < kStartMs && access(socket.c_str(), F_OK) != 0; waited += 50)
    usleep(50 * 1000);
  if (access(socket.c_str(), F_OK) == 0) {
    ProgramRun run = Start({"WAYLAND_DISPLAY=" + std::string(kSocket),
                            std::string("XDG_RUNTIME_DIR=") + dir, "SDL_AUDIODRIVER=dummy"},
                           kNotInSession);
    Reaper reaper{&run};
    EXPECT_GT(run.pid, 0);
    int status = run.pid > 0 ? WaitEnd(&run, kEndMs) : -1;
    EXPECT_NE(status, -1) << "still running on a compositor without a seat";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "status " << status;
    EXPECT_NE(run.err.find("vantorel: the Wayland display offers no pointer or keyboard"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("vantorel: no display"), std::string::npos) << run.err;
    Clean(&run);
  } else {
    ADD_FAILURE() << "weston's headless backend made no socket";
  }
  kill(weston, SIGTERM);
  waitpid(weston, nullptr, 0);
  unlink((socket + ".lock").c_str());
  rmdir(dir);
}

// A session naming a compositor socket that is not there, and no X display.
TEST(Wayland, NoCompositorEndsWithOneLine) {
  char dir[] = "/tmp/vantorel-wayland-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  ProgramRun run = Start({"WAYLAND_DISPLAY=wayland-vantorel-none", std::string("XDG_RUNTIME_DIR=") + dir,
                          "SDL_AUDIODRIVER=dummy"},
                         kNotInSession);
  Reaper reaper{&run};
  ASSERT_GT(run.pid, 0);
  ExpectFailureSaying(&run, "without a compositor", "vantorel: no display");
  EXPECT_EQ(Lines(run.err), 1) << run.err;
  Clean(&run);
  rmdir(dir);
}

}  // namespace
