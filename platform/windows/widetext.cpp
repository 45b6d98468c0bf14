// CP932 text converted to UTF-16 (MultiByteToWideChar with code page 932).
#include "platform/windows/widetext.h"

namespace {

const UINT kCp932 = 932;

// How many bytes of text make at most room - 1 characters; every CP932
// character is one UTF-16 unit. A lead byte with nothing after it counts
// alone, as the conversion reads it.
int BytesThatFit(const char* text, int room) {
  int bytes = 0, chars = 0;
  while (text[bytes] != '\0' && chars < room - 1) {
    bool pair = IsDBCSLeadByteEx(kCp932, (BYTE)text[bytes]) && text[bytes + 1] != '\0';
    bytes += pair ? 2 : 1;
    chars++;
  }
  return bytes;
}

}  // namespace

const WCHAR* Cp932ToWide(const char* text, WideText* out) {
  if (!text) return NULL;
  int bytes = BytesThatFit(text, WIDE_TEXT_SIZE);
  int n = bytes > 0 ? MultiByteToWideChar(kCp932, 0, text, bytes, out->text, WIDE_TEXT_SIZE - 1) : 0;
  out->text[n > 0 ? n : 0] = L'\0';
  return out->text;
}

const WCHAR* Cp932NameToWide(const char* name, WideText* out) {
  if (IS_INTRESOURCE(name)) return (const WCHAR*)name;
  return Cp932ToWide(name, out);
}
