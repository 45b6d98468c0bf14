// The program's side of the accessible mirror: the window model's reports
// (windowevents.h), the listener Linux's screen-reader bridge also hears,
// passed to the page's mirror (Module.vantorelMirror, web/mirror.js) with
// what the page needs to show each window to a screen reader: its kind, its
// place on the top-level window's client area, its texts as UTF-8, its rows
// and their selection, whether it takes input, the picture drawn in it and a
// message box's text. The page's mirror reads nothing of the program itself.
#include "mirror.h"

#include "windowevents.h"

#include <emscripten.h>

#include <cstdint>

namespace layer {
namespace {

int IdOf(HWND h) { return static_cast<int>(reinterpret_cast<uintptr_t>(h)); }

// clang-format off
EM_JS(int, PageHasMirror, (), { return Module.vantorelMirror ? 1 : 0; });
EM_JS(void, PageMirrorCreated, (int id, int parent, int top, const char* kind, int multiple,
                                int rowHeight), {
  Module.vantorelMirror.created(id, parent, top, UTF8ToString(kind), multiple !== 0, rowHeight);
});
EM_JS(void, PageMirrorDestroyed, (int id), { Module.vantorelMirror.destroyed(id); });
EM_JS(void, PageMirrorShown, (int id, int shown), { Module.vantorelMirror.shown(id, shown !== 0); });
EM_JS(void, PageMirrorEnabled, (int id, int enabled), {
  Module.vantorelMirror.enabled(id, enabled !== 0);
});
EM_JS(void, PageMirrorPlace, (int id, int x, int y, int width, int height), {
  Module.vantorelMirror.place(id, x, y, width, height);
});
EM_JS(void, PageMirrorText, (int id, const char* text), {
  Module.vantorelMirror.text(id, UTF8ToString(text));
});
EM_JS(void, PageMirrorBoxText, (int id, const char* text), {
  Module.vantorelMirror.boxText(id, UTF8ToString(text));
});
EM_JS(void, PageMirrorRowAdded, (int id, int row, const char* text), {
  Module.vantorelMirror.rowAdded(id, row, UTF8ToString(text));
});
EM_JS(void, PageMirrorRowsRemoved, (int id), { Module.vantorelMirror.rowsRemoved(id); });
EM_JS(void, PageMirrorSelected, (int id, int row, int selected), {
  Module.vantorelMirror.selected(id, row, selected !== 0);
});
EM_JS(void, PageMirrorTopRow, (int id, int row), { Module.vantorelMirror.topRow(id, row); });
EM_JS(void, PageMirrorPicture, (int id, const char* name, int x, int y, int width, int height), {
  Module.vantorelMirror.picture(id, UTF8ToString(name), x, y, width, height);
});
// clang-format on

bool IsList(const Window& w) { return w.cls->proc == ListBoxProc; }

const char* KindOf(const Window& w) {
  if (w.cls->name == kMessageBoxClass) return "box";
  if (IsTopLevel(w)) return "window";
  if (IsList(w)) return "list";
  if (w.cls->proc == ButtonProc) return "button";
  if (w.cls->proc == StaticProc) return "text";
  return "other";
}

// As the learner reads it: statics and buttons without their "&" marks.
std::string ShownText(const Window& w) {
  if (IsTopLevel(w) || IsList(w)) return Cp932ToUtf8(w.text);
  return Cp932ToUtf8(WithoutPrefixes(w.text).text);
}

// The outer rectangle on the top-level window's client area.
void Place(Window& w) {
  if (IsTopLevel(w)) {
    RECT client = ClientRectOf(w);
    PageMirrorPlace(IdOf(w.handle), 0, 0, client.right, client.bottom);
    return;
  }
  Window* parent = Find(w.parent);
  POINT o = parent ? ClientOriginOnSurface(*parent) : POINT{0, 0};
  PageMirrorPlace(IdOf(w.handle), o.x + w.rect.left, o.y + w.rect.top, w.rect.right - w.rect.left,
                  w.rect.bottom - w.rect.top);
}

void TellEnabled(Window& w) {
  PageMirrorEnabled(IdOf(w.handle), TakesInput(w) ? 1 : 0);
  for (HWND c : w.children)
    if (Window* child = Find(c)) TellEnabled(*child);
}

void TellRows(Window& list) {
  for (size_t i = 0; i < list.list.rows.size(); i++) {
    PageMirrorRowAdded(IdOf(list.handle), static_cast<int>(i), Cp932ToUtf8(list.list.rows[i]).c_str());
    PageMirrorSelected(IdOf(list.handle), static_cast<int>(i), list.list.selected[i] ? 1 : 0);
  }
  PageMirrorTopRow(IdOf(list.handle), list.list.top);
}

void TellBoxText(Window& box) {
  for (const OpenBox& b : OpenBoxes())
    if (b.box == box.handle) PageMirrorBoxText(IdOf(box.handle), Cp932ToUtf8(b.text).c_str());
}

void Created(Window& w) {
  Window* parent = Find(w.parent);
  PageMirrorCreated(IdOf(w.handle), parent ? IdOf(parent->handle) : 0, IdOf(TopOf(w).handle),
                    KindOf(w), IsList(w) && (w.style & LBS_MULTIPLESEL) ? 1 : 0, kListRowHeight);
  PageMirrorText(IdOf(w.handle), ShownText(w).c_str());
  Place(w);
  PageMirrorShown(IdOf(w.handle), IsShown(w) ? 1 : 0);
  PageMirrorEnabled(IdOf(w.handle), TakesInput(w) ? 1 : 0);
  if (IsList(w)) TellRows(w);
}

// Showing a top-level window shows its children too.
void TellShown(Window& w) {
  PageMirrorShown(IdOf(w.handle), IsShown(w) ? 1 : 0);
  for (HWND c : w.children)
    if (Window* child = Find(c)) TellShown(*child);
}

void Listen(WindowEvent event, HWND hwnd, int row) {
  Window* w = Find(hwnd);
  if (!w) return;
  const int id = IdOf(hwnd);
  switch (event) {
    case WindowEvent::kCreated: Created(*w); return;
    case WindowEvent::kDestroyed: PageMirrorDestroyed(id); return;
    case WindowEvent::kShown:
    case WindowEvent::kHidden:
      // A box's text is known once it is open.
      if (event == WindowEvent::kShown && w->cls->name == kMessageBoxClass) TellBoxText(*w);
      TellShown(*w);
      return;
    case WindowEvent::kMoved: Place(*w); return;
    case WindowEvent::kEnabledChanged: TellEnabled(*w); return;
    case WindowEvent::kTextChanged: PageMirrorText(id, ShownText(*w).c_str()); return;
    case WindowEvent::kRowAdded:
      if (row >= 0 && row < static_cast<int>(w->list.rows.size()))
        PageMirrorRowAdded(id, row, Cp932ToUtf8(w->list.rows[row]).c_str());
      return;
    case WindowEvent::kRowsRemoved: PageMirrorRowsRemoved(id); return;
    case WindowEvent::kSelectionChanged:
      for (size_t i = 0; i < w->list.rows.size(); i++)
        if (row < 0 || static_cast<int>(i) == row)
          PageMirrorSelected(id, static_cast<int>(i), w->list.selected[i] ? 1 : 0);
      PageMirrorTopRow(id, w->list.top);
      return;
    case WindowEvent::kCaretMoved: PageMirrorTopRow(id, w->list.top); return;
    case WindowEvent::kPictureChanged: {
      const RECT& r = w->pictureRect;
      POINT o = ClientOriginOnSurface(*w);
      PageMirrorPicture(id, w->picture ? w->picture : "", o.x + r.left, o.y + r.top,
                        r.right - r.left, r.bottom - r.top);
      return;
    }
    case WindowEvent::kFocused:
    case WindowEvent::kActivated:
    case WindowEvent::kDesktopFocus:
      // The page's focus stays where the learner put it: the mirror keeps
      // none of the program's.
      return;
  }
}

// A left press and release at a point of a control's client area.
void ClickAt(Window& w, int x, int y) {
  Window& top = TopOf(w);
  POINT o = ClientOriginOnSurface(w);
  MouseButton(top, o.x + x, o.y + y, true, 1);
  MouseButton(top, o.x + x, o.y + y, false, 1);
}

}  // namespace

void StartMirror() {
  if (PageHasMirror()) SetWindowListener(Listen);
}

void MirrorClick(HWND control, int row) {
  Window* w = Find(control);
  if (!w || IsTopLevel(*w)) return;
  RECT client = ClientRectOf(*w);
  if (row < 0) {
    ClickAt(*w, client.right / 2, client.bottom / 2);
    return;
  }
  if (!IsList(*w) || row >= static_cast<int>(w->list.rows.size())) return;
  if (row < w->list.top || row >= w->list.top + PageRows(*w))
    SendMessageA(w->handle, LB_SETTOPINDEX, static_cast<WPARAM>(row), 0);
  ClickAt(*w, client.right / 2, (row - w->list.top) * kListRowHeight + kListRowHeight / 2);
}

}  // namespace layer
