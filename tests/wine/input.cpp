// Real input through SendInput (see input.h).
#include "tests/wine/input.h"

#include "tests/scenario_reader/scenario.h"

#include <cstdlib>

namespace wine {
namespace {

// Turns clicks, drags, wheel turns and key presses into single SendInput events. Points arrive in
// client coordinates, OnScreen converts them to screen pixels, and Mouse scales those to absolute
// units. ClickAt and DragAt record their press in the one LastClick that Last holds, and
// WaitOutDoubleClick reads it to decide whether the next press must wait, so a new kind of press
// has to record itself too.
struct LastClick {
  POINT at = {-1000, -1000};
  DWORD tick = 0;
};

LastClick& Last() {
  static LastClick last;
  return last;
}

void Send(INPUT& in) { SendInput(1, &in, sizeof in); }

// SendInput's absolute coordinates run from 0 to 65535 over the screen.
void Mouse(POINT screen, DWORD flags, int data) {
  INPUT in = {};
  in.type = INPUT_MOUSE;
  int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  // Rounds up so that scaling back lands on the same pixel. On a screen 1920 wide, x = 1 gives 35,
  // and 35 * 1920 / 65536 is 1 again; rounding down to 34 would give pixel 0.
  in.mi.dx = (screen.x * 65536 + w - 1) / w;
  in.mi.dy = (screen.y * 65536 + h - 1) / h;
  in.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
  // A negative wheel amount keeps its bits: -120 is sent as 0xFFFFFF88.
  in.mi.mouseData = static_cast<DWORD>(data);
  Send(in);
}

POINT OnScreen(HWND window, POINT client) {
  ClientToScreen(window, &client);
  return client;
}

bool IsExtended(int vk) {
  // These keys share scan codes with the number pad, and the extended flag tells the two apart.
  return (vk >= VK_PRIOR && vk <= VK_DOWN) || vk == VK_INSERT || vk == VK_DELETE;
}

void Key(int vk, bool up) {
  INPUT in = {};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = static_cast<WORD>(vk);
  in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
  in.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (IsExtended(vk) ? KEYEVENTF_EXTENDEDKEY : 0);
  Send(in);
}

struct Modifier {
  unsigned flag;
  int vk;
};
const Modifier kModifiers[] = {
    {scenario::kControl, VK_CONTROL}, {scenario::kShift, VK_SHIFT}, {scenario::kAlt, VK_MENU}};

}  // namespace

void ParkPointer() {
  Mouse(POINT{GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1}, 0, 0);
}

// Windows counts a double-click from the place of the press before, so a
// press there waits out the double-click time first.
void WaitOutDoubleClick(POINT screen) {
  const LastClick& last = Last();
  DWORD wait = GetDoubleClickTime() + 50;
  bool samePlace = abs(screen.x - last.at.x) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
                   abs(screen.y - last.at.y) <= GetSystemMetrics(SM_CYDOUBLECLK);
  // Unsigned subtraction stays right when the tick count wraps. With a double-click time of 500
  // ms, a press 200 ms after the last one sleeps 350 ms.
  DWORD since = GetTickCount() - last.tick;
  if (samePlace && since < wait) Sleep(wait - since);
}

void ClickAt(HWND window, POINT client, int clicks, bool apart) {
  POINT p = OnScreen(window, client);
  if (apart) WaitOutDoubleClick(p);
  Mouse(p, 0, 0);
  for (int i = 0; i < clicks; i++) {
    Mouse(p, MOUSEEVENTF_LEFTDOWN, 0);
    Mouse(p, MOUSEEVENTF_LEFTUP, 0);
  }
  Last() = LastClick{p, GetTickCount()};
}

void MoveTo(HWND window, POINT client) { Mouse(OnScreen(window, client), 0, 0); }

void DragAt(HWND window, POINT from, POINT to) {
  POINT start = OnScreen(window, from), end = OnScreen(window, to);
  WaitOutDoubleClick(start);
  Mouse(start, 0, 0);
  Mouse(start, MOUSEEVENTF_LEFTDOWN, 0);
  Mouse(end, 0, 0);
  Mouse(end, MOUSEEVENTF_LEFTUP, 0);
  // Records the start, not the end, because that is where the button went down.
  Last() = LastClick{start, GetTickCount()};
}

void TurnWheelAt(HWND window, POINT client, int notches) {
  POINT p = OnScreen(window, client);
  Mouse(p, 0, 0);
  Mouse(p, MOUSEEVENTF_WHEEL, notches * WHEEL_DELTA);
}

void PressKey(int vk, unsigned modifiers) {
  for (const Modifier& m : kModifiers)
    if (modifiers & m.flag) Key(m.vk, false);
  Key(vk, false);
  Key(vk, true);
  for (const Modifier& m : kModifiers)
    if (modifiers & m.flag) Key(m.vk, true);
}

void BringToFront(HWND main) {
  DWORD pid = 0, mainPid = 0;
  GetWindowThreadProcessId(main, &mainPid);
  HWND front = GetForegroundWindow();
  if (front) GetWindowThreadProcessId(front, &pid);
  // A message box of the program already in front is left there. With no foreground window pid
  // stays 0, so the main window is brought forward.
  if (pid != mainPid) SetForegroundWindow(main);
}

}  // namespace wine
