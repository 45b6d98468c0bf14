// CP932 conversions with iconv: one loop that converts what it can and
// steps over what it cannot, recording where.
#include "tools/cp932/cp932.h"

#include <iconv.h>

#include <cerrno>

namespace cp932 {
namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// Converts in from one encoding to another. At a character the target cannot
// hold or a byte that is no character of the source, appends replacement,
// records the offset and steps over skip(in, offset) bytes.
std::string Convert(const std::string& in, const char* to, const char* from,
                    const std::string& replacement, size_t (*skip)(const std::string&, size_t),
                    std::vector<size_t>* failures) {
  std::string out;
  iconv_t cd = iconv_open(to, from);
  if (cd == kNoConverter) {
    if (failures && !in.empty()) failures->push_back(0);
    return out;
  }
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char buffer[4096];
  while (srcLeft > 0) {
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    size_t done = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buffer, dst - buffer);
    if (done != static_cast<size_t>(-1) || errno == E2BIG) continue;
    // EILSEQ, or EINVAL for a character cut off by the end of the input.
    size_t offset = in.size() - srcLeft;
    if (failures) failures->push_back(offset);
    out += replacement;
    size_t n = skip(in, offset);
    src += n;
    srcLeft -= n;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  return out;
}

size_t OneByte(const std::string&, size_t) { return 1; }

}  // namespace

std::string FromUtf8(const std::string& utf8, std::vector<size_t>* failures) {
  return Convert(utf8, "CP932", "UTF-8", "?", Utf8CharLength, failures);
}

std::string ToUtf8(const std::string& bytes) {
  return Convert(bytes, "UTF-8", "CP932", "\xEF\xBF\xBD", OneByte, nullptr);
}

std::vector<size_t> FindInvalid(const std::string& bytes) {
  std::vector<size_t> failures;
  Convert(bytes, "UTF-8", "CP932", "", OneByte, &failures);
  return failures;
}

bool IsUtf8(const std::string& bytes) {
  std::vector<size_t> failures;
  Convert(bytes, "UTF-32LE", "UTF-8", "", OneByte, &failures);
  return failures.empty();
}

}  // namespace cp932
