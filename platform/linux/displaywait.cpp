// The layer's wait for input, when the program has nothing left to do: one
// poll(2) over the display's connection, the pipe the ending signals write
// to and the other sources' descriptors (the accessibility bus), so that
// whichever speaks first ends the wait and an idle program uses no CPU.
// SDL's own wait watches the display alone; it serves where the display has
// no descriptor to watch (drivers other than X11). On Wayland the process
// ends when the compositor has gone.
#include "platform.h"
#include "sdlwindow.h"
#include "waitsources.h"
#include "linuxedges.h"
#include "warn.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <wayland-client.h>

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace layer {
namespace {

// Sources live for the process, as the bridge that adds one does.
std::vector<WaitSource*>& Sources() {
  static std::vector<WaitSource*> sources;
  return sources;
}

// The X connection's descriptor, once Xlib's output is sent; -1 when the
// display is not X11.
int DisplayConnection() {
  for (Window* top : TopWindows()) {
    if (!SdlWindowOf(*top)) continue;
    Display* display;
    ::Window xwindow;
    if (!X11Of(*top, &display, &xwindow)) return -1;
    XFlush(display);
    return ConnectionNumber(display);
  }
  return -1;
}

struct Watched {
  std::vector<pollfd> fds;
  std::vector<size_t> firstOf;  // each source's first descriptor in fds
  int timeoutMs = -1;
};

void PrepareSources(Watched* w) {
  for (WaitSource* source : Sources()) {
    w->firstOf.push_back(w->fds.size());
    source->Prepare(&w->fds, &w->timeoutMs);
  }
}

void DispatchSources(const Watched& w) {
  for (size_t i = 0; i < Sources().size(); i++) {
    size_t first = w.firstOf[i];
    size_t end = i + 1 < Sources().size() ? w.firstOf[i + 1] : w.fds.size();
    Sources()[i]->Dispatch(w.fds.data() + first, end - first);
  }
}

// A Wayland compositor that has gone leaves SDL's wait returning at once,
// for ever, with nothing to read. The process ends instead, as Xlib ends it
// when the X server goes.
void EndIfCompositorGone() {
  for (Window* top : TopWindows()) {
    SDL_Window* sdl = SdlWindowOf(*top);
    if (!sdl) continue;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(sdl, &info) || info.subsystem != SDL_SYSWM_WAYLAND) return;
    int error = wl_display_get_error(info.info.wl.display);
    if (error == 0) return;
    Warn("lost the connection to the display (%s)", strerror(error));
    exit(1);
  }
}

void DrainSignalPipe(int fd) {
  char bytes[16];
  while (read(fd, bytes, sizeof bytes) > 0) {
  }
}

// Where the display has no descriptor: SDL waits for it, in short slices
// while other sources need watching too.
void WaitWithSdl() {
  constexpr int kSliceMs = 10;
  if (Sources().empty()) {
    SDL_WaitEvent(nullptr);
    return;
  }
  Watched w;
  PrepareSources(&w);
  int slice = w.timeoutMs < 0 || w.timeoutMs > kSliceMs ? kSliceMs : w.timeoutMs;
  if (poll(w.fds.data(), w.fds.size(), 0) == 0) SDL_WaitEventTimeout(nullptr, slice);
  poll(w.fds.data(), w.fds.size(), 0);
  DispatchSources(w);
}

}  // namespace

void AddWaitSource(WaitSource* source) { Sources().push_back(source); }

void ServiceWaitSources() {
  if (Sources().empty()) return;
  Watched w;
  PrepareSources(&w);
  poll(w.fds.data(), w.fds.size(), 0);
  DispatchSources(w);
}

void WaitForDisplayEvent() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    SDL_Delay(50);  // nothing can arrive; Windows would block here for ever
    return;
  }
  for (WaitSource* source : Sources()) source->Waiting();
  // What SDL has already read from the display would not wake the poll.
  SDL_PumpEvents();
  if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
  const int display = DisplayConnection();
  if (display < 0) {
    EndIfCompositorGone();
    WaitWithSdl();
    return;
  }
  Watched w;
  w.fds.push_back(pollfd{display, POLLIN, 0});
  const int signals = SignalPipe();
  if (signals >= 0) w.fds.push_back(pollfd{signals, POLLIN, 0});
  PrepareSources(&w);
  poll(w.fds.data(), w.fds.size(), w.timeoutMs);  // a signal may end it early (EINTR)
  if (signals >= 0 && (w.fds[1].revents & POLLIN)) DrainSignalPipe(signals);
  DispatchSources(w);
}

}  // namespace layer
