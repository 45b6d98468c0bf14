// Update regions and painting: InvalidateRect, BeginPaint/EndPaint with the
// background erase, UpdateWindow, the order in which windows paint (parents
// first, children over them) and the one-pixel WS_BORDER line.
#include "cliprect.h"
#include "windowmodel.h"

namespace layer {
namespace {

// The smallest box around both, which can cover ground in neither: (0,0,10,10) and (20,20,30,30)
// give (0,0,30,30). An empty a is skipped so that a sum can start from RECT{}; b is not checked,
// so callers pass one that is not empty.
RECT Union(const RECT& a, const RECT& b) {
  if (IsEmpty(a)) return b;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

// The border lies outside the window's own client area, so it is drawn in the parent's coordinates
// and clipped to the parent's client area.
void DrawFrame(Window& w) {
  w.frameNeedsPaint = false;
  Window* parent = Find(w.parent);
  if (!parent || !BorderOf(w)) return;
  POINT o = ClientOriginOnSurface(*parent);
  Surface& s = TopOf(w).surface;
  Frame(s, ClientOnSurface(*parent), Offset(w.rect, o.x, o.y), SystemColor(kColorWindowFrame));
  MarkForDisplay(TopOf(w), Intersect(ClientOnSurface(*parent), Offset(w.rect, o.x, o.y)));
}

// Depth first, a window before its children. Borders are drawn on the way down, so even a mere
// query for work can draw; a child's border waits until its parent has nothing left to paint, or
// the parent would cover it.
Window* FirstToPaint(Window& w) {
  if (!IsShown(w)) return nullptr;
  if (w.frameNeedsPaint) DrawFrame(w);
  if (!IsEmpty(w.update)) return &w;
  for (HWND c : w.children)
    if (Window* found = FirstToPaint(*Find(c))) return found;
  return nullptr;
}

}  // namespace

// More rectangles than this are shown as the one box around them.
constexpr size_t kMaxChangedRects = 8;

void MarkForDisplay(Window& top, const RECT& surfaceRect) {
  RECT r = ClipToSurface(top.surface, surfaceRect);
  if (IsEmpty(r)) return;
  for (const RECT& c : top.changed)
    if (c.left <= r.left && c.top <= r.top && c.right >= r.right && c.bottom >= r.bottom) return;
  top.changed.push_back(r);
  // The ninth rectangle folds the whole list into one box, which keeps the containment scan above
  // short.
  if (top.changed.size() <= kMaxChangedRects) return;
  RECT box = {};
  for (const RECT& c : top.changed) box = Union(box, c);
  top.changed.assign(1, box);
}

void MarkAllForDisplay(Window& top) {
  top.changed.assign(1, RECT{0, 0, top.surface.width, top.surface.height});
}

void Invalidate(Window& w, const RECT& clientRect, bool erase) {
  RECT r = Intersect(clientRect, ClientRectOf(w));
  if (IsEmpty(r)) return;
  w.update = Union(w.update, r);
  w.erase = w.erase || erase;
  // No window clips its children: what the parent repaints there, the
  // children repaint over it afterwards.
  for (HWND c : w.children) {
    Window& child = *Find(c);
    RECT inChild = Intersect(r, child.rect);
    if (IsEmpty(inChild)) continue;
    if (BorderOf(child)) child.frameNeedsPaint = true;
    // The child's client area starts inside its border. With left 10 and border 1, the parent's x
    // 15 becomes 4; a strip touching just the border, 10 to 11, becomes -1 to 0 and is clipped
    // away in the nested call, leaving only the frame to redraw.
    int b = BorderOf(child);
    Invalidate(child, Offset(inChild, -child.rect.left - b, -child.rect.top - b), erase);
  }
}

void InvalidateAll(Window& w) {
  if (BorderOf(w)) w.frameNeedsPaint = true;
  Invalidate(w, ClientRectOf(w), true);
}

Window* NextWindowToPaint() {
  for (Window* top : TopWindows())
    if (Window* w = FirstToPaint(*top)) return w;
  return nullptr;
}

// Painting runs window procedures, which may destroy windows. The window is therefore looked up
// again by handle afterwards, and the children are walked from a copy of the list.
void PaintNowWithChildren(Window& w) {
  HWND hwnd = w.handle;
  if (!IsShown(w)) return;
  if (w.frameNeedsPaint) DrawFrame(w);
  if (!IsEmpty(w.update)) {
    MSG msg = {hwnd, WM_PAINT, 0, 0, 0, {0, 0}};
    DispatchMessageA(&msg);
  }
  Window* again = Find(hwnd);
  if (!again) return;
  std::vector<HWND> children = again->children;
  for (HWND c : children)
    if (Window* child = Find(c)) PaintNowWithChildren(*child);
}

// Between BeginPaint and EndPaint drawing is held to the update area; at other times the whole
// client area is open.
PaintTarget TargetOf(Window& w) {
  return PaintTarget{&TopOf(w).surface, ClientOriginOnSurface(w),
                     w.painting ? w.paintClip : ClientOnSurface(w)};
}

void FillClient(const PaintTarget& t, RECT r, uint32_t color) {
  Fill(*t.surface, t.clip, Offset(r, t.origin.x, t.origin.y), color);
}

void FrameClient(const PaintTarget& t, RECT r, uint32_t color) {
  Frame(*t.surface, t.clip, Offset(r, t.origin.x, t.origin.y), color);
}

void TextClient(const PaintTarget& t, int x, int y, const std::string& cp932, uint32_t color,
                Font f) {
  DrawText(*t.surface, t.clip, t.origin.x + x, t.origin.y + y, cp932, color, f);
}

void TabbedTextClient(const PaintTarget& t, int x, int y, const std::string& cp932,
                      uint32_t color, Font f) {
  DrawTabbedText(*t.surface, t.clip, t.origin.x + x, t.origin.y + y, cp932, color, f);
}

void FocusRectClient(const PaintTarget& t, RECT r) {
  Surface& s = *t.surface;
  const RECT clip = Intersect(ClipToSurface(s, t.clip), Offset(r, t.origin.x, t.origin.y));
  auto invert = [&](LONG x, LONG y) {
    const LONG sx = x + t.origin.x, sy = y + t.origin.y;
    const bool inside = sx >= clip.left && sx < clip.right && sy >= clip.top && sy < clip.bottom;
    // Every other pixel by surface position is inverted, so drawing the same rectangle again
    // removes it.
    if (((sx + sy) & 1) == 0 || !inside) return;
    s.pixels[static_cast<size_t>(sy) * s.width + sx] ^= 0xFFFFFF;
  };
  for (LONG x = r.left; x < r.right; ++x) {
    invert(x, r.top);
    // A rectangle one pixel high would otherwise be inverted twice and show nothing.
    if (r.bottom - 1 > r.top) invert(x, r.bottom - 1);
  }
  for (LONG y = r.top + 1; y < r.bottom - 1; ++y) {
    invert(r.left, y);
    if (r.right - 1 > r.left) invert(r.right - 1, y);
  }
}

}  // namespace layer

using namespace layer;

BOOL WINAPI InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  // An empty or inverted rectangle invalidates nothing.
  Invalidate(*w, rect ? *rect : ClientRectOf(*w), erase != FALSE);
  return TRUE;
}

