// PlaySoundA where the ANSI code page is not 932. PlaySound finds and opens
// a file by an ANSI path (the 128-byte path of OpenFile), so a folder named
// with characters that code page lacks (Korean letters under code page 1252)
// hides every sound in it. Here the name is converted from code page 932,
// looked for with SearchPathW in the order PlaySound looks (the program's
// folder, the current one, the system's, PATH), and the file is read by its
// Unicode path and played from memory.
#define VANTOREL_CP932_CALLS_IMPLEMENTATION
#include "platform/windows/cp932calls.h"

#include "platform/windows/widetext.h"

namespace {

// The largest sound played, as on the other platforms; a larger file is
// silent. The buffer stays untouched, and so costs nothing, until a sound
// is read into it.
const DWORD kSoundBytes = 16 * 1024 * 1024;
BYTE soundBuffer[kSoundBytes];

// Reads a regular file of at most kSoundBytes whole into soundBuffer.
bool ReadSoundFile(const WCHAR* path) {
  HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size;
  DWORD read = 0;
  bool ok = GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size) &&
            size.QuadPart > 0 && size.QuadPart <= kSoundBytes &&
            ReadFile(file, soundBuffer, (DWORD)size.QuadPart, &read, NULL) &&
            read == (DWORD)size.QuadPart;
  CloseHandle(file);
  return ok;
}

}  // namespace

BOOL WINAPI Cp932PlaySound(LPCSTR sound, HMODULE module, DWORD flags) {
  if (AnsiCodePageIs932()) return PlaySoundA(sound, module, flags);
  WideText name;
  if (!sound || !(flags & SND_FILENAME)) return PlaySoundW(Cp932NameToWide(sound, &name), module, flags);

  // The sound that plays may be playing from the buffer: it is stopped, and
  // PlaySound returns only once it has stopped, before the buffer is filled.
  PlaySoundW(NULL, NULL, 0);
  WCHAR path[MAX_PATH * 4];
  DWORD length = SearchPathW(NULL, Cp932ToWide(sound, &name), NULL, MAX_PATH * 4, path, NULL);
  // A file that cannot be found or read: PlaySound's own answer (silence
  // with SND_NODEFAULT, else the default sound).
  if (length == 0 || length >= MAX_PATH * 4 || !ReadSoundFile(path))
    return PlaySoundW(name.text, module, flags);
  DWORD memoryFlags = (flags & ~(DWORD)SND_FILENAME) | SND_MEMORY;
  return PlaySoundW((LPCWSTR)soundBuffer, NULL, memoryFlags);
}
