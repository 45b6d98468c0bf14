// The checks of the picture strip: 585 x 200 pixels at (35, 270) of the main
// window's client area, compared with the picture files.
#pragma once

#include "tests/wine/steps.h"

#include <windows.h>

#include <string>

namespace wine {

// The strip shows folder/NAME.bmp where the picture reaches, white beyond.
Outcome CheckPicture(const Program& program, const std::string& folder, const std::string& name);

// The strip shows no picture: white wherever no list is drawn.
// Pixels under an open message box cannot be seen and are not judged.
Outcome CheckNoPicture(const Program& program);

}  // namespace wine
