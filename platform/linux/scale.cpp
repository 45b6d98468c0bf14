// The whole factor by which the display shows every window on a high-density
// screen, as Windows scales a program that does not declare itself DPI-aware:
// GDK_SCALE when it is set, else the X resource Xft.dpi over 96, rounded down.
// Below 2 nothing is scaled. Read once, at the first window.
#include "windowmodel.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <cstdlib>
#include <cstring>

namespace layer {
namespace {

constexpr int kBaseDpi = 96;

// Xft.dpi from the resources the desktop set on the display, or 0.
int XftDpi() {
  const char* name = std::getenv("DISPLAY");
  if (name == nullptr || *name == '\0') return 0;
  Display* display = XOpenDisplay(name);
  if (display == nullptr) return 0;
  int dpi = 0;
  if (const char* resources = XResourceManagerString(display)) {
    XrmInitialize();
    XrmDatabase db = XrmGetStringDatabase(resources);
    char* type = nullptr;
    XrmValue value = {};
    if (db && XrmGetResource(db, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr)
      dpi = std::atoi(value.addr);
    if (db) XrmDestroyDatabase(db);
  }
  XCloseDisplay(display);
  return dpi;
}

int ReadScale() {
  int scale = 1;
  if (const char* gdk = std::getenv("GDK_SCALE"); gdk != nullptr && *gdk != '\0')
    scale = std::atoi(gdk);
  else
    scale = XftDpi() / kBaseDpi;
  return WholeScale(scale);
}

}  // namespace

// Read once for the process: the display's density does not change under it.
int DisplayScale() {
  static const int scale = ReadScale();
  return scale;
}

}  // namespace layer