BOOL WINAPI UpdateWindow(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  PaintNowWithChildren(*w);
  return TRUE;
}

HDC WINAPI BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  Window* w = Find(hwnd);
  if (!w || !ps) return nullptr;
  POINT origin = ClientOriginOnSurface(*w);
  // The update area is taken and cleared before the erase message goes out, so anything
  // invalidated during painting stays pending for the next WM_PAINT.
  RECT paint = w->update;
  bool erase = w->erase;
  w->update = RECT{};
  w->erase = false;
  w->painting = true;
  // DispatchMessageA compares this count to see whether the procedure called BeginPaint.
  w->beginPaints++;
  w->paintClip = Intersect(ClientOnSurface(*w), Offset(paint, origin.x, origin.y));
  Window& top = TopOf(*w);
  MarkForDisplay(top, w->paintClip);
  HDC dc = CreateWindowDC(&top.surface, origin, w->paintClip, hwnd);
  BeginPictureRepaint(*w, paint);

  *ps = PAINTSTRUCT{};
  ps->hdc = dc;
  ps->rcPaint = paint;
  // fErase tells the procedure that the background still needs erasing.
  ps->fErase = erase && SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
  return dc;
}

BOOL WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
  // Freed before the lookup, so the DC is released even when the window was destroyed while
  // painting.
  if (ps && ps->hdc) FreeWindowDC(ps->hdc);
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  w->painting = false;
  EndPictureRepaint(*w);
  return TRUE;
}
