// The state of the program running on the layer, in one place: everything
// that the end of a Windows process would take away. The files that work on
// a part of it reach it through TheProgram(); the test driver's EndProgram()
// resets the whole value at once, so a test may run WinMain again in the
// same process and a field added here is forgotten with the rest.
//
// What lives for the whole process stays out of this struct, each in its own
// file and saying so: the display and its windows' ids (display.cpp), the
// display's scale (scale.cpp), the font files, FreeType and its faces
// (text.cpp, fontfile.cpp), the iconv converter (cp932.cpp), the audio
// device (sound.cpp), the ending signal (signals.cpp), the stock GDI objects
// (gdi.cpp) and the window handle counter (windows.cpp), since handles are
// never reused even across runs.
#pragma once

#include "windowmodel.h"

#include <bitset>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace layer {

// Posted messages, the quit request and input, as GetMessageA takes them.
struct Queue {
  std::deque<MSG> posted;
  std::deque<MSG> input;
  bool quit = false;  // PostQuitMessage was called and WM_QUIT not yet taken
  int quitCode = 0;
};

// The test driver's idle hook: set only by tests, which run WinMain themselves.
struct IdleHook {
  std::function<void()> call;
  int idleInARow = 0;  // calls in a row that produced no input (messages.cpp aborts at a limit)
};

// The last button press, for telling a double-click.
struct LastPress {
  HWND target = nullptr;
  POINT at = {};
  bool wasDouble = false;
};

struct InputState {
  HWND capture = nullptr;  // the window that took the last button press
  HWND active = nullptr;   // the active top-level window
  HWND focus = nullptr;    // the window that receives keys
  HWND tracking = nullptr; // the window told with WM_MOUSELEAVE when the pointer leaves it
  LastPress press;
};

// A GDI object the program made; gdi.cpp holds the kinds themselves.
enum class GdiKind { kWindowDc, kMemoryDc, kBitmap, kBrush };
struct GdiObject {
  explicit GdiObject(GdiKind k) : kind(k) {}
  virtual ~GdiObject() = default;
  const GdiKind kind;
};

struct Program {
  // RegisterClassExA's classes, in registration order (windows.cpp).
  std::vector<std::unique_ptr<WindowClass>> classes;
  ATOM nextAtom = 0xC000;  // what the next registration returns
  // Live windows by handle; handles grow, so the map's order is creation
  // order (windows.cpp).
  std::map<HWND, std::unique_ptr<Window>> windows;
  // Destroyed records, kept allocated (their pixels freed) so that code still
  // holding a reference when a nested handler destroyed the window reads a
  // dead record rather than freed memory; no handle finds them (windows.cpp).
  std::vector<std::unique_ptr<Window>> destroyed;
  Queue queue;                     // messages.cpp
  IdleHook idle;                   // messages.cpp
  InputState input;                // capture, active window and focus (input.cpp)
  std::bitset<256> keysDown;       // by virtual key, as the program took them (keyboard.cpp)
  std::vector<OpenBox> boxes;      // open message boxes, innermost last (messagebox.cpp)
  // Every GDI object made and not yet freed, by handle (gdi.cpp).
  std::unordered_map<const void*, std::unique_ptr<GdiObject>> gdiObjects;
};

Program& TheProgram();

}  // namespace layer
