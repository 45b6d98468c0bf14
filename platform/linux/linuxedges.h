// What the Linux layer's own files tell each other beside the shared window
// model (windowmodel.h) and the seam (platform.h): the display's scale
// fitted to the screen, SDL's key codes, the ending signals, the session's
// bus, the sound player's stop, and the display's keys as X describes them,
// for the screen-reader bridge.
#pragma once

namespace layer {

struct Window;

// Settles the scale at the first top-level window, of `width` x `height`
// (outer size), on a work area of `areaWidth` x `areaHeight`: the wanted
// factor lowered until the window so enlarged fits, never below 1. Later
// calls change nothing.
void FitDisplayScale(int width, int height, int areaWidth, int areaHeight);
int ScaleThatFits(int wanted, int width, int height, int areaWidth, int areaHeight);

// SDL's key codes as virtual keys and back (sdlkeys.cpp).
int VirtualKeyOfSdl(int sdlKeycode);  // 0 for a key the layer does not know
int SdlKeycodeOf(int vk);

// Whether a window the display reports minimised was iconified by the window
// manager, as its WM_STATE says (wmhints.cpp). SDL reports any unmap on X11
// so; with no window manager a window unmapped from outside is only hidden,
// and keeps its activation and focus, as under Wine. True off X11.
bool IconifiedByWindowManager(const Window& top);

// X's input focus where no window manager sets it: it follows the pointer
// (PointerRoot), and Wine leaves it so, while SDL gives it to each window it
// shows. A window that holds it loses it when unmapped from outside, which
// Wine takes as the window's deactivation (display.cpp), so a window shown
// where the focus followed the pointer lets it follow the pointer again
// (wmhints.cpp). Both do nothing off X11.
bool XFocusFollowsPointer(const Window& top);
void LetXFocusFollowPointer(const Window& top);
// After X's focus left `top`: true when it went to a window that is not the
// program's (nor back to following the pointer, as it does when let go).
bool XFocusWentAway(const Window& top);

// SIGINT and SIGTERM (signals.cpp): watched once the display is open; the
// display's quit event after one of them closes the program's windows as a
// close request does; main() then ends the process by that signal.
void WatchEndingSignals();
// A write to a pipe or socket whose reader has gone fails (EPIPE) instead of
// ending the process, as desktop programs have it: a diagnostic on a closed
// stderr is dropped.
void IgnoreBrokenPipes();
int EndingSignal();  // 0 until one came
// The read end of the pipe each ending signal writes a byte to; -1 before
// the signals are watched.
int SignalPipe();
void CloseForSignal();
void EndBySignalIfAny();

// The session's D-Bus bus (sessionbus.cpp): there when the environment names
// it or the session's runtime folder holds its socket. Where there is none,
// D-Bus is told so before SDL starts, so that it starts no bus of its own.
bool SessionBusThere();
void KeepDbusFromStartingABus();

// Stops the sound and waits, at most `ms`, until the sound player thread has
// let go of SDL (sound.cpp): before SDL is shut down.
void StopSoundPlayer(int ms);

// A key as the display's own system describes it (X11: the keysym, the
// keycode and the modifier state), offered to a listener before the program
// sees it, so that a screen reader hears the keys and takes its own
// commands. Kept for the process, as the listener is.
struct KeyReport {
  bool pressed;
  unsigned keysym;
  unsigned keycode;
  unsigned state;
  unsigned time;    // ms, the display's clock
  char text[32];    // what the key types, or the key's name; UTF-8
};

// Returns true when the listener took the key: the program then never gets it.
using KeyListener = bool (*)(const KeyReport& key);

extern KeyListener keyListener;

// Set before or after the display has opened (display.cpp).
void SetKeyListener(KeyListener listener);

}  // namespace layer
