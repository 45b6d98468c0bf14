// Reading and writing 24-bit bitmap files: a 14-byte file header, a 40-byte
// BITMAPINFOHEADER, then rows of blue, green, red bytes padded to 4 bytes.
#include "tests/scenario_reader/screenshot.h"

#include <fstream>
#include <sstream>

namespace scenario {
namespace {

// Appends the low `bytes` bytes of value, lowest first, the byte order of the format: 54 in 4
// bytes becomes 36 00 00 00, and a colour 0xRRGGBB in 3 bytes comes out as blue, green, red.
void Put(std::string* b, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; i++) b->push_back((char)(value >> (8 * i) & 0xFF));
}

// The inverse of Put, built from the highest byte down. It does not check the range itself, so at
// + bytes must lie within b; LoadScreenshot tests the size before each group of reads.
uint32_t Get(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; i--) v = v << 8 | (uint8_t)b[at + i];
  return v;
}

// Bytes a stored row takes, rounded up to a multiple of 4: width 5 has 15 bytes of colour and
// takes 16, width 4 has 12 and needs no padding.
size_t Stride(int width) { return ((size_t)width * 3 + 3) / 4 * 4; }

}  // namespace

bool SaveScreenshot(const std::string& path, const Picture& picture) {
  const size_t stride = Stride(picture.width);
  const uint32_t imageBytes = (uint32_t)(stride * picture.height);
  std::string b;
  b += "BM";
  Put(&b, 14 + 40 + imageBytes, 4);
  Put(&b, 0, 4);
  Put(&b, 14 + 40, 4);           // where the pixels begin
  Put(&b, 40, 4);                // BITMAPINFOHEADER
  Put(&b, picture.width, 4);
  Put(&b, (uint32_t)-picture.height, 4);  // negative: rows from the top
  Put(&b, 1, 2);                 // planes
  Put(&b, 24, 2);                // bits a pixel
  Put(&b, 0, 4);                 // BI_RGB
  Put(&b, imageBytes, 4);
  Put(&b, 0, 16);                // resolution and colour counts: not used
  for (int y = 0; y < picture.height; y++) {
    for (int x = 0; x < picture.width; x++) Put(&b, picture.At(x, y), 3);
    b.append(stride - 3 * (size_t)picture.width, '\0');
  }
  std::ofstream f(path, std::ios::binary);
  f << b;
  return (bool)f;
}

bool LoadScreenshot(const std::string& path, Picture* out, std::string* error) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  const std::string b = s.str();
  // A file that cannot be opened leaves b empty and is refused here too, with the same message. 54
  // bytes are both headers, so the header reads below stay inside b.
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || Get(b, 28, 2) != 24) {
    *error = path + ": not a 24-bit bitmap file";
    return false;
  }
  const uint32_t offset = Get(b, 10, 4);
  const int width = (int)Get(b, 18, 4);
  const int rawHeight = (int)Get(b, 22, 4);
  const bool topDown = rawHeight < 0;
  const int height = topDown ? -rawHeight : rawHeight;
  if (width <= 0 || height <= 0 || b.size() < offset + Stride(width) * height) {
    *error = path + ": pixel rows cut short";
    return false;
  }
  out->width = width;
  out->height = height;
  out->pixels.assign((size_t)width * height, 0);
  for (int y = 0; y < height; y++) {
    // A bottom-up file stores its lowest row first: with height 3, y = 0 reads stored row 2.
    size_t row = offset + Stride(width) * (topDown ? y : height - 1 - y);
    for (int x = 0; x < width; x++) out->pixels[(size_t)y * width + x] = Get(b, row + 3 * x, 3);
  }
  return true;
}

std::string PlacePath(const std::string& shotPath) {
  size_t dot = shotPath.rfind('.');
  return (dot == std::string::npos ? shotPath : shotPath.substr(0, dot)) + ".place";
}

bool SavePlace(const std::string& shotPath, Place place) {
  std::ofstream f(PlacePath(shotPath), std::ios::binary);
  f << place.x << ' ' << place.y << '\n';
  return (bool)f;
}

// False for a missing file, with *out left as it was. CompareShot builds on that: when neither
// shot has a place, both stay at 0, 0 and count as equal.
bool LoadPlace(const std::string& shotPath, Place* out) {
  std::ifstream f(PlacePath(shotPath), std::ios::binary);
  return (bool)(f >> out->x >> out->y);
}

}  // namespace scenario
