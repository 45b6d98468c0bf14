// The layer as the program ships, without the test driver: PlaySoundA keeps
// nothing per call, so memory stays flat however often OK is pressed. Every
// allocation through operator new (and so every C++ container) is counted
// here.
#include "layer/win32.h"
#include "soundfixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <unistd.h>

namespace {
std::atomic<long> liveBytes{0};
}  // namespace

void* operator new(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  liveBytes += static_cast<long>(malloc_usable_size(p));
  return p;
}
// GCC takes the free() inside a replaced operator delete for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
  if (p == nullptr) return;
  liveBytes -= static_cast<long>(malloc_usable_size(p));
  std::free(p);
}
#pragma GCC diagnostic pop
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

constexpr DWORD kFlags = SND_FILENAME | SND_ASYNC | SND_NODEFAULT;

class SoundMemory : public SoundDirectoryTest {};

TEST_F(SoundMemory, TenThousandPressesKeepNothing) {
  ASSERT_TRUE(WriteWav("seikai.wav", 8000, 1, 8, 80));
  // The first sounds open the device and start what lives for the process.
  for (int i = 0; i < 20; i++) {
    PlaySoundA("seikai.wav", nullptr, kFlags);
    PlaySoundA("miss.wav", nullptr, kFlags);  // missing
  }
  usleep(200 * 1000);
  const long before = liveBytes;
  for (int i = 0; i < 5000; i++) {
    PlaySoundA("seikai.wav", nullptr, kFlags);
    PlaySoundA("miss.wav", nullptr, kFlags);
  }
  usleep(200 * 1000);
  PlaySoundA(nullptr, nullptr, 0);
  usleep(200 * 1000);
  // A sound's blocks may be in flight at the moment of reading; a record of
  // the calls would hold 10,000 names.
  EXPECT_LT(liveBytes - before, 64 * 1024) << "bytes still held after 10,000 calls";
}

}  // namespace
