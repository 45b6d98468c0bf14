// The ATK objects that stand for the program, its windows, list rows and
// message-box texts. Each reads the window model when it is asked, so what a
// screen reader hears is what is on screen: names are kept by ATK (set from
// the texts as the model reports them), while states, children, places on
// the screen and ties are worked out on each question. Buttons and list
// rows offer a click action, lists their selection, top-level windows are ATK windows (their
// activation is announced); actions from outside become clicks.
#include "accessible.h"
#include "platform.h"

#include <algorithm>
#include <vector>

namespace layer::accessible {
namespace {

// Instances and classes, in GObject's fashion; one subtype per set of
// interfaces, so that each object offers only what its control does.
struct VantorelAccessible {
  // The base instance stays the first field: GObject hands the same pointer round as an AtkObject,
  // and Self casts it straight back to this struct.
  AtkObject parent;
  Kind kind;
  // A row holds its list's handle, a box text its box's and a picture its top-level window's. It
  // is a handle and not a Window pointer, so each question looks it up afresh with Find and can
  // notice that the window has gone.
  HWND hwnd;
  // Counts from 0 in the list's rows and means something for a row object only; it is -1 until
  // NewObject stores a value.
  int row;
  // Set by MarkDefunct and not cleared again. From then on questions get empty answers, even if
  // Find would still return a window for the handle.
  bool defunct;
};
struct VantorelAccessibleClass {
  AtkObjectClass parent_class;
};
// Like the subtypes below it, this adds no data; it exists so that its GType can carry one more
// interface. With VantorelAccessible embedded first, Self can read an instance of any of them.
struct VantorelWindow {
  VantorelAccessible parent;
};
struct VantorelWindowClass {
  VantorelAccessibleClass parent_class;
};
struct VantorelButton {
  VantorelAccessible parent;
};
struct VantorelButtonClass {
  VantorelAccessibleClass parent_class;
};
struct VantorelList {
  VantorelAccessible parent;
};
struct VantorelListClass {
  VantorelAccessibleClass parent_class;
};
struct VantorelRow {
  VantorelAccessible parent;
};
struct VantorelRowClass {
  VantorelAccessibleClass parent_class;
};
struct VantorelLabel {
  VantorelAccessible parent;
};
struct VantorelLabelClass {
  VantorelAccessibleClass parent_class;
};
struct VantorelImage {
  VantorelAccessible parent;
};
struct VantorelImageClass {
  VantorelAccessibleClass parent_class;
};

// Takes a gpointer because the interface callbacks hold the same instance as an AtkComponent,
// AtkAction or AtkSelection pointer. The cast checks nothing, so pass only objects made by
// NewObject.
VantorelAccessible* Self(gpointer object) { return reinterpret_cast<VantorelAccessible*>(object); }

// Null both for a defunct object and for a handle that no longer finds a window, so callers test
// one result for both. For a row, a box text or a picture this is the window it belongs to, not
// something of its own.
Window* LiveWindow(gpointer object) {
  VantorelAccessible* self = Self(object);
  return self->defunct ? nullptr : Find(self->hwnd);
}

// -- structure --------------------------------------------------------------

gint ChildCount(AtkObject* object) {
  VantorelAccessible* self = Self(object);
  if (self->defunct) return 0;
  // The application has no window of its own, so it is answered before the lookup below.
  if (self->kind == Kind::kApplication) return static_cast<gint>(TopWindows().size());
  // Rows, box texts and pictures leave w null and so count no children, although their handle may
  // well find a window.
  Window* w = self->kind == Kind::kWindow ? Find(self->hwnd) : nullptr;
  if (!w) return 0;
  // A list box's children are its rows, not child windows.
  if (w->cls->proc == ListBoxProc) return static_cast<gint>(w->list.rows.size());
  // A message box's text comes first; a picture shown comes after the controls.
  return static_cast<gint>(w->children.size()) + (IsMessageBox(*w) ? 1 : 0) +
         (IsTopLevel(*w) && ImageOf(w->handle) ? 1 : 0);
}

// Follows the order ChildCount adds up: the box text, the controls, then the picture. In a message
// box with one button, index 0 is the text, and index 1 is lowered to 0 and gives children[0]. In
// a window with three controls and a picture, index 3 equals children.size() and gives the
// picture. The result is borrowed from the tree; RefChild adds the caller's reference.
AtkObject* ChildAt(AtkObject* object, gint index) {
  VantorelAccessible* self = Self(object);
  // The bound also guards the Find below: ChildCount is above 0 for a window object only when its
  // window was found, and it is 0 for the kinds without children.
  if (self->defunct || index < 0 || index >= ChildCount(object)) return nullptr;
  if (self->kind == Kind::kApplication) return ObjectOf(TopWindows()[index]->handle);
  Window* w = Find(self->hwnd);
  if (w->cls->proc == ListBoxProc) return RowObject(w->handle, index);
  if (IsMessageBox(*w)) {
    if (index == 0) return BoxTextOf(w->handle);
    index--;
  }
  // Must come before the last line, which would read one past the end of children for this index.
  if (index == static_cast<gint>(w->children.size())) return ImageOf(w->handle);
  return ObjectOf(w->children[index]);
}

// ATK's callers release what ref_child returns, so the borrowed object needs a reference of its
// own here, or the tree would lose its one.
AtkObject* RefChild(AtkObject* object, gint index) {
  AtkObject* child = ChildAt(object, index);
  return child ? ATK_OBJECT(g_object_ref(child)) : nullptr;
}

// Rows, box texts and pictures know their place from ChildCount's order; only windows are searched
// for. A change to that order must be made here as well.
gint IndexInParent(AtkObject* object) {
  AtkObject* parent = atk_object_get_parent(object);
  if (!parent) return -1;
  VantorelAccessible* self = Self(object);
  if (self->defunct) return -1;
  if (self->kind == Kind::kRow) return self->row;
  if (self->kind == Kind::kBoxText) return 0;
  // The picture is counted last, after the controls.
  if (self->kind == Kind::kImage) return ChildCount(parent) - 1;
  // Compares object pointers, which works because ChildAt hands out the tree's own objects. A
  // window its parent does not list gets -1.
  gint n = ChildCount(parent);
  for (gint i = 0; i < n; i++)
    if (ChildAt(parent, i) == object) return i;
  return -1;
}

// -- states -----------------------------------------------------------------

bool RowShown(const Window& list, int row) {
  // The range is half open: with top at 5 and a page of 4 rows, rows 5 to 8 show and row 9 does
  // not.
  return IsShown(list) && row >= list.list.top && row < list.list.top + PageRows(list);
}

void AddWindowStates(AtkStateSet* set, const Window& w) {
  if (TakesInput(w)) {
    atk_state_set_add_state(set, ATK_STATE_ENABLED);
    atk_state_set_add_state(set, ATK_STATE_SENSITIVE);
  }
  bool visible = true;
  // VISIBLE needs the flag of the window and of each ancestor, so a control in a hidden window
  // lacks it. The walk ends when Find returns null for the parent.
  for (const Window* p = &w; p; p = Find(p->parent)) visible = visible && p->visible;
  if (visible) atk_state_set_add_state(set, ATK_STATE_VISIBLE);
  if (IsShown(w)) atk_state_set_add_state(set, ATK_STATE_SHOWING);
  // The model can still name a focus window while the desktop has given the keyboard to another
  // program, so both must be asked. The same holds for ACTIVE below.
  if (FocusWindow() == w.handle && !DesktopAway()) atk_state_set_add_state(set, ATK_STATE_FOCUSED);
  if (IsTopLevel(w)) {
    if (ActiveWindow() == w.handle && !DesktopAway())
      atk_state_set_add_state(set, ATK_STATE_ACTIVE);
    if (IsMessageBox(w)) atk_state_set_add_state(set, ATK_STATE_MODAL);
    if (w.minimized) atk_state_set_add_state(set, ATK_STATE_ICONIFIED);
    // Top-level windows stop here, so the states chosen by control class below are for controls
    // only.
    return;
  }
  if (w.cls->proc == ButtonProc) {
    atk_state_set_add_state(set, ATK_STATE_FOCUSABLE);
    if (w.style & BS_DEFPUSHBUTTON) atk_state_set_add_state(set, ATK_STATE_DEFAULT);
  } else if (w.cls->proc == ListBoxProc) {
    atk_state_set_add_state(set, ATK_STATE_FOCUSABLE);
    if (w.style & LBS_MULTIPLESEL) atk_state_set_add_state(set, ATK_STATE_MULTISELECTABLE);
  } else if (w.cls->proc == StaticProc) {
    atk_state_set_add_state(set, ATK_STATE_MULTI_LINE);
  }
}

void AddRowStates(AtkStateSet* set, const Window& list, int row) {
  if (TakesInput(list)) {
    atk_state_set_add_state(set, ATK_STATE_ENABLED);
    atk_state_set_add_state(set, ATK_STATE_SENSITIVE);
  }
  // The list's own flag decides, so a row scrolled out of view stays VISIBLE and loses only
  // SHOWING.
  if (list.visible) atk_state_set_add_state(set, ATK_STATE_VISIBLE);
  if (RowShown(list, row)) atk_state_set_add_state(set, ATK_STATE_SHOWING);
  atk_state_set_add_state(set, ATK_STATE_SELECTABLE);
  atk_state_set_add_state(set, ATK_STATE_FOCUSABLE);
  // Indexes without a check: RefStateSet has already compared the row with the number of rows, and
  // selected is expected to hold an entry for each.
  if (list.list.selected[row]) atk_state_set_add_state(set, ATK_STATE_SELECTED);
  // The caret row carries the focus within a focused list; AddWindowStates marks the list itself
  // as focused too.
  if (FocusWindow() == list.handle && list.list.caret == row && !DesktopAway())
    atk_state_set_add_state(set, ATK_STATE_FOCUSED);
}

// The new set belongs to the caller. It is built from nothing on each call, so no state can be
// left over from an earlier answer.
AtkStateSet* RefStateSet(AtkObject* object) {
  AtkStateSet* set = atk_state_set_new();
  VantorelAccessible* self = Self(object);
  if (self->defunct) {
    // A defunct object reports this state alone; its window is not looked at.
    atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
    return set;
  }
  Window* w = Find(self->hwnd);
  switch (self->kind) {
    case Kind::kApplication:
      break;
    case Kind::kWindow:
      if (w) AddWindowStates(set, *w);
      break;
    case Kind::kRow:
      // A row object can be asked after its list has shrunk; an index past the end then gives an
      // empty set rather than a read outside the list.
      if (w && self->row < static_cast<int>(w->list.rows.size())) AddRowStates(set, *w, self->row);
      break;
    case Kind::kBoxText:
      if (w && IsShown(*w)) atk_state_set_add_state(set, ATK_STATE_SHOWING);
      atk_state_set_add_state(set, ATK_STATE_VISIBLE);
      atk_state_set_add_state(set, ATK_STATE_ENABLED);
      atk_state_set_add_state(set, ATK_STATE_MULTI_LINE);
      break;
    case Kind::kImage:
      if (w && IsShown(*w)) atk_state_set_add_state(set, ATK_STATE_SHOWING);
      atk_state_set_add_state(set, ATK_STATE_VISIBLE);
      atk_state_set_add_state(set, ATK_STATE_ENABLED);
      break;
  }
  return set;
}

// -- ties -------------------------------------------------------------------

void AddTie(AtkRelationSet* set, AtkRelationType type, AtkObject* target) {
  // Skipping null lets callers pass a lookup's result straight in, such as RowObject for a row the
  // other list does not have.
  if (target) atk_relation_set_add_relation_by_type(set, type, target);
}

// Ties are stated from both ends: LABELLED_BY with LABEL_FOR, DETAILS with DETAILS_FOR,
// DESCRIBED_BY with DESCRIPTION_FOR. A change to one branch needs its counterpart changed too, or
// the two objects would contradict each other.
AtkRelationSet* RefRelationSet(AtkObject* object) {
  AtkRelationSet* set = atk_relation_set_new();
  VantorelAccessible* self = Self(object);
  if (self->defunct || !Find(self->hwnd)) return set;
  HWND h = self->hwnd;
  if (self->kind == Kind::kWindow) {
    // A list whose rows mark another's is labelled as that one is.
    HWND marked = DescribedList(h);
    // When list M holds the marks for list C, M asks for C's label, so both lists are announced
    // under the same one.
    if (HWND label = LabelOf(marked ? marked : h))
      AddTie(set, ATK_RELATION_LABELLED_BY, ObjectOf(label));
    // The reverse of the tie above: the label names its list and, if there is one, the list of
    // marks beside it.
    if (HWND list = LabelledBy(h)) {
      AddTie(set, ATK_RELATION_LABEL_FOR, ObjectOf(list));
      if (HWND marks = DescribingList(list)) AddTie(set, ATK_RELATION_LABEL_FOR, ObjectOf(marks));
    }
    Window* w = Find(h);
    // TopOf is asked for controls only; the label and the picture must share a top-level window to
    // be tied.
    if (!IsTopLevel(*w) && PictureLabel(TopOf(*w).handle) == h)
      AddTie(set, ATK_RELATION_DETAILS, ImageOf(TopOf(*w).handle));
  } else if (self->kind == Kind::kImage) {
    if (HWND label = PictureLabel(h)) AddTie(set, ATK_RELATION_DETAILS_FOR, ObjectOf(label));
  } else if (self->kind == Kind::kRow) {
    // Rows are paired by index: row 2 of the choices is described by row 2 of the marks.
    if (HWND marks = DescribingList(h))
      AddTie(set, ATK_RELATION_DESCRIBED_BY, RowObject(marks, self->row));
    if (HWND choices = DescribedList(h))
      AddTie(set, ATK_RELATION_DESCRIPTION_FOR, RowObject(choices, self->row));
  }
  return set;
}

// -- language ---------------------------------------------------------------

// Every text the program shows is Japanese, whatever the process's locale
// (ATK's default answer, which is "C" under most sessions): a screen reader
// picks its voice by this.
const gchar* ObjectLocale(AtkObject*) { return "ja_JP"; }

// -- places on the screen ---------------------------------------------------

}  // namespace

// The display may enlarge every window by a whole factor.
AtkRectangle ScreenRect(const Window& w, RECT client) {
  // TopOf takes a window it could change; the cast only satisfies its signature, as nothing is
  // written here.
  Window& top = TopOf(const_cast<Window&>(w));
  POINT screen = DisplayOrigin(top);
  POINT o = ClientOriginOnSurface(w);
  // Origins and client coordinates are added first and scaled together. With a display origin of
  // 10, a client origin of 5, a left edge of 20 and a scale of 2, x is (10 + 5 + 20) * 2 = 70, and
  // a width of 100 becomes 200.
  const int s = DisplayScale();
  return AtkRectangle{(screen.x + o.x + client.left) * s, (screen.y + o.y + client.top) * s,
                      (client.right - client.left) * s, (client.bottom - client.top) * s};
}

namespace {

// The object's rectangle on the screen; empty when it has none.
AtkRectangle ExtentsOf(VantorelAccessible* self) {
  Window* w = self->defunct ? nullptr : Find(self->hwnd);
  if (!w) return AtkRectangle{0, 0, 0, 0};
  RECT client = ClientRectOf(*w);
  switch (self->kind) {
    case Kind::kApplication:
      return AtkRectangle{0, 0, 0, 0};
    case Kind::kWindow: {
      // A control's frame line belongs to it.
      int b = BorderOf(*w);
      // The client area starts at 0,0, so the frame lies at negative coordinates and adds b on
      // each side, 2b to the width and height.
      return ScreenRect(*w, RECT{-b, -b, client.right + b, client.bottom + b});
    }
    case Kind::kRow: {
      // Measured from the first row in view: with top at 3, row 5 starts two row heights down and
      // row 1 two above the list. Rows out of view keep such a rectangle; it is not clipped to the
      // list.
      int y = (self->row - w->list.top) * kListRowHeight;
      return ScreenRect(*w, RECT{0, y, client.right, y + kListRowHeight});
    }
    case Kind::kBoxText: {
      // The text is all the box but the row of its button.
      LONG bottom = client.bottom;
      // The highest top edge among the children ends the text; a box without children gives it the
      // whole client area.
      for (HWND c : w->children)
        if (Window* button = Find(c)) bottom = std::min(bottom, button->rect.top);
      return ScreenRect(*w, RECT{0, 0, client.right, bottom});
    }
    case Kind::kImage:
      return ScreenRect(*w, w->pictureRect);
  }
  return AtkRectangle{0, 0, 0, 0};
}

// Works in screen pixels first and then subtracts the origin of the window or parent asked about.
// A control at 300,200 in a window at 250,150 is at 50,50 relative to it. Both rectangles are
// already scaled, so the difference is in screen pixels too.
void GetExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
                AtkCoordType coordType) {
  VantorelAccessible* self = Self(component);
  AtkRectangle r = ExtentsOf(self);
  if (coordType != ATK_XY_SCREEN) {
    // Relative to the top-level window, or to the parent object.
    AtkObject* relativeTo = nullptr;
    if (coordType == ATK_XY_WINDOW) {
      if (Window* w = LiveWindow(component)) relativeTo = ObjectOf(TopOf(*w).handle);
    } else {
      relativeTo = atk_object_get_parent(ATK_OBJECT(component));
    }
    // The application has no place on the screen, so a top-level window's position relative to its
    // parent stays its screen position.
    if (relativeTo && KindOf(relativeTo) != Kind::kApplication) {
      AtkRectangle origin = ExtentsOf(Self(relativeTo));
      r.x -= origin.x;
      r.y -= origin.y;
    }
  }
  *x = r.x;
  *y = r.y;
  *width = r.width;
  *height = r.height;
}

AtkLayer GetLayer(AtkComponent* component) {
  Window* w = LiveWindow(component);
  // The kind is tested as well because a picture and a box text carry a top-level window's handle
  // and would otherwise be put in the window layer.
  return w && IsTopLevel(*w) && Self(component)->kind == Kind::kWindow ? ATK_LAYER_WINDOW
                                                                       : ATK_LAYER_WIDGET;
}

// The remaining entries keep ATK's defaults, which work out position, size and hit tests from
// get_extents.
void ComponentInit(AtkComponentIface* iface) {
  iface->get_extents = GetExtents;
  iface->get_layer = GetLayer;
}

// -- the button's action ----------------------------------------------------

gint ActionCount(AtkAction*) { return 1; }

// TRUE means that the click was queued, not that it has happened: MakeQueuedClicks makes it later
// and looks the window up again, so the button may have gone by then.
gboolean DoAction(AtkAction* action, gint i) {
  Window* w = LiveWindow(action);
  if (i != 0 || !w || !TakesInput(*w) || !IsShown(*w)) return FALSE;
  ClickLater(w->handle);
  return TRUE;
}

const gchar* ActionName(AtkAction*, gint i) { return i == 0 ? "click" : nullptr; }
const gchar* ActionDescription(AtkAction*, gint i) {
  return i == 0 ? "Clicks the button" : nullptr;
}

void ActionInit(AtkActionIface* iface) {
  iface->get_n_actions = ActionCount;
  iface->do_action = DoAction;
  iface->get_name = ActionName;
  iface->get_localized_name = ActionName;
  iface->get_description = ActionDescription;
}

// -- a row's action ---------------------------------------------------------
// A click on the row, as the learner's: a screen reader whose pointer cannot
// reach the row clicks it so.

gboolean DoRowAction(AtkAction* action, gint i) {
  VantorelAccessible* self = Self(action);
  Window* list = LiveWindow(action);
  // Only the list has to be on screen, not the row: a row out of view is accepted because the
  // queued click scrolls to it first.
  if (i != 0 || !list || !TakesInput(*list) || !IsShown(*list) ||
      self->row >= static_cast<int>(list->list.rows.size()))
    return FALSE;
  ClickRowLater(list->handle, self->row);
  return TRUE;
}

const gchar* RowActionDescription(AtkAction*, gint i) {
  return i == 0 ? "Clicks the row" : nullptr;
}

void RowActionInit(AtkActionIface* iface) {
  iface->get_n_actions = ActionCount;
  iface->do_action = DoRowAction;
  iface->get_name = ActionName;
  iface->get_localized_name = ActionName;
  iface->get_description = RowActionDescription;
}

// -- the list's selection ---------------------------------------------------
// Selecting from outside clicks rows, as the learner would: in a list of
// several selections a click turns a row on or off, in a list of one a
// click selects that row alone (and none can be turned off).

Window* ListOf(AtkSelection* selection) {
  // The gate for calls that change the selection. Those that only read it use LiveWindow, so a
  // disabled or hidden list still reports what is selected.
  Window* w = LiveWindow(selection);
  return w && TakesInput(*w) && IsShown(*w) ? w : nullptr;
}

bool Multiple(const Window& list) { return (list.style & LBS_MULTIPLESEL) != 0; }

// Rows come out in ascending order, and a position in the result is the index ATK uses for the
// selection. With rows 1 and 3 of four selected this gives {1, 3}, so selection index 1 means row
// 3.
std::vector<int> SelectedRows(const Window& list) {
  std::vector<int> rows;
  for (size_t i = 0; i < list.list.selected.size(); i++)
    if (list.list.selected[i]) rows.push_back(static_cast<int>(i));
  return rows;
}

gboolean AddSelection(AtkSelection* selection, gint i) {
  Window* list = ListOf(selection);
  if (!list || i < 0 || i >= static_cast<gint>(list->list.rows.size())) return FALSE;
  // A row already selected is left alone and counts as success, since in a list of several
  // selections a click would turn it off.
  if (!list->list.selected[i]) ClickRowLater(list->handle, i);
  return TRUE;
}

// i counts the selected rows, not all rows.
gboolean RemoveSelection(AtkSelection* selection, gint i) {
  Window* list = ListOf(selection);
  if (!list || !Multiple(*list)) return FALSE;
  std::vector<int> rows = SelectedRows(*list);
  if (i < 0 || i >= static_cast<gint>(rows.size())) return FALSE;
  // Needs the row number from the list, not i: with rows 1 and 3 selected, i = 1 clicks row 3.
  ClickRowLater(list->handle, rows[i]);
  return TRUE;
}

gboolean ClearSelection(AtkSelection* selection) {
  Window* list = ListOf(selection);
  if (!list) return FALSE;
  std::vector<int> rows = SelectedRows(*list);
  // With nothing selected there is nothing to do and either sort of list succeeds; a list of one
  // refuses once a row is selected.
  if (!rows.empty() && !Multiple(*list)) return FALSE;
  for (int row : rows) ClickRowLater(list->handle, row);
  return TRUE;
}

gboolean SelectAll(AtkSelection* selection) {
  Window* list = ListOf(selection);
  if (!list || !Multiple(*list)) return FALSE;
  // Clicks only the rows that are off, as a click on the others would turn them off.
  for (size_t row = 0; row < list->list.selected.size(); row++)
    if (!list->list.selected[row]) ClickRowLater(list->handle, static_cast<int>(row));
  return TRUE;
}

// Here i counts selected rows, as in RemoveSelection. The row object gets a reference for the
// caller to release.
AtkObject* RefSelection(AtkSelection* selection, gint i) {
  Window* list = LiveWindow(selection);
  if (!list) return nullptr;
  std::vector<int> rows = SelectedRows(*list);
  if (i < 0 || i >= static_cast<gint>(rows.size())) return nullptr;
  AtkObject* row = RowObject(list->handle, rows[i]);
  return row ? ATK_OBJECT(g_object_ref(row)) : nullptr;
}

gint SelectionCount(AtkSelection* selection) {
  Window* list = LiveWindow(selection);
  return list ? static_cast<gint>(SelectedRows(*list).size()) : 0;
}

// Here i counts all the rows, unlike in RefSelection, so it is checked against the full list.
gboolean IsChildSelected(AtkSelection* selection, gint i) {
  Window* list = LiveWindow(selection);
  return list && i >= 0 && i < static_cast<gint>(list->list.selected.size()) &&
         list->list.selected[i];
}

void SelectionInit(AtkSelectionIface* iface) {
  iface->add_selection = AddSelection;
  iface->remove_selection = RemoveSelection;
  iface->clear_selection = ClearSelection;
  iface->select_all_selection = SelectAll;
  iface->ref_selection = RefSelection;
  iface->get_selection_count = SelectionCount;
  iface->is_child_selected = IsChildSelected;
}

// -- the picture --------------------------------------------------------------

const gchar* ImageDescription(AtkImage* image) { return atk_object_get_name(ATK_OBJECT(image)); }

// The size on the screen, display scale included, and 0 by 0 once the window has gone.
void ImageSize(AtkImage* image, gint* width, gint* height) {
  AtkRectangle r = ExtentsOf(Self(image));
  *width = r.width;
  *height = r.height;
}

void ImagePosition(AtkImage* image, gint* x, gint* y, AtkCoordType coords) {
  // GetExtents writes through all four pointers, so the size needs somewhere to go even though it
  // is not wanted.
  gint width, height;
  GetExtents(ATK_COMPONENT(image), x, y, &width, &height, coords);
}

const gchar* ImageLocale(AtkImage*) { return "ja_JP"; }

void ImageInit(AtkImageIface* iface) {
  iface->get_image_description = ImageDescription;
  iface->get_image_size = ImageSize;
  iface->get_image_position = ImagePosition;
  iface->get_image_locale = ImageLocale;
}

// ATK's window interface has signals only (activate, create, destroy, ...).
void WindowInit(AtkWindowIface*) {}


// Defines vantorel_accessible_get_type, which registers the type on first use. The component
// interface given here is inherited by the subtypes, so each object can report its place.
G_DEFINE_TYPE_WITH_CODE(VantorelAccessible, vantorel_accessible, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, ComponentInit))

