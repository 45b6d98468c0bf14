// Conversions through the system's code-page tables (MultiByteToWideChar and
// WideCharToMultiByte), the same tables the quiz's ANSI calls go through.
#include "tests/wine/codepage.h"

#include "tests/scenario_reader/scenario.h"

#include <windows.h>

namespace wine {
namespace {

const UINT kCp932 = 932;

std::wstring ToWide(UINT codePage, DWORD flags, const std::string& bytes, bool* ok) {
  *ok = true;
  if (bytes.empty()) return std::wstring();
  int n = MultiByteToWideChar(codePage, flags, bytes.data(), (int)bytes.size(), NULL, 0);
  if (n <= 0) {
    *ok = false;
    return std::wstring();
  }
  std::wstring wide(n, L'\0');
  MultiByteToWideChar(codePage, flags, bytes.data(), (int)bytes.size(), &wide[0], n);
  return wide;
}

std::string FromWide(UINT codePage, const std::wstring& wide) {
  if (wide.empty()) return std::string();
  int n = WideCharToMultiByte(codePage, 0, wide.data(), (int)wide.size(), NULL, 0, NULL, NULL);
  std::string bytes(n > 0 ? n : 0, '\0');
  if (n > 0)
    WideCharToMultiByte(codePage, 0, wide.data(), (int)wide.size(), &bytes[0], n, NULL, NULL);
  return bytes;
}

// Text that does not survive the round trip counts as not CP932.
bool Cp932ToUtf8(const std::string& bytes, std::string* utf8) {
  bool ok;
  std::wstring wide = ToWide(kCp932, MB_ERR_INVALID_CHARS, bytes, &ok);
  if (!ok || FromWide(kCp932, wide) != bytes) return false;
  *utf8 = FromWide(CP_UTF8, wide);
  return true;
}

}  // namespace

std::wstring Utf8ToWide(const std::string& utf8) {
  bool ok;
  return ToWide(CP_UTF8, 0, utf8, &ok);
}

std::string Utf8ToCp932(const std::string& utf8) { return FromWide(kCp932, Utf8ToWide(utf8)); }

std::string WideToCp932(const std::wstring& wide) { return FromWide(kCp932, wide); }

std::string ShowCp932(const std::string& bytes) { return scenario::ShowCp932(bytes, Cp932ToUtf8); }

}  // namespace wine
