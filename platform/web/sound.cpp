// PlaySoundA in a web page: the WAV file is read by name from the current
// folder of the program's file system (the page puts the sounds there) and
// handed to the page, which decodes it with Web Audio and plays it in place of
// whatever still plays. Every failure is silent, as SND_NODEFAULT asks.
#include "layer/draw.h"

#include <emscripten.h>

#include <cstdio>
#include <vector>

namespace layer {
namespace {

// Set by a test driver only; the page's tests read what played from the page.
SoundObserver soundObserver = nullptr;

// The whole file, or nothing when it cannot be read.
std::vector<unsigned char> ReadWholeFile(const char* name) {
  std::vector<unsigned char> bytes;
  FILE* f = std::fopen(name, "rb");
  if (f == nullptr) return bytes;
  unsigned char block[16384];
  size_t got;
  while ((got = std::fread(block, 1, sizeof block, f)) > 0) bytes.insert(bytes.end(), block, block + got);
  std::fclose(f);
  return bytes;
}

// clang-format off
EM_JS(int, PagePlaySound, (const char* name, const unsigned char* bytes, int length), {
  if (!Module.vantorelSound) return 0;
  return Module.vantorelSound.play(UTF8ToString(name), HEAPU8.slice(bytes, bytes + length));
});
EM_JS(void, PageNoteSoundRequested, (const char* name), {
  if (Module.vantorelSound) Module.vantorelSound.note(Module.vantorelSound.requested, UTF8ToString(name));
});
EM_JS(void, PageStopSound, (), {
  if (Module.vantorelSound) Module.vantorelSound.stop();
});
// clang-format on

}  // namespace

void ObserveSounds(SoundObserver observer) { soundObserver = observer; }
// The page's audio queue is not visible from here.
uint32_t QueuedSoundBytes() { return 0; }

}  // namespace layer

// Always asynchronous: the page decodes and plays the samples later. A null
// name stops the sound that plays.
BOOL WINAPI PlaySoundA(LPCSTR sound, HMODULE, DWORD flags) {
  if (sound == nullptr) {
    layer::PageStopSound();
    return TRUE;
  }
  if (layer::soundObserver) layer::soundObserver(sound);
  layer::PageNoteSoundRequested(sound);
  if ((flags & SND_FILENAME) == 0) return FALSE;  // only files are played, never aliases
  const std::vector<unsigned char> bytes = layer::ReadWholeFile(sound);
  if (bytes.empty()) return FALSE;
  return layer::PagePlaySound(sound, bytes.data(), static_cast<int>(bytes.size())) != 0 ? TRUE : FALSE;
}
