// The test driver: setting the idle hook the layer calls instead of waiting, actions
// that queue the SDL events a person's mouse and keyboard would make, and
// observations of the window model and the framebuffers.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include "layer/testdriver.h"

#include "windowmodel.h"

#include <cstdio>
#include <strings.h>

namespace testdriver {
namespace {

using layer::Find;
using layer::Window;

// SDL copies the event into its queue, so callers may pass one from their stack. A negative result
// is a failure and is printed here; the caller is not told, so a test sees it only as an action
// without effect.
void Push(SDL_Event& e) {
  if (SDL_PushEvent(&e) < 0) fprintf(stderr, "testdriver: SDL_PushEvent: %s\n", SDL_GetError());
}

// The point is in the pixels of the top-level window's surface, even when the click is meant for a
// child: callers add the child's offset first.
void PushButton(Window& top, int x, int y, bool down) {
  SDL_Event e = {};
  e.button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = layer::DisplayWindowId(top);
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  Push(e);
}

// A left press and release at a point of the top-level window's client area.
void ClickAt(Window& top, int x, int y) {
  // The queue keeps its order, so the press is handled before the release.
  PushButton(top, x, y, true);
  PushButton(top, x, y, false);
}

// An unknown handle or a child window queues nothing, since the event names its window by the
// display id of a top-level one.
void PushWindowEvent(HWND top, Uint8 event) {
  Window* w = Find(top);
  if (!w || !layer::IsTopLevel(*w)) return;
  SDL_Event e = {};
  e.window.type = SDL_WINDOWEVENT;
  e.window.windowID = layer::DisplayWindowId(*w);
  e.window.event = event;
  Push(e);
}

// Any key but these two becomes SDLK_UNKNOWN, and PressKey still queues its events with that code.
SDL_Keycode KeycodeOf(int vk) {
  switch (vk) {
    case VK_RETURN: return SDLK_RETURN;
    case VK_ESCAPE: return SDLK_ESCAPE;
  }
  return SDLK_UNKNOWN;
}

}  // namespace

void SetIdleHook(std::function<void()> hook) { layer::SetIdleHook(std::move(hook)); }

void ClickControl(HWND control) {
  Window* w = Find(control);
  if (!w) return;
  // The rectangle is relative to the parent's client area, so the parent's client origin is added
  // to reach the surface. With that origin at (10, 30) and a control spanning 20 to 100 across and
  // 40 to 60 down, the click lands at (60 + 10, 50 + 30) = (70, 80).
  RECT r = GetWindowRectInParent(control);
  POINT o = {0, 0};
  if (Window* parent = Find(w->parent)) o = layer::ClientOriginOnSurface(*parent);
  ClickAt(layer::TopOf(*w), o.x + (r.left + r.right) / 2, o.y + (r.top + r.bottom) / 2);
}

// Rows count from the top of the client area: no scroll position is added and the row is not
// checked against the list's length. With rows 16 pixels high, row 2 would be clicked 2 * 16 + 8 =
// 40 pixels below the list's client origin.
void ClickListRow(HWND list, int row) {
  Window* w = Find(list);
  if (!w) return;
  POINT o = layer::ClientOriginOnSurface(*w);
  RECT client = layer::ClientRectOf(*w);
  ClickAt(layer::TopOf(*w), o.x + client.right / 2,
          o.y + row * layer::kListRowHeight + layer::kListRowHeight / 2);
}

// The key goes to the active window, as from a real keyboard; when none is active, nothing is
// queued.
void PressKey(int vk) {
  Window* top = Find(layer::ActiveWindow());
  if (!top) return;
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e = {};
    e.key.type = type;
    e.key.windowID = layer::DisplayWindowId(*top);
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = KeycodeOf(vk);
    Push(e);
  }
}

void ClickCloseBox(HWND top) { PushWindowEvent(top, SDL_WINDOWEVENT_CLOSE); }

// Only the notices are queued; SDL is not asked to change the real window.
void MinimizeAndRestore(HWND top) {
  PushWindowEvent(top, SDL_WINDOWEVENT_MINIMIZED);
  PushWindowEvent(top, SDL_WINDOWEVENT_RESTORED);
}

