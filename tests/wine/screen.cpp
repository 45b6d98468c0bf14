// Screen reads: a copy from the screen device context into a 32-bit DIB.
#include "tests/wine/screen.h"

#include "tests/scenario_reader/screenshot.h"

namespace wine {
namespace {

// Copies a screen rectangle into top-down 32-bit pixels (blue, green, red, 0).
bool CopyScreen(int left, int top, int width, int height, std::vector<uint32_t>* bgra) {
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = width;
  bi.bmiHeader.biHeight = -height;  // negative: rows from the top
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;

  HDC screen = GetDC(NULL);
  HDC memory = CreateCompatibleDC(screen);
  void* bits = NULL;
  HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, NULL, 0);
  bool ok = false;
  if (dib && bits) {
    HGDIOBJ old = SelectObject(memory, dib);
    ok = BitBlt(memory, 0, 0, width, height, screen, left, top, SRCCOPY) != 0;
    GdiFlush();
    const uint32_t* p = (const uint32_t*)bits;
    bgra->assign(p, p + (size_t)width * height);
    SelectObject(memory, old);
  }
  if (dib) DeleteObject(dib);
  DeleteDC(memory);
  ReleaseDC(NULL, screen);
  return ok;
}

}  // namespace

bool ReadClientPixels(HWND hwnd, int x, int y, int width, int height, std::vector<uint32_t>* rgb) {
  POINT origin = {x, y};
  if (!ClientToScreen(hwnd, &origin)) return false;
  if (!CopyScreen(origin.x, origin.y, width, height, rgb)) return false;
  for (uint32_t& p : *rgb) p &= 0xFFFFFF;  // a 32-bit DIB pixel is 0x00RRGGBB
  return true;
}

bool SaveScreenshot(const std::string& path) {
  int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  scenario::Picture screen;
  screen.width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
  screen.height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  if (screen.width <= 0 || screen.height <= 0 ||
      !CopyScreen(left, top, screen.width, screen.height, &screen.pixels))
    return false;
  // A 32-bit DIB pixel is 0x00RRGGBB, but the copy leaves the top byte set
  // where Wine drew with XOR.
  for (uint32_t& p : screen.pixels) p &= 0xFFFFFF;
  return scenario::SaveScreenshot(path, screen);
}

bool SaveClientArea(HWND hwnd, const std::string& path) {
  RECT r;
  if (!GetClientRect(hwnd, &r) || r.right <= 0 || r.bottom <= 0) return false;
  scenario::Picture client;
  client.width = r.right;
  client.height = r.bottom;
  return ReadClientPixels(hwnd, 0, 0, r.right, r.bottom, &client.pixels) &&
         scenario::SaveScreenshot(path, client);
}

}  // namespace wine
