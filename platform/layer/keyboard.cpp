// The keyboard as the program sees it: Windows' virtual keys with their PC
// scan codes, which keys are down as the program has taken their messages
// from the queue (Windows' key state), and the character TranslateMessage
// makes of a key. The display's own key codes become virtual keys on the
// display's side (sdlkeys.cpp on Linux).
#include "program.h"

#include <bitset>

namespace layer {
namespace {

struct KeyScan {
  int vk;
  int scan;
};

// The keys other than letters, digits and function keys; a modifier's left
// form gives the scan code, as the program sees one virtual key for both.
constexpr KeyScan kKeys[] = {
    {VK_BACK, 0x0E},   {VK_TAB, 0x0F},    {VK_RETURN, 0x1C}, {VK_SHIFT, 0x2A},
    {VK_CONTROL, 0x1D}, {VK_MENU, 0x38},  {VK_ESCAPE, 0x01}, {VK_SPACE, 0x39},
    {VK_PRIOR, 0x49},  {VK_NEXT, 0x51},   {VK_END, 0x4F},    {VK_HOME, 0x47},
    {VK_LEFT, 0x4B},   {VK_UP, 0x48},     {VK_RIGHT, 0x4D},  {VK_DOWN, 0x50},
    {VK_INSERT, 0x52}, {VK_DELETE, 0x53},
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

}  // namespace

int ScanCodeOf(int vk) {
  if (IsLetter(vk)) return kLetterScan[vk - 'A'];
  if (IsDigit(vk)) return kDigitScan[vk - '0'];
  if (vk >= VK_F1 && vk <= VK_F10) return 0x3B + (vk - VK_F1);
  if (vk == VK_F10 + 1) return 0x57;  // F11
  if (vk == VK_F12) return 0x58;
  for (const KeyScan& k : kKeys)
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
