// Pixels, text and device contexts of the layer (Linux and the browser):
// what the window model (windows.cpp and the controls) draws with.
// Implemented by the drawing side (gdi.cpp, text.cpp); nothing here knows
// about windows or messages.
#pragma once

#include "layer/win32.h"

#include <cstdint>
#include <string>
#include <vector>

namespace layer {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;

// width * height pixels, row after row, wherever they are held.
class PixelRows {
 public:
  PixelRows() = default;
  PixelRows(uint32_t* first, size_t count) : first_(first), count_(count) {}
  uint32_t* data() const { return first_; }
  size_t size() const { return count_; }
  uint32_t* begin() const { return first_; }
  uint32_t* end() const { return first_ + count_; }
  uint32_t& operator[](size_t i) const { return first_[i]; }

 private:
  uint32_t* first_ = nullptr;
  size_t count_ = 0;
};

// A 32-bit framebuffer, one per top-level window's client area; 0x00RRGGBB.
// Its pixels are its own until the display lends it the window's surface of
// the same size and format (ShareDisplayPixels): drawing then goes straight
// where the display shows it from, and the client area is not held twice.
struct Surface {
  int width = 0;
  int height = 0;
  PixelRows pixels;
  Surface() = default;
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  Surface(Surface&&) = default;             // a vector's buffer stays where it is
  Surface& operator=(Surface&&) = default;
  // Own pixels of the new size, all white.
  void Resize(int w, int h);
  // The pixels moved into `display` (width * height, packed rows), or back
  // into a buffer of the surface's own before the display's go away.
  void ShareDisplayPixels(uint32_t* display);
  void TakeBackPixels();
  bool SharesDisplayPixels() const { return own_.empty() && pixels.size() > 0; }
  uint32_t At(int x, int y) const;

 private:
  std::vector<uint32_t> own_;
};

// A window device context: (0, 0) is `origin` in surface coordinates and all
// drawing is clipped to `clip` (surface coordinates). BeginPaint makes one
// for the window `hwnd` paints.
HDC CreateWindowDC(Surface* surface, POINT origin, RECT clip, HWND hwnd = nullptr);
void FreeWindowDC(HDC dc);

// Drawing in surface coordinates, clipped to `clip`.
void Fill(Surface& s, const RECT& clip, const RECT& r, uint32_t color);
void Frame(Surface& s, const RECT& clip, const RECT& r, uint32_t color);  // 1-pixel outline
uint32_t BrushColor(HBRUSH brush);

// Text in the Japanese Gothic UI font, at the size of the controls' system
// font (16 px) or of the message boxes' font (12 px); all texts are CP932 bytes.
enum class Font { kSystem, kMessage };
// The bytes of the CP932 character that starts at `at`: 2 for a lead byte
// (0x81-0x9F, 0xE0-0xFC) with a byte after it, else 1.
size_t Cp932CharBytes(const std::string& cp932, size_t at);
int TextLineHeight(Font f = Font::kSystem);
int TextWidth(const std::string& cp932, Font f = Font::kSystem);
void DrawText(Surface& s, const RECT& clip, int x, int y, const std::string& cp932,
              uint32_t color, Font f = Font::kSystem);
// Lines of a left-aligned, wrapping text box of the given width: "\n", "\r" and
// "\r\n" break the line; a long line wraps at a blank or between characters,
// never inside a two-byte character. TABs stay in the lines.
std::vector<std::string> WrapText(const std::string& cp932, int width, Font f = Font::kSystem);
// Text with TABs, each moving on to the next tab stop: eight average
// character widths (half an em each) apart, as DrawText's default.
int TabStopWidth(Font f = Font::kSystem);
// Where text that has reached x goes on after a TAB: the next tab stop.
int NextTabStop(int x, Font f = Font::kSystem);
int TabbedTextWidth(const std::string& cp932, Font f = Font::kSystem);
void DrawTabbedText(Surface& s, const RECT& clip, int x, int y, const std::string& cp932,
                    uint32_t color, Font f = Font::kSystem);
// Each platform's own (cp932.cpp; platform.h lists what a platform provides).
std::string Cp932ToUtf8(const std::string& cp932);

// Takes `pixels` (0x00RRGGBB, top row first, width * height of them) as a new
// bitmap object that lives until DeleteObject; how the bitmap loader hands a
// decoded picture to the GDI object table. `resource` is the name of the
// program's picture it was loaded from (static storage), or null.
HBITMAP CreateBitmapObject(int width, int height, std::vector<uint32_t> pixels,
                           const char* resource = nullptr);

// For the test driver and the layer's tests.
int LiveGdiObjects();
// The sound calls are each platform's own, in its sound.cpp.
// Called with every name passed to PlaySoundA; the test driver keeps its own
// record through it, so the layer itself keeps nothing per call. Null, as in
// the program, when no one listens.
using SoundObserver = void (*)(const char* name);
void ObserveSounds(SoundObserver observer);
// Bytes of samples queued on the audio device and not yet played; 0 when no
// device is open. PlaySoundA itself tells only whether a sound was started.
uint32_t QueuedSoundBytes();
// Waits until the sound player has taken every request and queued all it will
// queue of the sound it plays, at most `ms`; false if it is still at work.
bool WaitForSoundPlayer(int ms);

}  // namespace layer
