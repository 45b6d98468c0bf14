// The "LISTBOX" control: rows in the order added (never sorted), a single
// selection or, with LBS_MULTIPLESEL, a click that toggles a row;
// LBN_SELCHANGE to the parent with LBS_NOTIFY; 18-pixel rows, the control
// shortened to whole rows; no scroll bar. Drawn white with black text, the
// selected rows in the system highlight colour, the caret row with the
// dotted focus mark while the list holds the focus.
//
// A press takes the focus and puts the caret on the row. With the focus the
// caret keys, Home, End, Page Up and Page Down move the caret (a page is one
// row short of what the list shows), Space toggles the caret row of a
// multiple-selection list, and a typed character moves to the next row that
// begins with it; a single-selection list selects the caret row. The list
// scrolls to keep the caret in view, and the wheel scrolls the list under
// the pointer three rows a notch, even without a scroll bar. The second press
// of a double-click only notifies (LBN_DBLCLK), so it leaves the selection as
// the first press set it. While the left button is held after a press on the
// list, the caret follows the pointer and the selection stays as the press
// made it; a pointer above or below the list moves the caret to the row just
// past those shown, scrolling the list by that row.
#include "windowevents.h"
#include "windowmodel.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace layer {
namespace {

// Where a row's text begins, measured on the reference.
constexpr int kTextLeft = 1;
constexpr int kTextTop = 0;

bool IsRow(const ListData& list, WPARAM index) { return index < list.rows.size(); }

void InvalidateRow(Window& w, int row) {
  RECT client = ClientRectOf(w);
  int y = (row - w.list.top) * kListRowHeight;
  Invalidate(w, RECT{0, y, client.right, y + kListRowHeight}, true);
}

int RowCount(const ListData& list) { return static_cast<int>(list.rows.size()); }

void Notify(HWND hwnd, const Window& w, WORD code) {
  if (w.style & LBS_NOTIFY)
    SendMessageA(w.parent, WM_COMMAND, MAKEWPARAM(w.id, code), reinterpret_cast<LPARAM>(hwnd));
}

void SetTop(Window& w, int top) {
  int last = std::max(0, RowCount(w.list) - PageRows(w));
  top = std::clamp(top, 0, last);
  if (top == w.list.top) return;
  w.list.top = top;
  InvalidateAll(w);
}

void ScrollIntoView(Window& w, int row) {
  if (row < w.list.top) SetTop(w, row);
  else if (row >= w.list.top + PageRows(w)) SetTop(w, row - PageRows(w) + 1);
}

void SetCaret(Window& w, int row) {
  if (row != w.list.caret) {
    InvalidateRow(w, w.list.caret);
    InvalidateRow(w, row);
    w.list.caret = row;
    Tell(WindowEvent::kCaretMoved, w.handle, row);
  }
  ScrollIntoView(w, row);
}

// Returns true when the selection changed.
bool SelectOnly(Window& w, int row) {
  ListData& list = w.list;
  bool changed = false;
  for (int i = 0; i < RowCount(list); i++) {
    bool want = i == row;
    if (list.selected[i] == want) continue;
    list.selected[i] = want;
    InvalidateRow(w, i);
    Tell(WindowEvent::kSelectionChanged, w.handle, i);
    changed = true;
  }
  return changed;
}

void Toggle(Window& w, int row) {
  w.list.selected[row] = !w.list.selected[row];
  InvalidateRow(w, row);
  Tell(WindowEvent::kSelectionChanged, w.handle, row);
}

// The row under a point of the client area, or -1 below the last row.
int RowAt(const Window& w, int y) {
  if (y < 0) return -1;
  int row = w.list.top + y / kListRowHeight;
  return row < RowCount(w.list) ? row : -1;
}

void OnPress(HWND hwnd, Window& w, int y) {
  SetFocus(hwnd);
  int row = RowAt(w, y);
  if (row < 0) return;
  SetCaret(w, row);
  bool changed = true;
  if (w.style & LBS_MULTIPLESEL) Toggle(w, row);
  else changed = SelectOnly(w, row);
  if (changed) Notify(hwnd, w, LBN_SELCHANGE);
}

// The row a pointer held down points at: the one under it, or the row just
// past those shown when it is above or below the list. Where that is no row
// (below the rows of a list that does not fill its place, above the first
// row) the caret stays.
int DragRow(const Window& w, int y) {
  if (y < 0) return w.list.top - 1;
  if (y >= ClientRectOf(w).bottom) return w.list.top + PageRows(w);
  return RowAt(w, y);
}

void OnDrag(Window& w, WPARAM buttons, int y) {
  if (!(buttons & kMkLButton)) return;
  int row = DragRow(w, y);
  if (row >= 0 && row < RowCount(w.list)) SetCaret(w, row);
}

// Where a navigation key takes the caret, before it is kept to the rows;
// false for another key.
bool CaretAfterKey(const Window& w, WPARAM key, int* row) {
  int caret = w.list.caret, page = PageRows(w);
  switch (key) {
    case VK_UP:
    case VK_LEFT: *row = caret - 1; return true;
    case VK_DOWN:
    case VK_RIGHT: *row = caret + 1; return true;
    case VK_HOME: *row = 0; return true;
    case VK_END: *row = RowCount(w.list) - 1; return true;
    case VK_PRIOR: *row = caret - (page - 1); return true;
    case VK_NEXT: *row = caret + (page - 1); return true;
  }
  return false;
}

// The caret moves alone in a multiple-selection list; a single-selection
// list selects the row it moves to.
void MoveCaretTo(HWND hwnd, Window& w, int row) {
  SetCaret(w, row);
  if (!(w.style & LBS_MULTIPLESEL) && SelectOnly(w, row)) Notify(hwnd, w, LBN_SELCHANGE);
}

void OnKey(HWND hwnd, Window& w, WPARAM key) {
  if (RowCount(w.list) == 0) return;
  if (key == VK_SPACE) {
    if (!(w.style & LBS_MULTIPLESEL)) return;
    Toggle(w, w.list.caret);
    Notify(hwnd, w, LBN_SELCHANGE);
    return;
  }
  int row;
  if (!CaretAfterKey(w, key, &row)) return;
  MoveCaretTo(hwnd, w, std::clamp(row, 0, RowCount(w.list) - 1));
}

// The next row after the caret, wrapping round, whose text begins with the
// character (letters in either case).
void OnCharacter(HWND hwnd, Window& w, WPARAM c) {
  int n = RowCount(w.list);
  if (n == 0 || c < 0x20 || c > 0x7E) return;
  for (int i = 1; i <= n; i++) {
    int row = (w.list.caret + i) % n;
    const std::string& text = w.list.rows[row];
    if (!text.empty() && tolower(static_cast<unsigned char>(text[0])) == tolower(static_cast<int>(c))) {
      MoveCaretTo(hwnd, w, row);
      return;
    }
  }
}

// Whole notches scroll; a smooth wheel's smaller steps add up to them.
void OnWheel(Window& w, int delta) {
  ListData& list = w.list;
  list.wheelRest += delta;
  int notches = list.wheelRest / WHEEL_DELTA;
  if (notches == 0) return;
  list.wheelRest -= notches * WHEEL_DELTA;
  SetTop(w, list.top - notches * std::min(kWheelScrollLines, PageRows(w)));
}

void Paint(HWND hwnd, Window& w) {
  PAINTSTRUCT ps;
  BeginPaint(hwnd, &ps);
  PaintTarget t = TargetOf(w);
  RECT client = ClientRectOf(w);
  FillClient(t, client, SystemColor(kColorWindow));
  for (size_t i = static_cast<size_t>(w.list.top); i < w.list.rows.size(); i++) {
    int top = (static_cast<int>(i) - w.list.top) * kListRowHeight;
    if (top >= client.bottom) break;
    uint32_t ink = SystemColor(kColorWindowText);
    if (w.list.selected[i]) {
      FillClient(t, RECT{0, top, client.right, top + kListRowHeight}, SystemColor(kColorHighlight));
      ink = SystemColor(kColorHighlightText);
    }
    TextClient(t, kTextLeft, top + kTextTop, w.list.rows[i], ink);
  }
  // The caret is always a row, or 0 in an empty list, whose focus mark lies
  // over its first row's place, as the reference draws it.
  if (GetFocus() == hwnd) {
    int top = (w.list.caret - w.list.top) * kListRowHeight;
    FocusRectClient(t, RECT{0, top, client.right, top + kListRowHeight});
  }
  EndPaint(hwnd, &ps);
}

LRESULT SetSel(Window& w, WPARAM select, LPARAM index) {
  // Only a multiple-selection list takes LB_SETSEL, as on Windows.
  if (!(w.style & LBS_MULTIPLESEL)) return LB_ERR;
  ListData& list = w.list;
  if (index == -1) {
    for (size_t i = 0; i < list.selected.size(); i++) list.selected[i] = select != 0;
    InvalidateAll(w);
    Tell(WindowEvent::kSelectionChanged, w.handle, -1);
    return 0;
  }
  if (index < 0 || !IsRow(list, static_cast<WPARAM>(index))) return LB_ERR;
  list.selected[index] = select != 0;
  InvalidateRow(w, static_cast<int>(index));
  Tell(WindowEvent::kSelectionChanged, w.handle, static_cast<int>(index));
  return 0;
}

}  // namespace

