// GDI objects of the Linux layer: window and memory device contexts, bitmaps,
// the stock white brush, selection, BitBlt and the count of live objects.
// Handles are addresses of the objects below; every call looks its handle up,
// so a stale or foreign handle fails as on Windows instead of crashing.
#include "cliprect.h"
#include "layer/draw.h"
#include "program.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace layer {
namespace {

using Kind = GdiKind;

struct Bitmap : GdiObject {
  Bitmap(int w, int h, std::vector<uint32_t> p, const char* r = nullptr)
      : GdiObject(Kind::kBitmap), width(w), height(h), pixels(std::move(p)), resource(r) {}
  int width;
  int height;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, top row first
  const char* resource;          // the program's picture it came from, or null
  const GdiObject* selected_into = nullptr;
};

struct WindowDc : GdiObject {
  WindowDc(Surface* s, POINT o, RECT c, HWND h)
      : GdiObject(Kind::kWindowDc), surface(s), origin(o), clip(c), hwnd(h) {}
  Surface* surface;
  POINT origin;
  RECT clip;
  HWND hwnd;  // the window painted, or null
};

struct MemoryDc : GdiObject {
  explicit MemoryDc(Bitmap* b) : GdiObject(Kind::kMemoryDc), bitmap(b) {}
  Bitmap* bitmap;
};

struct Brush : GdiObject {
  explicit Brush(uint32_t c) : GdiObject(Kind::kBrush), color(c) {}
  uint32_t color;
};

// Stock objects: shared by everyone for the whole process, never freed, not
// counted as live.
Brush& WhiteBrush() {
  static Brush brush(kWhite);
  return brush;
}

// What a new memory DC holds until a picture is selected, as on Windows a 1 x 1
// stock bitmap. It stands for "no picture": a blit from it copies nothing.
Bitmap& DefaultBitmap() {
  static Bitmap bitmap(1, 1, {kBlack});
  return bitmap;
}

// Every object this layer made and has not yet freed, by handle.
std::unordered_map<const void*, std::unique_ptr<GdiObject>>& Objects() {
  return TheProgram().gdiObjects;
}

template <class T>
T* FindObject(const void* handle, Kind kind) {
  GdiObject* object = nullptr;
  if (handle == &WhiteBrush()) {
    object = &WhiteBrush();
  } else if (handle == &DefaultBitmap()) {
    object = &DefaultBitmap();
  } else {
    auto it = Objects().find(handle);
    if (it != Objects().end()) object = it->second.get();
  }
  return object != nullptr && object->kind == kind ? static_cast<T*>(object) : nullptr;
}

template <class T>
T* Add(std::unique_ptr<T> object) {
  T* raw = object.get();
  Objects().emplace(raw, std::move(object));
  return raw;
}

bool IsStock(const void* handle) { return handle == &WhiteBrush() || handle == &DefaultBitmap(); }

// The pixels a DC reads and writes: `origin` is the DC's (0, 0) in the buffer
// and nothing outside `bounds` is touched.
struct PixelArea {
  uint32_t* pixels = nullptr;
  int stride = 0;
  POINT origin{0, 0};
  RECT bounds{0, 0, 0, 0};
};

bool AreaOf(HDC dc, PixelArea* area) {
  if (auto* window = FindObject<WindowDc>(dc, Kind::kWindowDc)) {
    Surface& s = *window->surface;
    *area = PixelArea{s.pixels.data(), s.width, window->origin, ClipToSurface(s, window->clip)};
    return true;
  }
  if (auto* memory = FindObject<MemoryDc>(dc, Kind::kMemoryDc)) {
    Bitmap* b = memory->bitmap;
    *area = PixelArea{};
    if (b != &DefaultBitmap()) {
      *area = PixelArea{b->pixels.data(), b->width, POINT{0, 0}, RECT{0, 0, b->width, b->height}};
    }
    return true;
  }
  return false;
}

// The offsets [*lo, *hi) of a run of `length` pixels starting at `src` and at
// `dst` that fall inside both [srcMin, srcMax) and [dstMin, dstMax).
void OverlapRun(long long src, long long dst, long long length, long long srcMin,
                long long srcMax, long long dstMin, long long dstMax, long long* lo,
                long long* hi) {
  *lo = std::max({0LL, srcMin - src, dstMin - dst});
  *hi = std::min({length, srcMax - src, dstMax - dst});
}

// A program picture copied into a window, where `copied` is the part that
// landed, in the window's client coordinates.
void NotePictureCopied(HDC dest, HDC src, RECT copied) {
  const WindowDc* window = FindObject<WindowDc>(dest, Kind::kWindowDc);
  const MemoryDc* memory = FindObject<MemoryDc>(src, Kind::kMemoryDc);
  if (window == nullptr || window->hwnd == nullptr || memory == nullptr) return;
  if (Window* w = Find(window->hwnd)) PictureCopied(*w, memory->bitmap->resource, copied);
}

}  // namespace

