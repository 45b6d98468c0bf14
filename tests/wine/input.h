// Real input to the quiz, as a person's mouse and keyboard give it: SendInput
// of pointer moves, button presses, wheel turns and keys, which Wine delivers
// through its own input queue to the window under the pointer or with the
// focus, exactly as it would the user's.
#pragma once

#include <windows.h>

namespace wine {

// Left clicks at a point of a window's client area: one, or two in quick
// succession (a double-click). With `apart`, clicks at the place of the click
// before wait out the double-click time first, so that the clicks of two steps
// stay two clicks (a button takes a double-click as two presses anyway).
void ClickAt(HWND window, POINT client, int clicks, bool apart);

// Moves the pointer, no button held, to a point of a window's client area.
void MoveTo(HWND window, POINT client);

// Presses the left button at one point of a window's client area, moves the
// pointer with it held to another (which may lie outside the window) and
// releases it there.
void DragAt(HWND window, POINT from, POINT to);

// Turns the wheel at a point of a window's client area: notches > 0 away from
// the user.
void TurnWheelAt(HWND window, POINT client, int notches);

// Presses and releases a virtual key with modifiers held (the scenario
// reader's kShift, kControl, kAlt), each modifier down before and up after.
void PressKey(int vk, unsigned modifiers);

// Moves the pointer to the screen's bottom-right corner, where no window of
// the quiz reaches: a pointer left over a button by an earlier run would give
// it the themed buttons' hover look in the first screen.
void ParkPointer();

// Makes the program's window the foreground one when no window of the program
// is, so that keys reach the program.
void BringToFront(HWND main);

}  // namespace wine
