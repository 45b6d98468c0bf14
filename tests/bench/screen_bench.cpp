// Times what a person sees on an X display (Xvfb in the benchmarks), from
// outside the programs, so that the Linux build, a floor program and
// vantorel.exe under Wine are measured the same way. The screen's changes are
// watched with the Damage extension on the root window, clicks are sent with
// XTest, and the last change before the screen stays quiet is the moment a
// screen is complete.
//
//   screen_bench startup RUNS DIR_A CMD_A... -- DIR_B CMD_B...
//     starts A and B in turn, RUNS times each, and prints for each the median
//     time to its first complete frame and the median peak RSS, then B over A.
//   screen_bench next CLICKS DIR CMD...
//     starts the quiz, clicks NEXT CLICKS times and prints the median time
//     from a click to the last change it makes on screen.
//
// The times are printed as "name: value" lines for scripts/bench.sh.
#include "question/layout.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The screen counts as settled after this long without a change.
const double kQuietMs = 150;
const double kStartTimeoutMs = 30000;
const double kClickTimeoutMs = 5000;
// The quiz's client area and the middle of its NEXT button, in client pixels.
const int kClientWidth = CLIENT_WIDTH;
const int kClientHeight = CLIENT_HEIGHT;
const int kNextX = BUTTONS_X + BUTTON_WIDTH / 2;
const int kNextY = NEXT_Y + NEXT_HEIGHT / 2;

double NowMs() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Screen {
  Display* display = nullptr;
  Window root = 0;
  int damageEvent = 0;
  Damage damage = 0;
};

bool OpenScreen(Screen& s) {
  s.display = XOpenDisplay(nullptr);
  if (!s.display) {
    fprintf(stderr, "screen_bench: no X display (run under xvfb-run)\n");
    return false;
  }
  int error = 0, major = 0, minor = 0, xtestEvent = 0;
  if (!XDamageQueryExtension(s.display, &s.damageEvent, &error) ||
      !XTestQueryExtension(s.display, &xtestEvent, &error, &major, &minor)) {
    fprintf(stderr, "screen_bench: the X server lacks Damage or XTest\n");
    return false;
  }
  s.root = DefaultRootWindow(s.display);
  s.damage = XDamageCreate(s.display, s.root, XDamageReportRawRectangles);
  XSync(s.display, False);
  return true;
}

// Reads the events that are there; returns whether any was a screen change.
bool DrainEvents(Screen& s) {
  bool changed = false;
  while (XPending(s.display) > 0) {
    XEvent e;
    XNextEvent(s.display, &e);
    if (e.type == s.damageEvent + XDamageNotify) changed = true;
  }
  return changed;
}

// Waits for the first change (until `deadline`), then until the screen has
// been quiet for kQuietMs. Returns the time of the last change, or -1 when
// nothing changed before the deadline.
double LastChangeBeforeQuiet(Screen& s, double deadline) {
  double last = -1;
  for (;;) {
    double now = NowMs();
    double until = last < 0 ? deadline : std::min(last + kQuietMs, deadline);
    if (now >= until) return last;
    pollfd p{ConnectionNumber(s.display), POLLIN, 0};
    if (XPending(s.display) == 0) poll(&p, 1, static_cast<int>(until - now) + 1);
    if (DrainEvents(s)) last = NowMs();
  }
}

// Returns once kQuietMs have passed without a change.
void WaitForQuiet(Screen& s) {
  while (LastChangeBeforeQuiet(s, NowMs() + kQuietMs) >= 0) {
  }
}

