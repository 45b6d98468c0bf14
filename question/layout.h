// The main window's class name, control ids and its whole geometry in client
// pixels: its size, every control's rectangle, the two list layouts and the
// picture strip. The window, the loader, the tests and the benchmarks all
// read it from here.
#pragma once

#define MAIN_CLASS_NAME "FILE01"

enum ControlId { ID_LIST = 1, ID_STATIC = 2, ID_MARK = 3, ID_OK = 4, ID_NEXT = 5, ID_END = 6 };

enum Layout {
  // Outer size, frame and title bar included, and the client area it gives.
  WINDOW_WIDTH = 730, WINDOW_HEIGHT = 505, CLIENT_WIDTH = 724, CLIENT_HEIGHT = 480,
  // The question text, across the top.
  STATIC_X = 35, STATIC_Y = 0, STATIC_WIDTH = 685, STATIC_HEIGHT = 95,
  // The three buttons, one column right of the lists.
  BUTTONS_X = 625, BUTTON_WIDTH = 95,
  OK_Y = 100, OK_HEIGHT = 100, NEXT_Y = 210, NEXT_HEIGHT = 100, END_Y = 390, END_HEIGHT = 70,
  // The choice list and the mark list beside it.
  LIST_X = 35, MARK_X = 5, LISTS_Y = 100, LIST_WIDTH = 585, MARK_WIDTH = 25,
  FULL_LIST_HEIGHT = 370,     // the lists cover the picture strip
  PICTURE_LIST_HEIGHT = 168,  // the lists end above the strip
  // A choice list whose inner height is below this is in the picture layout.
  PICTURE_LAYOUT_BELOW = 220,
  STRIP_X = 35, STRIP_Y = 270, STRIP_WIDTH = 585, STRIP_HEIGHT = 200
};
