// What the window model tells about its windows as they change, for one
// listener outside it: the accessibility bridge, which keeps screen readers'
// view of the windows current. The model only reports; it never waits for
// the listener or asks it anything. With no listener set (the tests, a build
// without the bridge) a report costs the test of one pointer.
#pragma once

#include "layer/win32.h"

namespace layer {

enum class WindowEvent {
  kCreated,           // the record exists, its parent's children include it; before WM_CREATE
  kDestroyed,         // about to go: the record and its place among its parent's children remain
  kShown,             // it, or its top-level window, became shown (shown, restored)
  kHidden,            // hidden or minimised
  kMoved,             // its rectangle changed
  kEnabledChanged,
  kTextChanged,       // caption or control text
  kRowAdded,          // a list row appended; `row` is its index
  kRowsRemoved,       // a list emptied
  kSelectionChanged,  // a list row's selection; `row` is the row, -1 for every row
  kCaretMoved,        // a list's caret row; `row` is the new one
  kFocused,           // it now receives keys; null when no window does
  kActivated,         // this top-level window became the active one
  kPictureChanged,    // the program picture its client area shows, or its place (Window::picture), changed
  kDesktopFocus,      // the desktop gave this top-level window the keyboard (row 1) or took it (0)
};

using WindowListener = void (*)(WindowEvent event, HWND hwnd, int row);

// Kept for the process, as the bridge it belongs to is.
extern WindowListener windowListener;

inline void SetWindowListener(WindowListener listener) { windowListener = listener; }

inline void Tell(WindowEvent event, HWND hwnd, int row = -1) {
  if (windowListener) windowListener(event, hwnd, row);
}

}  // namespace layer
