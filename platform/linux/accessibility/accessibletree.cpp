// Which ATK object stands for what, and the window model's reports turned
// into ATK's signals, which the bridge sends to screen readers: windows
// created, shown, activated and destroyed; focus, also on a list's caret
// row, told when the program waits, with what else changed around it;
// selections; texts renamed; rows added and removed; the picture a window
// shows. The ties between controls are read from the layout (a label above
// a list, marks beside choices, a picture below them), since the controls
// themselves name none.
#include "accessible.h"

#include "resources/picture_descriptions.h"

#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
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
  std::map<HWND, AtkObject*> images;             // by top-level window, while its picture shows
  AtkObject* active = nullptr;                   // the active top-level window's object
  AtkObject* focused = nullptr;                  // what last took the focus: a window or a row
  bool away = false;                             // the desktop gave the keyboard to another program
  // What the program changed since it last waited, told with the focus
  // when it next waits (see TellTurn).
  bool focusMoved = false;
  std::vector<HWND> textsChanged;                // static controls, in the order changed
  std::vector<HWND> marked;                      // lists whose rows describe another's, filled
  AtkObject* imageShown = nullptr;               // a picture that came into view
  AtkObject* newsOn = nullptr;                   // the object whose description tells them
};

// The bridge and its objects live for the process.
Tree& TheTree() {
  static Tree tree;
  return tree;
}

void DropImage(HWND top);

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

// A choice row is described by the mark beside it, and a mark by the choice
// it marks, so that each is heard with the other.
void SetRowDescription(HWND list, int row) {
  AtkObject* object = RowObject(list, row);
  if (!object) return;
  std::string text;
  HWND beside = DescribingList(list);
  if (!beside) beside = DescribedList(list);
  if (Window* b = Find(beside))
    if (row < static_cast<int>(b->list.rows.size())) text = Cp932ToUtf8(b->list.rows[row]);
  atk_object_set_description(object, text.c_str());
}

void DescribeRows(HWND list) {
  Window* w = Find(list);
  if (!w) return;
  for (size_t i = 0; i < w->list.rows.size(); i++) SetRowDescription(list, static_cast<int>(i));
}

void DescribeRowsBeside(HWND list) {
  DescribeRows(DescribedList(list));
  DescribeRows(DescribingList(list));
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
  DescribeRowsBeside(list);
}

void Destroyed(Window& w) {
  Tree& t = TheTree();
  auto it = t.windows.find(w.handle);
  if (it == t.windows.end()) return;
  AtkObject* object = it->second;
  if (IsTopLevel(w)) DropImage(w.handle);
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
  // A mark and the choice beside it describe each other.
  if (HWND choices = DescribedList(list.handle)) {
    SetRowDescription(choices, row);
    Tree& tree = TheTree();
    if (std::find(tree.marked.begin(), tree.marked.end(), list.handle) == tree.marked.end())
      tree.marked.push_back(list.handle);
  }
  if (HWND marks = DescribingList(list.handle)) SetRowDescription(marks, row);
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
    t.focused = FocusObject();
    t.focusMoved = false;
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

// -- the picture ----------------------------------------------------------------

// A window's picture shows unless one of its shown controls lies over it,
// all but a sliver narrower than a row of text (a list keeps to whole rows,
// so it may end a few pixels short of the picture's edge).
const char* ShownPicture(const Window& top) {
  if (!top.picture || !IsShown(top)) return nullptr;
  const RECT& p = top.pictureRect;
  const LONG sliver = kListRowHeight - 1;
  for (HWND c : top.children) {
    Window* w = Find(c);
    if (w && IsShown(*w) && w->rect.left <= p.left + sliver && w->rect.top <= p.top + sliver &&
        w->rect.right >= p.right - sliver && w->rect.bottom >= p.bottom - sliver)
      return nullptr;
  }
  return top.picture;
}

void DropImage(HWND top) {
  Tree& t = TheTree();
  auto it = t.images.find(top);
  if (it == t.images.end()) return;
  AtkObject* image = it->second;
  const int index = atk_object_get_index_in_parent(image);
  t.images.erase(it);
  if (t.imageShown == image) t.imageShown = nullptr;
  ChildRemoved(ObjectOf(top), index, image);
  Drop(image);
}

// The picture's object follows what shows: made when a picture comes into
// view, dropped when it goes or another takes its place.
void UpdateImage(HWND top) {
  Window* w = Find(top);
  if (!w || !IsTopLevel(*w)) return;
  Tree& t = TheTree();
  const char* picture = ShownPicture(*w);
  const char* text = picture ? PictureDescription(picture) : nullptr;
  auto it = t.images.find(top);
  if (it != t.images.end()) {
    if (text && strcmp(atk_object_get_name(it->second), text) == 0) return;
    DropImage(top);
  }
  if (!text) return;
  AtkObject* frame = ObjectOf(top);
  AtkObject* image = NewObject(Kind::kImage, top, -1, frame);
  atk_object_set_name(image, text);
  t.images[top] = image;
  t.imageShown = image;
  ChildAdded(frame, atk_object_get_index_in_parent(image), image);
}

void UpdateImageAround(HWND hwnd) {
  if (Window* w = Find(hwnd)) UpdateImage(TopOf(*w).handle);
}

// -- what a turn changed ----------------------------------------------------------

void AddOnce(std::vector<HWND>* list, HWND hwnd) {
  if (std::find(list->begin(), list->end(), hwnd) == list->end()) list->push_back(hwnd);
}

void AddLine(std::string* news, const std::string& utf8) {
  if (utf8.empty()) return;
  if (!news->empty()) *news += "\n";
  *news += utf8;
}

// What changed in the window of `focus` since the program last waited, as
// the learner would see it: the texts shown anew, a picture come into view,
// and marks written beside choices, each mark with its choice. Forgotten
// once told.
std::string TakeNews(AtkObject* focus) {
  Tree& t = TheTree();
  std::string news;
  Window* f = focus ? Find(WindowOf(focus)) : nullptr;
  Window* top = f ? &TopOf(*f) : nullptr;
  for (HWND h : t.textsChanged) {
    Window* w = Find(h);
    if (w && top && &TopOf(*w) == top && IsShown(*w))
      AddLine(&news, Cp932ToUtf8(StaticTextShown(*w).text));
  }
  if (t.imageShown && top && WindowOf(t.imageShown) == top->handle)
    AddLine(&news, atk_object_get_name(t.imageShown));
  for (HWND m : t.marked) {
    Window* marks = Find(m);
    Window* choices = Find(DescribedList(m));
    if (!marks || !choices || !top || &TopOf(*marks) != top) continue;
    for (size_t i = 0; i < marks->list.rows.size() && i < choices->list.rows.size(); i++)
      AddLine(&news, Cp932ToUtf8(marks->list.rows[i] + " " + choices->list.rows[i]));
  }
  t.textsChanged.clear();
  t.marked.clear();
  t.imageShown = nullptr;
  return news;
}

}  // namespace