// The last box in the list is the one answered, the same one GetOpenMessageBox describes. It
// closes only when the queued click on its OK button is handled, not before this returns.
void DismissMessageBox() {
  const auto& boxes = layer::OpenBoxes();
  if (!boxes.empty()) ClickControl(GetChild(boxes.back().box, IDOK));
}

void MouseButtonAt(HWND top, int x, int y, bool down) {
  Window* w = Find(top);
  if (w && layer::IsTopLevel(*w)) PushButton(*w, x, y, down);
}

// Class names compare without regard to case, as in Windows. A window already being destroyed is
// passed over, so a test does not get a handle about to vanish.
HWND FindTopWindow(const char* className) {
  for (Window* top : layer::TopWindows())
    if (!top->destroying && strcasecmp(top->cls->name.c_str(), className) == 0) return top->handle;
  return nullptr;
}

HWND GetChild(HWND parent, int id) {
  Window* w = Find(parent);
  if (!w) return nullptr;
  // Direct children only, and the first with the id wins. Each handle in the list must still
  // belong to a window, for the result of Find is used unchecked.
  for (HWND c : w->children)
    if (Find(c)->id == id) return c;
  return nullptr;
}

std::string GetText(HWND hwnd) {
  Window* w = Find(hwnd);
  return w ? w->text : "";
}

std::string GetTitleUtf8(HWND top) {
  Window* w = Find(top);
  return w ? layer::DisplayTitle(*w) : "";
}

std::vector<std::string> GetListRows(HWND list) {
  Window* w = Find(list);
  return w ? w->list.rows : std::vector<std::string>();
}

// One entry for each flag in the list, not the indexes of the selected rows: flags false, true,
// true give 0, 1, 1.
std::vector<int> GetListSelections(HWND list) {
  std::vector<int> selections;
  if (Window* w = Find(list))
    for (bool s : w->list.selected) selections.push_back(s ? 1 : 0);
  return selections;
}

MessageBoxView GetOpenMessageBox() {
  const auto& boxes = layer::OpenBoxes();
  if (boxes.empty()) return MessageBoxView{false, nullptr, "", ""};
  const layer::OpenBox& b = boxes.back();
  return MessageBoxView{true, b.owner, b.title, b.text};
}

RECT GetClient(HWND hwnd) {
  RECT r = {};
  GetClientRect(hwnd, &r);
  return r;
}

uint32_t GetPixel(HWND top, int x, int y) {
  Window* w = Find(top);
  return w ? w->surface.At(x, y) : 0xFF000000;
}

std::vector<std::string> GetSoundsRequested() { return layer::SoundsRequested(); }

int GetLiveGdiObjects() { return layer::LiveGdiObjects(); }

bool IsEnabled(HWND hwnd) {
  Window* w = Find(hwnd);
  return w && layer::TakesInput(*w);
}

HWND GetActiveTopWindow() { return layer::ActiveWindow(); }

RECT GetWindowRectInParent(HWND hwnd) {
  Window* w = Find(hwnd);
  return w ? w->rect : RECT{};
}

void FillDuringPaint(HWND hwnd, RECT clientRect, uint32_t color) {
  if (Window* w = Find(hwnd)) layer::FillClient(layer::TargetOf(*w), clientRect, color);
}

// Reads what SDL's window surface holds, where GetPixel reads the layer's own. A real pixel is
// masked to 24 bits, so 0xFF000000 can only mean no window, no surface or a point outside it.
uint32_t GetDisplayedPixel(HWND top, int x, int y) {
  Window* w = Find(top);
  SDL_Surface* s = w && w->sdl ? SDL_GetWindowSurface(w->sdl) : nullptr;
  // The bounds must be checked before the address is worked out from them, or the read would leave
  // the surface's memory.
  if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return 0xFF000000;
  Uint32 raw = 0;
  // Converting the one pixel spares the caller from knowing the surface's format. Its address is y
  // rows of `pitch` bytes plus x pixels: with a pitch of 2560 and 4 bytes a pixel, (3, 2) lies at
  // byte 2 * 2560 + 3 * 4 = 5132.
  SDL_ConvertPixels(1, 1, s->format->format,
                    static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                    s->pitch, SDL_PIXELFORMAT_RGB888, &raw, 4);
  return raw & 0xFFFFFF;
}

}  // namespace testdriver
