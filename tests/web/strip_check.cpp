// The picture-strip check of the browser's scenario driver, made by the
// comparison every driver shares (scenario::CompareStrip) on the main
// window's client area as the page's canvas showed it, saved as a .bmp.
// Usage: strip_check CLIENT.bmp PICTURE.bmp|none LIST_BOTTOM LIST_ROWS
// Prints nothing and exits 0 when the strip is as expected, else prints the
// first difference and exits 1.
#include "tests/scenario_reader/picture.h"
#include "tests/scenario_reader/screenshot.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s CLIENT.bmp PICTURE.bmp|none LIST_BOTTOM LIST_ROWS\n", argv[0]);
    return 2;
  }
  scenario::Picture client, picture;
  std::string error;
  if (!scenario::LoadScreenshot(argv[1], &client, &error)) {
    std::printf("%s\n", error.c_str());
    return 2;
  }
  const bool withPicture = std::string(argv[2]) != "none";
  if (withPicture && !scenario::LoadPicture(argv[2], &picture, &error)) {
    std::printf("%s\n", error.c_str());
    return 2;
  }
  auto pixel = [&](int x, int y) {
    return x < client.width && y < client.height ? client.At(x, y) : 0u;
  };
  std::string diff = scenario::CompareStrip(pixel, withPicture ? &picture : nullptr,
                                            std::atoi(argv[3]), std::atoi(argv[4]));
  if (diff.empty()) return 0;
  std::printf("%s\n", diff.c_str());
  return 1;
}