static void vantorel_accessible_init(VantorelAccessible* self) {
  // GObject runs this for subtypes too, before g_object_new returns; NewObject then stores the
  // real kind, handle and row.
  self->kind = Kind::kApplication;
  self->hwnd = nullptr;
  self->row = -1;
  self->defunct = false;
}

// The subtypes inherit these functions and override none, which is why the functions branch on the
// object's kind. Name, description, role and parent are not overridden: ATK's stored values, set
// in NewObject, serve for them.
static void vantorel_accessible_class_init(VantorelAccessibleClass* klass) {
  AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
  atk->get_n_children = ChildCount;
  atk->ref_child = RefChild;
  atk->get_index_in_parent = IndexInParent;
  atk->ref_state_set = RefStateSet;
  atk->ref_relation_set = RefRelationSet;
  atk->get_object_locale = ObjectLocale;
}

G_DEFINE_TYPE_WITH_CODE(VantorelWindow, vantorel_window, vantorel_accessible_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_WINDOW, WindowInit))
static void vantorel_window_init(VantorelWindow*) {}
static void vantorel_window_class_init(VantorelWindowClass*) {}

// Buttons and rows both offer ATK's action interface but need separate types, since a row's action
// must carry its row number to the click.
G_DEFINE_TYPE_WITH_CODE(VantorelButton, vantorel_button, vantorel_accessible_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, ActionInit))
static void vantorel_button_init(VantorelButton*) {}
static void vantorel_button_class_init(VantorelButtonClass*) {}

