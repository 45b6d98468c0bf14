// Which ATK object stands for what, and the window model's reports turned
// into ATK's signals, which the bridge sends to screen readers: windows
// created, shown, activated and destroyed; focus, also on a list's caret
// row; selections; texts renamed; rows added and removed. The ties between
// controls are read from the layout (a label above a list, marks beside
// choices), since the controls themselves name none.
#include "accessible.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <vector>

namespace layer::accessible {
namespace {

constexpr int kNearPixels = 8;  // how far apart a label and its list, or two lists, may be

struct Tree {
  AtkObject* root = nullptr;
  std::map<HWND, AtkObject*> windows;
  std::map<HWND, std::vector<AtkObject*>> rows;  // by list
  std::map<HWND, AtkObject*> boxTexts;           // by message box
  AtkObject* active = nullptr;                   // the active top-level window's object
  AtkObject* focused = nullptr;                  // what last took the focus: a window or a row
  bool away = false;                             // the desktop gave the keyboard to another program
};

// The bridge and its objects live for the process.
Tree& TheTree() {
  static Tree tree;
  return tree;
}

AtkObject* ParentObject(const Window& w) {
  return IsTopLevel(w) ? Root() : ObjectOf(w.parent);
}

// The object's place among its parent's children.
int IndexOf(const Window& w) {
  if (IsTopLevel(w)) {
    std::vector<Window*> tops = TopWindows();
    for (size_t i = 0; i < tops.size(); i++)
      if (tops[i] == &w) return static_cast<int>(i);
    return -1;
  }
  Window* parent = Find(w.parent);
  if (!parent) return -1;
  for (size_t i = 0; i < parent->children.size(); i++)
    if (parent->children[i] == w.handle) return static_cast<int>(i) + (IsMessageBox(*parent) ? 1 : 0);
  return -1;
}

void ChildAdded(AtkObject* parent, int index, AtkObject* child) {
  if (parent && index >= 0) g_signal_emit_by_name(parent, "children-changed::add", index, child);
}

void ChildRemoved(AtkObject* parent, int index, AtkObject* child) {
  if (parent && index >= 0) g_signal_emit_by_name(parent, "children-changed::remove", index, child);
}

void Drop(AtkObject* object) {
  Tree& t = TheTree();
  if (t.focused == object) t.focused = nullptr;
  if (t.active == object) t.active = nullptr;
  MarkDefunct(object);
  g_object_unref(object);
}

bool Overlap(LONG a0, LONG a1, LONG b0, LONG b1) { return std::max(a0, b0) < std::min(a1, b1); }

bool IsList(const Window* w) { return w && w->cls->proc == ListBoxProc; }

// -- what a row describes ---------------------------------------------------

void SetRowDescription(HWND list, int row) {
  AtkObject* object = RowObject(list, row);
  if (!object) return;
  std::string text;
  if (HWND marks = DescribingList(list)) {
    Window* m = Find(marks);
    if (row < static_cast<int>(m->list.rows.size())) text = Cp932ToUtf8(m->list.rows[row]);
  }
  atk_object_set_description(object, text.c_str());
}

void DescribeRowsOf(HWND marks) {
  HWND choices = DescribedList(marks);
  if (!choices) return;
  Window* c = Find(choices);
  for (size_t i = 0; i < c->list.rows.size(); i++) SetRowDescription(choices, static_cast<int>(i));
}

// -- the reports --------------------------------------------------------------

void SetName(AtkObject* object, const std::string& cp932) {
  atk_object_set_name(object, Cp932ToUtf8(cp932).c_str());
}

void Created(Window& w) {
  Tree& t = TheTree();
  if (t.windows.count(w.handle)) return;
  AtkObject* object = NewObject(Kind::kWindow, w.handle, -1, ParentObject(w));
  SetName(object, w.text);
  t.windows[w.handle] = object;
  if (IsMessageBox(w)) t.boxTexts[w.handle] = NewObject(Kind::kBoxText, w.handle, -1, object);
  ChildAdded(ParentObject(w), IndexOf(w), object);
  if (IsTopLevel(w)) g_signal_emit_by_name(object, "create");
}

void RowsRemoved(HWND list) {
  Tree& t = TheTree();
  auto it = t.rows.find(list);
  if (it == t.rows.end()) return;
  std::vector<AtkObject*> rows = std::move(it->second);
  t.rows.erase(it);
  AtkObject* parent = ObjectOf(list);
  for (int i = static_cast<int>(rows.size()) - 1; i >= 0; i--) {
    ChildRemoved(parent, i, rows[i]);
    Drop(rows[i]);
  }
  DescribeRowsOf(list);
}

void Destroyed(Window& w) {
  Tree& t = TheTree();
  auto it = t.windows.find(w.handle);
  if (it == t.windows.end()) return;
  AtkObject* object = it->second;
  RowsRemoved(w.handle);
  auto text = t.boxTexts.find(w.handle);
  if (text != t.boxTexts.end()) {
    Drop(text->second);
    t.boxTexts.erase(text);
  }
  if (IsTopLevel(w)) g_signal_emit_by_name(object, "destroy");
  ChildRemoved(ParentObject(w), IndexOf(w), object);
  t.windows.erase(it);
  Drop(object);
}

void ShowingChanged(Window& w) {
  AtkObject* object = ObjectOf(w.handle);
  if (!object) return;
  bool shown = IsShown(w);
  if (IsMessageBox(w) && shown) {
    // The box's text is known once it is open.
    SetName(BoxTextOf(w.handle), BoxText(w.handle));
  }
  atk_object_notify_state_change(object, ATK_STATE_VISIBLE, w.visible);
  atk_object_notify_state_change(object, ATK_STATE_SHOWING, shown);
}

void RowAdded(Window& list, int row) {
  Tree& t = TheTree();
  std::vector<AtkObject*>& rows = t.rows[list.handle];
  AtkObject* parent = ObjectOf(list.handle);
  while (static_cast<int>(rows.size()) <= row) {
    int i = static_cast<int>(rows.size());
    AtkObject* object = NewObject(Kind::kRow, list.handle, i, parent);
    SetName(object, list.list.rows[i]);
    rows.push_back(object);
    SetRowDescription(list.handle, i);
    ChildAdded(parent, i, object);
  }
  // A mark beside a choice describes it.
  if (HWND choices = DescribedList(list.handle)) SetRowDescription(choices, row);
}

void SelectionChanged(Window& list, int row) {
  auto notify = [&](int i) {
    if (AtkObject* object = RowObject(list.handle, i))
      atk_object_notify_state_change(object, ATK_STATE_SELECTED, list.list.selected[i]);
  };
  if (row >= 0) notify(row);
  else
    for (size_t i = 0; i < list.list.rows.size(); i++) notify(static_cast<int>(i));
  if (AtkObject* object = ObjectOf(list.handle)) g_signal_emit_by_name(object, "selection-changed");
}

// What has the focus for a screen reader: a list's caret row while the list
// holds it, else the focus window itself.
AtkObject* FocusObject() {
  Window* w = Find(FocusWindow());
  if (!w) return nullptr;
  if (IsList(w) && !w->list.rows.empty()) return RowObject(w->handle, w->list.caret);
  return ObjectOf(w->handle);
}

void FocusMoved() {
  Tree& t = TheTree();
  AtkObject* now = FocusObject();
  if (now == t.focused) return;
  AtkObject* was = t.focused;
  t.focused = now;
  if (was) {
    atk_object_notify_state_change(was, ATK_STATE_FOCUSED, FALSE);
    // The list itself, when its row had the focus.
    if (KindOf(was) == Kind::kRow && (!now || WindowOf(now) != WindowOf(was)))
      if (AtkObject* list = ObjectOf(WindowOf(was)))
        atk_object_notify_state_change(list, ATK_STATE_FOCUSED, FALSE);
  }
  if (!now) return;
  if (KindOf(now) == Kind::kRow) {
    AtkObject* list = ObjectOf(WindowOf(now));
    bool sameList = was && KindOf(was) == Kind::kRow && WindowOf(was) == WindowOf(now);
    if (list && !sameList) atk_object_notify_state_change(list, ATK_STATE_FOCUSED, TRUE);
    if (list) g_signal_emit_by_name(list, "active-descendant-changed", now);
  }
  atk_object_notify_state_change(now, ATK_STATE_FOCUSED, TRUE);
}

void Activated(HWND top) {
  Tree& t = TheTree();
  AtkObject* now = ObjectOf(top);
  if (now == t.active) return;
  if (t.active) {
    atk_object_notify_state_change(t.active, ATK_STATE_ACTIVE, FALSE);
    g_signal_emit_by_name(t.active, "deactivate");
  }
  t.active = now;
  if (now) {
    atk_object_notify_state_change(now, ATK_STATE_ACTIVE, TRUE);
    g_signal_emit_by_name(now, "activate");
  }
}

// The desktop took the keyboard from the program's active window, or gave it
// back to one of its windows. A message box opening or closing moves the
// desktop's keyboard between the program's own windows, which the
// activation reports already tell; only leaving the active window counts.
void DesktopFocus(HWND top, bool has) {
  Tree& t = TheTree();
  if (has == !t.away || (!has && top != ActiveWindow())) return;
  if (has) {
    t.away = false;
    AnnounceActiveWindow();
    return;
  }
  t.away = true;
  if (t.active) {
    atk_object_notify_state_change(t.active, ATK_STATE_ACTIVE, FALSE);
    g_signal_emit_by_name(t.active, "deactivate");
  }
  if (t.focused) {
    atk_object_notify_state_change(t.focused, ATK_STATE_FOCUSED, FALSE);
    if (KindOf(t.focused) == Kind::kRow)
      if (AtkObject* list = ObjectOf(WindowOf(t.focused)))
        atk_object_notify_state_change(list, ATK_STATE_FOCUSED, FALSE);
  }
}

}  // namespace

bool DesktopAway() { return TheTree().away; }

void AnnounceActiveWindow() {
  Tree& t = TheTree();
  if (AtkObject* active = t.active) {
    atk_object_notify_state_change(active, ATK_STATE_ACTIVE, TRUE);
    g_signal_emit_by_name(active, "activate");
  }
  if (t.focused) atk_object_notify_state_change(t.focused, ATK_STATE_FOCUSED, TRUE);
}

AtkObject* Root() {
  Tree& t = TheTree();
  if (!t.root) {
    t.root = NewObject(Kind::kApplication, nullptr, -1, nullptr);
    // The file's name, as it was started; D-Bus takes UTF-8 only.
    gchar* name = g_utf8_make_valid(program_invocation_short_name, -1);
    atk_object_set_name(t.root, name);
    g_free(name);
  }
  return t.root;
}

AtkObject* ObjectOf(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return nullptr;
  Tree& t = TheTree();
  auto it = t.windows.find(hwnd);
  if (it != t.windows.end()) return it->second;
  Created(*w);  // a window made before the bridge began
  return t.windows[hwnd];
}

AtkObject* RowObject(HWND list, int row) {
  Window* w = Find(list);
  if (!IsList(w) || row < 0 || row >= static_cast<int>(w->list.rows.size())) return nullptr;
  std::vector<AtkObject*>& rows = TheTree().rows[list];
  if (row >= static_cast<int>(rows.size())) RowAdded(*w, static_cast<int>(w->list.rows.size()) - 1);
  return rows[row];
}

AtkObject* BoxTextOf(HWND box) {
  auto it = TheTree().boxTexts.find(box);
  return it == TheTree().boxTexts.end() ? nullptr : it->second;
}

bool IsMessageBox(const Window& w) { return w.cls && w.cls->name == kMessageBoxClass; }

std::string BoxText(HWND box) {
  for (const OpenBox& b : OpenBoxes())
    if (b.box == box) return b.text;
  return std::string();
}

HWND LabelOf(HWND list) {
  Window* w = Find(list);
  if (!IsList(w) || IsTopLevel(*w)) return nullptr;
  HWND best = nullptr;
  LONG bestGap = kNearPixels + 1;
  for (HWND c : Find(w->parent)->children) {
    Window* s = Find(c);
    if (!s || s->cls->proc != StaticProc) continue;
    LONG gap = w->rect.top - s->rect.bottom;
    if (gap < 0 || gap >= bestGap) continue;
    if (!Overlap(s->rect.left, s->rect.right, w->rect.left, w->rect.right)) continue;
    best = c;
    bestGap = gap;
  }
  return best;
}

HWND LabelledBy(HWND label) {
  Window* s = Find(label);
  if (!s || s->cls->proc != StaticProc || IsTopLevel(*s)) return nullptr;
  for (HWND c : Find(s->parent)->children)
    if (LabelOf(c) == label) return c;
  return nullptr;
}

HWND DescribingList(HWND list) {
  Window* w = Find(list);
  if (!IsList(w) || IsTopLevel(*w)) return nullptr;
  const LONG width = w->rect.right - w->rect.left;
  for (HWND c : Find(w->parent)->children) {
    Window* m = Find(c);
    if (!IsList(m) || m == w || m->rect.top != w->rect.top) continue;
    if (m->rect.right - m->rect.left >= width) continue;
    LONG gap = m->rect.right <= w->rect.left ? w->rect.left - m->rect.right
                                              : m->rect.left - w->rect.right;
    if (gap >= 0 && gap <= kNearPixels) return c;
  }
  return nullptr;
}

HWND DescribedList(HWND list) {
  Window* m = Find(list);
  if (!IsList(m) || IsTopLevel(*m)) return nullptr;
  for (HWND c : Find(m->parent)->children)
    if (DescribingList(c) == list) return c;
  return nullptr;
}

void Listen(WindowEvent event, HWND hwnd, int row) {
  Window* w = Find(hwnd);
  switch (event) {
    case WindowEvent::kCreated:
      if (w) Created(*w);
      return;
    case WindowEvent::kDestroyed:
      if (w) Destroyed(*w);
      return;
    case WindowEvent::kShown:
    case WindowEvent::kHidden:
      if (w) ShowingChanged(*w);
      return;
    case WindowEvent::kMoved:
      return;  // places are worked out when asked
    case WindowEvent::kPictureDrawn:
      return;  // not offered over AT-SPI
    case WindowEvent::kEnabledChanged:
      if (AtkObject* object = ObjectOf(hwnd)) {
        atk_object_notify_state_change(object, ATK_STATE_ENABLED, TakesInput(*w));
        atk_object_notify_state_change(object, ATK_STATE_SENSITIVE, TakesInput(*w));
      }
      return;
    case WindowEvent::kTextChanged:
      if (AtkObject* object = ObjectOf(hwnd)) SetName(object, w->text);
      return;
    case WindowEvent::kRowAdded:
      if (IsList(w)) RowAdded(*w, row);
      return;
    case WindowEvent::kRowsRemoved:
      RowsRemoved(hwnd);
      return;
    case WindowEvent::kSelectionChanged:
      if (IsList(w)) SelectionChanged(*w, row);
      return;
    case WindowEvent::kCaretMoved:
    case WindowEvent::kFocused:
      FocusMoved();
      return;
    case WindowEvent::kActivated:
      Activated(hwnd);
      return;
    case WindowEvent::kDesktopFocus:
      DesktopFocus(hwnd, row != 0);
      return;
  }
}

}  // namespace layer::accessible
