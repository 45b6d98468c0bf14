// Reading the 1-bit pictures and comparing the strip pixel for pixel.
#include "picture.h"

#include "question/layout.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace scenario {
namespace {

// Turns a .bmp file into pixels with the top row first and checks the window's picture strip
// against them. LoadPicture reads the header through U32 and U16, which take the low byte first
// and cast to uint8_t so that bytes from 0x80 up are not sign-extended; they check no bounds, so
// the file's size is tested before they are called. CompareStrip reads the window through the
// caller's pixel function and stops at the first difference.
uint32_t U32(const std::string& b, size_t at) {
  return (uint8_t)b[at] | (uint8_t)b[at + 1] << 8 | (uint8_t)b[at + 2] << 16 |
         (uint32_t)(uint8_t)b[at + 3] << 24;
}
uint16_t U16(const std::string& b, size_t at) { return (uint8_t)b[at] | (uint8_t)b[at + 1] << 8; }

std::string Mismatch(int x, int y, uint32_t expected, uint32_t actual) {
  char buf[128];
  snprintf(buf, sizeof buf, "pixel (%d, %d): expected %06X, actual %06X", x, y, expected, actual);
  return buf;
}

// "" when every pixel of the rectangle (inclusive) is white.
std::string WhiteArea(const std::function<uint32_t(int, int)>& pixel, int left, int top, int right,
                      int bottom) {
  for (int y = top; y <= bottom; y++)
    for (int x = left; x <= right; x++) {
      uint32_t actual = pixel(x, y);
      if (actual != kWhite) return Mismatch(x, y, kWhite, actual);
    }
  return "";
}

}  // namespace

bool LoadPicture(const std::string& path, Picture* out, std::string* error) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  std::string b = s.str();
  // 62 is 14 bytes of file header, 40 of info header and two palette entries of 4, so the fixed
  // offsets below lie inside the file. A file that cannot be opened reads as empty and fails here
  // too.
  if (b.size() < 62 || b[0] != 'B' || b[1] != 'M') {
    *error = path + ": not a bitmap file";
    return false;
  }
  uint32_t offset = U32(b, 10);
  int width = (int)U32(b, 18), height = (int)U32(b, 22);
  if (U16(b, 28) != 1 || width <= 0 || height <= 0) {
    *error = path + ": not a bottom-up 1-bit bitmap";
    return false;
  }
  // Rows are padded to whole 4-byte units: a width of 33 gives (33 + 31) / 32 * 4 = 8 bytes.
  size_t stride = ((size_t)width + 31) / 32 * 4;
  if (b.size() < offset + stride * height) {
    *error = path + ": pixel rows cut short";
    return false;
  }
  uint32_t palette[2];
  for (int i = 0; i < 2; i++) {
    size_t e = 14 + 40 + 4 * i;  // blue, green, red, 0
    palette[i] = (uint8_t)b[e + 2] << 16 | (uint8_t)b[e + 1] << 8 | (uint8_t)b[e];
  }
  out->width = width;
  out->height = height;
  out->pixels.assign((size_t)width * height, 0);
  for (int y = 0; y < height; y++) {
    // Rows are stored from the bottom up, so y = 0 reads the last one.
    size_t row = offset + stride * (height - 1 - y);
    for (int x = 0; x < width; x++) {
      // The highest bit is the leftmost pixel: x = 10 is bit 5 of the row's second byte.
      int bit = ((uint8_t)b[row + x / 8] >> (7 - x % 8)) & 1;
      out->pixels[(size_t)y * width + x] = palette[bit];
    }
  }
  return true;
}

std::string CompareStrip(const std::function<uint32_t(int, int)>& pixel, const Picture* picture,
                         int listBottom, int listRows) {
  if (picture) {
    for (int r = 0; r < STRIP_HEIGHT; r++)
      for (int c = 0; c < STRIP_WIDTH; c++) {
        // A picture smaller than the strip must leave white to its right and below it.
        uint32_t expected = c < picture->width && r < picture->height ? picture->At(c, r) : kWhite;
        uint32_t actual = pixel(STRIP_X + c, STRIP_Y + r);
        if (actual != expected) return Mismatch(STRIP_X + c, STRIP_Y + r, expected, actual);
      }
    return "";
  }
  // No picture: white wherever neither a list row nor the list's frame is drawn.
  int stripBottom = STRIP_Y + STRIP_HEIGHT - 1, stripRight = STRIP_X + STRIP_WIDTH - 1;
  if (listBottom < PICTURE_LAYOUT_BELOW)
    return WhiteArea(pixel, STRIP_X, STRIP_Y, stripRight, stripBottom);
  // The full layout: the list's blank rows, then the strip's rows below the
  // list's frame, which no control covers.
  int rowsEnd = LISTS_Y + 1 + kRowHeight * listRows;
  int listInnerBottom = LISTS_Y + listBottom;
  // When the rows fill the list, the top passes the bottom and WhiteArea, with nothing to loop
  // over, returns "".
  std::string inside = WhiteArea(pixel, LIST_X + 1, rowsEnd > STRIP_Y ? rowsEnd : STRIP_Y,
                                 LIST_X + LIST_WIDTH - 2, listInnerBottom);
  if (!inside.empty()) return inside;
  // The frame's own line is at + 1, so the check goes on at + 2.
  return WhiteArea(pixel, STRIP_X, listInnerBottom + 2, stripRight, stripBottom);
}

}  // namespace scenario