bool DesktopAway() { return TheTree().away; }

// The focus is told once the program is done with what it was doing, after
// the names it changed meanwhile: a screen reader then speaks a changed
// caption (which it compares with the one it read at the last focus) before
// the control now focused. What else changed in the window becomes the
// focused control's description, told with the focus or, where the focus
// stayed, as a change of it: screen readers present the focused object's
// description, and nothing of a label that is not focused.
void TellTurn() {
  Tree& t = TheTree();
  if (t.away) return;
  AtkObject* now = FocusObject();
  std::string news = TakeNews(now);
  if (t.newsOn && (t.newsOn != now || !news.empty())) {
    if (t.newsOn != now) atk_object_set_description(t.newsOn, "");
    t.newsOn = nullptr;
  }
  if (!news.empty() && now && KindOf(now) != Kind::kRow) {
    atk_object_set_description(now, news.c_str());
    t.newsOn = now;
  }
  if (t.focusMoved) {
    t.focusMoved = false;
    FocusMoved();
  }
}

void CatchUp() {
  for (Window* top : TopWindows()) {
    ObjectOf(top->handle);
    UpdateImage(top->handle);
  }
  Activated(ActiveWindow());
  TheTree().focusMoved = true;
}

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

AtkObject* ImageOf(HWND top) {
  auto it = TheTree().images.find(top);
  return it == TheTree().images.end() ? nullptr : it->second;
}

const char* PictureDescription(const char* resource) {
  for (const ::PictureDescription& d : PICTURE_DESCRIPTIONS)
    if (strcasecmp(d.name, resource) == 0) return d.text;
  return nullptr;
}

HWND PictureLabel(HWND top) {
  Window* w = Find(top);
  if (!w || !w->picture) return nullptr;
  const RECT& p = w->pictureRect;
  for (HWND c : w->children) {
    Window* list = Find(c);
    if (!IsList(list)) continue;
    LONG gap = p.top - list->rect.bottom;
    if (gap < 0 || gap > kNearPixels || !Overlap(list->rect.left, list->rect.right, p.left, p.right))
      continue;
    if (HWND label = LabelOf(c)) return label;
  }
  return nullptr;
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
      UpdateImageAround(hwnd);
      return;
    case WindowEvent::kMoved:
      // Places are worked out when asked; a control moved may show or hide a picture.
      UpdateImageAround(hwnd);
      return;
    case WindowEvent::kPictureChanged:
      UpdateImage(hwnd);
      return;
    case WindowEvent::kEnabledChanged:
      if (AtkObject* object = ObjectOf(hwnd)) {
        atk_object_notify_state_change(object, ATK_STATE_ENABLED, TakesInput(*w));
        atk_object_notify_state_change(object, ATK_STATE_SENSITIVE, TakesInput(*w));
      }
      return;
    case WindowEvent::kTextChanged:
      if (AtkObject* object = ObjectOf(hwnd)) SetName(object, w->text);
      if (w && w->cls->proc == StaticProc && !IsTopLevel(*w)) AddOnce(&TheTree().textsChanged, hwnd);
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
      TheTree().focusMoved = true;  // told with the turn's end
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
