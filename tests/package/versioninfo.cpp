// Reads vantorel.exe's version resource and application manifest as Windows
// does and checks them against the project's version: the fixed version
// numbers, the texts of both languages (the Japanese description survives
// the resource compiler intact), and a manifest with the same version that
// asks for common controls 6, declares the program not DPI-aware with GDI
// scaling, and asks for no code page.
//
// Usage: vantorel_versioninfo VANTOREL_EXE VERSION   (VERSION as "1.2.3")
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Shared by every checker below: a failed check adds one and the run goes on, so one run can list
// several differences before main turns a nonzero count into exit code 1.
int failures = 0;

void Fail(const std::string& what) {
  printf("FAIL: %s\n", what.c_str());
  failures++;
}

// The first call only measures. With length -1 the count includes the ending zero, so "abc" gives
// n = 4 and a string of 3, and the second call puts its zero on the string's own terminator. Empty
// text (n = 1) and a failed conversion (n = 0) both give an empty string.
std::string Narrow(const wchar_t* text) {
  int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, NULL, 0, NULL, NULL);
  std::string out(n > 0 ? n - 1 : 0, '\0');
  if (n > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, &out[0], n, NULL, NULL);
  return out;
}

std::wstring Widen(const std::string& text) {
  int n = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, NULL, 0);
  std::wstring out(n > 0 ? n - 1 : 0, L'\0');
  if (n > 1) MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, &out[0], n);
  return out;
}

// The pointer that VerQueryValueW hands back lies inside `info`, so it is good only while that
// buffer lives.
void CheckFixedInfo(const std::vector<char>& info, const int version[3]) {
  VS_FIXEDFILEINFO* fixed = NULL;
  UINT size = 0;
  if (!VerQueryValueW(info.data(), L"\\", (void**)&fixed, &size) || size < sizeof *fixed) {
    Fail("no fixed version information");
    return;
  }
  // MAKELONG takes the low word first. Version 1.2.3 gives ms = 0x00010002 and ls = 0x00030000, so
  // the fourth number must be zero in the resource.
  DWORD ms = MAKELONG(version[1], version[0]), ls = MAKELONG(0, version[2]);
  if (fixed->dwFileVersionMS != ms || fixed->dwFileVersionLS != ls) Fail("FILEVERSION differs");
  if (fixed->dwProductVersionMS != ms || fixed->dwProductVersionLS != ls)
    Fail("PRODUCTVERSION differs");
  if (fixed->dwFileType != VFT_APP) Fail("the file type is not an application");
}

void CheckText(const std::vector<char>& info, const wchar_t* block, const wchar_t* name,
               const std::wstring& expected) {
  std::wstring path = std::wstring(L"\\StringFileInfo\\") + block + L"\\" + name;
  wchar_t* value = NULL;
  UINT size = 0;
  if (!VerQueryValueW(info.data(), path.c_str(), (void**)&value, &size) || !value) {
    Fail(Narrow(path.c_str()) + " is missing");
  } else if (expected != value) {
    // The comparison stops at the value's ending zero; the message shows both texts as UTF-8.
    Fail(Narrow(path.c_str()) + " is \"" + Narrow(value) + "\", not \"" +
         Narrow(expected.c_str()) + "\"");
  }
}

void CheckVersionResource(const std::wstring& exe, const std::string& version,
                          const int numbers[3]) {
  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &handle);
  if (size == 0) {
    Fail("no version resource");
    return;
  }
  std::vector<char> info(size);
  if (!GetFileVersionInfoW(exe.c_str(), 0, size, info.data())) {
    Fail("the version resource cannot be read");
    return;
  }
  CheckFixedInfo(info, numbers);
  std::wstring v = Widen(version);
  // An id is eight hex digits: the language (0411 Japanese, 0409 US English), then the code page
  // (04B0 is 1200, Unicode). It must match the resource's block name, since it becomes part of the
  // query path.
  struct Block {
    const wchar_t* id;
    const wchar_t* description;
  } blocks[] = {
      {L"041104B0", L"Vantorel 複数選択問題クイズ"},
      {L"040904B0", L"Vantorel multiple-answer quiz"},
  };
  for (const Block& b : blocks) {
    CheckText(info, b.id, L"ProductName", L"Vantorel");
    CheckText(info, b.id, L"ProductVersion", v);
    CheckText(info, b.id, L"FileVersion", v);
    CheckText(info, b.id, L"OriginalFilename", L"vantorel.exe");
    CheckText(info, b.id, L"FileDescription", b.description);
  }
}

void CheckManifest(const std::wstring& exe, const std::string& version) {
  HMODULE module = LoadLibraryExW(exe.c_str(), NULL, LOAD_LIBRARY_AS_DATAFILE);
  HRSRC found = module ? FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24) /* RT_MANIFEST */) : NULL;
  HGLOBAL loaded = found ? LoadResource(module, found) : NULL;
  const char* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : NULL;
  if (!bytes) {
    Fail("no application manifest (resource 1 of type RT_MANIFEST)");
  } else {
    std::string manifest(bytes, SizeofResource(module, found));
    const std::string wanted[] = {
        "name=\"Vantorel\" version=\"" + version + ".0\"",
        "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
        ">false</dpiAware>",
        ">unaware</dpiAwareness>",
        ">true</gdiScaling>",
    };
    for (const std::string& w : wanted)
      if (manifest.find(w) == std::string::npos) Fail("the manifest lacks " + w);
    // A code page asked for would take Windows 11 off the path its system's
    // code page chooses.
    if (manifest.find("activeCodePage") != std::string::npos) Fail("the manifest asks for a code page");
  }
  if (module) FreeLibrary(module);
}

}  // namespace

int main(int argc, char** argv) {
  int numbers[3];
  // The numbers serve the fixed block, while the argument's own text serves the string blocks and
  // the manifest. Wrong usage exits with 2, apart from the 1 of a failed check.
  if (argc != 3 || sscanf(argv[2], "%d.%d.%d", &numbers[0], &numbers[1], &numbers[2]) != 3) {
    fprintf(stderr, "usage: %s VANTOREL_EXE MAJOR.MINOR.PATCH\n", argv[0]);
    return 2;
  }
  // A Unix path (as CTest gives it) as Wine spells it on its Z: drive.
  std::wstring exe = Widen(argv[1]);
  // This must come before the slashes are turned, as it looks for a leading '/': "/tmp/a.exe"
  // becomes "Z:/tmp/a.exe" and then "Z:\tmp\a.exe".
  if (!exe.empty() && exe[0] == L'/') exe = L"Z:" + exe;
  for (wchar_t& c : exe)
    if (c == L'/') c = L'\\';
  CheckVersionResource(exe, argv[2], numbers);
  CheckManifest(exe, argv[2]);
  if (failures == 0) printf("version resource and manifest of %s: as expected\n", argv[1]);
  return failures == 0 ? 0 : 1;
}
