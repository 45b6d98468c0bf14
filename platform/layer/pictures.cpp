// Which of the program's pictures a window shows, and where: known from the
// copies of picture bitmaps into it while it paints, so that the window's
// procedure need tell nothing. A paint whose update area covers the picture
// and copies no picture there has painted it over.
#include "cliprect.h"
#include "windowevents.h"
#include "windowmodel.h"

#include <cstring>

namespace layer {
namespace {

bool Contains(const RECT& outer, const RECT& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

void SetPicture(Window& w, const char* resource, RECT at) {
  const bool same = w.picture == resource ||
                    (w.picture && resource && strcmp(w.picture, resource) == 0);
  if (same && (!resource || SameRect(at, w.pictureRect))) return;
  w.picture = resource;
  w.pictureRect = resource ? at : RECT{};
  Tell(WindowEvent::kPictureChanged, w.handle);
}

}  // namespace

void PictureCopied(Window& w, const char* resource, RECT copied) {
  if (resource) {
    w.pictureCovered = false;
    SetPicture(w, resource, copied);
  } else if (w.picture && Contains(copied, w.pictureRect)) {
    SetPicture(w, nullptr, RECT{});  // another bitmap copied over it
  }
}

void BeginPictureRepaint(Window& w, RECT update) {
  w.pictureCovered = w.picture && Contains(update, w.pictureRect);
}

void EndPictureRepaint(Window& w) {
  if (w.pictureCovered) SetPicture(w, nullptr, RECT{});
  w.pictureCovered = false;
}

}  // namespace layer
