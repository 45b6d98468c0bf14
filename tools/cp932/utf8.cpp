// The length and code point of a UTF-8 character, the same for the iconv build and the
// Windows one.
#include "tools/cp932/cp932.h"

namespace cp932 {

size_t Utf8CharLength(const std::string& bytes, size_t at) {
  unsigned char c = static_cast<unsigned char>(bytes[at]);
  size_t n = c < 0x80 ? 1 : c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
  if (n == 0 || at + n > bytes.size()) return 1;
  for (size_t i = 1; i < n; i++) {
    if ((static_cast<unsigned char>(bytes[at + i]) & 0xC0) != 0x80) return 1;
  }
  return n;
}

unsigned long Utf8CodePoint(const std::string& bytes, size_t at) {
  static const unsigned char kLeadMask[] = {0, 0xFF, 0x1F, 0x0F, 0x07};
  size_t n = Utf8CharLength(bytes, at);
  unsigned long c = static_cast<unsigned char>(bytes[at]) & kLeadMask[n];
  for (size_t i = 1; i < n; i++) c = (c << 6) | (static_cast<unsigned char>(bytes[at + i]) & 0x3F);
  return c;
}

size_t FindInvalidUtf8(const std::string& bytes, size_t from) {
  for (size_t at = from; at < bytes.size();) {
    unsigned char c = static_cast<unsigned char>(bytes[at]);
    size_t n = Utf8CharLength(bytes, at);
    if (c >= 0x80 && n == 1) return at;
    if (n >= 3) {
      // The lead bytes whose second byte has a narrower range than 80 to BF.
      unsigned char second = static_cast<unsigned char>(bytes[at + 1]);
      if ((c == 0xE0 && second < 0xA0) || (c == 0xED && second > 0x9F) ||
          (c == 0xF0 && second < 0x90) || (c == 0xF4 && second > 0x8F))
        return at;
    }
    at += n;
  }
  return std::string::npos;
}

}  // namespace cp932
