// The keyboard: SDL's key codes as Windows' virtual keys (and back, for the
// test driver), their PC scan codes, which keys are down as the program has
// taken their messages from the queue (Windows' key state), and the
// character TranslateMessage makes of a key.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include "program.h"

#include <bitset>

namespace layer {
namespace {

struct KeyName {
  SDL_Keycode sdl;
  int vk;
  int scan;
};

// The keys other than letters and digits; the left and right forms of a
// modifier are one virtual key, as the program sees them.
constexpr KeyName kKeys[] = {
    {SDLK_BACKSPACE, VK_BACK, 0x0E}, {SDLK_TAB, VK_TAB, 0x0F},
    {SDLK_RETURN, VK_RETURN, 0x1C},  {SDLK_KP_ENTER, VK_RETURN, 0x1C},
    {SDLK_LSHIFT, VK_SHIFT, 0x2A},   {SDLK_RSHIFT, VK_SHIFT, 0x36},
    {SDLK_LCTRL, VK_CONTROL, 0x1D},  {SDLK_RCTRL, VK_CONTROL, 0x1D},
    {SDLK_LALT, VK_MENU, 0x38},      {SDLK_RALT, VK_MENU, 0x38},
    {SDLK_ESCAPE, VK_ESCAPE, 0x01},  {SDLK_SPACE, VK_SPACE, 0x39},
    {SDLK_PAGEUP, VK_PRIOR, 0x49},   {SDLK_PAGEDOWN, VK_NEXT, 0x51},
    {SDLK_END, VK_END, 0x4F},        {SDLK_HOME, VK_HOME, 0x47},
    {SDLK_LEFT, VK_LEFT, 0x4B},      {SDLK_UP, VK_UP, 0x48},
    {SDLK_RIGHT, VK_RIGHT, 0x4D},    {SDLK_DOWN, VK_DOWN, 0x50},
    {SDLK_INSERT, VK_INSERT, 0x52},  {SDLK_DELETE, VK_DELETE, 0x53},
};

// Scan codes of the letters A to Z and of the digits 0 to 9.
constexpr int kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                 0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
constexpr int kDigitScan[10] = {0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A};
// What Shift makes of the digits on a US keyboard.
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

std::bitset<256>& KeysDown() { return TheProgram().keysDown; }

bool IsLetter(int vk) { return vk >= 'A' && vk <= 'Z'; }
bool IsDigit(int vk) { return vk >= '0' && vk <= '9'; }
bool IsFunctionKey(int vk) { return vk >= VK_F1 && vk <= VK_F12; }

}  // namespace

int VirtualKeyOfSdl(int sdlKeycode) {
  if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z) return 'A' + (sdlKeycode - SDLK_a);
  if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9) return '0' + (sdlKeycode - SDLK_0);
  if (sdlKeycode >= SDLK_F1 && sdlKeycode <= SDLK_F12) return VK_F1 + (sdlKeycode - SDLK_F1);
  for (const KeyName& k : kKeys)
    if (k.sdl == sdlKeycode) return k.vk;
  return 0;
}

int SdlKeycodeOf(int vk) {
  if (IsLetter(vk)) return SDLK_a + (vk - 'A');
  if (IsDigit(vk)) return SDLK_0 + (vk - '0');
  if (IsFunctionKey(vk)) return SDLK_F1 + (vk - VK_F1);
  for (const KeyName& k : kKeys)
    if (k.vk == vk) return k.sdl;
  return SDLK_UNKNOWN;
}

int ScanCodeOf(int vk) {
  if (IsLetter(vk)) return kLetterScan[vk - 'A'];
  if (IsDigit(vk)) return kDigitScan[vk - '0'];
  if (vk >= VK_F1 && vk <= VK_F10) return 0x3B + (vk - VK_F1);
  if (vk == VK_F10 + 1) return 0x57;  // F11
  if (vk == VK_F12) return 0x58;
  for (const KeyName& k : kKeys)
    if (k.vk == vk) return k.scan;
  return 0;
}

void NoteKeyTaken(const MSG& msg) {
  if (msg.wParam >= 256) return;
  if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) KeysDown()[msg.wParam] = true;
  if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP) KeysDown()[msg.wParam] = false;
}

bool IsKeyDown(int vk) { return vk >= 0 && vk < 256 && KeysDown()[vk]; }

int CharacterOf(int vk) {
  bool shift = IsKeyDown(VK_SHIFT), control = IsKeyDown(VK_CONTROL);
  if (IsLetter(vk)) {
    if (control) return vk - 'A' + 1;  // Ctrl+A is 0x01
    return shift ? vk : vk - 'A' + 'a';
  }
  if (control) return vk == VK_RETURN ? '\n' : vk == VK_SPACE ? ' ' : 0;
  if (IsDigit(vk)) return shift ? kShiftedDigits[vk - '0'] : vk;
  switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_ESCAPE: return 0x1B;
    case VK_BACK: return 0x08;
    case VK_TAB: return '\t';
  }
  return 0;
}

}  // namespace layer