G_DEFINE_TYPE_WITH_CODE(VantorelList, vantorel_list, vantorel_accessible_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_SELECTION, SelectionInit))
static void vantorel_list_init(VantorelList*) {}
static void vantorel_list_class_init(VantorelListClass*) {}

G_DEFINE_TYPE_WITH_CODE(VantorelRow, vantorel_row, vantorel_accessible_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, RowActionInit))
static void vantorel_row_init(VantorelRow*) {}
static void vantorel_row_class_init(VantorelRowClass*) {}

// Serves static controls and message-box texts alike; TextInit's functions must therefore cope
// with both kinds.
G_DEFINE_TYPE_WITH_CODE(VantorelLabel, vantorel_label, vantorel_accessible_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TEXT, TextInit))
static void vantorel_label_init(VantorelLabel*) {}
static void vantorel_label_class_init(VantorelLabelClass*) {}

G_DEFINE_TYPE_WITH_CODE(VantorelImage, vantorel_image, vantorel_accessible_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_IMAGE, ImageInit))
static void vantorel_image_init(VantorelImage*) {}
static void vantorel_image_class_init(VantorelImageClass*) {}

// The kind is tested before the window because rows, box texts and pictures carry the handle of
// the window they belong to: a row judged by its window would come out as a list. Top-level
// windows are likewise picked out before the control classes.
GType TypeFor(Kind kind, const Window* w) {
  if (kind == Kind::kBoxText) return vantorel_label_get_type();
  if (kind == Kind::kImage) return vantorel_image_get_type();
  if (kind == Kind::kRow) return vantorel_row_get_type();
  if (kind != Kind::kWindow || !w) return vantorel_accessible_get_type();
  if (IsTopLevel(*w)) return vantorel_window_get_type();
  if (w->cls->proc == ButtonProc) return vantorel_button_get_type();
  if (w->cls->proc == ListBoxProc) return vantorel_list_get_type();
  if (w->cls->proc == StaticProc) return vantorel_label_get_type();
  return vantorel_accessible_get_type();
}

