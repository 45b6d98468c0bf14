// SDL's key codes as Windows' virtual keys, for the display's key events,
// and back, for the test driver, which makes the events a keyboard would.
#include <SDL.h>

#include "windowmodel.h"
#include "linuxedges.h"

namespace layer {
namespace {

struct KeyName {
  SDL_Keycode sdl;
  int vk;
};

// The keys other than letters, digits and function keys; the left and right
// forms of a modifier are one virtual key, as the program sees them.
constexpr KeyName kKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},   {SDLK_TAB, VK_TAB},        {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},  {SDLK_LSHIFT, VK_SHIFT},   {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},    {SDLK_RCTRL, VK_CONTROL},  {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},        {SDLK_ESCAPE, VK_ESCAPE},  {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},     {SDLK_PAGEDOWN, VK_NEXT},  {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},        {SDLK_LEFT, VK_LEFT},      {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},      {SDLK_DOWN, VK_DOWN},      {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},
};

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
  if (vk >= 'A' && vk <= 'Z') return SDLK_a + (vk - 'A');
  if (vk >= '0' && vk <= '9') return SDLK_0 + (vk - '0');
  if (vk >= VK_F1 && vk <= VK_F12) return SDLK_F1 + (vk - VK_F1);
  for (const KeyName& k : kKeys)
    if (k.vk == vk) return k.sdl;
  return SDLK_UNKNOWN;
}

}  // namespace layer