int PageRows(const Window& w) { return std::max(1, ClientRectOf(w).bottom / kListRowHeight); }

int IntegralListHeight(DWORD style, int height) {
  if (style & LBS_NOINTEGRALHEIGHT) return height;
  int border = (style & WS_BORDER) ? 1 : 0;
  int rows = (height - 2 * border) / kListRowHeight;
  if (rows < 1) return height;
  return rows * kListRowHeight + 2 * border;
}

LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  ListData& list = w->list;
  switch (msg) {
    case LB_ADDSTRING:
      list.rows.push_back(lParam ? reinterpret_cast<const char*>(lParam) : "");
      list.selected.push_back(false);
      InvalidateRow(*w, static_cast<int>(list.rows.size() - 1));
      Tell(WindowEvent::kRowAdded, hwnd, static_cast<int>(list.rows.size() - 1));
      return static_cast<LRESULT>(list.rows.size() - 1);
    case LB_RESETCONTENT:
      list = ListData();
      InvalidateAll(*w);
      Tell(WindowEvent::kRowsRemoved, hwnd);
      return 0;
    case LB_GETCOUNT:
      return static_cast<LRESULT>(list.rows.size());
    case LB_GETSEL:
      return IsRow(list, wParam) ? (list.selected[wParam] ? 1 : 0) : LB_ERR;
    case LB_SETSEL:
      return SetSel(*w, wParam, lParam);
    case LB_GETTEXTLEN:
      return IsRow(list, wParam) ? static_cast<LRESULT>(list.rows[wParam].size()) : LB_ERR;
    case LB_GETTEXT:
      if (!IsRow(list, wParam) || !lParam) return LB_ERR;
      memcpy(reinterpret_cast<char*>(lParam), list.rows[wParam].c_str(), list.rows[wParam].size() + 1);
      return static_cast<LRESULT>(list.rows[wParam].size());
    case LB_GETITEMHEIGHT:
      return kListRowHeight;
    case LB_GETTOPINDEX:
      return list.top;
    case LB_SETTOPINDEX:
      if (wParam >= list.rows.size() && !(wParam == 0 && list.rows.empty())) return LB_ERR;
      SetTop(*w, static_cast<int>(wParam));
      return 0;
    case LB_GETCARETINDEX:
      return list.caret;
    case LB_SETCARETINDEX:
      if (!IsRow(list, wParam)) return LB_ERR;
      SetCaret(*w, static_cast<int>(wParam));
      return 0;
    case WM_LBUTTONDOWN:
      OnPress(hwnd, *w, static_cast<short>(HIWORD(lParam)));
      return 0;
    case WM_MOUSEMOVE:
      OnDrag(*w, wParam, static_cast<short>(HIWORD(lParam)));
      return 0;
    case WM_LBUTTONDBLCLK:
      Notify(hwnd, *w, LBN_DBLCLK);
      return 0;
    case WM_KEYDOWN:
      OnKey(hwnd, *w, wParam);
      return 0;
    case WM_CHAR:
      OnCharacter(hwnd, *w, wParam);
      return 0;
    case WM_MOUSEWHEEL:
      OnWheel(*w, GET_WHEEL_DELTA_WPARAM(wParam));
      return 0;
    case WM_SETFOCUS:
      InvalidateRow(*w, list.caret);
      Notify(hwnd, *w, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      InvalidateRow(*w, list.caret);
      Notify(hwnd, *w, LBN_KILLFOCUS);
      return 0;
    case WM_PAINT:
      Paint(hwnd, *w);
      return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace layer
