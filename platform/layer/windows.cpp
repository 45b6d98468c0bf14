// Window records and classes: registration, creation and destruction, texts,
// geometry, showing and moving, and DefWindowProcA's default handling.
#include "cliprect.h"
#include "platform.h"
#include "windowevents.h"
#include "program.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <strings.h>

namespace layer {
namespace {

// Keeps the program's window classes and window records, and takes a window from creation through
// showing, moving and renaming to destruction. The state all belongs to TheProgram(): classes,
// live records by handle, and destroyed records. CreateWindowExA finds a class, makes and links a
// record, gives a top-level window its display window and then sends WM_CREATE; DestroyWindow
// sends WM_DESTROY, destroys the children and unlinks the record last. Handlers run inside these
// calls and may destroy windows, so a record needed afterwards is looked up again by handle.
// DefWindowProcA supplies the default handling that the text and closing calls end in.
std::vector<std::unique_ptr<WindowClass>>& UserClasses() { return TheProgram().classes; }

const WindowClass* SystemClass(const char* name) {
  // As on Windows, the controls' classes take double-clicks.
  static const WindowClass classes[] = {
      {"LISTBOX", CS_DBLCLKS, ListBoxProc, nullptr, nullptr},
      {"STATIC", CS_DBLCLKS, StaticProc, nullptr, nullptr},
      {"BUTTON", CS_DBLCLKS, ButtonProc, nullptr, nullptr},
      {kMessageBoxClass, CS_DBLCLKS, MessageBoxProc, nullptr, nullptr},
  };
  for (const WindowClass& c : classes)
    if (strcasecmp(c.name.c_str(), name) == 0) return &c;
  return nullptr;
}

// Class names compare without regard to letter case, as on Windows; the
// program's own classes come before the system's.
const WindowClass* FindClass(const char* name) {
  // A class may be named by a small integer in place of a string; comparing that as text would
  // read through a bad pointer, so it finds no class.
  if (!name || IS_INTRESOURCE(name)) return nullptr;
  for (const auto& c : UserClasses())
    if (strcasecmp(c->name.c_str(), name) == 0) return c.get();
  return SystemClass(name);
}

std::map<HWND, std::unique_ptr<Window>>& Live() { return TheProgram().windows; }
std::vector<std::unique_ptr<Window>>& Graveyard() { return TheProgram().destroyed; }

// Kept for the whole process: a handle from an earlier run of the program in
// the same process finds no window of a later one.
HWND NewHandle() {
  // The first handle given out is 0x10004, so null never names a window and Find(nullptr) finds
  // nothing; the walks up the parent chain end on that.
  static uintptr_t next = 0x10000;
  return reinterpret_cast<HWND>(next += 4);
}

// The parent must still have a record: the result of Find is used unchecked.
POINT ParentClientOrigin(const Window& w) {
  if (IsTopLevel(w)) return POINT{0, 0};
  return ClientOriginOnSurface(*Find(w.parent));
}

// What a child moved from `was` to `now` leaves uncovered in its parent, as
// one rectangle: the strip left over when the new rectangle spans the old one
// in one direction, otherwise the whole old rectangle.
RECT Uncovered(const RECT& was, const RECT& now) {
  // For example, a child going from (0, 0, 100, 90) to (0, 0, 100, 72) spans the old width but not
  // the height, and the strip (0, 72, 100, 90) is left. The max and min below keep the strip
  // inside the old rectangle when the two do not overlap at all.
  bool spansWidth = now.left <= was.left && now.right >= was.right;
  bool spansHeight = now.top <= was.top && now.bottom >= was.bottom;
  if (spansWidth && spansHeight) return RECT{};
  if (spansWidth) {
    if (now.top <= was.top) return RECT{was.left, std::max(now.bottom, was.top), was.right, was.bottom};
    if (now.bottom >= was.bottom) return RECT{was.left, was.top, was.right, std::min(now.top, was.bottom)};
  }
  if (spansHeight) {
    if (now.left <= was.left) return RECT{std::max(now.right, was.left), was.top, was.right, was.bottom};
    if (now.right >= was.right) return RECT{was.left, was.top, std::min(now.left, was.right), was.bottom};
  }
  // Also reached when the new rectangle spans one direction but lies strictly inside the old one
  // in the other: that leaves two strips, which one rectangle can only cover whole.
  return was;
}

void InvalidateInParent(Window& child, const RECT& parentRect) {
  if (Window* parent = Find(child.parent)) Invalidate(*parent, parentRect, true);
}

// Takes a record out of use without sending the window any message. The report comes first because
// the listener is promised the record and its place among its parent's children.
void Unlink(Window& w) {
  Tell(WindowEvent::kDestroyed, w.handle);
  if (Window* parent = Find(w.parent)) {
    auto& c = parent->children;
    c.erase(std::remove(c.begin(), c.end(), w.handle), c.end());
  }
  DropMessagesFor(w.handle);
  ForgetInputWindow(w.handle);
  if (w.display) DestroyDisplayWindow(w);
  auto it = Live().find(w.handle);
  // The record moves to the graveyard rather than being freed, so a Window pointer still held
  // further up the call stack stays readable. Its pixels and list rows are let go now.
  w.surface = Surface();
  w.list = ListData();
  Graveyard().push_back(std::move(it->second));
  Live().erase(it);
}

Window* CreateRecord(const WindowClass* cls, const char* text, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance) {
  auto record = std::make_unique<Window>();
  Window& w = *record;
  w.handle = NewHandle();
  w.cls = cls;
  w.proc = cls->proc;
  w.instance = instance;
  w.style = style;
  w.text = text ? text : "";
  w.visible = (style & WS_VISIBLE) != 0;
  w.enabled = (style & WS_DISABLED) == 0;
  // The menu argument of a child is its control id. For a top-level window the parent argument
  // names an owner instead, and ownership goes to that window's top-level window, so passing a
  // control as owner works too.
  if (style & WS_CHILD) {
    w.parent = parent;
    w.id = static_cast<int>(reinterpret_cast<UINT_PTR>(menu));
    if (cls->proc == ListBoxProc) height = IntegralListHeight(style, height);
    w.rect = RECT{x, y, x + width, y + height};
  } else {
    if (Window* o = Find(parent)) w.owner = TopOf(*o).handle;
    if (width == CW_USEDEFAULT) width = 640, height = 480;
    // Wine puts a window without a place of its own in the screen's corner.
    if (x == CW_USEDEFAULT) x = 0, y = 0;
    w.rect = RECT{x, y, x + width, y + height};
    RECT client = ClientRectOf(w);
    w.surface.Resize(client.right, client.bottom);
  }
  // Only the ownership moves into the map; the record stays where it is on the heap, so `w`
  // remains valid.
  Live()[w.handle] = std::move(record);
  if (Window* p = Find(w.parent)) p->children.push_back(w.handle);
  Tell(WindowEvent::kCreated, w.handle);
  return &w;
}

}  // namespace

Window* Find(HWND hwnd) {
  auto it = Live().find(hwnd);
  return it == Live().end() ? nullptr : it->second.get();
}

std::vector<Window*> TopWindows() {
  std::vector<Window*> tops;
  for (auto& entry : Live())
    if (IsTopLevel(*entry.second)) tops.push_back(entry.second.get());
  return tops;  // handles grow, so the map's order is creation order
}

bool IsTopLevel(const Window& w) { return (w.style & WS_CHILD) == 0; }

Window& TopOf(Window& w) {
  Window* p = &w;
  while (!IsTopLevel(*p)) p = Find(p->parent);
  return *p;
}

Window* ChildById(const Window& parent, int id) {
  for (HWND c : parent.children)
    if (Window* child = Find(c); child && child->id == id) return child;
  return nullptr;
}

bool IsWithin(HWND inner, HWND outer) {
  for (Window* w = Find(inner); w; w = Find(w->parent))
    if (w->handle == outer) return true;
  return false;
}

bool IsShown(const Window& w) {
  // The walk must reach a visible top-level window to succeed. A window being destroyed counts as
  // hidden, and so does everything inside it, so destroying its children asks for no repaint.
  for (const Window* p = &w; p; p = Find(p->parent)) {
    if (!p->visible || p->destroying) return false;
    if (IsTopLevel(*p)) return !p->minimized;
  }
  return false;
}

bool TakesInput(const Window& w) {
  for (const Window* p = &w; p; p = Find(p->parent))
    if (!p->enabled || p->destroying) return false;
  return true;
}

// A window that is disabled while it holds the focus loses it.
void SetEnabled(Window& w, bool enabled) {
  // Setting the state a window already has sends no WM_ENABLE and reports nothing.
  if (w.enabled == enabled) return;
  w.enabled = enabled;
  if (!enabled && FocusWindow() == w.handle) MoveFocus(nullptr);
  Tell(WindowEvent::kEnabledChanged, w.handle);
  if (IsTopLevel(w)) TellWindowManager(w);
  SendMessageA(w.handle, WM_ENABLE, enabled, 0);
}

int BorderOf(const Window& w) { return (!IsTopLevel(w) && (w.style & WS_BORDER)) ? 1 : 0; }

RECT ClientRectOf(const Window& w) {
  int width = w.rect.right - w.rect.left, height = w.rect.bottom - w.rect.top;
  if (IsTopLevel(w)) {
    width -= kFrameWidth;
    height -= kFrameHeight;
  } else {
    width -= 2 * BorderOf(w);
    height -= 2 * BorderOf(w);
  }
  // A window smaller than its frame gets an empty client area, never a negative one: a top-level
  // window 4 pixels wide would come to -2 and gets 0.
  return RECT{0, 0, std::max(width, 0), std::max(height, 0)};
}

POINT ClientOriginOnSurface(const Window& w) {
  if (IsTopLevel(w)) return POINT{0, 0};
  POINT p = ParentClientOrigin(w);
  // A bordered child at (10, 20) in a top-level window has its client origin at (11, 21); a
  // borderless child at (5, 5) inside that one has (16, 26).
  return POINT{p.x + w.rect.left + BorderOf(w), p.y + w.rect.top + BorderOf(w)};
}

RECT ClientOnSurface(const Window& w) {
  POINT o = ClientOriginOnSurface(w);
  RECT r = Offset(ClientRectOf(w), o.x, o.y);
  // Each ancestor's client area cuts the rectangle further, so a child reaching past its parent is
  // drawn only as far as the parent goes.
  for (const Window* p = Find(w.parent); p; p = Find(p->parent)) {
    POINT po = ClientOriginOnSurface(*p);
    RECT pr = Offset(ClientRectOf(*p), po.x, po.y);
    r = Intersect(r, pr);
  }
  return r;
}

}  // namespace layer

