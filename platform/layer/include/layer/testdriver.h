// The test driver of the Linux layer (platform/linux/testdriver/, library
// vantorel_testdriver): tests run WinMain themselves, single-threaded, and act
// as a person does. Whenever the layer would wait for input it calls the idle
// hook, which clicks, presses keys or dismisses boxes (through the same path
// as real SDL events) and reads what is on screen.
#pragma once

#include "layer/win32.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testdriver {

// Called whenever the layer would wait for input (queue empty, nothing left
// to paint): in GetMessageA and in a message box's own loop. If it returns
// 1000 times in a row without producing any input, the layer aborts the
// process with a message rather than hang. Without a hook (or with an empty
// one) the layer waits for real SDL events.
void SetIdleHook(std::function<void()> hook);

// Actions. Each one queues SDL events that the layer takes as input once the
// hook returns; clicks are hit-tested and disabled windows ignore them.
void ClickControl(HWND control);          // pointer moved to its centre, left press and release
void DoubleClickControl(HWND control);    // two quick clicks at its centre
void ClickListRow(HWND list, int row);    // left click in the middle of that row (from the top row shown)
void DoubleClickListRow(HWND list, int row);
// Presses in the middle of a row, moves the pointer with the button held to
// the middle of another row's place (rows from the top row shown; a place
// above or below the list is outside it) and releases it there.
void DragListRow(HWND list, int from, int to);
// Presses and releases a key (a virtual-key code) with modifiers held
// (kShift, kControl, kAlt), as the keyboard does: each modifier down, the key
// down and up, the modifiers up. Keys go to the focus window.
constexpr unsigned kShift = 1, kControl = 2, kAlt = 4;
void PressKey(int vk, unsigned modifiers = 0);
void KeyDown(int vk);                     // one key alone, without its release
void KeyUp(int vk);
// Turns the mouse wheel over the middle of a control: notches > 0 away from
// the user (up), < 0 towards (down).
void TurnWheelOver(HWND control, int notches);
void ClickCloseBox(HWND top);             // the title bar's close button
void MinimizeAndRestore(HWND top);
// A window that holds X's input focus (as Wine's unmanaged windows take it
// when activated) unmapped and mapped again from outside with no window
// manager: the unmap takes X's focus to no window of the program's, which
// deactivates the window, then SDL's X11 driver reports it hidden, shown and
// exposed (its minimised and restored come with no iconified state, and so
// count for nothing).
void UnmapAndMap(HWND top);
void DismissMessageBox();                 // clicks the innermost open box's OK button
// One left button press (down) or release at a point of a top-level window's
// client area, for presses that do not end where they began.
void MouseButtonAt(HWND top, int x, int y, bool down);
// The pointer moved to a point of a top-level window's client area.
void MouseMoveTo(HWND top, int x, int y);
// The pointer moved, no button held, to the middle of a control; or off a
// top-level window altogether.
void MovePointerOver(HWND control);
void MovePointerOff(HWND top);

// For a test that runs WinMain more than once in one process: once the
// program has ended, forgets what the end of its process would take away
// (the whole of the layer's program state: classes, windows, queued messages,
// the idle hook, input and keys held, GDI objects, sound requests; and the
// display's pending events). False, and nothing forgotten, while a window is
// alive.
bool EndProgram();

// Observations.
HWND FindTopWindow(const char* className);  // first live top-level window of that class
HWND GetChild(HWND parent, int id);
std::string GetText(HWND hwnd);             // caption or control text, CP932 as set
std::string GetTitleUtf8(HWND top);         // the title SDL last received
std::vector<std::string> GetListRows(HWND list);
std::vector<int> GetListSelections(HWND list);  // 1 or 0 per row
struct MessageBoxView {
  bool open;
  HWND owner;
  std::string title;
  std::string text;
};
MessageBoxView GetOpenMessageBox();         // the innermost open box
RECT GetClient(HWND hwnd);                  // as GetClientRect
// A pixel of a top-level window's client area as last drawn into its
// framebuffer, 0x00RRGGBB; 0xFF000000 outside it.
uint32_t GetPixel(HWND top, int x, int y);
std::vector<std::string> GetSoundsRequested();  // names passed to PlaySoundA, in order
int GetLiveGdiObjects();

// More observations for the layer's own tests.
bool IsEnabled(HWND hwnd);                  // takes input: it and its parents enabled
HWND GetActiveTopWindow();
HWND GetFocusWindow();                      // where keys go
int GetListCaret(HWND list);                // the row the keyboard works on
int GetListTopRow(HWND list);               // the first row shown
bool IsButtonPushed(HWND button);
RECT GetWindowRectInParent(HWND hwnd);      // outer rectangle, parent's client coordinates
// Between BeginPaint and EndPaint of a test window: fills part of its client
// area (client coordinates), clipped as the paint's device context is.
void FillDuringPaint(HWND hwnd, RECT clientRect, uint32_t color);
// The pixel SDL's window surface holds after the last presentation, 0x00RRGGBB, at
// a point in the display's pixels (the client area's, times the display's scale).
uint32_t GetDisplayedPixel(HWND top, int x, int y);
// Where the display shows a top-level window's client area on the screen.
POINT GetDisplayPosition(HWND top);

}  // namespace testdriver
