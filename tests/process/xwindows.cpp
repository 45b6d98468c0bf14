// The process tests' reading of an X display (xwindows.h).
#include "xwindows.h"

#include <X11/Xutil.h>
#include <unistd.h>

::Window ViewableWindowOfSize(Display* display, int width, int height) {
  ::Window root, parent, *children = nullptr, found = 0;
  unsigned count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
  for (unsigned i = 0; i < count && !found; i++) {
    XWindowAttributes a;
    if (XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable &&
        a.width == width && a.height == height)
      found = children[i];
  }
  if (children) XFree(children);
  return found;
}

namespace {

// Xlib's own handler ends the process on any error; a window that is not
// (yet) viewable when read is a failed read, which the test reports.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

}  // namespace

std::vector<unsigned long> ReadPixels(Display* display, ::Window window, int x, int y, int width,
                                      int height) {
  std::vector<unsigned long> pixels;
  // A window just mapped becomes viewable once the server has handled it.
  for (int waited = 0; waited < 5000; waited += 10) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, window, &a) || a.map_state == IsViewable) break;
    usleep(10 * 1000);
  }
  XErrorHandler previous = XSetErrorHandler(IgnoreXError);
  XImage* image = XGetImage(display, window, x, y, width, height, AllPlanes, ZPixmap);
  XSync(display, False);
  XSetErrorHandler(previous);
  if (!image) return pixels;
  for (int row = 0; row < height; row++)
    for (int col = 0; col < width; col++) pixels.push_back(XGetPixel(image, col, row) & 0xFFFFFF);
  XDestroyImage(image);
  return pixels;
}
