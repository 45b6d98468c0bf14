// The committed question pictures as the tests see them, and the check of
// the picture strip that both drivers make.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace scenario {

constexpr uint32_t kWhite = 0xFFFFFF;
// List rows are 18 pixels high on the real interface (and in our layer).
constexpr int kRowHeight = 18;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, top row first
  uint32_t At(int x, int y) const { return pixels[(size_t)y * width + x]; }
};

// Reads a 1-bit .bmp as the build embeds it.
bool LoadPicture(const std::string& path, Picture* out, std::string* error);

// pixel(x, y) reads the main window's client area. Returns "" when the strip
// shows `picture` (or, for nullptr, no picture), else the first difference.
// listBottom and listRows describe the choice list, which covers the strip in
// the full layout.
std::string CompareStrip(const std::function<uint32_t(int, int)>& pixel, const Picture* picture,
                         int listBottom, int listRows);

}  // namespace scenario