using namespace layer;

ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* wc) {
  if (!wc || !wc->lpfnWndProc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName))
    return 0;
  // Only the program's own classes are checked for a duplicate. A name such as "BUTTON" can be
  // registered, and FindClass then finds it before the system's.
  for (const auto& c : UserClasses())
    if (strcasecmp(c->name.c_str(), wc->lpszClassName) == 0) return 0;
  // Each class has its own allocation, so the class pointers in window records stay valid when the
  // vector grows.
  auto c = std::make_unique<WindowClass>();
  c->name = wc->lpszClassName;
  c->style = wc->style;
  c->proc = wc->lpfnWndProc;
  c->background = wc->hbrBackground;
  c->instance = wc->hInstance;
  UserClasses().push_back(std::move(c));
  return TheProgram().nextAtom++;
}

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                            int x, int y, int width, int height, HWND parent, HMENU menu,
                            HINSTANCE instance, LPVOID param) {
  const WindowClass* cls = FindClass(className);
  if (!cls) return nullptr;
  bool child = (style & WS_CHILD) != 0;
  if (child && !Find(parent)) return nullptr;
  if (!child && !EnsureDisplay()) return nullptr;

  Window* w = CreateRecord(cls, windowName, style, x, y, width, height, parent, menu, instance);
  HWND hwnd = w->handle;
  if (!child && !CreateDisplayWindow(*w)) {
    // The window procedure has not heard of this window yet, so it is unlinked directly, without
    // WM_DESTROY.
    Unlink(*w);
    return nullptr;
  }
  InvalidateAll(*w);

  // The handler sees the values the caller asked for, not the adjusted ones in the record:
  // CW_USEDEFAULT arrives as it is, and a list's height before it is cut to whole rows.
  CREATESTRUCTA cs = {param, instance, menu, parent, height, width, y, x,
                      static_cast<LONG>(style), windowName, className, exStyle};
  if (SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  w = Find(hwnd);
  if (!w) return nullptr;  // its own creation handler destroyed it
  if (!child && w->visible) {
    ShowDisplayWindow(*w, true);
    Tell(WindowEvent::kShown, hwnd);
    Activate(hwnd);
  }
  return hwnd;
}

BOOL WINAPI DestroyWindow(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w || w->destroying) return FALSE;
  // Owned windows (an open message box) go first, as on Windows.
  for (Window* top : TopWindows())
    if (top->owner == hwnd) DestroyWindow(top->handle);
  // Handlers of the owned windows may have destroyed this one meanwhile.
  w = Find(hwnd);
  if (!w || w->destroying) return FALSE;
  // Has to come before `destroying` is set, since IsShown is false from then on and the parent
  // would keep the old picture of the child.
  if (!IsTopLevel(*w) && IsShown(*w)) InvalidateInParent(*w, w->rect);
  w->destroying = true;
  if (w->display) ShowDisplayWindow(*w, false);

  SendMessageA(hwnd, WM_DESTROY, 0, 0);
  // The record is still there: with `destroying` set, a DestroyWindow from inside the WM_DESTROY
  // handler returns at once. The child list is copied because each child takes itself out of it in
  // Unlink.
  w = Find(hwnd);
  std::vector<HWND> children = w->children;
  for (HWND c : children) DestroyWindow(c);
  Unlink(*w);
  return TRUE;
}

