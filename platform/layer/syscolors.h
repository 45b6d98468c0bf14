// The system colours the layer's controls and frames are drawn in, in one
// table: the values the reference interface (Wine 8's default scheme and its
// light visual style) was measured to draw, 0x00RRGGBB.
#pragma once

#include <cstdint>

namespace layer {

enum SysColor {
  kColorWindow,            // list and main-window background
  kColorWindowText,        // text in lists, statics, buttons
  kColorWindowFrame,       // the one-pixel WS_BORDER line
  kColorButtonFace,        // buttons, statics, message boxes
  kColorButtonHighlight,   // a button's outer top and left edge
  kColorButtonLight,       // its inner top and left edge
  kColorButtonShadow,      // its inner bottom and right edge
  kColorButtonDarkShadow,  // its outer bottom and right edge
  kColorHighlight,         // selected list rows
  kColorHighlightText,     // text on them
  // The visual style's push buttons (the program asks for common controls 6).
  kColorThemeButtonFace,
  kColorThemeButtonBorder,
  kColorThemeButtonBorderActive,  // the focused or default button
  kColorThemeButtonPushed,        // face and border while pushed in
  kSysColorCount
};

constexpr uint32_t kSysColors[kSysColorCount] = {
    0xFFFFFF,  // kColorWindow
    0x000000,  // kColorWindowText
    0x9E9E9E,  // kColorWindowFrame
    0xF5F5F5,  // kColorButtonFace
    0xFFFFFF,  // kColorButtonHighlight
    0xE3E3E3,  // kColorButtonLight
    0xA6A6A6,  // kColorButtonShadow
    0x6A6A6A,  // kColorButtonDarkShadow
    0x3096FA,  // kColorHighlight
    0xFFFFFF,  // kColorHighlightText
    0xFFFFFF,  // kColorThemeButtonFace
    0xAEAEAE,  // kColorThemeButtonBorder
    0x3096FA,  // kColorThemeButtonBorderActive
    0x2979FF,  // kColorThemeButtonPushed
};

constexpr uint32_t SystemColor(SysColor c) { return kSysColors[c]; }

}  // namespace layer
