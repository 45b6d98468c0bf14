// The 32-bit framebuffer and the two plain shapes drawn into it: filled
// rectangles (background erase, list selections) and one-pixel frames (borders).
#include "cliprect.h"
#include "layer/draw.h"

namespace layer {

void Surface::Resize(int w, int h) {
  width = std::max(w, 0);
  height = std::max(h, 0);
  own_.assign(static_cast<size_t>(width) * height, kWhite);
  pixels = PixelRows(own_.data(), own_.size());
}

void Surface::ShareDisplayPixels(uint32_t* display) {
  std::copy(pixels.begin(), pixels.end(), display);
  pixels = PixelRows(display, pixels.size());
  std::vector<uint32_t>().swap(own_);
}

void Surface::TakeBackPixels() {
  if (!SharesDisplayPixels()) return;
  own_.assign(pixels.begin(), pixels.end());
  pixels = PixelRows(own_.data(), own_.size());
}

// Outside the surface there is no pixel: reads there give 0xFF000000, which no
// 0x00RRGGBB colour equals, so a test that looks one pixel too far fails.
uint32_t Surface::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0xFF000000;
  return pixels[static_cast<size_t>(y) * width + x];
}

void Fill(Surface& s, const RECT& clip, const RECT& r, uint32_t color) {
  const RECT area = Intersect(ClipToSurface(s, clip), r);
  if (IsEmpty(area)) return;
  for (LONG y = area.top; y < area.bottom; ++y) {
    uint32_t* row = s.pixels.data() + static_cast<size_t>(y) * s.width;
    std::fill(row + area.left, row + area.right, color);
  }
}

void Frame(Surface& s, const RECT& clip, const RECT& r, uint32_t color) {
  if (IsEmpty(r)) return;
  Fill(s, clip, RECT{r.left, r.top, r.right, r.top + 1}, color);
  Fill(s, clip, RECT{r.left, r.bottom - 1, r.right, r.bottom}, color);
  Fill(s, clip, RECT{r.left, r.top, r.left + 1, r.bottom}, color);
  Fill(s, clip, RECT{r.right - 1, r.top, r.right, r.bottom}, color);
}

}  // namespace layer
