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

}  // namespace scenario
