// PlaySoundA on sound files a hostile or careless desktop gives: a FIFO that
// nobody writes to, a folder, a device, a WAV of a gigabyte (a sparse file)
// and corrupt ones. The call returns at once on the window thread whatever the
// name is, nothing is written to stdout or stderr, the sound player settles,
// and the process's peak memory does not grow with the file.
#include "layer/draw.h"
#include "soundfixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <string>
#include <thread>

namespace {

constexpr DWORD kFlags = SND_FILENAME | SND_ASYNC | SND_NODEFAULT;
constexpr int kBoundMs = 5000;  // far more than any call may take

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// PlaySoundA from another thread, so that a call that blocks can fail the
// test instead of hanging it. False when it has not returned within the bound.
bool PlayWithinBound(const char* name) {
  std::packaged_task<BOOL()> call([name] { return PlaySoundA(name, nullptr, kFlags); });
  std::future<BOOL> done = call.get_future();
  std::thread(std::move(call)).detach();
  return done.wait_for(std::chrono::milliseconds(kBoundMs)) == std::future_status::ready;
}

bool WriteBytes(const char* name, const std::string& bytes) {
  FILE* f = std::fopen(name, "wb");
  if (f == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && written;
}

// A WAV header promising `size` bytes of samples, the file as long as that
// and sparse: nothing but the header is written.
bool WriteSparseWav(const char* name, off_t size) {
  if (!WriteBytes(name, SoundDirectoryTest::WavHeader(44100, 2, 16, static_cast<uint32_t>(size))))
    return false;
  return truncate(name, 44 + size) == 0;
}

class HostileSound : public SoundDirectoryTest {
 protected:
  // Plays `name`, then checks that nothing was said, that the player settled
  // and, when `silent`, that nothing is queued on the device.
  void PlayAndCheck(const char* name, bool silent) {
    SCOPED_TRACE(name);
    const long peak = PeakKilobytes();
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    if (!PlayWithinBound(name)) {
      // The call never returns: the process can only end.
      testing::internal::GetCapturedStdout();
      testing::internal::GetCapturedStderr();
      ADD_FAILURE() << "PlaySoundA(\"" << name << "\") still blocks after " << kBoundMs << " ms";
      std::fflush(stdout);
      std::_Exit(1);
    }
    EXPECT_TRUE(layer::WaitForSoundPlayer(kBoundMs)) << "the player still works on it";
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    if (silent) {
      EXPECT_EQ(layer::QueuedSoundBytes(), 0u);
    }
    EXPECT_LT(PeakKilobytes() - peak, 64 * 1024) << "peak memory grew by more than 64 MiB";
    PlaySoundA(nullptr, nullptr, 0);
  }
};

TEST_F(HostileSound, NoRegularFileIsOpenedOrWaitedFor) {
  ASSERT_EQ(mkfifo("fifo.wav", 0644), 0);
  ASSERT_EQ(mkdir("folder.wav", 0755), 0);
  ASSERT_EQ(symlink("/dev/zero", "zero.wav"), 0);
  ASSERT_EQ(mkfifo("written.wav", 0644), 0);
  // A FIFO whose writer is there but writes nothing.
  int writer = open("written.wav", O_RDWR);
  ASSERT_GE(writer, 0);
  for (const char* name : {"fifo.wav", "folder.wav", "zero.wav", "written.wav"})
    PlayAndCheck(name, true);
  close(writer);
}

TEST_F(HostileSound, AGigabyteWavIsNeitherLoadedNorConverted) {
  ASSERT_TRUE(WriteSparseWav("huge.wav", 1LL << 30));
  PlayAndCheck("huge.wav", true);
  ASSERT_TRUE(WriteSparseWav("huge.wav", 200LL << 20));
  PlayAndCheck("huge.wav", true);
}

TEST_F(HostileSound, CorruptWavsAreSilentOrPlayWhatIsThere) {
  struct Case {
    const char* what;
    std::string bytes;
    bool silent;
  };
  std::string noChannels = WavHeader(8000, 1, 8, 100) + std::string(100, '\x40');
  noChannels[22] = 0;
  std::string noRate = WavHeader(8000, 1, 8, 100) + std::string(100, '\x40');
  noRate[24] = noRate[25] = noRate[26] = noRate[27] = 0;
  std::string hugeFormat = WavHeader(8000, 1, 8, 100) + std::string(100, '\x40');
  hugeFormat[16] = hugeFormat[17] = hugeFormat[18] = '\xFF';
  const Case cases[] = {
      {"not a wave at all", "RIFF\x10\0\0\0WAVEjunkjunkjunk", true},
      {"a header alone", WavHeader(8000, 1, 8, 0), true},
      {"no channels", noChannels, true},
      {"a rate of 0", noRate, true},
      {"a format chunk of 4 GiB", hugeFormat, true},
      {"samples promised past the end", WavHeader(8000, 1, 8, 1000000) + std::string(100, 'x'),
       false},
      {"4 GiB of samples promised in 100 bytes",
       WavHeader(8000, 1, 8, 0xFFFFFF00u) + std::string(100, 'x'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteBytes("bad.wav", c.bytes));
    PlayAndCheck("bad.wav", c.silent);
  }
}

}  // namespace
