// The test driver: setting the idle hook the layer calls instead of waiting, actions
// that queue the SDL events a person's mouse and keyboard would make, and
// observations of the window model and the framebuffers.
#include <SDL.h>

#include "layer/testdriver.h"
#include "layer/draw.h"

#include "platform.h"
#include "warn.h"
#include "windowmodel.h"
#include "linuxedges.h"

#include <strings.h>

namespace testdriver {
namespace {

using layer::Find;
using layer::Window;

// The names passed to PlaySoundA since the program began: the driver's own
// record, which the layer does not keep.
std::vector<std::string>& SoundsRequested() {
  // Built at first use, so the record is there whenever a sound is reported, whatever order the
  // files' static objects are set up in.
  static std::vector<std::string> names;
  return names;
}

// PlaySoundA calls this with the player's lock held, so it must not call PlaySoundA or anything
// else that takes that lock: it would wait on itself. The call comes before the flags and the file
// are looked at, so names that never play are recorded too; a null name is not.
void RecordSound(const char* name) { SoundsRequested().push_back(name); }

// Listening starts with the driver, before any test runs the program.
const bool kListening = (layer::ObserveSounds(RecordSound), true);

// Failure is only warned of, not returned: a test notices it by the missing effect of its action.
void Push(SDL_Event& e) {
  if (SDL_PushEvent(&e) < 0) layer::Warn("testdriver: SDL_PushEvent: %s", SDL_GetError());
}

// Takes the layer's unscaled pixels and scales them last, so callers work in the window model's
// coordinates throughout. At a scale of 2, the point (30, 12) goes out as (60, 24).
void PushButton(Window& top, int x, int y, bool down, int clicks = 1) {
  SDL_Event e = {};
  e.button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = layer::DisplayWindowId(top);
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = static_cast<Uint8>(clicks);
  // Display events come in the display's (scaled) pixels.
  e.button.x = x * layer::DisplayScale();
  e.button.y = y * layer::DisplayScale();
  Push(e);
}

// The event's button state stays 0, even in the middle of a drag: that a button is held shows only
// from the press queued before.
void PushMotion(Window& top, int x, int y) {
  SDL_Event e = {};
  e.motion.type = SDL_MOUSEMOTION;
  e.motion.windowID = layer::DisplayWindowId(top);
  e.motion.x = x * layer::DisplayScale();
  e.motion.y = y * layer::DisplayScale();
  Push(e);
}

// A left press and release at a point of the top-level window's client area,
// the pointer moved there first as a person's hand moves it; `clicks` is the
// display's count of presses in quick succession.
void ClickAt(Window& top, int x, int y, int clicks = 1) {
  PushMotion(top, x, y);
  PushButton(top, x, y, true, clicks);
  PushButton(top, x, y, false, clicks);
}

// SDL counts the presses itself, so the second click must carry 2 to be a double click. The queue
// gets move, press 1, release 1, move, press 2, release 2.
void DoubleClickAt(Window& top, int x, int y) {
  ClickAt(top, x, y, 1);
  ClickAt(top, x, y, 2);
}

// The middle of a control, on its top-level window's surface.
POINT CentreOf(Window& w) {
  // A child's rectangle is relative to its parent's client area, hence the parent's origin. For a
  // parent origin of 8 and a control from 5 to 20 across, x is 8 + 25 / 2 = 20, the half pixel
  // dropped.
  POINT o = {0, 0};
  if (Window* parent = Find(w.parent)) o = layer::ClientOriginOnSurface(*parent);
  return POINT{o.x + (w.rect.left + w.rect.right) / 2, o.y + (w.rect.top + w.rect.bottom) / 2};
}

// The middle of a list row counted from the top row shown.
POINT RowCentre(Window& list, int row) {
  // The row is neither clamped nor adjusted for scrolling: in a list scrolled to row 5, passing 0
  // means row 5. A test after a given row subtracts GetListTopRow first.
  POINT o = layer::ClientOriginOnSurface(list);
  RECT client = layer::ClientRectOf(list);
  return POINT{o.x + client.right / 2,
               o.y + row * layer::kListRowHeight + layer::kListRowHeight / 2};
}

// Without an active window the event is still queued, with window id 0.
void PushKey(int vk, bool down, Uint16 mod) {
  Window* top = Find(layer::ActiveWindow());
  SDL_Event e = {};
  e.key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = top ? layer::DisplayWindowId(*top) : 0;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  // Where two SDL keys share a virtual key, SdlKeycodeOf gives the first in its table: VK_SHIFT
  // becomes the left Shift and VK_RETURN the main Return key.
  e.key.keysym.sym = layer::SdlKeycodeOf(vk);
  e.key.keysym.mod = mod;
  Push(e);
}

// Ties a bit of PressKey's `modifiers` to the key to press and to the bit SDL reports while that
// key is down.
struct Modifier {
  unsigned flag;
  int vk;
  Uint16 mod;
};
// The left-hand bits match the left-hand keys SdlKeycodeOf returns for these virtual keys. The
// table's order is the order in which PressKey presses and releases them.
constexpr Modifier kModifiers[] = {
    {kControl, VK_CONTROL, KMOD_LCTRL}, {kShift, VK_SHIFT, KMOD_LSHIFT}, {kAlt, VK_MENU, KMOD_LALT}};

void PushWindowEvent(HWND top, Uint8 event) {
  Window* w = Find(top);
  if (!w || !layer::IsTopLevel(*w)) return;
  SDL_Event e = {};
  e.window.type = SDL_WINDOWEVENT;
  e.window.windowID = layer::DisplayWindowId(*w);
  e.window.event = event;
  Push(e);
}

}  // namespace

void SetIdleHook(std::function<void()> hook) { layer::SetIdleHook(std::move(hook)); }

void ClickControl(HWND control) {
  if (Window* w = Find(control)) {
    POINT p = CentreOf(*w);
    ClickAt(layer::TopOf(*w), p.x, p.y);
  }
}

void DoubleClickControl(HWND control) {
  if (Window* w = Find(control)) {
    POINT p = CentreOf(*w);
    DoubleClickAt(layer::TopOf(*w), p.x, p.y);
  }
}

void ClickListRow(HWND list, int row) {
  if (Window* w = Find(list)) {
    POINT p = RowCentre(*w, row);
    ClickAt(layer::TopOf(*w), p.x, p.y);
  }
}

void DoubleClickListRow(HWND list, int row) {
  if (Window* w = Find(list)) {
    POINT p = RowCentre(*w, row);
    DoubleClickAt(layer::TopOf(*w), p.x, p.y);
  }
}

// Both rows count from the top row shown. The pointer goes from start to end in a single move,
// with no points between, and the list does not scroll in the meantime as far as `end` is
// concerned: both points are worked out before anything is queued.
void DragListRow(HWND list, int from, int to) {
  Window* w = Find(list);
  if (!w) return;
  Window& top = layer::TopOf(*w);
  POINT start = RowCentre(*w, from), end = RowCentre(*w, to);
  PushMotion(top, start.x, start.y);
  MouseButtonAt(top.handle, start.x, start.y, true);
  MouseMoveTo(top.handle, end.x, end.y);
  MouseButtonAt(top.handle, end.x, end.y, false);
}

// SDL's modifier state goes with every key event, as the keyboard reports it.
void PressKey(int vk, unsigned modifiers) {
  // `mod` holds the modifiers down so far. For kControl and kShift with 'A': Control down (Ctrl),
  // Shift down (Ctrl+Shift), A down and up (Ctrl+Shift), Control up (Shift), Shift up (none).
  Uint16 mod = 0;
  for (const Modifier& m : kModifiers) {
    if (!(modifiers & m.flag)) continue;
    mod |= m.mod;
    PushKey(m.vk, true, mod);
  }
  PushKey(vk, true, mod);
  PushKey(vk, false, mod);
  for (const Modifier& m : kModifiers) {
    if (!(modifiers & m.flag)) continue;
    // Cleared before the event is queued, so a release reports the state after it, just as a press
    // above already includes its own bit.
    mod &= ~m.mod;
    PushKey(m.vk, false, mod);
  }
}

// No modifier state is sent or remembered: after KeyDown(VK_SHIFT), a PressKey without flags still
// reports none. Use PressKey's flags for combinations.
void KeyDown(int vk) { PushKey(vk, true, 0); }
void KeyUp(int vk) { PushKey(vk, false, 0); }

// Positive notches turn the wheel away from the user, as SDL counts them. The pointer is moved
// over the control first, so the last motion event and the wheel event agree on where it is.
void TurnWheelOver(HWND control, int notches) {
  Window* w = Find(control);
  if (!w) return;
  Window& top = layer::TopOf(*w);
  POINT p = CentreOf(*w);
  PushMotion(top, p.x, p.y);
  SDL_Event e = {};
  e.wheel.type = SDL_MOUSEWHEEL;
  e.wheel.windowID = layer::DisplayWindowId(top);
  e.wheel.y = notches;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  e.wheel.mouseX = p.x * layer::DisplayScale();
  e.wheel.mouseY = p.y * layer::DisplayScale();
  Push(e);
}

void ClickCloseBox(HWND top) { PushWindowEvent(top, SDL_WINDOWEVENT_CLOSE); }

void MinimizeAndRestore(HWND top) {
  PushWindowEvent(top, SDL_WINDOWEVENT_MINIMIZED);
  PushWindowEvent(top, SDL_WINDOWEVENT_RESTORED);
}

// The focus loss is told to the layer at once, while the three events wait in the queue, so it
// takes effect before the window is seen as hidden.
void UnmapAndMap(HWND top) {
  Window* w = Find(top);
  if (!w || !layer::IsTopLevel(*w)) return;
  layer::DisplayFocusLeft(*w);
  PushWindowEvent(top, SDL_WINDOWEVENT_HIDDEN);
  PushWindowEvent(top, SDL_WINDOWEVENT_SHOWN);
  PushWindowEvent(top, SDL_WINDOWEVENT_EXPOSED);
}

// Queues a click on the last box's OK button; the box stays open until the layer handles it.
void DismissMessageBox() {
  const auto& boxes = layer::OpenBoxes();
  if (!boxes.empty()) ClickControl(GetChild(boxes.back().box, IDOK));
}

// One half of a click, without moving the pointer first. Press and release must be paired by the
// caller, as DragListRow does.
void MouseButtonAt(HWND top, int x, int y, bool down) {
  Window* w = Find(top);
  if (w && layer::IsTopLevel(*w)) PushButton(*w, x, y, down);
}

// When the layer refuses to forget the program, the record and the queue are left alone. Otherwise
// both are emptied, so that neither old sound names nor events still queued reach the next run.
bool EndProgram() {
  if (!layer::ForgetEndedProgram()) return false;
  SoundsRequested().clear();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  return true;
}

void MouseMoveTo(HWND top, int x, int y) {
  Window* w = Find(top);
  if (w && layer::IsTopLevel(*w)) PushMotion(*w, x, y);
}

void MovePointerOver(HWND control) {
  if (Window* w = Find(control)) {
    POINT p = CentreOf(*w);
    PushMotion(layer::TopOf(*w), p.x, p.y);
  }
}

// Only the leave notice is queued, with no new pointer position.
void MovePointerOff(HWND top) { PushWindowEvent(top, SDL_WINDOWEVENT_LEAVE); }

HWND FindTopWindow(const char* className) {
  for (Window* top : layer::TopWindows())
    if (!top->destroying && strcasecmp(top->cls->name.c_str(), className) == 0) return top->handle;
  return nullptr;
}

// An unknown parent and an id no child has both give null.
HWND GetChild(HWND parent, int id) {
  Window* w = Find(parent);
  Window* child = w ? layer::ChildById(*w, id) : nullptr;
  return child ? child->handle : nullptr;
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

// The flags of the rows in order, as 1 or 0, not a list of selected indexes.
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

// The point is in unscaled surface pixels, whatever the display's scale.
uint32_t GetPixel(HWND top, int x, int y) {
  Window* w = Find(top);
  return w ? w->surface.At(x, y) : 0xFF000000;
}

std::vector<std::string> GetSoundsRequested() { return SoundsRequested(); }

int GetLiveGdiObjects() { return layer::LiveGdiObjects(); }

bool IsEnabled(HWND hwnd) {
  Window* w = Find(hwnd);
  return w && layer::TakesInput(*w);
}

HWND GetActiveTopWindow() { return layer::ActiveWindow(); }

HWND GetFocusWindow() { return layer::FocusWindow(); }

// -1 stands for an unknown handle.
int GetListCaret(HWND list) {
  Window* w = Find(list);
  return w ? w->list.caret : -1;
}

int GetListTopRow(HWND list) {
  Window* w = Find(list);
  return w ? w->list.top : -1;
}

bool IsButtonPushed(HWND button) {
  Window* w = Find(button);
  return w && w->pressed;
}

RECT GetWindowRectInParent(HWND hwnd) {
  Window* w = Find(hwnd);
  return w ? w->rect : RECT{};
}

void FillDuringPaint(HWND hwnd, RECT clientRect, uint32_t color) {
  if (Window* w = Find(hwnd)) layer::FillClient(layer::TargetOf(*w), clientRect, color);
}

// An unknown handle gives (0, 0), which a window at the display's corner could give too.
POINT GetDisplayPosition(HWND top) {
  Window* w = Find(top);
  return w ? layer::DisplayOrigin(*w) : POINT{0, 0};
}

uint32_t GetDisplayedPixel(HWND top, int x, int y) {
  Window* w = Find(top);
  return w ? layer::DisplayedPixel(*w, x, y) : 0xFF000000;
}

}  // namespace testdriver
