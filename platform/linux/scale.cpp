// The whole factor by which the display shows every window on a high-density
// screen, as Windows scales a program that does not declare itself DPI-aware:
// GDK_SCALE when it is set, else the X resource Xft.dpi over 96, rounded down.
// Below 2 nothing is scaled. Settled once, at the first window: lowered, down
// to 1, until that window enlarged fits the screen's work area, so that a
// scale too large for a small screen never puts the window's buttons off it.
#include "platform.h"
#include "linuxedges.h"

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

// Settled once for the process: the display's density does not change under it.
int& SettledScale() {
  static int scale = 0;  // 0 until the first window
  return scale;
}

}  // namespace

int ScaleThatFits(int wanted, int width, int height, int areaWidth, int areaHeight) {
  int scale = wanted;
  while (scale > 1 && (width * scale > areaWidth || height * scale > areaHeight)) --scale;
  return scale < 1 ? 1 : scale;
}

void FitDisplayScale(int width, int height, int areaWidth, int areaHeight) {
  if (SettledScale() == 0)
    SettledScale() = ScaleThatFits(ReadScale(), width, height, areaWidth, areaHeight);
}

int DisplayScale() {
  if (SettledScale() == 0) SettledScale() = ReadScale();
  return SettledScale();
}

}  // namespace layer
