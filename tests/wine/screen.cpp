// Screen reads: a copy from the screen device context into a 32-bit DIB.
#include "tests/wine/screen.h"

#include "tests/wine/codepage.h"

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
  int width = GetSystemMetrics(SM_CXVIRTUALSCREEN), height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  std::vector<uint32_t> pixels;
  if (width <= 0 || height <= 0 || !CopyScreen(left, top, width, height, &pixels)) return false;

  // 24 bits a pixel: a 32-bit file's fourth byte would be taken for alpha,
  // and the screen copy leaves it set where Wine drew with XOR.
  size_t stride = ((size_t)width * 3 + 3) / 4 * 4;
  std::vector<unsigned char> image(stride * height, 0);
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) {
      uint32_t p = pixels[(size_t)y * width + x];
      unsigned char* out = &image[stride * y + 3 * x];
      out[0] = p & 0xFF;
      out[1] = p >> 8 & 0xFF;
      out[2] = p >> 16 & 0xFF;
    }
  BITMAPINFOHEADER info = {};
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = -height;  // rows from the top
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  DWORD imageBytes = (DWORD)image.size();
  BITMAPFILEHEADER file = {};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + imageBytes;

  HANDLE h = CreateFileW(Utf8ToWide(path).c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, NULL);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD written;
  bool ok = WriteFile(h, &file, sizeof file, &written, NULL) &&
            WriteFile(h, &info, sizeof info, &written, NULL) &&
            WriteFile(h, image.data(), imageBytes, &written, NULL);
  CloseHandle(h);
  return ok;
}

}  // namespace wine
