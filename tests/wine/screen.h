// What the screen shows: pixels of a window's client area, and screenshots
// of the whole (Xvfb) screen for failed scenarios.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace wine {

// Pixels (0xRRGGBB, row by row from the top) of the client rectangle
// (x, y, width, height) of hwnd, read from the screen.
bool ReadClientPixels(HWND hwnd, int x, int y, int width, int height, std::vector<uint32_t>* rgb);

// Saves the whole screen as a 24-bit BMP file.
bool SaveScreenshot(const std::string& path);

// Saves what the screen shows of hwnd's client area as a 24-bit BMP file.
bool SaveClientArea(HWND hwnd, const std::string& path);

}  // namespace wine