HBITMAP CreateBitmapObject(int width, int height, std::vector<uint32_t> pixels,
                           const char* resource) {
  return reinterpret_cast<HBITMAP>(
      Add(std::make_unique<Bitmap>(width, height, std::move(pixels), resource)));
}

HDC CreateWindowDC(Surface* surface, POINT origin, RECT clip, HWND hwnd) {
  if (surface == nullptr) return nullptr;
  return reinterpret_cast<HDC>(Add(std::make_unique<WindowDc>(surface, origin, clip, hwnd)));
}

void FreeWindowDC(HDC dc) {
  if (FindObject<WindowDc>(dc, Kind::kWindowDc) != nullptr) Objects().erase(dc);
}

uint32_t BrushColor(HBRUSH brush) {
  const Brush* b = FindObject<Brush>(brush, Kind::kBrush);
  // White is the only brush the program uses; anything else paints as white too.
  return b != nullptr ? b->color : kWhite;
}

int LiveGdiObjects() {
  // Window DCs belong to BeginPaint/EndPaint and are not counted.
  return static_cast<int>(std::count_if(Objects().begin(), Objects().end(), [](const auto& entry) {
    return entry.second->kind != Kind::kWindowDc;
  }));
}

}  // namespace layer

using namespace layer;

HGDIOBJ WINAPI GetStockObject(int object) {
  return object == WHITE_BRUSH ? &WhiteBrush() : nullptr;
}

HDC WINAPI CreateCompatibleDC(HDC dc) {
  PixelArea ignored;
  if (dc != nullptr && !AreaOf(dc, &ignored)) return nullptr;
  return reinterpret_cast<HDC>(
      Add(std::make_unique<MemoryDc>(&DefaultBitmap())));
}

// Bitmaps can be selected into memory DCs only, and into one DC at a time.
HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object) {
  MemoryDc* memory = FindObject<MemoryDc>(dc, Kind::kMemoryDc);
  Bitmap* bitmap = FindObject<Bitmap>(object, Kind::kBitmap);
  if (memory == nullptr || bitmap == nullptr) return nullptr;
  Bitmap* previous = memory->bitmap;
  if (bitmap == previous) return previous;
  if (bitmap->selected_into != nullptr) return nullptr;
  previous->selected_into = nullptr;
  memory->bitmap = bitmap;
  if (bitmap != &DefaultBitmap()) bitmap->selected_into = memory;
  return previous;
}

BOOL WINAPI BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                   DWORD rop) {
  PixelArea to, from;
  if (rop != SRCCOPY || !AreaOf(dest, &to) || !AreaOf(src, &from)) return FALSE;
  const long long dx = static_cast<long long>(to.origin.x) + x;
  const long long dy = static_cast<long long>(to.origin.y) + y;
  const long long sx = static_cast<long long>(from.origin.x) + srcX;
  const long long sy = static_cast<long long>(from.origin.y) + srcY;
  long long left, right, top, bottom;
  OverlapRun(sx, dx, width, from.bounds.left, from.bounds.right, to.bounds.left,
                    to.bounds.right, &left, &right);
  OverlapRun(sy, dy, height, from.bounds.top, from.bounds.bottom, to.bounds.top,
                    to.bounds.bottom, &top, &bottom);
  if (left >= right || top >= bottom) return TRUE;
  NotePictureCopied(dest, src, RECT{x + static_cast<int>(left), y + static_cast<int>(top),
                                    x + static_cast<int>(right), y + static_cast<int>(bottom)});

  // Copy through a buffer of its own so a blit within one surface cannot read
  // pixels it has already overwritten.
  const long long runWidth = right - left;
  std::vector<uint32_t> block(static_cast<size_t>(runWidth * (bottom - top)));
  for (long long row = top; row < bottom; ++row) {
    const uint32_t* in = from.pixels + (sy + row) * from.stride + sx + left;
    std::copy(in, in + runWidth, block.begin() + (row - top) * runWidth);
  }
  for (long long row = top; row < bottom; ++row) {
    uint32_t* out = to.pixels + (dy + row) * to.stride + dx + left;
    std::copy(block.begin() + (row - top) * runWidth, block.begin() + (row - top + 1) * runWidth,
              out);
  }
  return TRUE;
}

BOOL WINAPI DeleteDC(HDC dc) {
  MemoryDc* memory = FindObject<MemoryDc>(dc, Kind::kMemoryDc);
  if (memory == nullptr) return FALSE;
  memory->bitmap->selected_into = nullptr;
  Objects().erase(dc);
  return TRUE;
}

// As on Windows: deleting a stock object does nothing and succeeds; a bitmap
// still selected into a DC cannot be deleted; DCs go through DeleteDC.
BOOL WINAPI DeleteObject(HGDIOBJ object) {
  if (IsStock(object)) return TRUE;
  Bitmap* bitmap = FindObject<Bitmap>(object, Kind::kBitmap);
  if (bitmap == nullptr || bitmap->selected_into != nullptr) return FALSE;
  Objects().erase(object);
  return TRUE;
}
