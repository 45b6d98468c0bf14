// Screenshots of client areas as 24-bit .bmp files, written by both drivers'
// shot steps and read back by the comparison of the two builds' screens.
#pragma once

#include "tests/scenario_reader/picture.h"

#include <string>

namespace scenario {

// Writes a top-down 24-bit bitmap; false if the file cannot be written.
bool SaveScreenshot(const std::string& path, const Picture& picture);

// Reads a 24-bit bitmap as SaveScreenshot writes it (rows top-down or bottom-up).
bool LoadScreenshot(const std::string& path, Picture* out, std::string* error);

// Where a shot's client area was on the screen (its top-left pixel), kept
// beside the shot as one line "X Y" in SHOT.place, so that the comparison
// sees a window in the wrong place as well as one drawn wrong.
struct Place {
  int x = 0, y = 0;
  bool operator==(const Place& o) const { return x == o.x && y == o.y; }
};
std::string PlacePath(const std::string& shotPath);  // NAME.bmp -> NAME.place
bool SavePlace(const std::string& shotPath, Place place);
bool LoadPlace(const std::string& shotPath, Place* out);

}  // namespace scenario
