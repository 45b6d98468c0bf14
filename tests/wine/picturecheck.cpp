// Picture-strip checks: the client area read from the screen, compared by
// the comparison both drivers share. The screen may lag a paint by a moment
// (Wine hands a window's drawing to the X server when the program next
// waits), so a comparison is repeated for a short, bounded time.
#include "tests/wine/picturecheck.h"

#include "tests/scenario_reader/picture.h"
#include "tests/wine/readback.h"
#include "tests/wine/screen.h"

namespace wine {
namespace {

const DWORD kSettleMs = 1000;
// The client area up to the strip's right and bottom edges.
const int kReadWidth = STRIP_X + STRIP_WIDTH;
const int kReadHeight = STRIP_Y + STRIP_HEIGHT;

using Pixels = std::vector<uint32_t>;

// What the strip would show at client point (x, y) if nothing lay over it.
uint32_t Expected(const scenario::Picture* picture, int x, int y) {
  int c = x - STRIP_X, r = y - STRIP_Y;
  if (picture && c >= 0 && r >= 0 && c < picture->width && r < picture->height)
    return picture->At(c, r);
  return scenario::kWhite;
}

// A message box over the main window hides what lies below it: those pixels
// are taken as expected, so only what can be seen is judged.
void FillHidden(const Program& program, const scenario::Picture* picture, Pixels* shown) {
  HWND box = program.OpenBox();
  RECT rc;
  if (!box || !GetWindowRect(box, &rc)) return;
  MapWindowPoints(NULL, program.Main(), (POINT*)&rc, 2);
  for (int y = rc.top < 0 ? 0 : rc.top; y < rc.bottom && y < kReadHeight; y++)
    for (int x = rc.left < 0 ? 0 : rc.left; x < rc.right && x < kReadWidth; x++)
      (*shown)[(size_t)y * kReadWidth + x] = Expected(picture, x, y);
}

std::string CompareOnce(const Program& program, const scenario::Picture* picture) {
  HWND main = program.Main();
  Pixels shown;
  if (!ReadClientPixels(main, 0, 0, kReadWidth, kReadHeight, &shown))
    return "the screen could not be read";
  FillHidden(program, picture, &shown);
  auto pixel = [&](int x, int y) { return shown[(size_t)y * kReadWidth + x]; };
  HWND list = GetDlgItem(main, ID_LIST);
  int rows = (int)SendBounded(list, LB_GETCOUNT, 0, 0, 0);
  return scenario::CompareStrip(pixel, picture, ClientHeight(list), rows);
}

Outcome CompareSettled(const Program& program, const scenario::Picture* picture,
                       const std::string& expected) {
  DWORD start = GetTickCount();
  std::string diff;
  while (!(diff = CompareOnce(program, picture)).empty() && GetTickCount() - start < kSettleMs)
    Sleep(50);
  return Outcome{diff.empty(), expected, diff.empty() ? expected : diff};
}

}  // namespace

Outcome CheckPicture(const Program& program, const std::string& folder, const std::string& name) {
  scenario::Picture picture;
  std::string error;
  if (!scenario::LoadPicture(folder + "/" + name + ".bmp", &picture, &error))
    return Outcome{false, "the picture " + name, error};
  return CompareSettled(program, &picture, "the strip showing " + name);
}

Outcome CheckNoPicture(const Program& program) {
  return CompareSettled(program, nullptr, "no picture in the strip");
}

}  // namespace wine