// Returns whether the window was visible before, not whether the call worked. Any command other
// than SW_HIDE makes it visible, and any but SW_MINIMIZE also restores a minimised top-level
// window and activates it.
BOOL WINAPI ShowWindow(HWND hwnd, int cmdShow) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  BOOL wasVisible = w->visible;
  bool top = IsTopLevel(*w);
  if (cmdShow == SW_HIDE) {
    if (!wasVisible) return FALSE;
    // Asked while the window still counts as shown; after `visible` is cleared the parent would
    // not be repainted.
    if (!top && IsShown(*w)) InvalidateInParent(*w, w->rect);
    w->visible = false;
    if (top) ShowDisplayWindow(*w, false);
    Tell(WindowEvent::kHidden, hwnd);
    return wasVisible;
  }
  w->visible = true;
  if (!wasVisible) {
    InvalidateAll(*w);
    Tell(WindowEvent::kShown, hwnd);
  }
  if (!top) return wasVisible;
  if (!wasVisible) ShowDisplayWindow(*w, true);
  if (cmdShow == SW_MINIMIZE) {
    Minimized(*w);
    MinimizeDisplayWindow(*w, true);
  } else if (w->minimized) {
    Restored(*w);
    MinimizeDisplayWindow(*w, false);
  }
  if (cmdShow != SW_MINIMIZE) Activate(hwnd);
  return wasVisible;
}

BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  if (IsTopLevel(*w)) {
    // Top-level windows keep their place on the display; only the size counts.
    w->rect = RECT{w->rect.left, w->rect.top, w->rect.left + width, w->rect.top + height};
    RECT client = ClientRectOf(*w);
    w->surface.Resize(client.right, client.bottom);
    ResizeDisplayWindow(*w);
    if (repaint) InvalidateAll(*w);
    Tell(WindowEvent::kMoved, hwnd);
    return TRUE;
  }
  if (w->cls->proc == ListBoxProc) height = IntegralListHeight(w->style, height);
  RECT was = w->rect;
  w->rect = RECT{x, y, x + width, y + height};
  // The parent repaints only what the child left uncovered, while the child repaints whole at its
  // new place. A hidden child needs neither, as ShowWindow invalidates it when it appears.
  if (repaint && IsShown(*w)) {
    InvalidateInParent(*w, Uncovered(was, w->rect));
    InvalidateAll(*w);
  }
  Tell(WindowEvent::kMoved, hwnd);
  return TRUE;
}

BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect) {
  Window* w = Find(hwnd);
  if (!w || !rect) return FALSE;
  *rect = ClientRectOf(*w);
  return TRUE;
}

BOOL WINAPI SetWindowTextA(HWND hwnd, LPCSTR text) {
  if (!Find(hwnd)) return FALSE;
  // Sent as a message so that the window's own procedure can act on the new text; its answer
  // decides the result.
  return SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

BOOL WINAPI SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
  Window* w = Find(dialog);
  Window* child = w ? ChildById(*w, id) : nullptr;
  return child ? SetWindowTextA(child->handle, text) : FALSE;
}

