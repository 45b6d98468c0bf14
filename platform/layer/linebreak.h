// Where a line of CP932 text may break between two characters, as the real
// text-drawing calls break lines: after blanks, around Japanese characters,
// after hyphens, slashes and closing marks; never before closing
// punctuation, small kana or the prolonged-sound mark, never after an
// opening bracket, never inside a run of Latin letters and digits.
#pragma once

#include <cstddef>
#include <string>

namespace layer {

// True when a line may end just before the character at byte `at` (which
// starts a character), the line's text running from before it.
bool MayBreakBefore(const std::string& cp932, size_t previous, size_t at);

}  // namespace layer
