// The accessibility bridge's own declarations: the ATK objects that stand
// for the program, its windows, the rows of its lists and the text of its
// message boxes, which screen readers reach over AT-SPI through ATK's
// bridge (libatk-bridge). The objects read the window model as it is; the
// model's reports (windowevents.h) become ATK's signals. Only what the
// bridge files share is here.
#pragma once

// The layer's interface first: GLib keeps the TRUE and FALSE it finds.
#include "windowevents.h"
#include "windowmodel.h"

#include <atk/atk.h>

namespace layer::accessible {

// What an object stands for.
enum class Kind {
  kApplication,  // the program: the root, whose children are the top-level windows
  kWindow,       // a window or control
  kRow,          // a row of a list box
  kBoxText,      // the text of a message box, which has no control of its own
};

// The objects (accessibleobjects.cpp). A new object holds one reference,
// the tree's.
AtkObject* NewObject(Kind kind, HWND hwnd, int row, AtkObject* parent);
Kind KindOf(AtkObject* object);
HWND WindowOf(AtkObject* object);  // the window, the list of a row, the box of a text
// The object's window is gone: it answers nothing more.
void MarkDefunct(AtkObject* object);

// The tree (accessibletree.cpp): which object stands for what, made when
// the window model reports the thing and dropped when it reports it gone.
AtkObject* Root();
AtkObject* ObjectOf(HWND hwnd);           // null for no live window
AtkObject* RowObject(HWND list, int row);  // null outside the rows
AtkObject* BoxTextOf(HWND box);           // null for a window that is no message box
bool IsMessageBox(const Window& w);
std::string BoxText(HWND box);            // CP932, as the box shows it
// Ties read from the layout, as a sighted learner reads them: a static
// control just above a list labels it; of two lists side by side with their
// rows level, the narrower one's rows describe the other's rows (a mark
// beside each choice). Null where there is none.
HWND LabelOf(HWND list);
HWND LabelledBy(HWND label);        // the list a static control labels
HWND DescribingList(HWND list);     // the list whose rows describe this one's
HWND DescribedList(HWND list);      // the list whose rows this one's describe
void Listen(WindowEvent event, HWND hwnd, int row);
// Once the bridge has joined, and when the desktop gives the keyboard back:
// the active window activated and the focus focused again, for screen
// readers that were not yet listening or heard them leave.
void AnnounceActiveWindow();
// While the desktop has given the keyboard to another program, no window of
// this one is active and nothing in it has the focus for screen readers.
bool DesktopAway();

// Input from outside (accessibleinput.cpp): a click, queued while the bus's
// messages are handled and made afterwards, through the same path as the
// pointer's, so that the program runs only in its own message loop.
void ClickLater(HWND control);            // at its centre
void ClickRowLater(HWND list, int row);   // scrolled into view first, as the wheel would
void MakeQueuedClicks();

}  // namespace layer::accessible