pid_t Start(const std::string& dir, const std::vector<char*>& command) {
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    std::vector<char*> argv = command;
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

// Ends the program and returns its peak resident set in KiB.
long Stop(pid_t pid) {
  kill(pid, SIGKILL);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  return usage.ru_maxrss;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Program {
  std::string name;  // the file name of its last word: "vantorel", "vantorel.exe"
  std::string dir;
  std::vector<char*> command;
  std::vector<double> frameMs;
  std::vector<double> rssKiB;
};

bool MeasureStartup(Screen& s, Program& p) {
  WaitForQuiet(s);
  double start = NowMs();
  pid_t pid = Start(p.dir, p.command);
  double frame = LastChangeBeforeQuiet(s, start + kStartTimeoutMs);
  long rss = Stop(pid);
  if (frame < 0) {
    fprintf(stderr, "screen_bench: %s showed nothing\n", p.name.c_str());
    return false;
  }
  p.frameMs.push_back(frame - start);
  p.rssKiB.push_back(static_cast<double>(rss));
  return true;
}

int Startup(int runs, Program& a, Program& b) {
  Screen s;
  if (!OpenScreen(s)) return 1;
  for (int i = 0; i < runs; i++) {
    if (!MeasureStartup(s, a) || !MeasureStartup(s, b)) return 1;
  }
  for (Program* p : {&a, &b}) {
    printf("%s first frame ms: %.1f\n", p->name.c_str(), Median(p->frameMs));
    printf("%s peak RSS KiB: %.0f\n", p->name.c_str(), Median(p->rssKiB));
  }
  printf("first frame ratio: %.2f\n", Median(b.frameMs) / Median(a.frameMs));
  printf("peak RSS ratio: %.2f\n", Median(b.rssKiB) / Median(a.rssKiB));
  return 0;
}

std::string NameOf(Display* d, Window w) {
  char* name = nullptr;
  std::string result;
  if (XFetchName(d, w, &name) && name) result = name;
  if (name) XFree(name);
  return result;
}

// The quiz's main window: a shown top-level window titled "Vantorel...".
bool FindQuizWindow(Screen& s, XWindowAttributes* found) {
  Window rootReturn, parent;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(s.display, s.root, &rootReturn, &parent, &children, &count)) return false;
  bool ok = false;
  for (unsigned i = 0; i < count && !ok; i++) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(s.display, children[i], &a) || a.map_state != IsViewable) continue;
    if (a.width < kClientWidth || a.height < kClientHeight) continue;
    if (NameOf(s.display, children[i]).rfind("Vantorel", 0) != 0) continue;
    *found = a;
    ok = true;
  }
  if (children) XFree(children);
  return ok;
}

void Click(Screen& s) {
  XTestFakeButtonEvent(s.display, 1, True, 0);
  XTestFakeButtonEvent(s.display, 1, False, 0);
  XFlush(s.display);
}

int Next(int clicks, Program& p) {
  Screen s;
  if (!OpenScreen(s)) return 1;
  WaitForQuiet(s);
  double start = NowMs();
  pid_t pid = Start(p.dir, p.command);
  XWindowAttributes w;
  bool shown = false;
  while (NowMs() < start + kStartTimeoutMs && !(shown = FindQuizWindow(s, &w))) WaitForQuiet(s);
  if (!shown) {
    fprintf(stderr, "screen_bench: no quiz window appeared\n");
    Stop(pid);
    return 1;
  }
  // The client area sits centred at the bottom when the window has a frame
  // of its own (Wine draws one without a window manager).
  int border = (w.width - kClientWidth) / 2;
  int x = w.x + border + kNextX;
  int y = w.y + (w.height - kClientHeight - border) + kNextY;
  // The first screen complete, and the pointer over NEXT before the first click.
  XTestFakeMotionEvent(s.display, DefaultScreen(s.display), x, y, 0);
  XFlush(s.display);
  WaitForQuiet(s);

  std::vector<double> latency;
  for (int i = 0; i < clicks; i++) {
    double clicked = NowMs();
    Click(s);
    double last = LastChangeBeforeQuiet(s, clicked + kClickTimeoutMs);
    if (last < 0) {
      fprintf(stderr, "screen_bench: click %d changed nothing on screen\n", i + 1);
      Stop(pid);
      return 1;
    }
    latency.push_back(last - clicked);
  }
  Stop(pid);
  printf("%s NEXT to last damage ms: %.2f\n", p.name.c_str(), Median(latency));
  return 0;
}

int Usage() {
  fprintf(stderr,
          "usage: screen_bench startup RUNS DIR_A CMD_A... -- DIR_B CMD_B...\n"
          "       screen_bench next CLICKS DIR CMD...\n");
  return 2;
}

// DIR CMD... up to "--" or the end, from argv[*i] on.
bool ReadProgram(int argc, char** argv, int* i, Program& p) {
  if (*i >= argc) return false;
  p.dir = argv[(*i)++];
  while (*i < argc && strcmp(argv[*i], "--") != 0) p.command.push_back(argv[(*i)++]);
  if (*i < argc) ++*i;
  if (p.command.empty()) return false;
  p.name = p.command.back();
  p.name = p.name.substr(p.name.find_last_of('/') + 1);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return Usage();
  std::string mode = argv[1];
  int count = atoi(argv[2]);
  int i = 3;
  if (mode == "startup") {
    Program a, b;
    if (!ReadProgram(argc, argv, &i, a) || !ReadProgram(argc, argv, &i, b)) return Usage();
    return Startup(count, a, b);
  }
  if (mode == "next") {
    Program p;
    if (!ReadProgram(argc, argv, &i, p)) return Usage();
    return Next(count, p);
  }
  return Usage();
}
