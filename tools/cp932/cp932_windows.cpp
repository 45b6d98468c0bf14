// CP932 conversions with the Windows code-page functions (mingw has no
// iconv), one character at a time, so that every character that does not
// convert is known by its offset. They give the same bytes and the same
// failures as the iconv build: where the two tables differ (measured over
// every character under Wine), the iconv table's answer is taken here.
#include "tools/cp932/cp932.h"

#include <windows.h>

namespace cp932 {
namespace {

const UINT kCp932 = 932;

// Characters that iconv's CP932 writes in their JIS forms and Windows has no
// byte for (a wave dash typed on Linux or macOS, the yen sign, ...).
struct JisForm {
  wchar_t character;
  const char* bytes;
};
const JisForm kJisForms[] = {
    {0x00A2, "\x81\x91"}, {0x00A3, "\x81\x92"}, {0x00A5, "\x5C"},     {0x00AC, "\x81\xCA"},
    {0x2014, "\x81\x5C"}, {0x2016, "\x81\x61"}, {0x203E, "\x7E"},     {0x2212, "\x81\x7C"},
    {0x301C, "\x81\x60"},
};

// Characters Windows writes as one byte that iconv's CP932 holds no byte for.
bool IsWindowsOnly(wchar_t c) { return c == 0x0080 || (c >= 0xF8F0 && c <= 0xF8F3); }

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// The UTF-16 of one UTF-8 character of n bytes, or 0 units when it is none.
int DecodeUtf8(const std::string& utf8, size_t at, size_t n, wchar_t* wide) {
  return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data() + at, static_cast<int>(n),
                             wide, 2);
}

// One character's CP932 bytes appended to out; false when it has none.
bool EncodeCp932(const wchar_t* wide, int units, std::string* out) {
  if (units == 1) {
    for (const JisForm& form : kJisForms) {
      if (form.character == wide[0]) {
        *out += form.bytes;
        return true;
      }
    }
    if (IsWindowsOnly(wide[0])) return false;
  }
  char bytes[8];
  BOOL usedDefault = FALSE;
  int n = WideCharToMultiByte(kCp932, WC_NO_BEST_FIT_CHARS, wide, units, bytes, sizeof bytes,
                              nullptr, &usedDefault);
  if (n <= 0 || usedDefault) return false;
  out->append(bytes, n);
  return true;
}

// The CP932 character at bytes[at] as UTF-16 in wide; its length in bytes,
// or 0 when the byte there begins none.
size_t DecodeCp932(const std::string& bytes, size_t at, wchar_t* wide, int* units) {
  unsigned char c = static_cast<unsigned char>(bytes[at]);
  if (c == 0x80) return 0;
  size_t n = IsLeadByte(c) && at + 1 < bytes.size() ? 2 : 1;
  *units = MultiByteToWideChar(kCp932, MB_ERR_INVALID_CHARS, bytes.data() + at,
                               static_cast<int>(n), wide, 2);
  return *units > 0 ? n : 0;
}

void AppendUtf8(const wchar_t* wide, int units, std::string* out) {
  char bytes[8];
  int n = WideCharToMultiByte(CP_UTF8, 0, wide, units, bytes, sizeof bytes, nullptr, nullptr);
  if (n > 0) out->append(bytes, n);
}

}  // namespace

std::string FromUtf8(const std::string& utf8, std::vector<size_t>* failures) {
  std::string out;
  for (size_t at = 0; at < utf8.size();) {
    size_t n = Utf8CharLength(utf8, at);
    wchar_t wide[2];
    int units = DecodeUtf8(utf8, at, n, wide);
    if (units <= 0 || !EncodeCp932(wide, units, &out)) {
      if (failures) failures->push_back(at);
      out += '?';
    }
    at += n;
  }
  return out;
}

std::string ToUtf8(const std::string& bytes) {
  std::string out;
  for (size_t at = 0; at < bytes.size();) {
    wchar_t wide[2];
    int units = 0;
    size_t n = DecodeCp932(bytes, at, wide, &units);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      at += 1;
      continue;
    }
    AppendUtf8(wide, units, &out);
    at += n;
  }
  return out;
}

std::vector<size_t> FindInvalid(const std::string& bytes) {
  std::vector<size_t> failures;
  for (size_t at = 0; at < bytes.size();) {
    wchar_t wide[2];
    int units = 0;
    size_t n = DecodeCp932(bytes, at, wide, &units);
    if (n == 0) failures.push_back(at);
    at += n == 0 ? 1 : n;
  }
  return failures;
}

bool IsUtf8(const std::string& bytes) {
  for (size_t at = 0; at < bytes.size();) {
    size_t n = Utf8CharLength(bytes, at);
    wchar_t wide[2];
    if (DecodeUtf8(bytes, at, n, wide) <= 0) return false;
    at += n;
  }
  return true;
}

}  // namespace cp932
