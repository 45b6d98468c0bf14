// The window model of the layer: window records, classes and the internal
// operations its files share, in the layer's parts (see README.md beside this
// file): windows and messages, input, the controls and the message box. What
// each platform brings (the display, its input, the font) is in platform.h.
// Handles are numbers that are never reused, so a handle of a destroyed
// window finds no record and every operation on it does nothing.
#pragma once

#include "layer/draw.h"
#include "syscolors.h"
#include "layer/win32.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace layer {

// The display's own window that shows a top-level window; only the display
// files know what it is, each platform its own (platform.h).
struct DisplayWindow;

// Values the layer uses internally; they are Windows' own. The browser's page
// counts double-clicks with the same two, which the build writes for it from
// these lines (platform/web/CMakeLists.txt).
constexpr UINT kMkLButton = 0x0001;     // MK_LBUTTON in a mouse message's wParam
constexpr int kDoubleClickMs = 500;     // GetDoubleClickTime()
constexpr int kDoubleClickSize = 4;     // SM_CXDOUBLECLK, SM_CYDOUBLECLK
constexpr int kWheelScrollLines = 3;    // SPI_GETWHEELSCROLLLINES

// Measured on the real interface: list rows are 18 pixels high.
constexpr int kListRowHeight = 18;
// The frame of a top-level window: 730 x 505 outer gives a 724 x 480 client area,
// whose top-left corner is 3 px right of and 22 px below the window's.
constexpr int kFrameWidth = 6;
constexpr int kFrameHeight = 25;
constexpr int kClientLeftInFrame = 3;
constexpr int kClientTopInFrame = 22;


struct WindowClass {
  std::string name;
  UINT style = 0;  // CS_DBLCLKS is the one the layer reads
  WNDPROC proc = nullptr;
  HBRUSH background = nullptr;
  HINSTANCE instance = nullptr;
};

struct ListData {
  std::vector<std::string> rows;
  std::vector<bool> selected;
  int caret = 0;      // the row the keyboard works on; marked while the list has the focus
  int top = 0;        // the first row shown
  int wheelRest = 0;  // wheel movement short of a whole row
};

struct Window {
  HWND handle = nullptr;
  const WindowClass* cls = nullptr;
  WNDPROC proc = nullptr;
  HINSTANCE instance = nullptr;
  DWORD style = 0;
  int id = 0;
  HWND parent = nullptr;            // children only
  HWND owner = nullptr;             // top-level windows: a message box's owner
  std::vector<HWND> children;       // creation order
  RECT rect = {};                   // outer rectangle, in the parent's client coordinates
                                    // (a top-level window's: on the screen)
  std::string text;                 // CP932
  bool visible = false;
  bool enabled = true;
  bool destroying = false;
  void* userData = nullptr;         // a message box's own state

  // What needs paint, in client coordinates; a rectangle union.
  RECT update = {};
  bool erase = false;
  bool frameNeedsPaint = false;     // the WS_BORDER line, overdrawn by the parent
  bool painting = false;
  int beginPaints = 0;              // BeginPaint calls so far
  RECT paintClip = {};              // during BeginPaint/EndPaint, in surface coordinates

  ListData list;                    // "LISTBOX" only
  bool pressed = false;             // "BUTTON" only: pushed in by the mouse or Space
  bool pointerInside = false;       // "BUTTON" only: the pointer over it while pushed
  bool hot = false;                 // "BUTTON" only: the pointer over it (the hover look)
  Font font = Font::kSystem;        // the font its text is drawn in
  // The program's picture last copied into its client area (the name as the
  // picture table spells it, or null) and where it landed, in client
  // coordinates: it shows there until a paint covers it without copying it
  // again. Screen readers are told of it (pictures.cpp).
  const char* picture = nullptr;
  RECT pictureRect = {};
  bool pictureCovered = false;      // during a paint that would erase it

  // Top-level windows only.
  DisplayWindow* display = nullptr;  // null until the display made its window
  Surface surface;
  bool minimized = false;
  // Drawn since the display last showed the surface, in surface coordinates:
  // a few rectangles, or the box around them all when there would be more.
  std::vector<RECT> changed;
};

