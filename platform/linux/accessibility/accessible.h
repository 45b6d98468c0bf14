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
  kImage,        // the program's picture a top-level window shows
};

// The objects (accessibleobjects.cpp). A new object holds one reference,
// the tree's.
AtkObject* NewObject(Kind kind, HWND hwnd, int row, AtkObject* parent);
Kind KindOf(AtkObject* object);
HWND WindowOf(AtkObject* object);  // the window, the list of a row, the box of a text
// The object's window is gone: it answers nothing more.
void MarkDefunct(AtkObject* object);
bool IsDefunct(AtkObject* object);
// The object of the top-level window the object is in (itself for one).
AtkObject* TopObjectOf(AtkObject* object);
// A rectangle of a window's client area, in screen pixels.
AtkRectangle ScreenRect(const Window& w, RECT client);

// The text interface of static controls and message-box texts
// (accessibletext.cpp).
void TextInit(AtkTextIface* iface);

// The tree (accessibletree.cpp): which object stands for what, made when
// the window model reports the thing and dropped when it reports it gone.
AtkObject* Root();
AtkObject* ObjectOf(HWND hwnd);           // null for no live window
AtkObject* RowObject(HWND list, int row);  // null outside the rows
AtkObject* BoxTextOf(HWND box);           // null for a window that is no message box
// The picture a top-level window shows, while it shows: drawn there and not
// hidden under one of its controls. Null while none shows.
AtkObject* ImageOf(HWND top);
// What a picture shows, for its object's name (UTF-8); null for a picture
// with no description.
const char* PictureDescription(const char* resource);
// The static control a top-level window's picture belongs with: the label
// of the list just above the picture. Null where there is none.
HWND PictureLabel(HWND top);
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
// The windows as they are when the module starts, taken in as if reported:
// the active window and the focus, and what each window shows.
void CatchUp();
// The program is about to wait: the focus, and what changed around it since
// it last waited, told to screen readers.
void TellTurn();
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
