// The seam between the shared layer (this folder) and a platform
// (platform/linux/, platform/web/): what every platform provides, by group,
// and who calls it. A platform's README.md says how it fills each group and
// what it leaves out. Three groups are declared where the program or the
// tests call them, and only named here: sound, text's conversion and main().
#pragma once

#include "layer/win32.h"

#include <cstdint>
#include <string>

namespace layer {

struct Window;

// ---- The display ----------------------------------------------------------
// One display window for each top-level window (the record's DisplayWindow,
// which each platform defines: sdlwindow.h, web/display.cpp), showing its
// client area where the window's frame puts it. Each platform's display.cpp;
// called by the shared windows.cpp, messagebox.cpp, input.cpp and
// messages.cpp.

// Opens the display, once; false when there is none.
bool EnsureDisplay();
// Whether the program found no display to open its window on, or one that
// could not show a top-level window.
bool DisplayMissing();
// Opens the display window with the client area where the window's frame
// (top.rect, on the screen) puts it.
bool CreateDisplayWindow(Window& top);
void DestroyDisplayWindow(Window& top);
void ResizeDisplayWindow(Window& top);
void ShowDisplayWindow(Window& top, bool show);
void MinimizeDisplayWindow(Window& top, bool minimize);
void RaiseDisplayWindow(Window& top);
void SetDisplayTitle(Window& top);
// The screen's part that windows are placed in (without panels), on the
// screen that `owner` is on, or the first screen without one.
RECT WorkAreaFor(HWND owner);
POINT DisplayOrigin(const Window& top);  // the client's (0, 0) on the screen
// Sends the rectangles drawn since the last call (Window::changed) to the
// display; the message queue calls it when it runs empty.
void PresentChangedSurfaces();

// The whole factor the display scales every window by (scale.cpp): 1, or 2
// and more on a high-density screen. Windows, their sizes and every
// coordinate the program sees stay unscaled.
int DisplayScale();
// The factor a display's density asks for, as the layer scales by it: below
// 2 nothing is scaled, and no window is made larger than 8 times.
inline int WholeScale(int factor) { return factor < 2 ? 1 : factor > 8 ? 8 : factor; }

// ---- The window manager ---------------------------------------------------
// What the window's style and state allow (wmhints.cpp on Linux), and a
// message box held over its owner; called by windows.cpp and messagebox.cpp.
void TellWindowManager(const Window& top);
void MarkModalFor(Window& box);  // box.owner's display window

// ---- Input ----------------------------------------------------------------
// The queue (messages.cpp) asks the display for input; the display hands
// each event to the shared input routing of windowmodel.h (MouseButton,
// MouseMove, PointerLeft, MouseWheel, Key, CloseRequested, Minimized,
// Restored, DisplayFocusLeft, Activate, DesktopFocusChanged), and an exposed
// window to InvalidateAll.

// Takes the display's pending events into window messages, and lets the
// wait's other sources (waitsources.h on Linux) handle what they have; true
// if any display event came.
bool PumpDisplayEvents();
// Waits until the display, an ending signal or another source speaks
// (displaywait.cpp on Linux).
void WaitForDisplayEvent();

// ---- What the display shows, for a test driver ----------------------------
// Read by the Linux test driver only.
std::string DisplayTitle(const Window& top);
unsigned DisplayWindowId(const Window& top);
// A pixel of what the display last showed of a top-level window, 0x00RRGGBB,
// at a point in the display's pixels; 0xFF000000 outside it.
uint32_t DisplayedPixel(const Window& top, int x, int y);

// ---- Fonts ----------------------------------------------------------------
// Where the user-interface font's file is: found through fontconfig on
// Linux, at a fixed place of the page's file system in a browser
// (fontlookup.cpp). The shared text.cpp reads it through fontfile.cpp.
struct FontFile {
  std::string path;
  int index = 0;  // the face in a collection
};
// The one font file of both sizes, looked for once by text.cpp; false, after
// a line on stderr, when there is none.
bool FindUiFontFile(FontFile* file);

// ---- Declared elsewhere ---------------------------------------------------
// Sound (sound.cpp): PlaySoundA itself (layer/win32.h), and ObserveSounds,
// QueuedSoundBytes and, on Linux, WaitForSoundPlayer (layer/draw.h), which the
// tests call.
// Text's conversion (cp932.cpp): Cp932ToUtf8 (layer/draw.h), for drawing and
// for window titles.
// The program's entry (main.cpp): main(), which calls the program's WinMain
// and ends with an exit code of 1 when DisplayMissing().

}  // namespace layer