// ---- Windows and messages ------------------------------------------------

// Window records (windows.cpp). The record of a live window, or null.
Window* Find(HWND hwnd);
// Live top-level windows in creation order.
std::vector<Window*> TopWindows();
Window& TopOf(Window& w);
// The child of `parent` with that control id, or null.
Window* ChildById(const Window& parent, int id);
// True when `inner` is `outer` or one of its descendants.
bool IsWithin(HWND inner, HWND outer);
bool IsTopLevel(const Window& w);
// A window is shown when it and all its ancestors are visible and its
// top-level window is not minimised.
bool IsShown(const Window& w);
// A window takes input when it and all its ancestors are enabled.
bool TakesInput(const Window& w);
void SetEnabled(Window& w, bool enabled);

// The pictures windows show (pictures.cpp): a copy of a program picture into
// a window during its paint, and the paint around it, which may leave the
// picture painted over.
void PictureCopied(Window& w, const char* resource, RECT copied);
void BeginPictureRepaint(Window& w, RECT update);
void EndPictureRepaint(Window& w);

// Geometry, all in pixels (windows.cpp).
inline RECT Offset(const RECT& r, LONG dx, LONG dy) {
  return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}
RECT ClientRectOf(const Window& w);            // (0, 0, width, height)
POINT ClientOriginOnSurface(const Window& w);  // the client's (0, 0) on the top-level surface
RECT ClientOnSurface(const Window& w);         // the visible part of the client area
int BorderOf(const Window& w);

// The message queue (messages.cpp): posted messages, then the quit message,
// then mouse and key input, as Windows orders them.
void Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Takes the next message as GetMessageA does, waiting for input when there is
// none; false for the quit message.
bool NextMessage(MSG* msg, HWND filter, UINT first, UINT last);
void DropMessagesFor(HWND hwnd);
// The test driver's idle hook, run whenever the queue would wait for input;
// an empty one restores waiting for display events.
void SetIdleHook(std::function<void()> hook);

// Update regions (paint.cpp). Invalidating a window invalidates the children
// in that area too, since no window clips its children.
void Invalidate(Window& w, const RECT& clientRect, bool erase);
void InvalidateAll(Window& w);
// The first shown window that needs paint, parents before children; draws
// pending WS_BORDER lines on the way.
Window* NextWindowToPaint();
void PaintNowWithChildren(Window& w);
// Notes an area of a top-level surface (surface coordinates) as drawn, for the
// display to show at its next presentation; MarkAllForDisplay the whole surface.
void MarkForDisplay(Window& top, const RECT& surfaceRect);
void MarkAllForDisplay(Window& top);

// The paint target of a window between BeginPaint and EndPaint (paint.cpp).
struct PaintTarget {
  Surface* surface;
  POINT origin;  // client (0, 0) on the surface
  RECT clip;     // surface coordinates
};
PaintTarget TargetOf(Window& w);
// Fills a rectangle given in client coordinates, clipped to the paint;
// FrameClient draws its one-pixel outline.
void FillClient(const PaintTarget& t, RECT r, uint32_t color);
void FrameClient(const PaintTarget& t, RECT r, uint32_t color);
void TextClient(const PaintTarget& t, int x, int y, const std::string& cp932, uint32_t color,
                Font f = Font::kSystem);
// The same with TABs expanded to tab stops, as a static control shows them.
void TabbedTextClient(const PaintTarget& t, int x, int y, const std::string& cp932,
                      uint32_t color, Font f = Font::kSystem);
// A static's or a button's text with its "&" prefixes taken out (prefix.cpp):
// the text shown, and where in it each character that a single "&" marked
// starts.
struct PrefixedText {
  std::string text;
  std::vector<size_t> marked;
};
PrefixedText WithoutPrefixes(const std::string& cp932);
// Underlines the last marked character of a line drawn at (x, y); the line
// starts at byte lineStart of the text shown.
void UnderlineMarked(const PaintTarget& t, int x, int y, const std::string& line,
                     size_t lineStart, const std::vector<size_t>& marked, uint32_t color,
                     Font f = Font::kSystem);
