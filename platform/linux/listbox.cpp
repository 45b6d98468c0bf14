// The "LISTBOX" control: rows in the order added (never sorted), a single
// selection or, with LBS_MULTIPLESEL, a click that toggles a row;
// LBN_SELCHANGE to the parent with LBS_NOTIFY; 18-pixel rows, the control
// shortened to whole rows; no scroll bar. Drawn white with black text, the
// selected rows in the system highlight colour.
#include "windowmodel.h"

#include <cstring>

namespace layer {
namespace {

// An index sent as a negative number wraps to a huge unsigned WPARAM, so this one comparison
// rejects it too.
bool IsRow(const ListData& list, WPARAM index) { return index < list.rows.size(); }

// Rows start at client y 0 with no scroll offset: with 18-pixel rows, row 2 covers y 36 up to, not
// including, 54.
void InvalidateRow(Window& w, int row) {
  RECT client = ClientRectOf(w);
  Invalidate(w, RECT{0, row * kListRowHeight, client.right, (row + 1) * kListRowHeight}, true);
}

// Returns true when the selection changed.
bool Click(Window& w, int y) {
  ListData& list = w.list;
  // Tested before the division, which truncates toward zero: y = -5 would otherwise give row 0.
  if (y < 0) return false;
  size_t row = static_cast<size_t>(y / kListRowHeight);
  if (row >= list.rows.size()) return false;
  if (w.style & LBS_MULTIPLESEL) {
    list.selected[row] = !list.selected[row];
    InvalidateRow(w, static_cast<int>(row));
    return true;
  }
  // Only rows whose state differs are changed and repainted, so a click on the row already
  // selected returns false and the parent hears nothing.
  bool changed = false;
  for (size_t i = 0; i < list.selected.size(); i++) {
    bool want = i == row;
    if (list.selected[i] == want) continue;
    list.selected[i] = want;
    InvalidateRow(w, static_cast<int>(i));
    changed = true;
  }
  return changed;
}

void Paint(HWND hwnd, Window& w) {
  PAINTSTRUCT ps;
  BeginPaint(hwnd, &ps);
  PaintTarget t = TargetOf(w);
  RECT client = ClientRectOf(w);
  FillClient(t, client, kWhite);
  int textTop = (kListRowHeight - TextLineHeight()) / 2;
  for (size_t i = 0; i < w.list.rows.size(); i++) {
    int top = static_cast<int>(i) * kListRowHeight;
    // A row that starts inside the client area is still drawn when its lower part is cut off.
    if (top >= client.bottom) break;
    uint32_t ink = kBlack;
    if (w.list.selected[i]) {
      FillClient(t, RECT{0, top, client.right, top + kListRowHeight}, kHighlight);
      ink = kHighlightText;
    }
    TextClient(t, 2, top + textTop, w.list.rows[i], ink);
  }
  EndPaint(hwnd, &ps);
}

LRESULT SetSel(Window& w, WPARAM select, LPARAM index) {
  // Only a multiple-selection list takes LB_SETSEL, as on Windows.
  if (!(w.style & LBS_MULTIPLESEL)) return LB_ERR;
  ListData& list = w.list;
  // Index -1 applies the state to all rows at once.
  if (index == -1) {
    for (size_t i = 0; i < list.selected.size(); i++) list.selected[i] = select != 0;
    InvalidateAll(w);
    return 0;
  }
  if (index < 0 || !IsRow(list, static_cast<WPARAM>(index))) return LB_ERR;
  // Unlike a click, a selection set by message sends the parent no LBN_SELCHANGE.
  list.selected[index] = select != 0;
  InvalidateRow(w, static_cast<int>(index));
  return 0;
}

}  // namespace

// With a border, height 100 gives (100 - 2) / 18 = 5 rows, hence 5 * 18 + 2 = 92. A height too
// small for one row is kept as it is.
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
      // `selected` runs parallel to `rows` and must grow with it, since both are read with the
      // same index.
      list.selected.push_back(false);
      InvalidateRow(*w, static_cast<int>(list.rows.size() - 1));
      return static_cast<LRESULT>(list.rows.size() - 1);
    case LB_RESETCONTENT:
      list = ListData();
      InvalidateAll(*w);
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
      // Copies the terminating null as well, so the caller's buffer needs one byte more than
      // LB_GETTEXTLEN reports.
      memcpy(reinterpret_cast<char*>(lParam), list.rows[wParam].c_str(), list.rows[wParam].size() + 1);
      return static_cast<LRESULT>(list.rows[wParam].size());
    case LB_GETITEMHEIGHT:
      return kListRowHeight;
    case WM_LBUTTONDOWN: {
      // The cast to short restores the sign of y: 0xFFFB becomes -5, which Click rejects, instead
      // of 65531.
      if (!Click(*w, static_cast<short>(HIWORD(lParam)))) return 0;
      // Sent after the selection has been updated, so the parent's handler can already read the
      // new state with LB_GETSEL.
      if (w->style & LBS_NOTIFY)
        SendMessageA(w->parent, WM_COMMAND, MAKEWPARAM(w->id, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(hwnd));
      return 0;
    }
    case WM_PAINT:
      Paint(hwnd, *w);
      return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace layer
