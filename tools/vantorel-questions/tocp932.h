// Converting a question file written in UTF-8 (a BOM allowed, and dropped) to
// the CP932 the quiz reads, keeping its line ends.
#pragma once

#include <string>

// Converts in to out with iconv. A character CP932 cannot hold, or bytes that
// are not UTF-8, are reported with their line, column and character, and then
// no out file is written (nor any partial one). Returns 0 when out was
// written, 1 when the text could not be converted, 2 on an I/O error.
int ConvertToCp932(const std::string& in, const std::string& out);
