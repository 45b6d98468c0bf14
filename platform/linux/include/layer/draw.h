// Pixels, text and device contexts of the Linux layer: what the window model
// (windows.cpp and the controls) draws with. Implemented by the drawing side
// (gdi.cpp, text.cpp); nothing here knows about windows or messages.
#pragma once

#include "layer/win32.h"

#include <cstdint>
#include <string>
#include <vector>

namespace layer {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;

// A 32-bit framebuffer, one per top-level window's client area; 0x00RRGGBB.
struct Surface {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  void Resize(int w, int h);
  uint32_t At(int x, int y) const;
};

// A window device context: (0, 0) is `origin` in surface coordinates and all
// drawing is clipped to `clip` (surface coordinates). BeginPaint makes one.
HDC CreateWindowDC(Surface* surface, POINT origin, RECT clip);
void FreeWindowDC(HDC dc);

// Drawing in surface coordinates, clipped to `clip`.
void Fill(Surface& s, const RECT& clip, const RECT& r, uint32_t color);
void Frame(Surface& s, const RECT& clip, const RECT& r, uint32_t color);  // 1-pixel outline
uint32_t BrushColor(HBRUSH brush);

// Text in the Japanese Gothic UI font, about 12 px; all texts are CP932 bytes.
int TextLineHeight();
int TextWidth(const std::string& cp932);
void DrawText(Surface& s, const RECT& clip, int x, int y, const std::string& cp932,
              uint32_t color);
// Lines of a left-aligned, wrapping text box of the given width: "\n" breaks the
// line; a long line wraps at a blank or between characters, never inside a
// two-byte character.
std::vector<std::string> WrapText(const std::string& cp932, int width);
std::string Cp932ToUtf8(const std::string& cp932);

// Takes `pixels` (0x00RRGGBB, top row first, width * height of them) as a new
// bitmap object that lives until DeleteObject; how the bitmap loader hands a
// decoded picture to the GDI object table.
HBITMAP CreateBitmapObject(int width, int height, std::vector<uint32_t> pixels);

// For the test driver and the layer's tests.
int LiveGdiObjects();
const std::vector<std::string>& SoundsRequested();
// Bytes of samples queued on the audio device and not yet played; 0 when no
// device is open. PlaySoundA itself tells only whether a sound was started.
uint32_t QueuedSoundBytes();

}  // namespace layer