LONG_PTR WINAPI GetWindowLongPtrA(HWND hwnd, int index) {
  Window* w = Find(hwnd);
  if (!w || index != GWLP_HINSTANCE) return 0;
  return reinterpret_cast<LONG_PTR>(w->instance);
}

LRESULT WINAPI DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  switch (msg) {
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits of a WM_SYSCOMMAND's wParam are reserved for the system, so they are
      // masked off before comparing.
      if ((wParam & 0xFFF0) == SC_CLOSE) SendMessageA(hwnd, WM_CLOSE, 0, 0);
      return 0;
    // Bit 29 of a key message's lParam is set while Alt is held. The command is posted, so the
    // window closes when the queue gets to it and not in the middle of handling the key.
    case WM_SYSKEYDOWN:
      // Alt+F4 asks the top-level window to close, whichever window has the
      // focus, window manager or not.
      if (wParam == VK_F4 && (lParam & (1 << 29)))
        Post(TopOf(*w).handle, WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    case WM_MOUSEWHEEL:
      // A child that does not scroll passes the wheel on to its parent.
      if (!IsTopLevel(*w)) return SendMessageA(w->parent, msg, wParam, lParam);
      return 0;
    case WM_SETTEXT:
      w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
      if (IsTopLevel(*w)) SetDisplayTitle(*w);
      Tell(WindowEvent::kTextChanged, hwnd);
      return TRUE;
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    case WM_GETTEXT: {
      if (wParam == 0 || !lParam) return 0;
      // wParam is the buffer's size including the terminating zero: "Hello" into a buffer of 4
      // copies "Hel", adds the zero and returns 3. A size of 0 was turned away above, as
      // subtracting 1 from it would wrap around.
      size_t n = std::min(w->text.size(), static_cast<size_t>(wParam) - 1);
      memcpy(reinterpret_cast<char*>(lParam), w->text.data(), n);
      reinterpret_cast<char*>(lParam)[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    // The empty paint still matters: BeginPaint takes the update region away, and without that the
    // window would be asked to paint again and again.
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND: {
      // Zero says that nothing was erased; a class without a background brush leaves that to its
      // own painting.
      if (!w->cls->background) return 0;
      FillClient(TargetOf(*w), ClientRectOf(*w), BrushColor(w->cls->background));
      return 1;
    }
  }
  return 0;
}
