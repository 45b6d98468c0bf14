// CP932 to UTF-8 at the edge of the layer, for drawing and for window titles,
// with the browser's own decoder: the C library here has no CP932 table, and
// the page's "shift_jis" decoder is Windows' code page 932 (it matches
// glibc's CP932 on every two-byte code).
#include "layer/draw.h"

#include <emscripten.h>

namespace layer {
namespace {

// Writes the UTF-8 of `length` CP932 bytes into `out` (room for `room`
// bytes, a terminating zero included) and returns its length, or the room
// needed when that is more.
// clang-format off
EM_JS(int, PageDecodeCp932, (const char* bytes, int length, char* out, int room), {
  if (!Module.vantorelCp932) Module.vantorelCp932 = new TextDecoder("shift_jis");
  const text = Module.vantorelCp932.decode(HEAPU8.subarray(bytes, bytes + length));
  const needed = lengthBytesUTF8(text);
  if (needed < room) stringToUTF8(text, out, room);
  return needed;
});
// clang-format on

}  // namespace

// A byte that is not valid CP932 becomes U+FFFD and the conversion goes on.
std::string Cp932ToUtf8(const std::string& cp932) {
  if (cp932.empty()) return std::string();
  char small[64];
  const int length = static_cast<int>(cp932.size());
  int needed = PageDecodeCp932(cp932.data(), length, small, sizeof small);
  if (needed < static_cast<int>(sizeof small)) return std::string(small, needed);
  std::string utf8(needed + 1, '\0');
  PageDecodeCp932(cp932.data(), length, &utf8[0], needed + 1);
  utf8.resize(needed);
  return utf8;
}

}  // namespace layer