// Tests in the same order as TypeFor, and the two must agree, or an object would claim a role
// whose interface it lacks. A window of no known class becomes a plain panel.
AtkRole RoleFor(Kind kind, const Window* w) {
  switch (kind) {
    case Kind::kApplication: return ATK_ROLE_APPLICATION;
    case Kind::kRow: return ATK_ROLE_LIST_ITEM;
    case Kind::kBoxText: return ATK_ROLE_LABEL;
    case Kind::kImage: return ATK_ROLE_IMAGE;
    case Kind::kWindow: break;
  }
  if (!w) return ATK_ROLE_UNKNOWN;
  if (IsTopLevel(*w)) return IsMessageBox(*w) ? ATK_ROLE_ALERT : ATK_ROLE_FRAME;
  if (w->cls->proc == ButtonProc) return ATK_ROLE_PUSH_BUTTON;
  if (w->cls->proc == ListBoxProc) return ATK_ROLE_LIST;
  if (w->cls->proc == StaticProc) return ATK_ROLE_LABEL;
  return ATK_ROLE_PANEL;
}

}  // namespace

AtkObject* NewObject(Kind kind, HWND hwnd, int row, AtkObject* parent) {
  // Type and role are settled here from the window as it is now and are not revised later, so the
  // window must already be in the model. If it is not found, a window object gets the plain type
  // and an unknown role.
  const Window* w = Find(hwnd);
  AtkObject* object = ATK_OBJECT(g_object_new(TypeFor(kind, w), nullptr));
  VantorelAccessible* self = Self(object);
  self->kind = kind;
  self->hwnd = hwnd;
  self->row = row;
  atk_object_set_role(object, RoleFor(kind, w));
  // An empty name rather than none, so that a later one is announced.
  atk_object_set_name(object, "");
  atk_object_set_description(object, "");
  // An object made without a parent answers -1 for its index in IndexInParent.
  if (parent) atk_object_set_parent(object, parent);
  return object;
}

// Like WindowOf, this does not look at defunct, so a dropped object can still be told apart by its
// kind and handle.
Kind KindOf(AtkObject* object) { return Self(object)->kind; }
HWND WindowOf(AtkObject* object) { return Self(object)->hwnd; }

bool IsDefunct(AtkObject* object) { return Self(object)->defunct; }

// The result is borrowed from the tree, and is null once the object is defunct or its window
// cannot be found.
AtkObject* TopObjectOf(AtkObject* object) {
  Window* w = LiveWindow(object);
  return w ? ObjectOf(TopOf(*w).handle) : nullptr;
}

void MarkDefunct(AtkObject* object) {
  // Set before the signal goes out, so that a listener asking back at once already gets the
  // defunct state and no children. The tree's reference is not released here.
  Self(object)->defunct = true;
  atk_object_notify_state_change(object, ATK_STATE_DEFUNCT, TRUE);
}

}  // namespace layer::accessible
