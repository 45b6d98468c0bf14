// Loading images: the program's pictures by resource name from the table the
// build links in (resources.h), decoded from packed DIBs into bitmap objects,
// and the system's shared application icon and arrow cursor.
#include "layer/draw.h"
#include "layer/resources.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace layer {
namespace {

constexpr size_t kInfoHeaderSize = 40;  // BITMAPINFOHEADER
constexpr int kMaxSide = 32767;         // keeps every size computation far from overflow

uint32_t ReadU32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t ReadU16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Windows resource names compare without regard to ASCII letter case.
bool SameResourceName(const char* a, const char* b) {
  auto fold = [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; };
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (fold(static_cast<unsigned char>(*a)) != fold(static_cast<unsigned char>(*b))) return false;
  }
  return *a == *b;
}

const EmbeddedBitmap* FindEmbeddedBitmap(const char* name) {
  for (const EmbeddedBitmap* entry = embedded_bitmaps; entry->name != nullptr; ++entry) {
    if (SameResourceName(entry->name, name)) return entry;
  }
  return nullptr;
}

struct DecodedBitmap {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, top row first
};

// Index `x` of a row of `bits`-per-pixel indexes, the leftmost pixel in the
// highest bits of its byte.
unsigned PixelIndex(const unsigned char* row, int x, int bits) {
  const int bit = x * bits;
  const int shift = 8 - bits - bit % 8;
  return (row[bit / 8] >> shift) & ((1u << bits) - 1);
}

// An uncompressed packed DIB with a colour table (1, 4 or 8 bits a pixel):
// BITMAPINFOHEADER, colour table of blue-green-red-zero entries, then rows
// padded to 32 bits, bottom row first unless the height is negative.
bool DecodeDib(const unsigned char* dib, size_t size, DecodedBitmap* out) {
  if (dib == nullptr || size < kInfoHeaderSize) return false;
  const uint32_t headerSize = ReadU32(dib);
  const int32_t width = static_cast<int32_t>(ReadU32(dib + 4));
  const int32_t rawHeight = static_cast<int32_t>(ReadU32(dib + 8));
  const uint16_t planes = ReadU16(dib + 12);
  const uint16_t bits = ReadU16(dib + 14);
  const uint32_t compression = ReadU32(dib + 16);
  const uint32_t colorsUsed = ReadU32(dib + 32);
  if (headerSize < kInfoHeaderSize || headerSize > size || planes != 1 || compression != 0) {
    return false;
  }
  if (bits != 1 && bits != 4 && bits != 8) return false;
  const int height = rawHeight < 0 ? -rawHeight : rawHeight;
  if (width <= 0 || width > kMaxSide || height == 0 || height > kMaxSide) return false;

  const size_t colors = colorsUsed != 0 ? colorsUsed : (size_t{1} << bits);
  if (colors > (size_t{1} << bits)) return false;
  const size_t stride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
  const size_t tableOffset = headerSize;
  const size_t rowsOffset = tableOffset + colors * 4;
  if (rowsOffset + stride * height > size) return false;

  std::vector<uint32_t> palette(size_t{1} << bits, 0x000000);  // indexes past the table: black
  for (size_t i = 0; i < colors; ++i) {
    const unsigned char* entry = dib + tableOffset + i * 4;
    palette[i] = (uint32_t{entry[2]} << 16) | (uint32_t{entry[1]} << 8) | entry[0];
  }

  out->width = width;
  out->height = height;
  out->pixels.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const int stored = rawHeight > 0 ? height - 1 - y : y;
    const unsigned char* row = dib + rowsOffset + stride * stored;
    uint32_t* pixel = &out->pixels[static_cast<size_t>(y) * width];
    for (int x = 0; x < width; ++x) pixel[x] = palette[PixelIndex(row, x, bits)];
  }
  return true;
}

// The shared system images: one stable handle each, owned by the system.
struct SharedImage {
  UINT type;
};
SharedImage application_icon{IMAGE_ICON};
SharedImage arrow_cursor{IMAGE_CURSOR};

}  // namespace
}  // namespace layer

using namespace layer;

HBITMAP WINAPI LoadBitmapA(HINSTANCE, LPCSTR name) {
  // The program's pictures have string names; there are no numbered ones.
  if (name == nullptr || IS_INTRESOURCE(name) || *name == '\0') return nullptr;
  const EmbeddedBitmap* entry = FindEmbeddedBitmap(name);
  DecodedBitmap decoded;
  if (entry == nullptr || !DecodeDib(entry->dib, entry->size, &decoded)) return nullptr;
  return CreateBitmapObject(decoded.width, decoded.height, std::move(decoded.pixels), entry->name);
}

// Only the system's own icon and arrow (instance NULL, IDI_APPLICATION or
// IDC_ARROW) exist here; they are shared and never freed.
HANDLE WINAPI LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int, int, UINT) {
  if (instance != nullptr || !IS_INTRESOURCE(name)) return nullptr;
  if (type == IMAGE_ICON && name == IDI_APPLICATION) return &application_icon;
  if (type == IMAGE_CURSOR && name == IDC_ARROW) return &arrow_cursor;
  return nullptr;
}
