// CP932 to UTF-8 at the edge of the layer, for drawing and for window titles,
// with iconv(3) and its CP932 table.
#include "layer/draw.h"
#include "descriptors.h"
#include "warn.h"

#include <cerrno>
#include <iconv.h>

namespace layer {
namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// Opened once and kept for the process; the layer runs on one thread.
iconv_t Converter() {
  static iconv_t converter = [] {
    iconv_t c = iconv_open("UTF-8", "CP932");
    if (c == kNoConverter && !WarnIfFewDescriptors("load iconv's CP932 converter"))
      Warn("iconv has no CP932 to UTF-8 converter");
    return c;
  }();
  return converter;
}

}  // namespace

// A byte that is not valid CP932 becomes U+FFFD and the conversion goes on.
std::string Cp932ToUtf8(const std::string& cp932) {
  iconv_t converter = Converter();
  if (converter == kNoConverter) return std::string();
  iconv(converter, nullptr, nullptr, nullptr, nullptr);

  std::string utf8;
  char buffer[256];
  char* in = const_cast<char*>(cp932.data());
  size_t inLeft = cp932.size();
  while (inLeft > 0) {
    char* out = buffer;
    size_t outLeft = sizeof buffer;
    const size_t done = iconv(converter, &in, &inLeft, &out, &outLeft);
    utf8.append(buffer, out - buffer);
    if (done == static_cast<size_t>(-1) && errno != E2BIG) {
      utf8.append("\xEF\xBF\xBD");  // EILSEQ or a lead byte at the end (EINVAL)
      ++in;
      --inLeft;
    }
  }
  return utf8;
}

}  // namespace layer