// The dotted focus mark along the inside of r: every other pixel inverted,
// those whose x + y is odd in the top-level window's client area, as the
// reference draws it.
void FocusRectClient(const PaintTarget& t, RECT r);

// ---- Input ------------------------------------------------------------------

// Input routing (input.cpp), shared by real events and the test driver.
// `clicks` counts presses in quick succession as the display does (2 for the
// second press of a double-click).
void MouseButton(Window& top, int x, int y, bool down, int clicks);
void MouseMove(Window& top, int x, int y);
// The pointer left a top-level window's client area (to its frame, another
// window or off the display).
void PointerLeft(Window& top);
// As TrackMouseEvent with TME_LEAVE: hwnd gets one WM_MOUSELEAVE once the
// pointer is no longer over it. One window at a time is tracked, as on
// Windows per thread; tracking another first tells the old one.
void TrackMouseLeave(HWND hwnd);
void MouseWheel(Window& top, int x, int y, int notches);  // notches > 0: away from the user
// A key pressed or released; `alt` is whether Alt is held, the one modifier
// a key message carries (Shift and Control are read from the key state).
void Key(int vk, bool down, bool repeat, bool alt);
// Gives a key message taken from the queue its window and form; false when
// no window can take it.
bool AddressKey(MSG* msg);
void CloseRequested(Window& top);
void Minimized(Window& top);
void Restored(Window& top);
// The desktop gave the keyboard to a top-level window or took it away (to
// another program), on any display: reported, for screen readers.
void DesktopFocusChanged(Window& top, bool has);
// X's input focus went to a window not the program's: the window is
// deactivated, as Wine does (input.cpp); Activate brings it back.
void DisplayFocusLeft(Window& top);
// The active top-level window, and activating one: it takes the focus
// itself unless the focus is already inside it, as DefWindowProcA's
// WM_ACTIVATE does.
HWND ActiveWindow();
void Activate(HWND top);
// The window that receives keys. Moving it sends WM_KILLFOCUS to the one
// that had it, then WM_SETFOCUS to the new one.
HWND FocusWindow();
void MoveFocus(HWND hwnd);
void ForgetInputWindow(HWND hwnd);

// The keyboard (keyboard.cpp): which keys are down as the program has taken
// them from the queue, and the characters keys make.
int ScanCodeOf(int vk);               // PC set 1, as in a key message's lParam
void NoteKeyTaken(const MSG& msg);
bool IsKeyDown(int vk);
// The character a key makes with the keys now down (US layout), or 0.
int CharacterOf(int vk);

// ---- Controls and the message box -------------------------------------------

// Built-in classes (listbox.cpp, static.cpp, button.cpp, messagebox.cpp).
LRESULT CALLBACK ListBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK StaticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK MessageBoxProc(HWND, UINT, WPARAM, LPARAM);
extern const char kMessageBoxClass[];
// Lists shorten themselves to whole rows: the outer height a list of this
// style really takes for the height asked.
int IntegralListHeight(DWORD style, int height);
// The rows a list shows whole, at least one.
int PageRows(const Window& list);

// The open message boxes, innermost last (messagebox.cpp).
struct OpenBox {
  HWND box;
  HWND owner;
  std::string title;
  std::string text;
};
const std::vector<OpenBox>& OpenBoxes();

// A text as a control or a message box lays it out on screen: the text shown
// (CP932), its lines in order (each a piece of it, only blanks and line ends
// between them), where the first line starts in the client area, and the font.
struct ShownText {
  std::string text;
  std::vector<std::string> lines;
  POINT origin{0, 0};
  Font font = Font::kSystem;
};
ShownText StaticTextShown(const Window& w);  // static.cpp
bool BoxTextShown(HWND box, ShownText* shown);  // messagebox.cpp; false for no open box

// ---- The program's end ------------------------------------------------------

// Once no window is alive: resets the program's state (program.h) as the end
// of its process would. False, and nothing forgotten, if a window lives.
bool ForgetEndedProgram();

}  // namespace layer
