// The main window's class name, control ids and the geometry the loader and
// the window share (the two list layouts and the picture strip, in client
// pixels); the tests read the window through the same names.
#pragma once

#define MAIN_CLASS_NAME "FILE01"

enum ControlId { ID_LIST = 1, ID_STATIC = 2, ID_MARK = 3, ID_OK = 4, ID_NEXT = 5, ID_END = 6 };

enum Layout {
  LIST_X = 35, MARK_X = 5, LISTS_Y = 100, LIST_WIDTH = 585, MARK_WIDTH = 25,
  FULL_LIST_HEIGHT = 370,     // the lists cover the picture strip
  PICTURE_LIST_HEIGHT = 168,  // the lists end above the strip
  // A choice list whose inner height is below this is in the picture layout.
  PICTURE_LAYOUT_BELOW = 220,
  STRIP_X = 35, STRIP_Y = 270, STRIP_WIDTH = 585, STRIP_HEIGHT = 200
};
