// Ending on SIGINT (Ctrl-C) and SIGTERM (kill, a logout): SDL's own handlers
// turn them into a quit event; ours, put in front of SDL's, remembers which
// signal came. The quit event becomes a close request (WM_CLOSE posted to
// every top-level window without an owner), so the program ends as its close
// box would end it, its file closed. Afterwards main() ends the process by
// that same signal, so that the shell and the session see an interrupted run
// (exit status 128 + the signal) and not a normal end. A second signal while
// the close runs ends the process at once. Each signal also writes a byte
// to a pipe that the layer's wait watches, so a wait that began just before
// the signal still ends at once. SIGPIPE is ignored: a reader of
// stderr that has gone must not end the program.
#include <SDL.h>

#include "windowmodel.h"
#include "linuxedges.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace layer {
namespace {

// The process's, not the program's: main() ends the process by it.
volatile sig_atomic_t endingSignal = 0;
struct sigaction sdlInt, sdlTerm;
int wakePipe[2] = {-1, -1};

void OnEndingSignal(int sig) {
  endingSignal = sig;
  (sig == SIGINT ? sdlInt : sdlTerm).sa_handler(sig);
  signal(sig, SIG_DFL);
  if (wakePipe[1] >= 0) {
    const char byte = 0;
    ssize_t ignored = write(wakePipe[1], &byte, 1);  // full pipe: a wake is pending anyway
    (void)ignored;
  }
}

// Only where SDL handles the signal: one the program was started ignoring
// (nohup, a background job) stays ignored, and without SDL's handler the
// signal keeps its default action.
void Watch(int sig, struct sigaction* sdl) {
  sigaction(sig, nullptr, sdl);
  if (sdl->sa_handler == SIG_DFL || sdl->sa_handler == SIG_IGN || (sdl->sa_flags & SA_SIGINFO))
    return;
  struct sigaction ours = {};
  ours.sa_handler = OnEndingSignal;
  sigemptyset(&ours.sa_mask);
  sigaction(sig, &ours, nullptr);
}

}  // namespace

void WatchEndingSignals() {
  static bool watching = false;
  if (watching) return;
  watching = true;
  if (pipe2(wakePipe, O_NONBLOCK | O_CLOEXEC) != 0) wakePipe[0] = wakePipe[1] = -1;
  Watch(SIGINT, &sdlInt);
  Watch(SIGTERM, &sdlTerm);
}

int EndingSignal() { return endingSignal; }

void IgnoreBrokenPipes() { signal(SIGPIPE, SIG_IGN); }

int SignalPipe() { return wakePipe[0]; }

void CloseForSignal() {
  for (Window* top : TopWindows())
    if (!top->owner && !top->destroying) Post(top->handle, WM_CLOSE, 0, 0);
}

void EndBySignalIfAny() {
  int sig = endingSignal;
  if (sig == 0) return;
  StopSoundPlayer(1000);
  SDL_Quit();
  signal(sig, SIG_DFL);
  raise(sig);
}

}  // namespace layer
