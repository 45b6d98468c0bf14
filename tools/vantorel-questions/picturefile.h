// The quiz's pictures as .bmp files, for the exports that embed them.
#pragma once

#include <string>

// The picture of that catalogue name as the bytes of a .bmp file, or ""
// when the program holds no picture of that name.
std::string PictureFileBytes(const std::string& name);
